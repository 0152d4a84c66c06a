// Dialog templates, menus, tool bar and strings of the analysis program.
#include "platform/ui/ListViewTypes.h"
#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/resource.h"

namespace {

// Describes the analysis program's windows as data and hands each description to ResourceTable
// under an ID from resource.h; no window is created here. The registration object at the end of
// the namespace passes on AddVelcoraResources during static initialisation, and that function
// calls the four Add functions above it. The window code finds controls, commands and strings by
// these IDs alone, so a text may be edited freely but an ID must stay the same on both sides.
// Positions and sizes in the dialogs are dialog units, which scale with the font, not pixels.
constexpr DWORD kChild = WS_CHILD | WS_TABSTOP;
// Every control template below builds on kShown, because a child control without WS_VISIBLE is
// created hidden.
constexpr DWORD kShown = kChild | WS_VISIBLE;

void AddDialogs()
{
    // LVS_SHOWSELALWAYS keeps the chosen row marked when the focus moves to the other list, and
    // LVS_SINGLESEL limits each list to one selected row.
    ResourceTable::AddDialog(
        {IDD_TEST_DIALOG, "Velcora", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0,
         640, 400, "MS Shell Dlg", 8,
         {{WC_LISTVIEW, "", IDC_PATIENT_LIST, kShown | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
           0, 0, 400, 150},
          {WC_LISTVIEW, "", IDC_STUDY_LIST, kShown | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
           0, 160, 400, 150}}});
    // Both count panels are WS_CHILD without WS_VISIBLE, so they are created hidden and have to be
    // shown by their host. 0xFFFF is the customary ID of a caption that is not looked up; only the
    // number beside it has an ID of its own.
    ResourceTable::AddDialog({IDD_DATA, "", WS_CHILD, 0, 0, 392, 16, "MS Shell Dlg", 8,
                              {{WC_STATIC, "当前患者记录数：", 0xFFFF, kShown, 4, 4, 70, 9},
                               {WC_STATIC, "", IDC_PATIENT_COUNT, kShown, 76, 4, 60, 9}}});
    ResourceTable::AddDialog({IDD_DATAPRESS, "", WS_CHILD, 0, 0, 516, 16, "MS Shell Dlg", 8,
                              {{WC_STATIC, "当前患者检查记录数：", 0xFFFF, kShown, 4, 4, 86, 9},
                               {WC_STATIC, "0", IDC_STUDY_COUNT, kShown, 92, 4, 60, 9}}});
}

// The customer dialog is computed from tables, since its three groups repeat one row pattern; the
// display and system settings are written out control by control.
void AddSettingsDialogs()
{
    const DWORD popup = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    std::vector<DialogItemTemplate> info;
    // Brace initialisation refuses an unmarked narrowing from int to short, hence the casts. The
    // largest value passed is 266, far inside the range of a short.
    auto add = [&info](const char* cls, const char* text, UINT id, DWORD style, int x, int y, int cx, int cy) {
        info.push_back({cls, text, id, style, (short)x, (short)y, (short)cx, (short)cy});
    };
    // The index of a label also fixes the ID of the edit beside it. A text inserted in the middle
    // shifts the IDs of all later edits and the group starts below.
    const char* const labels[] = {"名称：", "地址：", "邮编：", "名    称：", "工作职务：", "电    话：", "传    真：",
                                  "电子邮件：", "名    称：", "工作职务：", "电    话：", "传    真：", "电子邮件："};
    const char* const groups[] = {"医院信息", "用户联系方式", "技术支持"};
    // Index of each group's first label, closed by the total 13, so that the difference of two
    // neighbours is a row count: 3, 5 and 5. The last entry has to match the number of labels.
    const int firstOfGroup[] = {0, 3, 8, 13};
    int y = 4;
    for (int g = 0; g < 3; ++g) {
        const int rows = firstOfGroup[g + 1] - firstOfGroup[g];
        add(WC_BUTTON, groups[g], 0xFFFF, kShown | BS_GROUPBOX, 4, y, 252, 12 + rows * 16);
        for (int i = firstOfGroup[g]; i < firstOfGroup[g + 1]; ++i) {
            // Label 3 opens the second group, whose y is 70, so its row is 70 + 12 + 0 = 82. The
            // label sits 2 units lower, which centres its 9 units roughly on the 12 of the edit.
            const int row = y + 12 + (i - firstOfGroup[g]) * 16;
            add(WC_STATIC, labels[i], 0xFFFF, kShown, 10, row + 2, 50, 9);
            add(WC_EDIT, "", IDC_HOSPITAL_NAME + i, kShown | WS_BORDER | ES_AUTOHSCROLL, 62, row, 188, 12);
        }
        // A frame is 12 + rows * 16 high and the step is 6 more, which leaves a gap between
        // frames. y runs 4, 70, 168 and ends at 266, the line of the buttons.
        y += 18 + rows * 16;
    }
    add(WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 140, y, 50, 14);
    add(WC_BUTTON, "取消", IDCANCEL, kShown | BS_PUSHBUTTON, 200, y, 50, 14);
    // The height follows from the rows: buttons at 266 are 14 high, and y + 20 = 286 leaves 6
    // units below them.
    ResourceTable::AddDialog(
        {IDD_HOSPITAL_INFO, "用户信息注册", popup, 0, 0, 260, (short)(y + 20), "MS Shell Dlg", 8, info});

    const DWORD check = kShown | BS_AUTOCHECKBOX;
    // WS_GROUP on IDC_EVEN_SPACING opens the radio pair and WS_GROUP on IDC_SHOW_DCI closes it, so
    // the order of these entries matters. The two extra confirm buttons have IDs of their own and
    // so arrive as commands distinct from IDOK.
    ResourceTable::AddDialog(
        {IDD_HRM_SETUP, "HRM设置", popup, 0, 0, 330, 250, "MS Shell Dlg", 8,
         {{WC_STATIC, "最高压力(mmHg)：", 0xFFFF, kShown, 8, 10, 76, 10},
          {WC_TRACKBAR, "", IDC_MAX_PRESSURE, kShown, 86, 6, 174, 16},
          {WC_STATIC, "", IDC_MAX_PRESSURE_TEXT, kShown, 266, 10, 30, 9},
          {WC_STATIC, "基线(mmHg)：", 0xFFFF, kShown, 8, 30, 76, 9},
          {WC_TRACKBAR, "", IDC_BASELINE, kShown, 86, 26, 174, 16},
          {WC_STATIC, "", IDC_BASELINE_TEXT, kShown, 266, 30, 30, 9},
          {WC_BUTTON, "显示时间分割线", IDC_TIME_LINES, check, 8, 50, 100, 10},
          {WC_BUTTON, "显示动力压力示意图", IDC_PRESSURE_SCHEMATIC, check, 8, 64, 100, 10},
          {WC_BUTTON, "动力压力色带", IDC_COLOUR_BAND, check, 20, 78, 90, 10},
          {WC_BUTTON, "动力压力曲线", IDC_PRESSURE_CURVE, check, 20, 92, 90, 10},
          {WC_BUTTON, "显示导管", IDC_SHOW_CATHETER, check, 120, 50, 90, 10},
          {WC_BUTTON, "显示导管实时压力值", IDC_CATHETER_LIVE, check, 120, 64, 100, 10},
          {WC_BUTTON, "三维食管收缩图", IDC_VIEW_3D, check, 120, 78, 100, 10},
          {WC_BUTTON, "孔距均匀分布", IDC_EVEN_SPACING, kShown | BS_AUTORADIOBUTTON | WS_GROUP, 120, 92, 80, 10},
          {WC_BUTTON, "孔距实际分布", IDC_REAL_SPACING, kShown | BS_AUTORADIOBUTTON, 204, 92, 80, 10},
          {WC_BUTTON, "显示DCI", IDC_SHOW_DCI, check | WS_GROUP, 230, 50, 90, 10},
          {WC_BUTTON, "显示CI", IDC_SHOW_CI, check, 230, 64, 90, 10},
          {WC_BUTTON, "肛门直肠压力显示连续", IDC_ANO_CONTINUOUS, check, 8, 108, 120, 10},
          {WC_BUTTON, "30mmHg等压线", IDC_ISOBAR_30, check, 8, 128, 80, 10},
          {WC_BUTTON, "20mmHg等压线", IDC_ISOBAR_20, check, 92, 128, 80, 10},
          {WC_BUTTON, "颜色", IDC_DCI_COLOUR, kShown | BS_PUSHBUTTON, 176, 126, 40, 14},
          {WC_STATIC, "      ", IDC_DCI_SWATCH, kShown, 220, 128, 30, 10},
          {WC_BUTTON, "确 定", IDC_SAVE_ISOBARS, kShown | BS_PUSHBUTTON, 266, 126, 50, 14},
          {WC_BUTTON, "显示分析标记", IDC_ANALYSIS_MARKS, check, 8, 152, 80, 10},
          {WC_BUTTON, "鼠标跟踪导航线", IDC_MOUSE_TRACK, check, 92, 152, 80, 10},
          {WC_BUTTON, "显示温度线", IDC_TEMPERATURE_LINE, check, 176, 152, 80, 10},
          {WC_BUTTON, "分析标记时间窗口", IDC_MARK_WINDOW, check, 8, 166, 100, 10},
          {WC_BUTTON, "确 定", IDC_SAVE_GENERAL, kShown | BS_PUSHBUTTON, 266, 160, 50, 14},
          {WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 210, 226, 50, 14},
          {WC_BUTTON, "取消", IDCANCEL, kShown | BS_PUSHBUTTON, 266, 226, 50, 14}}});

    // Each pair of radio buttons starts with WS_GROUP. Without it on IDC_VALVE_ONE all four would
    // form one group, and choosing a valve option would clear the connection type.
    ResourceTable::AddDialog(
        {IDD_SYSTEM_SETUP, "系统设置...", popup, 0, 0, 200, 120, "MS Shell Dlg", 8,
         {{WC_BUTTON, "硬件连接方式", 0xFFFF, kShown | BS_GROUPBOX, 4, 4, 192, 40},
          {WC_BUTTON, "串口通讯端", IDC_LINK_SERIAL, kShown | BS_AUTORADIOBUTTON | WS_GROUP, 12, 20, 80, 10},
          {WC_BUTTON, "USB通讯端", IDC_LINK_USB, kShown | BS_AUTORADIOBUTTON, 100, 20, 80, 10},
          {WC_BUTTON, "水阀配置选项", 0xFFFF, kShown | BS_GROUPBOX, 4, 48, 192, 40},
          {WC_BUTTON, "单阀控制", IDC_VALVE_ONE, kShown | BS_AUTORADIOBUTTON | WS_GROUP, 12, 64, 80, 10},
          {WC_BUTTON, "双阀控制", IDC_VALVE_TWO, kShown | BS_AUTORADIOBUTTON, 100, 64, 80, 10},
          {WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 86, 98, 50, 14},
          {WC_BUTTON, "取消", IDCANCEL, kShown | BS_PUSHBUTTON, 142, 98, 50, 14}}});
}

void AddMenus()
{
    // Shared by the menus below; a separator has no text and sends no command, so its ID is 0,
    // like that of the popups.
    const MenuItemTemplate separator{"", 0, MF_SEPARATOR, {}};
    ResourceTable::AddMenu({IDR_MAIN_MENU,
                            {{"文件管理(&F)", 0, MF_POPUP,
                              {{"打开Zefra数据(&O)", ID_FILE_OPEN_DATA, 0, {}},
                               separator,
                               {"医生信息录入(&D)", ID_FILE_DOCTOR_ENTRY, 0, {}},
                               {"患者信息录入(&P)", ID_FILE_PATIENT_ENTRY, 0, {}},
                               {"导管信息录入(&C)", ID_FILE_CATHETER_ENTRY, 0, {}},
                               separator,
                               {"关  闭(&S)", ID_FILE_CLOSE, 0, {}}}},
                             {"检查(&C)", 0, MF_POPUP,
                              {{"24-食管检查(&E)", ID_EXAM_ESO24, 0, {}},
                               {"36-食管检查(&G)", ID_EXAM_ESO36, 0, {}},
                               {"24-肛直肠检查(&A)", ID_EXAM_ANO24, 0, {}},
                               {"固态肛直肠检查(&S)", ID_EXAM_ANO_SOLID, 0, {}},
                               {"生物反馈训练(&B)", ID_EXAM_BIOFEEDBACK, 0, {}}}},
                             {"工具(&T)", 0, MF_POPUP,
                              {{"查询(&C)", ID_TOOLS_QUERY, 0, {}},
                               {"数据合并(&M)", ID_TOOLS_DATA_MERGE, 0, {}},
                               {"数据备份(&S)", ID_TOOLS_DATA_BACKUP, 0, {}},
                               {"数据恢复(&R)", ID_TOOLS_DATA_RESTORE, 0, {}}}},
                             {"系统(&S)", 0, MF_POPUP,
                              {{"设置(&S)", ID_SYSTEM_SETUP, 0, {}},
                               {"客户注册信息(&C)", ID_SYSTEM_CUSTOMER_INFO, 0, {}}}},
                             {"帮助(&H)", 0, MF_POPUP,
                              {{"关于Zefra", ID_HELP_ABOUT, 0, {}},
                               {"帮助文档", ID_HELP_DOCUMENT, 0, {}},
                               separator,
                               {"关  闭", ID_HELP_CLOSE, 0, {}}}}}});
    // The commands hang under one popup with an empty title, because a shortcut menu is shown from
    // a submenu and not from a menu bar.
    ResourceTable::AddMenu({IDR_STUDY_CONTEXT_MENU,
                            {{"", 0, MF_POPUP,
                              {{"导出数据(&E)", ID_STUDY_EXPORT, 0, {}},
                               {"分析数据(&A)", ID_STUDY_ANALYZE, 0, {}},
                               {"移动数据", ID_STUDY_MOVE, 0, {}},
                               {"报告另存为...", ID_STUDY_REPORT_SAVE_AS, 0, {}},
                               {"QorHIS报告", ID_STUDY_HIS_REPORT, 0, {}},
                               {"打印报告", ID_STUDY_PRINT_REPORT, 0, {}},
                               {"导入报告", ID_STUDY_IMPORT_REPORT, 0, {}}}}}});
}

void AddBarsAndStrings()
{
    // The button size and order match the strip of MainToolBarStrip: six cells of 38 x 35 for the
    // six IDs. The 0 between the examinations and About has no cell, so a new button needs a
    // picture at the same place among the non-zero IDs.
    ResourceTable::AddToolBar({IDR_MAIN_TOOLBAR, 38, 35,
                               {ID_BUTTON_PATIENT, ID_BUTTON_DOCTOR, ID_BUTTON_ESO_EXAM, ID_BUTTON_ANO_EXAM, 0,
                                ID_BUTTON_ABOUT, ID_BUTTON_EXIT}});
    ResourceTable::AddString(VS_VERSION_INFO, "2.1.5.1");
    ResourceTable::AddString(ID_INDICATOR_PATIENT, "患者信息：");
    ResourceTable::AddString(ID_INDICATOR_TANK, "储气罐压力检测：");
    ResourceTable::AddString(ID_INDICATOR_DEVICE, "设备连接状态：");
    ResourceTable::AddString(ID_INDICATOR_HINT, "系统提示：");
    // A button's string is stored under its command ID and has two parts split by a newline, in
    // the MFC manner: the status-bar prompt, then the tool tip. Both are the same here.
    ResourceTable::AddString(ID_BUTTON_PATIENT, "患者录入\n患者录入");
    ResourceTable::AddString(ID_BUTTON_DOCTOR, "医生录入\n医生录入");
    ResourceTable::AddString(ID_BUTTON_ESO_EXAM, "食管动力检查\n食管动力检查");
    ResourceTable::AddString(ID_BUTTON_ANO_EXAM, "肛直肠动力检查\n肛直肠动力检查");
    ResourceTable::AddString(ID_BUTTON_ABOUT, "系统信息\n系统信息");
    ResourceTable::AddString(ID_BUTTON_EXIT, "退  出\n退  出");
}

void AddVelcoraResources()
{
    AddDialogs();
    AddSettingsDialogs();
    AddMenus();
    AddBarsAndStrings();
}

// The unnamed namespace gives this object internal linkage, so the same name in other resource
// files does not clash. Nothing refers to it from outside, so a linker may drop this file if it is
// put into a static library.
const ResourceRegistration registration(AddVelcoraResources);

} // namespace
