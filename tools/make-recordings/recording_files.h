#pragma once
// One generated recording as mAgicTV lays it out: the recording folder, its
// metadata file in code page 932, a video file of a realistic size that takes
// no disk space, and the chapter-picture subfolder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "text/text.h"
#include "tools/make-recordings/chapter_picture.h"

namespace vostrel::tools {

struct StartTime {
  int year = 2012;  // four digits
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// A "\n" inside a value stands for a line break and is written as the file's line end.
struct Metadata {
  Text title;
  Text channel;
  Text genre;
  Text supplement;
  Text protect;  // "0", "1", or "65535" while mAgicTV is still recording
  StartTime start;
  int minutes = 30;
};

enum class LineEnd { cr_lf, lf };

struct Recording {
  Text folder_name;
  std::optional<Metadata> metadata;  // none: the folder has no metadata file
  LineEnd line_end = LineEnd::cr_lf;
  bool cut_before_protect = false;   // the file ends before its protect element, as after a crash
  bool extra_subfolder = false;      // a subfolder besides the chapter pictures
  bool video = true;                 // false: the folder has no video file
  uint64_t video_bytes = 0;          // the video file's size; it is written sparse
  int chapter_pictures = 1;          // pictures in ChpBmp0000
  PictureForm pictures = PictureForm::one_pixel;
  uint64_t picture_seed = 0;         // of the pictures' colours
  int broken_picture = -1;           // the one cut short, as a failed write leaves it; -1 for none
};

// "YY-MM-DD-HH-MM-SS-" followed by the tuner and channel text.
Text recording_folder_name(const StartTime& start, TextView tuner_and_channel);

// The metadata file's text with its line ends, before encoding.
Text metadata_file_text(const Metadata& metadata, TextView folder_name, LineEnd line_end);

// Creates the recording folder below the record folder; throws
// std::filesystem::filesystem_error or std::runtime_error when a file cannot be made.
void write_recording(const std::filesystem::path& record_folder, const Recording& recording);

// Writes a new file (or replaces one) with the bytes; throws std::runtime_error on failure.
void write_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace vostrel::tools
