/*
 * Asks for a folder, taking the answer from the active test script if there is one, in which case
 * no dialog opens.
 */
#include "platform/ui/FolderDialog.h"

#include <QFileDialog>

#include "platform/base/Gbk.h"
#include "platform/base/Path.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/UiScriptState.h"

CString BrowseForFolder(CWnd* owner, LPCTSTR title) {
    AfxEnsureApplication();
    if (UiScriptState* s = ActiveScript()) {
        CString folder;
        TakeScriptedAnswer(s->folderAnswers, "folder dialog", folder);
        return folder;
    }
    // The dialog belongs to the owner's top-level window; without an owner it has no parent.
    const QString chosen = QFileDialog::getExistingDirectory(
        owner && owner->m_hWnd ? owner->m_hWnd->window() : nullptr,
        QString::fromStdString(GbkToUtf8(title ? title : "")));
    return chosen.isEmpty() ? CString() : SystemPath(chosen.toStdString());
}
