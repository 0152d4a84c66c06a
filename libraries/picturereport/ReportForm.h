#pragma once
// The report window: composes the report from the two background documents, the chosen
// pictures and the doctor's texts into an editable rich edit, prints it and exports it as a
// word-processor document.
#include "libraries/picturereport/ImbrelotGlobals.h"
#include "libraries/picturereport/richedit/RichEditCtrlGS.h"
#include "platform/ui/CDialog.h"

class CReportForm : public CDialog {
public:
    explicit CReportForm(CWnd* parent = nullptr);
    ~CReportForm() override;

    CRichEditCtrlGS m_richEdit;

    void StartReportTimer();
    void StopReportTimer();
    void ComposeReport();
    // A new bitmap of the size with the whole picture stretched onto it; nullptr when it
    // cannot be made. The source stays the caller's.
    static CBitmap* ScaleBitmap(CBitmap& source, int width, int height);
    // The bitmap as a 24-bit bitmap file, replacing the file; returns 0.
    static int SaveBitmapFile(CBitmap& bitmap, const CString& path);
    // The picture of a bitmap file at the selection; raises COleException when it fails.
    void InsertPictureObject(const CString& path);
    static BOOL PrintRichEditText(CRichEditCtrl& edit);
    static BOOL CreateWordTemplate(const CString& path);
    void ExportWordDocument(const CString& outputPath, const CString& templatePath);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    afx_msg void OnReport();
    afx_msg void OnCloseButton();
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPrintSettings();
    afx_msg void OnShrinkPictures();
    afx_msg void OnStartTimer();
    afx_msg void OnStopTimer();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnPrint3();
    afx_msg void OnPrint2();
    afx_msg void OnPrint();
    afx_msg void OnExportToWord();

    DECLARE_MESSAGE_MAP()

private:
    void LoadPrintParameters();
    void Append(const CString& text);
    // Copies the picture file to its own working ".bmp" copy scaled to the report's size;
    // the path to place the picture from goes to g_reportPicturePath. The stored picture
    // itself is never written.
    void PreparePicture(const CString& fileName);
    // Places the pictures three to a line with their captions below; false when one could
    // not be inserted.
    bool PlacePictureRow(int count, const CString* names, const int* indexes);

    CRect m_layoutClient;
};

// The captions of up to three pictures on one line, each but the last of a full line filled
// with blanks to 31 bytes.
CString ReportCaptionLine(const CString* captions, int count);
// The signature line with the print date, as the report and the word export write it.
CString ReportSignatureLine();

// The decoded last selected picture, held while the report window exists.
extern CBitmap g_reportPictureBitmap;
