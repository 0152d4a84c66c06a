/*
 * Keeps a menu as a vector of items, some owning a submenu, and builds a QMenu from it on demand.
 * TrackPopupMenu first lets the owner adjust the items, then gets a choice from the test script or
 * the user, and returns it or sends it as WM_COMMAND. Both ways of choosing read the same item
 * flags, so a greyed item can't be picked in either.
 */
#include "platform/ui/CMenu.h"

#include <QAction>
#include <QMenu>

#include "platform/base/Gbk.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UiScriptState.h"

namespace {

const UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED;

} // namespace

void CMenu::FillQMenu(QMenu& q) const {
    q.clear();
    for (const CMenu::Item& item : m_items) {
        if (item.flags & MF_SEPARATOR) {
            q.addSeparator();
            continue;
        }
        const QString text = QString::fromStdString(GbkToUtf8(item.text.str()));
        if (item.popup) {
            item.popup->FillQMenu(*q.addMenu(text));
            continue;
        }
        QAction* a = q.addAction(text);
        // The action carries the command id, which TrackPopupMenu reads back from the chosen
        // action.
        a->setData(item.id);
        a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        // Qt ignores setChecked on an action that isn't checkable, so this must come first.
        a->setCheckable((item.flags & MF_CHECKED) != 0);
        a->setChecked((item.flags & MF_CHECKED) != 0);
    }
}

namespace {

UINT ScriptedChoice(UiScriptState& s, const CMenu& menu) {
    std::vector<ShownMenuItem> shown;
    for (const CMenu::Item& item : menu.Items())
        shown.push_back({item.text, item.id, !(item.flags & (MF_GRAYED | MF_DISABLED)),
                         (item.flags & MF_CHECKED) != 0, (item.flags & MF_SEPARATOR) != 0});
    // The menu is recorded before a choice is looked for, so the script state holds what was shown
    // even when the choice fails.
    s.popupMenus.push_back(shown);
    if (s.menuChoices.empty()) {
        ScriptFailure("popup menu without a scripted choice");
        return 0;
    }
    const UINT choice = s.menuChoices.front();
    s.menuChoices.pop_front();
    // A scripted 0 stands for closing the menu without choosing.
    if (choice == 0)
        return 0;
    for (const ShownMenuItem& item : shown)
        if (item.id == choice && !item.separator) {
            // A greyed item ends the search and meets the same failure as a missing one.
            if (item.enabled)
                return choice;
            break;
        }
    CString what;
    what.Format("popup menu command %u is not there or greyed", choice);
    ScriptFailure(what);
    return 0;
}

} // namespace

BOOL CMenu::Reset() {
    m_items.clear();
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT id) {
    const MenuTemplate* tmpl = ResourceTable::FindMenu(id);
    if (!tmpl)
        return FALSE;
    // The old items are dropped only once the template is found, so a failed load leaves the menu
    // as it was.
    Reset();
    Fill(tmpl->items);
    return TRUE;
}

void CMenu::Fill(const std::vector<MenuItemTemplate>& items) {
    for (const MenuItemTemplate& t : items) {
        Item item;
        item.id = t.id;
        item.flags = t.flags;
        item.text = t.text ? t.text : "";
        if (t.flags & MF_POPUP) {
            item.popup = std::make_unique<CMenu>();
            item.popup->Fill(t.items);
        }
        m_items.push_back(std::move(item));
    }
}

BOOL CMenu::DestroyMenu() { return Reset(); }

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    // The largest UINT lies past the last index, which InsertMenu treats as the end.
    return InsertMenu((UINT)-1, flags | MF_BYPOSITION, idOrPopup, text);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    Item item;
    item.flags = flags & ~MF_BYPOSITION;
    item.text = text ? text : "";
    if (flags & MF_POPUP) {
        // The popup's items move into this menu.
        CMenu* source = reinterpret_cast<CMenu*>(idOrPopup);
        // The caller's menu object is left empty, so later changes to the submenu must go through
        // GetSubMenu.
        item.popup = std::make_unique<CMenu>();
        if (source)
            item.popup->m_items = std::move(source->m_items);
    } else {
        item.id = (UINT)idOrPopup;
    }
    // The end is the fallback: position 9 in a menu of 3 items inserts at index 3, and so does an
    // id that isn't found.
    size_t index = m_items.size();
    if (flags & MF_BYPOSITION) {
        if (position < m_items.size())
            index = position;
    } else {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].id == position && !(m_items[i].flags & MF_POPUP))
                index = i;
    }
    m_items.insert(m_items.begin() + (long)index, std::move(item));
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR id, LPCTSTR text) {
    Item* item = Find(position, flags);
    if (!item)
        return FALSE;
    item->flags = flags & ~MF_BYPOSITION;
    item->id = (UINT)id;
    item->text = text ? text : "";
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags) {
    for (size_t i = 0; i < m_items.size(); ++i)
        if ((flags & MF_BYPOSITION) ? i == position : m_items[i].id == position) {
            m_items.erase(m_items.begin() + (long)i);
            return TRUE;
        }
    return FALSE;
}

