// Dialog templates, menus, tool bar and strings of the topography window and its panels.
#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/TopographyIds.h"
#include "resources/Velcora/TopographyPagesIds.h"

namespace {

// Enters the main window's template, its child panels and popups, the menus, the tool bar and the
// tool tips in ResourceTable. AddTopographyResources runs the six builders, and the registration
// object hands it over during static initialization. The builders share no state beyond the style
// constants; what ties them together and to the window's code is the control and command ids. Some
// commands use one id in both menu and tool bar, others have a separate id for each, so a change
// to a command may have to be made in two places.
constexpr DWORD kChild = WS_CHILD | WS_TABSTOP;
// A control given kChild without this visibility flag is created hidden and waits for ShowWindow.
constexpr DWORD kShown = kChild | WS_VISIBLE;
constexpr DWORD kPush = kShown | BS_PUSHBUTTON;

// The visible flags describe the opening state: the full-width cloud, the legend and the band are
// shown, while the wave page, the diagram and the cloud beside the diagram stay hidden until the
// view changes. The full and the diagram version of the cloud are separate controls, so a switch
// has to hide one and show the other. The frame has no WS_THICKFRAME, so it can be minimized and
// maximized but not resized by dragging its border.
void AddWindow()
{
    // The controls are placed by the window's start-up; the template only creates them.
    ResourceTable::AddDialog({IDD_SCLOUD, "高分辨率消化道动力分析系统",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0, 640, 400,
                              "MS Shell Dlg", 8,
                              {{WC_STATIC, "", IDC_WAVE_PAGE, kChild, 0, 0, 10, 10},
                               {WC_STATIC, "", IDC_CLOUD_FULL, kShown, 0, 0, 10, 10},
                               {WC_STATIC, "", IDC_CLOUD_DIAGRAM, kChild, 0, 0, 10, 10},
                               {WC_STATIC, "", IDC_DIAGRAM, kChild, 0, 0, 10, 10},
                               {WC_STATIC, "", IDC_LEGEND, kShown, 0, 0, 10, 10},
                               {WC_STATIC, "", IDC_BAND, kShown, 0, 0, 10, 10},
                               {WC_STATIC, "", IDC_UNUSED_STATIC, kChild, 0, 0, 1, 1}}});
}

// A single row: the buttons are 14 units high at y 8, and the 9-unit label is at y 11 so that its
// text lines up with theirs. Small gaps keep related buttons together and wide ones separate the
// sets; for example, the 10 min button ends at 267 and the time label starts at 273, while the
// zoom-out tool ends at 459 and the mark button starts at 494. A wider button therefore means
// moving its right-hand neighbours.
void AddToolPanel()
{
    // The time box is CBS_DROPDOWNLIST, so the user can pick an entry but not type one, and the
    // entries have to be added at run time. Its height of 80 covers the open list, not the closed
    // box. The panel itself is created hidden, since its style is WS_CHILD alone.
    ResourceTable::AddDialog(
        {IDD_CLOUD_TOOLBAR, "", WS_CHILD, 0, 0, 925, 31, "MS Shell Dlg", 8,
         {{WC_BUTTON, "保存数据", IDC_PANEL_SAVE_DATA, kPush, 9, 8, 40, 14},
          {WC_BUTTON, "<--->", IDC_PANEL_WIDEN, kPush, 53, 8, 32, 14},
          {WC_BUTTON, ">---<", IDC_PANEL_NARROW, kPush, 89, 8, 32, 14},
          {WC_BUTTON, "※", IDC_PANEL_FULL_SCALE, kPush, 129, 8, 22, 14},
          {WC_BUTTON, "Y+", IDC_PANEL_Y_ZOOM_IN, kPush, 156, 8, 14, 14},
          {WC_BUTTON, "Y-", IDC_PANEL_Y_ZOOM_OUT, kPush, 171, 8, 14, 14},
          {WC_BUTTON, "1 min", IDC_PANEL_1_MIN, kPush, 191, 8, 22, 14},
          {WC_BUTTON, "5 min", IDC_PANEL_5_MIN, kPush, 215, 8, 22, 14},
          {WC_BUTTON, "10 min", IDC_PANEL_10_MIN, kPush, 239, 8, 28, 14},
          {WC_STATIC, "时间(分):", IDC_PANEL_TIME_LABEL, kShown, 273, 11, 32, 9},
          {WC_COMBOBOX, "", IDC_PANEL_TIME_COMBO, kShown | CBS_DROPDOWNLIST | WS_VSCROLL, 306, 8, 28, 80},
          {WC_BUTTON, "120 min", IDC_PANEL_APPLY_TIME, kPush, 336, 8, 30, 14},
          {WC_BUTTON, "<", IDC_PANEL_PREVIOUS_PAGE, kPush, 368, 8, 14, 14},
          {WC_BUTTON, ">", IDC_PANEL_NEXT_PAGE, kPush, 383, 8, 14, 14},
          {WC_BUTTON, "放大+", IDC_PANEL_ZOOM_IN_TOOL, kPush, 409, 8, 24, 14},
          {WC_BUTTON, "缩小-", IDC_PANEL_ZOOM_OUT_TOOL, kPush, 435, 8, 24, 14},
          {WC_BUTTON, "添加标记", IDC_PANEL_ADD_MARK, kPush, 494, 8, 40, 14},
          {WC_BUTTON, "诊断结果", IDC_PANEL_DIAGNOSIS, kPush, 537, 8, 40, 14},
          {WC_BUTTON, "创建报告", IDC_PANEL_REPORT, kPush, 580, 8, 40, 14},
          {WC_BUTTON, "波形图", IDC_PANEL_WAVE_CLOUD, kPush, 655, 8, 38, 14},
          {WC_BUTTON, "截图", IDC_PANEL_SCREENSHOT, kPush, 697, 8, 30, 14},
          {WC_BUTTON, "解剖图", IDC_PANEL_ANATOMY, kPush, 820, 8, 38, 14}}});
}

// The first two templates are captionless child windows, which need a parent and have to be
// positioned and shown by it; the third is a popup with its own frame. The buttons for the
// previous and next mark are split between the two child panels, so a change to mark stepping
// touches both.
void AddPanels()
{
    // Although the template is 300 units wide, its controls end at x 144: the speed text runs from
    // 92 for 52 units, and the last button of the lower row ends at 143. A new control placed
    // further right would use up the room that this narrow layout saves.
    ResourceTable::AddDialog({IDD_CLOUD_CHILD, "", WS_CHILD, 0, 0, 300, 40, "MS Shell Dlg", 8,
                              // Narrow enough for the room beside the diagram at 1024 pixels.
                              {{WC_BUTTON, "放映", IDC_PLAY, kPush, 4, 4, 26, 14},
                               {WC_STATIC, "慢", 0xFFFF, kShown, 32, 7, 10, 9},
                               {WC_TRACKBAR, "", IDC_SPEED_SLIDER, kShown, 42, 4, 38, 14},
                               {WC_STATIC, "快", 0xFFFF, kShown, 81, 7, 10, 9},
                               {WC_STATIC, "放映速度", IDC_SPEED_TEXT, kShown, 92, 7, 52, 9},
                               {WC_BUTTON, "参考大气压", IDC_REFERENCE, kPush, 4, 22, 50, 14},
                               {WC_BUTTON, "拍照", IDC_SNAPSHOT, kPush, 57, 22, 26, 14},
                               {WC_BUTTON, "距鼻孔", IDC_AXIS_MODE, kPush, 86, 22, 34, 14},
                               {WC_BUTTON, ">", IDC_NEXT_MARK, kPush, 123, 22, 20, 14}}});
    // The two empty texts are filled in at run time. Each is 36 units wide and 9 high, room for a
    // single short line, so a longer number or name is not shown in full.
    ResourceTable::AddDialog({IDD_CLOUD_INFO, "", WS_CHILD, 0, 0, 80, 60, "MS Shell Dlg", 8,
                              {{WC_STATIC, "编号：", 0xFFFF, kShown, 2, 2, 24, 9},
                               {WC_STATIC, "", IDC_INFO_PATIENT_ID, kShown, 26, 2, 36, 9},
                               {WC_STATIC, "姓名：", 0xFFFF, kShown, 2, 13, 24, 9},
                               {WC_STATIC, "", IDC_INFO_PATIENT_NAME, kShown, 26, 13, 36, 9},
                               {WC_BUTTON, "范  围", IDC_RANGE, kPush, 2, 25, 30, 12},
                               {WC_BUTTON, "<", IDC_PREVIOUS_MARK, kPush, 34, 25, 14, 12},
                               {WC_BUTTON, "2D/3D", IDC_VIEW_2D3D, kPush, 50, 25, 28, 12}}});
    // Two blocks of the same layout, the second 54 units lower: the first slider is at y 14 and
    // its counterpart at 68, the second at 32 and 86. Moving a row in one block means moving it in
    // the other to keep them alike. The value texts start empty, so the code has to write them
    // when it sets the sliders as well as when they move. There is no cancel button; Escape and
    // the close box arrive as IDCANCEL, not as IDC_COLOR_BAR_CLOSE.
    ResourceTable::AddDialog(
        {IDD_SET_COLOR_BAR, "色带范围设置", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 240, 130, "MS Shell Dlg", 8,
         {{WC_BUTTON, "压力值色带设定范围", 0xFFFF, kShown | BS_GROUPBOX, 4, 4, 232, 50},
          {WC_STATIC, "最高压力(mmHg)：", 0xFFFF, kShown, 10, 18, 76, 10},
          {WC_TRACKBAR, "", IDC_RANGE_MAX_PRESSURE, kShown, 88, 14, 112, 14},
          {WC_STATIC, "", IDC_RANGE_MAX_PRESSURE_TEXT, kShown, 202, 18, 30, 9},
          {WC_STATIC, "基线(mmHg)：", 0xFFFF, kShown, 10, 36, 76, 9},
          {WC_TRACKBAR, "", IDC_RANGE_BASELINE, kShown, 88, 32, 112, 14},
          {WC_STATIC, "", IDC_RANGE_BASELINE_TEXT, kShown, 202, 36, 30, 9},
          {WC_BUTTON, "阻抗值设定范围", 0xFFFF, kShown | BS_GROUPBOX, 4, 58, 232, 50},
          {WC_STATIC, "最高阻抗：", 0xFFFF, kShown, 10, 72, 76, 9},
          {WC_TRACKBAR, "", IDC_RANGE_MAX_IMPEDANCE, kShown, 88, 68, 112, 14},
          {WC_STATIC, "", IDC_RANGE_MAX_IMPEDANCE_TEXT, kShown, 202, 72, 30, 9},
          {WC_STATIC, "基线：", 0xFFFF, kShown, 10, 90, 76, 9},
          {WC_TRACKBAR, "", IDC_RANGE_IMPEDANCE_BASELINE, kShown, 88, 86, 112, 14},
          {WC_STATIC, "", IDC_RANGE_IMPEDANCE_BASELINE_TEXT, kShown, 202, 90, 30, 9},
          {WC_BUTTON, "关  闭", IDC_COLOR_BAR_CLOSE, kPush, 186, 112, 50, 14}}});
}

void AddMarkDialogs()
{
    const DWORD popup = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // LBS_NOTIFY makes the list report selection changes and double clicks to the dialog. LBS_SORT
    // is absent, so entries keep the order in which they are added and an index can be matched to
    // a table. Neither button is a default button, so Enter in the list arrives as IDOK and Escape
    // as IDCANCEL, whatever ids the two buttons carry.
    ResourceTable::AddDialog({IDD_MARK_KIND, "选择标记种类", popup, 0, 0, 160, 166, "MS Shell Dlg", 8,
                              {{WC_LISTBOX, "", IDC_MARK_LIST, kShown | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 8, 8, 144,
                                128},
                               {WC_BUTTON, "确定", IDC_MARK_OK, kPush, 28, 144, 50, 14},
                               {WC_BUTTON, "取消", IDC_MARK_CANCEL, kPush, 84, 144, 50, 14}}});
    // The edit box and the preset combo box occupy the same place, x 106 and y 6, and the combo
    // box starts hidden. The code that wants presets has to hide the one, show the other and read
    // the value from whichever is in use. CBS_SORT orders the presets as text, so 100 comes before
    // 20 and an index does not follow the order of adding. The 10-point font makes a dialog unit
    // larger here than in the 8-point dialogs.
    ResourceTable::AddDialog({IDD_BALLOON, "球囊容积", popup, 0, 0, 170, 50, "Microsoft Sans Serif", 10,
                              {{WC_STATIC, "请输入球囊容积(ml)：", IDC_BALLOON_LABEL, kShown, 6, 8, 100, 10},
                               {WC_EDIT, "", IDC_BALLOON_VALUE, kShown | WS_BORDER | ES_AUTOHSCROLL, 106, 6, 58, 12},
                               {WC_COMBOBOX, "", IDC_BALLOON_PRESET, kChild | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL,
                                106, 6, 58, 80},
                               {WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 50, 30, 50, 14},
                               {WC_BUTTON, "取消", IDCANCEL, kPush, 110, 30, 50, 14}}});
}

// An entry is made of text, command id, flags and children; one with MF_POPUP has id 0 and opens
// its children instead of sending a command. MF_GRAYED and MF_CHECKED set just the starting state,
// and a menu does not toggle its own ticks, so the window has to keep them in step with its
// settings. The two entries for analysis options share their text but not their id, which lets the
// window enable the one in the settings popup without touching the other.
void AddMenus()
{
    // Separators count as positions when items are addressed by index: in the file popup the
    // export submenu is at 2, after the save item at 0 and a separator at 1. Addressing items by
    // command id avoids this.
    const MenuItemTemplate separator{"", 0, MF_SEPARATOR, {}};
    // Items without an action are shown greyed; "分析选项...(&S)" of the settings popup is enabled
    // when the study view opened the window, which then handles it.
    ResourceTable::AddMenu({IDR_SCLOUD_MENU,
                            {{"文件(&F)", 0, MF_POPUP,
                              {{"另存为...(&A)", ID_CLOUD_SAVE_AS, 0, {}},
                               separator,
                               {"输出", 0, MF_POPUP,
                                {{"屏幕数据-txt", ID_CLOUD_EXPORT_SCREEN_TEXT, MF_GRAYED, {}},
                                 {"屏幕数据-二进制", ID_CLOUD_EXPORT_SCREEN_DATA, MF_GRAYED, {}},
                                 separator,
                                 {"JPG格式", ID_CLOUD_EXPORT_JPG, 0, {}},
                                 {"RSCII-txt", ID_CLOUD_EXPORT_ASCII, 0, {}},
                                 {"二进制格式", ID_CLOUD_SAVE_AS_BINARY, 0, {}}}},
                               separator,
                               {"退出", ID_CLOUD_EXIT, 0, {}}}},
                             {"显示(&D)", 0, MF_POPUP,
                              {{"云绘图(&C)", ID_CLOUD_CLOUD, 0, {}},
                               {"波形图(&W)", ID_CLOUD_WAVEFORM, 0, {}},
                               separator,
                               {"100%", ID_CLOUD_ZOOM_100, 0, {}},
                               {"放大", ID_CLOUD_ZOOM_IN, 0, {}},
                               {"缩小", ID_CLOUD_ZOOM_OUT, 0, {}},
                               {"压缩图", ID_CLOUD_COMPRESSED, MF_GRAYED, {}},
                               separator,
                               {"前一吞咽", ID_CLOUD_PREVIOUS_SWALLOW, MF_GRAYED, {}},
                               {"后一吞咽", ID_CLOUD_NEXT_SWALLOW, MF_GRAYED, {}},
                               separator,
                               {"显示/隐藏示意图", ID_CLOUD_SHOW_DIAGRAM, 0, {}},
                               {"显示/隐藏色带", ID_CLOUD_SHOW_BAND, MF_GRAYED, {}},
                               separator,
                               {"前一页(&F)", ID_CLOUD_PREVIOUS_PAGE, 0, {}},
                               {"后一页(&L)", ID_CLOUD_NEXT_PAGE, 0, {}},
                               separator,
                               {"锁定标尺(&M)", ID_CLOUD_LOCK_RULER, 0, {}},
                               {"显示导联位置(&P)", ID_CLOUD_LEAD_POSITIONS, MF_CHECKED, {}}}},
                             {"检查结果(&R)", 0, MF_POPUP,
                              {{"诊断结果(&D)", ID_CLOUD_DIAGNOSIS_RESULT, 0, {}},
                               {"查看分析结果(&R)", ID_CLOUD_VIEW_RESULT, 0, {}},
                               {"创建报告(&P)", ID_CLOUD_CREATE_REPORT, 0, {}},
                               {"检查结论", ID_CLOUD_CONCLUSION, MF_GRAYED, {}}}},
                             {"分析(&A)", 0, MF_POPUP,
                              {{"人工分析(&M)", ID_CLOUD_MANUAL_ANALYSIS, 0, {}},
                               {"自动分析(&A)", ID_CLOUD_AUTO_ANALYSIS, 0, {}},
                               separator,
                               {"标记(&F)", 0, MF_POPUP, {{"插入标记(&I)", ID_CLOUD_INSERT_MARK, 0, {}}}},
                               {"导管定位(&C)", ID_CLOUD_CATHETER_POSITIONING, 0, {}},
                               {"分析选项...(&S)", ID_CLOUD_ANALYSIS_OPTIONS, 0, {}},
                               separator,
                               {"智能鼠标(&P)", ID_CLOUD_SMART_MOUSE, 0, {}},
                               {"瀑布分析(&W)", ID_CLOUD_WATERFALL, 0, {}},
                               {"十字光标(&T)", ID_CLOUD_CROSSHAIR, 0, {}},
                               separator,
                               {"屏蔽咽部高压带(&U)", ID_CLOUD_MASK_PHARYNX, 0, {}},
                               {"整体压力补偿(&B)", ID_CLOUD_PRESSURE_COMPENSATION, 0, {}},
                               {"食管体部信号处理(&E)", ID_CLOUD_BODY_SIGNAL, 0, {}},
                               {"胃内压补偿(&G)", ID_CLOUD_GASTRIC_COMPENSATION, 0, {}},
                               {"胃内温度补偿(&T)", ID_CLOUD_TEMPERATURE_COMPENSATION, 0, {}},
                               {"数据抗干扰处理(&D)", ID_CLOUD_ANTI_INTERFERENCE, 0, {}},
                               {"置零还原(&R)", ID_CLOUD_RESTORE_ZERO, 0, {}},
                               separator,
                               {"局部放映(&F)", ID_CLOUD_LOCAL_PLAYBACK, 0, {}}}},
                             {"设置(&I)", 0, MF_POPUP,
                              {{"查看导管", ID_CLOUD_VIEW_CATHETER, 0, {}},
                               {"导管定义(T)", ID_CLOUD_CATHETER_DEFINITION, MF_GRAYED, {}},
                               {"导管深度(C)", ID_CLOUD_CATHETER_DEPTH, 0, {}},
                               separator,
                               {"食管分析参数设置(&A)", ID_CLOUD_ANALYSIS_PARAMS, 0, {}},
                               {"系统设置(&Y)", ID_CLOUD_SYSTEM_SETTINGS, 0, {}},
                               {"专家诊断设置(&D)", ID_CLOUD_DIAGNOSIS_SETUP, 0, {}},
                               {"HRM设置(&H)", ID_CLOUD_HRM_SETTINGS, 0, {}},
                               separator,
                               {"示意图设置", ID_CLOUD_DIAGRAM_SETTINGS, 0, {}},
                               {"分析选项...(&S)", ID_CLOUD_STUDY_VIEW_OPTIONS, MF_GRAYED, {}},
                               separator,
                               {"通道显示标记设置(&I)", ID_CLOUD_CHANNEL_DISPLAY, 0, {}},
                               {"分析部位(&P)", ID_CLOUD_ANALYSIS_PART, 0, {}}}},
                             {"打印(&P)", 0, MF_POPUP,
                              {{"报告打印(&P)", ID_CLOUD_PRINT_REPORT, 0, {}},
                               {"报告打印设置(&S)", ID_CLOUD_PRINT_SETTINGS, 0, {}}}},
                             {"帮助(&H)", 0, MF_POPUP,
                              {{"关于Zefra(&A)", ID_CLOUD_ABOUT, MF_GRAYED, {}},
                               {"帮助文档(&H)", ID_CLOUD_HELP_DOCUMENT, 0, {}},
                               {"系统升级(&U)", ID_CLOUD_UPGRADE, MF_GRAYED, {}},
                               {"专家诊断助手(&D)", 0, MF_POPUP,
                                {{"贲门失弛缓症", ID_CLOUD_ASSIST_ACHALASIA, 0, {}},
                                 {"食管动力失效症", ID_CLOUD_ASSIST_INEFFECTIVE, 0, {}},
                                 {"胡桃夹食管症", ID_CLOUD_ASSIST_NUTCRACKER, 0, {}},
                                 {"硬皮病症", ID_CLOUD_ASSIST_SCLERODERMA, MF_GRAYED, {}},
                                 {"LES低压症", ID_CLOUD_ASSIST_LOW_LES, MF_GRAYED, {}},
                                 {"痉挛食管", ID_CLOUD_ASSIST_SPASM, 0, {}},
                                 {"EGJ梗阻", ID_CLOUD_ASSIST_EGJ, 0, {}},
                                 separator,
                                 {"Zefra食管动力正常值", ID_CLOUD_ASSIST_NORMAL_VALUES, 0, {}}}}}}}});
    // "评论", "颜色" and "帮助" of the mark menu are shown greyed: they have no action.
    ResourceTable::AddMenu({IDR_MARK_EDIT_MENU,
                            {{"删除标记", 0, MF_POPUP,
                              {{"删除", ID_MARK_DELETE, 0, {}},
                               {"删除所有", ID_MARK_DELETE_ALL, 0, {}},
                               {"评论", ID_MARK_COMMENT, MF_GRAYED, {}},
                               {"颜色", ID_MARK_COLOUR, MF_GRAYED, {}},
                               {"帮助", ID_MARK_HELP, MF_GRAYED, {}}}}}});
    // The items sit under one outer popup, because TrackPopupMenu needs a popup rather than a menu
    // bar; when shown that way, the outer caption does not appear. The rest pressure mode starts
    // ticked, so the setting behind it has to start switched on as well.
    ResourceTable::AddMenu({IDR_ANALYSIS_MARKS_MENU,
                            {{"cloudMenu", 0, MF_POPUP,
                              {{"显示分析标记", ID_CLOUD_SHOW_ANALYSIS_MARKS, 0, {}},
                               separator,
                               {"静息压分析模式", ID_CLOUD_REST_PRESSURE_MODE, MF_CHECKED, {}}}}}});
    // Every landmark has its own command id, so a handler can tell them apart without looking at
    // positions, and the rows can be reordered freely. The greyed stomach row sends no command
    // until it is enabled.
    ResourceTable::AddMenu({IDR_LANDMARK_MENU_ESO,
                            {{"foodmenu", 0, MF_POPUP,
                              {{"所有标记", ID_LM_ALL, 0, {}},
                               {"UES", ID_LM_UES, 0, {}},
                               {"UES上缘", ID_LM_UES_UPPER, 0, {}},
                               {"UES下缘", ID_LM_UES_LOWER, 0, {}},
                               {"TZ(过渡段)", ID_LM_TZ, 0, {}},
                               {"PIP(压力反转点)", ID_LM_PIP, 0, {}},
                               {"LES", ID_LM_LES, 0, {}},
                               {"LES上缘", ID_LM_LES_UPPER, 0, {}},
                               {"LES下缘", ID_LM_LES_LOWER, 0, {}},
                               {"胃", ID_LM_STOMACH, MF_GRAYED, {}},
                               {"GAS", ID_LM_GAS, 0, {}}}}}});
    // Uses ids of its own instead of sharing those of the menu above, so a command also tells
    // which of the two landmark menus it came from.
    ResourceTable::AddMenu({IDR_LANDMARK_MENU_ANO,
                            {{"ANOMenu", 0, MF_POPUP,
                              {{"所有标记", ID_ANO_ALL, 0, {}},
                               {"直肠", ID_ANO_RECTUM, 0, {}},
                               {"近端", ID_ANO_PROXIMAL, 0, {}},
                               {"峰值", ID_ANO_PEAK, 0, {}},
                               {"远端", ID_ANO_DISTAL, 0, {}},
                               {"体外", ID_ANO_OUTSIDE, 0, {}}}}}});
}

void AddBarsAndStrings()
{
    // ID_CLOUD_ZOOM_100 is also a menu command, so one handler serves both. Zooming in has
    // ID_TB_ZOOM_IN here and ID_CLOUD_ZOOM_IN in the menu, so both ids need handling, and enabling
    // or greying one leaves the other as it was. Of the 19 ids listed, ID_TB_SPARE is the one
    // without a tip below.
    ResourceTable::AddToolBar({IDR_SCLOUD_TOOLBAR, 35, 35,
                               {ID_TB_ZOOM_IN, ID_TB_ZOOM_OUT, ID_CLOUD_ZOOM_100, ID_CLOUD_WAVE_Y_ZOOM_IN,
                                ID_CLOUD_WAVE_Y_ZOOM_OUT, ID_TB_SAVE_AS, ID_TB_SHOW_DIAGRAM, ID_TB_CLOUD, ID_TB_WAVEFORM,
                                ID_TB_AUTO_ANALYSIS, ID_TB_MANUAL_ANALYSIS, ID_TB_INSERT_MARK, ID_CLOUD_VIEW_RESULT2,
                                ID_TB_PRINT, ID_TB_FEATURE_REPORT, ID_CLOUD_PREVIOUS_PAGE_KEY, ID_CLOUD_NEXT_PAGE_KEY,
                                ID_TB_SPARE, ID_TB_OPEN}});
    // Tool tips: the text after the line feed.
    const struct {
        // The string id equals the button's command id, which is how a tip is found for a button;
        // a button given a new id needs its entry here changed too.
        UINT id;
        // Points at a string literal, which outlives the local array. The texts are narrow
        // strings, so their bytes depend on the encoding in which the file is saved and compiled;
        // saving it in another one would garble the Chinese captions.
        const char* text;
    } tips[] = {{ID_TB_ZOOM_IN, "放大\n放大"},
                {ID_TB_ZOOM_OUT, "缩小\n缩小"},
                {ID_CLOUD_ZOOM_100, "100%\n100%"},
                {ID_CLOUD_WAVE_Y_ZOOM_IN, "Y轴放大\nY轴放大"},
                {ID_CLOUD_WAVE_Y_ZOOM_OUT, "Y轴缩小\nY轴缩小"},
                {ID_TB_SAVE_AS, "另存为\n另存为"},
                {ID_TB_SHOW_DIAGRAM, "食管图\n食管图"},
                {ID_TB_CLOUD, "云图\n云图"},
                {ID_TB_WAVEFORM, "波形图\n波形图"},
                {ID_TB_AUTO_ANALYSIS, "自动分析\n自动分析"},
                {ID_TB_MANUAL_ANALYSIS, "人工分析\n人工分析"},
                {ID_TB_INSERT_MARK, "添加标记\n添加标记"},
                {ID_CLOUD_VIEW_RESULT2, "查看分析结果\n查看分析结果"},
                {ID_TB_PRINT, "打印\n打印"},
                {ID_TB_FEATURE_REPORT, "特征图文\n特征图文"},
                // The page buttons take the texts of the menu items that turn the pages.
                {ID_CLOUD_PREVIOUS_PAGE_KEY, "前一页\n前一页"},
                {ID_CLOUD_NEXT_PAGE_KEY, "后一页\n后一页"},
                {ID_TB_OPEN, "打开\n打开"}};
    // The array takes its size from its entries, so a new tip needs just a new row above.
    for (const auto& tip : tips)
        ResourceTable::AddString(tip.id, tip.text);
}

// Gathers seven dialogs, five menus, one tool bar and 18 strings. A new builder has to be called
// here, or its resources do not reach the table.
void AddTopographyResources()
{
    AddWindow();
    AddPanels();
    AddToolPanel();
    AddMarkDialogs();
    AddMenus();
    AddBarsAndStrings();
}

// The unnamed namespace gives this object internal linkage, so another source file can have a
// registration object of the same name without a clash. The style constants are constexpr and thus
// already set when static constructors run, so the builders can use them even that early.
const ResourceRegistration registration(AddTopographyResources);

}  // namespace
