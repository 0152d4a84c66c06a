/*
 * Draws a small known picture, puts it through CImage's Save, Load, BitBlt and Draw, and checks
 * the pixels that come back. The picture's own context, or a separate decode by QImage, serves as
 * the standard to compare with. The tests write real files into one work directory, each under
 * names of its own, so they do not overwrite one another. Failing calls are checked as well, for
 * their result and for the state in which they leave the image.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <QImage>

#include "platform/base/FileSystem.h"
#include "platform/gdi/CImage.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/tests/GdiTestSurface.h"

namespace {

// The directory comes from the environment; when the variable is not set, files go to the current
// directory.
CString WorkPath(const char* name) {
    const char* work = std::getenv("MANOMETRY_TEST_WORK");
    return CString(work ? work : ".") + "/" + name;
}

// The result has two characters whatever happens: bytes that could not be read stay zero, so a
// missing or very short file fails the comparison with a signature.
std::string FileStart(const CString& path) {
    std::ifstream file(path.GetString(), std::ios::binary);
    char start[2] = {};
    file.read(start, 2);
    return std::string(start, 2);
}

// A small picture: red left half, blue right half, a white pixel at (1, 1).
struct Picture : GdiTestSurface {
    // The base is built first, so its context and bitmap exist when the body paints and attaches;
    // image, a member of the derived struct, is destroyed before them.
    Picture() : GdiTestSurface(16, 8, RGB(255, 0, 0)) {
        dc.FillSolidRect(8, 0, 8, 8, RGB(0, 0, 255));
        dc.SetPixel(1, 1, RGB(255, 255, 255));
        image.Attach(bitmap);
    }
    CImage image;
};

// The picture saved under the name and loaded again.
void SaveAndLoad(const Picture& p, const CString& path, CImage& loaded) {
    // ASSERT_EQ only leaves this helper, not the test that called it, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(p.image.Save(path), S_OK);
    ASSERT_EQ(loaded.Load(path), S_OK);
}

TEST(Picture, BmpRoundTripIsExact) {
    Picture p;
    const CString path = WorkPath("round.bmp");
    CImage loaded;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad(p, path, loaded));
    ASSERT_EQ(loaded.GetWidth(), 16);
    ASSERT_EQ(loaded.GetHeight(), 8);
    // BMP loses nothing, so each pixel must match. The white pixel shows up a wrong row order:
    // flipped, row 1 of 8 would come back as row 6. The red and blue halves show up swapped
    // channels.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(loaded.GetPixel(x, y), p.dc.GetPixel(x, y));
    EXPECT_EQ(FileStart(path), "BM");
}

TEST(Picture, JpegByExtensionAndBackOntoAContext) {
    Picture p;
    // The extension is in capitals on purpose: the choice of format must not depend on case.
    const CString path = WorkPath("round.JPG");
    ASSERT_EQ(p.image.Save(path), S_OK);
    // FF D8 is the marker that starts a JPEG stream.
    EXPECT_EQ(FileStart(path), "\xFF\xD8");

    CImage loaded;
    ASSERT_EQ(loaded.Load(path), S_OK);
    GdiTestSurface target(20, 10);
    // With the picture placed at (2, 1), target pixel (5, 5) shows picture pixel (3, 4), well
    // inside the red half. JPEG is lossy, so the colour is only held to bounds.
    EXPECT_TRUE(loaded.BitBlt(target.dc.GetSafeHdc(), 2, 1));
    const COLORREF c = target.dc.GetPixel(5, 5);
    EXPECT_GT(GetRValue(c), 200);
    EXPECT_LT(GetBValue(c), 60);
}

TEST(Picture, FileBytesInMemoryDrawStretched) {
    Picture p;
    const CString path = WorkPath("memory.bmp");
    ASSERT_EQ(p.image.Save(path), S_OK);
    std::ifstream file(path.GetString(), std::ios::binary);
    // The parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    CImage loaded;
    ASSERT_EQ(loaded.Load(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()), S_OK);
    GdiTestSurface target(40, 20);
    // The 32 x 16 rectangle is exactly twice the picture, so the seam at picture column 8 lands at
    // 4 + 2 * 8 = 20, where the red box ends and the blue one begins.
    EXPECT_TRUE(loaded.Draw(target.dc.GetSafeHdc(), CRect(4, 2, 36, 18)));
    EXPECT_EQ(target.InkBox(RGB(255, 0, 0)), CRect(4, 2, 20, 18));
    EXPECT_EQ(target.InkBox(RGB(0, 0, 255)), CRect(20, 2, 36, 18));

    // A failed load also drops the picture held before: the image becomes null and drawing it
    // reports failure.
    EXPECT_EQ(loaded.Load(reinterpret_cast<const BYTE*>("junk"), 4), E_FAIL);
    EXPECT_TRUE(loaded.IsNull());
    EXPECT_FALSE(loaded.Draw(target.dc.GetSafeHdc(), CRect(0, 0, 4, 4)));
}

TEST(Picture, FailuresLeaveFilesAlone) {
    Picture p;
    EXPECT_EQ(p.image.Save(WorkPath("picture.xyz")), E_FAIL);
    CImage empty;
    EXPECT_EQ(empty.Save(WorkPath("empty.jpg")), E_FAIL);
    EXPECT_FALSE(PathFileExists(WorkPath("empty.jpg")));

    CImage loaded;
    EXPECT_EQ(loaded.Load(WorkPath("missing.bmp")), E_FAIL);
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before Load opens it.
    std::ofstream(WorkPath("broken.jpg").GetString()) << "not a picture";
    EXPECT_EQ(loaded.Load(WorkPath("broken.jpg")), E_FAIL);
    EXPECT_TRUE(loaded.IsNull());
}

// A file loaded again is not decoded again, yet each load is the picture a fresh decode
// gives: drawing on one loaded picture changes neither the next load nor the file's copy,
// and new bytes under the same name are decoded anew.
TEST(Picture, LoadingAgainGivesThePictureOfTheBytes) {
    Picture p;
    const CString path = WorkPath("again.jpg"), copy = WorkPath("again.jpg.bmp");
    ASSERT_EQ(p.image.Save(path), S_OK);
    std::ifstream file(path.GetString(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    QImage fresh;
    ASSERT_TRUE(fresh.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), (int)bytes.size()));
    fresh = fresh.convertToFormat(QImage::Format_RGB32);
    // FALSE lets the copy replace one left by an earlier run. The copy holds JPEG bytes under a
    // .bmp name, so loading it has to go by the content.
    ASSERT_TRUE(CopyFile(path, copy, FALSE));

    CImage first, second, third;
    ASSERT_EQ(first.Load(path), S_OK);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // Painting through the first image's own bitmap would show in the later loads if they shared
    // its pixels.
    CBitmap* old = dc.SelectObject(static_cast<HBITMAP>(first));
    dc.FillSolidRect(0, 0, 16, 8, RGB(0, 255, 0));
    dc.SelectObject(old);
    EXPECT_EQ(first.GetPixel(3, 3), RGB(0, 255, 0));
    ASSERT_EQ(second.Load(copy), S_OK);
    ASSERT_EQ(third.Load(path), S_OK);
    for (CImage* loaded : {&second, &third})
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(loaded->GetPixel(x, y), gdi::FromQRgb(fresh.pixel(x, y))) << x << " " << y;

    // Same path and same size, but other bytes: pixel (12, 4) lay in the blue half and must now be
    // black, even though third already held the old picture.
    GdiTestSurface other(16, 8, RGB(0, 0, 0));
    CImage black;
    black.Attach(other.bitmap);
    ASSERT_EQ(black.Save(path), S_OK);
    ASSERT_EQ(third.Load(path), S_OK);
    EXPECT_EQ(third.GetPixel(12, 4), RGB(0, 0, 0));
}

// The pixels in memory are the ones GetPixel gives, for a drawn picture and a loaded one.
TEST(Picture, BitsInMemoryAreThePixels) {
    Picture p;
    CImage loaded;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad(p, WorkPath("bits.bmp"), loaded));
    for (CImage* image : {&p.image, &loaded}) {
        ASSERT_EQ(image->GetBPP(), 32);
        const BYTE* bits = static_cast<const BYTE*>(image->GetBits());
        ASSERT_NE(bits, nullptr);
        // The pitch must be positive and hold four bytes a pixel, at least 64 for 16 columns,
        // because the loop below walks downward from the first row.
        ASSERT_GE(image->GetPitch(), 4 * image->GetWidth());
        for (int y = 0; y < image->GetHeight(); ++y)
            for (int x = 0; x < image->GetWidth(); ++x) {
                const BYTE* b = bits + (size_t)y * image->GetPitch() + 4 * x;
                // The bytes lie in the order blue, green, red, hence the indices 2, 1, 0; the
                // fourth byte is not checked.
                ASSERT_EQ(RGB(b[2], b[1], b[0]), image->GetPixel(x, y)) << x << " " << y;
            }
    }
    CImage empty;
    EXPECT_EQ(empty.GetBits(), nullptr);
    EXPECT_EQ(empty.GetBPP(), 0);
}

}  // namespace
