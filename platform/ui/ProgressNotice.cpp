#include "platform/ui/ProgressNotice.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "platform/base/Gbk.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/UiScriptState.h"

ProgressNotice::ProgressNotice(CWnd* owner, LPCTSTR caption, LPCTSTR text, int steps) {
    AfxEnsureApplication();
    QWidget* parent = owner && owner->m_hWnd ? owner->m_hWnd->window() : nullptr;
    m_window = std::make_unique<QWidget>(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_window->setObjectName(kProgressNoticeName);
    m_window->setWindowTitle(QString::fromStdString(GbkToUtf8(caption ? caption : "")));
    m_window->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(m_window.get());
    m_label = new QLabel(m_window.get());
    m_bar = new QProgressBar(m_window.get());
    // One part per step and one for the work after the last step, so the bar fills at the end.
    m_bar->setRange(0, std::max(steps, 0) + 1);
    m_bar->setValue(0);
    m_bar->setMinimumWidth(320);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_window->show();
    if (parent)
        m_window->move(parent->geometry().center() - m_window->rect().center());
    Show(text ? text : "");
    // Once, before the work starts: the window is mapped and painted. Later steps paint it
    // directly, so no other event of the program runs inside the work.
    QElapsedTimer waited;
    waited.start();
    do
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    while (m_window->windowHandle() && !m_window->windowHandle()->isExposed() && waited.elapsed() < 1000);
    m_window->repaint();
}

ProgressNotice::~ProgressNotice() {
    m_window->hide();
    QApplication::restoreOverrideCursor();
}

void ProgressNotice::Step(LPCTSTR text) {
    m_bar->setValue(std::min(++m_done, m_bar->maximum()));
    Show(text ? text : "");
    if (!m_window->isVisible())
        m_window->show();
    m_window->repaint();
}

void ProgressNotice::Show(const CString& text) {
    m_label->setText(QString::fromStdString(GbkToUtf8(text.str())));
    if (UiScriptState* s = ActiveScript())
        s->progressNotices.push_back(text);
}
