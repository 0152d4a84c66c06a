// Dialog templates, menus, tool bars and strings of the study view and its tool panel.
#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/StudyViewIds.h"

namespace {

// Style shared by the child controls below. Without WS_CHILD a control would not be part of its
// dialog, and without WS_VISIBLE it would start hidden.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;

void AddStudyViewDialogs()
{
    // The lower three panes tile the width of the dialog, 60 + 440 = 500 and 500 + 140 = 640,
    // while the wave plot takes the same 640 x 300 area on its own. Moving one edge therefore
    // means adjusting its neighbour and the plot. The 40 units above and the 60 below (400 - 340)
    // stay free of controls.
    ResourceTable::AddDialog({IDD_DRAW_DIALOG, "消化道动力检查",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0, 640, 400,
                              "MS Shell Dlg", 8,
                              {{WC_STATIC, "", IDC_WAVE_PLOT, kShown, 0, 40, 640, 300},
                               {WC_STATIC, "", IDC_LEGEND_PANE, kShown, 0, 40, 60, 300},
                               {WC_STATIC, "", IDC_ANATOMY_PANE, kShown, 500, 40, 140, 300},
                               {WC_STATIC, "", IDC_CLOUD_PANE, kShown, 60, 40, 440, 300}}});
    // The button's ID equals IDC_WAVE_PLOT, both 1000. That works because a control ID need only
    // be unique within its own dialog, so look it up through the panel and not through the study
    // view.
    ResourceTable::AddDialog({IDD_DRAW_TOOLBAR, "", WS_POPUP | WS_SYSMENU, 0, 0, 524, 33, "MS Shell Dlg", 8,
                              {{WC_BUTTON, "打开Zefra数据", IDC_OPEN_DATA, kShown | WS_TABSTOP | BS_PUSHBUTTON, 50, 8,
                                60, 16}}});
}

// Builds a leaf entry with no children. MF_STRING is zero, so a caller can pass MF_GRAYED alone
// and still get a text item; separators pass empty text and ID 0.
MenuItemTemplate Item(const char* text, UINT id, UINT flags = MF_STRING) { return {text, id, flags, {}}; }

// Greys a whole popup at its head, so its entries need no grey flag of their own. A popup carries
// no command, hence the ID 0. The list is taken by value and moved on into the template.
MenuItemTemplate Inactive(const char* text, std::vector<MenuItemTemplate> items)
{
    return {text, 0, MF_POPUP | MF_GRAYED, std::move(items)};
}

void AddStudyViewMenus()
{
    // Only the file popup opens, and two of its entries are greyed one by one. The nested hardware
    // popup in the settings list is written out by hand because Item has no children and Inactive
    // would grey it; it is still out of reach while its parent is grey.
    ResourceTable::AddMenu(
        {IDR_DRAW_MENU,
         {{"文件(&F)", 0, MF_POPUP,
           {Item("打开文件(&O)", ID_FILE_OPEN_FILE, MF_GRAYED), Item("打开31C数据", ID_OPEN_LEGACY_DATA),
            Item("打开Zefra数据(&M)", ID_OPEN_STUDY_FILE), Item("", 0, MF_SEPARATOR),
            Item("保存(&S)", ID_FILE_SAVE_STUDY), Item("另存为(&L)", ID_FILE_SAVE_AS_STUDY, MF_GRAYED),
            Item("", 0, MF_SEPARATOR), Item("关闭(&C)", ID_FILE_CLOSE_VIEW)}},
          Inactive("操作(&O)", {Item("开始(&S)", 32856), Item("暂停(&P)", 32857), Item("停止(&T)", 32858),
                                Item("压力校准(&C)", 32977), Item("恒压设置(&H)", 32980), Item("连接设备(&L)", 33037),
                                Item("关闭设备(&G)", 33038), Item("标    记(&M)", 33084)}),
          Inactive("显示(&D)", {Item("波形图(&W)", 32878), Item("云绘图(&C)", 32879), Item("静态云图(&S)", 32888),
                                Item("100%", 32880), Item("放大", 32881), Item("缩小", 32882), Item("压缩图", 32883),
                                Item("前一吞咽(&P)", 32884), Item("后一吞咽(&B)", 32885),
                                Item("显示/隐藏示意图", 32886), Item("显示/隐藏色带", 32887),
                                Item("显示导联位置(&G)", 33100)}),
          Inactive("检查结果(&C)", {Item("专家诊断", 32873), Item("查看分析结果", 32874), Item("特征图文", 32875),
                                    Item("检查结论", 32876), Item("检查信息", 32877), Item("硬件诊断", 32975)}),
          Inactive("分析(&A)", {Item("自动分析(&A)", 32870), Item("人工分析(&M)", 32871), Item("标记", 32872)}),
          Inactive("设置(&S)", {Item("通道设置(&M)", 32970), Item("导管定义(&T)", 32866), Item("导管深度", 33019),
                                Item("分析设定(&A)", 32932), Item("专家诊断设置", 33020), Item("系统设置(&S)", 32867),
                                Item("HRM设置(&H)", 32868),
                                {"硬件诊断(&D)", 0, MF_POPUP,
                                 {Item("气密性检测(&I)", 32995), Item("性能评估(&Q)", 32996)}},
                                Item("示意图(&E)", 32930), Item("色带(&C)", 32931, MF_GRAYED),
                                Item("选项...", ID_VIEW_OPTIONS, MF_GRAYED),
                                Item("通道显示标记设置", 33045, MF_GRAYED)}),
          Inactive("打印(&P)", {Item("报告打印(&P)", 32864), Item("打印设置(&S)", 32865)}),
          Inactive("帮助(&H)", {Item("关于Zefra(&A)", 32859), Item("帮助文档(&H)", 32860), Item("退    出(&E)", 32862)})}});
    // The landmark menus 165 and 243 and the mark menu 172 are the topography window's.
}

void AddStudyViewToolBars()
{
    // Button order is tied to the picture strips, which are matched by position and not by ID. The
    // diagram command, for example, is the 22nd of 27 buttons and its picture the tenth of the
    // strip's last group. Inserting or moving a button needs the same change in the water strips.
    ResourceTable::AddToolBar({IDR_DRAW_TOOLBAR, 35, 35,
                               {ID_ZOOM_IN_WAVE, ID_ZOOM_OUT_WAVE, ID_ZOOM_100, ID_Y_ZOOM_IN, ID_Y_ZOOM_OUT,
                                ID_SAVE_STUDY, 32959, 32794, 32795, 32787, 32785, 32791, 32783, 32949, 32950, 32956,
                                32958, 33067, 33108, 33068, 32961, ID_ANATOMY_PANE_WAVE, 32978, 32984, 32982, 32986, 33056}});
    // The same positional rule holds for the solid strips: 20 buttons, with the diagram as the
    // 17th.
    ResourceTable::AddToolBar({IDR_DRAW_TOOLBAR_SOLID, 35, 35,
                               {ID_ZOOM_IN_SOLID, ID_ZOOM_OUT_SOLID, ID_ZOOM_100_SOLID, ID_SOLID_DISABLED1,
                                ID_SOLID_DISABLED2, ID_SAVE_STUDY_SOLID, 33001, 33002, 33003, 33004, 33005, 33006,
                                33007, 33008, 33009, 33010, ID_ANATOMY_PANE_SOLID, 33012, 33088, 33089}});
    // Command texts hold two parts around a newline, by MFC convention the status line prompt and
    // then the tool tip. The two status bar panes at the end have a single part. Buttons 33108 and
    // 33056 are not listed; their picture cells are spares.
    const struct {
        UINT id;
        const char* text;
    } tips[] = {{ID_ZOOM_IN_WAVE, "放大波形图\n放大波形图"}, {ID_ZOOM_OUT_WAVE, "缩小波形图\n缩小波形图"},
                {ID_ZOOM_100, "100%\n100%"}, {ID_Y_ZOOM_IN, "Y轴放大\nY轴放大"}, {ID_Y_ZOOM_OUT, "Y轴缩小\nY轴缩小"},
                {ID_SAVE_STUDY, "保存\n保存"}, {32959, "开始采样\n开始采样"}, {32794, "暂停\n暂停"},
                {32795, "停止采样\n停止采样"}, {32787, "动态云绘图\n动态云绘图"}, {32785, "动态波形图\n动态波形图"},
                {32791, "导管距离\n导管距离"}, {32783, "标记\n标记"}, {32949, "打印\n打印"},
                {32950, "查看分析结果\n查看分析结果"}, {32956, "连接设备\n连接设备"}, {32958, "2打开水阀\n2打开水阀"},
                {33067, "1关闭水阀\n1关闭水阀"}, {33068, "2水阀关闭\n2水阀关闭"}, {32961, "置零\n置零"},
                {32963, "示意图\n示意图"}, {32978, "校准\n校准"}, {32984, "置零\n置零"}, {32982, "高压冲水\n高压冲水"},
                {32986, "检查压力\n检查压力"}, {ID_ZOOM_IN_SOLID, "放大\n放大"}, {ID_ZOOM_OUT_SOLID, "缩小\n缩小"},
                {ID_ZOOM_100_SOLID, "100%\n100%"}, {ID_SAVE_STUDY_SOLID, "保存\n保存"}, {33001, "开始\n开始"},
                {33002, "暂停\n暂停"}, {33003, "停止\n停止"}, {33004, "云图\n云图"}, {33005, "波形图\n波形图"},
                {33007, "打印\n打印"}, {33008, "结果\n结果"}, {33009, "连接\n连接"}, {33010, "基线\n基线"},
                {33011, "示意图\n示意图"}, {33012, "校准\n校准"}, {ID_INDICATOR_TIME, "00:00:00"},
                {ID_INDICATOR_PROGRESS, "进度条"}};
    // Strings go in under the command's own ID, so a renumbered command needs its entry above
    // renumbered too, notably those written as plain numbers, such as 32963 for
    // ID_ANATOMY_PANE_WAVE.
    for (const auto& tip : tips)
        ResourceTable::AddString(tip.id, tip.text);
}

void AddStudyViewResources()
{
    AddStudyViewDialogs();
    AddStudyViewMenus();
    AddStudyViewToolBars();
}

// Built during static initialisation, so nothing has to call this code by name. The unnamed
// namespace lets other sources use the same object name.
ResourceRegistration registration(AddStudyViewResources);

} // namespace
