// Loads Imbrelot.so by path, as the programs do, hands it pictures and results with a
// connection to a scratch database, and drives the picture selection, the report window,
// printing and the word export.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "acquisition/shell/DatabaseObjects.h"
#include "acquisition/shell/TESTDlgDatabase.h"
#include "common/DatabaseTables.h"
#include "common/PictureReport.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Gbk.h"
#include "platform/base/Library.h"
#include "platform/base/MessageHook.h"
#include "platform/base/Path.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CImage.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CRichEditCtrl.h"
#include "libraries/picturereport/tests/PictureReportScript.h"
#include "platform/ui/tests/PdfText.h"
#include "platform/ui/tests/UiTestFixture.h"
#include "platform/word/OfficeConverter.h"
#include "platform/word/RtfOutline.h"
#include "platform/word/Word.h"
#include "resources/Imbrelot/resource.h"

namespace {

// Milliseconds since 1970. The composed report is expected to carry this day as its date.
constexpr int64_t k2026December27 = 1798329600000;  // 2026-12-27 00:00 UTC

// The folder that holds the library under test, or the current directory when the variable is not
// set.
CString ProgramFolder() {
    const char* dir = std::getenv("MANOMETRY_PROGRAM_DIR");
    return SystemPath(dir ? dir : ".");
}

// Scratch folder for the database, the PDFs and the exported documents.
std::string Work() {
    const char* w = std::getenv("MANOMETRY_TEST_WORK");
    return w ? w : ".";
}

// The callers' binding: path, existence test, load, look-up, one call, unload.
int LaunchPictureReport(const _ConnectionPtr& connection, int count, HBITMAP* bitmaps, const char* const* texts,
                        const reportpatient& patient, const referencetexts& references, const esoreportresult& results,
                        const CString& printParamPath) {
    const CString path = ProgramFolder() + "\\Imbrelot.dll";
    // The callers use the .dll name; LibraryFileName turns it into the name of the file that is
    // really on disk.
    EXPECT_TRUE(PathFileExists(platform::LibraryFileName(path)));
    // Unloads the library when the function returns, so nothing that points into it may be kept
    // after the call.
    platform::ScopedLibrary library(path);
    auto show = library.Export<BiShowBitmapSelReportFromProc>(kPictureReportExport);
    EXPECT_NE(show, nullptr);
    // Without the export the result is 0, so a test that expects 1 fails instead of calling
    // through a null pointer.
    return show ? show(connection, 0, count, bitmaps, texts, patient, 0, references, results, printParamPath) : 0;
}

// A file that cannot be opened gives an empty string, which the checks on the content then report.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int CountTokens(const std::string& text, const std::string& token) {
    std::istringstream in(text);
    int n = 0;
    for (std::string word; in >> word;)
        n += word == token;
    return n;
}

// A bitmap of 320 by 240 in one colour. The caller owns it until its handle is passed to the
// library, which takes over the handles it stores.
std::unique_ptr<CBitmap> Picture(COLORREF color) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    auto b = std::make_unique<CBitmap>();
    b->CreateCompatibleBitmap(&dc, 320, 240);
    CBitmap* old = dc.SelectObject(b.get());
    CRect all(0, 0, 320, 240);
    dc.FillSolidRect(&all, color);
    // The bitmap has to leave the device context before it is used elsewhere, because GDI does not
    // let a bitmap be selected into two contexts at once.
    dc.SelectObject(old);
    return b;
}

