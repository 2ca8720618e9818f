#include "tools/health_check.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "catalogue/folder_entries.h"
#include "catalogue/metadata.h"
#include "catalogue/recording_folder.h"
#include "catalogue/recording_line.h"
#include "text/codepage.h"
#include "text/file_io.h"
#include "text/lines.h"
#include "tools/recording_record.h"

namespace vostrel::tools {
namespace {

Text ascii(std::string_view s) { return Text(s.begin(), s.end()); }
Text decimal(unsigned long long n) { return ascii(std::to_string(n)); }

Text missing_metadata_reason(const Text& file_name, ReadStatus status) {
  switch (status) {
    case ReadStatus::cannot_open: return u"no readable file " + file_name;
    case ReadStatus::read_failed: return file_name + u": a read failed part-way";
    case ReadStatus::too_large: return file_name + u" is larger than a metadata file can be (1 MiB)";
    case ReadStatus::ok: break;
  }
  return {};
}

const char16_t* element_label(Element element) {
  switch (element) {
    case Element::title: return u"title";
    case Element::supplement: return u"supplement";
    case Element::protect: return u"protect";
    case Element::file_name: return u"filename";
  }
  return u"";
}

// What the edit command would refuse: it decodes the bytes exactly and
// replaces the title, supplement and protect values in turn, each searched
// in the previous result. `text` is the bytes' lenient decoding with the
// lines joined; it holds U+FFFD exactly where the bytes do not decode.
std::optional<Text> edit_refusal(std::string_view bytes, TextView text) {
  if (text.find(u'\uFFFD') != TextView::npos) {
    return u"byte " + decimal(decode_cp932_strict(bytes).bad_offset) + u" of the file does not decode in code page 932";
  }
  Text replaced;
  for (const Element element : {Element::title, Element::supplement, Element::protect}) {
    const ElementValue value = element_value(text, element);
    // Putting a found value back gives the same text: only a broken element,
    // whose markers overlap, changes what the next one is searched in.
    if (value.lookup == Lookup::present) continue;
    ReplacedText result = replace_element(text, element, value.value);
    if (result.lookup == Lookup::absent) return u"no " + Text(element_label(element)) + u" element";
    if (result.lookup == Lookup::failure) {
      return u"a marker of the " + Text(element_label(element)) + u" element begins beyond position 32767";
    }
    replaced = std::move(result.text);
    text = replaced;
  }
  return std::nullopt;
}

// Why the delete command would refuse the folder, from its listing: a
// subfolder other than the chapter pictures, a link, or anything below the
// chapter pictures but folders named ChpBmp0000 (the delete's own rule).
// `chapter_entries`: those of the ChpBmp0000 inside, when already listed.
std::optional<Text> delete_refusal(const Text& entry, const std::vector<FolderEntry>& entries,
                                   std::optional<std::vector<FolderEntry>> chapter_entries = std::nullopt) {
  std::vector<Text> chapter_folders;
  for (const FolderEntry& e : entries) {
    if (e.kind == EntryKind::link) return u"it holds a link or junction: " + e.name;
    if (e.kind != EntryKind::folder) continue;
    if (e.name != kChapterPictureFolder) return u"it holds a subfolder besides ChpBmp0000: " + e.name;
    chapter_folders.push_back(entry + u"\\" + e.name);
  }
  // An explicit stack: a deep tree cannot exhaust the call stack, and
  // links are never entered, so it cannot loop. Only subfolders and links
  // count below: the pictures' names are never looked at.
  while (!chapter_folders.empty()) {
    const Text folder = std::move(chapter_folders.back());
    chapter_folders.pop_back();
    const auto inner = chapter_entries ? std::exchange(chapter_entries, std::nullopt) : read_subfolders_and_links(folder);
    if (!inner) return folder.substr(entry.size() + 1) + u" cannot be read";
    for (const FolderEntry& e : *inner) {
      const Text relative = folder.substr(entry.size() + 1) + u"\\" + e.name;
      if (e.kind == EntryKind::link) return u"it holds a link or junction: " + relative;
      if (e.kind != EntryKind::folder) continue;
      if (e.name != kChapterPictureFolder) return u"it holds a subfolder besides ChpBmp0000: " + relative;
      chapter_folders.push_back(folder + u"\\" + e.name);
    }
  }
  return std::nullopt;
}

}  // namespace

const char* kind_name(FindingKind kind) {
  static constexpr const char* kNames[kFindingKinds] = {
      "no-metadata", "bad-metadata", "no-video",  "empty-video", "stuck-recording", "undeletable",
      "duplicate",   "stale-cache",  "other-folder", "bad-cache", "beyond-limit"};
  return kNames[static_cast<size_t>(kind)];
}

std::optional<std::time_t> local_time(TextView start) {
  // YYYY-MM-DDTHH:MM
  if (start.size() != 16) return std::nullopt;
  int values[5];
  const size_t at[5] = {0, 5, 8, 11, 14};
  const size_t width[5] = {4, 2, 2, 2, 2};
  for (int i = 0; i < 5; ++i) {
    values[i] = 0;
    for (size_t k = at[i]; k < at[i] + width[i]; ++k) {
      if (start[k] < u'0' || start[k] > u'9') return std::nullopt;
      values[i] = values[i] * 10 + (start[k] - u'0');
    }
  }
  std::tm tm{};
  tm.tm_year = values[0] - 1900;
  tm.tm_mon = values[1] - 1;
  tm.tm_mday = values[2];
  tm.tm_hour = values[3];
  tm.tm_min = values[4];
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return t;
}

FolderHealth check_recording_folder(const Text& entry, TextView name, std::time_t now) {
  FolderHealth health;
  const auto add = [&](FindingKind kind, Text reason) { health.findings.push_back({kind, Text(name), std::move(reason)}); };
  const Text metadata_name = Text(name) + u"-0.gno";
  const Text video_name = Text(name) + u".mpg";

  // One listing of the folder answers the metadata file, the video and the
  // subfolders; a folder that is a link or cannot be listed is asked path by path.
  std::optional<RecordingFolderListing> listing =
      list_recording_folder(entry, metadata_name, video_name, kMaxMetadataFileSize);
  FileBytes file;
  std::optional<unsigned long long> video;
  if (listing) {
    file = std::move(listing->metadata);
    video = listing->video_bytes;
  } else {
    file = read_file(entry + u"\\" + metadata_name, kMaxMetadataFileSize);
    video = file_size(entry + u"\\" + video_name);
  }

  Text metadata_text;
  if (!file.ok()) {
    add(FindingKind::no_metadata, missing_metadata_reason(metadata_name, file.status));
  } else {
    metadata_text = join_lines(decode_cp932(file.bytes));
    if (auto refusal = edit_refusal(file.bytes, metadata_text)) add(FindingKind::bad_metadata, std::move(*refusal));
  }

  int32_t protect = 0;
  std::optional<Text> start;
  std::optional<std::time_t> started;
  if (file.ok()) {
    const ElementValue value = element_value(metadata_text, Element::protect);
    if (value.lookup == Lookup::present) protect = protect_value(value.value);
    // Only then the start: local time costs a look at the time zone each time.
    if (protection_of(protect) == Protection::still_recording) start = start_text(name, metadata_text);
    if (start) started = local_time(*start);
  }
  const bool stuck = started && now - *started > kStuckAfterSeconds;
  // A recording still being written may have no video yet, or one whose
  // listed size lags behind what is written.
  const bool being_written = started && !stuck;

  if (video && *video > 0) {
    health.video_bytes = *video;
  } else if (!video && !being_written) {
    add(FindingKind::no_video, u"no file " + video_name);
  } else if (!being_written) {
    add(FindingKind::empty_video, video_name + u" has 0 bytes");
  }

  if (stuck) {
    const long long days = static_cast<long long>((now - *started) / (24 * 60 * 60));
    add(FindingKind::stuck_recording, u"still marked as recording (protect " + decimal(static_cast<unsigned>(protect)) +
                                          u") since " + *start + u", " + decimal(static_cast<unsigned long long>(days)) +
                                          (days == 1 ? u" day ago" : u" days ago"));
  }

  std::optional<Text> refusal;
  if (listing) {
    refusal = delete_refusal(entry, listing->subfolders_and_links, std::move(listing->chapter_subfolders_and_links));
  } else if (entry_kind(entry) == EntryKind::link) {
    refusal = u"the folder is itself a link or junction";
  } else if (const auto entries = read_folder_entries(entry); !entries) {
    refusal = u"the folder cannot be read";
  } else {
    refusal = delete_refusal(entry, *entries);
  }
  if (refusal) add(FindingKind::undeletable, std::move(*refusal));

  if (file.ok()) {
    const ElementValue title = element_value(metadata_text, Element::title);
    if (title.lookup == Lookup::present) health.duplicate_key = title.value + u'\t' + date_column_of(name, metadata_text);
  }
  return health;
}

std::vector<std::pair<int, Finding>> duplicate_findings(const std::vector<std::optional<Text>>& keys,
                                                        const std::vector<TextView>& names) {
  std::unordered_map<TextView, std::vector<int>> groups;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i]) groups[*keys[i]].push_back(static_cast<int>(i));
  }
  std::vector<std::pair<int, Finding>> findings;
  for (const auto& [key, members] : groups) {
    if (members.size() < 2) continue;
    Text reason = u"the same title and date column as ";
    for (size_t m = 1; m < members.size(); ++m) {
      if (m > 1) reason += u", ";
      reason += names[static_cast<size_t>(members[m])];
    }
    findings.push_back({members.front(), {FindingKind::duplicate, Text(names[static_cast<size_t>(members.front())]), reason}});
  }
  std::sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return findings;
}

