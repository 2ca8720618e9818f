/*
 * Builds a recording's folder name and metadata text, then writes the whole recording to disk.
 * write_recording makes the folder, writes the metadata text encoded in code page 932, gives the
 * video file its size sparsely, and fills ChpBmp0000 with chapter pictures. Each step follows the
 * Recording's flags, so folders with missing, cut-short or broken files can be made as well as
 * sound ones.
 */
#include "tools/make-recordings/recording_files.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "text/codepage.h"
#include "tools/make-recordings/sparse_file.h"
#include "tools/make-recordings/tool_paths.h"

namespace vostrel::tools {
namespace fs = std::filesystem;
namespace {

// Zero-padded to the width; a width of 1 pads nothing, so a number keeps as many digits as it has.
Text digits(int value, int width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return Text(buffer, buffer + std::char_traits<char>::length(buffer));
}

// The scan reads the start date at fixed distances from "start_date>": the
// two-digit year 13 characters on, month 15, day 17, hour 46 and minute 48.
// A four-digit date element followed at once by a time element whose opening
// tag is 14 characters long puts every field there, whatever the line ends.
Text start_date_elements(const StartTime& s) {
  return u"<start_date>" + digits(s.year, 4) + digits(s.month, 2) + digits(s.day, 2) + u"</start_date>" +
         u"<start_hhmmss>" + digits(s.hour, 2) + digits(s.minute, 2) + digits(s.second, 2) +
         u"</start_hhmmss>";
}

// A "\n" inside a value becomes the file's line end, so one element can span several lines just as
// the file's other lines end.
Text with_line_ends(TextView value, TextView line_end) {
  Text out;
  for (char16_t c : value) {
    if (c == u'\n') out += line_end;
    else out += c;
  }
  return out;
}

// A one-pixel picture stands in for a chapter picture.
constexpr unsigned char kChapterPicture[] = {
    'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                 // file header
    40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,  // info header
    4, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x40, 0x80, 0xC0, 0};  // one pixel and its row padding

}  // namespace

Text recording_folder_name(const StartTime& s, TextView tuner_and_channel) {
  return digits(s.year % 100, 2) + u"-" + digits(s.month, 2) + u"-" + digits(s.day, 2) + u"-" +
         digits(s.hour, 2) + u"-" + digits(s.minute, 2) + u"-" + digits(s.second, 2) + u"-" +
         Text(tuner_and_channel);
}

Text metadata_file_text(const Metadata& m, TextView folder_name, LineEnd line_end) {
  const TextView end = line_end == LineEnd::lf ? u"\n" : u"\r\n";
  const Text lines[] = {
      u"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>",
      u"<program>",
      u"<title>" + m.title + u"</title>",
      u"<channel>" + m.channel + u"</channel>",
      start_date_elements(m.start),
      u"<duration>" + digits(m.minutes * 60, 1) + u"</duration>",
      u"<genre>" + m.genre + u"</genre>",
      u"<supplement>" + m.supplement + u"</supplement>",
      u"<protect>" + m.protect + u"</protect>",
      u"<filename>" + Text(folder_name) + u".mpg</filename>",
      u"</program>",
  };
  Text text;
  // Every line, the last one too, is followed by the line end.
  for (const Text& line : lines) {
    text += with_line_ends(line, end);
    text += end;
  }
  return text;
}

void write_file(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the check makes a failure while flushing the buffered bytes count as well.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + display_path(path));
}

void write_recording(const fs::path& record_folder, const Recording& r) {
  const fs::path folder = record_folder / to_fs_path(r.folder_name);
  fs::create_directory(folder);
  if (r.metadata) {
    Text text = metadata_file_text(*r.metadata, r.folder_name, r.line_end);
    // The text ends just before the protect element, after the supplement line and its line end.
    if (r.cut_before_protect) text.resize(text.find(u"<protect>"));
    write_file(folder / to_fs_path(r.folder_name + u"-0.gno"), encode_cp932(text));
  }
  if (r.video) write_sparse_file(folder / to_fs_path(r.folder_name + u".mpg"), r.video_bytes);
  const fs::path chapters = folder / "ChpBmp0000";
  fs::create_directory(chapters);
  for (int i = 0; i < r.chapter_pictures; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.bmp", i);
    // One-pixel pictures are all the same bytes; other forms are made from the picture seed with
    // numbers counted from 1.
    if (r.pictures == PictureForm::one_pixel) {
      write_file(chapters / name,
                 std::string_view(reinterpret_cast<const char*>(kChapterPicture), sizeof kChapterPicture));
      continue;
    }
    std::string picture = chapter_picture_file(r.pictures, r.picture_seed, i + 1);
    // Only the picture with this zero-based index is halved; -1 matches none.
    if (i == r.broken_picture) picture.resize(picture.size() / 2);
    write_file(chapters / name, picture);
  }
  if (r.extra_subfolder) {
    // The subfolder's name is Japanese, so it goes through to_fs_path like the recording names.
    const fs::path extra = folder / to_fs_path(u"編集データ");
    fs::create_directory(extra);
    write_file(extra / "memo.txt", "cut list\r\n");
  }
}

}  // namespace vostrel::tools
