// Templates, menus, tool bars and strings of the acquisition window.
#include "platform/ui/ResourceTable.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"

namespace {

// WS_TABSTOP is not part of this style and nothing below adds it, so a control built from it is no
// stop for the Tab key. Hidden controls spell out WS_CHILD without it.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;

// Registers two templates: the main window frame and the child panel of mark buttons. Both give
// rectangles and control IDs only; texts left blank here and the choice of what is visible have to
// be settled at run time, through those IDs.
void AddWindow()
{
    // Each control entry gives class, text, ID, style, then x, y, width and height. The live wave
    // area spans the full 640 by 360 and so lies under the same ground as the three panes, which
    // is why it lacks WS_VISIBLE: code that shows it has to deal with the panes as well. The panes
    // cover x 0 to 40, 100 to 540 and 540 to 640, leaving 40 to 100 free. Both scroll bars also
    // start hidden.
    ResourceTable::AddDialog({IDD_DRAWDLG, "高分辨率测压系统",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0, 640, 400,
                              "MS Shell Dlg", 8,
                              {{WC_STATIC, "", IDC_LIVE_WAVE, WS_CHILD, 0, 0, 640, 360},
                               {WC_STATIC, "", IDC_SIDE_PANE, kShown, 0, 0, 40, 360},
                               {WC_STATIC, "", IDC_CLOUD_PANE, kShown, 100, 0, 440, 360},
                               {WC_STATIC, "", IDC_DIAGRAM_PANE, kShown, 540, 0, 100, 360},
                               {WC_SCROLLBAR, "", IDC_UNUSED_SCROLL1, WS_CHILD | SBS_HORZ, 0, 360, 100, 8},
                               {WC_SCROLLBAR, "", IDC_UNUSED_SCROLL2, WS_CHILD | SBS_VERT, 630, 0, 8, 100}}});
    // The event-mark panel: one column of buttons; those of different study types share rows.
    const DWORD button = kShown | BS_PUSHBUTTON;
    // Lacks WS_VISIBLE, so the three buttons that use it stay out of sight until code shows them.
    // BS_PUSHBUTTON is zero, so adding BS_DEFPUSHBUTTON to this value, as one entry does, gives a
    // plain default button.
    const DWORD hidden = WS_CHILD | BS_PUSHBUTTON;
    // Turns a row number into a y coordinate: row(0) is 20, just under the heading that ends at
    // 15, and row(12) is 332, whose button ends at 355 within the panel's 424. Buttons are 23 high
    // on a pitch of 26, which leaves a gap of 3. The cast makes the result a short before it
    // enters the braced lists, where narrowing from int is refused.
    auto row = [](int k) { return (short)(20 + 26 * k); };
    // Rows 2 to 8 each hold three buttons on the same spot; row(2), for example, puts dry swallow,
    // cough and rest all at y 72. Row 9 holds two, one of them hidden. The other buttons of a
    // stack carry WS_VISIBLE, so the template alone would show them on top of one another, and the
    // panel's code has to leave one per row visible. A new button needs a row that is free within
    // its own study type, not in the whole list. The heading's 0xFFFF is a filler ID for a label
    // that needs no lookup.
    ResourceTable::AddDialog(
        {IDD_DRAWRIGHT, "", WS_CHILD, 0, 0, 55, 424, "MS Shell Dlg", 8,
         {{WC_STATIC, "操作标记", 0xFFFF, kShown, 3, 6, 48, 9},
          {WC_BUTTON, "深呼吸", IDC_MARK_DEEP_BREATHE, button, 3, row(0), 43, 23},
          {WC_BUTTON, "静息压", IDC_MARK_REST_PRESSURE, button, 3, row(1), 43, 23},
          {WC_BUTTON, "干咽", IDC_MARK_DRY_SWALLOW, button, 3, row(2), 43, 23},
          {WC_BUTTON, "湿咽", IDC_MARK_WET_SWALLOW, button, 3, row(3), 43, 23},
          {WC_BUTTON, "固体食物", IDC_MARK_COOKIE_SWALLOW, button, 3, row(4), 43, 23},
          {WC_BUTTON, "连续吞咽", IDC_MARK_CONTINUOUS_SWALLOW, button, 3, row(5), 42, 23},
          {WC_BUTTON, "自定义>>", IDC_MARK_DEFINE_ESO, button, 3, row(6), 43, 23},
          {WC_BUTTON, "UES测压", IDC_MARK_UES, button, 3, row(7), 43, 23},
          {WC_BUTTON, "胶体食物", IDC_MARK_PASTE_SWALLOW, button, 3, row(8), 43, 23},
          {WC_BUTTON, "咳  嗽", IDC_MARK_COUGH, button, 3, row(2), 43, 23},
          {WC_BUTTON, "放  松", IDC_MARK_RELAX, button, 3, row(3), 43, 23},
          {WC_BUTTON, "提  肛", IDC_MARK_CONTRACTION, button, 3, row(4), 43, 23},
          {WC_BUTTON, "排  便", IDC_MARK_DEFECATION, button, 3, row(5), 43, 23},
          {WC_BUTTON, "RAIR", IDC_MARK_RAIR, button, 3, row(6), 43, 23},
          {WC_BUTTON, "有感觉", IDC_MARK_SENSATION1, button, 3, row(7), 43, 23},
          {WC_BUTTON, "有便意", IDC_MARK_SENSATION2, button, 3, row(8), 43, 23},
          {WC_BUTTON, "窘迫感", IDC_MARK_SENSATION3, hidden | BS_DEFPUSHBUTTON, 3, row(9), 43, 23},
          {WC_BUTTON, "最大承受", IDC_MARK_SENSATION4, hidden, 3, row(10), 43, 23},
          {WC_BUTTON, "自定义>>", IDC_MARK_DEFINE_ANO, hidden, 3, row(11), 43, 23},
          {WC_BUTTON, "自定义>>", IDC_MARK_DEFINE, button, 3, row(12), 43, 23},
          {WC_BUTTON, "休息", IDC_MARK_REST, button, 3, row(2), 43, 23},
          {WC_BUTTON, "进餐", IDC_MARK_EAT, button, 3, row(3), 43, 23},
          {WC_BUTTON, "睡眠", IDC_MARK_SLEEP, button, 3, row(4), 43, 23},
          {WC_BUTTON, "晨起", IDC_MARK_GET_UP, button, 3, row(5), 43, 23},
          {WC_BUTTON, "卧位结束", IDC_MARK_SUPINE_END, button, 3, row(6), 43, 23},
          {WC_BUTTON, "坐位开始", IDC_MARK_SIT_START, button, 3, row(7), 43, 23},
          {WC_BUTTON, "RDC", IDC_MARK_RDC, button, 3, row(8), 43, 23},
          {WC_BUTTON, "长提肛", IDC_MARK_LONG_CONTRACTION, button, 3, row(9), 43, 23}}});
}

// Registers the small dialog that takes one typed value for the catheter position. The edit has no
// ES_NUMBER style, so it accepts any text and whoever reads it must check and convert it.
void AddDepthDialog()
{
    // Although the ID says SETCOLOR, the caption and the controls are those of the catheter
    // position. The prompt is blank, so its wording has to be set when the dialog opens; it has
    // 128 units of width before the edit begins at 138. The two buttons use IDs of their own
    // instead of IDOK and IDCANCEL, and a command handler has to match those constants.
    ResourceTable::AddDialog({IDD_SETCOLOR, "导管位置设置", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 200, 70,
                              "MS Shell Dlg", 8,
                              {{WC_STATIC, "", IDC_DEPTH_PROMPT, kShown, 8, 10, 128, 10},
                               {WC_EDIT, "", IDC_DEPTH_EDIT, kShown | WS_BORDER | ES_AUTOHSCROLL, 138, 8, 54, 12},
                               {WC_BUTTON, "确  定", IDC_DEPTH_CONFIRM, kShown | BS_DEFPUSHBUTTON, 40, 44, 50, 16},
                               {WC_BUTTON, "取  消", IDC_DEPTH_CANCEL, kShown | BS_PUSHBUTTON, 110, 44, 50, 16}}});
}

// Registers the window's menu bar and four further menus for marks and landmark lines. Each of the
// four wraps its items in a single top-level popup, the usual shape for a context menu, where the
// first submenu is the part put on screen.
void AddMenus()
{
    // One value serves for each dividing line below; the braced lists copy it. Its ID is 0, as is
    // that of the popups, so a handler that walks the items must go by the flags, not by the ID.
    const MenuItemTemplate separator{"", 0, MF_SEPARATOR, {}};
    // The menu bar is registered under the same ID as the window's dialog template, so changing
    // that constant moves both. A popup carries MF_POPUP, ID 0 and a nested list; a command
    // carries an ID and an empty list. The character after & is the keyboard mnemonic. The connect
    // command starts greyed and cannot be chosen until code enables it. Saving uses ID_DRAW_SAVE,
    // which the solid tool bar also uses, so one handler covers both, while zeroing, calibration
    // and zoom have separate menu constants that need handling too.
    ResourceTable::AddMenu({IDD_DRAWDLG,
                            {{"文件(&F)", 0, MF_POPUP,
                              {{"保存", ID_DRAW_SAVE, 0, {}}, separator, {"关闭(&C)", ID_DRAW_CLOSE, 0, {}}}},
                             {"操作(&O)", 0, MF_POPUP,
                              {{"开始记录(&S)", ID_DRAW_START_RECORD, 0, {}},
                               {"停  止(&T)", ID_DRAW_STOP, 0, {}},
                               separator,
                               {"基线置零(&Z)", ID_DRAW_ZERO_MENU, 0, {}},
                               {"压力校准(&C)", ID_DRAW_CALIBRATE_MENU, 0, {}},
                               {"示意图(&E)", ID_DRAW_DIAGRAM_MENU, 0, {}},
                               separator,
                               {"导管信息(&C)", ID_DRAW_CATHETER_INFO, 0, {}},
                               {"系统排水(&P)", ID_DRAW_WATER_LINE_EXHAUST, 0, {}},
                               separator,
                               {"连接设备(&L)", ID_DRAW_CONNECT, MF_GRAYED, {}}}},
                             {"显示(&V)", 0, MF_POPUP,
                              {{"波形图(&W)", ID_DRAW_WAVE_MENU, 0, {}},
                               {"云绘图(&C)", ID_DRAW_CLOUD_MENU, 0, {}},
                               separator,
                               {"放大", ID_DRAW_ZOOM_IN_MENU, 0, {}},
                               {"缩小", ID_DRAW_ZOOM_OUT_MENU, 0, {}},
                               separator,
                               {"100%", ID_DRAW_FULL_SPAN, 0, {}},
                               {"导管深度", ID_DRAW_CATHETER_DEPTH, 0, {}},
                               separator,
                               {"显示/隐藏示意图", ID_DRAW_SCHEMATIC, 0, {}},
                               {"显示/隐藏色带", ID_DRAW_COLOR_BAR, 0, {}},
                               {"显示/隐藏阻抗", ID_DRAW_IMPEDANCE, 0, {}},
                               {"通道显示标记设置", ID_DRAW_CHANNEL_MARKS, 0, {}},
                               {"选项...", ID_DRAW_OPTIONS, 0, {}}}},
                             {"水系统(&W)", 0, MF_POPUP,
                              {{"恒压设置(&H)", ID_DRAW_CONSTANT_PRESSURE, 0, {}},
                               {"水箱排气(&E)", ID_DRAW_VENT_TANK_MENU, 0, {}},
                               {"高压冲水(&B)", ID_DRAW_FLUSH_MENU, 0, {}},
                               {"检查压力(&N)", ID_DRAW_CHECK_PRESSURE_MENU, 0, {}},
                               separator,
                               {"响应率测试", ID_DRAW_RESPONSE_RATE, 0, {}}}},
                             {"设置(&S)", 0, MF_POPUP,
                              {{"系统设置(&S)", ID_DRAW_SYSTEM_SETUP, 0, {}}, {"HRM设置(&H)", ID_DRAW_HRM_SETUP, 0, {}},
                               {"分析设定(&A)", ID_DRAW_ANALYSIS_SETUP, 0, {}},
                               {"专家诊断设置", ID_DRAW_DIAGNOSIS_SETUP, 0, {}}}},
                             {"检查结果(&C)", 0, MF_POPUP,
                              {{"硬件诊断", ID_DRAW_HARDWARE_DIAGNOSIS, 0, {}},
                               separator,
                               {"电子恒压控制器气密性检测(&I)", ID_DRAW_AIRTIGHTNESS, 0, {}},
                               {"系统气密性测试", ID_DRAW_SYSTEM_AIRTIGHTNESS, 0, {}},
                               {"性能评估(&Q)", ID_DRAW_PERFORMANCE, 0, {}}}},
                             {"蓝牙设备(&B)", 0, MF_POPUP,
                              {{"蓝牙设置(&S)", ID_DRAW_BT_SETTINGS_MODE, 0, {}},
                               {"采样模式(&A)", ID_DRAW_BT_SAMPLING_MODE, 0, {}},
                               separator,
                               {"搜索MAC(&M)", ID_DRAW_BT_SEARCH_MAC, 0, {}},
                               {"写入蓝牙MAC(&W)", ID_DRAW_BT_WRITE_MAC, 0, {}},
                               {"重启接收端(&R)", ID_DRAW_BT_RESTART_RECEIVER, 0, {}},
                               {"重启发送端(&E)", ID_DRAW_BT_RESTART_SENDER, 0, {}},
                               separator,
                               {"重启蓝牙配置(&G)", ID_DRAW_BT_RESTART_CONFIG, 0, {}}}},
                             {"帮助(&H)", 0, MF_POPUP,
                              {{"帮助文档(&H)", ID_DRAW_HELP, 0, {}}, {"关于(&A)...", ID_DRAW_ABOUT, 0, {}}}}}});
    // The popup is registered with no items, so code has to append the marks before there is
    // anything to choose.
    ResourceTable::AddMenu({IDR_EVENT_MARK_MENU, {{"事件标记", 0, MF_POPUP, {}}}});
    // Deleting one mark and deleting all of them are separate commands. Only the first depends on
    // which mark the menu was opened for, so that choice has to be remembered until the command
    // arrives.
    ResourceTable::AddMenu({IDR_DELETE_MARK_MENU,
                            {{"删除标记", 0, MF_POPUP,
                              {{"删除", ID_DRAW_DELETE_MARK, 0, {}}, {"删除所有", ID_DRAW_DELETE_ALL_MARKS, 0, {}}}}}});
    // The first command stands for all lines and is set apart by a separator from those for single
    // lines. The stomach entry is greyed from the start, so it is shown but sends no command
    // unless code enables it.
    ResourceTable::AddMenu({IDR_LANDMARK_MENU_ESO,
                            {{"标志线", 0, MF_POPUP,
                              {{"所有标记", ID_LINE_ALL, 0, {}},
                               separator,
                               {"UES", ID_LINE_UES, 0, {}},
                               {"UES上缘", ID_LINE_UES_UPPER, 0, {}},
                               {"UES下缘", ID_LINE_UES_LOWER, 0, {}},
                               {"TZ(过渡段)", ID_LINE_TZ, 0, {}},
                               {"PIP(压力反转点)", ID_LINE_PIP, 0, {}},
                               {"LES", ID_LINE_LES, 0, {}},
                               {"LES上缘", ID_LINE_LES_UPPER, 0, {}},
                               {"LES下缘", ID_LINE_LES_LOWER, 0, {}},
                               {"GAS", ID_LINE_GAS, 0, {}},
                               {"胃", ID_LINE_STOMACH, MF_GRAYED, {}}}}}});
    // The anorectal counterpart has its own constant for "all", ID_LINE_ANO_ALL, so a handler
    // written for ID_LINE_ALL does not cover it by name. No entry here starts greyed.
    ResourceTable::AddMenu({IDR_LANDMARK_MENU_ANO,
                            {{"标志线", 0, MF_POPUP,
                              {{"所有标记", ID_LINE_ANO_ALL, 0, {}},
                               separator,
                               {"直肠", ID_LINE_RECTUM, 0, {}},
                               {"近端", ID_LINE_PROXIMAL, 0, {}},
                               {"峰值", ID_LINE_PEAK, 0, {}},
                               {"远端", ID_LINE_DISTAL, 0, {}},
                               {"体外", ID_LINE_OUTSIDE, 0, {}}}}}});
}

// Registers two tool bars and the texts for their commands. A 0 in a button list divides two
// groups. Because the cells of the image strips follow the button order, inserting, removing or
// moving an ID without the same change to the strip would put wrong pictures on the buttons after
// it.
void AddBarsAndStrings()
{
    // The hidden buttons keep their places (and their cells in the strips).
    ResourceTable::AddToolBar({IDR_DRAW_TOOLBAR_WATER, 35, 35,
                               {ID_DRAW_ZOOM_IN_WATER, ID_DRAW_ZOOM_OUT_WATER, ID_DRAW_FULL_SPAN_WATER,
                                ID_DRAW_Y_ZOOM_IN, ID_DRAW_Y_ZOOM_OUT, 0, ID_DRAW_SAVE_WATER, ID_DRAW_START_WATER,
                                ID_DRAW_PAUSE_WATER, ID_DRAW_STOP_SAMPLING, 0, ID_DRAW_CLOUD, ID_DRAW_WAVE,
                                ID_DRAW_CATHETER_DEPTH_BUTTON, 0, ID_DRAW_PRINT_WATER, ID_DRAW_RESULTS_WATER,
                                ID_DRAW_CONNECT_WATER, ID_DRAW_VALVE1_OPEN_TIP, ID_DRAW_VALVE1_CLOSE_TIP,
                                ID_DRAW_VALVE2_OPEN_TIP, ID_DRAW_VALVE2_CLOSE_TIP, 0, ID_DRAW_ZERO,
                                ID_DRAW_DIAGRAM_WATER, ID_DRAW_CALIBRATE_WATER, ID_DRAW_VENT_TANK, ID_DRAW_FLUSH,
                                ID_DRAW_CHECK_PRESSURE, 0, ID_DRAW_MARK_WATER, ID_DRAW_SPARE_WATER1,
                                ID_DRAW_SPARE_WATER2}});
    // The solid bar has 20 buttons against 28 on the water bar: it leaves out the four valve
    // commands, tank venting, flushing, the pressure check and the catheter depth. Most shared
    // functions have a separate constant on each bar, such as ID_DRAW_PRINT and
    // ID_DRAW_PRINT_WATER, so a change in handling or enabling usually has to be made for both.
    ResourceTable::AddToolBar({IDR_DRAW_TOOLBAR_SOLID, 35, 35,
                               {ID_DRAW_ZOOM_IN, ID_DRAW_ZOOM_OUT, ID_DRAW_FULL_SPAN_SOLID, ID_DRAW_Y_ZOOM_IN_SOLID,
                                ID_DRAW_Y_ZOOM_OUT_SOLID, 0, ID_DRAW_SAVE, ID_DRAW_START, ID_DRAW_PAUSE,
                                ID_DRAW_STOP_BUTTON, 0, ID_DRAW_CLOUD_BUTTON, ID_DRAW_WAVE_BUTTON, 0, ID_DRAW_PRINT,
                                ID_DRAW_RESULTS, ID_DRAW_CONNECT_BUTTON, ID_DRAW_ZERO_BUTTON, ID_DRAW_DIAGRAM,
                                ID_DRAW_CALIBRATE, 0, ID_DRAW_MARK, ID_DRAW_SPARE_SOLID1, ID_DRAW_SPARE_SOLID2}});
    // This ID and ID_DRAW_INDICATOR_PROGRESS further down appear in neither tool bar nor menu; the
    // other strings here belong to tool bar buttons.
    ResourceTable::AddString(ID_DRAW_INDICATOR_TIME, "TIME");
    // A string is tied to its button by the ID alone, so the order of these calls need not follow
    // the bars. Equal texts are registered once per ID: both pause buttons, for instance, have
    // their own entry. The spare buttons have none, so a spare one put to use needs a string as
    // well.
    ResourceTable::AddString(ID_DRAW_ZOOM_IN_WATER, "放大波形图");
    ResourceTable::AddString(ID_DRAW_ZOOM_OUT_WATER, "缩小波形图");
    ResourceTable::AddString(ID_DRAW_FULL_SPAN_WATER, "100%");
    ResourceTable::AddString(ID_DRAW_PAUSE_WATER, "暂停");
    ResourceTable::AddString(ID_DRAW_CATHETER_DEPTH_BUTTON, "导管距离");
    ResourceTable::AddString(ID_DRAW_ZOOM_OUT, "缩小");
    ResourceTable::AddString(ID_DRAW_FULL_SPAN_SOLID, "100%");
    ResourceTable::AddString(ID_DRAW_PAUSE, "暂停");
    ResourceTable::AddString(ID_DRAW_INDICATOR_PROGRESS, "进度条");
    ResourceTable::AddString(ID_DRAW_SAVE_WATER, "保存");
    ResourceTable::AddString(ID_DRAW_START_WATER, "开始采样");
    ResourceTable::AddString(ID_DRAW_STOP_SAMPLING, "停止采样");
    ResourceTable::AddString(ID_DRAW_CLOUD, "动态云绘图");
    ResourceTable::AddString(ID_DRAW_WAVE, "动态波形图");
    ResourceTable::AddString(ID_DRAW_ZOOM_IN, "放大");
    ResourceTable::AddString(ID_DRAW_SAVE, "保存");
    ResourceTable::AddString(ID_DRAW_START, "开始");
    ResourceTable::AddString(ID_DRAW_STOP_BUTTON, "停止");
    ResourceTable::AddString(ID_DRAW_CLOUD_BUTTON, "云图");
    ResourceTable::AddString(ID_DRAW_WAVE_BUTTON, "波形图");
    ResourceTable::AddString(ID_DRAW_Y_ZOOM_IN, "Y轴放大");
    ResourceTable::AddString(ID_DRAW_Y_ZOOM_OUT, "Y轴缩小");
    ResourceTable::AddString(ID_DRAW_PRINT_WATER, "打印");
    ResourceTable::AddString(ID_DRAW_RESULTS_WATER, "查看分析结果");
    ResourceTable::AddString(ID_DRAW_CONNECT_WATER, "连接设备");
    // Opening and closing are separate commands for each valve, and the leading digit says which
    // valve is meant. Despite the _TIP ending, these constants are the button IDs in the water
    // bar's list, so text and button change together.
    ResourceTable::AddString(ID_DRAW_VALVE1_OPEN_TIP, "1打开水阀");
    ResourceTable::AddString(ID_DRAW_VALVE1_CLOSE_TIP, "1关闭水阀");
    ResourceTable::AddString(ID_DRAW_VALVE2_OPEN_TIP, "2打开水阀");
    ResourceTable::AddString(ID_DRAW_VALVE2_CLOSE_TIP, "2水阀关闭");
    ResourceTable::AddString(ID_DRAW_ZERO, "置零");
    ResourceTable::AddString(ID_DRAW_DIAGRAM_WATER, "示意图");
    ResourceTable::AddString(ID_DRAW_CALIBRATE_WATER, "校准");
    ResourceTable::AddString(ID_DRAW_VENT_TANK, "水箱排气");
    ResourceTable::AddString(ID_DRAW_FLUSH, "高压冲水");
    ResourceTable::AddString(ID_DRAW_CHECK_PRESSURE, "检查压力");
    ResourceTable::AddString(ID_DRAW_MARK_WATER, "标记");
    ResourceTable::AddString(ID_DRAW_PRINT, "打印");
    ResourceTable::AddString(ID_DRAW_RESULTS, "结果");
    ResourceTable::AddString(ID_DRAW_CONNECT_BUTTON, "连接");
    ResourceTable::AddString(ID_DRAW_ZERO_BUTTON, "基线");
    ResourceTable::AddString(ID_DRAW_DIAGRAM, "示意图");
    ResourceTable::AddString(ID_DRAW_CALIBRATE, "校准");
    ResourceTable::AddString(ID_DRAW_MARK, "标记");
}

// Each step hands over complete values and reads nothing that an earlier one left behind. A new
// group of resources has to be called from here, or it is never added.
void AddAcquisitionResources()
{
    AddWindow();
    AddDepthDialog();
    AddMenus();
    AddBarsAndStrings();
}

// Constructing this object during static initialisation passes the function to the registration
// mechanism, so no other code has to name it. It has internal linkage: if this object file sat in
// a static library and nothing else referred to it, the linker could leave it out and the
// resources would be gone without an error.
const ResourceRegistration registration(AddAcquisitionResources);

} // namespace
