#include "catalogue/metadata_edit.h"

#include <optional>
#include <utility>

#include "text/codepage.h"

namespace vostrel {
namespace {

// Decoding never fails: a byte sequence that is no character becomes
// U+FFFD, which code page 932 itself has no bytes for.
std::optional<EditRefusal> undecodable(std::string_view bytes, TextView text) {
  if (text.find(u'\uFFFD') == TextView::npos) return std::nullopt;
  return EditRefusal{EditRefusalKind::undecodable, Element::title, decode_cp932_strict(bytes).bad_offset};
}

EditRefusal refusal_of(Lookup lookup, Element element) {
  if (lookup == Lookup::absent) return {EditRefusalKind::element_absent, element};
  return {EditRefusalKind::marker_beyond_reach, element};
}

}  // namespace

EditedMetadata edit_metadata(std::string_view bytes, TextView title, TextView supplement, TextView protect) {
  Text text = metadata_text_of(bytes);
  if (auto refusal = undecodable(bytes, text)) return {*refusal, {}};
  const std::pair<Element, TextView> steps[] = {
      {Element::title, title}, {Element::supplement, supplement}, {Element::protect, protect}};
  for (const auto& [element, value] : steps) {
    ReplacedText step = replace_element(text, element, value);
    if (step.lookup != Lookup::present) return {refusal_of(step.lookup, element), {}};
    text = std::move(step.text);
  }
  return {{}, std::move(text)};
}

EditRefusal edit_refusal_of(std::string_view bytes) {
  Text text = metadata_text_of(bytes);
  if (auto refusal = undecodable(bytes, text)) return *refusal;
  // The file's own values put back, each step in the text the previous one
  // made. Putting a found value back gives the same text, so only an
  // element without a clean value (absent, beyond reach, or its markers
  // overlapping) is replaced: the check reads every file, and copies of each
  // text would cost it.
  for (const Element element : {Element::title, Element::supplement, Element::protect}) {
    const ElementValue value = element_value(text, element);
    if (value.lookup == Lookup::present) continue;
    ReplacedText step = replace_element(text, element, value.value);
    if (step.lookup != Lookup::present) return refusal_of(step.lookup, element);
    text = std::move(step.text);
  }
  return {};
}

}  // namespace vostrel
