// The detail pane: the current recording's title, supplement and protect
// state, and whether it may be edited or deleted.
#include "catalogue/metadata.h"
#include "catalogue/recording_line.h"
#include "window/main_window/form1.h"

namespace vostrel {
namespace {

constexpr TextView kPlaceholder = u".gno　が無いか編集されている";
constexpr COLORREF kInProgressColour = RGB(255, 128, 128);

// A value the text does not give (a missing marker, or one beyond reach)
// counts as missing.
bool present(const ElementValue& v) { return v.lookup == Lookup::present; }

}  // namespace

void Form1::list1_click() {
  const int current = list1.current();
  if (current < 0) return;  // an empty list has no recording to show
  sync_history_selection();
  if (list1.current() < 0) return;

  MetadataText metadata;
  if (const auto recording = current_recording()) {
    metadata = read_metadata_text(metadata_path(recording->folder, settings.recordfolder.size()));
  }
  const TextView text = metadata.text;

  command1.set_enabled(true);
  const ElementValue title = element_value(text, Element::title);
  if (!present(title)) {
    text1.set_text(Text(kPlaceholder));
    text1.set_enabled(false);
    command1.set_enabled(false);
  } else {
    const ElementValue supplement = element_value(text, Element::supplement);
    text1.set_text(title.value);
    text2.set_text(present(supplement) ? supplement.value : Text());
    text1.set_enabled(true);
  }

  check1.set_checked(false);
  const ElementValue protect = element_value(text, Element::protect);
  if (!present(protect)) {
    text1.set_text(Text(kPlaceholder));
    check1.set_enabled(false);
    command1.set_enabled(false);
  } else {
    const Protection protection = protection_of(protect_value(protect.value));
    check1.set_back_colour(GetSysColor(COLOR_BTNFACE));
    check1.set_checked(protection != Protection::none);
    if (protection == Protection::still_recording) check1.set_back_colour(kInProgressColour);
    check1.set_enabled(true);
  }

  command2.set_enabled(true);
  if (check1.checked() && !(settings.behaviour_flags & 1)) command2.set_enabled(false);

  if (!present(element_value(text, Element::file_name))) {
    text1.set_text(Text(kPlaceholder));
    check1.set_enabled(false);
    command1.set_enabled(false);
  }
}

std::optional<Form1::CurrentRecording> Form1::current_recording() const {
  const int position = list1.current();
  if (position < 0) return std::nullopt;
  const auto index = folder_index_of(list1.line(position));
  // A hand-edited cache line, or a folder list read since, can name a folder
  // index the list does not hold.
  if (!index || *index < 0 || *index >= dir1.count()) return std::nullopt;
  return CurrentRecording{position, *index, dir1.entry(*index)};
}

}  // namespace vostrel