// Gives each test a fresh database, an emptied picture library, a fixed clock, four pictures and a
// filled set of records. A test queues its answers and dialog handlers, calls Run, and then checks
// the database, the files and the messages shown.
class ImbrelotHostTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        UiScript::SetClock(k2026December27);
        const CString folder = SystemPath(Work()) + "\\Data";
        CreateDirectory(folder);
        CTESTDlgDatabase db;
        db.m_databasePath = folder + "\\ZI.did";
        // SQLite keeps its log and shared memory in files beside the database. Left over from an
        // earlier run, they would not belong to the new file, so the three go together.
        for (const char* suffix : {"", "-wal", "-shm"})
            DeleteFile(db.m_databasePath + suffix);
        CDatabaseTables::CreateBaseDatabase(db.m_databasePath);
        // Setting up the database may ask or tell something. The hook answers 1, which is IDOK, so
        // none of it reaches the script of the test; the previous hook returns once the schema is
        // ready.
        auto previous = platform::SetMessageBoxHook([](const CString&, const CString&, UINT) { return 1; });
        ASSERT_TRUE(db.ConnectDatabase());
        db.UpgradeSchema();
        platform::SetMessageBoxHook(previous);
        // The fixture takes over the connection and clears the globals, so the test hands it to
        // the library explicitly and releases it in TearDown.
        connection = g_connection;
        g_recordset = nullptr;
        g_connection = nullptr;
        // Pictures left by an earlier run would bring up the question whether to replace them, for
        // which most tests queue no answer.
        for (const char* sub : {"/PImag", "/Report"})
            QDir(QString::fromStdString(LibraryFolder() + sub)).removeRecursively();
        for (const char* name : {"/Hello.rtf", "/Hello2.rtf"})
            std::remove((LibraryFolder() + name).c_str());
        FillRecords();
        // Four pictures, matching the four descriptions by index.
        for (COLORREF c : {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)})
            pictures.push_back(Picture(c));
    }
    void TearDown() override {
        // The connection goes before the base fixture is torn down.
        connection = nullptr;
        // One test switches the word processor off through this variable. Clearing it here helps
        // the next test even when that one stopped early.
        unsetenv("MANOMETRY_WORD_PROCESSOR");
        UiTest::TearDown();
    }

    // Fills the records with values that differ from one another, so that each can be found in the
    // printed and the exported text. kMeasuredValues lists the same figures as text and has to
    // change along with them.
    void FillRecords() {
        patient = {"P001", "张三", "男", "45", "170", "ZY9", "2026-12-20", "吞咽困难"};
        references = {};
        references.uesRestingRef = "34-104";
        references.uesResidualRef = "＜12.0";
        references.cfvRef = "＜9.0";
        references.dlRef = "＞4.5";
        references.dciRef = "450~8000";
        references.ibpRef = "＜30.0";
        references.lesRestingRef = "13~43";
        references.lesResidualRef = "＜15.0";
        references.lesLengthRef = "2.7~4.84";
        references.pressureUnit = "mmHg";
        references.velocityUnit = "cm/s";
        references.timeUnit = "s";
        references.dciUnit = "mmHg·cm·s";
        references.noReference = "--";
        references.lengthUnit = "cm";
        results = {};
        results.uesRestingPressure = 61.4f;
        results.uesResidualPressure = 7.6f;
        results.uesUpperEdge = 17.25f;
        results.uesLowerEdge = 19.75f;
        results.uesLength = 2.55f;
        results.uesPosition = 18.35f;
        results.pipPosition = 43.15f;
        results.hiatalHernia = "NO";
        results.lesRestingPressure = 23.4f;
        results.lesResidualPressure = 9.8f;
        results.lesUpperEdge = 41.65f;
        results.lesLowerEdge = 44.45f;
        results.lesLength = 2.85f;
        results.lesPosition = 42.95f;
        results.cfv = 3.21f;
        results.distalLatency = 6.54f;
        results.dci = 1876.5f;
        results.ibp = 12.7f;
        results.peristalticCount = 6;
        results.synchronousCount = 1;
        results.ineffectiveCount = 2;
        results.largeBreakCount = 0;
        results.smallBreakCount = 3;
        results.failedCount = 4;
        results.findingsText = "食管体部蠕动正常";
        results.diagnosisText = "食管动力未见异常";
        results.adviceText = "随访";
        // Each cell shows its place: row 1, column 0 gives 110.5 and row 2, column 0 gives 120.5.
        // The export is searched for the first and the composed text for the second.
        for (int r = 0; r < kSwallowRowCount; ++r)
            for (int c = 0; c < kReportSwallowCount; ++c)
                results.swallowTable[r][c] = 100.0f + 10.0f * r + c + 0.5f;
        // A zero and a negative latency stand in for swallows without a usable measurement; the
        // reports are also searched for NA.
        results.swallowTable[kRowDistalLatency][0] = 0.0f;
        results.swallowTable[kRowDistalLatency][1] = -1.5f;
        for (int c = 0; c < kReportSwallowCount; ++c) {
            results.swallowHerniaTexts[c] = "否";
            results.swallowPeristalsisTypes[c] = "正常";
        }
        results.expertHint = "提示\r\n第二行";
        results.diagnosisTemplate = "模板";
    }

    // Hands over the first `count` pictures. There are four pictures and four descriptions, so
    // `count` must lie between 0 and 4. The handles come from bitmaps the fixture still holds,
    // which lets a test see afterwards which of them were taken.
    int Run(int count = 4) {
        std::vector<HBITMAP> handles;
        for (auto& p : pictures)
            handles.push_back(*p);
        return LaunchPictureReport(connection, count, handles.data(), descriptions, patient, references, results,
                                   CString(Work().c_str()) + "\\none.1");
    }

    // The first column of the result as text, row by row. A statement that returns no rows, or no
    // open recordset, gives an empty list.
    std::vector<std::string> Column(const char* sql) {
        std::vector<std::string> out;
        _RecordsetPtr r = connection->Execute(_bstr_t(sql), nullptr, adCmdText);
        for (; r->GetState() == adStateOpen && !r->GetadoEOF(); r->MoveNext())
            out.push_back(VariantToText(r->GetCollect(_variant_t(0))).str());
        return out;
    }

    _ConnectionPtr connection;
    std::vector<std::unique_ptr<CBitmap>> pictures;
    // The index is also the number at the end of the stored name: "Rest Pressure" belongs to
    // P001-张三.2.
    const char* descriptions[4] = {"Wet Swallow 5ml-1", "Wet Swallow 5ml-2", "Rest Pressure", "Wet Swallow 5ml-3"};
    reportpatient patient{};
    referencetexts references{};
    esoreportresult results{};
};

