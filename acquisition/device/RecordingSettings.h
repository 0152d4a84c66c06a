#pragma once
// The recording options of the acquisition window, kept in SampleParaSet.0 (shared with the
// analysis program, written here as "Version 1.3"), and the save-on-stop flag of
// DRAWSYSTEMSET0001.0. The unattended calibration and the automatic preparation are the
// recording control's own members, which the timer reads.
#include "platform/base/CString.h"

class CRecordingControl;

class CRecordingSettings {
public:
    explicit CRecordingSettings(CRecordingControl& window) : m_window(window) {}

    // Load: a missing file turns every option off; store: all eight fields under the version.
    bool SerializeSampleParams(bool load, const CString& version = "Version 1.3");
    // The save-on-stop flag; 1, after the first-use message, when the file is missing.
    int LoadSaveOnStopSetting();
    // Pane 1 of the window's status bar: "检查项目：" and the perfusion and study type; empty
    // when the study type has no text.
    static CString ExamItemStatus();

    BYTE m_lowCheckPressureWarning = 0;
    BYTE m_valveStateWarning = 0;
    BYTE m_showAbsoluteTime = 0;
    BYTE m_pauseEnabled = 0;
    int m_outputDecimals = 0;
    BYTE m_adExport = 0;
    CRecordingControl& m_window;
};

// Copies of the options that the drawing and the conversions read.
extern int g_pressureDecimals;
extern int g_adExport;
