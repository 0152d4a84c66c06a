// The report as a word-processor document, built on the oesophageal report template.
#include <algorithm>

#include "libraries/picturereport/ReportDocuments.h"
#include "libraries/picturereport/ReportForm.h"
#include "libraries/picturereport/ReportTables.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressNotice.h"
#include "platform/word/OfficeConverter.h"

namespace {

void SingleBlackLines(Word::Table table) { SetTableBorders(table, 1, 1, 1, 1); }

// From the end of a cell's text, one character to the right crosses the end-of-cell mark into the
// next cell, or out of the table when the cell was the last. The cell's text therefore has to be
// typed before this call.
void NextCell(Word::Selection& selection) { selection.MoveRight(Word::wdCharacter, 1, Word::wdMove); }

} // namespace

// Asks for the target file, creates whichever templates are missing and then fills a document
// based on the oesophageal one; the other template is only created here. Exceptions derived from
// CException, from either stage, end in one message box.
void CReportForm::OnExportToWord() {
    Word::OfficeWarmUp();  // while the user picks the file
    CString name;
    name.Format("%s-%s", (const char*)RecordText(g_reportPatient.patientNumber),
                (const char*)RecordText(g_reportPatient.patientName));
    // A name typed without an extension is saved as a Word document.
    CFileDialog dialog(FALSE, "doc", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Word 文档 (*.doc)|*.doc|All Files(*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString output = dialog.GetPathName();
    const CString folder = ProgramFolderWithSlash() + "Report";
    const CString esoTemplate = folder + "\\EsoReport.doc", anoTemplate = folder + "\\AnoReport.doc";
    try {
        // A template is written only when it is missing; one the user has edited stays.
        const bool esoMissing = !PathFileExists(esoTemplate), anoMissing = !PathFileExists(anoTemplate);
        // The flags count as 0 or 1, so the total matches the Step calls below: one when both
        // templates exist, three when both are missing.
        ProgressNotice progress(this, "导出至WORD", "正在导出WORD报告，请稍候……", 1 + esoMissing + anoMissing);
        if (esoMissing || anoMissing)
            CreateDirectory(folder);
        if (esoMissing) {
            progress.Step("正在创建食管报告模板……");
            // CreateWordTemplate takes the title from this global and not as a parameter, so it
            // has to be set before the call.
            g_templateTitle = "高分辨率食管动力测压报告";
            CreateWordTemplate(esoTemplate);
        }
        if (anoMissing) {
            progress.Step("正在创建肛直肠报告模板……");
            g_templateTitle = "高分辨率肛直肠动力测压报告";
            CreateWordTemplate(anoTemplate);
        }
        progress.Step("正在写入WORD文档……");
        ExportWordDocument(output, esoTemplate);
    } catch (CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONSTOP);
    }
}

// Lays down the page header with hospital name and title, and an otherwise empty body holding the
// bookmark that ExportWordDocument looks up. Returns 0 when Word cannot be started and 1 after
// saving; errors in between leave as exceptions.
BOOL CReportForm::CreateWordTemplate(const CString& path) {
    WordSession session;
    if (!session.Start()) {
        AfxMessageBox("CreateDispatch failed.");
        return 0;
    }
    Word::Application& app = session.App();
    app.SetVisible(FALSE);
    Word::Document document = app.GetDocuments().Add();
    Word::Selection selection = app.GetSelection();
    selection.WholeStory();
    // This one font object is used for all text that follows, also in the page header, so the code
    // relies on it following the selection.
    Word::Font font = selection.GetFont();
    font.SetColor(0);
    font.SetSize(12.0f);
    selection.SetFont(font);

    Word::View view = app.GetActiveWindow().GetActivePane().GetView();
    view.SetSeekView(Word::wdSeekCurrentPageHeader);
    font.SetBold(1);
    font.SetSize(28.0f);
    font.SetColor(0);
    selection.TypeText(g_hospitalName);
    selection.GetParagraphFormat().SetAlignment(Word::wdAlignParagraphCenter);
    font.SetSize(16.0f);
    font.SetColor(0);
    // The leading break starts a new paragraph, so the title gets its own line, 16 points high,
    // below the 28-point hospital name. Bold is still on from the first line.
    selection.TypeText("\r\n" + g_templateTitle);
    selection.GetParagraphFormat().SetAlignment(Word::wdAlignParagraphCenter);
    // Back to the body before the bookmark is set; otherwise the moves below would work inside the
    // page header.
    view.SetSeekView(Word::wdSeekMainDocument);

    // The place of the per-swallow reference table, after the body's empty paragraph.
    selection.EndKey(Word::wdStory, Word::wdMove);
    selection.TypeParagraph();
    // ExportWordDocument finds the table's place by this name, so both have to agree, and a
    // template edited by the user has to keep the bookmark.
    document.GetBookmarks().Add("rol1", selection.GetRange());
    SaveActiveDocument(app, path, Word::wdFormatDocument, 0);
    session.Quit();
    return 1;
}

// Fills the document from top to bottom through the selection, each table being left from its last
// cell before the next part starts. Only the reference table is placed by bookmark, at the end.
// Word errors that are not caught here reach OnExportToWord.
void CReportForm::ExportWordDocument(const CString& outputPath, const CString& templatePath) {
    WordSession session;
    if (!session.Start()) {
        AfxMessageBox("CreateDispatch failed.");
        return;
    }
    Word::Application& app = session.App();
    app.SetVisible(FALSE);
    // Word makes a new document based on the template, so saving it to the output path leaves the
    // template file alone.
    Word::Document document = app.GetDocuments().Add(templatePath);
    Word::Selection selection = app.GetSelection();
    Word::Font font = selection.GetFont();
    font.SetColor(0);
    Word::Tables tables = document.GetTables();
    // Three rows of four columns, as PatientTableRows fills them: the spans in each of its rows
    // add up to four.
    SingleBlackLines(tables.Add(selection.GetRange(), 3, 4));
    TypeTableRows(selection, font, PatientTableRows());

    // Typical pictures: the first three selected ones fill the three cells from the left.
    CString typical[3];
    if (g_printParams.showTypicalPictures)
        for (int i = 0; i < g_reportSelection.selectedCount; ++i) {
            try {
                // Each call overwrites the global path, so the path is copied out for the first
                // three. Further selected pictures are prepared as well but have no cell here. One
                // that raises an exception is reported and leaves its cell empty.
                PreparePicture(g_reportSelection.selectedNames[i]);
            } catch (CException&) {
                AfxMessageBox("插入图片出错！");
                continue;
            }
            if (i < 3)
                typical[i] = g_reportPicturePath;
        }
    // TypeTableRows ends inside the last cell, so this step leaves the patient table.
    NextCell(selection);
    font.SetBold(1);
    font.SetSize(11.0f);
    selection.TypeText("典型图例");
    SingleBlackLines(tables.Add(selection.GetRange(), 1, 3));
    font.SetSize(9.0f);
    // A cell without a picture stays empty; the next one is still reached, so the table is left
    // from its last cell whatever the number of pictures.
    for (int k = 0; k < 3; ++k) {
        if (!typical[k].IsEmpty()) {
            // Cell k and selected picture k share one index, so a picture that failed does not
            // shift the descriptions of the others.
            selection.TypeText("◆  " + PictureDescription(g_reportSelection.selectedIndexes[k]) + "\r\n");
            selection.GetInlineShapes().AddPicture(typical[k], 1, 1);
        }
        if (k < 2)
            NextCell(selection);
    }

    NextCell(selection);
    font.SetSize(11.0f);
    selection.TypeText("总体诊断参数");
    if (g_printParams.showValueTable) {
        font.SetSize(9.0f);
        // The size has to match ValueTableRows: 18 rows whose spans each add up to six.
        SingleBlackLines(tables.Add(selection.GetRange(), 18, 6));
        TypeTableRows(selection, font, ValueTableRows());
    }
    NextCell(selection);
    selection.EndOf(Word::wdCharacter, Word::wdMove);

    const esoreportresult& r = g_esoReportResult;
    CString text;
    if (g_printParams.showFindings) {
        font.SetSize(11.0f);
        text.Format("测压表现：\r\n    %s\r\n", (const char*)RecordText(r.findingsText));
        selection.TypeText(text);
        font.SetSize(11.0f);
        text.Format("诊断结果：\r\n    %s\r\n", (const char*)RecordText(r.diagnosisText));
        selection.TypeText(text);
    }
    if (g_printParams.showAdvice) {
        font.SetSize(11.0f);
        text.Format("医生建议：\r\n    %s\r\n", (const char*)RecordText(r.adviceText));
        selection.TypeText(text);
    }
    selection.TypeText(ReportSignatureLine());
    // Word's default break is a page break, so what follows starts on a new page.
    selection.InsertBreak();

    if (g_printParams.showEventPictures) {
        selection.TypeText("所有事件特征图\r\n");
        const int count = std::min(g_pictureCount, g_patientPictureCount);
        std::vector<CString> captions(count);
        for (int i = 0; i < count; ++i) {
            captions[i] = PictureDescription(i);
            // Unlike PlacePictureRow, the loop goes on after a failed picture, and preparing it is
            // covered by the same try.
            try {
                PreparePicture(g_patientPictures[i]);
                selection.GetInlineShapes().AddPicture(g_reportPicturePath, 1, 1);
                // The caption line follows each third picture: at i = 5 it takes captions 3 to 5.
                // The blank is wrapped as a CString so that both branches have the same type.
                selection.TypeText((i + 1) % 3 == 0 ? "\r\n" + ReportCaptionLine(&captions[i - 2], 3) : CString(" "));
            } catch (CException&) {
                AfxMessageBox("插入图片出错！");
            }
        }
        if (count % 3 != 0)
            selection.TypeText("\r\n" + ReportCaptionLine(&captions[count - count % 3], count % 3));
    }

    // The bookmark has moved down with the text typed before it, so its range gives the table's
    // place wherever the selection now stands.
    Word::Range range = document.GetBookmarks().Item("rol1").GetRange();
    font.SetSize(9.0f);
    // Twelve columns are the parameter, its reference and ten swallows. ReferenceTableRows fills
    // 25 of the 26 rows.
    SingleBlackLines(tables.Add(range, 26, 12));
    font.SetBold(1);
    WriteTableRows(range, ReferenceTableRows(true));
    TypeExpertTexts(selection);

    SaveActiveDocument(app, outputPath, Word::wdFormatDocument, 0);
    session.Quit();
    MessageBox("导出完成！", "提示", MB_OK);
}