CMenu::Item* CMenu::Find(UINT item, UINT flags) {
    return const_cast<Item*>(static_cast<const CMenu*>(this)->Find(item, flags));
}

const CMenu::Item* CMenu::Find(UINT item, UINT flags) const {
    // A position counts within this menu only. An id is also searched for in submenus, depth
    // first, and the first match wins; entries that open a submenu are not matched themselves.
    if (flags & MF_BYPOSITION)
        return item < m_items.size() ? &m_items[item] : nullptr;
    for (const Item& i : m_items) {
        if (i.popup) {
            if (const Item* found = i.popup->Find(item, flags))
                return found;
        } else if (i.id == item && !(i.flags & MF_SEPARATOR)) {
            return &i;
        }
    }
    return nullptr;
}

UINT CMenu::EnableMenuItem(UINT item, UINT flags) {
    Item* i = Find(item, flags);
    if (!i)
        return (UINT)-1;
    const UINT previous = i->flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are cleared before the new ones go in, so flags with neither bit enable the item.
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT CMenu::CheckMenuItem(UINT item, UINT flags) {
    Item* i = Find(item, flags);
    if (!i)
        return (UINT)-1;
    const UINT previous = i->flags & MF_CHECKED;
    i->flags = (i->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const {
    const Item* i = Find(item, flags);
    // (UINT)-1 marks a missing item, since 0 is a valid state: enabled and unchecked.
    return i ? i->flags & (kStateFlags | MF_SEPARATOR | MF_POPUP) : (UINT)-1;
}

UINT CMenu::GetMenuItemID(int position) const {
    if (position < 0 || position >= (int)m_items.size())
        return (UINT)-1;
    return m_items[position].popup ? (UINT)-1 : m_items[position].id;
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
    const Item* i = Find(item, flags);
    text = i ? i->text : CString();
    return text.GetLength();
}

CMenu* CMenu::GetSubMenu(int position) const {
    if (position < 0 || position >= (int)m_items.size())
        return nullptr;
    // The submenu stays owned by this menu, and the pointer dies when its item is removed or the
    // menu is reset.
    return m_items[position].popup.get();
}

void CMenu::UpdateCommandUI(CCmdTarget* owner) {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].popup || (m_items[i].flags & MF_SEPARATOR))
            continue;
        // Each handler gets the menu and index through ui and changes the item there. Submenus are
        // skipped and need their own call. The owner must not be null.
        CCmdUI ui;
        ui.m_nID = m_items[i].id;
        ui.m_nIndex = (UINT)i;
        ui.m_pMenu = this;
        owner->OnCmdMsg(ui.m_nID, CN_UPDATE_COMMAND_UI, reinterpret_cast<LPARAM>(&ui));
    }
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT) {
    AfxEnsureApplication();
    // This goes out before the items are read, so the owner's changes show in the popup.
    if (owner)
        owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(this), 0);
    UINT choice = 0;
    if (UiScriptState* s = ActiveScript()) {
        choice = ScriptedChoice(*s, *this);
    } else {
        QMenu q(owner ? owner->m_hWnd : nullptr);
        FillQMenu(q);
        // exec waits until the menu closes and gives null if nothing was chosen. The action
        // belongs to q, so its id is read while q still exists.
        if (QAction* a = q.exec(QPoint(x, y)))
            choice = a->data().toUInt();
    }
    // With TPM_RETURNCMD the caller gets the id and no WM_COMMAND is sent; otherwise the result
    // only tells whether something was chosen.
    if (flags & TPM_RETURNCMD)
        return (BOOL)choice;
    if (choice && owner)
        owner->SendMessage(WM_COMMAND, choice, 0);
    return choice != 0;
}
