// Dialog templates of the picture report library.
#include "platform/ui/ResourceTable.h"
#include "resources/Imbrelot/resource.h"

namespace {

// Lacks WS_VISIBLE, so items using it directly stay hidden until shown by code.
constexpr DWORD kChild = WS_CHILD | WS_TABSTOP;
constexpr DWORD kShown = kChild | WS_VISIBLE;

// Registers three templates. In the report window the editor and four buttons are visible, while
// the frame and the last four buttons use kChild and start hidden. Their IDs can still be found in
// the dialog, so removing them would break code that looks them up.
void AddImbrelotResources() {
    ResourceTable::AddDialog({IDD_DIALOG2, "图片选择报告", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                              // The button below the pictures' panel (950 x 650 pixels at 20, 20), so the
                              // dialog fits a screen 1024 pixels wide.
                              0, 0, 660, 438, "MS Shell Dlg", 8,
                              {{WC_BUTTON, "浏览报告", IDC_BROWSE_REPORT, kShown | BS_PUSHBUTTON, 585, 418, 61, 16}}});
    // WS_CHILD in place of WS_POPUP means this window needs a parent, and without WS_VISIBLE it
    // must be shown explicitly. The picture area ends at 7 + 640 = 647 of 665 units, which leaves
    // 18 for the margin and the vertical scroll bar.
    ResourceTable::AddDialog({IDD_BITMAPSELREPORT, "", WS_CHILD | WS_VSCROLL | DS_SETFONT, 0, 0, 665, 284,
                              "MS Shell Dlg", 8,
                              {{WC_STATIC, "", IDC_PICTURE_AREA, WS_CHILD | WS_VISIBLE | WS_BORDER | SS_BITMAP, 7, 7,
                                640, 270}}});
    // 675 dialog units wide, so the composed report fits a screen 1024 pixels wide.
    ResourceTable::AddDialog(
        {IDD_REPORTFORM, "报告", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | DS_MODALFRAME | DS_SETFONT, 0, 0,
         675, 369, "MS Shell Dlg", 8,
         {{WC_RICHEDIT20, "", IDC_RICHEDIT_REPORT,
           kShown | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN,
           7, 7, 580, 355},
          {WC_BUTTON, "打印", IDC_PRINT3, kShown | BS_PUSHBUTTON, 596, 23, 60, 24},
          {WC_BUTTON, "参数设置", IDC_PRINT_SETTINGS, kShown | BS_PUSHBUTTON, 596, 65, 60, 24},
          {WC_BUTTON, "导出至WORD", IDC_EXPORT_WORD, kShown | BS_PUSHBUTTON, 596, 106, 60, 24},
          {WC_BUTTON, "关闭", IDC_CLOSE_REPORT, kShown | BS_PUSHBUTTON, 596, 149, 60, 24},
          {WC_STATIC, "", IDC_REPORT_FRAME, kChild, 593, 243, 40, 24},
          {WC_BUTTON, "报告", IDC_REPORT, kChild | BS_PUSHBUTTON, 588, 274, 50, 14},
          {WC_BUTTON, "打印", IDC_PRINT, kChild | BS_PUSHBUTTON, 590, 295, 50, 14},
          {WC_BUTTON, "缩小图片", IDC_SHRINK_PICTURES, kChild | BS_PUSHBUTTON, 589, 318, 50, 14},
          {WC_BUTTON, "打印2", IDC_PRINT2, kChild | BS_PUSHBUTTON, 589, 343, 50, 14}}});
}

// Passes the function on during static initialisation, so the templates need no explicit call from
// elsewhere.
const ResourceRegistration registration(AddImbrelotResources);

} // namespace
