// The waveform picture saved as a BMP file in the patient's picture folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "analysis/engine/WavePicture.h"
#include "analysis/engine/tests/MessageBoxes.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/gdi/CImage.h"
#include "platform/ui/UiScript.h"

namespace {

// Gives each test a known picture in a memory DC, a small coloured block on white, and points the
// global program folder at a work folder so that the saved files land there.
class WavePicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        g_exeDir = SystemPath(work ? work : ".") + "\\wavepicture";
        CreateDirectory(g_exeDir);
        g_patientId = "P0007";
        boxes.Begin();
        window.CreateCompatibleDC(nullptr);
        surface.CreateCompatibleBitmap(&window, 40, 30);
        // Has to come before the fills: a new memory DC holds only a 1 x 1 monochrome bitmap.
        window.SelectObject(&surface);
        window.FillSolidRect(0, 0, 40, 30, RGB(255, 255, 255));
        window.FillSolidRect(10, 5, 7, 3, RGB(200, 30, 60));
    }
    void TearDown() override
    {
        // Take empties the list, so a message box that a test did not take itself fails here.
        EXPECT_TRUE(boxes.Take().empty());
        boxes.End();
    }
    static std::string Bytes(const CString& path)
    {
        std::ifstream in(NativePath(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    MessageBoxes boxes;
    CDC window;
    CBitmap surface;
    CWavePicture picture;
};

}  // namespace

TEST_F(WavePicture, AreaIsWrittenAsABmpInThePatientsFolder)
{
    const CString folder = g_exeDir + "\\PICWCUT\\PICTAVO\\P000710042";
    const CString path = folder + "\\bmp1.bmp";
    // The answer and the allowed box are queued first because the save asks for them while it
    // runs.
    UiScript::AnswerFileDialog(path);
    boxes.Allow(1);
    EXPECT_TRUE(picture.SaveWavePicture(&window, CRect(8, 4, 28, 14), "10042", nullptr));
    EXPECT_EQ(boxes.Take(), std::vector<CString>{"保存波形图片成功!"});
    EXPECT_TRUE(CWavePicture::FolderExists(folder));
    EXPECT_EQ(picture.m_pictureNumber, 1);

    const std::string bytes = Bytes(path);
    // Stops the test on a short file, since the header bytes are indexed below.
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // 14 bytes of file header and 40 of info header, then 20 x 10 pixels of 4 bytes: 854 in all.
    EXPECT_EQ(bytes.size(), 54u + 20 * 10 * 4);
    EXPECT_EQ((unsigned char)bytes[28], 32);  // bits per pixel
    CImage image;
    ASSERT_EQ(image.Load(path), S_OK);
    EXPECT_EQ(image.GetWidth(), 20);
    EXPECT_EQ(image.GetHeight(), 10);
    // The area starts at (8, 4), so the block's corners (10, 5) and (16, 7) land on (2, 1) and (8,
    // 3). The white pixels checked lie just outside it, which would reveal a shifted or flipped
    // picture.
    EXPECT_EQ(image.GetPixel(2, 1), RGB(200, 30, 60));
    EXPECT_EQ(image.GetPixel(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(image.GetPixel(8, 3), RGB(200, 30, 60));
    EXPECT_EQ(image.GetPixel(9, 4), RGB(255, 255, 255));
}

TEST_F(WavePicture, CancelAndAMissingProgramFolderWriteNothing)
{
    UiScript::AnswerFileDialog("");
    EXPECT_FALSE(picture.SaveWavePicture(&window, CRect(0, 0, 10, 10), "1", nullptr));
    EXPECT_EQ(picture.m_pictureNumber, 1);

    // Two levels are missing, and CreateDirectory makes only the last one of a path.
    g_exeDir = g_exeDir + "\\missing\\deeper";
    boxes.Allow(1);
    EXPECT_FALSE(picture.SaveWavePicture(&window, CRect(0, 0, 10, 10), "1", nullptr));
    EXPECT_EQ(boxes.Take(), std::vector<CString>{"没有找到保存波形文件夹，创建失败，请联系管理员！"});
}

TEST(WavePictureHeader, HeaderComesFromTheBitmap)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 3, 2);
    BITMAPINFOHEADER header;
    ASSERT_TRUE(CWavePicture::GetDibInfo(bitmap, header));
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biBitCount, 32);
    // Three pixels of 4 bytes make a 12-byte row, already a multiple of 4, and two rows make 24.
    EXPECT_EQ(header.biSizeImage, 24u);
    EXPECT_EQ(header.biClrUsed, 0u);
    CBitmap empty;
    EXPECT_FALSE(CWavePicture::GetDibInfo(empty, header));
}
