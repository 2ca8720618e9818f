/*
 * Sorts one recording folder for the batch commands by its metadata's protect element. Only a
 * listed, readable file whose value is exactly "0" after trimming lets the folder go. The list's
 * numeric reading only chooses between protected and still recording.
 */
#include "catalogue/protect_for_many.h"

#include "catalogue/metadata.h"

namespace vostrel {
namespace {

// Trims only spaces and tabs from both ends, so a full-width blank before "0" keeps the value from
// being "0".
TextView without_blanks(TextView value) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  while (!value.empty() && blank(value.front())) value.remove_prefix(1);
  while (!value.empty() && blank(value.back())) value.remove_suffix(1);
  return value;
}

}  // namespace

ProtectForMany protect_for_many(const RecordingFolderListing& listing) {
  // Only a folder whose own listing has no metadata file has none.
  if (!listing.metadata_listed) return ProtectForMany::may_go;
  if (!listing.metadata.ok()) return ProtectForMany::metadata_unreadable;
  const ElementValue protect = element_value(metadata_text_of(listing.metadata.bytes), Element::protect);
  if (protect.lookup == Lookup::failure) return ProtectForMany::metadata_unreadable;
  if (protect.lookup == Lookup::absent) return ProtectForMany::value_unreadable;
  // This is checked before the numeric reading, which also gives 0 for "0.4" or "abc"; such values
  // fall through to value_unreadable.
  if (without_blanks(protect.value) == u"0") return ProtectForMany::may_go;
  switch (protection_of(protect_value(protect.value))) {
    case Protection::protected_recording: return ProtectForMany::protected_recording;
    case Protection::still_recording: return ProtectForMany::still_recording;
    case Protection::none: break;
  }
  return ProtectForMany::value_unreadable;
}

}  // namespace vostrel
