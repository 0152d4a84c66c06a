// The tool bar of the topography window, marks placed and deleted on the waveform page, 100 %
// there, the feature-picture build's messages and the picture strip.
#include "analysis/topography/tests/TopographyFixture.h"
#include "platform/base/Exceptions.h"
#include "platform/gdi/CBitmap.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/TopographyPagesIds.h"

namespace topotest {
namespace {

using WavePageMarks = TopographyTest;

void Press(scloud& w, UINT message, int x, int y)
{
    w.SendMessage(message, message == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON,
                  MAKELPARAM(w.m_wavePageRect.left + x, w.m_wavePageRect.top + y));
}

void Arm(const char* kind)
{
    g_placeMarkMode = true;
    g_currentMarkKind = kind;
}

TEST_F(WavePageMarks, ToolBarHasItsButtonsImagesTipsAndPageStates)
{
    LoadStudy();
    Run([](scloud& w) {
        CToolBarCtrl& bar = w.m_toolBar.GetToolBarCtrl();
        const UINT order[19] = {ID_TB_ZOOM_IN, ID_TB_ZOOM_OUT, ID_CLOUD_ZOOM_100, ID_CLOUD_WAVE_Y_ZOOM_IN,
                                ID_CLOUD_WAVE_Y_ZOOM_OUT, ID_TB_SAVE_AS, ID_TB_SHOW_DIAGRAM, ID_TB_CLOUD,
                                ID_TB_WAVEFORM, ID_TB_AUTO_ANALYSIS, ID_TB_MANUAL_ANALYSIS, ID_TB_INSERT_MARK,
                                ID_CLOUD_VIEW_RESULT2, ID_TB_PRINT, ID_TB_FEATURE_REPORT, ID_CLOUD_PREVIOUS_PAGE_KEY,
                                ID_CLOUD_NEXT_PAGE_KEY, ID_TB_SPARE, ID_TB_OPEN};
        ASSERT_EQ(bar.GetButtonCount(), 19);
        for (int i = 0; i < 19; ++i)
            EXPECT_EQ(w.m_toolBar.GetItemID(i), order[i]) << i;
        ASSERT_NE(w.m_toolBar.m_images[0], nullptr);
        EXPECT_EQ(w.m_toolBar.m_images[0]->GetImageCount(), 19);
        EXPECT_EQ(w.m_toolBar.m_images[0]->Width(), 35);
        ASSERT_NE(w.m_toolBar.m_images[2], nullptr);

        // Tips: the text after the line feed; the page buttons take those of the page commands,
        // the spare button none.
        EXPECT_EQ(w.m_toolBar.GetToolTipText(2), CString("100%"));
        EXPECT_EQ(w.m_toolBar.GetToolTipText(12), CString("查看分析结果"));
        EXPECT_EQ(w.m_toolBar.GetToolTipText(6), CString("食管图"));
        EXPECT_EQ(w.m_toolBar.GetToolTipText(15), CString("前一页"));
        EXPECT_EQ(w.m_toolBar.GetToolTipText(16), CString("后一页"));
        EXPECT_TRUE(w.m_toolBar.GetToolTipText(17).IsEmpty());

        // Start: the topography page; hidden and greyed buttons.
        EXPECT_TRUE(bar.IsButtonHidden(ID_TB_CLOUD));
        EXPECT_TRUE(bar.IsButtonHidden(ID_TB_PRINT));
        EXPECT_FALSE(bar.IsButtonEnabled(ID_CLOUD_WAVE_Y_ZOOM_IN));
        EXPECT_FALSE(bar.IsButtonEnabled(ID_TB_SPARE));
        EXPECT_FALSE(bar.IsButtonEnabled(ID_TB_OPEN));
        EXPECT_TRUE(bar.IsButtonEnabled(ID_TB_WAVEFORM));

        // The panel lies below the tool bar, not over it.
        CRect barRect, panelRect;
        w.m_toolBar.GetWindowRect(&barRect);
        w.m_toolPanel.GetWindowRect(&panelRect);
        EXPECT_GE(panelRect.top, barRect.bottom);

        w.SendMessage(WM_COMMAND, ID_TB_WAVEFORM);
        ASSERT_TRUE(w.m_wavePage);
        EXPECT_TRUE(bar.IsButtonEnabled(ID_CLOUD_WAVE_Y_ZOOM_IN));
        EXPECT_TRUE(bar.IsButtonEnabled(ID_CLOUD_WAVE_Y_ZOOM_OUT));
        EXPECT_FALSE(bar.IsButtonEnabled(ID_TB_WAVEFORM));
        EXPECT_FALSE(bar.IsButtonEnabled(ID_TB_SHOW_DIAGRAM));
        // The scroll bar lies below the page, not over its last row.
        CRect scroll, page;
        w.m_scrollFull.GetWindowRect(&scroll);
        w.GetDlgItem(IDC_WAVE_PAGE)->GetWindowRect(&page);
        EXPECT_GE(scroll.top, page.bottom);
        EXPECT_TRUE(w.m_scrollFull.IsWindowVisible());

        w.SendMessage(WM_COMMAND, ID_CLOUD_CLOUD);
        EXPECT_TRUE(w.m_cloudPage);
        EXPECT_TRUE(w.m_diagramShown);  // the diagram layout is on after the switch back
        EXPECT_FALSE(bar.IsButtonEnabled(ID_CLOUD_WAVE_Y_ZOOM_IN));
        EXPECT_TRUE(bar.IsButtonEnabled(ID_TB_WAVEFORM));
        EXPECT_TRUE(bar.IsButtonEnabled(ID_TB_SHOW_DIAGRAM));
    });
}

TEST_F(WavePageMarks, AClickPlacesAMarkAtItsSampleAndAMissStaysArmed)
{
    LoadStudy();
    Run([](scloud& w) {
        w.SendMessage(WM_COMMAND, ID_CLOUD_WAVEFORM);
        const size_t before = g_marks.size();
        const int x = w.m_waveLeft + w.m_wavePlotWidth / 3;
        Arm("Dry Swallow");
        Press(w, WM_LBUTTONDOWN, x, w.m_waveBottom / 2);
        ASSERT_EQ(g_marks.size(), before + 1);
        const long long N = w.m_sampleCount, W = w.m_wavePlotWidth, L = w.m_waveLeft, win = w.m_waveWindowLength;
        EXPECT_EQ(g_marks.back().m_sample, (int)(((N * W) / win + x - W - L) * win / W));
        EXPECT_EQ(g_marks.back().m_annotations[0].m_kind, CString("Dry Swallow"));
        EXPECT_GT(g_marks.back().m_annotations[0].m_labelHeight, 0);
        EXPECT_FALSE(g_placeMarkMode);

        // A click at the same sample adds a label to that mark.
        Arm("Deep Breathe");
        Press(w, WM_LBUTTONDOWN, x, w.m_waveBottom / 2);
        ASSERT_EQ(g_marks.size(), before + 1);
        EXPECT_EQ(g_marks.back().m_annotationCount, 2);
        EXPECT_EQ(g_marks.back().m_annotations[1].m_index, 1);

        // Below the plot nothing is placed, and placing stays armed for the next click.
        Arm("Dry Swallow");
        Press(w, WM_LBUTTONDOWN, x, w.m_waveBottom + 10);
        EXPECT_EQ(g_marks.size(), before + 1);
        EXPECT_TRUE(g_placeMarkMode);
        Press(w, WM_LBUTTONDOWN, x + 40, w.m_waveBottom / 2);
        EXPECT_EQ(g_marks.size(), before + 2);
        EXPECT_FALSE(g_placeMarkMode);
    });
}

TEST_F(WavePageMarks, ALabelsMenuDeletesThatLabelOnly)
{
    LoadStudy();
    Run([](scloud& w) {
        w.SendMessage(WM_COMMAND, ID_CLOUD_WAVEFORM);
        const int x = w.m_waveLeft + w.m_wavePlotWidth / 2 + 7;
        Arm("Dry Swallow");
        Press(w, WM_LBUTTONDOWN, x, w.m_waveBottom / 2);
        const size_t placed = g_marks.size() - 1;
        const int labelX = w.WaveMarkX(g_marks[placed].m_sample) - w.m_wavePageRect.left;

        // An empty part of the plot opens nothing.
        Press(w, WM_RBUTTONDOWN, x, w.m_waveBottom - 5);
        EXPECT_TRUE(UiScript::PopupMenus().empty());

        UiScript::ChoosePopupMenu(ID_MARK_DELETE);
        UiScript::AnswerMessageBox(IDYES);
        Press(w, WM_RBUTTONDOWN, labelX + 2, 3);
        ASSERT_EQ(UiScript::PopupMenus().size(), 1u);
        EXPECT_EQ(w.m_selectedMarkSample, g_marks[placed].m_sample);
        EXPECT_EQ(g_marks[placed].m_inUse, 0);
        for (size_t i = 0; i < placed; ++i)
            EXPECT_EQ(g_marks[i].m_inUse, 1) << i;
        // Its label is gone from the page.
        TextOutLog log;
        w.m_dcWave.SetTextLog(&log);
        w.DrawWaveform();
        w.m_dcWave.SetTextLog(nullptr);
        for (const TextOutRecord& r : log)
            EXPECT_NE(r.text.Find("Dry Swallow"), 0) << r.x;
        EXPECT_FALSE(log.empty());
    });
}

TEST_F(WavePageMarks, HundredPercentOnTheWaveformPageIsOneSamplePerPixel)
{
    LoadStudy();
    Run([](scloud& w) {
        w.SendMessage(WM_COMMAND, ID_CLOUD_WAVEFORM);
        const int cloudLength = w.m_windowLength;
        w.SendMessage(WM_COMMAND, ID_CLOUD_ZOOM_100);
        EXPECT_EQ(w.m_waveWindowLength, w.m_wavePlotWidth);
        EXPECT_EQ(w.m_windowLength, cloudLength);
        EXPECT_TRUE(w.m_wavePage);
        EXPECT_FALSE(w.m_diagramShown);
        // The page's labels take the paged colour.
        int paged = 0;
        for (int x = 0; x < w.m_waveClientRect.Width(); ++x)
            for (int y = 0; y < 30; ++y)
                paged += w.m_dcWave.GetPixel(x, y) == RGB(240, 60, 30);
        EXPECT_GT(paged, 0);
    });
}

// A release on the waveform page ends the class click too; the zoom tools show their own
// cursors over the page; the zoom selection counts from the plot's left edge.
TEST_F(WavePageMarks, ReleaseCursorsAndZoomSelectionOnTheWaveformPage)
{
    LoadStudy();
    Run([](scloud& w) {
        w.SendMessage(WM_COMMAND, ID_CLOUD_WAVEFORM);
        g_markClassClick = 3;
        Press(w, WM_LBUTTONUP, w.m_waveLeft + 40, 50);
        EXPECT_EQ(g_markClassClick, 0);

        const int x = w.m_waveLeft + w.m_wavePlotWidth / 2;
        const struct {
            int in, out;
            UINT cursor;
        } tools[] = {{1, 0, IDC_CURSOR_ZOOM_IN}, {0, 1, IDC_CURSOR_ZOOM_OUT}};
        for (const auto& t : tools) {
            g_zoomInTool = t.in;
            g_zoomOutTool = t.out;
            g_normalMouseMode = 0;
            w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(w.m_wavePageRect.left + x, w.m_wavePageRect.top + 50));
            EXPECT_EQ(GetCursor(), LoadCursor(nullptr, reinterpret_cast<LPCTSTR>(t.cursor)));
            EXPECT_NE(GetCursor(), nullptr);
        }
        // The selection starts at the sample under the press, the plot's left edge being sample 0.
        g_zoomInTool = 1;
        g_zoomOutTool = 0;
        w.m_waveScrollPos = 0;
        Press(w, WM_LBUTTONDOWN, w.m_waveLeft, 50);
        EXPECT_EQ(g_zoomStartSample, 0);
        g_zoomDragging = 0;
        g_zoomInTool = 0;
        g_normalMouseMode = 1;
        // The 3-D channel build of the overall compensation goes to the main window's loader.
        EXPECT_NE(w.ConditioningState().build3DCatheterChannels, nullptr);
    });
}

TEST_F(WavePageMarks, AFailedPictureBuildSaysWhyAndLeavesNoPictures)
{
    LoadStudy();
    Run([](scloud& w) {
        const struct {
            std::function<void()> thrower;
            CString text;
        } cases[] = {{[] { throw CMemoryException(); }, CMemoryException().GetErrorMessage()},
                     {[] { throw std::bad_alloc(); }, CMemoryException().GetErrorMessage()},
                     {[] { throw CFileException(CFileException::diskFull); },
                      CFileException(CFileException::diskFull).GetErrorMessage()},
                     {[] { throw 7; }, "载入浏览图片异常退出"}};
        for (const auto& c : cases) {
            w.m_makeFeaturePictures = [&c](CDC*) -> std::vector<std::unique_ptr<CBitmap>> {
                c.thrower();
                return {};
            };
            UiScript::AnswerMessageBox(IDOK);
            const size_t shown = UiScript::MessageBoxes().size();
            w.CreateFeaturePictures();
            ASSERT_EQ(UiScript::MessageBoxes().size(), shown + 1);
            EXPECT_EQ(UiScript::MessageBoxes().back().text, c.text);
            EXPECT_EQ(w.m_pictureCount, 0);
            EXPECT_TRUE(w.m_featurePictures.empty());
        }
        w.m_makeFeaturePictures = nullptr;
    });
}

// Three solid pictures: the strip shows them in their slots, numbered, the current one framed.
TEST_F(WavePageMarks, PictureStripShowsThumbnailsWithTheCurrentOneFramed)
{
    LoadStudy();
    Run([](scloud& w) {
        const COLORREF colours[3] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200)};
        CClientDC screen(&w);
        auto make = [&](COLORREF colour) {
            auto bitmap = std::make_unique<CBitmap>();
            bitmap->CreateCompatibleBitmap(&screen, 300, 200);
            CDC dc;
            dc.CreateCompatibleDC(&screen);
            CBitmap* old = dc.SelectObject(bitmap.get());
            dc.FillSolidRect(0, 0, 300, 200, colour);
            dc.SelectObject(old);
            return bitmap;
        };
        for (bool diagram : {true, false}) {
            if (w.m_diagramShown != diagram)
                w.OnShowHideDiagram();
            w.m_featurePictures.clear();
            w.m_pictureThumbnails.clear();
            for (COLORREF c : colours)
                w.m_featurePictures.push_back(make(c));
            w.m_pictureCount = 3;
            w.m_pictureFirst = 0;
            w.m_pictureCurrent = 1;
            CDC* band = w.GetDlgItem(IDC_BAND)->GetDC();
            w.CreateLabelBitmaps(band, 1, 0);
            const int left = w.m_leftMargin;
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(band->GetPixel(left + 74 * k + 50, 90), colours[k]) << "slot " << k << " diagram " << diagram;
            // The current slot's red frame, none around the others.
            EXPECT_EQ(band->GetPixel(left + 74 + 36, 41), RGB(255, 0, 0));
            EXPECT_NE(band->GetPixel(left + 36, 41), RGB(255, 0, 0));
            // The number of the first slot in black over its picture.
            int dark = 0;
            for (int x = left; x < left + 12; ++x)
                for (int y = 61; y < 75; ++y)
                    dark += band->GetPixel(x, y) == RGB(0, 0, 0);
            EXPECT_GT(dark, 3);
            w.GetDlgItem(IDC_BAND)->ReleaseDC(band);
        }
    });
}

}  // namespace
}  // namespace topotest
