/*
 * Turns space-separated text columns into whole numbers and appends them to m_studySamples.
 * ReadDatFile gathers the columns locally and touches the member only once the file has been read
 * through, so a read error adds nothing. m_channelCount must be set beforehand, as it decides how
 * many columns are taken.
 */
#include "analysis/studyfile/StudyImporter.h"

#include <algorithm>

#include "platform/base/CFile.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"

// Runs of separators give no empty fields: with a space as separator, "7  8 9" yields "7" and "8",
// the unended "9" being left out.
std::vector<CString> SplitFields(const CString& line, char separator) {
    std::vector<CString> fields;
    CString field;
    for (int i = 0; i < line.GetLength(); ++i) {
        const char c = line[i];
        if (c != separator) {
            field += c;
        } else if (!field.IsEmpty()) {
            fields.push_back(field);
            field.Empty();
        }
    }
    // A field counts only when a separator ends it.
    return fields;
}

// A "-" negates wherever it stands, and an empty text gives 0. A decimal point, code 46, counts as
// -2: "12.5" runs 1, 12, 118, 1185.
int CStudyImporter::ParseInt(CString text) {
    // Unsigned arithmetic: an over-long field wraps instead of overflowing.
    unsigned value = 0;
    bool negative = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const signed char c = (signed char)text[i];
        if (c == '-')
            negative = true;
        else
            value = value * 10u + (unsigned)(c - 48);
    }
    return (int)(negative ? 0u - value : value);
}

bool CStudyImporter::ImportDatFile() {
    CFileDialog dialog(TRUE, ".dat", nullptr, OFN_HIDEREADONLY, "dat文件(*.dat)|*.dat|所有文件 (*.*)|*.*||", m_parent);
    if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty())
        return false;
    return ReadDatFile(dialog.GetPathName());
}

bool CStudyImporter::ReadDatFile(const CString& path) {
    // With m_channelCount at 36, 22 columns are read and the last loop fills channels 22 to 35.
    const int channels = std::clamp(m_channelCount, 0, (int)kDatChannelLimit);
    std::vector<std::vector<int>> columns(channels);
    try {
        CStdioFile file(path, CFile::modeRead | CFile::shareDenyWrite);
        CString line;
        bool header = true;
        while (file.ReadString(line)) {
            if (header) {
                header = false;
                continue;
            }
            // Field 0 is the time stamp; fields 1 to C are the channels.
            const std::vector<CString> fields = SplitFields(line, ' ');
            // A short line fills only the leading channels, so columns may differ in length: 5
            // fields give channels 0 to 3. Surplus fields are ignored.
            const int taken = std::min((int)fields.size(), channels + 1);
            for (int k = 1; k < taken; ++k)
                columns[k - 1].push_back(ParseInt(fields[k]));
        }
        file.Close();
    } catch (CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_ICONEXCLAMATION);
        return false;
    }

    if ((int)m_studySamples.size() < std::max(m_channelCount, channels))
        m_studySamples.resize(std::max(m_channelCount, channels));
    for (int c = 0; c < channels; ++c)
        m_studySamples[c].insert(m_studySamples[c].end(), columns[c].begin(), columns[c].end());
    // Channels beyond those of the file repeat the first ones.
    for (int k = kDatChannelLimit; k < m_channelCount; ++k) {
        // Channel 22 repeats channel 0, and channel 35 channel 13. The source index is below k, so
        // that channel already has its new samples.
        const std::vector<int>& source = m_studySamples[k % kDatChannelLimit];
        const size_t count = std::min(m_studySamples[0].size(), source.size());
        m_studySamples[k].insert(m_studySamples[k].end(), source.begin(), source.begin() + (long)count);
    }
    return true;
}
