// Templates of the main window's panels and dialogs: the query and navigation panels, the
// patient search, About, the mark dialogs, the pressure, save-path and hardware-test dialogs.
#include "platform/ui/ListViewTypes.h"
#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/resource.h"

namespace {

// Base style of the controls here; the constants below add to it, so a change reaches nearly the
// whole file.
constexpr DWORD kShown = WS_CHILD | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kButton = kShown | BS_PUSHBUTTON;
// The default button is the one the Enter key presses, so a dialog should have at most one.
constexpr DWORD kDefault = kShown | BS_DEFPUSHBUTTON;
constexpr DWORD kGroup = kShown | BS_GROUPBOX;
constexpr DWORD kEdit = kShown | WS_BORDER | ES_AUTOHSCROLL;
// Text can still be selected and copied, and code can still set it, but the user can't edit it.
constexpr DWORD kReadOnly = kEdit | ES_READONLY;
// Shared by captions and group boxes, so it can't be used to look up a single control. Texts that
// change at run time have ids of their own.
constexpr UINT kLabel = 0xFFFF;

// Registers two WS_CHILD panels, which need a parent window when created: the record query and the
// navigation panel.
void AddPanels()
{
    // The query fields are sorted by text, so the chosen one has to be identified by text or item
    // data and not by the order of adding. The picture control has SS_BITMAP but no text, so it
    // stays blank until code gives it a bitmap; it starts at 486, just right of the box that ends
    // at 482.
    ResourceTable::AddDialog(
        {IDD_QUERY_PANEL, "", WS_CHILD, 0, 0, 530, 52, "MS Shell Dlg", 8,
         {{WC_BUTTON, "检查记录查询", kLabel, kGroup, 4, 2, 478, 46},
          {WC_STATIC, "查询关键词：", kLabel, kShown, 12, 20, 50, 9},
          {WC_COMBOBOX, "", IDC_QUERY_FIELD, kShown | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 62, 18, 70, 120},
          {WC_STATIC, "=", kLabel, kShown, 135, 20, 8, 9},
          {WC_EDIT, "", IDC_QUERY_KEYWORD, kEdit, 145, 18, 80, 12},
          {WC_BUTTON, "登记日期：", IDC_QUERY_DATE_CHECK, kShown | BS_AUTOCHECKBOX, 228, 19, 56, 10},
          {WC_DATETIMEPICK, "", IDC_QUERY_DATE_FIRST, kShown, 286, 18, 67, 12},
          {WC_STATIC, "至", kLabel, kShown, 355, 20, 10, 9},
          {WC_DATETIMEPICK, "", IDC_QUERY_DATE_LAST, kShown, 366, 18, 67, 12},
          {WC_BUTTON, "查  询", IDC_QUERY_BUTTON, kButton, 436, 17, 44, 14},
          {WC_STATIC, "", IDC_QUERY_PICTURE, kShown | SS_BITMAP, 486, 4, 42, 44}}});
    // WS_THICKFRAME gives the panel a sizing border. The exam list has no CBS_SORT and keeps the
    // order in which it is filled. The boxes follow the steps of starting an exam from top to
    // bottom with 6 units between them, such as 20 + 48 = 68 and then 74; an added row means
    // moving the boxes below it.
    ResourceTable::AddDialog(
        {IDD_NAVIGATION, "", WS_CHILD | WS_THICKFRAME, 0, 0, 143, 377, "MS Shell Dlg", 8,
         {{WC_STATIC, "系统操作导航", kLabel, kShown, 8, 6, 120, 10},
          {WC_BUTTON, "当前检查患者信息", kLabel, kGroup, 4, 20, 134, 48},
          {WC_STATIC, "病人编号", kLabel, kShown, 10, 34, 36, 9},
          {WC_STATIC, "", IDC_NAV_PATIENT_NO, kShown, 50, 34, 84, 9},
          {WC_STATIC, "病人姓名", kLabel, kShown, 10, 50, 36, 9},
          {WC_STATIC, "", IDC_NAV_PATIENT_NAME, kShown, 50, 50, 84, 9},
          {WC_BUTTON, "请选择检查项目", kLabel, kGroup, 4, 74, 134, 36},
          {WC_STATIC, "检查项目", kLabel, kShown, 10, 90, 36, 9},
          {WC_COMBOBOX, "", IDC_NAV_EXAM_ITEM, kShown | CBS_DROPDOWNLIST | WS_VSCROLL, 50, 88, 84, 140},
          {WC_BUTTON, "选择导管配置", kLabel, kGroup, 4, 116, 134, 36},
          {WC_BUTTON, "选择测压导管", IDC_NAV_SELECT_CATHETER, kButton, 20, 130, 100, 16},
          {WC_BUTTON, "导管详细信息", kLabel, kGroup, 4, 158, 134, 60},
          {WC_STATIC, "", IDC_NAV_CATHETER_TEXT, kShown, 10, 172, 124, 40},
          {WC_BUTTON, "开始测压操作", kLabel, kGroup, 4, 224, 134, 36},
          {WC_BUTTON, "开始测压检查", IDC_NAV_START, kButton, 20, 238, 100, 16}}});
}

// Registers the patient search, the About box, the exam protocol page and the catheter properties.
void AddSearchAndAbout()
{
    // The query button has the id IDOK and is the default, so Enter in the value field starts a
    // query. The handler must therefore take over IDOK, because the usual handling closes the
    // dialog before results can be seen. The list lacks LVS_SINGLESEL, so several rows can be
    // selected at once. The 10-point font makes the dialog units larger than in the 8-point
    // dialogs.
    ResourceTable::AddDialog(
        {IDD_PATIENT_SEARCH, "患者信息查询", kPopup, 0, 0, 480, 260, "Microsoft Sans Serif", 10,
         {{WC_BUTTON, "模糊查询", kLabel, kGroup, 4, 4, 472, 32},
          {WC_STATIC, "查询字段：", kLabel, kShown, 12, 18, 40, 9},
          {WC_COMBOBOX, "", IDC_SEARCH_FIELD_COMBO, kShown | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 54, 16, 90, 120},
          {WC_STATIC, "=", kLabel, kShown, 148, 18, 8, 9},
          {WC_STATIC, "查询值", kLabel, kShown, 158, 18, 28, 9},
          {WC_EDIT, "", IDC_SEARCH_VALUE_EDIT, kEdit, 188, 16, 140, 12},
          {WC_BUTTON, "查  询", IDOK, kDefault, 340, 15, 60, 14},
          {WC_BUTTON, "关  闭", IDCANCEL, kButton, 406, 15, 60, 14},
          {WC_BUTTON, "查询详细信息", kLabel, kGroup, 4, 40, 472, 216},
          {WC_LISTVIEW, "", IDC_SEARCH_RESULT_LIST, kShown | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 10, 52,
           460, 198}}});
    // With SS_BITMAP a static control's text names its image, and "#213" means the bitmap resource
    // with number 213. The product line is fixed here, while version, company and rights start
    // empty and must be filled when the box opens.
    ResourceTable::AddDialog(
        {IDD_ABOUT, "关于Zefra", kPopup, 0, 0, 316, 159, "MS Shell Dlg", 8,
         {{WC_STATIC, "#213", IDC_ABOUT_PICTURE, kShown | SS_BITMAP, 8, 8, 60, 60},
          {WC_STATIC, "Zefra 高分辨率消化道动力分析系统", IDC_ABOUT_PRODUCT, kShown, 76, 10, 230, 10},
          {WC_BUTTON, "描述", kLabel, kGroup, 72, 26, 238, 106},
          {WC_STATIC, "", IDC_ABOUT_VERSION, kShown, 80, 40, 224, 22},
          {WC_STATIC, "", IDC_ABOUT_COMPANY, kShown, 80, 70, 224, 30},
          {WC_STATIC, "", IDC_ABOUT_RIGHTS, kShown, 80, 108, 224, 10},
          {WC_BUTTON, "更新", IDC_ABOUT_UPDATE, kButton, 196, 138, 50, 14},
          {WC_BUTTON, "确定", IDOK, kDefault, 256, 138, 50, 14}}});
    // DS_CENTER centres the dialog, so the position 0, 0 has no effect. The buttons have ids of
    // their own: Esc and the close box still send IDCANCEL, which has to be handled besides
    // IDC_PROTOCOL_CANCEL.
    ResourceTable::AddDialog(
        {IDD_EXAM_PROTOCOL, "检查协议配置", kPopup | DS_CENTER, 0, 0, 200, 80, "MS Shell Dlg", 8,
         {{WC_STATIC, "此处为检查协议页面。", kLabel, kShown, 10, 12, 180, 10},
          {WC_BUTTON, "确定", IDC_PROTOCOL_OK, kButton, 84, 58, 50, 14},
          {WC_BUTTON, "取消", IDC_PROTOCOL_CANCEL, kButton, 140, 58, 50, 14}}});
    // Seven rows, 14 units apart, from 16 to 100, each with a label and a read-only edit that code
    // must fill. The label sits 2 units lower than its edit to line up with the text. A further
    // row would need a taller box, as this one ends at 124 and the buttons start at 130.
    ResourceTable::AddDialog(
        {IDD_CATHETER_PROPERTIES, "测压导管属性", kPopup | DS_CENTER, 0, 0, 200, 150, "MS Shell Dlg", 8,
         {{WC_BUTTON, "导管属性", kLabel, kGroup, 4, 4, 192, 120},
          {WC_STATIC, "导管名称：", kLabel, kShown, 12, 18, 70, 9},
          {WC_EDIT, "", IDC_CATHETER_NAME, kReadOnly, 86, 16, 100, 12},
          {WC_STATIC, "导管类型：", kLabel, kShown, 12, 32, 70, 9},
          {WC_EDIT, "", IDC_CATHETER_KIND, kReadOnly, 86, 30, 100, 12},
          {WC_STATIC, "规格型号：", kLabel, kShown, 12, 46, 70, 9},
          {WC_EDIT, "", IDC_CATHETER_MODEL, kReadOnly, 86, 44, 100, 12},
          {WC_STATIC, "压力传感器数目：", kLabel, kShown, 12, 60, 70, 9},
          {WC_EDIT, "", IDC_CATHETER_PRESSURE_COUNT, kReadOnly, 86, 58, 100, 12},
          {WC_STATIC, "阻抗数目：", kLabel, kShown, 12, 74, 70, 9},
          {WC_EDIT, "", IDC_CATHETER_IMPEDANCE_COUNT, kReadOnly, 86, 72, 100, 12},
          {WC_STATIC, "pH传感器数目：", kLabel, kShown, 12, 88, 70, 10},
          {WC_EDIT, "", IDC_CATHETER_PH_COUNT, kReadOnly, 86, 86, 100, 12},
          {WC_STATIC, "温度传感器数目：", kLabel, kShown, 12, 102, 70, 9},
          {WC_EDIT, "", IDC_CATHETER_TEMPERATURE_COUNT, kReadOnly, 86, 100, 100, 12},
          {WC_BUTTON, "确定", IDOK, kDefault, 86, 130, 50, 14},
          {WC_BUTTON, "取消", IDCANCEL, kButton, 144, 130, 50, 14}}});
}

// Registers the dialog for managing mark names and the one for viewing the marks of an exam.
void AddMarkDialogs()
{
    // The two radio buttons choose between the oesophageal and the anorectal marks and form one
    // set starting at WS_GROUP. The add button has the id IDOK and is the default, so Enter in the
    // name field adds a mark; the handler decides whether the dialog then stays open.
    ResourceTable::AddDialog(
        {IDD_MARK_SET, "标记设置管理", kPopup, 0, 0, 300, 200, "MS Shell Dlg", 8,
         {{WC_BUTTON, "食管测压标记", IDC_MARKSET_ESO, kShown | BS_AUTORADIOBUTTON | WS_GROUP, 8, 10, 90, 10},
          {WC_BUTTON, "肛直肠测压标记", IDC_MARKSET_ANO, kShown | BS_AUTORADIOBUTTON, 8, 24, 90, 10},
          {WC_STATIC, "标记名称：", kLabel, kShown, 8, 44, 90, 9},
          {WC_EDIT, "", IDC_MARKSET_NAME, kEdit, 8, 56, 90, 12},
          {WC_STATIC, "标记清单列表", kLabel, kShown, 114, 14, 90, 9},
          {WC_BUTTON, "新增", IDOK, kDefault, 8, 80, 50, 14},
          {WC_BUTTON, "删除", IDC_MARKSET_DELETE, kButton, 8, 100, 50, 14},
          {WC_BUTTON, "取消", IDCANCEL, kButton, 8, 120, 50, 14}}});
    // The group box leaves an area of 196 by 186 units without controls in the template. Its size
    // and the buttons at y = 200 limit what code can place there.
    ResourceTable::AddDialog({IDD_ANALYSED_MARKS, "查看检查操作标记", kPopup, 0, 0, 200, 220, "MS Shell Dlg", 8,
                              {{WC_BUTTON, "通道显示配置", kLabel, kGroup, 2, 2, 196, 186},
                               {WC_BUTTON, "确定", IDOK, kDefault, 84, 200, 50, 14},
                               {WC_BUTTON, "取消", IDCANCEL, kButton, 142, 200, 50, 14}}});
}

// Registers the tank pressure, the save path and the two hardware-test dialogs.
void AddSettingsAndTests()
{
    // The edit opens with 80 unless code replaces it. It has no ES_NUMBER, so other text than
    // digits can be typed and must be checked on reading. The button sends IDC_PRESSURE_OK and not
    // IDOK, while the close box and Esc send IDCANCEL.
    ResourceTable::AddDialog({IDD_PRESSURE_SET, "恒压设置", kPopup, 0, 0, 152, 44, "MS Shell Dlg", 8,
                              {{WC_STATIC, "水箱压力:", kLabel, kShown, 8, 16, 40, 9},
                               {WC_EDIT, "80", IDC_PRESSURE_EDIT, kEdit | ES_CENTER, 50, 14, 40, 12},
                               {WC_STATIC, "Kpa", kLabel, kShown, 94, 16, 16, 9},
                               {WC_BUTTON, "确定", IDC_PRESSURE_OK, kButton, 112, 13, 34, 14}}});
    // The path edit is not read-only, so the text may be typed by hand and need not come from the
    // browse button; it has to be checked before it is used as a folder.
    ResourceTable::AddDialog({IDD_SAVE_PATH, "系统设置", kPopup, 0, 0, 316, 81, "MS Shell Dlg", 8,
                              {{WC_BUTTON, "分析数据保存路径设置", kLabel, kGroup, 4, 4, 308, 40},
                               {WC_STATIC, "路径", kLabel, kShown, 12, 22, 20, 9},
                               {WC_EDIT, "", IDC_SAVE_PATH_EDIT, kEdit, 36, 20, 220, 12},
                               {WC_BUTTON, "选择", IDC_SAVE_PATH_BROWSE, kButton, 262, 19, 44, 14},
                               {WC_BUTTON, "确定", IDOK, kDefault, 200, 58, 50, 14},
                               {WC_BUTTON, "取消", IDCANCEL, kButton, 258, 58, 50, 14}}});
    // The four step lines have fixed texts but ids of their own, so code can address each one
    // while the test runs. The countdown and both pressures start as "0", which is a placeholder
    // and not a reading. The start button is the default, so Enter presses it. Cancel has its own
    // id, so Esc and the close box, which send IDCANCEL, need the same handling if a running test
    // has to be stopped.
    ResourceTable::AddDialog(
        {IDD_AIRTIGHTNESS, "气密性检测", kPopup, 0, 0, 260, 180, "MS Shell Dlg", 8,
         {{WC_STATIC, "测试倒计时：", kLabel, kShown, 10, 10, 50, 9},
          {WC_STATIC, "0", IDC_AIRTIGHT_COUNTDOWN, kShown, 62, 10, 50, 9},
          {WC_BUTTON, "测试过程状态", kLabel, kGroup, 4, 24, 124, 70},
          {WC_STATIC, "1.关闭水阀，水箱放气", IDC_AIRTIGHT_STEP1, kShown, 10, 38, 110, 9},
          {WC_STATIC, "2.系统加压", IDC_AIRTIGHT_STEP2, kShown, 10, 52, 110, 9},
          {WC_STATIC, "3.系统稳压", IDC_AIRTIGHT_STEP3, kShown, 10, 66, 110, 9},
          {WC_STATIC, "4.气密性测试结束", IDC_AIRTIGHT_STEP4, kShown, 10, 80, 110, 9},
          {WC_STATIC, "水箱压力(kPa)：", kLabel, kShown, 136, 38, 70, 9},
          {WC_STATIC, "0", IDC_AIRTIGHT_WATER, kShown, 208, 38, 40, 9},
          {WC_STATIC, "储气罐压力(kPa)：", kLabel, kShown, 136, 52, 70, 9},
          {WC_STATIC, "0", IDC_AIRTIGHT_GAS, kShown, 208, 52, 40, 9},
          {WC_BUTTON, "检查结论", kLabel, kGroup, 4, 100, 252, 50},
          {WC_STATIC, "", IDC_AIRTIGHT_CONCLUSION, kShown, 10, 114, 240, 30},
          {WC_BUTTON, "确  定", IDC_AIRTIGHT_START, kDefault, 140, 158, 50, 14},
          {WC_BUTTON, "取  消", IDC_AIRTIGHT_CANCEL, kButton, 200, 158, 50, 14}}});
    // The evaluation button is created disabled and can't be pressed until code enables it, while
    // venting is available at once. The explanations are 32 units high so that the long text can
    // wrap. There is no OK or cancel button; the dialog is left through its close box or Esc,
    // which send IDCANCEL. Both pressure fields start empty.
    ResourceTable::AddDialog(
        {IDD_PERFORMANCE, "系统性能评估", kPopup, 0, 0, 280, 180, "MS Shell Dlg", 8,
         {{WC_BUTTON, "水箱储气罐放气", kLabel, kGroup, 4, 4, 272, 50},
          {WC_STATIC,
           "说明：主要用于当设备出现故障，或认为在系统不关闭的情况下，需要对水箱和储气罐进行放气操作。", kLabel,
           kShown, 10, 16, 190, 32},
          {WC_BUTTON, "储气罐放气", IDC_PERF_VENT, kButton, 210, 24, 60, 14},
          {WC_BUTTON, "传感器性能评估", kLabel, kGroup, 4, 58, 272, 50},
          {WC_STATIC, "说明：主要评价监测水箱压力传感器和监测储气罐压力传感器性能一致性。", kLabel, kShown, 10, 70,
           190, 32},
          {WC_BUTTON, "性能评估", IDC_PERF_EVALUATE, kButton | WS_DISABLED, 210, 78, 60, 14},
          {WC_BUTTON, "测试过程", kLabel, kGroup, 4, 112, 272, 60},
          {WC_STATIC, "水箱压力(kPa)：", kLabel, kShown, 10, 126, 70, 9},
          {WC_STATIC, "", IDC_PERF_WATER, kShown, 82, 126, 40, 9},
          {WC_STATIC, "储气罐压力(kPa)：", kLabel, kShown, 10, 140, 70, 9},
          {WC_STATIC, "", IDC_PERF_GAS, kShown, 82, 140, 40, 9},
          {WC_STATIC, "结论：", kLabel, kShown, 130, 126, 30, 9}}});
}

// Collects the four groups for registration. They register separate dialogs and may run in any
// order.
void AddMainWindowResources()
{
    AddPanels();
    AddSearchAndAbout();
    AddMarkDialogs();
    AddSettingsAndTests();
}

// Passes the function on while static objects are constructed. Nothing else calls it, so the
// dialogs of this file depend on this object.
const ResourceRegistration registration(AddMainWindowResources);

} // namespace
