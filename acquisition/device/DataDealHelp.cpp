// The help document and the texts of hardware exceptions.
#include "acquisition/device/DataDeal.h"
#include "acquisition/device/DeviceState.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shell.h"

// The path starts from g_exeDir, so the manual is found whatever the working directory is; a
// missing file ends in a message box.
void CDataDeal::OpenHelpDocument()
{
    const CString path = g_exeDir + "\\Help.pdf";
    if (!PathFileExists(path)) {
        AfxMessageBox("找不到系统帮助文档,请联系管理员!");
        return;
    }
    ShellExecute(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
}

// The switch picks a format with one %x, which Format fills with the code in hex: 0xC0000094 gives
// the division text ending in c0000094. The result is 1 for any code.
int CDataDeal::ShowExceptionText(unsigned int code)
{
    const char* format = "其它异常,错误代码:%x\n";
    switch (code) {
    case 0xC0000005: format = "存储保护异常,错误代码:%x\n"; break;
    case 0x80000002: format = "数据类型未对齐异常,错误代码:%x\n"; break;
    case 0x80000003: format = "中断异常，错误代码:%x\n"; break;
    case 0x80000004: format = "单步中断异常,错误代码:%x\n"; break;
    case 0xC000008C: format = "数组越界异常,错误代码:%x\n"; break;
    case 0xC000008D: case 0xC000008E: case 0xC000008F: case 0xC0000090: case 0xC0000091: case 0xC0000092:
    case 0xC0000093: format = "浮点数计算异常,错误代码:%x\n"; break;
    case 0xC0000094: format = "被0除异常,错误代码:%x\n"; break;
    case 0xC0000095: format = "数据溢出异常,错误代码:%x\n"; break;
    case 0xC0000006: format = "页错误异常,错误代码:%x\n"; break;
    case 0xC00000FD: format = "堆栈溢出异常,错误代码:%x\n"; break;
    case 0xC0000008: format = "无效句柄异常,错误代码:%x\n"; break;
    default:
        // Bit 29 marks codes defined by applications: 0xE06D7363 has it set and gets the
        // user-defined text. Without it the general text from the top stays.
        if (code & 0x20000000u)
            format = "用户自定义软件异常,错误代码:%x\n";
        break;
    }
    CString text;
    text.Format(format, code);
    AfxMessageBox(text);
    return 1;
}