// The measured values of the report as the table writes them.
const std::vector<std::string> kMeasuredValues = {"61.4",  "7.6",   "17.25", "19.75", "2.55", "18.35", "43.15",
                                                  "NO",    "23.4",  "9.8",   "41.65", "44.45", "2.85", "42.95",
                                                  "3.21",  "6.54",  "1876.5", "12.7"};

// The full path through the library: choose pictures, compose the report, print it, export it
// twice and close. The handlers run inside Run, while the library shows its windows; what they
// record is checked after it returns.
TEST_F(ImbrelotHostTest, ChosenPicturesComposePrintAndExportTheReport) {
    // Taken before the run, so that a word processor left behind shows up as a difference at the
    // end.
    const int running = Word::Application::RunningInstances();
    const std::string pdf = Work() + "/report.pdf";
    const std::string doc = Work() + "/report.doc";
    // Outputs of an earlier run would hide a print or an export that wrote nothing.
    std::remove(pdf.c_str());
    std::remove(doc.c_str());
    // Composing the report must leave the user's clipboard as it was, which is checked after the
    // run.
    QApplication::clipboard()->setText("user's own");
    CString composed;
    bool layoutSurvivesZeroSize = false;
    QDateTime templateWritten, templateAfter;
    UiScript::OnDialog(IDD_DIALOG2, [&](CDialog& frame) {
        CDialog* grid = PictureWindow(frame);
        ASSERT_NE(grid, nullptr);
        // The pictures are chosen only once the background documents are ready.
        WaitForDocuments();
        // Picture 3 is clicked before picture 0, so the choice does not follow the order of the
        // list.
        ClickThumbnail(*grid, 3);
        ClickThumbnail(*grid, 0);
        // Registered before the button that opens the report, because the window is driven from
        // inside that click.
        UiScript::OnDialog(IDD_REPORTFORM, [&](CDialog& report) {
            // Moves the scripted clock on by a second, so that the timers of the window run before
            // the text is read.
            UiScript::Tick(1000);
            auto* edit = static_cast<CRichEditCtrl*>(report.GetDlgItem(IDC_RICHEDIT_REPORT));
            edit->GetWindowText(composed);
            // The answer must be waiting when the button is clicked, since the dialog asks for it
            // during the click.
            UiScript::AnswerPrintDialog({SystemPath(pdf), {}});
            report.ClickButton(IDC_PRINT3);
            // A plain name is saved as a Word document.
            UiScript::AnswerFileDialog(SystemPath(Work() + "/report"));
            UiScript::AnswerMessageBox(IDOK);  // 导出完成！, or the error of a missing LibreOffice
            report.ClickButton(IDC_EXPORT_WORD);
            // A second export builds on the templates the first one wrote, unchanged.
            const QString templ = QString::fromStdString(LibraryFolder() + "/Report/EsoReport.doc");
            templateWritten = QFileInfo(templ).lastModified();
            // Leaves enough time for a rewritten template to get a later modification time than
            // the one just read.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // This name already has an extension, "report.doc2", and must be kept as it is; the
            // plain "report" above becomes "report.doc".
            UiScript::AnswerFileDialog(SystemPath(doc + "2"));
            UiScript::AnswerMessageBox(IDOK);
            report.ClickButton(IDC_EXPORT_WORD);
            templateAfter = QFileInfo(templ).lastModified();
            // A minimised window reports a size of zero. The layout has to recover from it at the
            // next real size.
            report.SendMessage(WM_SIZE, 0, MAKELPARAM(0, 0));
            report.SendMessage(WM_SIZE, 0, MAKELPARAM(1200, 700));
            CRect r;
            edit->GetWindowRect(&r);
            layoutSurvivesZeroSize = r.Width() > 0 && r.Height() > 0;
            report.SendMessage(WM_CLOSE);
        });
        frame.ClickButton(IDC_BROWSE_REPORT);
        // Answers the question whether to quit. It is queued after the report has closed, so none
        // of the report's own questions can use it up.
        UiScript::AnswerMessageBox(IDYES);
        frame.SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(Run(), 1);

    // The save dialog offers Word documents first; the export shows its progress meanwhile.
    ASSERT_EQ(UiScript::FileDialogs().size(), 2u);
    // Position 0 means that the filter begins with Word documents, not merely that it contains
    // them.
    EXPECT_EQ(UiScript::FileDialogs()[0].filter.Find("Word 文档 (*.doc)|*.doc|"), 0);
    EXPECT_EQ(UiScript::FileDialogs()[0].defaultExtension, "doc");
    const std::vector<CString>& notices = UiScript::ProgressNotices();
    EXPECT_NE(std::find(notices.begin(), notices.end(), CString("正在写入WORD文档……")), notices.end());
    EXPECT_NE(std::find(notices.begin(), notices.end(), CString("正在创建食管报告模板……")), notices.end());

    // The picture store: four numbered files with a row each; the caller's bitmaps are empty.
    EXPECT_EQ(Column("SELECT 图片名 FROM PImage ORDER BY 图片名"),
              (std::vector<std::string>{"P001-张三.0", "P001-张三.1", "P001-张三.2", "P001-张三.3"}));
    EXPECT_EQ(Column("SELECT 描述 FROM PImage WHERE 图片名 = 'P001-张三.2'"), std::vector<std::string>{"Rest Pressure"});
    // The library took over the bitmaps it stored, so the callers' objects must no longer hold a
    // handle and cannot delete the picture a second time.
    for (auto& p : pictures)
        EXPECT_EQ(p->GetSafeHandle(), nullptr);

    // The composed text: patient block, both tables, the doctor's texts, the pictures' captions.
    const std::string text = GbkToUtf8(composed.str());
    // The composed text is converted from GBK to UTF-8 first, and the pieces likewise, so both
    // sides of the search use one encoding.
    for (const char* piece : {"患者编号：P001", "姓名：张三", "临床诊断：吞咽困难", "总体诊断参数", "典型图例", "NA",
                              "120.5", "食管动力未见异常", "医生签名：", "2026-12-27", "所有事件特征图",
                              "Wet Swallow 5ml-3", "诊断模板："})
        EXPECT_NE(text.find(GbkToUtf8(piece)), std::string::npos) << piece;
    // The order matters as well: the parameters come before the typical pictures, and the
    // signature before the diagnosis template.
    EXPECT_LT(text.find(GbkToUtf8("总体诊断参数")), text.find(GbkToUtf8("典型图例")));
    EXPECT_LT(text.find(GbkToUtf8("医生签名：")), text.find(GbkToUtf8("诊断模板：")));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "user's own");
    EXPECT_TRUE(layoutSurvivesZeroSize);
    EXPECT_EQ(Word::Application::RunningInstances(), running);

    // Each working copy is the picture's own; the stored pictures stay JPEG files.
    const std::string pictures = LibraryFolder() + "/PImag/";
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(pictures + GbkToUtf8("P001-张三.0.bmp"))));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(pictures + GbkToUtf8("P001-张三.3.bmp"))));
    // A JPEG file begins with these two bytes, so the stored picture was not overwritten by its
    // bitmap copy.
    EXPECT_EQ(Read(pictures + GbkToUtf8("P001-张三.0")).substr(0, 2), "\xFF\xD8");

    if (HavePdfTools()) {
        const std::string printed = PdfText(pdf);
        for (const std::string& value : kMeasuredValues)
            EXPECT_EQ(CountTokens(printed, value), 1) << value;
    }
    if (Word::OfficeProgram().empty()) {
        // Without LibreOffice the save fails, and the user must have been told so before the rest
        // is skipped.
        ASSERT_FALSE(UiScript::MessageBoxes().empty());  // the export reported the failed save
        GTEST_SKIP() << "LibreOffice not installed: no word document to read back";
    }
    int exportsDone = 0;
    // Other messages appear in the same list, so the finished exports are counted by their text.
    for (const ShownMessageBox& box : UiScript::MessageBoxes())
        exportsDone += box.text == "导出完成！";
    EXPECT_EQ(exportsDone, 2);
    EXPECT_TRUE(templateWritten.isValid());
    // Equal times show that the second export reused the template instead of writing it again.
    EXPECT_EQ(templateWritten, templateAfter);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(doc + "2")));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(doc)));
    std::string error;
    ASSERT_TRUE(Word::OfficeConvert(doc, "txt:Text", Work() + "/report.txt", error)) << error;
    const std::string exported = Read(Work() + "/report.txt");
    for (const std::string& value : kMeasuredValues)
        EXPECT_NE(exported.find(value), std::string::npos) << value;
    for (const char* piece : {"NA", "110.5", "专家诊断系统提示信息"})
        EXPECT_NE(exported.find(GbkToUtf8(piece)), std::string::npos) << piece;

    // The template carries the hospital and the title in its page header, and the bookmark
    // at which the export places the reference table.
    ASSERT_TRUE(Word::OfficeConvert(LibraryFolder() + "/Report/EsoReport.doc", "rtf", Work() + "/template.rtf", error));
    const Word::RtfOutline outline = Word::ReadRtfOutline(Read(Work() + "/template.rtf"));
    // Stops before the two entries are read by index.
    ASSERT_EQ(outline.header.size(), 2u);
    EXPECT_EQ(outline.header[0].text, "某某医院");
    EXPECT_EQ(outline.header[1].text, "高分辨率食管动力测压报告");
    EXPECT_EQ(outline.bookmarks, std::vector<std::string>{"rol1"});
}

