#pragma once
// Menu templates of a deliverable's resources.
#include <vector>

#include "platform/ui/WinDefs.h"

enum : UINT {
    MF_STRING = 0x0000, MF_ENABLED = 0x0000, MF_UNCHECKED = 0x0000, MF_BYCOMMAND = 0x0000,
    MF_GRAYED = 0x0001, MF_DISABLED = 0x0002, MF_CHECKED = 0x0008, MF_POPUP = 0x0010,
    MF_BYPOSITION = 0x0400, MF_SEPARATOR = 0x0800,
};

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
