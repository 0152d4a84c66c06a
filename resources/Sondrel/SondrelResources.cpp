// Dialog template of the catheter configuration library.
#include "platform/ui/ListViewTypes.h"
#include "platform/ui/ResourceTable.h"
#include "resources/Sondrel/resource.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_TABSTOP;
constexpr DWORD kShown = kChild | WS_VISIBLE;
// Leaves out WS_TABSTOP, so the Tab key skips labels.
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kEdit = kShown | WS_BORDER | ES_AUTOHSCROLL;
// CBS_DROPDOWNLIST limits the user to the listed entries, with no free text.
constexpr DWORD kList = kShown | WS_VSCROLL | CBS_DROPDOWNLIST;
// The same value as the picture label's ID, so that label shares its number with the plain
// captions and can't be singled out by it.
constexpr UINT kNoId = IDC_LABEL_PICTURE;

// Sensor counts sit in four groups 101 units apart (7, 108, 209, 310), each with its edit box 57
// units after the label. Their labels have IDs of their own, unlike the other captions of the
// visible rows, so code can address them one by one.
void AddSondrelResources() {
    // The right-hand column from 436 to 509 holds two hidden sets: the code label, edit box and
    // choose button, and the picture with its label. The picture covers heights 20 to 90, over the
    // edit box at 30 and the button at 74, so only one set fits at a time. The unit list has
    // CBS_SORT, so an entry's index follows the alphabet and not the order of insertion. Save and
    // Modify start disabled, while the input fields start enabled, except that the catheter number
    // is read-only.
    ResourceTable::AddDialog(
        {IDD_NEWCATHETER, "新建导管", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 516,
         251, "MS Shell Dlg", 12,
         {{WC_STATIC, "导管编号：", kNoId, kLabel, 7, 10, 40, 10},
          {WC_EDIT, "", IDC_EDIT_CATHETER_NUMBER, kEdit | ES_READONLY, 50, 8, 70, 14},
          {WC_STATIC, "导管名称：", kNoId, kLabel, 130, 10, 40, 10},
          {WC_COMBOBOX, "", IDC_COMBO_CATHETER_NAME, kList, 173, 8, 80, 14},
          {WC_STATIC, "测压方式：", kNoId, kLabel, 263, 10, 40, 10},
          {WC_COMBOBOX, "", IDC_COMBO_MANOMETRY_MODE, kList, 306, 8, 60, 14},
          {WC_STATIC, "导管型号：", kNoId, kLabel, 7, 32, 40, 10},
          {WC_EDIT, "", IDC_EDIT_MODEL, kEdit, 50, 30, 70, 14},
          {WC_STATIC, "比例：", kNoId, kLabel, 130, 32, 40, 10},
          {WC_EDIT, "", IDC_EDIT_RATIO, kEdit, 173, 30, 80, 14},
          {WC_BUTTON, "使用状态", IDC_CHECK_USE_STATE, kShown | BS_AUTOCHECKBOX, 376, 10, 50, 10},
          {WC_STATIC, "单位：", kNoId, kLabel, 263, 32, 40, 10},
          {WC_COMBOBOX, "", IDC_COMBO_UNIT, kList | CBS_SORT, 306, 30, 60, 14},
          {WC_STATIC, "压力传感器数：", IDC_LABEL_PRESSURE_COUNT, kLabel, 7, 54, 56, 10},
          {WC_EDIT, "", IDC_EDIT_PRESSURE_COUNT, kEdit, 64, 52, 36, 14},
          {WC_STATIC, "阻抗传感器数：", IDC_LABEL_IMPEDANCE_COUNT, kLabel, 108, 54, 56, 10},
          {WC_EDIT, "", IDC_EDIT_IMPEDANCE_COUNT, kEdit, 165, 52, 36, 14},
          {WC_STATIC, "pH传感器数：", IDC_LABEL_PH_COUNT, kLabel, 209, 54, 56, 10},
          {WC_EDIT, "", IDC_EDIT_PH_COUNT, kEdit, 266, 52, 36, 14},
          {WC_STATIC, "温度传感器数：", IDC_LABEL_TEMPERATURE_COUNT, kLabel, 310, 54, 56, 10},
          {WC_EDIT, "", IDC_EDIT_TEMPERATURE_COUNT, kEdit, 367, 52, 36, 14},
          {WC_BUTTON, "导入导管文件", IDC_BUTTON_IMPORT, kShown | BS_PUSHBUTTON, 7, 74, 60, 16},
          {WC_BUTTON, "新建", IDC_BUTTON_NEW, kShown | BS_PUSHBUTTON, 75, 74, 50, 16},
          {WC_BUTTON, "保存", IDC_BUTTON_SAVE, kShown | WS_DISABLED | BS_PUSHBUTTON, 130, 74, 50, 16},
          {WC_BUTTON, "修改", IDC_BUTTON_MODIFY, kShown | WS_DISABLED | BS_PUSHBUTTON, 185, 74, 50, 16},
          {WC_BUTTON, "删除", IDC_BUTTON_DELETE, kShown | BS_PUSHBUTTON, 240, 74, 50, 16},
          {WC_BUTTON, "关闭", IDC_BUTTON_CLOSE, kShown | BS_PUSHBUTTON, 295, 74, 50, 16},
          {WC_BUTTON, "插入图片", IDC_BUTTON_INSERT_PICTURE, kChild | BS_PUSHBUTTON, 350, 74, 38, 16},
          {WC_BUTTON, "保存图片", IDC_BUTTON_SAVE_PICTURE, kChild | WS_DISABLED | BS_PUSHBUTTON, 392, 74, 38, 16},
          {WC_STATIC, "导管编码：", IDC_LABEL_CATHETER_CODE, WS_CHILD | SS_LEFT, 436, 10, 73, 10},
          {WC_EDIT, "", IDC_EDIT_CATHETER_CODE, kChild | WS_BORDER | ES_AUTOHSCROLL, 436, 30, 73, 14},
          {WC_BUTTON, "选择", IDC_BUTTON_CHOOSE, kChild | BS_PUSHBUTTON, 436, 74, 73, 16},
          {WC_STATIC, "导管图片：", kNoId, WS_CHILD | SS_LEFT, 436, 8, 50, 10},
          {WC_STATIC, "", IDC_STATIC_PICTURE, WS_CHILD | WS_BORDER, 436, 20, 73, 70},
          {WC_LISTVIEW, "", IDC_LIST_CATHETERS, kShown | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 7, 96, 502,
           148}}});
}

// Registers the template function through a constructor at static initialisation; having internal
// linkage, the name can repeat in other source files.
const ResourceRegistration registration(AddSondrelResources);

} // namespace
