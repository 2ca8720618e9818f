// The settings file: read from disk as its lines give it, every field within
// what the rest of the program can use.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "settings/settings.h"
#include "text/codepage.h"
#include "text/lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vostrel;
  const std::string_view bytes = fuzz::as_bytes(data, size);
  static const Text path = fuzz::scratch_file(u"vostrel.ini");
  fuzz::write_bytes(path, bytes);
  const Settings settings = read_settings(path);
  const std::vector<Text> lines = split_lines(decode_cp932(bytes));
  FUZZ_CHECK(settings == parse_settings(lines));

  FUZZ_CHECK(settings.behaviour_flags >= 0 && settings.behaviour_flags <= 9);
  FUZZ_CHECK(settings.column_count.size() == 1 && settings.column_count[0] >= u'0' && settings.column_count[0] <= u'9');
  FUZZ_CHECK(settings.open_target >= 0 && settings.open_target <= 2);
  FUZZ_CHECK(settings.history_columns >= 1 && settings.history_columns <= 9);
  FUZZ_CHECK(settings.use_recycle_bin == 0 || settings.use_recycle_bin == 1);
  for (int16_t digit : {settings.select_last, settings.history_grow, settings.periodic_status}) {
    FUZZ_CHECK(digit >= 0 && digit <= 9);
  }
  // One keyword and folder per usable "FOLD:" line, then the empty last position.
  FUZZ_CHECK(settings.fold_keys.size() == settings.fold_paths.size());
  FUZZ_CHECK(settings.fold_keys.back().empty() && settings.fold_paths.back().empty());
  size_t fold_lines = 0;
  for (const Text& line : lines) fold_lines += line.starts_with(u"FOLD:") ? 1 : 0;
  FUZZ_CHECK(settings.fold_keys.size() <= fold_lines + 1);
  const Text caption = caption_with_record_folder(u"vostrel V1.15     Tarvosk.", settings.recordfolder);
  FUZZ_CHECK(caption.ends_with(settings.recordfolder));
  return 0;
}
