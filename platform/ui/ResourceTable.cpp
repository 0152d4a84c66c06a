#include "platform/ui/ResourceTable.h"

#include <map>

namespace {

struct Tables {
    std::map<UINT, DialogTemplate> dialogs;
    std::map<UINT, MenuTemplate> menus;
    std::map<UINT, CString> strings;
};

Tables& ModuleTables() {
    static Tables tables;
    return tables;
}

} // namespace

void ResourceTable::AddDialog(const DialogTemplate& dialog) { ModuleTables().dialogs[dialog.id] = dialog; }

void ResourceTable::AddMenu(const MenuTemplate& menu) { ModuleTables().menus[menu.id] = menu; }

void ResourceTable::AddString(UINT id, const char* text) { ModuleTables().strings[id] = text; }

const DialogTemplate* ResourceTable::FindDialog(UINT id) {
    auto it = ModuleTables().dialogs.find(id);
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

BOOL AfxLoadString(UINT id, CString& text) {
    const char* s = ResourceTable::FindString(id);
    text = s ? s : "";
    return s != nullptr;
}
