#pragma once
// Recordings as one JSON array, written an object at a time: the output
// never has to be held whole.
#include <optional>
#include <string>

#include "records/recording_record.h"

namespace vostrel::tools {

// The JSON object of one record, on one line; with `series`, a last field
// "series" holds it (the plan's records).
std::string record_json(const RecordingRecord& record, std::optional<TextView> series = std::nullopt);

// "[", the objects separated by ",\n", "]": feed it records, then close it.
class JsonArrayWriter {
 public:
  // The bytes to write for the next element / for the end of the array.
  std::string element(const std::string& object_json);
  std::string close() const;

 private:
  bool first_ = true;
};

}  // namespace vostrel::tools
