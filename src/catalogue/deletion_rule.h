#pragma once
// The one rule of what deletion refuses, which the single delete, the batch
// deletion, the health check and the plan to make room all ask: a recording
// folder goes only when all of it could be seen and all of it is the
// recording, its files and its chapter pictures. Nothing here deletes.
#include <cstdint>

#include "catalogue/folder_entries.h"
#include "text/text.h"

namespace vostrel {

enum class DeletionRefusalKind {
  none,
  folder_is_link,        // the recording folder is itself a link or junction
  folder_unreadable,     // it cannot be listed to its end, or is no folder
  link,                  // a link or junction inside it, at `path`
  foreign_subfolder,     // a subfolder besides ChpBmp0000, at any depth, at `path`
  subfolder_unreadable,  // a folder inside it that cannot be listed to its end, at `path`
};

struct DeletionRefusal {
  DeletionRefusalKind kind = DeletionRefusalKind::none;
  Text path;           // relative to the recording folder, with backslashes
  uint32_t error = 0;  // the system's code where a listing failed
  bool refused() const { return kind != DeletionRefusalKind::none; }
  // A refusal for what the folder holds, as against what could not be seen.
  bool holds_more_than_a_recording() const {
    return kind == DeletionRefusalKind::folder_is_link || kind == DeletionRefusalKind::link ||
           kind == DeletionRefusalKind::foreign_subfolder;
  }
};

// Walks the folder: its own listing, then ChpBmp0000 and any ChpBmp0000
// inside it. Links are never entered; the first reason found is given.
DeletionRefusal deletion_refusal(const Text& folder);
// The same from a listing of the folder already made.
DeletionRefusal deletion_refusal(const Text& folder, const RecordingFolderListing& listing);

}  // namespace vostrel
