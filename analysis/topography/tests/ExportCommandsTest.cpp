// The outputs of the window's file menu, chosen as a user chooses them: each writes its file
// and says so; the two screen-data items cannot be chosen.
#include <fstream>
#include <iterator>
#include <string>

#include "analysis/topography/tests/TopographyFixture.h"
#include "analysis/render/RenderSettings.h"
#include "resources/Velcora/TopographyPagesIds.h"

namespace topotest {
namespace {

using ExportCommands = TopographyTest;

std::string FileText(const CString& path)
{
    std::ifstream in(NativePath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(ExportCommands, EachOutputOfTheFileMenuWritesItsFile)
{
    LoadStudy();
    const CString text = g_exeDir + "\\ESOExport.txt";
    const CString picture = g_exeDir + "\\view.jpg";
    const CString pageShot = g_exeDir + "\\page.jpg";
    const CString impedance = g_exeDir + "\\studyZ.heso";
    Run([&](scloud& w) {
        // Opened without the study view, its options item has nobody to take it.
        for (UINT id : {ID_CLOUD_EXPORT_SCREEN_TEXT, ID_CLOUD_EXPORT_SCREEN_DATA, ID_CLOUD_STUDY_VIEW_OPTIONS})
            EXPECT_TRUE(w.m_menuMain.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << id;

        UiScript::AnswerFileDialog(text);
        UiScript::AnswerMessageBox(IDOK);
        w.SendMessage(WM_COMMAND, ID_CLOUD_EXPORT_ASCII);
        EXPECT_EQ(UiScript::MessageBoxes().back().text, "食管动力数据导出成功!");
        CString length;
        length.Format("DATALENGTH=%d\tFrequency=20", g_sampleCount);
        EXPECT_EQ(FileText(text).rfind("Esophageal Motility, Quorvantik Inc.\r\nVersion 1.00\r\n" + length.str(), 0), 0u);

        UiScript::AnswerFileDialog(picture);
        w.SendMessage(WM_COMMAND, ID_CLOUD_EXPORT_JPG);
        EXPECT_EQ(FileText(picture).substr(0, 2), "\xFF\xD8");

        // From the waveform page the page stays and the view beside the diagram is saved.
        w.SendMessage(WM_COMMAND, ID_CLOUD_WAVEFORM);
        UiScript::AnswerFileDialog(pageShot);
        w.SendMessage(WM_COMMAND, ID_CLOUD_EXPORT_JPG);
        EXPECT_TRUE(w.m_wavePage);
        EXPECT_FALSE(w.m_diagramShown);
        EXPECT_EQ(FileText(pageShot).substr(0, 2), "\xFF\xD8");
        EXPECT_EQ(g_savePicture, 0);

        UiScript::AnswerMessageBox(IDOK);
        UiScript::AnswerFileDialog(impedance);
        UiScript::AnswerMessageBox(IDOK);
        w.SendMessage(WM_COMMAND, ID_CLOUD_SAVE_AS_BINARY);
        EXPECT_EQ(UiScript::MessageBoxes().back().text, "文件另存为成功!");
        EXPECT_NE(FileText(impedance).find("Version 1.0.0.5"), std::string::npos);
        EXPECT_TRUE(UiScript::Failures().empty());
    });
}

}  // namespace
}  // namespace topotest
