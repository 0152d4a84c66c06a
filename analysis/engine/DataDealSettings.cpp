// The settings files of the folder "iniPara": one read/write routine per file.
#include <functional>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/studyfile/StudyModel.h"
#include "common/FirstUseMessages.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/MessageBox.h"

namespace {

// Written at the head of the diagnosis settings file. SerializeDiagnosisParams compares the text
// it reads back with fixed gates to learn which later fields follow, so a field appended to that
// file needs a higher text here and a gate of its own in the load branch.
const char kVersionDiagnosis[] = "V1.0.6";

CString SettingsPath(const char* fileName)
{
    return g_exeDir + "\\iniPara\\" + fileName;
}

void ShowError(const CException& e)
{
    CString text = e.GetErrorMessage();
    if (text.GetLength() > 1024)
        text.Truncate(1024);
    AfxMessageBox(text);
}

// Runs work; errors of the file or the archive show their own text, others otherError.
BOOL Guarded(const char* otherError, const std::function<void()>& work)
{
    // No exception from work leaves this function: both handlers show a message and fall through
    // to FALSE. Fields that work had assigned before the throw keep their new values, since
    // nothing is rolled back.
    try {
        work();
        return TRUE;
    } catch (CException& e) {
        ShowError(e);
    } catch (...) {
        AfxMessageBox(otherError);
    }
    return FALSE;
}

// Reads one settings file through fill; a missing file shows its first-use message.
BOOL ReadSettingsFile(const char* fileName, const char* firstUseMessage, const char* otherError,
                      const std::function<void(CArchive&, ULONGLONG)>& fill)
{
    const CString path = SettingsPath(fileName);
    // Tested before Guarded, so that a missing file gives the first-use message and not an error
    // of opening. The fill callback does not run then, and the settings in memory stay as they
    // were.
    if (!PathFileExists(path)) {
        AfxMessageBoxOnce(firstUseMessage);
        return FALSE;
    }
    return Guarded(otherError, [&] {
        CFile file(path, CFile::modeRead | CFile::typeBinary);
        CArchive ar(&file, CArchive::load);
        // The length goes along for formats without a version text: SerializeGeneralParams tells
        // from it which fields the file holds.
        fill(ar, file.GetLength());
        ar.Close();
        file.Close();
    });
}

// Writes a settings file whole: a temporary file renamed over the old one at Close.
BOOL WriteSettingsFile(const char* fileName, const char* otherError,
                       const std::function<void(CArchive&)>& store)
{
    return Guarded(otherError, [&] {
        CFile file(SettingsPath(fileName), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        CArchive ar(&file, CArchive::store);
        store(ar);
        // The archive closes first, because its Close passes what it still buffers to the file,
        // which must be open for that. If store throws, neither of these Close calls is reached.
        ar.Close();
        file.Close();
    });
}

void SetLimitsFromStandard(int standard)
{
    // Any standard other than 2022, such as 2012 or 2014, takes 15.0 and 4.5. Both globals depend
    // on the standard, so the defaults, the load and the store of the diagnosis settings all end
    // by calling this.
    g_irpUpperLimit = standard == 2022 ? 13.0f : 15.0f;
    g_distalLatencyLimit = standard == 2022 ? 4.6f : 4.5f;
}

// Version texts compare in plain string order.
bool AtLeast(const CString& version, const char* gate)
{
    // Digits compare as characters: "V1.0.6" passes the gate "V1.0.5", but "V1.0.10" would sort
    // below "V1.0.2". A new version text therefore has to sort above all earlier ones.
    return version.Compare(gate) >= 0;
}

void DefaultIfEmpty(CString& text, const char* value)
{
    if (text.IsEmpty())
        text = value;
}

const char kIsoBarFile[] = "IsoBarRHM0001.0";
const char kGeneralFile[] = "GeneralRHM0001.0";
const char kAnalysisFile[] = "AnalysisParaRHM0001.0";
const char kDiagnosisFile[] = "Diasetup0001.1";
const char kHisFile[] = "QorHISSetup.0";
const char kCatheterScanFile[] = "QorCatheterScanSetup.0";

const char kAnalysisError[] = "读取分析参数设置文件出错";
const char kDiagnosisError[] = "读取专家动力参数置文件出错";
const char kSettingsError[] = "读取数据发生未知错误";

}  // namespace

BOOL CDataDeal::SerializeIsoBarParams(BOOL load)
{
    if (load)
        return ReadSettingsFile(kIsoBarFile, "初次未使用云图等值线参数未设置，请设置！", kSettingsError,
                                [](CArchive& ar, ULONGLONG) {
                                    // The store branch writes the colour as a UINT, so it is read
                                    // into a UINT first and then assigned; the two branches must
                                    // agree on that width.
                                    UINT color = 0;
                                    ar >> color;
                                    g_dciColor = color;
                                    ar >> g_showIsobar30 >> g_showIsobar20;
                                });
    return WriteSettingsFile(kIsoBarFile, kSettingsError, [](CArchive& ar) {
        // The file carries neither a version nor field names. Its meaning rests on the order and
        // types alone, so a change here has to be matched in the load branch and makes existing
        // files unreadable.
        ar << (UINT)g_dciColor << g_showIsobar30 << g_showIsobar20;
    });
}

BOOL CDataDeal::SerializeGeneralParams(BOOL load)
{
    if (load)
        return ReadSettingsFile(kGeneralFile, "初次未使用常规参数未设置，请设置！", kSettingsError,
                                [](CArchive& ar, ULONGLONG length) {
                                    ar >> g_analysisMarksOption >> g_mouseTrackLine;
                                    // The length in bytes takes the place of a version. A file of
                                    // 2 bytes ends after the first two options, one of 3 also
                                    // fills g_showTemperatureLine, and one of 4 g_showMarkWindow
                                    // too. Options beyond the end keep the values they have in
                                    // memory.
                                    if (length > 2) {
                                        ar >> g_showTemperatureLine;
                                        g_drawTemperatureLine = g_showTemperatureLine;
                                    }
                                    if (length > 3)
                                        ar >> g_showMarkWindow;
                                });
    return WriteSettingsFile(kGeneralFile, kSettingsError, [](CArchive& ar) {
        ar << g_analysisMarksOption << g_mouseTrackLine << g_showTemperatureLine << g_showMarkWindow;
        // The drawing flag is not stored; it is copied from the option on load and on store, so
        // that both agree after either.
        g_drawTemperatureLine = g_showTemperatureLine;
    });
}

BOOL CDataDeal::SerializeAnalysisParams(BOOL load)
{
    analysissetup& s = g_analysisSetup;
    if (load)
        return ReadSettingsFile(kAnalysisFile, "初次未使用分析参数未设置，请设置！", kAnalysisError,
                                [&s](CArchive& ar, ULONGLONG) {
                                    // Eleven fields without a version, read in exactly the order
                                    // in which the store branch below writes them.
                                    ar >> s.baselinePercent >> s.baselineWindow >> s.peakStartPercent >>
                                        s.peakEndPercent >> s.minAmplitude >> s.waveDuration >>
                                        s.maxChannelMethod >> s.wetSwallow5ml >> s.wetSwallow15ml >>
                                        s.solidSwallow >> s.gelSwallow;
                                });
    return WriteSettingsFile(kAnalysisFile, kAnalysisError, [&s](CArchive& ar) {
        ar << s.baselinePercent << s.baselineWindow << s.peakStartPercent << s.peakEndPercent
           << s.minAmplitude << s.waveDuration << s.maxChannelMethod << s.wetSwallow5ml
           << s.wetSwallow15ml << s.solidSwallow << s.gelSwallow;
    });
}

void CDataDeal::SetDefaultAnalysisParams()
{
    // Changes the setup in memory alone; the file follows when SerializeAnalysisParams is called
    // with FALSE.
    analysissetup& s = g_analysisSetup;
    s.baselinePercent = 20;
    s.baselineWindow = 20;
    s.peakStartPercent = 20;
    s.peakEndPercent = 20;
    s.minAmplitude = 20;
    s.waveDuration = 9;
    s.maxChannelMethod = 1;
    s.wetSwallow5ml = 1;
    s.wetSwallow15ml = 0;
    s.solidSwallow = 0;
    s.gelSwallow = 0;
}

void CDataDeal::SetDefaultDiagnosisParams()
{
    analysissetup& s = g_analysisSetup;
    s.uesNormalRange = "46-81";
    s.lesNormalRange = "15-45";
    s.lowPressureLimitText = "180";
    s.highPressureLimitText = "30";
    s.contractionPressureText = "20";
    s.maleSphincterRest = "50";
    s.femaleSphincterRest = "45";
    s.rairVolume = "40";
    s.paradoxicalPercent = "20";
    s.hapcChannels = "6";
    s.hapcDistance = "30";
    s.lapcChannels = "6";
    s.lapcSpeed = "5";
    s.colonBaseline = "10";
    // A standard other than 0 also marks the setup as filled: SerializeDiagnosisParams applies
    // these defaults just while the standard is still 0.
    s.diagnosisStandard = 2014;
    s.dciOption = 1;
    s.reportMode = 1;
    s.ageMode = 1;
    s.showNormSource = true;
    SetLimitsFromStandard(s.diagnosisStandard);
}

BOOL CDataDeal::SerializeDiagnosisParams(BOOL load)
{
    analysissetup& s = g_analysisSetup;
    // A first start has no diagnosis settings yet: the defaults stand in for them, so the
    // file stored afterwards holds a standard and its texts.
    if (load && s.diagnosisStandard == 0 && !PathFileExists(SettingsPath(kDiagnosisFile)))
        SetDefaultDiagnosisParams();
    // The read runs even when the defaults were just applied. With the file missing it shows the
    // first-use message and the method returns FALSE, although the setup now holds the defaults.
    if (load) {
        const BOOL ok = ReadSettingsFile(
            kDiagnosisFile, "初次未使用RHM设置，请设置RHM！", kDiagnosisError, [&s](CArchive& ar, ULONGLONG) {
                CString version;
                // The version must be read first, as it decides how far the reading below may go.
                // A file marked "V1.0.3" yields dciOption, reportMode and ageMode and has nothing
                // after them; reading on would run past its end.
                ar >> version;
                ar >> s.uesNormalRange >> s.lesNormalRange >> s.lowPressureLimitText >>
                    s.highPressureLimitText >> s.contractionPressureText >> s.maleSphincterRest >>
                    s.femaleSphincterRest >> s.rairVolume >> s.paradoxicalPercent;
                ar >> s.diagnosisStandard;
                if (version == "V1.0.1" || AtLeast(version, "V1.0.2"))
                    ar >> s.dciOption;
                // Files older than "V1.0.2" have no report mode and get 0 here, not the 1 of
                // SetDefaultDiagnosisParams. The other gated fields are not reset and keep their
                // value in memory.
                s.reportMode = 0;
                if (AtLeast(version, "V1.0.2"))
                    ar >> s.reportMode;
                if (AtLeast(version, "V1.0.3"))
                    ar >> s.ageMode;
                if (AtLeast(version, "V1.0.4"))
                    ar >> s.showNormSource;
                if (AtLeast(version, "V1.0.5"))
                    ar >> s.hapcChannels >> s.hapcDistance >> s.lapcChannels >> s.lapcSpeed;
                if (AtLeast(version, "V1.0.6"))
                    ar >> s.colonBaseline;
                // Texts that an older file lacks, or that were stored empty, get the same values
                // as in SetDefaultDiagnosisParams. A text already in memory is kept.
                DefaultIfEmpty(s.hapcChannels, "6");
                DefaultIfEmpty(s.hapcDistance, "30");
                DefaultIfEmpty(s.lapcChannels, "6");
                DefaultIfEmpty(s.lapcSpeed, "5");
                DefaultIfEmpty(s.colonBaseline, "10");
                SetLimitsFromStandard(s.diagnosisStandard);
            });
        return ok;
    }
    const BOOL ok = WriteSettingsFile(kDiagnosisFile, kDiagnosisError, [&s](CArchive& ar) {
        // The store writes the newest layout whatever version was loaded, so one load and store
        // brings an older file up to date. The fields below follow the order of the gates.
        ar << CString(kVersionDiagnosis);
        ar << s.uesNormalRange << s.lesNormalRange << s.lowPressureLimitText << s.highPressureLimitText
           << s.contractionPressureText << s.maleSphincterRest << s.femaleSphincterRest << s.rairVolume
           << s.paradoxicalPercent;
        ar << s.diagnosisStandard << s.dciOption << s.reportMode << s.ageMode << s.showNormSource;
        ar << s.hapcChannels << s.hapcDistance << s.lapcChannels << s.lapcSpeed << s.colonBaseline;
    });
    // The limits move to the new standard once the file is written; after a failed write they stay
    // with the previous one.
    if (ok)
        SetLimitsFromStandard(s.diagnosisStandard);
    return ok;
}

BOOL CDataDeal::SerializeHisSettings(BOOL load)
{
    if (load)
        return ReadSettingsFile(kHisFile, kHisSetupFirstUse, kSettingsError,
                                [](CArchive& ar, ULONGLONG) { ar >> g_hisSetup.hisMode; });
    return WriteSettingsFile(kHisFile, kSettingsError, [](CArchive& ar) { ar << g_hisSetup.hisMode; });
}

BOOL CDataDeal::SerializeCatheterScanSettings(BOOL load)
{
    if (load)
        return ReadSettingsFile(kCatheterScanFile, "初次使用前，请配置导管扫描录入方式，请设置系统配置！",
                                kSettingsError,
                                [](CArchive& ar, ULONGLONG) { ar >> g_catheterScanSetup.scanMode; });
    return WriteSettingsFile(kCatheterScanFile, kSettingsError,
                             [](CArchive& ar) { ar << g_catheterScanSetup.scanMode; });
}
