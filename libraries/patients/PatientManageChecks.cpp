// The checks of a patient record before it is saved, the age from the birth date and the
// infant mark.
#include <cstring>

#include "libraries/patients/FolvaneGlobals.h"
#include "libraries/patients/PatientInputFilter.h"
#include "libraries/patients/PatientManage.h"
#include "platform/base/CTime.h"
#include "resources/Folvane/resource.h"

namespace {

// IsInfantRecord and the infant check look for the word without the leading blank, so a word typed
// by hand counts as well as the appended mark.
const char* const kInfantWord = "婴幼儿";
const char* const kInfantMark = " 婴幼儿";
const char* const kForbiddenChars = "\\/:*?\"<>|";

constexpr int kBirthDateLength = 8;

// Year, month and day of a birth date "YYYYMMDD"; FALSE for another form or an impossible date.
bool ReadBirthDate(const CString& text, int& year, int& month, int& day) {
    // The parts below are cut at fixed offsets, so the text must have exactly eight characters.
    if (text.GetLength() != kBirthDateLength)
        return false;
    // Digits only, because atoi would otherwise skip a blank, accept a sign or stop early and
    // return a plausible number.
    for (int i = 0; i < kBirthDateLength; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    // "20240315" gives 2024, 3 and 15.
    year = atoi(text.Left(4));
    month = atoi(text.Mid(4, 2));
    day = atoi(text.Mid(6, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

} // namespace

bool CPatientManage::IsValidInputChar(BYTE c, BOOL asciiOnly) {
    // Permitted symbols and ASCII letters and digits pass in both modes; asciiOnly only decides
    // whether the bytes of GBK text pass too.
    if (IsAllowedSymbolChar(c) || IsAsciiAlnum(c))
        return true;
    return !asciiOnly && IsGbkTextByte(c);
}

bool CPatientManage::ContainsInvalidChar(const char* text, BOOL asciiOnly) {
    if (!text)
        return false;
    // The test goes byte by byte, so both halves of a double-byte character must pass on their
    // own. The cast keeps bytes from 0x80 up from arriving as negative values. Null and empty text
    // count as having nothing invalid.
    for (const char* p = text; *p; ++p)
        if (!IsValidInputChar((BYTE)*p, asciiOnly))
            return true;
    return false;
}

bool CPatientManage::IsInfantRecord() const { return !m_remark.IsEmpty() && m_remark.Find(kInfantWord) >= 0; }

// 2024 and 2000 are leap years, 1900 is not.
bool CPatientManage::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int CPatientManage::CalcAgeFromBirthDate(int year, int month, int day, BOOL& yearsMode) {
    const CTime today = CTime::GetCurrentTime();
    const int y = today.GetYear(), m = today.GetMonth(), d = today.GetDay();
    // The difference of the years is one too high until this year's birthday. Born 2020-08-20 and
    // asked on 2024-03-15: 4, less 1 because March is before August, so 3, and yearsMode is TRUE.
    int years = y - year;
    if (m < month || (m == month && d < day))
        --years;
    if (years >= 3) {
        yearsMode = TRUE;
        return years;
    }
    yearsMode = FALSE;
    // Below three years the calendar months count and the day is ignored: born 2023-11-30 and
    // asked on 2024-03-01 gives 12 + (3 - 11) = 4. A birth date in the future can make this
    // negative, which OnKillfocusBirthDate cuts to 0.
    return (y - year) * 12 + (m - month);
}

// Works on the members, so OnSave calls UpdateData(TRUE) first. The first check that fails shows
// its message and ends the run, so the user sees one message at a time.
BOOL CPatientManage::CheckRecord() {
    const auto refuse = [this](const char* text) {
        Inform(text);
        return FALSE;
    };
    if (m_patientId.IsEmpty() || m_patientName.IsEmpty() || m_sex.IsEmpty() || m_complaint.IsEmpty())
        return refuse("带*信息不能为空！");
    // The character checks read the text straight from the controls, not from the members. The
    // number may hold ASCII only, the name also GBK text.
    CString number;
    GetDlgItemText(IDC_EDIT_PATIENT_ID, number);
    if (ContainsInvalidChar(number.Left(511), TRUE))
        return refuse("病人编号输入不规范，不能包含特殊字符及中文");
    CString name;
    GetDlgItemText(IDC_EDIT_PATIENT_NAME, name);
    if (ContainsInvalidChar(name, FALSE))
        return refuse("病人姓名输入不规范，不能包含特殊字符");
    if (m_patientId.IsEmpty() || m_patientId.FindOneOf(kForbiddenChars) >= 0)
        return refuse(CString("病人编号输入不规范，不能包含") + kForbiddenChars + "等字符");
    if (m_patientName.IsEmpty() || m_patientName.FindOneOf(kForbiddenChars) >= 0)
        return refuse(CString("病人姓名输入不规范，不能包含") + kForbiddenChars + "等字符");
    // Both ends are allowed. For an infant m_age holds months, and the same range applies to them.
    if (m_age < 0 || m_age > 150)
        return refuse("年龄录入超出范围，应为0~150之间");
    return TRUE;
}

void CPatientManage::ShowSaveError(const _com_error& e) {
    CString text;
    // Description is the provider's text, ErrorMessage the system's text for the HRESULT. The cast
    // is needed because Format takes variable arguments and would not convert the _bstr_t itself.
    text.Format("错误描述：%s\n错误消息%s", (const char*)e.Description(), e.ErrorMessage());
    MessageBox(text);
}

void CPatientManage::OnSave() {
    if (!UpdateData(TRUE) || !CheckRecord())
        return;
    // m_modifyMode alone decides between changing the row with this number and adding a new one.
    if (m_modifyMode)
        UpdateRecord();
    else
        InsertRecord();
}

void CPatientManage::UpdateRecord() {
    if (!UpdateData(TRUE))
        return;
    if (m_patientId.IsEmpty() || m_patientName.IsEmpty()) {
        Inform("病人编号和姓名不可为空！");
        return;
    }
    try {
        // The values are bound by position: their order must follow the SET list, with the patient
        // number last for the WHERE clause. The number only finds the row and is not itself
        // changed.
        Execute("UPDATE Patient SET 病人名称 = ?, 性别 = ?, 年龄 = ?, 身高 = ?, 体重 = ?, 出生年月 = ?, 婚否 = ?, "
                "住址 = ?, 联系方式 = ?, 主要症状 = ?, 住院号 = ?, 备注 = ?, 申请科室 = ?, 床号 = ?, 就诊卡号 = ? "
                "WHERE 病人编号 = ?",
                {_variant_t(m_patientName), _variant_t(m_sex), _variant_t(m_age), _variant_t(m_height),
                 _variant_t(m_weight), _variant_t(m_birthDate), _variant_t(m_married), _variant_t(m_address),
                 _variant_t(m_contact), _variant_t(m_complaint), _variant_t(m_inpatientNo), _variant_t(m_remark),
                 _variant_t(m_department), _variant_t(m_bedNumber), _variant_t(m_outpatientNo),
                 _variant_t(m_patientId)});
    } catch (_com_error& e) {
        ShowSaveError(e);
        // Modify mode and the input fields stay as they are after an error, so the user can
        // correct the record and save again.
        return;
    }
    LoadPatientList();
    Inform("数据修改成功！");
    m_modifyMode = FALSE;
    EnableInputFields(FALSE);
    EnableButton(IDC_BUTTON_SAVE, FALSE);
    EnableButton(IDC_BUTTON_MODIFY, FALSE);
}

void CPatientManage::InsertRecord() {
    // Only 0 lets the insert go on: 1 means the number is taken, and -1 means the query failed, so
    // nothing is known about duplicates.
    const int found = CheckPatientExists("SELECT 病人编号 FROM Patient WHERE 病人编号 = ?", m_patientId);
    if (found != 0) {
        Inform(found == 1 ? "病人编号已经存在，请重新录入" : "查询病人编号时出错，请重新录入");
        return;
    }
    try {
        // Sixteen columns and values, paired by position. Here 就诊卡号 follows 住院号, while the UPDATE
        // has it at the end of its SET list, so the two value lists cannot be exchanged.
        Execute("INSERT INTO Patient (病人编号, 病人名称, 性别, 年龄, 身高, 体重, 出生年月, 婚否, 住址, 联系方式, "
                "主要症状, 住院号, 就诊卡号, 备注, 申请科室, 床号) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {_variant_t(m_patientId), _variant_t(m_patientName), _variant_t(m_sex), _variant_t(m_age),
                 _variant_t(m_height), _variant_t(m_weight), _variant_t(m_birthDate), _variant_t(m_married),
                 _variant_t(m_address), _variant_t(m_contact), _variant_t(m_complaint), _variant_t(m_inpatientNo),
                 _variant_t(m_outpatientNo), _variant_t(m_remark), _variant_t(m_department), _variant_t(m_bedNumber)});
    } catch (_com_error& e) {
        ShowSaveError(e);
        return;
    }
    LoadPatientList();
    Inform("数据新增成功！");
    EnableButton(IDC_BUTTON_SAVE, FALSE);
    EnableInputFields(FALSE);
}

void CPatientManage::OnKillfocusBirthDate() {
    // An empty birth date is allowed and leaves the age as typed.
    if (!UpdateData(TRUE) || m_birthDate.IsEmpty())
        return;
    int year = 0, month = 0, day = 0;
    if (!ReadBirthDate(m_birthDate, year, month, day)) {
        MessageBox("输入出生年月格式错误，请重新输入", "信息提示...", MB_OK | MB_ICONINFORMATION);
        return;
    }
    BOOL yearsMode = TRUE;
    m_age = std::max(CalcAgeFromBirthDate(year, month, day, yearsMode), 0);
    // An age counted in months marks the record as an infant's.
    SetInfantState(!yearsMode);
    // This is only a warning: the calculated age is shown all the same, and saving refuses it only
    // above 150.
    if (m_age > 120)
        MessageBox("输入出生年月中的年份超出范围，请重新输入", "信息提示...", MB_OK | MB_ICONINFORMATION);
    UpdateData(FALSE);
}

void CPatientManage::OnInfantCheck() {
    // What was typed stays: the controls are read before the members are shown again.
    const bool checked = m_infantCheck && m_infantCheck->GetCheck() == BST_CHECKED;
    if (!UpdateData(TRUE))
        return;
    const CTime today = CTime::GetCurrentTime();
    // Year * 12 + month turns an age in months into one subtraction. March 2024 is 24291 and
    // November 2022 is 24275, so the age is 16 months, or 16 / 12 = 1 year when the box is not
    // checked.
    const int months = today.GetYear() * 12 + today.GetMonth();
    int year = 0, month = 0, day = 0;
    const bool dated = ReadBirthDate(m_birthDate, year, month, day);
    if (checked) {
        // The mark is added only when the word is not there yet, so checking the box again does
        // not repeat it.
        if (m_remark.IsEmpty() || m_remark.Find(kInfantWord) < 0)
            m_remark += kInfantMark;
        // Without a readable birth date the age keeps its number; only the label and the remark
        // follow the box.
        if (dated)
            m_age = std::max(months - (year * 12 + month), 0);
    } else {
        if (!m_remark.IsEmpty())
            m_remark.Replace(kInfantMark, "");
        if (dated)
            m_age = std::max((months - (year * 12 + month)) / 12, 0);
    }
    SetDlgItemText(IDC_STATIC_AGE, checked ? "月龄*" : "年龄*");
    UpdateData(FALSE);
}