// The rows are written together: one refused row is told once, its picture is not listed,
// and the other pictures keep their rows.
TEST_F(ImbrelotHostTest, ARefusedPictureRowIsToldAndTheOthersAreKept) {
    // The trigger makes the database refuse the second picture, whose name ends in .1. ABORT
    // undoes the refused insert and leaves earlier ones in place.
    connection->Execute("CREATE TRIGGER refuse BEFORE INSERT ON PImage WHEN NEW.图片名 LIKE '%.1' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                        nullptr, adCmdText);
    UiScript::AnswerMessageBox(IDOK);  // 出错，记录已存在或插入出错！
    UiScript::OnDialog(IDD_DIALOG2, [&](CDialog& frame) {
        // Queued once the window is open, so it answers the question whether to quit and not the
        // message about the refused row.
        UiScript::AnswerMessageBox(IDYES);
        frame.SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(Run(), 1);
    ASSERT_FALSE(UiScript::MessageBoxes().empty());
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "出错，记录已存在或插入出错！");
    // The numbers are not closed up: the third picture keeps .2 and with it its own description.
    EXPECT_EQ(Column("SELECT 图片名 FROM PImage ORDER BY 图片名"),
              (std::vector<std::string>{"P001-张三.0", "P001-张三.2", "P001-张三.3"}));
    EXPECT_EQ(Column("SELECT 描述 FROM PImage WHERE 图片名 = 'P001-张三.2'"), std::vector<std::string>{"Rest Pressure"});
}

TEST_F(ImbrelotHostTest, OnlyThePatientsOwnPicturesAreListedAndAnsweringNoKeepsThem) {
    const std::string folder = LibraryFolder() + "/PImag/";
    QDir().mkpath(QString::fromStdString(folder));
    // Names that come close to the patient's: the first is an own picture, the second has a longer
    // name after the same number, the third only contains the own name, and the last is a working
    // copy. Their content is not an image.
    for (const char* name : {"P001-张三.7", "P001-张三2.0", "XP001-张三.1", "P001-张三.7.bmp"})
        std::ofstream(folder + GbkToUtf8(name)) << "old";
    UiScript::AnswerMessageBox(IDNO);  // 是否替换原有图片
    UiScript::OnDialog(IDD_DIALOG2, [&](CDialog& frame) {
        WaitForDocuments();
        frame.ClickButton(IDC_BROWSE_REPORT);  // nothing chosen
        UiScript::AnswerMessageBox(IDYES);
        frame.SendMessage(WM_CLOSE);
    });
    // These two are queued before Run and the IDYES above only once the window is open. The
    // answers are therefore used in the order IDNO, IDOK, IDOK, IDYES, which the four texts below
    // confirm.
    UiScript::AnswerMessageBox(IDOK);  // the one own picture is not a real picture
    UiScript::AnswerMessageBox(IDOK);  // 请选择图片！
    EXPECT_EQ(Run(), 1);
    std::vector<std::string> texts;
    for (const ShownMessageBox& box : UiScript::MessageBoxes())
        texts.push_back(GbkToUtf8(box.text.str()));
    // Stops here if the count differs, because the texts are then read by index.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], GbkToUtf8("是否替换原有图片"));
    EXPECT_NE(texts[1].find(GbkToUtf8("P001-张三.7 失败!")), std::string::npos);
    EXPECT_EQ(texts[2], GbkToUtf8("请选择图片！"));
    EXPECT_EQ(texts[3], GbkToUtf8("确定要退出吗？"));
    EXPECT_TRUE(Column("SELECT 图片名 FROM PImage").empty());  // nothing handed was written
    // The old working copy is gone, and none was made from a picture that cannot be read.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder + GbkToUtf8("P001-张三.7.bmp"))));
    // The other patient's file has to survive whatever is tidied up for this one.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(folder + GbkToUtf8("P001-张三2.0"))));
}

TEST_F(ImbrelotHostTest, WithoutAWordProcessorBothDocumentsFailAndTheFrameCloses) {
    setenv("MANOMETRY_WORD_PROCESSOR", "none", 1);
    // Two documents are prepared in the background, and each reports its failure with a message of
    // its own.
    UiScript::AnswerMessageBox(IDOK);
    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_DIALOG2, [&](CDialog& frame) {
        // The messages come from background work, so the loop keeps handling events until both
        // have arrived. It gives up after 100 rounds of 20 ms, about two seconds, so that a
        // missing message fails the test instead of hanging it.
        for (int i = 0; i < 100 && UiScript::MessageBoxes().size() < 2; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            QApplication::processEvents();
        }
        // Ten places: the eleventh picture is refused; scrolled to the end, a click still
        // finds the thumbnail under it.
        CDialog* grid = PictureWindow(frame);
        ASSERT_NE(grid, nullptr);
        // Waits for the message that the eleventh click brings up.
        UiScript::AnswerMessageBox(IDYES);
        for (int k = 0; k < 11; ++k)
            ClickThumbnail(*grid, k);
        grid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0));
        // One notch further down when the list is already at its end, which must not scroll past
        // it.
        grid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120));
        UiScript::AnswerMessageBox(IDOK);
        frame.ClickButton(IDC_BROWSE_REPORT);
        // No answer is queued for a question here: after the failed start the window must close at
        // once, and the count of four messages below confirms it.
        frame.SendMessage(WM_CLOSE);
    });
    // More pictures than the library has room for: the first hundred are taken.
    std::vector<std::unique_ptr<CBitmap>> many;
    // The handles point into the bitmaps kept in `many`, so both lists have to live until the call
    // has returned.
    std::vector<HBITMAP> handles;
    std::vector<const char*> texts(150, "x");
    for (int i = 0; i < 150; ++i) {
        many.push_back(Picture(RGB(i, 0, 0)));
        handles.push_back(*many.back());
    }
    // Called directly instead of through Run, which can hand over no more than the fixture's four
    // pictures.
    EXPECT_EQ(LaunchPictureReport(connection, 150, handles.data(), texts.data(), patient, references, results, ""), 1);
    ASSERT_EQ(UiScript::MessageBoxes().size(), 4u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "CreateDispatch failed.");
    EXPECT_EQ(UiScript::MessageBoxes()[1].text, "CreateDispatch failed.");
    EXPECT_EQ(UiScript::MessageBoxes()[2].text, "最多只能选择10张图片！");
    EXPECT_EQ(UiScript::MessageBoxes()[3].text, "报告创建异常，请关闭重新创建");
    EXPECT_EQ(Column("SELECT COUNT(*) FROM PImage"), std::vector<std::string>{"100"});
    // The hundredth picture was the last one taken. The next still belongs to the caller, who must
    // delete it.
    EXPECT_EQ(many[99]->GetSafeHandle(), nullptr);
    EXPECT_NE(many[100]->GetSafeHandle(), nullptr);
}

