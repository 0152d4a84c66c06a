#pragma once
// Menus from templates or built in code; popups are tracked by the layer (or by a test
// script, which records the items with their states and picks the command).
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/ui/MenuTemplate.h"

class CCmdTarget;
class CWnd;
class QMenu;

inline constexpr UINT TPM_LEFTALIGN = 0x0;
inline constexpr UINT TPM_CENTERALIGN = 0x4;
inline constexpr UINT TPM_RIGHTALIGN = 0x8;
inline constexpr UINT TPM_LEFTBUTTON = 0x0;
inline constexpr UINT TPM_RIGHTBUTTON = 0x2;
inline constexpr UINT TPM_TOPALIGN = 0x0;
inline constexpr UINT TPM_NONOTIFY = 0x80;
inline constexpr UINT TPM_RETURNCMD = 0x100;

class CMenu {
public:
    CMenu() = default;
    ~CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    BOOL CreateMenu() { return Reset(); }
    BOOL CreatePopupMenu() { return Reset(); }
    // The menu resource of this module.
    BOOL LoadMenu(UINT id);
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, LPCTSTR text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, LPCTSTR text = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    BOOL RemoveMenu(UINT position, UINT flags);
    BOOL DeleteMenu(UINT position, UINT flags) { return RemoveMenu(position, flags); }
    // The previous state, or (UINT)-1 when there is no such item.
    UINT EnableMenuItem(UINT item, UINT flags);
    UINT CheckMenuItem(UINT item, UINT flags);
    UINT GetMenuState(UINT item, UINT flags) const;

    int GetMenuItemCount() const { return (int)m_items.size(); }
    UINT GetMenuItemID(int position) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    CMenu* GetSubMenu(int position) const;

    // Shows the popup at a screen point; the chosen command goes to the owner, or is the
    // result under TPM_RETURNCMD. 0 when nothing was chosen.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);
    // Lets the owner's command-update handlers set the states of the items.
    void UpdateCommandUI(CCmdTarget* owner);
    // The items as Qt actions whose data is the command ID.
    void FillQMenu(QMenu& menu) const;

    struct Item {
        UINT id = 0;
        UINT flags = 0;
        CString text;
        std::unique_ptr<CMenu> popup;
    };
    const std::vector<Item>& Items() const { return m_items; }
    Item* Find(UINT item, UINT flags);
    const Item* Find(UINT item, UINT flags) const;

private:
    BOOL Reset();
    void Fill(const std::vector<MenuItemTemplate>& items);

    std::vector<Item> m_items;
};
