/*
 * Describes menus as plain nested data, with flags that tell what each entry is and how it starts
 * out.
 */
#pragma once
// Menu templates of a deliverable's resources.
#include <vector>

#include "platform/ui/WinDefs.h"

// The flags of value 0 only mean that the opposite bit is absent, so testing for them with & is
// never true.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

struct MenuItemTemplate {
    const char* text;
    UINT id;
    UINT flags;
    std::vector<MenuItemTemplate> items;  // the entries of a popup
};

struct MenuTemplate {
    UINT id;
    std::vector<MenuItemTemplate> items;
};
