// Templates, menus, tool bars and strings of the acquisition window.
#include "platform/ui/ResourceTable.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"

namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;

void AddWindow()
{
    ResourceTable::AddDialog({IDD_DRAWDLG, "高分辨率测压系统",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0, 640, 400,
                              "MS Shell Dlg", 8,
                              {{WC_STATIC, "", IDC_LIVE_WAVE, WS_CHILD, 0, 0, 640, 360},
                               {WC_STATIC, "", IDC_SIDE_PANE, kShown, 0, 0, 40, 360},
                               {WC_STATIC, "", IDC_CLOUD_PANE, kShown, 100, 0, 440, 360},
                               {WC_STATIC, "", IDC_DIAGRAM_PANE, kShown, 540, 0, 100, 360},
                               {WC_SCROLLBAR, "", IDC_UNUSED_SCROLL1, WS_CHILD | SBS_HORZ, 0, 360, 100, 8},
                               {WC_SCROLLBAR, "", IDC_UNUSED_SCROLL2, WS_CHILD | SBS_VERT, 630, 0, 8, 100}}});
    // The event-mark panel; its buttons come with the mark panel's commands.
    ResourceTable::AddDialog({IDD_DRAWRIGHT, "", WS_CHILD, 0, 0, 40, 300, "MS Shell Dlg", 8, {}});
}

void AddMenus()
{
    const MenuItemTemplate separator{"", 0, MF_SEPARATOR, {}};
    ResourceTable::AddMenu({IDD_DRAWDLG,
                            {{"文件(&F)", 0, MF_POPUP,
                              {{"保存", ID_DRAW_SAVE, 0, {}}, separator, {"关闭(&C)", ID_DRAW_CLOSE, 0, {}}}},
                             {"采集(&R)", 0, MF_POPUP,
                              {{"开始记录(&S)", ID_DRAW_START_RECORD, 0, {}},
                               {"停  止(&T)", ID_DRAW_STOP, 0, {}},
                               separator,
                               {"连接设备(&L)", ID_DRAW_CONNECT, MF_GRAYED, {}}}},
                             {"显示(&V)", 0, MF_POPUP,
                              {{"波形图(&W)", ID_DRAW_WAVE_MENU, 0, {}},
                               {"云绘图(&C)", ID_DRAW_CLOUD_MENU, 0, {}},
                               separator,
                               {"放大", ID_DRAW_ZOOM_IN_MENU, 0, {}},
                               {"缩小", ID_DRAW_ZOOM_OUT_MENU, 0, {}},
                               separator,
                               {"显示/隐藏示意图", ID_DRAW_SCHEMATIC, 0, {}},
                               {"显示/隐藏阻抗", ID_DRAW_IMPEDANCE, 0, {}}}},
                             {"帮助(&H)", 0, MF_POPUP, {{"帮助文档(&H)", ID_DRAW_HELP, 0, {}}}}}});
    ResourceTable::AddMenu({IDR_EVENT_MARK_MENU, {{"事件标记", 0, MF_POPUP, {}}}});
    ResourceTable::AddMenu({IDR_DELETE_MARK_MENU, {{"删除标记", 0, MF_POPUP, {}}}});
    ResourceTable::AddMenu({IDR_LANDMARK_MENU_ESO, {{"标志线", 0, MF_POPUP, {}}}});
    ResourceTable::AddMenu({IDR_LANDMARK_MENU_ANO, {{"标志线", 0, MF_POPUP, {}}}});
}

void AddBarsAndStrings()
{
    ResourceTable::AddToolBar({IDR_DRAW_TOOLBAR_WATER, 35, 35,
                               {ID_DRAW_SAVE_WATER, 0, ID_DRAW_START_WATER, ID_DRAW_STOP_SAMPLING, 0,
                                ID_DRAW_CLOUD, ID_DRAW_WAVE}});
    ResourceTable::AddToolBar({IDR_DRAW_TOOLBAR_SOLID, 35, 35,
                               {ID_DRAW_ZOOM_IN, 0, ID_DRAW_SAVE, ID_DRAW_START, ID_DRAW_STOP_BUTTON, 0,
                                ID_DRAW_CLOUD_BUTTON, ID_DRAW_WAVE_BUTTON}});
    ResourceTable::AddString(ID_DRAW_INDICATOR_TIME, "TIME");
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
}

void AddAcquisitionResources()
{
    AddWindow();
    AddMenus();
    AddBarsAndStrings();
}

const ResourceRegistration registration(AddAcquisitionResources);

} // namespace
