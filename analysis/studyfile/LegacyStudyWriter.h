#pragma once
// The topography window's writers of the older layout "Version 1.0.0.5": the part of the
// study the window shows ("屏幕数据-二进制") and the impedance study ("二进制格式"), whose
// pressure rows hold the impedance values. Files are written whole and renamed over the
// target, so a failure leaves the former file.
#include "platform/base/CString.h"

class CWnd;

extern const char* const kVersionLegacy;  // "Version 1.0.0.5"

class CLegacyStudyWriter {
public:
    // Pressure samples [firstSample, endSample) and impedance samples [firstImpedanceSample,
    // endImpedanceSample), clamped to what the study holds, then "文件另存为成功!". Throws
    // CFileException when the file cannot be written.
    void WriteLegacyStudyFile(const CString& fFilePath, int firstSample, int endSample, int firstImpedanceSample,
                              int endImpedanceSample);
    // The whole study with the impedance values as pressure rows; no message.
    void WriteImpedanceStudy(const CString& path);

    void OnExportScreenData();
    void OnSaveAsBinary();

    // The samples [first, end) the window shows, from its scroll position and widths.
    void VisibleRange(int& firstSample, int& endSample) const;

    CWnd* m_parent = nullptr;
    int m_viewTop = 0;  // view range in which the landmark lines stand
    int m_viewBottom = 0;
    int m_scrollPosition = 0;  // horizontal, pixels
    int m_drawWidth = 0;       // drawing area, pixels
    int m_plotWidth = 0;       // plot rectangle, pixels
    int m_spanSamples = 0;     // samples the plot spans across
};

// The name the impedance study is proposed under: the base name, "Z." and the extension.
CString ProposedImpedanceName(const CString& studyPath, const CString& extension);
