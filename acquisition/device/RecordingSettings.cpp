/*
 * Reads and writes two small archive files in the iniPara directory below the program and builds
 * one status text. An archive holds bare values with no field names, so the load and store
 * branches must list the same fields in the same order. The options live partly in this object and
 * partly in the recording control, and two of them are also copied to globals.
 */
#include "acquisition/device/RecordingSettings.h"

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingControl.h"
#include "acquisition/device/StudyState.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageHook.h"

int g_pressureDecimals = 0;
int g_adExport = 0;

bool CRecordingSettings::SerializeSampleParams(bool load, const CString& version)
{
    const CString path = g_exeDir + "\\iniPara\\SampleParaSet.0";
    CRecordingControl& w = m_window;
    if (load && !PathFileExists(path)) {
        m_lowCheckPressureWarning = m_valveStateWarning = m_showAbsoluteTime = m_pauseEnabled = m_adExport = 0;
        m_outputDecimals = 0;
        w.m_unattendedCalibration = w.m_autoPrepEnabled = 0;
        return true;
    }
    try {
        // An existing file is not emptied on store but overwritten from its start.
        CFile file(path, load ? (UINT)CFile::modeRead : CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        CArchive ar(&file, load ? CArchive::load : CArchive::store, 4096);
        if (load) {
            CString stored;
            ar >> stored >> m_lowCheckPressureWarning >> m_valveStateWarning >> m_showAbsoluteTime;
            // The fields that older versions lack are cleared first, so a "Version 1.0" file
            // leaves them at zero instead of at their previous values.
            m_pauseEnabled = m_adExport = 0;
            m_outputDecimals = 0;
            w.m_unattendedCalibration = w.m_autoPrepEnabled = 0;
            // Each version appends fields, and reading past those of the stored version would run
            // off the end of the file. "Version 1.2" passes the first two tests and fails the
            // third. The comparison is by character, so a new version text must also sort later.
            if (stored.Compare("Version 1.1") >= 0)
                ar >> m_pauseEnabled;
            if (stored.Compare("Version 1.2") >= 0) {
                ar >> m_outputDecimals >> m_adExport;
                g_pressureDecimals = m_outputDecimals;
                g_adExport = m_adExport;
            }
            if (stored.Compare("Version 1.3") >= 0)
                ar >> w.m_unattendedCalibration >> w.m_autoPrepEnabled;
        } else {
            ar << version << m_lowCheckPressureWarning << m_valveStateWarning << m_showAbsoluteTime << m_pauseEnabled
               << m_outputDecimals << m_adExport << w.m_unattendedCalibration << w.m_autoPrepEnabled;
        }
        // Closing the archive flushes its buffer, so it comes before the file is closed, and
        // inside the try block so that a failed write is reported.
        ar.Close();
        file.Close();
    } catch (CException&) {
        return false;
    }
    // What is stored is in force at once, as if the file had been read again.
    if (!load) {
        g_pressureDecimals = m_outputDecimals;
        g_adExport = m_adExport;
    }
    return true;
}

int CRecordingSettings::LoadSaveOnStopSetting()
{
    const CString path = g_exeDir + "\\iniPara\\DRAWSYSTEMSET0001.0";
    if (!PathFileExists(path)) {
        platform::ShowMessageBoxOnce("初次未使用设置项进行配置，请设置系统配置！");
        return 1;
    }
    int flag = 1;
    try {
        CFile file(path, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        ar >> flag;
        ar.Close();
        file.Close();
    } catch (CException&) {
        return 1;
    }
    return flag;
}

CString CRecordingSettings::ExamItemStatus()
{
    static const char* const types[] = {"", "食管测压", "肛直肠测压", "", "ODDIS测压", "十二指肠测压", "结肠测压"};
    // Code 3 has an empty entry and gives an empty result, as does a code outside 1 to 6. Code 1
    // with "液态" gives "检查项目：液态食管测压".
    CString text = g_testCode >= 1 && g_testCode <= 6 ? types[g_testCode] : "";
    if (text.IsEmpty())
        return text;
    if (g_perfusionType == "液态" || g_perfusionType == "固态")
        text = g_perfusionType + text;
    return "检查项目：" + text;
}
