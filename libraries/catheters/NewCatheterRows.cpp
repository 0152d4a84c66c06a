// The rows the catheter dialog writes: a new catheter with its sensor rows, and the use state.
#include "libraries/catheters/CatheterRows.h"
#include "libraries/catheters/NewCatheter.h"
#include "platform/db/Ado.h"
#include "platform/ui/MessageBox.h"
#include "resources/Sondrel/resource.h"

// The steps run in a fixed order: number check, master row, waiting picture, sensor rows, list.
// Nothing here joins them into one transaction or catches an error, so a failing statement leaves
// the earlier rows in place and passes its exception to the caller.
void CNewCatheter::WriteNewCatheter() {
    const int number = CatheterNumber();
    // Another catheter may have taken the number since it was proposed.
    if (CCatheterRows::MasterRowByNumber(number).HasRows()) {
        MessageBox("该导管编号已存在，请点击新建重新获取导管编号！", "信息提示", MB_OK);
        return;
    }
    const int useState = IsDlgButtonChecked(IDC_CHECK_USE_STATE) ? 1 : 0;
    // No columns are named, so the sixteen values must follow the table's own column order. The
    // eighth, the picture, starts as NULL.
    CCatheterStatement master("INSERT INTO 导管主表 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    master << number << m_catheterName << m_model << m_pressureCount << m_impedanceCount << m_phCount
           << m_temperatureCount << _variant_t::Null() << m_ratio << m_unit << m_manometryMode << 1.0f << 0.0f
           << 1.0f << useState << CCatheterRows::MatrixColumnCount(m_manometryMode, m_model);
    master.Execute();
    // An enabled button means a picture was chosen but not yet stored. The master row has to exist
    // by now, because StoreCatheterPicture only updates.
    if (GetDlgItem(IDC_BUTTON_SAVE_PICTURE)->IsWindowEnabled())
        StoreCatheterPicture();
    MessageBox("导管主表数据新增成功！", "信息提示", MB_OK);

    const CString region = CCatheterRows::RegionLabel(m_catheterName);
    int matrixRows = 0;
    const char* const* matrix = CCatheterRows::UsesMatrixTable(m_catheterName, m_model)
                                    ? CCatheterRows::MatrixTable(m_manometryMode, m_model, &matrixRows)
                                    : nullptr;
    // Shared by reference across the four calls, so numbering goes on from kind to kind: two
    // pressure, one impedance and one temperature sensor get 1, 2, 3 and 4.
    int serial = 0;
    InsertSensorRows(number, serial, kPressureKind, 'P', m_pressureCount, region, matrix, matrixRows);
    InsertSensorRows(number, serial, kImpedanceKind, 'I', m_impedanceCount, region, nullptr, 0);
    InsertSensorRows(number, serial, kPhKind, 'H', m_phCount, region, nullptr, 0);
    InsertSensorRows(number, serial, kTemperatureKind, 'T', m_temperatureCount, region, nullptr, 0);
    MessageBox("导管从表数据新增成功！", "信息提示", MB_OK);
    LoadCatheterList();
    GetDlgItem(IDC_BUTTON_SAVE)->EnableWindow(FALSE);
}

// Writes one row for each sensor of a kind. A row already there with the same number, serial and
// kind is kept as it is, and the serial still advances past it. A count of zero writes nothing and
// leaves the serial unchanged.
void CNewCatheter::InsertSensorRows(int number, int& serial, const char* kind, char letter, int count,
                                    const CString& region, const char* const* matrix, int matrixRows) {
    for (int i = 1; i <= count; ++i) {
        ++serial;
        CCatheterStatement existing("SELECT * FROM 导管从表 WHERE 导管编号 = ? AND 序号 = ? AND 传感器类型 = ?");
        existing << number << serial << kind;
        if (existing.HasRows())
            continue;
        // The matrix may have fewer rows than there are sensors. With 12 sensors and 9 matrix
        // rows, sensors 10 to 12 get an empty position.
        const CString position = matrix && i <= matrixRows ? CString(matrix[i - 1]) : CString();
        CCatheterRows::SensorRowInsert(number, serial, kind, CCatheterRows::ChannelName(letter, count, i), region, 1.0,
                                       position)
            .Execute();
    }
}

// Changes the state column alone, so the sensor rows and the other master values stay as saved.
// Database errors pass to the caller.
void CNewCatheter::UpdateUseState() {
    CCatheterStatement update("UPDATE 导管主表 SET 状态 = ? WHERE 导管编号 = ?");
    update << (IsDlgButtonChecked(IDC_CHECK_USE_STATE) ? 1 : 0) << CatheterNumber();
    update.Execute();
}
