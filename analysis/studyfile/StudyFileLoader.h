#pragma once
// Opens a study file into the study model: picks the reader by extension, sets the study
// type and reads oesophageal, ODDI, duodenal, anorectal, colonic and 3-D anorectal files with
// their study-type sections. The stored samples stay as read; the copy the views and the
// analysis read (g_pressureVectors) gets the hidden channels interpolated, and the
// oesophageal-type samples smoothed. Failures are shown in message boxes.
#include <vector>

#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/CPoint.h"

class CLowerGutFileReader;
class CStudyFileReader;

class CStudyFileLoader {
public:
    // 1 when the reader read the file (g_studyLoaded is then 1), 0 otherwise. The extension
    // comes without its dot and is compared exactly.
    int LoadStudyFile(const CString& path, const CString& extension, int anorectalFlag);
    int ReadEsophagealStudyFile(const CString& path);
    // Anorectal (".hano") and colonic (".hcol") files; the anorectal flag is not used.
    int ReadAnorectalStudyFile(const CString& path, int anorectalFlag);
    int ReadColonStudyFile(const CString& path);
    // 3-D anorectal files (".3dhano"): the raw matrix channels behind the P pressure
    // channels, which are then built from them. Failures other than tag checks are silent.
    int Read3DAnorectalStudyFile(const CString& path, int anorectalFlag);
    // Computes the pressure channels 0 to m_channelCount - 1 and g_matrixRingTable from the
    // raw channels behind them.
    void Build3DCatheterChannels();
    // Consumes an OTHER DATA INFORMATION section when it stands next; tagOut receives the
    // text read (empty when nothing was read).
    bool ReadOtherDataSection(CArchive& ar, CString& tagOut);
    // Replaces the channels the catheter marks as not shown in g_pressureVectors.
    void InterpolateHiddenChannels();
    // The three-point smoothing of an oesophageal-type view row, in place from the start.
    static void SmoothViewRow(std::vector<int>& row);

    int m_channelCount = 0;  // N after FILE DATA INFORMATION, P after CATHETER INFORMATION
    // Sets the 3-D ring layout of g_catheterModel from the catheter tables; without it the
    // layout comes from the matrix positions stored in the file.
    void (*m_loadMatrixLayout)() = nullptr;
    // An open file (a memory file, say) that the readers take in place of opening the path;
    // the path still names the study.
    CFile* m_openFile = nullptr;

private:
    int ReadStudyTypeSections(CArchive& ar, const CStudyFileReader& reader);
    void FillMarkRecords(const CStudyFileReader& reader);
    // Every kept mark takes the study's position labels, also from a file without analysis
    // blocks (the acquisition's): nothing of a study read before stays in its records.
    static void GiveMarksPositionLabels();
    void BuildViewVectors(bool interpolate, bool smooth);
    int ReadLowerGutStudyFile(const CString& path, int kind);
    // The first steps of every reader: the path checked ("数据路径不存在"), the landmark
    // lines pointed at the loader's arrays, the file opened (a failure shown when asked).
    // Returns the file to read (m_openFile when set), null when there is none.
    CFile* OpenStudyFile(const CString& path, CFile& file, BOOL reportOpenFailure);
    // Reads the whole file with the anorectal-layout reader and shows its notices; archive
    // exceptions pass.
    int ReadLowerGutSections(CFile& file, CLowerGutFileReader& reader, const CString& path);
    void ShowReaderMessage(const CString& message, BOOL stoppedAtMarkLimit);
    static void ShowTagError(const CString& expected);
    static BOOL ConfirmBadSensorCount(const char* text);
    // Reports the exception being handled; 1 for an early end once the samples were read.
    static int ReportReadFailure(BOOL pressureReached);
};
