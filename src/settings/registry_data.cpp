#include <algorithm>

#include "settings/registry.h"
#include "text/codepage.h"

namespace vostrel {

// The program once read this value with the ANSI registry call into a
// 250-byte buffer: a string value came back converted to code page 932 and
// failed when the converted data did not fit, NUL included; other values came
// back as they are stored. The same limits apply here, while a string value
// keeps its UTF-16 text, so that a folder name outside code page 932 survives.
RegistryFolder record_folder_from_registry_data(bool utf16_text, std::string_view data) {
  size_t needed = 0;
  Text folder;
  if (utf16_text) {
    Text whole(data.size() / 2, u'\0');
    for (size_t i = 0; i < whole.size(); ++i) {
      whole[i] = static_cast<char16_t>(static_cast<unsigned char>(data[2 * i]) |
                                       static_cast<unsigned char>(data[2 * i + 1]) << 8);
    }
    folder = whole.substr(0, whole.find(u'\0'));
    needed = std::max(encode_cp932(whole).size(), encode_cp932(folder).size() + 1);
  } else {
    const std::string_view bytes = data.substr(0, data.find('\0'));
    folder = decode_cp932(bytes);
    needed = std::max(data.size(), bytes.size() + 1);
  }
  if (needed > kRegistryFolderLimit) return {};
  return {std::move(folder), true};
}

}  // namespace vostrel
