// Dialog templates of the result report library.
#include "platform/ui/ResourceTable.h"
#include "resources/Ostrelia/resource.h"

namespace {

// Without WS_VISIBLE, so a control with this style alone exists but is not seen.
constexpr DWORD kChild = WS_CHILD | WS_TABSTOP;
constexpr DWORD kShown = kChild | WS_VISIBLE;

// Only the report text and the print button are visible at first; the check boxes and other
// buttons use kChild and start hidden. ES_READONLY stops the user from editing the report, though
// code can still fill it.
void AddOstreliaResources() {
    ResourceTable::AddDialog(
        {IDD_FORM, "报告", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 668, 353,
         "MS Shell Dlg", 8,
         {{WC_RICHEDIT20, "", IDC_RICHEDIT_REPORT,
           kShown | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN,
           7, 7, 540, 339},
          {WC_BUTTON, "打印", IDC_BUTTON_PRINT, kShown | BS_PUSHBUTTON, 557, 82, 82, 21},
          {WC_BUTTON, "LES结果", IDC_CHECK_LES, kChild | BS_AUTOCHECKBOX, 557, 22, 43, 10},
          {WC_BUTTON, "UES结果", IDC_CHECK_UES, kChild | BS_AUTOCHECKBOX, 557, 40, 45, 10},
          {WC_BUTTON, "平均计算 25 吞咽", IDC_CHECK_AVERAGE, kChild | BS_AUTOCHECKBOX, 557, 56, 76, 10},
          {WC_BUTTON, "显示结果", IDC_BUTTON_SHOW, kChild | BS_PUSHBUTTON, 559, 121, 80, 17},
          {WC_BUTTON, "显示结果2", IDC_BUTTON_SHOW2, kChild | BS_PUSHBUTTON, 559, 150, 79, 18},
          {WC_BUTTON, "取消全选", IDC_BUTTON_DESELECT, kChild | BS_PUSHBUTTON, 575, 180, 50, 14},
          {WC_BUTTON, "确定", IDOK, kChild | BS_DEFPUSHBUTTON, 573, 210, 50, 14},
          {WC_BUTTON, "取消", IDCANCEL, kChild | BS_PUSHBUTTON, 574, 238, 50, 14}}});
}

// Runs at static initialisation, before any code that depends on this template should ask for it.
const ResourceRegistration registration(AddOstreliaResources);

} // namespace
