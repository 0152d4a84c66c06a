// The automation objects over the document model: navigation in tables, merges, ranges and
// bookmarks, the page header, saving as rich text and, with LibreOffice, as a word document.
#include <gtest/gtest.h>

#include <QImage>
#include <regex>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/base/Gbk.h"
#include "platform/base/Path.h"
#include "platform/word/OfficeConverter.h"
#include "platform/word/RtfOutline.h"
#include "platform/word/Word.h"

namespace {

// Falls back to the current directory when the variable is not set.
std::string Work() {
    const char* w = std::getenv("MANOMETRY_TEST_WORK");
    return w ? w : ".";
}

// A file that cannot be opened gives an empty string, so it shows up as a failed comparison and
// not as an exception.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The rows of the rich text's tables, each as its cells' text (Unicode escapes decoded).
std::vector<std::vector<std::string>> Rows(const std::string& rtf) {
    std::vector<std::vector<std::string>> rows;
    size_t at = 0;
    while ((at = rtf.find("\\trowd", at)) != std::string::npos) {
        const size_t end = rtf.find("\\row\r\n", at);
        std::string row = rtf.substr(at, end - at);
        std::vector<std::string> cells;
        std::string cell;
        // The row's definition runs up to the first line break and holds no cell text, so reading
        // starts there. A row without a line break is not entered and yields no cells.
        for (size_t i = row.find("\r\n"); i < row.size(); ++i) {
            if (row.compare(i, 6, "\\cell ") == 0) {
                cells.push_back(cell);
                cell.clear();
                // The loop adds the sixth character of the cell mark itself.
                i += 5;
            } else if (row.compare(i, 2, "\\u") == 0 && (std::isdigit((unsigned char)row[i + 2]) || row[i + 2] == '-')) {
                size_t stop = i + 2;
                const int code = std::stoi(row.substr(stop), &stop);
                // Rich text writes the code as a signed 16-bit number, so codes from 32768 up
                // arrive negative: -1 stands for 65535.
                const char16_t u = (char16_t)(code < 0 ? code + 65536 : code);
                cell += GbkToUtf8(Utf16LeToGbk(&u, 1));
                i += 2 + stop;  // past the number and the '?'
            } else if (row[i] == '\\' || row[i] == '{') {
                // Other control words and opening braces are skipped up to a space or a closing
                // brace, which leaves the plain text between them.
                while (i < row.size() && row[i] != ' ' && row[i] != '}')
                    ++i;
            } else if (row[i] != '}' && row[i] != '\r' && row[i] != '\n') {
                cell += row[i];
            }
        }
        rows.push_back(cells);
        at = end;
    }
    return rows;
}

// The LibreOffice processes this process started.
std::vector<int> OfficeChildren() {
    std::vector<int> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        // Only the entries of /proc whose names are all digits are processes.
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string stat = Read(entry.path().string() + "/stat");
        // The process name stands in parentheses and may itself contain spaces or parentheses, so
        // the fields are counted from the last closing one. State and parent follow it.
        const size_t close = stat.rfind(')');
        if (close == std::string::npos || stat.find("(soffice.bin)") == std::string::npos)
            continue;
        int parent = 0;
        char state = 0;
        // A killed child stays listed as a zombie until it is waited for, and must not count as
        // running.
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == getpid() && state != 'Z')
            found.push_back(std::stoi(name));
    }
    return found;
}

// Gives each test a running instance with one blank document. doc and sel stay bound to that
// document, while calls through app reach whichever was opened last.
class WordTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.CreateDispatch("Word.Application"));
        app.SetVisible(FALSE);
        doc = app.GetDocuments().Add();
        // Must follow Add: without an open document the selection is refused with an exception.
        sel = app.GetSelection();
    }
    void TearDown() override {
        // A test that quits by itself sets the flag, because a second Quit throws.
        if (!quit)
            app.Quit();
    }
    std::string SaveRtf(const std::string& name) {
        const std::string path = Work() + "/" + name;
        doc.SaveAs(SystemPath(path), Word::wdFormatRTF, 0, "", 1, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        return Read(path);
    }
    Word::Application app;
    Word::Document doc;
    Word::Selection sel;
    bool quit = false;
};

