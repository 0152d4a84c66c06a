#pragma once
// The resources of this module: dialog templates, menus and strings by ID. Each
// deliverable registers its own tables when it starts.
#include "platform/base/CString.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuTemplate.h"

// A tool-bar resource: the button size and the command of each button, 0 for a separator.
struct ToolBarTemplate {
    UINT id;
    int buttonWidth;
    int buttonHeight;
    std::vector<UINT> commands;
};

class ResourceTable {
public:
    // A bitmap resource: the bytes of a BMP file, kept by the caller for the module's lifetime.
    static void AddBitmap(UINT id, const unsigned char* bmp, size_t size);
    static void AddToolBar(const ToolBarTemplate& toolBar);
    static const ToolBarTemplate* FindToolBar(UINT id);
    // nullptr when there is no such bitmap.
    static const unsigned char* FindBitmap(UINT id, size_t* size);
    static void AddDialog(const DialogTemplate& dialog);
    static void AddMenu(const MenuTemplate& menu);
    static void AddString(UINT id, const char* text);

    // nullptr when this module has no such resource.
    static const DialogTemplate* FindDialog(UINT id);
    static const MenuTemplate* FindMenu(UINT id);
    static const char* FindString(UINT id);
    // The IDs of this module's dialog templates, in order.
    static std::vector<UINT> DialogIds();
};

// A module's resources register through one of these at start-up.
struct ResourceRegistration {
    explicit ResourceRegistration(void (*add)()) { add(); }
};

BOOL AfxLoadString(UINT id, CString& text);
// The tool tip of a command: its string resource after the first line break, at most 79
// bytes, never cut inside a character.
CString LoadToolTipText(UINT id);

class CBitmap;
// Loads a bitmap resource of this module into the bitmap; FALSE when there is none or it
// cannot be decoded.
BOOL LoadBitmapResource(UINT id, CBitmap& bitmap);