// The failure comes while a word processor is already running, so the count of instances must be
// back at its old value at the end.
TEST_F(ImbrelotHostTest, ADocumentThatCannotBeSavedEndsItsWordProcessor) {
    const int running = Word::Application::RunningInstances();
    // A folder under the name of the partly written file keeps the document from being saved
    // there.
    const std::string blocker = LibraryFolder() + "/Hello2.rtf.part";
    QDir().mkpath(QString::fromStdString(blocker));
    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_DIALOG2, [&](CDialog& frame) {
        // Waits at most 300 rounds of 20 ms, about six seconds, for the message of the background
        // work.
        for (int i = 0; i < 300 && UiScript::MessageBoxes().empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            QApplication::processEvents();
        }
        frame.SendMessage(WM_CLOSE);
    });
    // No pictures are handed over, so the one message expected below can come only from the
    // document.
    EXPECT_EQ(Run(0), 1);
    // SetUp does not remove this folder, so later tests would fail to save their document if it
    // stayed.
    QDir(QString::fromStdString(blocker)).removeRecursively();
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "创建报告异常退出");
    EXPECT_EQ(Word::Application::RunningInstances(), running);
}

TEST_F(ImbrelotHostTest, AnOldDocumentThatCannotBeDeletedLeavesAWindowThatCloses) {
    const std::string old = LibraryFolder() + "/Hello.rtf";
    // The folder inside makes the blocking one non-empty, so deleting it like a file fails. It
    // would also defeat the clean-up in SetUp, which is why the test removes it itself.
    QDir().mkpath(QString::fromStdString(old + "/held"));
    // Answers the failure at the start. The one for the report button is queued inside the
    // handler, when the window is already open.
    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_DIALOG2, [&](CDialog& frame) {
        UiScript::AnswerMessageBox(IDOK);
        frame.ClickButton(IDC_BROWSE_REPORT);
        // Closes without a question, as the count of two messages shows.
        frame.SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(Run(), 1);
    QDir(QString::fromStdString(old)).removeRecursively();
    ASSERT_EQ(UiScript::MessageBoxes().size(), 2u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "系统文件清理失败Hello");
    EXPECT_EQ(UiScript::MessageBoxes()[1].text, "报告创建异常，请关闭重新创建");
    EXPECT_TRUE(Column("SELECT 图片名 FROM PImage").empty());  // nothing is stored either
}

TEST_F(ImbrelotHostTest, AWorkingCopyThatCannotBeMadeLeavesTheStoredPictureAlone) {
    const std::string folder = LibraryFolder() + "/PImag/";
    // A folder takes the name of the working copy, so the copy fails while the stored picture
    // beside it can still be read.
    QDir().mkpath(QString::fromStdString(folder + GbkToUtf8("P001-张三.0.bmp")));  // the copy's place is taken
    CString composed;
    UiScript::OnDialog(IDD_DIALOG2, [&](CDialog& frame) {
        WaitForDocuments();
        ClickThumbnail(*PictureWindow(frame), 0);
        // The report window still opens without the copy, and its text is read to see that
        // composing went on to the end.
        UiScript::OnDialog(IDD_REPORTFORM, [&](CDialog& report) {
            UiScript::Tick(1000);
            report.GetDlgItem(IDC_RICHEDIT_REPORT)->GetWindowText(composed);
            report.SendMessage(WM_CLOSE);
        });
        // One answer for each of the three places that ask for the working copy.
        for (int i = 0; i < 3; ++i)
            UiScript::AnswerMessageBox(IDOK);
        frame.ClickButton(IDC_BROWSE_REPORT);
        UiScript::AnswerMessageBox(IDYES);
        frame.SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(Run(), 1);
    QDir(QString::fromStdString(folder + GbkToUtf8("P001-张三.0.bmp"))).removeRecursively();
    int refused = 0;
    for (const ShownMessageBox& box : UiScript::MessageBoxes())
        refused += box.text == "复制图片文件失败!";
    EXPECT_EQ(refused, 3);  // the window's last picture, its typical picture and its event picture
    CImage stored;
    // The stored file must still load as a picture of the original size, so the failed copy did
    // not damage it.
    ASSERT_TRUE(SUCCEEDED(stored.Load(SystemPath(folder) + "P001-张三.0")));
    EXPECT_EQ(stored.GetWidth(), 320);
    // This heading comes after the signature, near the end of the report, so the text was not cut
    // short at the missing picture.
    EXPECT_NE(GbkToUtf8(composed.str()).find(GbkToUtf8("诊断模板：")), std::string::npos);
}

} // namespace
