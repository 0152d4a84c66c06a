/*
 * Starts a program with a ready list of arguments, or records the request while a script is
 * active. Both ways answer 42; 2 stands for a missing file, a folder or a failed start.
 */
#include "platform/ui/ShellArguments.h"

#include <QFileInfo>
#include <QProcess>

#include "platform/base/Gbk.h"
#include "platform/base/Library.h"
#include "platform/base/Path.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/UiScriptState.h"

HINSTANCE ShellExecuteArguments(LPCTSTR file, const std::vector<CString>& arguments)
{
    AfxEnsureApplication();
    const auto result = [](int code) { return reinterpret_cast<HINSTANCE>((intptr_t)code); };
    const CString name(file ? file : "");
    if (UiScriptState* s = ActiveScript()) {
        CString joined;
        for (size_t i = 0; i < arguments.size(); ++i)
            joined += (i ? " " : "") + arguments[i];
        s->shellOpens.push_back("open|" + name + "|" + joined);
        return result(42);
    }
    const QFileInfo info(QString::fromStdString(NativePath(platform::ProgramFileName(name))));
    if (!info.exists() || info.isDir())
        return result(2);
    QStringList list;
    // Each argument is turned from GBK to UTF-8 alone and no command line is built, so "a b"
    // arrives as one argument.
    for (const CString& argument : arguments)
        list << QString::fromStdString(GbkToUtf8((const char*)argument));
    return result(QProcess::startDetached(info.absoluteFilePath(), list, info.absolutePath()) ? 42 : 2);
}
