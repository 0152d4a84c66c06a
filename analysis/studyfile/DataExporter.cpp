/*
 * Exports the loaded study, held in the g_ globals, as a text table or a binary archive.
 * OnExportAsciiText picks the layout from the test type; a builder turns the samples into one
 * string, one row per sample, and ExportText asks for a path, writes it and reports the outcome.
 * ExportBinary asks for a path too and hands a sample range to WriteBinaryExport, which stores a
 * header and then the channels one after another. The layouts read samples through ValueAt, so
 * series shorter than the sample count yield zeros instead of out-of-range reads.
 */
#include "analysis/studyfile/DataExporter.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "analysis/studyfile/StudyModel.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"

namespace {

const char* const kNoEsophagealData = "请首先输入食管运动数据文件!!  ";

// "\n" as the C library's text mode stores it.
CString WithCrLf(CString text) {
    // CFile opened without typeText writes the bytes as given, so the line ends have to be
    // converted here; the builders therefore append plain \n only.
    text.Replace("\n", "\r\n");
    return text;
}

// Returns the element type's zero for a row or sample outside the data, which keeps the columns
// aligned when a channel is short; decay_t strips the reference so that a value is returned.
template <class Rows>
auto ValueAt(const Rows& rows, int row, int sample) {
    using T = std::decay_t<decltype(rows[0][0])>;
    return row >= 0 && row < (int)rows.size() && sample >= 0 && sample < (int)rows[row].size() ? (T)rows[row][sample]
                                                                                                : T();
}

float ValueAt(const std::vector<float>& series, int sample) {
    return sample >= 0 && sample < (int)series.size() ? series[sample] : 0.0f;
}

CString Header(const char* title) {
    CString out;
    out.AppendFormat("%s, Quorvantik Inc.\n", title);
    out += "Version 1.00\n";
    out.AppendFormat("DATALENGTH=%d\tFrequency=%d\n", g_sampleCount, kSamplesPerSecond);
    return out;
}

void AppendPressures(CString& out, int t) {
    for (int c = 0; c < g_pressureSensorCount; ++c)
        out.AppendFormat("%6d\t", ValueAt(g_pressureData, c, t));
}

struct family {
    const char* protocol;
    const char* extension;
};

family FamilyOf(int selector) {
    switch (selector) {
    case 1: return {"EsophagealManometry", ".heso"};
    case 2: return {"AnorectalManometry", ".hano"};
    case 4: return {"ODDISManometry", ".hods"};
    case 5: return {"DuodenumManometry", ".hduo"};
    case 6: return {"ColonManometry", ".hcol"};
    default: return {"", ""};
    }
}

} // namespace

