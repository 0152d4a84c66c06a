// Registry keys and values in one text file: "K\t<key>" for a key, "V\t<key>\t<name>\t<type>\t<hex>"
// for a value. Names holding a tab or a line break are refused, so every line reads back.
#include "platform/base/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "platform/base/CFile.h"
#include "platform/base/Path.h"

// What an opened HKEY points to. It holds no values, so each call reads the file again and sees
// what has been written since the key was opened.
struct RegistryKey {
    std::string path;  // root name and sub-key, folded to lower case
};

namespace {

struct Value {
    DWORD type = REG_SZ;
    std::string data;
};

// The whole file in memory, filled by Load and written back by Save. A value is found by the pair
// of key path and value name, both folded to lower case by the functions that look them up.
struct Store {
    std::set<std::string> keys;
    std::map<std::pair<std::string, std::string>, Value> values;
};

// Folds only A to Z and ignores the locale, so names compare the same under every setting.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
    return text;
}

bool Printable(const std::string& text)
{
    return text.find_first_of("\t\r\n") == std::string::npos;
}

// Two digits for each byte let data with tabs, line breaks or zero bytes fit in one field: 0A 00
// becomes "0a00".
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // Read as unsigned, since a byte from 0x80 up could otherwise give a negative index.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// out can hold part of the data when false is returned, so use it only after true.
bool Unhex(const std::string& hex, std::string& out)
{
    if (hex.size() % 2)
        return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        const std::string pair = hex.substr(i, 2);
        char* end = nullptr;
        const long v = std::strtol(pair.c_str(), &end, 16);
        // Both characters must have been consumed; "4g" stops after one and is refused.
        if (end != pair.c_str() + 2)
            return false;
        out += (char)v;
    }
    return true;
}

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    // getline gives no field after a final tab, yet a value with empty data ends in one. Without
    // this its line would count 4 fields instead of 5 and Load would skip it.
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

