#include "catalogue/metadata_edit.h"

#include <utility>

#include "text/codepage.h"

namespace vostrel {
namespace {

EditedMetadata edit_text(std::string_view bytes, Text text, TextView title, TextView supplement, TextView protect) {
  // Decoding never fails: a byte sequence that is no character becomes
  // U+FFFD, which code page 932 itself has no bytes for.
  if (text.find(u'\uFFFD') != Text::npos) {
    return {{EditRefusalKind::undecodable, Element::title, decode_cp932_strict(bytes).bad_offset}, {}};
  }
  const std::pair<Element, TextView> steps[] = {
      {Element::title, title}, {Element::supplement, supplement}, {Element::protect, protect}};
  for (const auto& [element, value] : steps) {
    ReplacedText step = replace_element(text, element, value);
    if (step.lookup == Lookup::absent) return {{EditRefusalKind::element_absent, element}, {}};
    if (step.lookup == Lookup::failure) return {{EditRefusalKind::marker_beyond_reach, element}, {}};
    text = std::move(step.text);
  }
  return {{}, std::move(text)};
}

}  // namespace

EditedMetadata edit_metadata(std::string_view bytes, TextView title, TextView supplement, TextView protect) {
  return edit_text(bytes, metadata_text_of(bytes), title, supplement, protect);
}

EditRefusal edit_refusal_of(std::string_view bytes) {
  const Text text = metadata_text_of(bytes);
  // Each found value put back; an absent element has none and is refused
  // whatever it would be given.
  const ElementValue title = element_value(text, Element::title);
  const ElementValue supplement = element_value(text, Element::supplement);
  const ElementValue protect = element_value(text, Element::protect);
  return edit_text(bytes, text, title.value, supplement.value, protect.value).refusal;
}

}  // namespace vostrel
