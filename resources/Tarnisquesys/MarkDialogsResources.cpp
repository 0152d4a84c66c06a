// Templates of the mark value dialog "球囊容积" and the form "分析设定".
#include "platform/ui/ResourceTable.h"
#include "resources/Tarnisquesys/MarkDialogIds.h"

namespace {

// WS_VISIBLE makes a control appear together with its dialog; a control that has to start hidden
// spells out WS_CHILD without this constant.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Registers the small dialog that asks for a balloon volume, either typed and stepped with the -
// and + buttons or picked from a preset list.
void AddBalloon()
{
    // The edit and the preset combo box share one place (110, 6, 50 wide). The combo box lacks
    // WS_VISIBLE, so the edit is what shows at first; code that wants the presets must show one
    // and hide the other, or they overlap. The combo box's height of 80 includes its opened list.
    ResourceTable::AddDialog(
        {IDD_ACQ_BALLOON, "球囊容积", kPopup, 0, 0, 200, 52, "MS Shell Dlg", 8,
         {{WC_STATIC, "请输入球囊容积(ml):", IDC_ACQ_BALLOON_PROMPT, kShown, 6, 8, 104, 10},
          {WC_EDIT, "", IDC_ACQ_BALLOON_VALUE, kShown | WS_BORDER | ES_AUTOHSCROLL, 110, 6, 50, 12},
          {WC_COMBOBOX, "", IDC_ACQ_BALLOON_PRESET, WS_CHILD | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, 110, 6, 50, 80},
          {WC_BUTTON, "-", IDC_ACQ_BALLOON_MINUS, kShown | BS_PUSHBUTTON, 164, 6, 14, 12},
          {WC_BUTTON, "+", IDC_ACQ_BALLOON_PLUS, kShown | BS_PUSHBUTTON, 180, 6, 14, 12},
          {WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 50, 30, 50, 14},
          {WC_BUTTON, "取消", IDCANCEL, kShown | BS_PUSHBUTTON, 110, 30, 50, 14}}});
}

// Registers the analysis form as one list of controls. Labels sit 2 units below the top of their
// field, such as 18 beside 16, to line up with its text. WS_GROUP on the first radio button starts
// the set in which choosing one clears the other, so the two must stay next to each other in this
// order.
void AddAnalysisForm()
{
    // CBS_DROPDOWN has an edit part, so the user may type a value that is not in the list; code
    // reading these boxes must take the text and not rely on a selected index.
    const DWORD combo = kShown | CBS_DROPDOWN | WS_VSCROLL;
    const DWORD edit = kShown | WS_BORDER | ES_AUTOHSCROLL;
    ResourceTable::AddDialog(
        {IDD_ACQ_ANALYSIS, "分析设定", kPopup, 0, 0, 280, 200, "MS Shell Dlg", 8,
         {{WC_BUTTON, "计算基线", 0, kShown | BS_GROUPBOX, 6, 4, 268, 44},
          {WC_STATIC, "计算基线值", 0, kShown, 12, 18, 80, 9},
          {WC_COMBOBOX, "", IDC_ACQ_ANALYSIS_BASELINE, combo, 100, 16, 60, 60},
          {WC_STATIC, "%百分比", 0, kShown, 164, 18, 60, 9},
          {WC_STATIC, "基线时间窗口", 0, kShown, 12, 32, 80, 9},
          {WC_COMBOBOX, "", IDC_ACQ_ANALYSIS_BASELINE_WINDOW, combo, 100, 30, 60, 60},
          {WC_STATIC, "S秒", 0, kShown, 164, 32, 60, 9},
          {WC_BUTTON, "计算峰值", 0, kShown | BS_GROUPBOX, 6, 52, 268, 44},
          {WC_STATIC, "计算波峰开始值", 0, kShown, 12, 66, 80, 9},
          {WC_COMBOBOX, "", IDC_ACQ_ANALYSIS_PEAK_START, combo, 100, 64, 60, 60},
          {WC_STATIC, "%百分比", 0, kShown, 164, 66, 60, 9},
          {WC_STATIC, "计算波峰结束值", 0, kShown, 12, 80, 80, 9},
          {WC_COMBOBOX, "", IDC_ACQ_ANALYSIS_PEAK_END, combo, 100, 78, 60, 60},
          {WC_STATIC, "%百分比", 0, kShown, 164, 80, 60, 9},
          {WC_STATIC, "最小波幅值", 0, kShown, 12, 104, 80, 9},
          {WC_EDIT, "", IDC_ACQ_ANALYSIS_MIN_AMPLITUDE, edit, 100, 102, 60, 12},
          {WC_STATIC, "mmHg", 0, kShown, 164, 104, 40, 9},
          {WC_STATIC, "最小蠕动波持续时间", 0, kShown, 12, 120, 86, 9},
          {WC_EDIT, "", IDC_ACQ_ANALYSIS_MIN_DURATION, edit, 100, 118, 60, 12},
          {WC_STATIC, "mmHg", 0, kShown, 164, 120, 40, 9},
          {WC_BUTTON, "LES  UES计算模式", 0, kShown | BS_GROUPBOX, 6, 136, 268, 30},
          {WC_BUTTON, "用最大通道方法", IDC_ACQ_ANALYSIS_MAX_CHANNEL, kShown | BS_AUTORADIOBUTTON | WS_GROUP, 12, 150,
           110, 10},
          {WC_BUTTON, "所有通道积分平均法", IDC_ACQ_ANALYSIS_INTEGRAL, kShown | BS_AUTORADIOBUTTON, 130, 150, 120, 10},
          {WC_BUTTON, "载入默认", IDC_ACQ_ANALYSIS_LOAD_DEFAULTS, kShown | BS_PUSHBUTTON, 6, 176, 50, 16},
          {WC_BUTTON, "存储为默认", IDC_ACQ_ANALYSIS_STORE_DEFAULTS, kShown | BS_PUSHBUTTON, 62, 176, 56, 16},
          {WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 160, 176, 50, 16},
          {WC_BUTTON, "取消", IDCANCEL, kShown | BS_PUSHBUTTON, 220, 176, 50, 16}}});
}

// The two calls register different dialog ids, 229 and 222, and do not depend on each other's
// order.
void AddMarkDialogs()
{
    AddBalloon();
    AddAnalysisForm();
}

// Hands the function over while the program's static objects are constructed. The function is
// local to this source file and has no other caller, so without this object neither dialog would
// be registered.
const ResourceRegistration registration(AddMarkDialogs);

} // namespace