// Lines that do not parse are skipped.
Store Load()
{
    Store store;
    // A file that can't be opened gives an empty store, as on the first use.
    std::ifstream in(RegistryFilePath(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = Split(line);
        if (f.size() == 2 && f[0] == "K")
            store.keys.insert(f[1]);
        Value value;
        if (f.size() == 5 && f[0] == "V" && Unhex(f[4], value.data)) {
            value.type = (DWORD)std::strtoul(f[3].c_str(), nullptr, 10);
            // A value line also creates its key, so the key opens even without a "K" line.
            store.keys.insert(f[1]);
            store.values[{f[1], f[2]}] = value;
        }
    }
    return store;
}

// Rewrites the whole file from the store, so a caller must start from what Load returned or the
// other entries are lost.
bool Save(const Store& store)
{
    std::string text;
    for (const std::string& key : store.keys)
        text += "K\t" + key + "\n";
    for (const auto& [where, value] : store.values)
        text += "V\t" + where.first + "\t" + where.second + "\t" + std::to_string(value.type) + "\t" +
                Hex(value.data) + "\n";
    try {
        const std::filesystem::path path = RegistryFilePath();
        // With an error_code create_directories doesn't throw its own filesystem_error, which the
        // catch below would not take.
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        CFile file(SystemPath(path.string()), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.Write(text.data(), (UINT)text.size());
        file.Close();
    } catch (CException&) {
        return false;
    }
    return true;
}

// Builds the path a key is stored under: a predefined root gives its name, an opened key the path
// it holds, and the sub-key follows in lower case. HKEY_CURRENT_USER with "Software\App" gives
// "hkey_current_user\software\app". False for a null root or a sub-key that would break the line
// format.
bool KeyPath(HKEY root, LPCSTR subKey, std::string& path)
{
    if (root == HKEY_CLASSES_ROOT)
        path = "hkey_classes_root";
    else if (root == HKEY_CURRENT_USER)
        path = "hkey_current_user";
    else if (root)
        path = root->path;
    else
        return false;
    const std::string sub = subKey ? subKey : "";
    if (!Printable(sub))
        return false;
    if (!sub.empty())
        path += "\\" + Lower(sub);
    return true;
}

} // namespace

std::string RegistryFilePath()
{
    // A variable that is set but empty counts as missing, here and for HOME below.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && *config)
        folder = config;
    else {
        const char* home = std::getenv("HOME");
        folder = std::string(home && *home ? home : "/tmp") + "/.config";
    }
    return folder + "/manometry/registry";
}

// Opens the key, creating it first if needed. On success the caller owns the new handle and must
// give it to RegCloseKey; on failure *result is left untouched.
LONG RegCreateKey(HKEY root, LPCSTR subKey, HKEY* result)
{
    std::string path;
    if (!result || !KeyPath(root, subKey, path))
        return REG_ERROR_INVALID_PARAMETER;
    Store store = Load();
    // Only a new key causes a write, so opening an existing one this way leaves the file alone.
    if (!store.keys.count(path)) {
        store.keys.insert(path);
        if (!Save(store))
            return REG_ERROR_WRITE_FAULT;
    }
    *result = new RegistryKey{path};
    return 0;
}

// Unlike RegCreateKey it never adds a key. The handle is owned by the caller in the same way.
LONG RegOpenKeyEx(HKEY root, LPCSTR subKey, DWORD, REGSAM, HKEY* result)
{
    std::string path;
    if (!result || !KeyPath(root, subKey, path))
        return REG_ERROR_INVALID_PARAMETER;
    if (!Load().keys.count(path))
        return REG_ERROR_FILE_NOT_FOUND;
    *result = new RegistryKey{path};
    return 0;
}

// Can be called with null data first to learn the size, then again with a buffer that large.
LONG RegQueryValueEx(HKEY key, LPCSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size)
{
    std::string path;
    if (!KeyPath(key, nullptr, path))
        return REG_ERROR_INVALID_PARAMETER;
    const Store store = Load();
    const auto found = store.values.find({path, Lower(name ? name : "")});
    if (found == store.values.end())
        return REG_ERROR_FILE_NOT_FOUND;
    const std::string& bytes = found->second.data;
    if (type)
        *type = found->second.type;
    // Without size the room in data is unknown, so a buffer is refused; asking just for the type
    // or whether the value exists still works.
    if (!size)
        return data ? REG_ERROR_INVALID_PARAMETER : 0;
    // Saved before *size is overwritten with the full length. With room for 4 and a value of 10
    // bytes, *size becomes 10, nothing is copied and REG_ERROR_MORE_DATA is returned.
    const DWORD room = *size;
    *size = (DWORD)bytes.size();
    if (!data)
        return 0;
    if (room < bytes.size())
        return REG_ERROR_MORE_DATA;
    std::copy(bytes.begin(), bytes.end(), data);
    return 0;
}

// Adds the value or replaces the one of that name, and writes the file before returning.
LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    std::string path;
    const std::string valueName = Lower(name ? name : "");
    // Null data is accepted with size 0 and stores an empty value.
    if (!KeyPath(key, nullptr, path) || !Printable(valueName) || (!data && size))
        return REG_ERROR_INVALID_PARAMETER;
    Store store = Load();
    // Puts the key back if it has gone from the file since it was opened.
    store.keys.insert(path);
    store.values[{path, valueName}] = Value{type, data ? std::string(reinterpret_cast<const char*>(data), size) : std::string()};
    return Save(store) ? 0 : REG_ERROR_WRITE_FAULT;
}

LONG RegCloseKey(HKEY key)
{
    // Only handles allocated by RegCreateKey or RegOpenKeyEx may reach the delete, so the
    // predefined roots are turned away. After it the handle must not be used again.
    if (!key || key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER)
        return REG_ERROR_INVALID_PARAMETER;
    delete key;
    return 0;
}
