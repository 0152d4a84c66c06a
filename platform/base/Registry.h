#pragma once
// A registry of keys and string values kept in one file under the user's configuration
// folder ($XDG_CONFIG_HOME, else ~/.config, then "manometry/registry"). Key names compare
// without regard to ASCII case; values keep their bytes. Every call reads the file again,
// and every write replaces it whole, so two programs see each other's values.
#include <string>

#include "platform/base/Types.h"

typedef struct RegistryKey* HKEY;
typedef DWORD REGSAM;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001));

inline constexpr LONG REG_ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG REG_ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG REG_ERROR_MORE_DATA = 234;
inline constexpr LONG REG_ERROR_WRITE_FAULT = 29;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Each returns 0 on success, else an error code. An empty or null value name is the key's
// default value.
LONG RegCreateKey(HKEY root, LPCSTR subKey, HKEY* result);
LONG RegOpenKeyEx(HKEY root, LPCSTR subKey, DWORD options, REGSAM access, HKEY* result);
// size: in, the buffer's bytes; out, the value's bytes. A too small buffer gets REG_ERROR_MORE_DATA.
LONG RegQueryValueEx(HKEY key, LPCSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegCloseKey(HKEY key);

// The file that holds the keys, native (UTF-8) path.
std::string RegistryFilePath();
