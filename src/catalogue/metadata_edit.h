#pragma once
// The one rule of what the edit writes into a metadata file, or why it
// refuses: the edit command asks it with the detail pane's values, the health
// check with the file's own, to tell which files the edit would refuse.
#include <cstddef>
#include <string_view>

#include "catalogue/metadata.h"
#include "text/text.h"

namespace vostrel {

enum class EditRefusalKind {
  none,
  undecodable,          // a byte of the file does not decode in code page 932: `byte_offset`
  element_absent,       // `element` has no marker to replace between
  marker_beyond_reach,  // a marker of `element` begins beyond position 32767
};

struct EditRefusal {
  EditRefusalKind kind = EditRefusalKind::none;
  Element element = Element::title;
  size_t byte_offset = 0;
  bool refused() const { return kind != EditRefusalKind::none; }
};

struct EditedMetadata {
  EditRefusal refusal;
  Text text;  // the whole new metadata text, when not refused
};

// A file that does not decode exactly would not be written back as it was,
// so it is refused first; then the title, supplement and protect values are
// replaced in turn, each element searched in the text the previous step made.
EditedMetadata edit_metadata(std::string_view bytes, TextView title, TextView supplement, TextView protect);

// What the edit would refuse if the file's own values were saved unchanged.
EditRefusal edit_refusal_of(std::string_view bytes);

}  // namespace vostrel
