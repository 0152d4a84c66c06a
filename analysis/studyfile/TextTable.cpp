/*
 * Loads a tab-separated text file into a fixed table, turned on its side: each line becomes a
 * column and each field a row. Cancelling the dialog leaves the table as it was.
 */
#include "analysis/studyfile/TextTable.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "analysis/studyfile/StudyImporter.h"
#include "platform/base/CFile.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"

void CTextTable::ReadTextFile() {
    CFileDialog dialog(TRUE, ".txt", nullptr, OFN_HIDEREADONLY, "txt文件(*.txt)|*.txt|所有文件 (*.*)|*.*||", m_parent);
    if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty())
        return;
    ReadTextTable(dialog.GetPathName());
}

bool CTextTable::ReadTextTable(const CString& path) {
    // Cleared before the file is opened, so a shorter file leaves no old values behind.
    std::memset(m_values, 0, sizeof m_values);
    try {
        CStdioFile file(path, CFile::modeRead | CFile::shareDenyWrite);
        CString line;
        for (int i = 0; file.ReadString(line); ++i) {
            const int column = i + 1;
            // The header is skipped and the second line fills column 2, so columns 0 and 1 stay 0.
            if (i == 0 || column >= kColumns)
                continue;
            const std::vector<CString> fields = SplitFields(line, '\t');
            // Field 0 is passed over, so 25 fields fill the 24 rows.
            const int taken = std::min((int)fields.size(), kRows + 1);
            for (int k = 1; k < taken; ++k)
                m_values[k - 1][column] = CStudyImporter::ParseInt(fields[k]);
        }
        file.Close();
    } catch (CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
