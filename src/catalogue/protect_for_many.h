#pragma once
// Whether a command that acts on many recordings at once (the batch
// deletion, the plan to make room) may remove a recording, by its metadata
// file's protect value. It asks more than the list's reading of the value,
// which rounds "0.4" to 0 and reads "abc", a full-width "１" or no value at
// all as 0 and so shows them "off": such a recording is left to the single
// delete, where the user looks at it alone.
#include "catalogue/folder_entries.h"

namespace vostrel {

enum class ProtectForMany {
  may_go,               // the value is the text "0", blanks aside, or the folder lists no metadata file
  protected_recording,  // by the list's reading a value other than 0, up to 65530
  still_recording,      // by the list's reading a value above 65530
  metadata_unreadable,  // the metadata file is listed but cannot be read whole, or its protect marker is beyond reach
  value_unreadable,     // any other value, or none: it may protect or not
};

// From one listing of the recording folder, with its metadata file read.
ProtectForMany protect_for_many(const RecordingFolderListing& listing);

}  // namespace vostrel
