#pragma once
// The topography window's data exports: ASCII tables of the samples by study family, the
// binary export and the request for the diagram view's JPEG picture. They read the study
// model and change nothing in it. Files are written whole and renamed over the target, so a
// failed export leaves an older file whole.
#include <functional>

#include "platform/base/CString.h"

class CWnd;

class CDataExporter {
public:
    void OnExportAsciiText();
    void ExportEsophagealText();
    void ExportAnorectalText();
    // Mode 2 writes the binary export of samples first to last, mode 3 asks for the picture;
    // any other mode does nothing. Returns 1.
    int ExportBinary(int selector, int mode, int first, int last);
    void OnExportBinary();
    void OnExportJpg();

    // The tables as they go to disk, lines ending in CR LF.
    static CString EsophagealText();
    static CString AnorectalText();
    static CString OtherText();
    // Throws CFileException when the file cannot be written.
    static void WriteBinaryExport(const CString& path, int selector, int first, int last,
                                  const CString& operationNumber);

    CWnd* m_parent = nullptr;
    CString m_operationNumber;  // the open study's operation number
    // Redraws the diagram view with its save-picture flag set, which saves the JPEG.
    std::function<void()> m_redrawForPicture;

private:
    void ExportText(const char* defaultName, const char* family, const char* title, const char* success,
                    const CString& text);
};

// Whole seconds as hh:mm:ss.
CString FormatSampleTime(int seconds);