TEST_F(WordTest, MovesRightThroughCellsRowsAndOutOfTheTableAndMergesWhatIsExtended) {
    sel.TypeText("标题");
    // The selection now stands in the first cell, so the typing below goes straight into the
    // table.
    Word::Table table = doc.GetTables().Add(sel.GetRange(), 2, 3);
    table.GetBorders().SetInsideLineStyle(0);
    sel.TypeText("a");
    sel.MoveRight(Word::wdCharacter, 1, Word::wdMove);
    sel.TypeText("b");
    // The selection is in cell 1, so the count of 2 covers cells 1 and 2.
    sel.MoveRight(Word::wdCharacter, 2, Word::wdExtend);  // b and the empty third cell
    sel.GetCells().Merge();
    // The merged cell is now the last of its row, and the selection stands at the end of its text;
    // one step therefore reaches the first cell of the second row.
    sel.MoveRight(Word::wdCharacter, 1, Word::wdMove);
    sel.TypeText("c");
    sel.MoveRight(Word::wdCharacter, 1, Word::wdMove);
    sel.MoveRight(Word::wdCharacter, 1, Word::wdMove);  // an empty cell passed over
    sel.TypeText("e");
    // From the last cell a step leaves the table for the text block behind it.
    sel.MoveRight(Word::wdCharacter, 1, Word::wdMove);
    sel.TypeText("after");
    const std::string rtf = SaveRtf("cells.rtf");
    const auto rows = Rows(rtf);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "b", ""}));  // b merged over two columns
    EXPECT_NE(rtf.find("\\clmgf"), std::string::npos);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"c", "", "e"}));
    EXPECT_LT(rtf.find("\\u26631?"), rtf.find("\\trowd"));  // 标 before the table
    EXPECT_GT(rtf.find("after"), rtf.rfind("\\row"));
    EXPECT_NE(rtf.find("\\brdrnone"), std::string::npos);
}

