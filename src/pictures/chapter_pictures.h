#pragma once
// A recording's chapter pictures: what its ChpBmp0000 folder holds, in the
// order the window shows them, and each read and decoded into a tile.
// Every file is opened letting others read, write and delete it, and closed
// as soon as it is read, so that a reading never stands in the way of a
// deletion of the recording.
#include <atomic>
#include <cstddef>
#include <vector>

#include "pictures/picture_decoder.h"
#include "text/text.h"

namespace vostrel {

enum class ChapterState {
  pictures,             // one or more pictures (some may be unreadable)
  none,                 // no ChpBmp0000, or no picture in it
  unreadable,           // ChpBmp0000 could not be listed: not the same as none
  no_recording_folder,  // the recording folder itself is not there (deleted meanwhile)
};

struct ChapterPicture {
  Text name;  // in ChpBmp0000
  Text path;
  // Set when the listing already shows that it cannot be read (a folder
  // named like a picture, a file that could not be opened to see what it is).
  PictureFault fault = PictureFault::none;
  Text reason;
};

struct ChapterListing {
  ChapterState state = ChapterState::none;
  Text reason;  // the system's, when unreadable
  std::vector<ChapterPicture> pictures;
};

// Whether a picture's name goes before another's: by the first number in
// the name (its digits' value, however many zeros lead), a name with a
// number before one without, then by the name itself.
bool chapter_name_before(TextView a, TextView b);

// The pictures of the recording folder's ChpBmp0000. A file is a picture by
// its "BM" signature, looked at only for a name that does not end in .bmp;
// a .bmp file is always one (unreadable when it has no signature), any
// other file is passed over, and so is a subfolder unless it is named like
// a picture.
ChapterListing list_chapter_pictures(const Text& recording_folder);

// What the window says instead of the tiles: "チャプター画像はありません",
// "チャプター画像を読めません" with the reason, or that the folder is not
// there; empty for a listing with pictures.
Text chapter_state_text(const ChapterListing& listing);

// Reads one listed picture (a file beyond kLargestPictureFile is not read)
// and decodes it into the tile.
DecodedPicture read_chapter_picture(const ChapterPicture& picture, TileSize tile,
                                    const std::atomic<bool>* stop = nullptr);

// What a reading of a recording's pictures hands on as it goes: first the
// listing, then each picture's tile or reason by its position in the listing.
class PictureReceiver {
 public:
  virtual ~PictureReceiver() = default;
  virtual void listed(const ChapterListing& listing) = 0;
  virtual void decoded(size_t index, DecodedPicture picture) = 0;
};

enum class ReadingEnd { done, stopped };

// Lists the recording's pictures and reads them one by one, in order. The
// stop flag is looked at before the listing, between pictures and between
// the rows of a picture: once it is set, nothing more is read or handed on.
ReadingEnd read_recording_pictures(const Text& recording_folder, TileSize tile, const std::atomic<bool>& stop,
                                   PictureReceiver& receiver);

}  // namespace vostrel
