// Closing the topography window after work that "保存数据" would store asks whether to save
// it first; with nothing changed it asks nothing.
#include "analysis/topography/ScloudToolBar.h"
#include "analysis/topography/tests/TopographyFixture.h"

#include <fstream>
#include <iterator>
#include <string>

namespace topotest {
namespace {

using SavePrompt = TopographyTest;

const CString kQuestion = "数据已修改，是否保存？";

CString SavedStudy() { return g_exeDir + "\\AnalysisDataFiles\\heso\\study.heso"; }

std::string FileBytes(const CString& path)
{
    std::ifstream in(NativePath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the window; work runs in it, then the close box is pressed until the window closes
// (its teardown releases the display), at most three times. Returns how often it was pressed.
int CloseAfter(const std::function<void(scloud&)>& work)
{
    int presses = 0;
    UiScript::OnDialog(IDD_SCLOUD, [&](CDialog& dialog) {
        auto& window = static_cast<scloud&>(dialog);
        UiScript::Tick(50);
        work(window);
        ASSERT_TRUE(window.m_displayReady);
        while (window.m_displayReady && presses < 3) {
            ++presses;
            window.SendMessage(WM_CLOSE);
        }
    });
    scloud window;
    window.DoModal();
    return presses;
}

TEST_F(SavePrompt, NothingChangedAsksNothing)
{
    DeleteFile(SavedStudy());
    LoadStudy(8, 2);
    // Viewing changes nothing that a save stores.
    EXPECT_EQ(CloseAfter([](scloud& w) {
                  w.OnZoomIn();
                  w.OnZoom100();
              }),
              1);
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
    EXPECT_FALSE(PathFileExists(SavedStudy()));
}

TEST_F(SavePrompt, AnalysedStudyAsksAndTheAnswerDecides)
{
    const struct {
        int answer;
        int presses;  // Cancel keeps the window: the second close is answered No
        bool saved;
    } cases[] = {{IDYES, 1, true}, {IDNO, 1, false}, {IDCANCEL, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        UiScript::Begin();
        DeleteFile(SavedStudy());
        LoadStudy(8, 2);
        UiScript::AnswerMessageBox(c.answer);
        if (c.answer == IDYES)
            UiScript::AnswerMessageBox(IDOK);  // 保存数据成功!
        if (c.answer == IDCANCEL)
            UiScript::AnswerMessageBox(IDNO);
        EXPECT_EQ(CloseAfter([](scloud& w) { w.OnAutoAnalysis(); }), c.presses);
        const std::vector<ShownMessageBox>& boxes = UiScript::MessageBoxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes[0].text, kQuestion);
        EXPECT_EQ(boxes[0].type & MB_TYPEMASK, (UINT)MB_YESNOCANCEL);
        EXPECT_EQ(PathFileExists(SavedStudy()) != FALSE, c.saved);
        if (c.saved) {
            EXPECT_EQ(boxes.back().text, CString("保存数据成功!"));
            // The analysed study, not the one read.
            EXPECT_NE(FileBytes(SavedStudy()), FileBytes(m_path));
            CStudyFileLoader reader;
            EXPECT_EQ(reader.LoadStudyFile(SavedStudy(), "heso", -1), 1);
        }
    }
}

TEST_F(SavePrompt, SavedWorkAsksNothingMore)
{
    LoadStudy(8, 2);
    UiScript::AnswerMessageBox(IDOK);  // 保存数据成功!
    EXPECT_EQ(CloseAfter([](scloud& w) {
                  w.OnAutoAnalysis();
                  w.m_toolPanel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_SAVE_DATA, BN_CLICKED), 0);
              }),
              1);
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, CString("保存数据成功!"));
}

}  // namespace
}  // namespace topotest