TEST_F(WordTest, RangeWritesThroughABookmarkAndAMissingBookmarkIsAnError) {
    // A template with a bookmark and a header, read as a new document's base.
    sel.TypeText("正文");
    Word::View view = app.GetActiveWindow().GetActivePane().GetView();
    view.SetSeekView(Word::wdSeekCurrentPageHeader);
    // The font handle belongs to the document, not to a stretch of text, so the size set further
    // down applies to what is typed after it.
    Word::Font font = sel.GetFont();
    font.SetBold(1);
    font.SetSize(28);
    sel.TypeText("某某医院");
    // Centres the first header paragraph only; the line break typed below starts a second one with
    // no alignment entry.
    sel.GetParagraphFormat().SetAlignment(Word::wdAlignParagraphCenter);
    font.SetSize(16);
    sel.TypeText("\r\n报告");
    view.SetSeekView(Word::wdSeekMainDocument);
    SaveRtf("plain.rtf");
    EXPECT_THROW(doc.GetBookmarks().Item("rol1"), COleDispatchException);

    const std::string templ = Work() + "/template.rtf";
    {
        std::ofstream out(templ, std::ios::binary);
        // Rich text gives sizes in half points, so \fs56 is the 28 expected below. The bookmark
        // stands behind the first paragraph mark of the body.
        out << "{\\rtf1\\ansi{\\header \\pard\\qc\\b\\fs56 \\u26576?\\u26576?\\par\\fs32 T\\par}"
               "\\pard\\fs24 \\par {\\*\\bkmkstart rol1}{\\*\\bkmkend rol1}\\par}";
    }
    Word::Document based = app.GetDocuments().Add(SystemPath(templ));
    Word::Range range = based.GetBookmarks().Item("rol1").GetRange();
    // Adding the table moves the range into the first cell, which is why the same object can fill
    // the cells afterwards.
    based.GetTables().Add(range, 1, 3);
    range.SetText("x");
    // Covers cells 0 and 1. The merge joins them around "x", the next move leaves the merged cell,
    // and "z" lands in what was the third column; the row is saved with an empty text for the
    // covered cell.
    range.MoveEnd(Word::wdCharacter, 1);
    range.GetCells().Merge();
    range.Move(Word::wdCharacter, 1);
    range.SetText("z");
    // The table took the selection into its first cell as well, so it has to be brought behind the
    // table before typing.
    app.GetSelection().EndKey(Word::wdStory, Word::wdMove);
    app.GetSelection().TypeText("end");
    const std::string path = Work() + "/based.rtf";
    app.GetActiveDocument().SaveAs(SystemPath(path), Word::wdFormatRTF, 0, "", 1, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const std::string rtf = Read(path);
    EXPECT_EQ(Rows(rtf), (std::vector<std::vector<std::string>>{{"x", "", "z"}}));
    const Word::RtfOutline outline = Word::ReadRtfOutline(rtf);
    ASSERT_EQ(outline.header.size(), 2u);
    EXPECT_EQ(outline.header[0].text, "某某");
    EXPECT_EQ(outline.header[0].format.size, 28.0f);
    EXPECT_EQ(outline.header[0].alignment, 1);
    EXPECT_EQ(outline.header[1].text, "T");
    // The table was inserted in front of the bookmark atom, which moved into the text block behind
    // it and so survives the save.
    EXPECT_EQ(outline.bookmarks, std::vector<std::string>{"rol1"});
    EXPECT_GT(rtf.find("end"), rtf.rfind("\\row"));
}

TEST_F(WordTest, AnInstanceThatQuitRefusesEveryCallAndNoneStartsWhenSwitchedOff) {
    // The counter covers the whole process, so the test compares with its value just before and
    // not with a fixed number.
    const int running = Word::Application::RunningInstances();
    app.Quit();
    quit = true;
    EXPECT_EQ(Word::Application::RunningInstances(), running - 1);
    // The document handle is refused as well as the application, through the flag they share.
    EXPECT_THROW(sel.TypeText("x"), COleException);
    EXPECT_THROW(app.GetDocuments(), COleException);

    // The variable is read at each CreateDispatch, so setting it here takes effect at once.
    setenv("MANOMETRY_WORD_PROCESSOR", "none", 1);
    Word::Application other;
    EXPECT_FALSE(other.CreateDispatch("Word.Application"));
    unsetenv("MANOMETRY_WORD_PROCESSOR");
    // The variable is gone again, so this refusal comes from the name alone.
    EXPECT_FALSE(other.CreateDispatch("Excel.Application"));
}

TEST_F(WordTest, SavingAsAWordDocumentGoesThroughLibreOffice) {
    sel.TypeText("测压报告");
    doc.GetTables().Add(sel.GetRange(), 1, 2);
    sel.TypeText("12.3");
    sel.MoveRight(Word::wdCharacter, 1, Word::wdMove);
    sel.TypeText("NA");
    const std::string path = Work() + "/report.doc";
    // A file from an earlier run could otherwise pass for the result of this save.
    std::remove(path.c_str());
    auto save = [&] { doc.SaveAs(SystemPath(path), Word::wdFormatDocument, 0, "", 1, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); };
    if (Word::OfficeProgram().empty()) {
        // Without an office the error is still checked before the rest is skipped.
        EXPECT_THROW(save(), COleDispatchException);
        GTEST_SKIP() << "LibreOffice not installed";
    }
    save();
    const std::string text = Work() + "/report.txt";
    std::string error;
    // The binary document is not compared directly; converting it back to plain text shows that
    // the heading and both cells arrived.
    ASSERT_TRUE(Word::OfficeConvert(path, "txt:Text", text, error)) << error;
    const std::string back = Read(text);
    EXPECT_NE(back.find(GbkToUtf8("测压报告")), std::string::npos);
    EXPECT_NE(back.find("12.3"), std::string::npos);
    EXPECT_NE(back.find("NA"), std::string::npos);

    // Switched off: the save is an error of the call and the old file stays.
    setenv("MANOMETRY_OFFICE", "none", 1);
    EXPECT_THROW(save(), COleDispatchException);
    unsetenv("MANOMETRY_OFFICE");
    EXPECT_EQ(Read(path).substr(0, 4), std::string("\xD0\xCF\x11\xE0", 4));
}

// A word document saved through the office kept running is the one that an office started
// for the save alone writes: the same texts, pictures and page.
TEST_F(WordTest, TheKeptOfficeWritesTheDocumentAPlainRunWrites) {
    if (Word::OfficeProgram().empty())
        GTEST_SKIP() << "LibreOffice not installed";
    QImage picture(180, 150, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    const std::string picturePath = Work() + "/picture.bmp";
    ASSERT_TRUE(picture.save(QString::fromStdString(picturePath), "BMP"));
    doc.GetPageSetup().SetOrientation(Word::wdOrientLandscape);
    sel.TypeText("食管测压报告\r\n");
    doc.GetTables().Add(sel.GetRange(), 2, 3);
    // Six texts for 2 rows of 3 cells, in reading order. The move after the sixth leaves the
    // table, so the pictures come behind it.
    for (const char* cell : {"UES", "45.6", "NA", "LES", "12.0", "正常"}) {
        sel.TypeText(cell);
        sel.MoveRight(Word::wdCharacter, 1, Word::wdMove);
    }
    for (int i = 0; i < 4; ++i)
        sel.GetInlineShapes().AddPicture(SystemPath(picturePath), 1, 1);
    sel.TypeText("\r\n医生签名：");

    // Each saved twice through the kept office (the second save is handed to it running).
    auto save = [&](const std::string& name) {
        const std::string path = Work() + "/" + name;
        doc.SaveAs(SystemPath(path), Word::wdFormatDocument, 0, "", 1, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        return path;
    };
    // The two saves run in the order written, so the second one finds the office of the first
    // still running.
    const std::string kept = save("kept.doc"), keptAgain = save("kept2.doc");
    // Covers the plain save only; the setting is restored before the documents are read back.
    Word::SetOfficeKept(false);
    const std::string plain = save("plain.doc");
    Word::SetOfficeKept(true);

    // Texts, and the pictures and page of the document read back as rich text.
    auto readBack = [&](const std::string& path) {
        std::string error;
        EXPECT_TRUE(Word::OfficeConvert(path, "txt:Text", path + ".txt", error)) << error;
        EXPECT_TRUE(Word::OfficeConvert(path, "rtf", path + ".rtf", error)) << error;
        const std::string rtf = Read(path + ".rtf");
        std::string layout;
        // Picks out page size, orientation, picture kinds and picture sizes with their numbers, so
        // differences elsewhere in the rich text do not count.
        static const std::regex words(R"(\\(paperw|paperh|landscape|picwgoal|pichgoal|pngblip|jpegblip|wmetafile)-?\d*)");
        for (auto w = std::sregex_iterator(rtf.begin(), rtf.end(), words); w != std::sregex_iterator(); ++w)
            layout += w->str();
        return std::make_pair(Read(path + ".txt"), layout);
    };
    const auto expected = readBack(plain);
    // The expected result is checked for content first; otherwise two equally empty readings would
    // compare as equal.
    EXPECT_NE(expected.first.find(GbkToUtf8("医生签名：")), std::string::npos);
    EXPECT_NE(expected.second.find("\\landscape"), std::string::npos);
    EXPECT_NE(expected.second.find("picwgoal"), std::string::npos);
    EXPECT_EQ(readBack(kept), expected);
    EXPECT_EQ(readBack(keptAgain), expected);

    // The kept office holds its profile's lock, so no other process takes the profile before
    // it has ended. Killed, the next save starts another and writes the same document.
    const std::vector<int> offices = OfficeChildren();
    // Stops the test here, because the first element is used below.
    ASSERT_FALSE(offices.empty());
    bool holdsLock = false;
    // The entries of this directory are links to the files the process has open.
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(offices[0]) + "/fd")) {
        // A descriptor may be closed during the walk. With an error code the link then reads as an
        // empty path instead of throwing.
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
        holdsLock = holdsLock || (target.find("/profile-") != std::string::npos && target.ends_with(".lock"));
    }
    EXPECT_TRUE(holdsLock);
    for (int pid : offices)
        kill(pid, SIGKILL);
    const std::string afterKill = save("killed.doc");
    EXPECT_EQ(readBack(afterKill), expected);
    // Killed processes that remain as zombies are left out of the list, so what is found was
    // started by the save above.
    EXPECT_FALSE(OfficeChildren().empty());
}

// A word-document template is converted once while its bytes stay: the second document on
// it is built without LibreOffice and is the first one's; a changed template is read anew.
TEST_F(WordTest, AnUnchangedWordTemplateIsConvertedOnce) {
    if (Word::OfficeProgram().empty())
        GTEST_SKIP() << "LibreOffice not installed";
    Word::View view = app.GetActiveWindow().GetActivePane().GetView();
    view.SetSeekView(Word::wdSeekCurrentPageHeader);
    sel.TypeText("某某医院");
    view.SetSeekView(Word::wdSeekMainDocument);
    // The paragraph mark puts the bookmark into the second paragraph. Adding it also moves the
    // selection behind it, so later typing does not push it along.
    sel.TypeParagraph();
    doc.GetBookmarks().Add("rol1", sel.GetRange());
    const std::string templ = Work() + "/template.doc";
    auto saveTemplate = [&] {
        doc.SaveAs(SystemPath(templ), Word::wdFormatDocument, 0, "", 1, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    };
    saveTemplate();
    auto based = [&](const std::string& name) {
        // The new document becomes the active one, so the calls through app below work on it,
        // while doc and sel stay with the template.
        app.GetDocuments().Add(SystemPath(templ));
        app.GetSelection().TypeText("正文");
        const std::string path = Work() + "/" + name;
        app.GetActiveDocument().SaveAs(SystemPath(path), Word::wdFormatRTF, 0, "", 1, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        return Read(path);
    };
    const std::string first = based("first.rtf");
    EXPECT_EQ(Word::ReadRtfOutline(first).header.at(0).text, "某某医院");
    // With the converter switched off, the second document can only come from the kept conversion,
    // and its file must equal the first byte for byte.
    setenv("MANOMETRY_OFFICE", "none", 1);
    EXPECT_EQ(based("second.rtf"), first);
    unsetenv("MANOMETRY_OFFICE");

    // Changes the template's content through its own document. It is saved while the converter is
    // available again, since writing the template needs it too.
    sel.TypeText("改");
    saveTemplate();
    setenv("MANOMETRY_OFFICE", "none", 1);
    // The bytes no longer match, so a conversion is needed and fails. An exception here proves
    // that the old result was not used for the changed template.
    EXPECT_THROW(app.GetDocuments().Add(SystemPath(templ)), COleDispatchException);
    unsetenv("MANOMETRY_OFFICE");
}

} // namespace
