// Dialog templates of the analysis settings opened from the topography window and the study view.
#include "platform/ui/ResourceTable.h"
#include "resources/Velcora/TopographyPagesIds.h"

namespace {

// Builds the templates of seven settings dialogs and enters them in ResourceTable. The constants
// hold the window styles that the builders combine, and a builder lists its dialog's frame and
// controls by id, position and style. AddSettingsDialogs calls the five builders, and the
// registration object at the end hands that function over during static initialization. The
// templates carry captions, layout and starting visibility; list entries, slider ranges and the
// contents of the edit boxes have to be supplied when a dialog opens.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// Without WS_VISIBLE the frame is created hidden: DialogBox shows a modal dialog itself, while one
// made with CreateDialog needs ShowWindow. WS_SYSMENU adds the close box, which reaches the dialog
// procedure as IDCANCEL.
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kCheck = kShown | BS_AUTOCHECKBOX;
// An auto radio button clears the others of its group when clicked. A group starts at a control
// with WS_GROUP and runs to the next one that has it, in template order, so the place of a button
// in the list decides what it excludes.
constexpr DWORD kRadio = kShown | BS_AUTORADIOBUTTON;
// ES_AUTOHSCROLL lets the text grow past the box. ES_NUMBER is absent, so decimals or a range such
// as 10-30 can be typed, and the reading code has to parse the text.
constexpr DWORD kEdit = kShown | WS_BORDER | ES_AUTOHSCROLL;
// CBS_DROPDOWN keeps an edit field above the list, so the value read may be one that the list does
// not contain.
constexpr DWORD kCombo = kShown | CBS_DROPDOWN;
// Many controls share this id, so GetDlgItem cannot pick out a particular one. A label whose text
// or visibility changes at run time needs an id of its own, as the hidden labels in
// AddDiagnoseSetup have.
constexpr UINT kLabel = 0xFFFF;

// Rows are 16 units apart, and a box sits 2 units above its label so that the texts line up:
// labels at y 10, 26, 42 and so on, boxes at 8, 24, 40. The two radio buttons form one group,
// closed by the WS_GROUP on the first swallow check box. The other three swallow boxes start both
// hidden and disabled, so they need ShowWindow and EnableWindow before they can be used.
void AddAnalysisSetup()
{
    // The height of a combo box includes its open list, which is why the rectangles may overlap:
    // the first covers y 8 to 68 while the next starts at 24. The closed box takes its height from
    // the font.
    ResourceTable::AddDialog(
        {IDD_ANALYSIS_SETUP, "分析参数设置", kPopup, 0, 0, 260, 200, "MS Shell Dlg", 8,
         {{WC_STATIC, "计算基线值", kLabel, kShown, 8, 10, 70, 9},
          {WC_COMBOBOX, "", IDC_AP_BASELINE_PERCENT, kCombo, 80, 8, 50, 60},
          {WC_STATIC, "%", kLabel, kShown, 134, 10, 20, 9},
          {WC_STATIC, "基线时间窗口", kLabel, kShown, 8, 26, 70, 9},
          {WC_COMBOBOX, "", IDC_AP_BASELINE_WINDOW, kCombo, 80, 24, 50, 60},
          {WC_STATIC, "秒", kLabel, kShown, 134, 26, 20, 9},
          {WC_STATIC, "计算波峰开始值", kLabel, kShown, 8, 42, 70, 9},
          {WC_COMBOBOX, "", IDC_AP_PEAK_START, kCombo, 80, 40, 50, 60},
          {WC_STATIC, "%", kLabel, kShown, 134, 42, 20, 9},
          {WC_STATIC, "计算波峰结束值", kLabel, kShown, 8, 58, 70, 9},
          {WC_COMBOBOX, "", IDC_AP_PEAK_END, kCombo, 80, 56, 50, 60},
          {WC_STATIC, "%", kLabel, kShown, 134, 58, 20, 9},
          {WC_STATIC, "最小波幅值", kLabel, kShown, 8, 74, 70, 9},
          {WC_EDIT, "", IDC_AP_MIN_AMPLITUDE, kEdit, 80, 72, 50, 12},
          {WC_STATIC, "mmHg", kLabel, kShown, 134, 74, 30, 9},
          {WC_STATIC, "蠕动波持续时间", kLabel, kShown, 8, 90, 70, 9},
          {WC_EDIT, "", IDC_AP_WAVE_DURATION, kEdit, 80, 88, 50, 12},
          {WC_STATIC, "秒", kLabel, kShown, 134, 90, 30, 9},
          {WC_BUTTON, "LES  UES计算模式", kLabel, kShown | BS_GROUPBOX, 168, 6, 86, 50},
          {WC_BUTTON, "通道最大值方法", IDC_AP_MAX_CHANNEL, kRadio | WS_GROUP, 174, 20, 78, 10},
          {WC_BUTTON, "所有通道积分平均法", IDC_AP_INTEGRAL_MEAN, kRadio | WS_DISABLED, 174, 36, 78, 10},
          {WC_BUTTON, "湿咽5ml", IDC_AP_WET_5ML, kCheck | WS_DISABLED | WS_GROUP, 8, 110, 60, 10},
          {WC_BUTTON, "胶状吞咽", IDC_AP_GEL, (kCheck & ~WS_VISIBLE) | WS_DISABLED, 70, 110, 60, 10},
          {WC_BUTTON, "湿咽15ml", IDC_AP_WET_15ML, (kCheck & ~WS_VISIBLE) | WS_DISABLED, 132, 110, 60, 10},
          {WC_BUTTON, "固体吞咽", IDC_AP_SOLID, (kCheck & ~WS_VISIBLE) | WS_DISABLED, 194, 110, 60, 10},
          {WC_BUTTON, "载入默认", IDC_AP_LOAD_DEFAULTS, kShown | BS_PUSHBUTTON, 8, 176, 50, 14},
          {WC_BUTTON, "存储为默认", IDC_AP_SAVE_DEFAULTS, kShown | BS_PUSHBUTTON | WS_DISABLED, 62, 176, 56, 14},
          {WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 140, 176, 50, 14},
          {WC_BUTTON, "取消", IDCANCEL, kShown | BS_PUSHBUTTON, 200, 176, 50, 14}}});
}

// The right-hand column holds four radio groups in a row, of three, three, two and three buttons,
// each opened by WS_GROUP; the WS_GROUP on the check box closes the last. The DCI group box is
// just a frame and separates nothing, so without WS_GROUP on its first button the first two sets
// would exclude each other.
void AddDiagnoseSetup()
{
    constexpr DWORD kHidden = kEdit & ~WS_VISIBLE;
    // Built from WS_CHILD alone, so unlike the hidden edit boxes these labels are no tab stops
    // once shown.
    constexpr DWORD kHiddenLabel = WS_CHILD;
    // The colon labels take offsets 0 to 6 from IDC_DS_COLON_LABEL_FIRST and then
    // IDC_DS_COLON_LABEL_LAST. If LAST directly follows offset 6, a loop from FIRST to LAST
    // reaches all eight, but the edit boxes and the three duration controls still have to be shown
    // by their own ids. The duration box shares x positions with the radio column, so it sits at y
    // 170, below the last button, which ends at 160.
    ResourceTable::AddDialog(
        {IDD_DIAGNOSE_SETUP, "专家诊断参数设置", kPopup, 0, 0, 330, 290, "MS Shell Dlg", 8,
         {{WC_STATIC, "LES正常值范围(mmHg)：", kLabel, kShown, 8, 10, 138, 10},
          {WC_EDIT, "", IDC_DS_LES_RANGE, kEdit, 148, 8, 50, 12},
          {WC_STATIC, "UES正常值范围(mmHg)：", kLabel, kShown, 8, 26, 138, 10},
          {WC_EDIT, "", IDC_DS_UES_RANGE, kEdit, 148, 24, 50, 12},
          {WC_STATIC, "食管收缩模式超低压临界值(mmHg)：", kLabel, kShown, 8, 42, 138, 10},
          {WC_EDIT, "", IDC_DS_LOW_LIMIT, kEdit, 148, 40, 50, 12},
          {WC_STATIC, "食管收缩模式超高压临界值(mmHg)：", kLabel, kShown, 8, 58, 138, 10},
          {WC_EDIT, "", IDC_DS_HIGH_LIMIT, kEdit, 148, 56, 50, 12},
          {WC_STATIC, "食管收缩压(mmHg)：", kLabel, kShown, 8, 74, 138, 10},
          {WC_EDIT, "", IDC_DS_CONTRACTION, kEdit, 148, 72, 50, 12},
          {WC_STATIC, "括约肌静息压值(mmHg)：", kLabel, kShown, 8, 90, 98, 10},
          {WC_STATIC, "男性", kLabel, kShown, 108, 90, 20, 10},
          {WC_EDIT, "", IDC_DS_MALE_REST, kEdit, 130, 88, 30, 12},
          {WC_STATIC, "女性", kLabel, kShown, 164, 90, 20, 10},
          {WC_EDIT, "", IDC_DS_FEMALE_REST, kEdit, 186, 88, 26, 12},
          {WC_STATIC, "肛门-直肠抑制性反射(ml)：", kLabel, kShown, 8, 106, 138, 10},
          {WC_EDIT, "", IDC_DS_RAIR_VOLUME, kEdit, 148, 104, 50, 12},
          {WC_STATIC, "肛门-直肠模拟排便矛盾性收缩(%)：", kLabel, kShown, 8, 122, 138, 10},
          {WC_EDIT, "", IDC_DS_PARADOXICAL, kEdit, 148, 120, 50, 12},
          {WC_STATIC, "HAPCs：通道数≥", IDC_DS_COLON_LABEL_FIRST, kHiddenLabel, 8, 140, 68, 10},
          {WC_EDIT, "", IDC_DS_HAPC_CHANNELS, kHidden, 78, 138, 24, 12},
          {WC_STATIC, "距离>", IDC_DS_COLON_LABEL_FIRST + 1, kHiddenLabel, 106, 140, 24, 10},
          {WC_EDIT, "", IDC_DS_HAPC_DISTANCE, kHidden, 132, 138, 24, 12},
          {WC_STATIC, "cm", IDC_DS_COLON_LABEL_FIRST + 2, kHiddenLabel, 158, 140, 14, 10},
          {WC_STATIC, "LAPCs： 通道数≥", IDC_DS_COLON_LABEL_FIRST + 3, kHiddenLabel, 8, 156, 68, 10},
          {WC_EDIT, "", IDC_DS_LAPC_CHANNELS, kHidden, 78, 154, 24, 12},
          {WC_STATIC, "速度>", IDC_DS_COLON_LABEL_FIRST + 4, kHiddenLabel, 106, 156, 24, 10},
          {WC_EDIT, "", IDC_DS_LAPC_SPEED, kHidden, 132, 154, 24, 12},
          {WC_STATIC, "mm/s", IDC_DS_COLON_LABEL_FIRST + 5, kHiddenLabel, 158, 156, 20, 10},
          {WC_STATIC, "基础压力：", IDC_DS_COLON_LABEL_FIRST + 6, kHiddenLabel, 8, 172, 68, 10},
          {WC_EDIT, "", IDC_DS_COLON_BASELINE, kHidden, 78, 170, 24, 12},
          {WC_STATIC, "mmHg", IDC_DS_COLON_LABEL_LAST, kHiddenLabel, 106, 172, 24, 10},
          {WC_STATIC, "持续时间>", IDC_DS_DURATION_LABEL, kHiddenLabel, 180, 172, 40, 10},
          {WC_EDIT, "", IDC_DS_DURATION, kHidden, 222, 170, 24, 12},
          {WC_STATIC, "s", IDC_DS_DURATION_UNIT, kHiddenLabel, 250, 172, 10, 10},
          {WC_BUTTON, "芝加哥2012版", IDC_DS_CHICAGO_2012, kRadio | WS_GROUP, 214, 8, 100, 10},
          {WC_BUTTON, "芝加哥2014版", IDC_DS_CHICAGO_2014, kRadio, 214, 22, 100, 10},
          {WC_BUTTON, "Zefra正常值", IDC_DS_MAKER_NORMS, kRadio, 214, 36, 100, 10},
          {WC_BUTTON, "DCI算法选项", kLabel, kShown | BS_GROUPBOX, 208, 50, 116, 52},
          {WC_BUTTON, "LES ≥20mmHg", IDC_DS_DCI_LES_20, kRadio | WS_GROUP, 214, 62, 106, 10},
          {WC_BUTTON, "LES压力≥静息压上限", IDC_DS_DCI_LES_REST_UPPER, kRadio, 214, 75, 106, 10},
          {WC_BUTTON, "不包含LES段", IDC_DS_DCI_NO_LES, kRadio, 214, 88, 106, 10},
          {WC_BUTTON, "模式一", IDC_DS_REPORT_MODE_ONE, kRadio | WS_GROUP, 214, 108, 50, 10},
          {WC_BUTTON, "模式二", IDC_DS_REPORT_MODE_TWO, kRadio, 268, 108, 50, 10},
          {WC_BUTTON, "成人模式", IDC_DS_ADULT, kRadio | WS_GROUP, 214, 124, 100, 10},
          {WC_BUTTON, "成人自定义", IDC_DS_ADULT_CUSTOM, kRadio, 214, 137, 100, 10},
          {WC_BUTTON, "儿童模式", IDC_DS_CHILD, kRadio, 214, 150, 100, 10},
          {WC_BUTTON, "显示肛门直肠动力诊断参数来源医院", IDC_DS_SHOW_NORM_SOURCE, kCheck | WS_GROUP, 8, 194, 200, 10},
          {WC_BUTTON, "载入默认值", IDC_DS_LOAD_DEFAULTS, kShown | BS_PUSHBUTTON, 8, 266, 56, 14},
          {WC_BUTTON, "存储为默认值", IDC_DS_SAVE_DEFAULTS, kShown | BS_PUSHBUTTON, 68, 266, 60, 14},
          {WC_BUTTON, "报告参数选项", IDC_DS_REPORT_PARAMETERS, kShown | BS_PUSHBUTTON, 132, 266, 60, 14},
          {WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 210, 266, 50, 14},
          {WC_BUTTON, "取消", IDCANCEL, kShown | BS_PUSHBUTTON, 270, 266, 50, 14}}});
}

// The check boxes are independent and start unticked, so the dialog's code has to set them from
// the current choice and be ready for a result with none ticked.
void AddAnalysisPart()
{
    ResourceTable::AddDialog({IDD_ANALYSIS_PART, "分析部位设置...", kPopup, 0, 0, 180, 100, "MS Shell Dlg", 8,
                              {{WC_BUTTON, "上食管括约肌(UES)", IDC_PART_UES, kCheck, 10, 10, 120, 10},
                               {WC_BUTTON, "食管体部", IDC_PART_BODY, kCheck, 10, 24, 120, 10},
                               {WC_BUTTON, "下食管括约肌(LES)", IDC_PART_LES, kCheck, 10, 38, 120, 10},
                               {WC_BUTTON, "胃内压", IDC_PART_GASTRIC, kCheck, 10, 52, 120, 10},
                               {WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 60, 78, 50, 14},
                               {WC_BUTTON, "取消", IDCANCEL, kShown | BS_PUSHBUTTON, 120, 78, 50, 14}}});
}

// The first two templates give their buttons ids other than IDOK and IDCANCEL, so their dialog
// procedures have to act on those; Escape and the close box still arrive as IDCANCEL.
void AddSmallDialogs()
{
    // The prompt is empty here and has an id, so its text has to be set before the dialog is of
    // use.
    ResourceTable::AddDialog({IDD_CATHETER_DEPTH, "导管位置设置", kPopup, 0, 0, 220, 70, "MS Shell Dlg", 8,
                              {{WC_STATIC, "", IDC_DEPTH_PROMPT, kShown, 8, 10, 150, 10},
                               {WC_EDIT, "", IDC_DEPTH_TEXT, kEdit, 160, 8, 50, 12},
                               {WC_BUTTON, "确  定", IDC_DEPTH_OK, kShown | BS_DEFPUSHBUTTON, 100, 48, 50, 14},
                               {WC_BUTTON, "取  消", IDC_DEPTH_CANCEL, kShown | BS_PUSHBUTTON, 160, 48, 50, 14}}});
    ResourceTable::AddDialog({IDD_CHANNEL_POSITION, "导管体内位置编辑", kPopup, 0, 0, 200, 70, "MS Shell Dlg", 8,
                              {{WC_STATIC, "通道位置PN：", IDC_POSITION_CAPTION, kShown, 8, 10, 70, 9},
                               {WC_EDIT, "", IDC_POSITION_LABEL, kEdit, 80, 8, 110, 12},
                               {WC_BUTTON, "确定", IDC_POSITION_OK, kShown | BS_DEFPUSHBUTTON, 80, 48, 50, 14},
                               {WC_BUTTON, "取消", IDC_POSITION_CANCEL, kShown | BS_PUSHBUTTON, 140, 48, 50, 14}}});
    // Holds nothing but the two buttons at the bottom; the area above y 280 is free for controls
    // created at run time.
    ResourceTable::AddDialog({IDD_CHANNEL_DISPLAY, "通道标记显示设置...", kPopup, 0, 0, 320, 300, "MS Shell Dlg", 8,
                              {{WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 200, 280, 50, 14},
                               {WC_BUTTON, "取消", IDCANCEL, kShown | BS_PUSHBUTTON, 260, 280, 50, 14}}});
}

void AddWaveAmplitude()
{
    // A template cannot carry a trackbar's range or position. The -10 and 300 beside the sliders
    // are plain text and have to match the range set in code, just as the starting texts 100 and 0
    // have to match the slider positions.
    ResourceTable::AddDialog({IDD_WAVE_AMPLITUDE, "设置波形幅值", kPopup, 0, 0, 260, 110, "MS Shell Dlg", 8,
                              {{WC_BUTTON, "设置波形幅值", kLabel, kShown | BS_GROUPBOX, 4, 4, 252, 70},
                               {WC_STATIC, "最高压力：", kLabel, kShown, 10, 20, 50, 9},
                               {WC_STATIC, "-10mmHg", kLabel, kShown, 62, 20, 41, 9},
                               {WC_TRACKBAR, "", IDC_AMPLITUDE_MAX, kShown, 104, 16, 84, 14},
                               {WC_STATIC, "300mmHg", kLabel, kShown, 190, 20, 43, 9},
                               {WC_STATIC, "100", IDC_AMPLITUDE_MAX_TEXT, kShown, 234, 20, 20, 9},
                               {WC_STATIC, "基          线：", kLabel, kShown, 10, 44, 50, 9},
                               {WC_STATIC, "-10mmHg", kLabel, kShown, 62, 44, 41, 9},
                               {WC_TRACKBAR, "", IDC_AMPLITUDE_BASELINE, kShown, 104, 40, 84, 14},
                               {WC_STATIC, "300mmHg", kLabel, kShown, 190, 44, 43, 9},
                               {WC_STATIC, "0", IDC_AMPLITUDE_BASELINE_TEXT, kShown, 234, 44, 20, 9},
                               {WC_BUTTON, "全部通道", IDC_AMPLITUDE_ALL, kCheck, 10, 80, 60, 10},
                               {WC_BUTTON, "确定", IDOK, kShown | BS_DEFPUSHBUTTON, 140, 90, 50, 14},
                               {WC_BUTTON, "取消", IDCANCEL, kShown | BS_PUSHBUTTON, 200, 90, 50, 14}}});
}

// A builder that is not called here leaves its dialogs out of the table, and opening them would
// then find no template.
void AddSettingsDialogs()
{
    AddWaveAmplitude();
    AddSmallDialogs();
    AddAnalysisSetup();
    AddDiagnoseSetup();
    AddAnalysisPart();
}

// Nothing refers to this object by name; its construction is what counts. If the file is put in a
// static library, the linker may leave it out unless something forces it in. The order of static
// initialization across source files is not fixed, so other static constructors cannot count on
// these dialogs.
const ResourceRegistration registration(AddSettingsDialogs);

}  // namespace
