#pragma once
// The resources of this module: dialog templates, menus and strings by ID. Each
// deliverable registers its own tables when it starts.
#include "platform/base/CString.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuTemplate.h"

class ResourceTable {
public:
    static void AddDialog(const DialogTemplate& dialog);
    static void AddMenu(const MenuTemplate& menu);
    static void AddString(UINT id, const char* text);

    // nullptr when this module has no such resource.
    static const DialogTemplate* FindDialog(UINT id);
    static const MenuTemplate* FindMenu(UINT id);
    static const char* FindString(UINT id);
};

// A module's resources register through one of these at start-up.
struct ResourceRegistration {
    explicit ResourceRegistration(void (*add)()) { add(); }
};

BOOL AfxLoadString(UINT id, CString& text);
