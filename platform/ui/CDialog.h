#pragma once
// Dialogs from templates: modal runs with nested loops, and modeless panels.
#include "platform/ui/CWnd.h"

class QEventLoop;

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

    // The result given to EndDialog; -1 when the template is missing.
    virtual INT_PTR DoModal();
    void EndDialog(int result);
    // A modeless dialog: a child panel when the template has WS_CHILD.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* msg) override;

    UINT GetTemplateId() const { return m_nIDTemplate; }
    BOOL IsModalRunning() const { return m_loop != nullptr; }
    // TRUE once EndDialog ended the run (the loop returns when its script has returned).
    BOOL HasEnded() const { return m_ended; }
    // Sends the button's click to the dialog, as a press of the button would.
    void ClickButton(UINT id);
    void GotoDlgCtrl(CWnd* control);

protected:
    BOOL IsDialogWindow() const override { return TRUE; }

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateFromTemplate(QWidget* parent, bool modal);
    void RunScript();

    QEventLoop* m_loop = nullptr;
    int m_nModalResult = -1;
    bool m_ended = false;
};
