// The catheter picture of Sondrel.so: a chosen file stretched over the frame, its bytes
// stored in 导管图片, and a stored picture drawn at its own size.
#include <gtest/gtest.h>

#include "libraries/catheters/tests/SondrelHost.h"
#include "platform/base/CFile.h"
#include "platform/gdi/CImage.h"

namespace sondrel_test {
namespace {

// The colour a frame pixel has while no picture is drawn.
constexpr COLORREF kEmptyFrame = RGB(236, 233, 216);

// Adds one catheter row and a two-coloured bitmap file to the scratch database of the base
// fixture. The tests then sample single pixels of the frame, which tells a stretched picture from
// one drawn at its own size.
class CatheterPictureTest : public SondrelHost {
protected:
    void SetUp() override {
        // The base set-up comes first because it opens the connection that Sql uses.
        SondrelHost::SetUp();
        Sql("INSERT INTO 导管主表 (导管编号, 导管名称, 导管型号, Pressure传感器数, 测压方式) "
            "VALUES (1, '食管测压', 'E-8', 8, '液态')");
        // 16 x 8: red left half, blue right half.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, 16, 8);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 8, 8, RGB(255, 0, 0));
        dc.FillSolidRect(8, 0, 8, 8, RGB(0, 0, 255));
        CImage image;
        image.Attach(bitmap);
        m_picturePath = WorkFolder() + "\\catheter.bmp";
        ASSERT_EQ(image.Save(m_picturePath), S_OK);
    }

    static COLORREF FramePixel(CDialog& d, int x, int y) {
        CWnd* frame = d.GetDlgItem(kPicture);
        CDC* dc = frame->GetDC();
        const COLORREF c = dc->GetPixel(x, y);
        frame->ReleaseDC(dc);
        return c;
    }
    static CRect Frame(CDialog& d) {
        CRect r;
        d.GetDlgItem(kPicture)->GetClientRect(&r);
        return r;
    }

    CString m_picturePath;
};

TEST_F(CatheterPictureTest, ChosenFileIsStretchedStoredAndShownAtItsOwnSize) {
    // The file choice and the box answer are queued before Launch, because the dialog runs and
    // closes inside that call.
    UiScript::AnswerFileDialog(m_picturePath);
    Answer({IDOK});
    Launch([](CDialog& d) {
        ClickRow(d, 0);
        EXPECT_EQ(FramePixel(d, 0, 0), kEmptyFrame);
        d.ClickButton(kInsertPicture);
        EXPECT_TRUE(Enabled(d, kSavePicture));
        const CRect frame = Frame(d);
        // The last pixel is blue only if the 16 x 8 picture reaches the frame's corner, and the
        // pixel just left of the middle is still in its red half.
        EXPECT_EQ(FramePixel(d, frame.right - 1, frame.bottom - 1), RGB(0, 0, 255));
        EXPECT_EQ(FramePixel(d, frame.Width() / 2 - 2, frame.bottom - 1), RGB(255, 0, 0));
        d.ClickButton(kSavePicture);
        EXPECT_FALSE(Enabled(d, kSavePicture));
    });
    EXPECT_EQ(Boxes(), (std::vector<CString>{"插入图片成功！"}));
    CFile file(m_picturePath, CFile::modeRead);
    CString size;
    size.Format("%d", (int)file.GetLength());
    // The stored value has to be as long as the file itself.
    EXPECT_EQ(Query("SELECT length(导管图片) FROM 导管主表"), (Rows{{size}}));

    // The second launch starts a new script, with the failure handler installed again, and sees
    // only what the database kept.
    UiScript::Begin();
    UiScript::SetFailureHandler([this](const CString& what) { failures.push_back(what); });
    Launch([](CDialog& d) {
        ClickRow(d, 0);
        EXPECT_EQ(FramePixel(d, 0, 0), RGB(255, 0, 0));
        // At its own size the picture covers columns 0 to 15 and rows 0 to 7, so (15, 7) is its
        // last pixel, while (17, 3) and (3, 9) below lie just outside it.
        EXPECT_EQ(FramePixel(d, 15, 7), RGB(0, 0, 255));
        EXPECT_NE(FramePixel(d, 17, 3), RGB(0, 0, 255));
        EXPECT_NE(FramePixel(d, 3, 9), RGB(255, 0, 0));
    });
}

TEST_F(CatheterPictureTest, StoringForANumberWithoutMasterRowChangesNothing) {
    UiScript::AnswerFileDialog(m_picturePath);
    Launch([](CDialog& d) {
        d.ClickButton(kNew);  // number 2, no row yet
        d.ClickButton(kInsertPicture);
        d.ClickButton(kSavePicture);
        // With no row to take the bytes, the save button stays enabled and no success box appears.
        EXPECT_TRUE(Enabled(d, kSavePicture));
    });
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Query("SELECT COUNT(*) FROM 导管主表 WHERE 导管图片 IS NOT NULL"), (Rows{{"0"}}));
}

TEST_F(CatheterPictureTest, UndecodableStoredBytesAreReported) {
    Sql("UPDATE 导管主表 SET 导管图片 = X'00010203'");
    UiScript::AnswerMessageBox(IDOK);
    // Selecting the row is enough to trigger the drawing and its message.
    Launch([](CDialog& d) { ClickRow(d, 0); });
    EXPECT_EQ(Boxes(), (std::vector<CString>{"图像绘制失败！"}));
}

} // namespace
} // namespace sondrel_test
