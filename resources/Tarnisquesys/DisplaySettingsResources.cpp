// The display settings dialog "HRM设置" of the acquisition window.
#include "platform/ui/ListViewTypes.h"
#include "platform/ui/ResourceTable.h"
#include "resources/Tarnisquesys/DisplaySettingsIds.h"

namespace {

// Has no WS_TABSTOP, and none of the controls below adds it, so Tab does not stop at them.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;

// Registers the dialog with the pressure sliders, the display switches and the choice of sensor
// spacing. Check boxes toggle themselves on a click, so code has to set them on opening and read
// them on confirming.
void AddHrmSetup()
{
    const DWORD check = kShown | BS_AUTOCHECKBOX;
    // A template cannot carry a slider's range, and the Windows default is 0 to 100, so code must
    // set one before values such as 180 or -10 fit. The texts "180" and "-10" are only starting
    // captions and do not follow the sliders by themselves. WS_GROUP on the first radio button
    // opens the group that the second belongs to; giving it to the second as well would allow both
    // to be selected. The curve and colour band boxes are indented by 12 under the schematic
    // switch, but nothing here links their states.
    ResourceTable::AddDialog(
        {IDD_ACQ_HRM_SETUP, "HRM设置", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 300, 230, "MS Shell Dlg", 8,
         {{WC_STATIC, "最高压力(mmHg)：", 0, kShown, 8, 10, 76, 10},
          {WC_TRACKBAR, "", IDC_HRM_MAX_PRESSURE, kShown, 86, 6, 164, 16},
          {WC_STATIC, "180", IDC_HRM_MAX_TEXT, kShown, 256, 10, 30, 9},
          {WC_STATIC, "基线(mmHg)：", 0, kShown, 8, 30, 76, 9},
          {WC_TRACKBAR, "", IDC_HRM_BASELINE, kShown, 86, 26, 164, 16},
          {WC_STATIC, "-10", IDC_HRM_BASELINE_TEXT, kShown, 256, 30, 30, 9},
          {WC_BUTTON, "显示时间分割线", IDC_HRM_TIME_LINES, check, 8, 52, 130, 10},
          {WC_BUTTON, "显示动力压力示意图", IDC_HRM_SCHEMATIC, check, 8, 66, 130, 10},
          {WC_BUTTON, "动力压力曲线", IDC_HRM_CURVE, check, 20, 80, 120, 10},
          {WC_BUTTON, "动力压力色带", IDC_HRM_COLOUR_BAND, check, 20, 94, 120, 10},
          {WC_BUTTON, "显示导管", IDC_HRM_CATHETER, check, 8, 108, 130, 10},
          {WC_BUTTON, "显示导管实时压力值", IDC_HRM_CATHETER_LIVE, check, 8, 122, 130, 10},
          {WC_BUTTON, "显示动力示意图", IDC_HRM_SCHEMATIC_VIEW, check, 8, 136, 130, 10},
          {WC_BUTTON, "显示DCI", IDC_HRM_DCI, check, 150, 52, 130, 10},
          {WC_BUTTON, "显示CI", IDC_HRM_CI, check, 150, 66, 130, 10},
          {WC_BUTTON, "分析标记时间窗口", IDC_HRM_MARK_WINDOW, check, 150, 80, 130, 10},
          {WC_BUTTON, "三维食管收缩图", IDC_HRM_VIEW_3D, check, 150, 94, 130, 10},
          {WC_BUTTON, "孔距均匀分布", IDC_HRM_EVEN_SPACING, kShown | BS_AUTORADIOBUTTON | WS_GROUP, 150, 108, 130, 10},
          {WC_BUTTON, "孔距实际分布", IDC_HRM_ACTUAL_SPACING, kShown | BS_AUTORADIOBUTTON, 150, 122, 130, 10},
          {WC_STATIC, "云图等值线颜色", 0, kShown, 150, 138, 70, 9},
          {WC_BUTTON, "", IDC_HRM_DRAW_COLOUR, kShown | BS_PUSHBUTTON, 224, 136, 30, 12},
          {WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 70, 200, 60, 16},
          {WC_BUTTON, "取消", IDCANCEL, kShown | BS_PUSHBUTTON, 170, 200, 60, 16}}});
}

// Registers the limits used for expert diagnosis, in one frame for the oesophagus and one for the
// anorectal values. All edits start blank and have to be filled when the dialog opens.
void AddDiagnoseSetup()
{
    // Without ES_NUMBER the edits take any characters, which a normal range needs because both of
    // its ends go into one field. Checking the input is left to the code that reads it.
    const DWORD edit = kShown | WS_BORDER | ES_AUTOHSCROLL;
    // Rows follow a pitch of 16 in the first frame, with each edit 2 units above its label so that
    // the texts line up: label at 18, edit at 16. The resting pressure row differs in holding two
    // edits, each followed by its caption, male at 112 and female at 180. Loading and storing
    // defaults are commands separate from OK, and neither closes the dialog by itself.
    ResourceTable::AddDialog(
        {IDD_ACQ_DIAGNOSE_SETUP, "专家诊断参数设置", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 300, 250, "MS Shell Dlg", 8,
         {{WC_BUTTON, "食管", 0, kShown | BS_GROUPBOX, 6, 4, 288, 96},
          {WC_STATIC, "LES正常值范围(mmHg)：", 0, kShown, 12, 18, 180, 10},
          {WC_EDIT, "", IDC_DIAG_LES, edit, 200, 16, 80, 12},
          {WC_STATIC, "UES正常值范围(mmHg)：", 0, kShown, 12, 34, 180, 10},
          {WC_EDIT, "", IDC_DIAG_UES, edit, 200, 32, 80, 12},
          {WC_STATIC, "食管收缩模式超低压临界值(mmHg)：", 0, kShown, 12, 50, 180, 10},
          {WC_EDIT, "", IDC_DIAG_LOW_LIMIT, edit, 200, 48, 80, 12},
          {WC_STATIC, "食管收缩模式超高压临界值(mmHg)：", 0, kShown, 12, 66, 180, 10},
          {WC_EDIT, "", IDC_DIAG_HIGH_LIMIT, edit, 200, 64, 80, 12},
          {WC_STATIC, "食管收缩压(mmHg)：", 0, kShown, 12, 82, 180, 10},
          {WC_EDIT, "", IDC_DIAG_CONTRACTION, edit, 200, 80, 80, 12},
          {WC_BUTTON, "肛门直肠", 0, kShown | BS_GROUPBOX, 6, 104, 288, 80},
          {WC_STATIC, "括约肌静息压值(mmHg)：", 0, kShown, 12, 118, 100, 9},
          {WC_EDIT, "", IDC_DIAG_MALE_REST, edit, 112, 116, 40, 12},
          {WC_STATIC, "男性", 0, kShown, 156, 118, 20, 9},
          {WC_EDIT, "", IDC_DIAG_FEMALE_REST, edit, 180, 116, 40, 12},
          {WC_STATIC, "女性", 0, kShown, 224, 118, 20, 9},
          {WC_STATIC, "肛门-直肠抑制性反射(ml)：", 0, kShown, 12, 138, 180, 10},
          {WC_EDIT, "", IDC_DIAG_RAIR, edit, 200, 136, 80, 12},
          {WC_STATIC, "肛门-直肠模拟排便矛盾性收缩(%)：", 0, kShown, 12, 158, 180, 9},
          {WC_EDIT, "", IDC_DIAG_PARADOXICAL, edit, 200, 156, 80, 12},
          {WC_BUTTON, "载入默认值", IDC_DIAG_LOAD_DEFAULTS, kShown | BS_PUSHBUTTON, 10, 220, 60, 16},
          {WC_BUTTON, "存储为默认值", IDC_DIAG_STORE_DEFAULTS, kShown | BS_PUSHBUTTON, 76, 220, 70, 16},
          {WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 160, 220, 60, 16},
          {WC_BUTTON, "取消", IDCANCEL, kShown | BS_PUSHBUTTON, 228, 220, 60, 16}}});
}

void AddDisplaySetup()
{
    // The list starts hidden and only 10 by 10 in size, so code has to place and show it before
    // use. In report view it also needs columns before any row can be seen. The buttons begin at y
    // 176, which limits the room for it.
    ResourceTable::AddDialog({IDD_ACQ_DISPLAY_SETUP, "通道标记显示设置...", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                              220, 200, "MS Shell Dlg", 8,
                              {{WC_LISTVIEW, "", IDC_CHANNEL_FORM_LIST, WS_CHILD | LVS_REPORT, 0, 0, 10, 10},
                               {WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 30, 176, 60, 16},
                               {WC_BUTTON, "取消", IDCANCEL, kShown | BS_PUSHBUTTON, 120, 176, 60, 16}}});
}

void AddHrmProject()
{
    // Size and button positions match the channel display dialog, 220 by 200 with the buttons at y
    // 176, so a change to one layout should be carried over to the other if they are to stay
    // alike.
    ResourceTable::AddDialog({IDD_ACQ_HRM_PROJECT, "HRM选项...", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 220, 200,
                              "MS Shell Dlg", 8,
                              {{WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 30, 176, 60, 16},
                               {WC_BUTTON, "取消", IDCANCEL, kShown | BS_PUSHBUTTON, 120, 176, 60, 16}}});
}

// Gathers the four dialogs behind one function, as the registration below takes a single one. A
// further dialog has to be added to this list to be registered.
void AddDisplaySettingsDialogs()
{
    AddHrmProject();
    AddHrmSetup();
    AddDiagnoseSetup();
    AddDisplaySetup();
}

// Nothing refers to this object by name; its construction at start-up is what makes the dialogs
// known, so it must stay even though it looks idle.
const ResourceRegistration registration(AddDisplaySettingsDialogs);

} // namespace
