/*
 * Parses one catheter block from an archive in strictly sequential order. Read resets the object,
 * takes the header and scalar fields, validates the three counts, then alternates a label with the
 * list it announces. The labels act as checkpoints: a mismatch stops the parse with a message
 * before misaligned data is taken as numbers. HasMatrix and the version decide whether the
 * optional parts are read.
 */
#include "libraries/catheters/CatheterParameterFile.h"

#include "libraries/catheters/CatheterRows.h"

namespace {

// Reads a label; on a mismatch the message of that label.
BOOL Label(CArchive& ar, const char* expected, const char* mismatch, CString& message) {
    CString label;
    ar >> label;
    if (label == expected)
        return TRUE;
    message = mismatch;
    return FALSE;
}

void Floats(CArchive& ar, int count, std::vector<float>& values) {
    values.assign((size_t)count, 0.0f);
    for (float& v : values)
        ar >> v;
}

} // namespace

BOOL CCatheterParameterFile::HasMatrix() const { return CCatheterRows::ContainsAfterStart(mCatheterID, "-3D"); }

BOOL CCatheterParameterFile::Read(CArchive& ar, CString& message, CString& caption) {
    *this = CCatheterParameterFile();
    // An empty caption makes the import show its message without a title of its own.
    caption.Empty();
    ar >> m_header;
    if (m_header != kSolidHeader && m_header != kLiquidHeader) {
        message = "配置文件读取头验证失败";
        caption = "信息提示...";
        return FALSE;
    }
    ar >> szVersion >> mCatheterID >> mCatheterCode >> mCatheterType >> mYear >> mMonth >> mDay >> mBatchNumber >>
        mSequenceNumber >> pNumber >> tNumber >> iNumber;
    // The lists hold at most 36 values; a count outside that is a damaged file.
    if (pNumber < 0 || pNumber > kMaxSensorsPerList || iNumber < 0 || iNumber > kMaxSensorsPerList ||
        tNumber < 0 || tNumber > kMaxSensorsPerList) {
        message = "配置文件传感器数量超出范围(0~36)";
        return FALSE;
    }
    if (!Label(ar, "ALL PARAMETER LIST", "配置文件读取详细列表错误", message) ||
        !Label(ar, "PRESSURE DATA INFORMATINO", "READ PRESSURE DATA INFORMATINO_ERROR", message))
        return FALSE;
    Floats(ar, pNumber, pd);
    if (!Label(ar, "IMPEDANCE DATA INFORMATION", "READ IMPEDANCE DATA INFORMATINO_ERROR", message))
        return FALSE;
    Floats(ar, iNumber, id);
    if (!Label(ar, "PRESSURE DATA INFORMATION", "READ PRESSURE K INFORMATINO_ERROR", message))
        return FALSE;
    Floats(ar, pNumber, k);
    if (!Label(ar, "TEMPERATURE DATA INFORMATION", "READ TEMPERATURE DATA INFORMATINO_ERROR", message))
        return FALSE;
    // With tNumber 0 the list is absent; otherwise it is as long as the pressure lists, so pNumber
    // 22 and tNumber 1 consume 22 floats.
    if (tNumber > 0)
        Floats(ar, pNumber, t);
    if (HasMatrix()) {
        if (!Label(ar, "PRESSURE SENSOR INFORMATION", "READ PRESSURE SENSOR INFORMATION_ERROR", message))
            return FALSE;
        // A cNumber of 0 means that no positions follow, and pp stays empty.
        ar >> cNumber;
        if (cNumber > 0) {
            pp.resize((size_t)pNumber);
            for (CString& position : pp)
                ar >> position;
        }
    }
    // Other versions end without these three values and keep the defaults 0, 1 and 1.
    if (szVersion == "V1.1")
        ar >> mTbaseline >> mTk >> mHardwareAmp;
    return Label(ar, "FINISHED", "读取配置文件结尾出错", message);
}
