#pragma once
// The plan to make room: which recordings could go to free a given size,
// oldest first. It only proposes: the batch deletion, which checks each
// recording again, is what deletes. Nothing here deletes, moves or writes.
#include <cstdint>
#include <functional>
#include <vector>

#include "records/recording_record.h"
#include "text/text.h"

namespace vostrel {

class FolderList;

struct PlanRequest {
  uint64_t target_bytes = 0;
  int keep_newest = 0;  // the newest recordings of each series that are never proposed
};

struct PlannedRecording {
  RecordingRecord record;
  Text series;  // its series' display title, or kUntitledSeries
};

struct Plan {
  std::vector<PlannedRecording> proposed;  // in the plan's order; empty when they went to a visitor
  size_t count = 0;                        // how many are proposed
  uint64_t bytes = 0;                      // their videos together
  uint64_t short_bytes = 0;                // by how much they fall short of the target
  bool reaches_target() const { return short_bytes == 0; }
};

// Takes recordings oldest start first (ties by folder index, those without a
// start after all dated ones) until their videos reach the target. A
// recording is proposed only when, read now: deletion would not refuse its
// folder, on a local drive; its metadata file is there and reads whole, and
// protect_for_many lets it go; its video's size is known and not 0; and it
// is not among the newest of its series. Only a recording that holds a
// programme counts among those newest: its video's size known and not 0,
// not still recording, with a start; a protected one counts too. One
// without a start cannot be ranked: while the newest are kept it is never
// proposed, and takes no place among them. Folders are looked at in the
// plan's order and no further than the target needs.
Plan make_plan(const FolderList& folders, const PlanRequest& request, int16_t title_width);
// The same, each proposed recording handed to `visit` as it is found and not
// kept: a writer that prints them then holds none.
Plan make_plan(const FolderList& folders, const PlanRequest& request, int16_t title_width,
               const std::function<void(PlannedRecording&&)>& visit);
// The same from records already read of the record folder's recordings: each
// with its folder index, name and start, and when the newest of each series
// are kept its title, protect value and video size. The proposed ones are
// read again now.
Plan make_plan(const Text& recordfolder, std::vector<RecordingRecord> records, const PlanRequest& request,
               int16_t title_width);

}  // namespace vostrel
