#include "catalogue/metadata.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "text/codepage.h"
#include "text/file_io.h"
#include "text/lines.h"

namespace vostrel {
namespace {

struct Markers {
  TextView opening;
  TextView closing;
};

Markers markers_of(Element element) {
  switch (element) {
    case Element::title:
      return {u"<title>", u"</title>"};
    case Element::supplement:
      // Only the end of the opening tag: whatever text ending in "lement>"
      // comes first opens the supplement, as the files have always been read.
      return {u"lement>", u"</supplement>"};
    case Element::protect:
      return {u"<protect>", u"</protect>"};
    case Element::file_name:
      return {u"<filename>", u"</filename>"};
  }
  return {};
}

// A marker's position counts from 1 and must fit the 16-bit positions that
// the files were always read with; 0 means not found.
struct MarkerPosition {
  size_t position = 0;
  bool too_far = false;
};

MarkerPosition find_marker(TextView text, TextView marker) {
  const size_t at = find_text(text, marker);
  if (at == TextView::npos) return {};
  const size_t position = at + 1;
  return {position, position > kMaxMarkerPosition};
}

struct ElementSpan {
  Lookup lookup = Lookup::absent;
  size_t value_begin = 0;  // from 0, just after the opening marker
  size_t closing_at = 0;   // from 0, the closing marker
};

ElementSpan find_element(TextView text, Element element) {
  const Markers m = markers_of(element);
  const MarkerPosition p = find_marker(text, m.opening);
  const MarkerPosition q = find_marker(text, m.closing);
  if (p.too_far || q.too_far) return {Lookup::failure};
  if (p.position == 0 || q.position == 0) return {Lookup::absent};
  return {Lookup::present, p.position - 1 + m.opening.size(), q.position - 1};
}

}  // namespace

Text metadata_path(TextView entry, size_t record_folder_length) {
  const TextView backslash_and_name = entry.substr(std::min(record_folder_length, entry.size()));
  Text path;
  path.reserve(entry.size() + backslash_and_name.size() + 6);
  path.append(entry).append(backslash_and_name).append(u"-0.gno");
  return path;
}

Text video_path(TextView entry, size_t record_folder_length) {
  const TextView backslash_and_name = entry.substr(std::min(record_folder_length, entry.size()));
  Text path;
  path.reserve(entry.size() + backslash_and_name.size() + 4);
  path.append(entry).append(backslash_and_name).append(u".mpg");
  return path;
}

MetadataText read_metadata_text(const Text& path) {
  const FileBytes file = read_file(path, kMaxMetadataFileSize);
  // A read that failed part-way still gives the lines read so far.
  return {metadata_text_of(file.bytes), file.ok()};
}

Text metadata_text_of(std::string_view bytes) { return join_lines(decode_cp932(bytes)); }

ElementValue element_value(TextView text, Element element) {
  const ElementSpan span = find_element(text, element);
  if (span.lookup != Lookup::present) return {span.lookup, {}};
  // A closing marker that starts before the opening marker ends leaves no
  // value between them: the readers treat the element as absent.
  if (span.closing_at < span.value_begin) return {Lookup::absent, {}};
  return {Lookup::present, Text(text.substr(span.value_begin, span.closing_at - span.value_begin))};
}

ReplacedText replace_element(TextView text, Element element, TextView value) {
  const ElementSpan span = find_element(text, element);
  if (span.lookup != Lookup::present) return {span.lookup, {}};
  // Everything up to the opening marker's end, the value, then the text from
  // the closing marker on. When the closing marker starts inside or before
  // the opening one, the part between them is written twice: the edit only
  // ever asks for it on such broken files, and it drops nothing.
  Text out;
  out.reserve(span.value_begin + value.size() + (text.size() - span.closing_at));
  out.append(text.substr(0, span.value_begin)).append(value).append(text.substr(span.closing_at));
  return {Lookup::present, std::move(out)};
}

ReplacedText rewrite_metadata_text(TextView text, TextView title, TextView supplement, TextView protect) {
  ReplacedText step = replace_element(text, Element::title, title);
  if (step.lookup != Lookup::present) return step;
  // Each element is searched in the text that already holds the previous new value.
  step = replace_element(step.text, Element::supplement, supplement);
  if (step.lookup != Lookup::present) return step;
  return replace_element(step.text, Element::protect, protect);
}

bool write_metadata_text(const Text& path, TextView text) {
  Text whole;
  whole.reserve(text.size() + 2);
  whole.append(text).append(u"\r\n");
  return replace_file(path, encode_cp932(whole));
}

std::optional<StartDateFields> start_date_fields(TextView text) {
  const MarkerPosition p = find_marker(text, u"start_date>");
  if (p.position == 0 || p.too_far) return std::nullopt;
  // Positions from 1 relative to the marker: year p + 13, month p + 15, day
  // p + 17, hour p + 46, minute p + 48. A text that ends inside them gives
  // short or empty fields.
  const size_t base = p.position - 1;
  const auto field = [&](size_t offset) {
    const size_t at = base + offset;
    return at >= text.size() ? TextView() : text.substr(at, 2);
  };
  return StartDateFields{field(13), field(15), field(17), field(46), field(48)};
}

int32_t protect_value(TextView value) {
  size_t i = 0;
  while (i < value.size() && (value[i] == u' ' || value[i] == u'\t')) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == u'+' || value[i] == u'-')) negative = value[i++] == u'-';
  double number = 0;
  for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) number = number * 10 + (value[i] - u'0');
  if (i < value.size() && value[i] == u'.') {
    double scale = 0.1;
    for (++i; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i, scale /= 10) {
      number += (value[i] - u'0') * scale;
    }
  }
  if (negative) number = -number;
  // Halves go to the even neighbour, as the program's number conversion
  // always did; values beyond 32 bits stay at the nearest end of the range.
  number = std::nearbyint(number);
  if (number >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (number <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(number);
}

Protection protection_of(int32_t protect_value) {
  if (protect_value > kRecordingProtectAbove) return Protection::still_recording;
  return protect_value == 0 ? Protection::none : Protection::protected_recording;
}

}  // namespace vostrel
