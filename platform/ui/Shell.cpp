/*
 * Resolves a name to a native path and either starts it as a program or hands it to the desktop to
 * open. The handle returned is only a number in disguise: 42 when the request went through or a
 * script recorded it, 2 when the file is missing or could not be started.
 */
#include "platform/ui/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/base/Gbk.h"
#include "platform/base/Path.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/UiScriptState.h"

namespace {

HINSTANCE Result(int code) { return reinterpret_cast<HINSTANCE>((intptr_t)code); }

} // namespace

HINSTANCE ShellExecute(HWND, LPCTSTR verb, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory, int) {
    AfxEnsureApplication();
    const CString name(file ? file : "");
    if (UiScriptState* s = ActiveScript()) {
        s->shellOpens.push_back(CString(verb ? verb : "") + "|" + name + "|" + (parameters ? parameters : ""));
        return Result(42);
    }
    const QString path = QString::fromStdString(NativePath(platform::ProgramFileName(name)));
    const QFileInfo info(path);
    if (!info.exists())
        return Result(2);
    // Folders usually carry the executable bit too; without the second test one would be started
    // as a program, not opened.
    if (info.isExecutable() && !info.isDir()) {
        QStringList arguments = QProcess::splitCommand(QString::fromStdString(GbkToUtf8(parameters ? parameters : "")));
        const QString folder = directory ? QString::fromStdString(NativePath(directory)) : info.absolutePath();
        return Result(QProcess::startDetached(path, arguments, folder) ? 42 : 2);
    }
    return Result(QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? 42 : 2);
}
