#pragma once
// mAgicTV's record folder in the registry, the fallback when the settings file
// names none. The program only reads it.
#include <string_view>

#include "text/text.h"

namespace vostrel {

struct RegistryFolder {
  Text folder;
  bool ok = false;
};

// HKEY_CURRENT_USER\Software\I-O DATA\Kilimanjaro\TVmanager\Record, value
// RecordFolder. Not ok when the key or value cannot be read or the data do not
// fit in 250 code page 932 bytes; an empty value is ok with an empty folder.
// Elsewhere than on Windows there is no registry: never ok.
RegistryFolder read_registry_record_folder();

// The message box shown when that fails, with the error icon and OK.
inline constexpr TextView kRegistryErrorText = u"レジストリ情報取得できませんでした。(RecordFolder)";
inline constexpr TextView kRegistryErrorTitle = u"レジストリ取得エラー";

// Registry data turned into the record folder. A string value (`utf16_text`)
// arrives as UTF-16 bytes, any other value as raw code page 932 bytes. The
// folder is the text up to the first NUL; the whole data, as code page 932
// bytes, and that text with its NUL must both fit in 250 bytes.
inline constexpr size_t kRegistryFolderLimit = 250;
RegistryFolder record_folder_from_registry_data(bool utf16_text, std::string_view data);

}  // namespace vostrel
