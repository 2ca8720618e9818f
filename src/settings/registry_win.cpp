#include <windows.h>

#include <string>

#include "settings/registry.h"

namespace vostrel {

RegistryFolder read_registry_record_folder() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\I-O DATA\\Kilimanjaro\\TVmanager\\Record", 0,
                    KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return {};
  }
  // Ask for the size first, then read all of it: the limit is applied to the
  // data as code page 932 text, which the UTF-16 size does not tell. The value
  // may change between the two calls, hence the loop.
  RegistryFolder result;
  std::string data;
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    LONG status = RegQueryValueExW(key, L"RecordFolder", nullptr, &type, nullptr, &size);
    if (status != ERROR_SUCCESS) break;
    data.assign(size, '\0');
    status = RegQueryValueExW(key, L"RecordFolder", nullptr, &type,
                              reinterpret_cast<BYTE*>(data.data()), &size);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) break;
    data.resize(size);
    const bool text = type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
    result = record_folder_from_registry_data(text, data);
    break;
  }
  RegCloseKey(key);
  return result;
}

}  // namespace vostrel
