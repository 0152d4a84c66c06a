/*
 * Keeps the registered resources in maps by ID that the whole program shares: the Add functions
 * fill them, the Find functions hand out pointers from them, and the loaders below build on the
 * Find functions. Adding an ID again replaces its entry. A lookup sees just what has been
 * registered by then, so registration has to come first.
 */
#include "platform/ui/ResourceTable.h"

#include <QImage>
#include <map>

#include "platform/base/Gbk.h"
#include "platform/gdi/CBitmap.h"

namespace {

struct Tables {
    std::map<UINT, DialogTemplate> dialogs;
    std::map<UINT, MenuTemplate> menus;
    std::map<UINT, CString> strings;
    std::map<UINT, std::pair<const unsigned char*, size_t>> bitmaps;
    std::map<UINT, ToolBarTemplate> toolBars;
};

// Built on first use, so a registration that runs while other globals are still being constructed
// finds the maps ready.
Tables& ModuleTables() {
    static Tables tables;
    return tables;
}

} // namespace

void ResourceTable::AddDialog(const DialogTemplate& dialog) { ModuleTables().dialogs[dialog.id] = dialog; }

std::vector<UINT> ResourceTable::DialogIds() {
    std::vector<UINT> ids;
    for (const auto& [id, dialog] : ModuleTables().dialogs)
        ids.push_back(id);
    return ids;
}

void ResourceTable::AddMenu(const MenuTemplate& menu) { ModuleTables().menus[menu.id] = menu; }

void ResourceTable::AddString(UINT id, const char* text) { ModuleTables().strings[id] = text; }

const DialogTemplate* ResourceTable::FindDialog(UINT id) {
    auto it = ModuleTables().dialogs.find(id);
    // Map entries stay where they are when others are added, so the pointer remains valid.
    return it == ModuleTables().dialogs.end() ? nullptr : &it->second;
}

const MenuTemplate* ResourceTable::FindMenu(UINT id) {
    auto it = ModuleTables().menus.find(id);
    return it == ModuleTables().menus.end() ? nullptr : &it->second;
}

const char* ResourceTable::FindString(UINT id) {
    auto it = ModuleTables().strings.find(id);
    return it == ModuleTables().strings.end() ? nullptr : it->second.GetString();
}

void ResourceTable::AddBitmap(UINT id, const unsigned char* bmp, size_t size) { ModuleTables().bitmaps[id] = {bmp, size}; }

void ResourceTable::AddToolBar(const ToolBarTemplate& toolBar) { ModuleTables().toolBars[toolBar.id] = toolBar; }

const ToolBarTemplate* ResourceTable::FindToolBar(UINT id) {
    auto it = ModuleTables().toolBars.find(id);
    return it == ModuleTables().toolBars.end() ? nullptr : &it->second;
}

const unsigned char* ResourceTable::FindBitmap(UINT id, size_t* size) {
    auto it = ModuleTables().bitmaps.find(id);
    if (it == ModuleTables().bitmaps.end())
        return nullptr;
    if (size)
        *size = it->second.second;
    return it->second.first;
}

BOOL LoadBitmapResource(UINT id, CBitmap& bitmap) {
    size_t size = 0;
    const unsigned char* data = ResourceTable::FindBitmap(id, &size);
    if (!data)
        return FALSE;
    QImage image;
    if (!image.loadFromData(data, (int)size, "BMP"))
        return FALSE;
    bitmap.SetImage(std::make_shared<QImage>(image.convertToFormat(QImage::Format_RGB32)));
    return TRUE;
}

BOOL AfxLoadString(UINT id, CString& text) {
    const char* s = ResourceTable::FindString(id);
    // A missing string leaves the text empty rather than unchanged.
    text = s ? s : "";
    return s != nullptr;
}

CString LoadToolTipText(UINT id) {
    CString text;
    AfxLoadString(id, text);
    // Without a line break the whole string is the tip.
    const int newline = text.Find('\n');
    if (newline >= 0)
        text = text.Mid(newline + 1);
    int n = 0;
    while (n < text.GetLength()) {
        // The two bytes of a GBK character move together: after 39 of them n is 78, and one more
        // would make 80, so the tip ends at 78 bytes.
        const int step = IsGbkLeadByte((unsigned char)text[n]) && n + 1 < text.GetLength() ? 2 : 1;
        if (n + step > 79)
            break;
        n += step;
    }
    return text.Left(n);
}
