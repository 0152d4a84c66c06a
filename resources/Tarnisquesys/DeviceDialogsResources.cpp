// Dialog templates of the acquisition window's device dialogs and control panel.
#include "platform/ui/ResourceTable.h"
#include "resources/Tarnisquesys/DeviceDialogIds.h"

namespace {

// Includes WS_TABSTOP, so controls built on it are reached by the Tab key, in the order in which
// the template lists them. Reordering entries changes that path even when the positions stay the
// same.
constexpr DWORD kShown = WS_CHILD | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kButton = kShown | BS_PUSHBUTTON;
constexpr DWORD kCheck = kShown | BS_AUTOCHECKBOX;
// Built without WS_TABSTOP, so Tab passes over the labels.
constexpr DWORD kText = WS_CHILD | WS_VISIBLE | SS_LEFT;
// Shared by labels and frames that code does not address. Since many controls in one dialog carry
// it, a lookup by this value could not tell them apart; a label whose text must change needs an ID
// of its own.
constexpr UINT kNoId = 0xFFFF;

// Registers six templates: five popups and the control panel, which is a child and needs a parent
// window. Values that change while a dialog is open are in controls with their own IDs, and the
// fixed captions beside them use kNoId.
void AddDeviceDialogs()
{
    // The confirm button has its own ID, 1014, instead of IDOK, and being the default button it
    // also receives Enter under that ID. There is no cancel button, but Esc and the caption's
    // close box still arrive as IDCANCEL.
    ResourceTable::AddDialog({IDD_PRESSURE_SET, "恒压设置", kPopup, 0, 0, 152, 44, "MS Shell Dlg", 8,
                              {{WC_STATIC, "水箱压力:", kNoId, kText, 8, 16, 36, 9},
                               {WC_EDIT, "", IDC_PRESSURE_VALUE, kShown | WS_BORDER | ES_CENTER, 46, 14, 40, 12},
                               {WC_STATIC, "kPa", kNoId, kText, 90, 16, 14, 9},
                               {WC_BUTTON, "确定", IDC_PRESSURE_OK, kShown | BS_DEFPUSHBUTTON, 108, 13, 36, 14}}});
    // The first step's label is blank and gets its text at run time, whereas steps 2 to 4 have
    // fixed wording. The countdown and both pressures show "0" until the first update. The
    // conclusion is 40 units high, which leaves room for several lines.
    ResourceTable::AddDialog(
        {IDD_HARDWARE_TEST, "气密性检测", kPopup, 0, 0, 250, 150, "MS Shell Dlg", 8,
         {{WC_STATIC, "", IDC_TEST_STEP1, kText, 10, 10, 110, 10},
          {WC_STATIC, "2.系统加压", IDC_TEST_STEP2, kText, 10, 24, 110, 10},
          {WC_STATIC, "3.系统稳压", IDC_TEST_STEP3, kText, 10, 38, 110, 10},
          {WC_STATIC, "4.气密性测试结束", IDC_TEST_STEP4, kText, 10, 52, 110, 10},
          {WC_STATIC, "测试倒计时：", kNoId, kText, 130, 10, 50, 10},
          {WC_STATIC, "0", IDC_TEST_COUNTDOWN, kText, 184, 10, 56, 10},
          {WC_STATIC, "水箱压力(kPa)：", kNoId, kText, 130, 24, 68, 10},
          {WC_STATIC, "0", IDC_TEST_TANK, kText, 200, 24, 40, 10},
          {WC_STATIC, "储气罐压力(kPa)：", kNoId, kText, 130, 38, 72, 10},
          {WC_STATIC, "0", IDC_TEST_RESERVOIR, kText, 204, 38, 36, 10},
          {WC_STATIC, "检查结论", kNoId, kText, 10, 68, 40, 10},
          {WC_STATIC, "", IDC_TEST_CONCLUSION, kText, 10, 80, 230, 40},
          {WC_BUTTON, "开  始", IDC_TEST_START, kButton, 40, 128, 50, 14},
          {WC_BUTTON, "取  消", IDC_TEST_CANCEL, kButton, 100, 128, 50, 14},
          {WC_BUTTON, "关  闭", IDC_TEST_CLOSE, kButton, 160, 128, 50, 14}}});
    // The title, both pressures and the result start blank, so nothing is shown there until code
    // fills them in.
    ResourceTable::AddDialog(
        {IDD_PERFORMANCE_TEST, "系统性能评估", kPopup, 0, 0, 250, 120, "MS Shell Dlg", 8,
         {{WC_STATIC, "", IDC_PERFORMANCE_TITLE, kText, 10, 8, 230, 10},
          {WC_STATIC, "储气罐压力：", kNoId, kText, 10, 24, 50, 10},
          {WC_STATIC, "", IDC_PERFORMANCE_RESERVOIR, kText, 62, 24, 50, 10},
          {WC_STATIC, "水箱压力：", kNoId, kText, 120, 24, 44, 10},
          {WC_STATIC, "", IDC_PERFORMANCE_TANK, kText, 166, 24, 50, 10},
          {WC_STATIC, "结论：", kNoId, kText, 10, 40, 30, 10},
          {WC_STATIC, "", IDC_PERFORMANCE_RESULT, kText, 10, 52, 230, 40},
          {WC_BUTTON, "储气罐放气", IDC_VENT_GAS_TANK, kButton, 60, 98, 56, 14},
          {WC_BUTTON, "性能评估", IDC_EVALUATE, kButton, 130, 98, 56, 14}}});
    // The decimals edit, at x 79 to 95, lies over the run of spaces inside the label before it,
    // which spans 18 to 130. Changing that text or the font shifts the gap, and the edit has to
    // move with it. The pause and AD export boxes are BS_AUTO3STATE, so a click can leave them
    // indeterminate; code that reads them has to expect a third value besides checked and
    // unchecked.
    ResourceTable::AddDialog(
        {IDD_RECORDING_SETTINGS, "采样记录参数设置...", kPopup, 0, 0, 300, 98, "MS Shell Dlg", 8,
         {{WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 156, 72, 50, 14},
          {WC_BUTTON, "取消", IDCANCEL, kButton, 214, 72, 50, 14},
          {WC_BUTTON, "参数设置", kNoId, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 7, 7, 286, 62},
          {WC_BUTTON, "检查压力过低提示", IDC_LOW_PRESSURE_WARNING, kCheck, 18, 16, 76, 10},
          {WC_BUTTON, "测压水阀状态提示", IDC_VALVE_STATE_WARNING, kCheck, 161, 16, 76, 10},
          {WC_BUTTON, "显示测压绝对时间", IDC_ABSOLUTE_TIME, kCheck, 18, 28, 73, 10},
          {WC_BUTTON, "开启检查记录暂停功能", IDC_PAUSE_ENABLED, kShown | BS_AUTO3STATE, 161, 28, 87, 10},
          {WC_BUTTON, "压力值AD导出(txt)", IDC_AD_EXPORT, kShown | BS_AUTO3STATE, 161, 40, 74, 10},
          {WC_STATIC, "压力值输出保留          位小数", kNoId, kText, 18, 42, 112, 8},
          {WC_EDIT, "", IDC_OUTPUT_DECIMALS, kShown | WS_BORDER, 79, 39, 16, 12},
          {WC_BUTTON, "开启高低位校准无人守护模式", IDC_UNATTENDED_CALIBRATION, kCheck, 17, 54, 108, 10},
          {WC_BUTTON, "开启水灌注测压前期准备自动化流程", IDC_AUTO_PREP, kCheck, 161, 52, 127, 10}}});
    // The guidance field is a read-only, multi-line edit, so long text can be scrolled but not
    // changed by the user, and the skip button sits right against it, at 263 after its end at 262.
    // The last button ends at 882 of the panel's 938 units, which leaves 56 for another one.
    ResourceTable::AddDialog(
        {IDD_CONTROL_PANEL, "", WS_CHILD, 0, 0, 938, 38, "MS Shell Dlg", 8,
         {{WC_BUTTON, "<--->", IDC_PANEL_ZOOM_IN, kShown | BS_DEFPUSHBUTTON, 10, 10, 37, 14},
          {WC_BUTTON, ">---<", IDC_PANEL_ZOOM_OUT, kButton, 51, 10, 35, 14},
          // 45 pixels high at 768: the guidance and its button fit that strip.
          {WC_EDIT, "", IDC_PANEL_GUIDANCE, kShown | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 95, 1, 167,
           26},
          {WC_BUTTON, "跳过", IDC_PANEL_SKIP, kButton, 263, 1, 22, 26},
          {WC_BUTTON, "开始记录", IDC_PANEL_RECORD, kButton, 292, 5, 36, 21},
          {WC_BUTTON, "暂停", IDC_PANEL_PAUSE, kButton, 331, 5, 36, 21},
          {WC_BUTTON, "停  止", IDC_PANEL_STOP, kButton, 370, 5, 37, 21},
          {WC_BUTTON, "置零", IDC_PANEL_ZERO, kButton, 411, 8, 44, 14},
          {WC_BUTTON, "高压冲水", IDC_PANEL_FLUSH, kButton, 456, 8, 44, 14},
          {WC_BUTTON, "恢复压力", IDC_PANEL_RESTORE, kButton, 501, 8, 44, 14},
          {WC_BUTTON, "校准", IDC_PANEL_CALIBRATE, kButton, 546, 8, 44, 14},
          {WC_BUTTON, "水阀1开", IDC_PANEL_VALVE1, kButton, 611, 8, 35, 14},
          {WC_BUTTON, "水阀2开", IDC_PANEL_VALVE2, kButton, 649, 8, 35, 14},
          {WC_BUTTON, "波形图", IDC_PANEL_VIEW, kButton, 687, 8, 35, 14},
          {WC_BUTTON, "解剖图", IDC_PANEL_ANATOMY, kButton, 729, 8, 35, 14},
          {WC_BUTTON, "导管距离", IDC_PANEL_DISTANCE, kButton, 765, 8, 35, 14},
          {WC_BUTTON, "3D显示", IDC_PANEL_3D, kButton, 803, 8, 34, 14},
          {WC_BUTTON, "一键启动", IDC_PANEL_ONE_KEY, kButton, 841, 3, 41, 23}}});
    // The combo box is a pure drop-down list: nothing can be typed, and it is empty until code
    // adds the addresses. Its height of 80 covers the opened list, not just the closed field, so
    // reducing it to the height of the field would leave no room for entries.
    ResourceTable::AddDialog(
        {IDD_BLUETOOTH, "蓝牙MAC地址配对管理", kPopup, 0, 0, 316, 66, "MS Shell Dlg", 8,
         {{WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 196, 44, 50, 14},
          {WC_BUTTON, "取消", IDCANCEL, kButton, 256, 44, 50, 14},
          {WC_STATIC, "请选择配对MAC地址：", kNoId, kText, 10, 10, 84, 10},
          {WC_STATIC, "注意：请仔细核对连接本设备的蓝牙发送处理器背面的蓝牙MAC地址！", kNoId, kText, 10, 28, 296, 10},
          {WC_COMBOBOX, "", IDC_BLUETOOTH_MAC, kShown | CBS_DROPDOWNLIST | WS_VSCROLL, 96, 8, 118, 80}}});
}

// Hooks the templates in during static initialisation. The order between source files is not fixed
// at that point, so the function should use nothing that another file has to construct first.
const ResourceRegistration registration(AddDeviceDialogs);

} // namespace
