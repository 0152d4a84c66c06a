// Import of catheter parameter files (.sc) into the catheter tables, and their copy in CPFile.
#include <cmath>

#include "libraries/catheters/CatheterGlobals.h"
#include "libraries/catheters/CatheterParameterFile.h"
#include "libraries/catheters/CatheterRows.h"
#include "libraries/catheters/NewCatheter.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"
#include "resources/Sondrel/resource.h"

namespace {

struct StudyTypeCode {
    const char* codes[2];
    const char* catheterName;
    const char* region;
};

const StudyTypeCode kStudyTypes[] = {
    {{"ESO", "E"}, "食管测压", "食管体部"},     {{"ODS", "O"}, "ODDIS测压", "胆管括约肌"},
    {{"DUO", "D"}, "十二指肠测压", "十二指肠体部"}, {{"COL", "C"}, "结肠测压", "升结肠"},
    {{"ANO", "A"}, "肛直肠测压", "内括约肌"},   {{"BIO", "B"}, "生物反馈", "内括约肌"},
};

const StudyTypeCode* FindStudyType(const CString& code) {
    for (const StudyTypeCode& type : kStudyTypes)
        if (code == type.codes[0] || code == type.codes[1])
            return &type;
    return nullptr;
}

// Widening first and then rounding removes float residue: 1.15f widens to about 1.14999998,
// becomes 115 after scaling and is returned as 1.15.
double TwoDecimals(float value) { return std::round((double)value * 100.0) / 100.0; }

} // namespace

void CNewCatheter::OnImportCatheterFile() { ImportCatheterFile(); }

void CNewCatheter::ImportCatheterFile() {
    if (MessageBox("导入导管参数将覆盖原有导管配置信息，是否继续？", nullptr, MB_YESNO) != IDYES)
        return;
    CFileDialog dialog(TRUE, ".sc", nullptr, OFN_HIDEREADONLY, ".sc文件(*.sc)|*.sc|所有文件(*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    const CString fileName = dialog.GetFileName();
    if (path.IsEmpty()) {
        MessageBox("SC格式文件不存在或非法路径");
        return;
    }
    try {
        CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&file, CArchive::load, 4096);
        // The test comes last, so an empty file still goes through Read and fails there instead of
        // reporting success. Each block is executed before the next is read, so later blocks see
        // its number as taken.
        do {
            if (!ImportBlock(ar))
                return;
        } while (ar.BytesLeft() > 0);
        MessageBox("导管数据导入成功！", "信息提示", MB_OK);
        // The source is still open here; both handles only read and deny only writing, so the
        // second open is compatible.
        CopyToCatheterFolder(path, fileName);
        LoadCatheterList();
        GetDlgItem(IDC_BUTTON_SAVE)->EnableWindow(FALSE);
        ar.Close();
        file.Close();
    } catch (CException& e) {
        AfxMessageBox(e.GetErrorMessage());
    }
}

// Works in three steps: parse the block, queue its statements, then execute them. A refusal in the
// first two leaves the database unchanged, because QueueBlock itself runs only queries.
BOOL CNewCatheter::ImportBlock(CArchive& ar) {
    CCatheterParameterFile block;
    CString message, caption;
    if (!block.Read(ar, message, caption)) {
        MessageBox(message, caption.IsEmpty() ? nullptr : (const char*)caption, MB_OK);
        return FALSE;
    }
    std::vector<CCatheterStatement> queue;
    try {
        if (!QueueBlock(block, queue))
            return FALSE;
    } catch (_com_error& e) {
        MessageBox(e.Description(), nullptr, MB_OK);
        return FALSE;
    }
    if (queue.empty()) {
        MessageBox("读取配置文件异常", "信息提示", MB_OK);
        return FALSE;
    }
    try {
        for (const CCatheterStatement& statement : queue) {
            // Cleared again on both the success and the error path, so no statement text is left
            // behind after the import.
            g_importPath = statement.Text();
            statement.Execute();
        }
        g_importPath.Empty();
    } catch (_com_error& e) {
        g_importPath.Empty();
        ShowDatabaseError(e, "导入导管文件:%s");
        GetDlgItem(IDC_BUTTON_SAVE)->EnableWindow(FALSE);
        return FALSE;
    }
    return TRUE;
}

