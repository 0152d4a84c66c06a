/*
 * Keeps the device settings on disk, one small archive file per setting in the iniPara folder. The
 * public methods bind a file name to the global variables it holds; shared helpers do the reading
 * and writing, one pair for integers and one method for on/off switches. The four hardware
 * settings also sit in a table that the two start-up loaders walk. A load that fails leaves the
 * globals as they were.
 */
#include "acquisition/device/DataDeal.h"

#include <cmath>

#include "acquisition/device/DeviceState.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageHook.h"

namespace {

// The texts name the setting of the main window's system settings (系统配置) to make.
const char* const kCatheterMakeMissing = "导管配置文件不存在，请配置固态测压导管选择Quorvantik或UNISENSOR。";
const char* const kGenerationMissing = "恒压控制器配置文件不存在，请选择第一代或第二代恒压控制器。";
const char* const kCalChamberMissing = "校准腔配置文件不存在，请配置固态测压导管选择Quorvantik或UNISENSOR。";
const char* const kLinkTypeMissing = "文件不存在，请配置硬件连接方式。";

CString SettingsPath(const char* name)
{
    return g_exeDir + "\\iniPara\\" + name;
}

} // namespace

CDataDeal::CDataDeal() = default;

// The pressure formulas divide by this gain, which is why zero and non-finite values are refused
// here. A refused call leaves the old gain in place.
BOOL CDataDeal::SetChannelGain(int channel, float gain)
{
    if (channel < 0 || channel >= kSensorLimit || gain == 0.0f || !std::isfinite(gain))
        return FALSE;
    g_channelGains[channel] = gain;
    return TRUE;
}

// The count may be at most 2, the size of the local array. The values are copied out only after
// the whole read and both closes have succeeded.
BOOL CDataDeal::LoadInts(const char* name, int** values, int count, const char* missingText)
{
    CString path = SettingsPath(name);
    if (!PathFileExists(path)) {
        platform::ShowMessageBox(missingText);
        return FALSE;
    }
    // Read into locals first, so that a damaged file leaves the settings as they were.
    int read[2] = {0, 0};
    try {
        CFile file(path, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        for (int i = 0; i < count; ++i)
            ar >> read[i];
        ar.Close();
        file.Close();
    } catch (CException&) {
        platform::ShowMessageBox(CString("配置文件读取失败:") + name);
        return FALSE;
    }
    for (int i = 0; i < count; ++i)
        *values[i] = read[i];
    return TRUE;
}

// Writes over an existing file from its start without truncating it. That works because each file
// holds a fixed number of integers. A failure shows no message, so the caller has to act on FALSE.
BOOL CDataDeal::StoreInts(const char* name, int** values, int count)
{
    try {
        CFile file(SettingsPath(name), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        for (int i = 0; i < count; ++i)
            ar << *values[i];
        ar.Close();
        file.Close();
    } catch (CException&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDataDeal::SerializeControllerGeneration(BOOL load)
{
    int* values[] = {&g_controllerGeneration};
    return load ? LoadInts("SetAmpVersion.config", values, 1, kGenerationMissing)
                : StoreInts("SetAmpVersion.config", values, 1);
}

BOOL CDataDeal::SerializeCalChamberSides(BOOL load)
{
    // Load and store share this array, so its order is the file's order: swapping the two entries
    // would exchange the sides in files already written.
    int* values[] = {&g_calChamberSideEso, &g_calChamberSideAno};
    return load ? LoadInts("SetCalChamber.config", values, 2, kCalChamberMissing)
                : StoreInts("SetCalChamber.config", values, 2);
}

BOOL CDataDeal::SerializeSolidCatheterMake(BOOL load)
{
    int* values[] = {&g_solidCatheterMake};
    return load ? LoadInts("SetCatheterAmpStyle.config", values, 1, kCatheterMakeMissing)
                : StoreInts("SetCatheterAmpStyle.config", values, 1);
}

BOOL CDataDeal::SerializeSolidLinkType(BOOL load)
{
    int* values[] = {&g_solidLinkType};
    return load ? LoadInts("SetHardwareLinkType.config", values, 1, kLinkTypeMissing)
                : StoreInts("SetHardwareLinkType.config", values, 1);
}

namespace {

struct HardwareFile {
    const char* name;
    BOOL (CDataDeal::*load)(BOOL);
    const char* missingText;
};

// In the order the acquisition window loads them.
const HardwareFile kHardwareFiles[] = {
    {"SetHardwareLinkType.config", &CDataDeal::SerializeSolidLinkType, kLinkTypeMissing},
    {"SetCatheterAmpStyle.config", &CDataDeal::SerializeSolidCatheterMake, kCatheterMakeMissing},
    {"SetAmpVersion.config", &CDataDeal::SerializeControllerGeneration, kGenerationMissing},
    {"SetCalChamber.config", &CDataDeal::SerializeCalChamberSides, kCalChamberMissing},
};

} // namespace

// Only a missing file is passed over in silence; one that exists but cannot be read still brings
// up the message from LoadInts.
void CDataDeal::LoadStoredHardwareSettings()
{
    for (const HardwareFile& f : kHardwareFiles)
        if (PathFileExists(SettingsPath(f.name)))
            (this->*f.load)(TRUE);
}

void CDataDeal::LoadHardwareSettingsAtStart()
{
    for (const HardwareFile& f : kHardwareFiles) {
        // Testing for the file here keeps a missing one away from LoadInts, which would show its
        // message on every call instead of once.
        if (PathFileExists(SettingsPath(f.name)))
            (this->*f.load)(TRUE);
        else
            platform::ShowMessageBoxOnce(f.missingText);
    }
}

BOOL CDataDeal::StoreHardwareSettings()
{
    // Each result gets its own variable because a chain of && calls would stop at the first
    // failure and leave the later files unwritten.
    const BOOL link = SerializeSolidLinkType(FALSE);
    const BOOL make = SerializeSolidCatheterMake(FALSE);
    const BOOL generation = SerializeControllerGeneration(FALSE);
    const BOOL chamber = SerializeCalChamberSides(FALSE);
    return link && make && generation && chamber;
}

BOOL CDataDeal::SerializeSwitch(const char* name, BYTE& value, BOOL load)
{
    CString path = SettingsPath(name);
    if (load && !PathFileExists(path)) {
        // First start: the switch is off and a file holding it is written.
        value = 0;
        // The nested call stores, so it cannot enter this branch again. FALSE is still returned,
        // telling the caller that nothing was read although the value is now valid.
        SerializeSwitch(name, value, FALSE);
        return FALSE;
    }
    try {
        CFile file(path, load ? (UINT)CFile::modeRead : CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        CArchive ar(&file, load ? CArchive::load : CArchive::store);
        if (load) {
            BYTE read = 0;
            ar >> read;
            // Any non-zero byte in the file counts as on, so a loaded switch is exactly 0 or 1.
            value = read ? 1 : 0;
        } else {
            ar << value;
        }
        ar.Close();
        file.Close();
    } catch (CException&) {
        // A failed store is reported only through the return value.
        if (load)
            platform::ShowMessageBox(CString("配置文件读取失败:") + name);
        return FALSE;
    }
    return TRUE;
}

BOOL CDataDeal::SerializeHisSettings(BOOL load)
{
    return SerializeSwitch("QorHISSetup.0", g_hisSetup.hisMode, load);
}

BOOL CDataDeal::SerializeCatheterScanSettings(BOOL load)
{
    return SerializeSwitch("QorCatheterScanSetup.0", g_catheterScanSetup.scanMode, load);
}
