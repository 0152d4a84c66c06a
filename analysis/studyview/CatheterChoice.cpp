/*
 * Lets the user pick a catheter in a dialog that lives in a library loaded at run time. The
 * current catheter code goes in through a fixed buffer, which the dialog may change, and the
 * returned id is kept in g_selectedCatheterId. A COM error is reported and still gives TRUE.
 */
#include "analysis/studyview/CatheterChoice.h"

#include <cstring>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/StudyModel.h"
#include "common/CatheterConfigure.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Library.h"
#include "platform/ui/MessageBox.h"

int g_selectedCatheterId = 0;

int ChooseCatheterThroughLibrary(CWnd* owner, int (*loadCatheter)(int catheterId)) {
    const CString path = g_exeDir + "\\Sondrel.dll";
    if (!PathFileExists(platform::LibraryFileName(path))) {
        ShowMessageBox(owner, "导管配置文件丢失，请联系管理员！", nullptr, MB_OK);
        return FALSE;
    }
    try {
        platform::ScopedLibrary module(path);
        auto choose = module ? module.Export<ShowCatheterConfigureFromProc>(kCatheterChoiceExport) : nullptr;
        if (!choose)
            return TRUE;
        char code[kCatheterCodeSize] = {};
        // Copies one byte less than the buffer holds, so the zero at its end stays.
        std::strncpy(code, g_catheterScanSetup.catheterCode, kCatheterCodeSize - 1);
        const int mode = g_catheterScanSetup.scanMode;
        g_selectedCatheterId = choose(g_connection, g_testType, g_perfusionType, mode, code);
        code[kCatheterCodeSize - 1] = '\0';
        // Only a positive id stands for a chosen catheter.
        if (g_selectedCatheterId > 0 && loadCatheter)
            loadCatheter(g_selectedCatheterId);
        // Written after loadCatheter, so the dialog's code is the one that stays.
        if (mode)
            g_catheterScanSetup.catheterCode = code;
    } catch (const _com_error& e) {
        CString text;
        text.Format("警告:调用导管编辑发生意外出错。错误信息:%s", (const char*)e.Description());
        ShowMessageBox(owner, text, nullptr, MB_OK);
    }
    return TRUE;
}