BOOL CNewCatheter::QueueBlock(const CCatheterParameterFile& block, std::vector<CCatheterStatement>& queue) {
    CCatheterStatement sameModel("SELECT * FROM 导管主表 WHERE 导管型号 = ?");
    sameModel << block.mCatheterID;
    if (sameModel.HasRows()) {
        // Queued before the master delete because its subquery finds the numbers through the
        // master rows; in reverse order it would match nothing and leave the sensor rows behind.
        CCatheterStatement sensors("DELETE FROM 导管从表 WHERE 导管编号 IN (SELECT 导管编号 FROM 导管主表 WHERE 导管型号 = ?)");
        sensors << block.mCatheterID;
        CCatheterStatement masters("DELETE FROM 导管主表 WHERE 导管型号 = ?");
        masters << block.mCatheterID;
        queue.push_back(sensors);
        queue.push_back(masters);
    }
    const StudyTypeCode* type = FindStudyType(block.mCatheterType);
    // The deletes queued above are dropped with the queue, so an unknown type does not cost the
    // stored catheter.
    if (!type) {
        MessageBox("非法文件，不允许写入导管配置数据表", nullptr, MB_OK);
        return FALSE;
    }
    // The queued deletes have not run yet, so the replaced catheter's number still counts as
    // taken: with 1 to 5 stored and number 3 being replaced, the new one gets 6.
    const int number = CCatheterRows::FindFreeCatheterNumber();
    if (number == 0) {
        // Every number is taken; a catheter numbered 0 would be listed under no number.
        MessageBox("导管编号1~199已全部使用，无法导入导管！", "信息提示", MB_OK);
        return FALSE;
    }

    CCatheterStatement master(
        "INSERT INTO 导管主表 (导管编号, 导管名称, 导管型号, Pressure传感器数, Impedance传感器数, pH传感器数, "
        "Temperature传感器数, 比例, 单位, 测压方式, 温度基线, 温度线性, 放大系数, 3D矩阵列数) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The values must match the column list one for one. The block has no pH count, hence the
    // literal 0.
    master << number << type->catheterName << block.mCatheterID << block.pNumber << block.iNumber << 0
           << block.tNumber << 100 << "mmHg" << (block.IsSolid() ? "固态" : "液态") << block.mTbaseline << block.mTk
           << block.mHardwareAmp << block.cNumber;
    queue.push_back(master);

    // One sequence runs through all kinds: with 22 pressure and 12 impedance sensors, the
    // impedance rows take 23 to 34.
    int serial = 0;
    auto queueRow = [&](const char* kind, const CString& channel, double spacing, const CString& matrix) {
        ++serial;
        CCatheterStatement existing("SELECT * FROM 导管从表 WHERE 导管编号 = ? AND 序号 = ?");
        existing << number << serial;
        // A number is free when it has no master row, yet sensor rows may remain under it; these
        // are removed before the insert.
        if (existing.HasRows()) {
            CCatheterStatement remove("DELETE FROM 导管从表 WHERE 导管编号 = ? AND 序号 = ?");
            remove << number << serial;
            queue.push_back(remove);
        }
        queue.push_back(CCatheterRows::SensorRowInsert(number, serial, kind, channel, type->region, spacing, matrix));
    };
    for (int i = 1; i <= block.pNumber; ++i) {
        // Row 1 takes the first spacing, row i from 2 on the value numbered pNumber − i + 1.
        const float spacing = block.pd[i == 1 ? 0 : block.pNumber - i];
        // Positions are taken in file order, unlike the descending channel names; without a matrix
        // pp is empty and so is the text.
        const CString matrix = i <= (int)block.pp.size() ? block.pp[i - 1] : CString();
        queueRow(kPressureKind, CCatheterRows::ChannelName('P', block.pNumber, i), TwoDecimals(spacing), matrix);
    }
    for (int j = 1; j <= block.iNumber; ++j)
        queueRow(kImpedanceKind, CCatheterRows::ChannelName('I', block.iNumber, j), 1.0, CString());
    for (int m = 1; m <= block.tNumber; ++m)
        queueRow(kTemperatureKind, CCatheterRows::ChannelName('T', block.tNumber, m), 1.0, CString());
    return TRUE;
}

void CNewCatheter::CopyToCatheterFolder(const CString& path, const CString& fileName) {
    // Declared outside the try so that the handler can abort a partly written copy. A failure here
    // is only reported; the imported rows stay.
    CFile copy;
    try {
        CFile source(path, CFile::modeRead | CFile::shareDenyWrite);
        // Only the last component of the name, so that the copy stays inside the folder.
        const CString name = source.GetFileName();
        if (name.IsEmpty() || name == "." || name == "..")
            throw CFileException(CFileException::badPath, fileName);
        const CString folder = GetProgramFolder() + "\\CPFile";
        if (!PathIsDirectory(folder))
            CreateDirectory(folder);
        const CString target = folder + "\\" + name;
        if (PathFileExists(target) &&
            MessageBox("该导管配置文件已经存在,点击YES替换后,无法恢复,请确认？", nullptr, MB_YESNO) != IDYES)
            return;
        CFileException error;
        // This form of Open returns FALSE instead of throwing, so the error is thrown here to
        // reach the same handler.
        if (!copy.Open(target, CFile::modeCreate | CFile::modeWrite, &error))
            throw error;
        char buffer[4096];
        // The last chunk may be shorter: 10000 bytes are copied as 4096, 4096 and 1808.
        for (UINT n; (n = source.Read(buffer, sizeof buffer)) > 0;)
            copy.Write(buffer, n);
        copy.Close();
    } catch (CException&) {
        copy.Abort();
        MessageBox(CString("文件复制失败:") + fileName, nullptr, MB_OK);
    }
}
