#pragma once
// The acquisition window's study files: the two writers (the general layout and the layout
// with the 3-D matrix description), the readers that take a backup back, the alternating
// backup files and the baseline file BaselineCP.0 that says whether a recording is pending.
// The acquisition window derives from it, so these are its members; it answers the
// recording control's baseline and backup hooks. UI thread only.
#include <functional>
#include <vector>

#include "acquisition/device/RecordingControl.h"
#include "platform/base/CArchive.h"
#include "platform/base/CString.h"

class CWnd;

class CRecordingFiles : public CRecordingControl {
public:
    CRecordingFiles();

    // Study files; false on any file or archive error (no message).
    bool WriteRecordingFile(const CString& path);  // "Version 1.0.1.5"
    bool WriteCacheFile(const CString& path);      // "Version 1.0.0.0", 3-D matrix catheters

    // Readers of the current study: another patient, perfusion or sensor count gives false.
    // With recovery the file is g_recoveryFileName in the Qorfd folder, else the one chosen in
    // the open-file dialog (Cancel: false).
    bool ReadEsophagealStudyFile(bool recovery);
    bool ReadAnorectalStudyFile(bool recovery);
    // The 3-D matrix layout; takes patient and sensor count from the file.
    bool ReadRecordingFile(const CString& path, int unused);

    // Writes the recording to the other backup file; only samples is used.
    bool SaveTempFiles(int samples, int impedanceSamples, int events);
    // load false: writes BaselineCP.0; load true: reads it and restores a pending backup.
    void SerializeBaselineState(bool load, int stoppedFlag, bool withParameters);

    // The study type's file extension by g_testCode ("" for an unknown type); a known type
    // also sets g_fileTestCode.
    static CString StudyFileExtension();
    static bool IsMatrixCatheter();

    int m_backupToggle = 0;  // 0: the next backup goes to tempfile1
    int m_visibleSpan = 0;   // samples across a live pane
    // The owner of the open-file dialog.
    CWnd* m_dialogOwner = nullptr;
    // A file taken in place of the dialog's answer (reading from memory, with m_openFile).
    CString (*m_chooseStudyFile)() = nullptr;
    // An open file (a memory file, say) that the readers take in place of opening the path.
    CFile* m_openFile = nullptr;
    // The main window's repair of the hidden channels, run once the pressure samples of a
    // study file are read; empty: the samples stay as read.
    std::function<void()> m_repairHiddenChannels;

private:
    bool WriteStudyFile(const CString& path, bool matrix);
    void WriteCatheter(CArchive& ar, bool matrix);
    void WriteSamples(CArchive& ar, bool matrix);
    void WriteMarks(CArchive& ar, bool matrix);
    void WriteStudyTypeSections(CArchive& ar, bool matrix);

    bool ReadGeneralStudyFile(const CString& path, bool esophageal);
    bool ReadGeneralSections(CArchive& ar, bool esophageal);
    bool ReadMatrixSections(CArchive& ar);
    void ReadSensorGroups(CArchive& ar, int pressureSensors, bool shownFlags);
    void ReadPressureSamples(CArchive& ar, int channels, bool fillViews);
    void ReadImpedanceSamples(CArchive& ar);
    CString ReadOptionalSections(CArchive& ar, bool matrix);
    void ReadMarks(CArchive& ar, bool lowerGut, bool withText, bool anorectalResults);
    void ReadLandmarks(CArchive& ar);
    void ReadMatrixDescription(CArchive& ar);
    CString RecoveryPath(bool recovery) const;

    void StoreBaseline(int stoppedFlag, bool withParameters);
    void LoadBaseline();
    void RestoreNewestBackup();
};
