/*
 * Obtains one file path, from the Qt dialog or from an active test script, and keeps it in m_path.
 * Both sources then share the same steps: an empty path cancels, and a name to save under gets the
 * default extension if it has none. m_path changes only when DoModal returns IDOK, and the name,
 * extension and title are cut from it on request.
 */
#include "platform/ui/CFileDialog.h"

#include <QFileDialog>

#include "platform/base/Gbk.h"
#include "platform/base/Path.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/UiScriptState.h"
#include "platform/ui/WinDefs.h"

namespace {

// "desc|*.a;*.b|desc2|*.c||" → "desc (*.a *.b);;desc2 (*.c)"
QString QtFilter(const CString& filter) {
    QStringList parts = QString::fromStdString(GbkToUtf8(filter.str())).split(QChar('|'));
    QStringList out;
    // Takes the parts in pairs of description and patterns. The closing "||" leaves empty parts at
    // the end: "desc|*.a||" splits into "desc", "*.a", "" and "", so the second round meets an
    // empty description and stops.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(QChar(';'), QChar(' '));
        // A description that already names its patterns ("Word 文档 (*.doc)") keeps its text.
        const QString description = parts[i].trimmed();
        out << (description.endsWith("(" + patterns + ")") ? description : parts[i] + " (" + patterns + ")");
    }
    return out.join(";;");
}

} // namespace

// Null strings become empty ones. The title and initial folder in m_ofn stay plain pointers that
// DoModal reads, so what they point to must still exist then.
CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension, LPCTSTR fileName, DWORD flags,
                         LPCTSTR filter, CWnd* parent)
    : m_ofn{flags, nullptr, nullptr}, m_open(openFileDialog), m_defaultExtension(defaultExtension ? defaultExtension : ""),
      m_fileName(fileName ? fileName : ""), m_filter(filter ? filter : ""), m_parent(parent) {}

INT_PTR CFileDialog::DoModal() {
    AfxEnsureApplication();
    CString path;
    if (UiScriptState* s = ActiveScript()) {
        // The request is logged before an answer is taken, so a test can see it even when the
        // dialog is cancelled.
        s->fileDialogs.push_back({m_filter, m_defaultExtension, m_fileName});
        if (!TakeScriptedAnswer(s->fileAnswers, "file dialog", path))
            return IDCANCEL;
    } else {
        QWidget* owner = m_parent && m_parent->m_hWnd ? m_parent->m_hWnd->window() : nullptr;
        const QString title = m_ofn.lpstrTitle ? QString::fromStdString(GbkToUtf8(m_ofn.lpstrTitle)) : QString();
        QString start = QString::fromStdString(NativePath(m_fileName));
        if (m_ofn.lpstrInitialDir)
            start = QString::fromStdString(NativePath(CString(m_ofn.lpstrInitialDir) + "\\" + m_fileName));
        QFileDialog::Options options;
        // Qt asks before overwriting by default, so a missing flag has to switch the question off.
        if (!(m_ofn.Flags & OFN_OVERWRITEPROMPT))
            options |= QFileDialog::DontConfirmOverwrite;
        QFileDialog dialog(owner, title, start, QtFilter(m_filter));
        dialog.setOptions(options);
        dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(m_open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // The dialog adds the extension itself, so that its overwrite question names the real file.
        if (!m_open)
            dialog.setDefaultSuffix(QString::fromStdString(GbkToUtf8(DefaultExtension().str())));
        const QStringList chosen = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
        path = chosen.isEmpty() || chosen.front().isEmpty() ? CString() : SystemPath(chosen.front().toStdString());
    }
    if (path.IsEmpty())
        return IDCANCEL;
    // Takes the later of the two kinds of separator. With neither, slash is -1 and Mid(slash + 1)
    // is the whole path.
    const int slash = path.ReverseFind('\\') > path.ReverseFind('/') ? path.ReverseFind('\\') : path.ReverseFind('/');
    // Looks for a dot in the name only, so one in a folder does not count: "v1.2\plan" with "doc"
    // becomes "v1.2\plan.doc", while "plan.txt" stays. This covers scripted paths, which have not
    // been through Qt's own suffix handling.
    if (!m_open && !DefaultExtension().IsEmpty() && path.Mid(slash + 1).Find('.') < 0)
        path += "." + DefaultExtension();
    m_path = path;
    return IDOK;
}

CString CFileDialog::DefaultExtension() const {
    // Given as "doc", ".doc" or "*.doc".
    CString extension = m_defaultExtension;
    // Strips one leading character a round: "*.doc", then ".doc", then "doc".
    while (!extension.IsEmpty() && (extension[0] == '*' || extension[0] == '.'))
        extension = extension.Mid(1);
    return extension;
}

CString CFileDialog::GetFileName() const {
    const int slash = std::max(m_path.ReverseFind('\\'), m_path.ReverseFind('/'));
    return m_path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const {
    const CString name = GetFileName();
    // The last dot divides the name, here and in GetFileTitle: "a.tar.gz" has the extension "gz"
    // and the title "a.tar". Without a dot the extension is empty and the title is the whole name.
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}
