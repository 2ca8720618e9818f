// A metadata file: read whole, its elements found, the series of its title
// and of the new title made, and rewritten with a new title, supplement and
// protect value. The input's first three bytes give the lengths of the three
// new values, taken from its end; the rest is the file.
#include <algorithm>
#include <cstdint>

#include "catalogue/metadata.h"
#include "catalogue/recording_line.h"
#include "catalogue/series_key.h"
#include "fuzz/fuzz_support.h"
#include "text/codepage.h"
#include "text/lines.h"

namespace vostrel {
namespace {

struct Markers {
  TextView opening, closing;
};

Markers markers_of(Element element) {
  switch (element) {
    case Element::title:
      return {u"<title>", u"</title>"};
    case Element::supplement:
      return {u"lement>", u"</supplement>"};
    case Element::protect:
      return {u"<protect>", u"</protect>"};
    case Element::file_name:
      return {u"<filename>", u"</filename>"};
  }
  return {};
}

// A present value stands right after the first opening marker and right
// before the first closing marker.
void check_value(TextView text, Element element) {
  const ElementValue found = element_value(text, element);
  const Markers m = markers_of(element);
  const size_t p = text.find(m.opening);
  const size_t q = text.find(m.closing);
  if (p == TextView::npos || q == TextView::npos) {
    FUZZ_CHECK(found.lookup == Lookup::absent);
    return;
  }
  if (found.lookup != Lookup::present) return;
  FUZZ_CHECK(p + m.opening.size() + found.value.size() == q);
  FUZZ_CHECK(text.substr(p + m.opening.size(), found.value.size()) == found.value);
  if (element == Element::protect) protect_value(found.value);
}

// The series of a title only ever takes text away: folding never lengthens
// it, and a title with a display text has a key.
void check_series(TextView title) {
  const SeriesTitle series = series_of_title(title);
  FUZZ_CHECK(series.display.size() <= title.size());
  FUZZ_CHECK(series.key.size() <= series.display.size());
  FUZZ_CHECK(series.key.empty() == series.display.empty());
}

// Everything up to the end of the first opening marker and everything from
// the first closing marker on stays as it was; the new value stands between.
Text replaced(TextView text, Element element, TextView value) {
  const Markers m = markers_of(element);
  const size_t p = text.find(m.opening);
  const size_t q = text.find(m.closing);
  if (p == TextView::npos || q == TextView::npos) return {};
  return Text(text.substr(0, p + m.opening.size())) + Text(value) + Text(text.substr(q));
}

void check_rewrite(const Text& path, TextView text, TextView title, TextView supplement, TextView protect) {
  const ReplacedText rewritten = rewrite_metadata_text(text, title, supplement, protect);
  if (rewritten.lookup != Lookup::present) return;
  const Text expected =
      replaced(replaced(replaced(text, Element::title, title), Element::supplement, supplement), Element::protect,
               protect);
  FUZZ_CHECK(rewritten.text == expected);

  // The file becomes the text and one CR LF, and reads back as that text.
  FUZZ_CHECK(write_metadata_text(path, rewritten.text));
  FUZZ_CHECK(fuzz::read_bytes(path) == encode_cp932(rewritten.text + u"\r\n"));
  const MetadataText again = read_metadata_text(path);
  FUZZ_CHECK(again.ok);
  FUZZ_CHECK(again.text == join_lines(fuzz::as_read_back(rewritten.text)));
}

}  // namespace
}  // namespace vostrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vostrel;
  if (size < 3) return 0;
  std::string_view rest = fuzz::as_bytes(data + 3, size - 3);
  const auto take_value = [&](uint8_t length) {
    const size_t n = std::min<size_t>(length % 64, rest.size());
    const Text value = decode_cp932(rest.substr(rest.size() - n));
    rest.remove_suffix(n);
    return value;
  };
  const Text title = take_value(data[0]);
  const Text supplement = take_value(data[1]);
  const Text protect = take_value(data[2]);

  static const Text path = fuzz::scratch_file(u"r-0.gno");
  fuzz::write_bytes(path, rest);
  const MetadataText read = read_metadata_text(path);
  FUZZ_CHECK(read.ok);
  FUZZ_CHECK(read.text == join_lines(decode_cp932(rest)));

  for (Element e : {Element::title, Element::supplement, Element::protect, Element::file_name}) {
    check_value(read.text, e);
  }
  if (const auto date = start_date_fields(read.text)) {
    for (TextView field : {date->year, date->month, date->day, date->hour, date->minute}) {
      FUZZ_CHECK(field.size() <= 2);
    }
  }
  if (const ElementValue t = element_value(read.text, Element::title); t.lookup == Lookup::present) {
    check_series(t.value);
  }
  check_series(title);
  build_recording_text(u"12-03-05-10-43-00-News", read.text, static_cast<int16_t>(data[0] % 64));
  check_rewrite(path, read.text, title, supplement, protect);
  return 0;
}
