// The edit command: the detail pane's title, supplement and protect state
// written back into the current recording's metadata file, then a rescan
// that shows the new line.
#include "catalogue/metadata.h"
#include "catalogue/metadata_edit.h"
#include "text/codepage.h"
#include "text/file_io.h"
#include "window/main_window/form1.h"

namespace vostrel {
namespace {

constexpr TextView kReadError = u"対象読み取りエラー";
constexpr TextView kWriteError = u"対象が書き込みを許可されていない可能性があります";
constexpr TextView kElementMissing = u".gno error";

Text hex_digits(char32_t code) {
  constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  Text digits;
  for (; code != 0 || digits.size() < 4; code >>= 4) digits.insert(digits.begin(), kDigits[code & 0xF]);
  return digits;
}

// Names the character at `at` by itself and by its code, since the list font
// may have no picture for it.
Text unencodable_message(TextView text, size_t at, TextView box_name) {
  size_t length = 1;
  char32_t code = text[at];
  if (code >= 0xD800 && code <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF) {
    code = 0x10000 + ((code - 0xD800) << 10) + (text[at + 1] - 0xDC00);
    length = 2;
  }
  Text message(box_name);
  message.append(u"の「").append(text.substr(at, length)).append(u"」(U+").append(hex_digits(code));
  message.append(u") は\r.gno ファイルに書き込めない文字です。\r別の文字に置き換えてから修正してください。");
  return message;
}

bool refuse_unencodable(Form1& form, const Text& text, TextView box_name) {
  const size_t at = first_unencodable_cp932(text);
  if (at == TextView::npos) return false;
  form.message_box(unencodable_message(text, at, box_name), MB_OK | MB_ICONEXCLAMATION);
  return true;
}

}  // namespace

void Form1::edit_command() {
  const auto recording = current_recording();
  if (!recording) return;
  const BusyScope busy(scopes_);
  edit_recording(*recording);
}

void Form1::edit_recording(const CurrentRecording& recording) {
  const Text title = text1.text();
  const Text supplement = text2.text();
  // Written as it stands, such a character would become "?": the title would
  // change behind the user's back. Nothing is read or written.
  if (refuse_unencodable(*this, title, u"タイトル") || refuse_unencodable(*this, supplement, u"補足")) return;

  const Text path = metadata_path(recording.folder, settings.recordfolder.size());
  const FileBytes file = read_file(path, kMaxMetadataFileSize);
  if (!file.ok()) {
    message_box(Text(kReadError), MB_OK);
    return;
  }
  const EditedMetadata rewritten = edit_metadata(file.bytes, title, supplement, check1.checked() ? u"1" : u"0");
  switch (rewritten.refusal.kind) {
    case EditRefusalKind::none: break;
    case EditRefusalKind::element_absent:
      message_box(Text(kElementMissing), MB_OK);
      return;
    // Bytes of the file that do not decode, or a marker out of reach:
    // written back, the rest of the file would not stay as it was.
    case EditRefusalKind::undecodable:
    case EditRefusalKind::marker_beyond_reach:
      message_box(Text(kReadError), MB_OK);
      return;
  }

  // The new text goes to a temporary file that then replaces the old one:
  // a write that fails leaves the file as it was.
  if (!write_metadata_text(path, rewritten.text)) {
    message_box(Text(kWriteError), MB_OK);
    return;
  }
  selected_index = static_cast<int16_t>(recording.position);
  list2.drop(recording.folder_index, dir1);  // the rescan reads the file again
  rescan_after_edit();
}

void Form1::rescan_after_edit() {
  try {
    scan_recordings(scan_input(), dir1, list2, scan_view_);
  } catch (...) {
    // The scan stopped where it stood, with the list hidden and the
    // controls disabled: leave the window usable.
    scan_view_.progress_end();
    scan_view_.show_lines();
    set_controls_enabled(true);
    message_box(Text(kWriteError), MB_OK);
  }
}

}  // namespace vostrel
