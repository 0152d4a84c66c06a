/*
 * Carries out button operations on the CToolBar given at construction. Button states are read and
 * set on the QAction that ActionOf finds for a command identifier; with no such action the methods
 * return FALSE. The image list setters store the pointer in the bar's m_images, refresh the icons
 * and return the list that was there before, which may be null.
 */
#include "platform/ui/CToolBarCtrl.h"

#include <QAction>
#include <QToolBar>

#include "platform/ui/CToolBar.h"

// Only the pointer is kept, so the list has to outlive its use by the bar.
CImageList* CToolBarCtrl::SetImageList(CImageList* list) {
    CImageList* previous = m_bar->m_images[0];
    m_bar->m_images[0] = list;
    m_bar->UpdateIcons();
    return previous;
}

CImageList* CToolBarCtrl::SetHotImageList(CImageList* list) {
    CImageList* previous = m_bar->m_images[1];
    m_bar->m_images[1] = list;
    m_bar->UpdateIcons();
    return previous;
}

CImageList* CToolBarCtrl::SetDisabledImageList(CImageList* list) {
    CImageList* previous = m_bar->m_images[2];
    m_bar->m_images[2] = list;
    m_bar->UpdateIcons();
    return previous;
}

BOOL CToolBarCtrl::EnableButton(int id, BOOL enable) {
    QAction* a = m_bar->ActionOf((UINT)id);
    if (a)
        a->setEnabled(enable);
    return a != nullptr;
}

BOOL CToolBarCtrl::CheckButton(int id, BOOL check) {
    QAction* a = m_bar->ActionOf((UINT)id);
    if (a) {
        // Qt checks only checkable actions, so this comes first.
        a->setCheckable(true);
        a->setChecked(check);
    }
    return a != nullptr;
}

BOOL CToolBarCtrl::HideButton(int id, BOOL hide) {
    QAction* a = m_bar->ActionOf((UINT)id);
    if (a)
        a->setVisible(!hide);
    return a != nullptr;
}

BOOL CToolBarCtrl::IsButtonHidden(int id) const {
    QAction* a = m_bar->ActionOf((UINT)id);
    return a && !a->isVisible();
}

BOOL CToolBarCtrl::IsButtonEnabled(int id) const {
    QAction* a = m_bar->ActionOf((UINT)id);
    return a && a->isEnabled();
}

int CToolBarCtrl::GetButtonCount() const {
    QToolBar* bar = m_bar->Bar();
    // Separators are actions too and are counted.
    return bar ? (int)bar->actions().size() : 0;
}
