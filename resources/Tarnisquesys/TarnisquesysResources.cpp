// Dialog templates, menu, tool bar, bitmaps and strings of the acquisition program.
#include <cstdint>
#include <vector>

#include "platform/ui/ListViewTypes.h"
#include "platform/ui/ResourceTable.h"
#include "resources/Tarnisquesys/resource.h"
#include "resources/common/ToolBarIcons.h"

namespace {

// Leaves out WS_VISIBLE, so a control given kChild alone is created hidden until code shows it;
// the refresh and HIS buttons of the search panel use it that way.
constexpr DWORD kChild = WS_CHILD | WS_TABSTOP;
constexpr DWORD kShown = kChild | WS_VISIBLE;
// LVS_SINGLESEL keeps at most one row selected, and LVS_SHOWSELALWAYS keeps that row marked when
// the focus moves elsewhere, for instance from the patient list to the study list.
constexpr DWORD kList = kShown | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
// Shared by captions and group boxes. As several controls of one dialog carry it, a lookup by this
// number can't pick out a certain one; a control that must be read or changed needs an id of its
// own.
constexpr UINT kNoId = 0xFFFF;

// Registers the main window's template and four child panels. The four numbers of a control are x,
// y, width and height in dialog units, which scale with the dialog's font, so changing the font
// resizes the whole layout.
void AddDialogs()
{
    // The left 150 and the top 60 units hold no control of this template; the new-study panel is
    // 140 units wide and the lists begin at x = 150.
    ResourceTable::AddDialog({IDD_TESTDLG, "Dravenscope",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0, 640, 400,
                              "MS Shell Dlg", 8,
                              {{WC_LISTVIEW, "", IDC_PATIENT_LIST, kList, 150, 60, 480, 150},
                               {WC_LISTVIEW, "", IDC_STUDY_LIST, kList, 150, 230, 480, 160}}});
    // A WS_CHILD template needs a parent window when it is created. The exam combo box keeps the
    // order in which entries are added, but CBS_SORT orders the doctors by text, so a doctor's
    // index must not be derived from the order of adding. The combo boxes' height of 120 includes
    // the opened list.
    ResourceTable::AddDialog(
        {IDD_CHILDLG, "", WS_CHILD | WS_THICKFRAME, 0, 0, 140, 300, "MS Shell Dlg", 8,
         {{WC_BUTTON, "系统操作导航", kNoId, kShown | BS_GROUPBOX, 4, 4, 132, 200},
          {WC_STATIC, "病人编号", kNoId, kShown, 10, 20, 36, 9},
          {WC_STATIC, "", IDC_PATIENT_NUMBER, kShown, 50, 20, 80, 9},
          {WC_STATIC, "病人姓名", kNoId, kShown, 10, 36, 36, 9},
          {WC_STATIC, "", IDC_PATIENT_NAME, kShown, 50, 36, 80, 9},
          {WC_STATIC, "检查项目", kNoId, kShown, 10, 54, 36, 9},
          {WC_COMBOBOX, "", IDC_EXAM_KIND, kShown | CBS_DROPDOWNLIST | WS_VSCROLL, 50, 52, 80, 120},
          {WC_STATIC, "检查医生", kNoId, kShown, 10, 72, 36, 9},
          {WC_COMBOBOX, "", IDC_DOCTOR, kShown | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 50, 70, 80, 120},
          {WC_BUTTON, "选择测压导管", IDC_CHOOSE_CATHETER, kShown | BS_PUSHBUTTON, 10, 92, 120, 16},
          {WC_STATIC, "导管信息：", kNoId, kShown, 10, 114, 40, 9},
          {WC_STATIC, "", IDC_CATHETER_TEXT, kShown, 10, 126, 120, 20},
          {WC_BUTTON, "开始测压检查", IDC_START_EXAM, kShown | BS_PUSHBUTTON, 10, 156, 120, 20}}});
    // The search-field combo box is sorted by text, so a chosen field has to be recognised by its
    // text or item data and not by the order of filling. The last two buttons use kChild and keep
    // their places at x = 436 and 466 while hidden.
    ResourceTable::AddDialog(
        {IDD_BUTTON, "", WS_CHILD, 0, 0, 502, 40, "MS Shell Dlg", 8,
         {{WC_BUTTON, "检查记录查询", kNoId, kShown | BS_GROUPBOX, 2, 2, 498, 36},
          {WC_STATIC, "查询关键词：", kNoId, kShown, 8, 16, 48, 9},
          {WC_COMBOBOX, "", IDC_SEARCH_FIELD, kShown | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 58, 14, 64, 120},
          {WC_STATIC, "=", kNoId, kShown, 124, 16, 8, 9},
          {WC_EDIT, "", IDC_SEARCH_VALUE, kShown | WS_BORDER | ES_AUTOHSCROLL, 133, 14, 60, 12},
          {WC_BUTTON, "登记日期：", IDC_REGISTER_DATE, kShown | BS_AUTOCHECKBOX, 198, 15, 56, 10},
          {WC_DATETIMEPICK, "", IDC_DATE_FROM, kShown, 256, 14, 67, 12},
          {WC_STATIC, "至", kNoId, kShown, 325, 16, 8, 9},
          {WC_DATETIMEPICK, "", IDC_DATE_TO, kShown, 335, 14, 67, 12},
          {WC_BUTTON, "查  询", IDC_SEARCH, kShown | BS_PUSHBUTTON, 406, 13, 28, 14},
          {WC_BUTTON, "刷  新", IDC_REFRESH, kChild | BS_PUSHBUTTON, 436, 13, 28, 14},
          {WC_BUTTON, "HIS接口", IDC_HIS_INTERFACE, kChild | BS_PUSHBUTTON, 466, 13, 30, 14}}});
    // The number is a separate control beside its caption, so code can replace it without
    // repeating the caption. It starts empty, whereas the study count in the next panel starts as
    // "0".
    ResourceTable::AddDialog({IDD_DATA, "", WS_CHILD, 0, 0, 392, 16, "MS Shell Dlg", 8,
                              {{WC_STATIC, "当前患者记录数：", kNoId, kShown, 4, 4, 70, 9},
                               {WC_STATIC, "", IDC_PATIENT_COUNT, kShown, 76, 4, 60, 9}}});
    ResourceTable::AddDialog({IDD_DATAPRESS, "", WS_CHILD, 0, 0, 480, 14, "MS Shell Dlg", 8,
                              {{WC_STATIC, "当前患者检查记录数：", kNoId, kShown, 4, 3, 86, 9},
                               {WC_STATIC, "0", IDC_STUDY_COUNT, kShown, 92, 3, 60, 9}}});
}

// An auto radio button clears the others of its group by itself. A group runs from a control with
// WS_GROUP up to the next one that has it, in the order of the template's items.
constexpr DWORD kRadio = kShown | BS_AUTORADIOBUTTON;
constexpr DWORD kButton = kShown | BS_PUSHBUTTON;

// Registers the system settings, the hospital information and the About box. The first and last
// are written out as lists; the hospital dialog is built in a loop because its 13 rows differ only
// in label, id and position.
void AddSettingsDialogs()
{
    // WS_GROUP on the first button of each radio set keeps the sets independent; without it,
    // choosing a valve option would clear the connection choice. The apply buttons after three of
    // the sets carry it too and so end those sets. The serial option is created disabled and can't
    // be chosen until code enables it.
    ResourceTable::AddDialog(
        {IDD_SYSTEMSETUP, "系统配置...", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 330, 250, "MS Shell Dlg", 8,
         {{WC_BUTTON, "硬件连接方式", kNoId, kShown | BS_GROUPBOX, 6, 4, 156, 40},
          {WC_BUTTON, "串口通讯端", IDC_LINK_SERIAL, kRadio | WS_GROUP | WS_DISABLED, 14, 16, 60, 10},
          {WC_BUTTON, "USB通讯端", IDC_LINK_USB, kRadio, 14, 28, 60, 10},
          {WC_BUTTON, "水阀配置选项", kNoId, kShown | BS_GROUPBOX, 168, 4, 156, 40},
          {WC_BUTTON, "单阀控制", IDC_VALVE_SINGLE, kRadio | WS_GROUP, 176, 16, 60, 10},
          {WC_BUTTON, "双阀控制", IDC_VALVE_DOUBLE, kRadio, 176, 28, 60, 10},
          {WC_BUTTON, "固态测压连接方式", kNoId, kShown | BS_GROUPBOX, 6, 48, 156, 54},
          {WC_BUTTON, "无线测压", IDC_SOLID_WIRELESS, kRadio | WS_GROUP, 14, 60, 80, 10},
          {WC_BUTTON, "有线连接测压", IDC_SOLID_WIRED, kRadio, 14, 72, 80, 10},
          {WC_BUTTON, "无线测压无线校准", IDC_SOLID_WIRELESS_CAL, kRadio, 14, 84, 80, 10},
          {WC_BUTTON, "确 定", IDC_APPLY_SOLID_LINK, kButton | WS_GROUP, 110, 82, 44, 14},
          {WC_BUTTON, "固态测压导管选择", kNoId, kShown | BS_GROUPBOX, 168, 48, 156, 54},
          {WC_BUTTON, "Quorvantik", IDC_MAKE_QUORVANTIK, kRadio | WS_GROUP, 176, 60, 80, 10},
          {WC_BUTTON, "UNISENSOR", IDC_MAKE_UNISENSOR, kRadio, 176, 72, 80, 10},
          {WC_BUTTON, "确 定", IDC_APPLY_MAKE, kButton | WS_GROUP, 272, 82, 44, 14},
          {WC_BUTTON, "设备版本选项", kNoId, kShown | BS_GROUPBOX, 6, 106, 156, 44},
          {WC_BUTTON, "第一代恒压控制器", IDC_GENERATION_FIRST, kRadio | WS_GROUP, 14, 118, 80, 10},
          {WC_BUTTON, "第二代恒压控制器", IDC_GENERATION_SECOND, kRadio, 14, 130, 80, 10},
          {WC_BUTTON, "确 定", IDC_APPLY_GENERATION, kButton | WS_GROUP, 110, 130, 44, 14},
          {WC_BUTTON, "校准腔配置", kNoId, kShown | BS_GROUPBOX, 168, 106, 156, 44},
          {WC_STATIC, "食管校准腔：", kNoId, kShown, 174, 118, 96, 9},
          {WC_COMBOBOX, "", IDC_CHAMBER_ESO, kShown | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 272, 116, 46, 60},
          {WC_STATIC, "肛直肠(生物反馈)校准腔：", kNoId, kShown, 174, 134, 96, 9},
          {WC_COMBOBOX, "", IDC_CHAMBER_ANO, kShown | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 272, 132, 46, 60},
          {WC_BUTTON, "确 定", IDC_APPLY_CHAMBER, kButton, 272, 152, 44, 14},
          {WC_BUTTON, "HIS系统管理", kNoId, kShown | BS_GROUPBOX, 6, 170, 156, 34},
          {WC_BUTTON, "使用QorHIS系统", IDC_USE_HIS, kShown | BS_AUTOCHECKBOX, 14, 184, 80, 10},
          {WC_BUTTON, "确  定", IDC_APPLY_HIS, kButton, 110, 182, 44, 14},
          {WC_BUTTON, "导管信息录入方式配置", kNoId, kShown | BS_GROUPBOX, 168, 170, 156, 34},
          {WC_BUTTON, "导管信息扫描录入", IDC_USE_SCAN, kShown | BS_AUTOCHECKBOX, 176, 184, 80, 10},
          {WC_BUTTON, "确  定", IDC_APPLY_SCAN, kButton, 272, 182, 44, 14},
          {WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 200, 228, 56, 16},
          {WC_BUTTON, "取消", IDCANCEL, kButton, 264, 228, 56, 16}}});

    // Three groups of edits, each a label and its edit per row.
    static const char* const labels[kHospitalFieldCount] = {
        "名称：",     "地址：",     "邮编：",     "名    称：", "电    话：", "电子邮件：", "工作职务：",
        "传    真：", "名    称：", "电    话：", "电子邮件：", "工作职务：", "传    真："};
    // Starts with an empty item list, which the code below fills before the template is
    // registered.
    DialogTemplate hospital{IDD_HOSPITALINFO, "用户信息注册", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 250, 290,
                            "MS Shell Dlg", 8, {}};
    // Each entry names a box, the index of its first label and its number of rows: 0 to 2, 3 to 7
    // and 8 to 12. Together they must cover the 13 labels once each, since a skipped index would
    // leave out an edit and a repeated one would create two edits with the same id.
    const struct {
        const char* title;
        int first, count;
    } groups[] = {{"医院信息", 0, 3}, {"用户联系方式", 3, 5}, {"技术支持", 8, 5}};
    // Running top edge for the next control, in dialog units. The boxes come out at y = 4, 70 and
    // 168, and the buttons at 266, which with their height of 16 end at 282 inside the dialog's
    // 290.
    short y = 4;
    for (const auto& g : groups) {
        // The height allows 14 units for the title and margin plus 16 for each row: 62 for three
        // rows, 94 for five. The cast is needed because the sum is an int, which a braced list
        // does not narrow to short implicitly.
        hospital.items.push_back({WC_BUTTON, g.title, kNoId, kShown | BS_GROUPBOX, 6, y, 238, (short)(14 + 16 * g.count)});
        // Moves below the box's title line; in the first group the rows then start at 16, 32 and
        // 48.
        y += 12;
        // The index i runs on across the groups and is not reset, so it selects both the label and
        // the edit's id.
        for (int i = g.first; i < g.first + g.count; ++i, y += 16) {
            hospital.items.push_back({WC_STATIC, labels[i], kNoId, kShown, 14, (short)(y + 2), 48, 9});
            // The id follows from the index: i = 0 gives 1001 and i = 12 gives 1013. Code that
            // reads or fills the edits depends on the same order as the label table.
            hospital.items.push_back(
                {WC_EDIT, "", (UINT)(IDC_HOSPITAL_FIRST + i), kShown | WS_BORDER | ES_AUTOHSCROLL, 64, y, 172, 12});
        }
        // Leaves 4 units between boxes: the first box ends at 4 + 62 = 66, and the next starts at
        // 64 + 6 = 70.
        y += 6;
    }
    hospital.items.push_back({WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 120, y, 56, 16});
    hospital.items.push_back({WC_BUTTON, "取消", IDCANCEL, kButton, 184, y, 56, 16});
    // Must come after the last push_back so that the registered template contains the rows and
    // both buttons.
    ResourceTable::AddDialog(hospital);

    // The five text fields are empty in the template and have to be filled when the box is shown.
    // The devices field is 100 units high, which leaves room for several lines.
    ResourceTable::AddDialog({IDD_ABOUT, "关于Zefra", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 260, 200,
                              "MS Shell Dlg", 8,
                              {{WC_STATIC, "", IDC_ABOUT_PRODUCT, kShown, 10, 10, 240, 9},
                               {WC_STATIC, "", IDC_ABOUT_VERSION, kShown, 10, 24, 240, 9},
                               {WC_STATIC, "", IDC_ABOUT_COMPANY, kShown, 10, 38, 240, 9},
                               {WC_STATIC, "", IDC_ABOUT_RIGHTS, kShown, 10, 52, 240, 9},
                               {WC_STATIC, "", IDC_ABOUT_DEVICES, kShown, 10, 68, 240, 100},
                               {WC_BUTTON, "更新", IDC_ABOUT_UPDATE, kButton, 130, 176, 56, 16},
                               {WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 194, 176, 56, 16}}});
}

// Registers the menu as nested lists. An entry with MF_POPUP opens the list in its last member and
// has id 0, since opening it sends no command; the other entries carry a command id and an empty
// list. The letter after & is the access key and should stay unique within its menu.
void AddMenu()
{
    // Copied into both places where it is listed, the file menu and the help menu.
    const MenuItemTemplate separator{"", 0, MF_SEPARATOR, {}};
    ResourceTable::AddMenu({IDR_MAIN_MENU,
                            {{"文件管理(&F)", 0, MF_POPUP,
                              {{"医生信息录入(&D)", ID_DOCTOR_MANAGEMENT, 0, {}},
                               {"病人信息录入(&P)", ID_PATIENT_MANAGEMENT, 0, {}},
                               {"导管信息录入(&C)", ID_CATHETER_ENTRY, 0, {}},
                               separator,
                               {"关  闭(&S)", ID_FILE_CLOSE, 0, {}}}},
                             {"检查(&C)", 0, MF_POPUP,
                              {{"24-食管检查(&E)", ID_EXAM_ESO24, 0, {}},
                               {"36-食管检查(&G)", ID_EXAM_ESO36, 0, {}},
                               {"24-肛直肠检查(&A)", ID_EXAM_ANO24, 0, {}},
                               {"固态肛直肠检查(&S)", ID_EXAM_ANO_SOLID, 0, {}},
                               {"生物反馈训练(&B)", ID_EXAM_BIOFEEDBACK, 0, {}}}},
                             {"工具(&T)", 0, MF_POPUP,
                              {{"查看硬件接口(&C)", ID_VIEW_HARDWARE_INTERFACE, 0, {}},
                               {"固态导管通道屏蔽(&S)", ID_SOLID_CHANNEL_MASK, 0, {}}}},
                             {"系统(&S)", 0, MF_POPUP,
                              {{"设置(&S)", ID_SETTINGS, 0, {}}, {"客户注册信息(&C)", ID_CUSTOMER_INFO, 0, {}}}},
                             {"帮助(&H)", 0, MF_POPUP,
                              {{"关于Zefra", ID_HELP_ABOUT, 0, {}},
                               {"帮助文档", ID_HELP_DOCUMENT, 0, {}},
                               separator,
                               {"关  闭", ID_HELP_EXIT, 0, {}}}}}});
}

// Registers the main tool bar with its two image strips, the version text, the status-bar texts
// and the button texts.
void AddBarsAndStrings()
{
    // Static, so the bytes outlive this function and the pointers given to AddBitmap stay valid
    // until the program ends. The strips are built once, on the first call.
    static const std::vector<unsigned char> normal = toolbaricons::MainToolBarStrip(false);
    static const std::vector<unsigned char> disabled = toolbaricons::MainToolBarStrip(true);
    ResourceTable::AddBitmap(IDB_TOOLBAR, normal.data(), normal.size());
    ResourceTable::AddBitmap(IDB_TOOLBAR_DISABLED, disabled.data(), disabled.size());
    // Buttons are 35 x 35 and appear in the order listed. The 0 after the fourth command is no
    // command id; tool-bar resources use it for a separator.
    ResourceTable::AddToolBar({IDR_MAIN_TOOLBAR, 35, 35,
                               {ID_BUTTON_PATIENT, ID_BUTTON_DOCTOR, ID_BUTTON_ESO_EXAM, ID_BUTTON_ANO_EXAM, 0,
                                ID_BUTTON_ABOUT, ID_BUTTON_EXIT}});
    // The version is kept as an ordinary string under id 1, so it shares the number space of the
    // strings below, and none of them may use 1.
    ResourceTable::AddString(VS_VERSION_INFO, "2.1.5.1");
    // The status-bar texts are captions to which code can add the current value. The catheter
    // entry consists of blanks, so that field shows no caption.
    ResourceTable::AddString(ID_INDICATOR_PATIENT, "患者信息：");
    ResourceTable::AddString(ID_INDICATOR_TANK, "储气罐压力：");
    ResourceTable::AddString(ID_INDICATOR_CATHETER, "           ");
    ResourceTable::AddString(ID_INDICATOR_HINT, "系统提示：");
    // Each button text is stored under the button's own command id, so it can be found from the id
    // alone. A new button in the list above needs a line here as well.
    ResourceTable::AddString(ID_BUTTON_PATIENT, "病人录入");
    ResourceTable::AddString(ID_BUTTON_DOCTOR, "医生录入");
    ResourceTable::AddString(ID_BUTTON_ESO_EXAM, "食管动力检查");
    ResourceTable::AddString(ID_BUTTON_ANO_EXAM, "肛直肠动力检查");
    ResourceTable::AddString(ID_BUTTON_ABOUT, "关于Zefra");
    ResourceTable::AddString(ID_BUTTON_EXIT, "退出");
}

// Single entry point for this file's resources. The calls do not use each other's results, so
// their order is free.
void AddTarnisquesysResources()
{
    AddDialogs();
    AddSettingsDialogs();
    AddMenu();
    AddBarsAndStrings();
}

// Constructed with the program's static objects, before code in main runs in the usual case. Other
// source files' static objects may be constructed earlier or later, so they must not count on
// these resources being there.
const ResourceRegistration registration(AddTarnisquesysResources);

} // namespace
