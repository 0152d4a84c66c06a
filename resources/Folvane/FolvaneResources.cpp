// Dialog templates of the patient management library.
#include "platform/ui/ListViewTypes.h"
#include "platform/ui/ResourceTable.h"
#include "resources/Folvane/resource.h"

namespace {

// Carries no WS_VISIBLE, so a control built from this alone is created hidden until code shows it.
constexpr DWORD kChild = WS_CHILD | WS_TABSTOP;
constexpr DWORD kShown = kChild | WS_VISIBLE;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
// WS_DISABLED makes the record fields start greyed out, so the user can't type until code enables
// them.
constexpr DWORD kField = kShown | WS_BORDER | ES_AUTOHSCROLL | WS_DISABLED;
// Shared by labels that are never looked up by number, since one value on several controls can't
// single any of them out.
constexpr UINT kNoId = 0xFFFF;
// Date picker styles: short date format (0), right-aligned.
constexpr DWORD kDateRightAlign = 0x0020;

// Label and field columns of the record area.
// The second column leaves room for the birth-date hint of the first.
constexpr short kLabelX[] = {7, 156, 289, 422};
// Each field starts 43 units right of its label, which leaves 3 units after a label 40 wide (7 +
// 40 = 47, field at 50). Change both arrays together.
constexpr short kFieldX[] = {50, 199, 332, 465};
// Rows are 18 units apart and fields 13 high, leaving a gap of 5.
constexpr short kRowY[] = {10, 28, 46, 64, 82};

// Column must be 0 to 3 and row 0 to 4, as the arrays are indexed unchecked. The 2 added units
// centre a 9-high label on a 13-high field. The sum is an int, so the cast is needed to avoid a
// narrowing error inside the braces.
DialogItemTemplate Label(const char* text, int column, int row, UINT id = kNoId) {
    return {WC_STATIC, text, id, kLabel, kLabelX[column], (short)(kRowY[row] + 2), 40, 9};
}

DialogItemTemplate Field(UINT id, int column, int row, short width = 80) {
    return {WC_EDIT, "", id, kField, kFieldX[column], kRowY[row], width, 13};
}

// For a Win32 drop-down combo box the height includes the opened list, hence 80 here against 13
// for a field.
DialogItemTemplate Combo(UINT id, DWORD kind, int column, int row, short width = 80) {
    return {WC_COMBOBOX, "", id, kShown | kind | WS_VSCROLL | WS_DISABLED, kFieldX[column], kRowY[row], width, 80};
}

void AddFolvaneResources() {
    // Wide items end where column 3 ends: the complaint box at 199 + 346 = 545 and the remark at
    // 332 + 213 = 545, like 465 + 80. The birth date is cut to 45 so that it stops at 95, before
    // the hint at 97. Win32 moves the Tab focus in item order, so a new control belongs where the
    // user should reach it.
    ResourceTable::AddDialog(
        {IDD_PATIENT_MANAGE, "病人信息管理", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 556,
         330, "MS Shell Dlg", 9,
         {Label("病人编号*", 0, 0), Field(IDC_EDIT_PATIENT_ID, 0, 0),
          Label("病人姓名*", 1, 0), Field(IDC_EDIT_PATIENT_NAME, 1, 0),
          Label("性  别*", 2, 0), Combo(IDC_COMBO_SEX, CBS_DROPDOWNLIST, 2, 0),
          Label("年 龄*", 3, 0, IDC_STATIC_AGE), Field(IDC_EDIT_AGE, 3, 0, 40),
          {WC_BUTTON, "婴幼儿", IDC_CHECK_INFANT, kShown | BS_AUTOCHECKBOX | WS_DISABLED, 509, 11, 40, 10},
          Label("出生年月", 0, 1), Field(IDC_EDIT_BIRTH_DATE, 0, 1, 45),
          {WC_STATIC, "如：19991010", kNoId, kLabel, 97, 30, 58, 9},
          Label("身  高", 1, 1), Field(IDC_EDIT_HEIGHT, 1, 1),
          Label("体  重", 2, 1), Field(IDC_EDIT_WEIGHT, 2, 1),
          Label("婚  否", 3, 1), Combo(IDC_COMBO_MARRIED, CBS_DROPDOWNLIST, 3, 1),
          Label("联系方式", 0, 2), Field(IDC_EDIT_CONTACT, 0, 2),
          Label("住院号", 1, 2), Field(IDC_EDIT_INPATIENT_NO, 1, 2),
          Label("门诊号", 2, 2), Field(IDC_EDIT_OUTPATIENT_NO, 2, 2),
          Label("床  号", 3, 2), Field(IDC_EDIT_BED_NO, 3, 2),
          Label("申请科室", 0, 3), Field(IDC_EDIT_DEPARTMENT, 0, 3),
          Label("主  诉*", 1, 3), Combo(IDC_COMBO_COMPLAINT, CBS_DROPDOWN | ES_AUTOHSCROLL, 1, 3, 346),
          Label("住  址", 0, 4), Field(IDC_EDIT_ADDRESS, 0, 4, 213),
          Label("备  注", 2, 4), Field(IDC_EDIT_REMARK, 2, 4, 213),
          {WC_STATIC, "查询关键字", kNoId, kLabel, 7, 107, 40, 9},
          {WC_COMBOBOX, "", IDC_COMBO_SEARCH_FIELD, kShown | CBS_DROPDOWNLIST | WS_VSCROLL, 50, 105, 70, 120},
          {WC_STATIC, "关键字", kNoId, kLabel, 127, 107, 26, 9},
          {WC_EDIT, "", IDC_EDIT_KEYWORD, kShown | WS_BORDER | ES_AUTOHSCROLL, 155, 105, 80, 13},
          {WC_BUTTON, "查询", IDC_BUTTON_SEARCH, kShown | BS_PUSHBUTTON, 241, 104, 40, 15},
          {WC_BUTTON, "新  建", IDC_BUTTON_NEW, kShown | BS_PUSHBUTTON, 296, 104, 40, 15},
          {WC_BUTTON, "保  存", IDC_BUTTON_SAVE, kShown | BS_PUSHBUTTON | WS_DISABLED, 341, 104, 40, 15},
          {WC_BUTTON, "修  改", IDC_BUTTON_MODIFY, kShown | BS_PUSHBUTTON | WS_DISABLED, 386, 104, 40, 15},
          {WC_BUTTON, "删  除", IDC_BUTTON_DELETE, kShown | BS_PUSHBUTTON, 431, 104, 40, 15},
          {WC_BUTTON, "关  闭", IDC_BUTTON_CLOSE, kShown | BS_DEFPUSHBUTTON, 476, 104, 40, 15},
          {WC_BUTTON, "统  计", IDC_BUTTON_STATISTICS, kChild | BS_PUSHBUTTON, 476, 86, 40, 15},
          {WC_LISTVIEW, "", IDC_LIST_PATIENT, kShown | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 7, 126, 542, 197}}});
    // The two date pickers come first, so Tab visits the range before the buttons.
    ResourceTable::AddDialog(
        {IDD_PATIENT_EXPORT, "统计", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 220, 62,
         "MS Shell Dlg", 9,
         {{WC_STATIC, "日期", kNoId, kLabel, 7, 12, 18, 9},
          {WC_DATETIMEPICK, "", IDC_DATE_START, kShown | kDateRightAlign, 28, 10, 80, 14},
          {WC_STATIC, "  -", kNoId, kLabel, 110, 12, 14, 9},
          {WC_DATETIMEPICK, "", IDC_DATE_END, kShown | kDateRightAlign, 126, 10, 80, 14},
          {WC_BUTTON, "导  出", IDC_BUTTON_EXPORT, kShown | BS_DEFPUSHBUTTON, 56, 38, 45, 15},
          {WC_BUTTON, "取  消", IDC_BUTTON_CANCEL_EXPORT, kShown | BS_PUSHBUTTON, 118, 38, 45, 15}}});
}

// Constructed during static initialisation, which hands over the function without any other code
// naming it. The order relative to objects in other source files is unspecified, so the function
// should not rely on them.
const ResourceRegistration registration(AddFolvaneResources);

} // namespace