CString FormatSampleTime(int seconds) {
    CString text;
    // 3725 seconds give 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so 01:02:05; hours are not
    // wrapped at 24.
    text.Format("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

CString CDataExporter::EsophagealText() {
    CString out = Header("Esophageal Motility");
    out.AppendFormat("%d\n[DATA]\n", g_pressureSensorCount);
    for (int t = 0; t < g_sampleCount; ++t) {
        AppendPressures(out, t);
        if (g_temperatureSensorCount >= 1)
            out.AppendFormat("%.2f\t\t", ValueAt(g_catheterTemperature, t));
        if (g_temperatureSensorCount == 2)
            out.AppendFormat("% .2f\t", ValueAt(g_temperatureSeries, t));
        // Integer division gives the samples of one second the same time, and the index t tells
        // them apart.
        out.AppendFormat("%s\t%d\n", (const char*)FormatSampleTime(t / kSamplesPerSecond), t);
    }
    return WithCrLf(out);
}

CString CDataExporter::AnorectalText() {
    CString out = Header("Anorectal Motility");
    out.AppendFormat("%d\n[DATA]\n", g_pressureSensorCount);
    for (int t = 0; t < g_sampleCount; ++t) {
        AppendPressures(out, t);
        if (g_temperatureSampleCount > 0 && t < g_temperatureSampleCount)
            out.AppendFormat("%.2f\t", ValueAt(g_catheterTemperature, t));
        out.AppendFormat("%d\n", t);
    }
    return WithCrLf(out);
}

CString CDataExporter::OtherText() {
    CString out = Header("Esophageal Motility");
    out.AppendFormat("%d\t%d\n[DATA]\n", g_pressureSensorCount, g_impedanceChannelCount);
    int rows = g_sampleCount;
    // With 1000 pressure and 800 impedance samples only 800 rows are written; without impedance
    // samples the pressure count stands.
    if (g_impedanceSampleCount > 0 && g_impedanceSampleCount < rows)
        rows = g_impedanceSampleCount;
    const bool impedance = g_impedanceChannelCount > 0 && g_impedanceSampleCount > 0;
    for (int t = 0; t < rows; ++t) {
        AppendPressures(out, t);
        for (int z = 0; impedance && z < g_impedanceChannelCount; ++z)
            out.AppendFormat("%5.1f\t", ValueAt(g_impedanceSeries, z, t));
        out.AppendFormat("%d\n", t);
    }
    return WithCrLf(out);
}

void CDataExporter::ExportText(const char* defaultName, const char* family, const char* title, const char* success,
                               const CString& text) {
    const CString filter = CString(family) + " (*.txt)|*.*|所有文件 (*.*)|*.*||";
    CFileDialog dialog(FALSE, "txt", defaultName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, m_parent);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty())
        return;
    try {
        CFile file(dialog.GetPathName(), CFile::modeCreate | CFile::modeWrite);
        file.Write(text.GetString(), (UINT)text.GetLength());
        // Close runs inside the try so that a write error it raises is reported instead of the
        // success message.
        file.Close();
    } catch (CException&) {
        AfxMessageBox("请检查 ASCII 数据文件!!  ");
        return;
    }
    AfxMessageBox(success);
}

void CDataExporter::ExportEsophagealText() {
    if (g_sampleCount <= 0) {
        AfxMessageBox(kNoEsophagealData);
        return;
    }
    ExportText("ESOExport.txt", "食管运动数据文件", "输出到食管运动 ASCII 数据文件", "食管动力数据导出成功!",
               EsophagealText());
}

void CDataExporter::ExportAnorectalText() {
    if (g_sampleCount <= 0) {
        AfxMessageBox("请首先输入肛直肠运动数据文件!!  ");
        return;
    }
    ExportText("ANOExport.txt", "肛直肠运动数据文件", "输出到肛直肠运动 ASCII 数据文件", "肛直肠动力数据导出成功!",
               AnorectalText());
}

void CDataExporter::OnExportAsciiText() {
    // Colonic studies share the anorectal layout; the impedance layout is reached only for a test
    // type not named here.
    if (g_testType == "肛直肠测压" || g_testType == "结肠测压") {
        ExportAnorectalText();
    } else if (g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压") {
        ExportEsophagealText();
    } else if (g_impedanceSampleCount > 0) {
        ExportText("Export.txt", "食管运动数据文件", "输出到食管运动 ASCII 数据文件", "食管动力数据导出成功!",
                   OtherText());
    } else {
        AfxMessageBox(kNoEsophagealData);
    }
}

void CDataExporter::WriteBinaryExport(const CString& path, int selector, int first, int last,
                                      const CString& operationNumber) {
    // Both ends are inclusive: with 1000 samples, -5 to 2000 becomes 0 to 999 and count 1000,
    // while 600 to 500 gives count 0 and a file holding just the header.
    first = std::max(first, 0);
    last = std::min(last, g_sampleCount - 1);
    const int count = std::max(last - first + 1, 0);
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store, 4096);
    // The order and types of these values are the file layout, so a change here shifts what
    // follows for any reader.
    ar << CString("[Quorvantik Inc,Velcora-Manometry BINARY EXPORT]") << "Patient Name:\t\t" + g_patientName
       << "Patient ID:\t\t" + g_patientId << "Date of Birth:\t\t" + g_studyDate
       << "Study ID:\t\t" + operationNumber << "Study Protocol:\t\t" + CString(FamilyOf(selector).protocol)
       << CString("Comments") << g_sampleRateText << g_pressureSensorCount << g_impedanceChannelCount << count;
    for (int c = 0; c < g_pressureSensorCount; ++c)
        for (int s = first; s < first + count; ++s)
            ar << ValueAt(g_pressureData, c, s);
    for (int z = 0; z < g_impedanceChannelCount; ++z)
        for (int s = first; s < first + count; ++s)
            ar << ValueAt(g_impedanceSeries, z, s);
    // The archive buffers 4096 bytes and flushes on Close, so it must close before the file does.
    ar.Close();
    file.Close();
}

// Mode 3 redraws through the callback if one is set, mode 2 saves the binary file, other modes do
// nothing; the result is 1 in every case, also after a cancel or a reported error.
int CDataExporter::ExportBinary(int selector, int mode, int first, int last) {
    if (mode == 3) {
        if (m_redrawForPicture)
            m_redrawForPicture();
        return 1;
    }
    if (mode != 2)
        return 1;
    const CString extension = FamilyOf(selector).extension;
    const CString filter = "胃肠动力数据文件 (*" + extension + ")|*.*|所有文件 (*.*)|*.*||";
    CFileDialog dialog(FALSE, extension.Mid(1), g_studyFilePath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter,
                       m_parent);
    if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty())
        return 1;
    try {
        WriteBinaryExport(dialog.GetPathName(), selector, first, last, m_operationNumber);
    } catch (CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_ICONEXCLAMATION);
    }
    return 1;
}

void CDataExporter::OnExportBinary() { ExportBinary(1, 2, 0, g_sampleCount - 1); }

// Mode 3 uses neither the selector nor the range, so these numbers have no effect here.
void CDataExporter::OnExportJpg() { ExportBinary(1, 3, 0, 1); }
