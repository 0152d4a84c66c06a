#pragma once
// Opens a study file into the study model: picks the reader by extension, sets the study
// type and reads oesophageal, ODDI and duodenal files with their study-type sections. The
// stored samples stay as read; the copy the views read (g_pressureVectors) gets the hidden
// channels interpolated and the samples smoothed. Failures are shown in message boxes.
#include "platform/base/CArchive.h"
#include "platform/base/CPoint.h"

class CStudyFileReader;

class CStudyFileLoader {
public:
    // 1 when the reader read the file (g_studyLoaded is then 1), 0 otherwise. The extension
    // comes without its dot and is compared exactly.
    int LoadStudyFile(const CString& path, const CString& extension, int anorectalFlag);
    int ReadEsophagealStudyFile(const CString& path);
    // Consumes an OTHER DATA INFORMATION section when it stands next; tagOut receives the
    // text read (empty when nothing was read).
    bool ReadOtherDataSection(CArchive& ar, CString& tagOut);
    // Replaces the channels the catheter marks as not shown in g_pressureVectors.
    void InterpolateHiddenChannels();

    int m_channelCount = 0;  // N after FILE DATA INFORMATION, P after CATHETER INFORMATION
    // The landmark lines that g_landmarkLines points at after a read.
    POINT m_landmarkLines[13][4] = {};

private:
    int ReadStudyTypeSections(CArchive& ar, const CStudyFileReader& reader);
    void FillMarkRecords(const CStudyFileReader& reader);
    void BuildViewVectors();
};