std::vector<CacheFinding> check_cache_bytes(std::string_view bytes, TextView recordfolder,
                                            const std::unordered_set<TextView>& folder_names) {
  std::vector<CacheFinding> findings;
  const Text prefix = Text(recordfolder) + u"\\";
  Text line;
  size_t number = 0;
  for (size_t begin = 0; begin < bytes.size();) {
    // A line ends at CR LF or at a lone CR; a LF alone is part of the line.
    // Neither byte is ever the second byte of a two-byte character.
    const size_t cr = bytes.find('\r', begin);
    const size_t content_end = cr == std::string_view::npos ? bytes.size() : cr;
    size_t end = content_end;
    if (cr != std::string_view::npos) end = cr + 1 < bytes.size() && bytes[cr + 1] == '\n' ? cr + 2 : cr + 1;
    ++number;
    decode_cp932(bytes.substr(begin, content_end - begin), line);
    const Text where = u"line " + decimal(number) + u" of vostrel.tmp: ";
    const size_t first_comma = line.find(u',');
    const TextView path = TextView(line).substr(0, first_comma);
    std::optional<Finding> finding;
    if (first_comma == Text::npos || line.find(u',', first_comma + 1) == Text::npos) {
      finding = Finding{FindingKind::bad_cache, Text(path), where + u"fewer than two commas; the scan skips the folder it names"};
    } else if (line.compare(0, prefix.size(), prefix) == 0) {
      // The line belongs to a folder when it begins with that folder's path
      // and a comma; a folder name may itself hold commas.
      bool known = false;
      for (size_t comma = line.find(u',', prefix.size()); comma != Text::npos && !known;
           comma = line.find(u',', comma + 1)) {
        known = folder_names.count(TextView(line).substr(prefix.size(), comma - prefix.size())) > 0;
      }
      if (!known) {
        finding = Finding{FindingKind::stale_cache, Text(path.substr(std::min(prefix.size(), path.size()))),
                          where + u"no such folder in the record folder"};
      }
    } else {
      finding = Finding{FindingKind::other_folder, Text(path), where + u"a line of another record folder, kept"};
    }
    if (finding) findings.push_back({std::move(*finding), number, begin, end});
    begin = end;
  }
  return findings;
}

}  // namespace vostrel::tools
