#include "tools/lister/record_json.h"

#include <nlohmann/json.hpp>

namespace vostrel::tools {
namespace {

// Keys in the order the records list them, not sorted.
using Json = nlohmann::ordered_json;

// to_utf8 writes a lone surrogate as U+FFFD, so every text is valid UTF-8.

Json optional_text(const std::optional<Text>& text) { return text ? Json(to_utf8(*text)) : Json(nullptr); }

}  // namespace

std::string record_json(const RecordingRecord& r, std::optional<TextView> series) {
  Json o;
  o["index"] = r.index;
  o["folder"] = to_utf8(r.folder);
  o["name"] = to_utf8(r.name);
  o["title"] = optional_text(r.title);
  o["supplement"] = optional_text(r.supplement);
  o["protect"] = r.protect ? Json(*r.protect) : Json(nullptr);
  o["status"] = r.status;
  o["start"] = optional_text(r.start);
  o["line"] = to_utf8(r.line);
  o["video_bytes"] = r.video_bytes ? Json(*r.video_bytes) : Json(nullptr);
  o["file_name"] = optional_text(r.file_name);
  if (series) o["series"] = to_utf8(*series);
  // Whatever bytes a name holds, the output stays valid JSON.
  return o.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string JsonArrayWriter::element(const std::string& object_json) {
  std::string bytes = first_ ? "[\n" : ",\n";
  first_ = false;
  bytes += object_json;
  return bytes;
}

std::string JsonArrayWriter::close() const { return first_ ? "[]\n" : "\n]\n"; }

}  // namespace vostrel::tools
