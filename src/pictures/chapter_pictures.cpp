/*
 * Lists what a recording's ChpBmp0000 folder holds, keeps the entries that are pictures or look
 * like them, orders them by the first number in their names, and reads and decodes each into a
 * tile. When the folder cannot be listed, without_listing tells an absent folder (no pictures), a
 * vanished recording folder and a failed listing apart. read_recording_pictures drives the whole
 * reading: it hands the receiver the listing first, then each decoded picture by its index in that
 * listing, looking at the stop flag between steps.
 */
#include "pictures/chapter_pictures.h"

#include <algorithm>
#include <optional>

#include "catalogue/folder_entries.h"
#include "catalogue/recording_folder.h"
#include "text/file_io.h"

namespace vostrel {
namespace {

// Only ASCII digits count, so a full-width digit is not part of a number.
bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The digits of the first number in a name, without leading zeros ("" for
// zero); empty optional when the name has no digit.
std::optional<TextView> first_number(TextView name) {
  // Example: "Chp007a12" gives begin 3 and end 6; the two zeros are skipped, leaving "7", and the
  // "12" after it is ignored.
  const size_t begin = std::find_if(name.begin(), name.end(), is_digit) - name.begin();
  if (begin == name.size()) return std::nullopt;
  size_t end = begin;
  while (end < name.size() && is_digit(name[end])) ++end;
  size_t first = begin;
  while (first < end && name[first] == u'0') ++first;
  return name.substr(first, end - first);
}

// The extension is compared without regard to ASCII case: ".BMP" and ".Bmp" match as ".bmp" does.
bool ends_with_bmp(TextView name) {
  if (name.size() < 4) return false;
  const TextView tail = name.substr(name.size() - 4);
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  return tail[0] == u'.' && lower(tail[1]) == u'b' && lower(tail[2]) == u'm' && lower(tail[3]) == u'p';
}

ChapterListing unreadable(uint32_t error) {
  ChapterListing listing;
  listing.state = ChapterState::unreadable;
  listing.reason = system_error_text(error);
  return listing;
}

// ChpBmp0000 could not be listed: it is not there (no pictures), it is a
// file (no pictures either), the recording folder has gone, or the listing
// failed (cannot read is not absent).
ChapterListing without_listing(const Text& recording_folder, const Text& chapters, uint32_t error) {
  // A file called ChpBmp0000 holds no pictures whatever the error was, so this is checked before
  // the error.
  if (entry_kind(chapters) == EntryKind::file) return {};
  // Only an error that means "not there" can be read as no pictures; any other stays unreadable.
  if (!error_means_missing(error)) return unreadable(error);
  // ChpBmp0000 is missing: whether the recording folder itself still exists decides between none
  // and no_recording_folder.
  const PathPresence folder = recording_folder_presence(recording_folder);
  switch (folder.presence) {
    case Presence::present: return {};
    case Presence::gone: return {ChapterState::no_recording_folder, {}, {}};
    case Presence::unknown: break;
  }
  // The recording folder's presence could not be settled, so its error is shown.
  return unreadable(folder.error);
}

}  // namespace

// Leading zeros are already stripped, so a longer number is larger: "Chp9" goes before "Chp10"
// (lengths 1 and 2), and two numbers of equal length compare digit by digit. Equal numbers, as in
// "Chp010" and "Chp10", fall back to the whole names.
bool chapter_name_before(TextView a, TextView b) {
  const auto na = first_number(a);
  const auto nb = first_number(b);
  // Exactly one name has a number, and that name goes first.
  if (na.has_value() != nb.has_value()) return na.has_value();
  if (na && *na != *nb) {
    if (na->size() != nb->size()) return na->size() < nb->size();
    return *na < *nb;
  }
  return a < b;
}

ChapterListing list_chapter_pictures(const Text& recording_folder) {
  const Text chapters = recording_folder + u"\\" + Text(kChapterPictureFolder);
  const auto entries = read_folder_entries(chapters);
  // The failed listing's error lets without_listing tell absence from unreadability.
  if (!entries) return without_listing(recording_folder, chapters, last_entry_error());

  ChapterListing listing;
  for (const FolderEntry& e : *entries) {
    ChapterPicture picture{e.name, chapters + u"\\" + e.name};
    const bool named_as_picture = ends_with_bmp(e.name);
    // A folder is kept only when named like a picture, and then as an unreadable tile.
    if (e.kind == EntryKind::folder) {
      if (!named_as_picture) continue;
      picture.fault = PictureFault::folder;
      picture.reason = folder_reason();
    } else if (!named_as_picture) {
      // A link is read as what it leads to, as any reader of the folder would.
      const FileBytes start = read_file_start(picture.path, 2);
      // A file that opens but does not start with "BM" (a shorter file included) is passed over; a
      // .bmp file never reaches this check and is kept even without the signature.
      if (start.ok() && start.bytes != "BM") continue;
      // A file that cannot be opened is kept with its reason, since what it is cannot be known.
      if (!start.ok()) {
        picture.fault = PictureFault::cannot_open;
        picture.reason = cannot_open_reason(system_error_text(start.error));
      }
    }
    listing.pictures.push_back(std::move(picture));
  }
  std::sort(listing.pictures.begin(), listing.pictures.end(),
            [](const ChapterPicture& a, const ChapterPicture& b) { return chapter_name_before(a.name, b.name); });
  // A folder that exists but keeps no entry reads as none.
  listing.state = listing.pictures.empty() ? ChapterState::none : ChapterState::pictures;
  return listing;
}

Text chapter_state_text(const ChapterListing& listing) {
  switch (listing.state) {
    case ChapterState::pictures: return {};
    case ChapterState::none: return u"チャプター画像はありません";
    case ChapterState::unreadable:
      // The system's reason is added in full-width parentheses only when there is one.
      return listing.reason.empty() ? u"チャプター画像を読めません"
                                    : u"チャプター画像を読めません（" + listing.reason + u"）";
    case ChapterState::no_recording_folder: return u"録画フォルダがありません";
  }
  return {};
}

DecodedPicture read_chapter_picture(const ChapterPicture& picture, TileSize tile, const std::atomic<bool>* stop) {
  DecodedPicture failed;
  failed.fault = picture.fault;
  failed.reason = picture.reason;
  // A fault already found while listing is returned without opening the file again.
  if (picture.fault != PictureFault::none) return failed;
  const FileBytes file = read_file(picture.path, kLargestPictureFile);
  switch (file.status) {
    case ReadStatus::ok: return decode_picture(file.bytes, tile, stop);
    case ReadStatus::cannot_open:
      failed.fault = PictureFault::cannot_open;
      failed.reason = cannot_open_reason(system_error_text(file.error));
      break;
    case ReadStatus::read_failed:
      failed.fault = PictureFault::read_failed;
      failed.reason = read_failed_reason(system_error_text(file.error));
      break;
    case ReadStatus::too_large:
      failed.fault = PictureFault::file_too_large;
      failed.reason = file_too_large_reason();
      break;
  }
  return failed;
}

ReadingEnd read_recording_pictures(const Text& recording_folder, TileSize tile, const std::atomic<bool>& stop,
                                   PictureReceiver& receiver) {
  const auto stopped = [&] { return stop.load(std::memory_order_relaxed); };
  if (stopped()) return ReadingEnd::stopped;
  const ChapterListing listing = list_chapter_pictures(recording_folder);
  // The stop flag is checked again after listing, so listed is never called once stop is set.
  if (stopped()) return ReadingEnd::stopped;
  receiver.listed(listing);
  for (size_t i = 0; i < listing.pictures.size(); ++i) {
    if (stopped()) return ReadingEnd::stopped;
    DecodedPicture picture = read_chapter_picture(listing.pictures[i], tile, &stop);
    // A picture cut short by the stop flag is not handed to the receiver.
    if (picture.fault == PictureFault::stopped) return ReadingEnd::stopped;
    receiver.decoded(i, std::move(picture));
  }
  return ReadingEnd::done;
}

}  // namespace vostrel
