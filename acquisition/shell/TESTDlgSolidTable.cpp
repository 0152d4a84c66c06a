// The solid-state parameters of the chosen catheter: the first block of its parameter file.

#include "acquisition/device/DeviceState.h"
#include "acquisition/shell/TESTDlg.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/MessageBox.h"

namespace {

// Capacity of g_solidSensitivity and g_solidTempCoef; the sensor counts from the file are checked
// against it before either array is written.
constexpr int kTableSensors = 36;

// A null target still consumes the values, which moves the archive past a block that is not kept.
void ReadFloats(CArchive& ar, int count, float* target)
{
    for (int i = 0; i < count; ++i) {
        float value = 0.0f;
        ar >> value;
        if (target)
            target[i] = value;
    }
}

BOOL ContainsAfterFirst(const CString& text, const char* part)
{
    // Find gives -1 for no match and 0 for a match at the very start, and both count as no:
    // "KT-3D" matches "-3D" at 2, a text beginning with "-3D" does not.
    return text.Find(part) > 0;
}

} // namespace

// Reads strictly in file order, as the archive has no field names. The globals are filled while
// reading, so a FALSE result can leave some of them already changed.
BOOL CTESTDlg::LoadSolidCatheterTable(const CString& model)
{
    const CString path = g_exeDir + "\\CPFile\\" + model + ".sc";
    if (!PathFileExists(path))
        return FALSE;
    // Cleared before opening, so a file that cannot be read does not leave the previous catheter's
    // version standing; a missing file returns earlier and keeps it.
    g_catheterParamVersion.Empty();
    try {
        CFile file(path, CFile::modeRead);
        CArchive ar(&file, CArchive::load, 4096);
        CString header;
        ar >> header;
        if (header != "SOLID CATHETER PARAMETER TABLE") {
            AfxMessageBox("配置文件读取头验证失败");
            return FALSE;
        }
        CString version, id, code, type, batch, sequence, label;
        int year = 0, month = 0, day = 0, pNumber = 0, tNumber = 0, iNumber = 0;
        ar >> version;
        g_catheterParamVersion = version;
        ar >> id >> code >> type >> year >> month >> day >> batch >> sequence >> pNumber >> tNumber >> iNumber;
        // The two kept lists hold 36 sensors; a larger or negative count is a damaged file.
        if (pNumber < 0 || pNumber > kTableSensors || iNumber < 0 || iNumber > kTableSensors) {
            AfxMessageBox("配置文件传感器数量超出范围(0~36)");
            return FALSE;
        }
        ar >> label;
        if (label != "ALL PARAMETER LIST") {
            AfxMessageBox("配置文件读取详细列表错误");
            return FALSE;
        }
        ar >> label;
        // The first pressure and impedance blocks are only skipped; the sensitivities come from
        // the second pressure block.
        ReadFloats(ar, pNumber, nullptr);
        ar >> label;
        ReadFloats(ar, iNumber, nullptr);
        ar >> label;
        ReadFloats(ar, pNumber, g_solidSensitivity);
        ar >> label;
        // tNumber only tells whether the block exists. Its length is pNumber, one coefficient per
        // pressure sensor, and its label is present either way.
        if (tNumber > 0)
            ReadFloats(ar, pNumber, g_solidTempCoef);
        // Ids with "-3D" carry one more label and a count, followed by pNumber strings when that
        // count is positive. They are read only to reach the next field.
        if (ContainsAfterFirst(id, "-3D")) {
            int cNumber = 0;
            ar >> label >> cNumber;
            for (int i = 0; cNumber > 0 && i < pNumber; ++i)
                ar >> label;
        }
        // Other versions lack these three values and leave the globals as they were.
        if (version == "V1.1")
            ar >> g_temperatureBaseline >> g_temperatureLinear >> g_catheterGain;
        // The closing mark shows that all the optional blocks were read in step; a wrong count
        // earlier would put other data here.
        ar >> label;
        if (label != "FINISHED") {
            AfxMessageBox("读取配置文件结尾出错");
            return FALSE;
        }
        ar.Close();
    } catch (CException&) {
        return FALSE;
    }
    return TRUE;
}
