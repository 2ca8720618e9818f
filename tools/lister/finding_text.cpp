/*
 * Builds the reason field of each health-check finding. english_reason dispatches on the finding's
 * kind and passes its detail (read status, edit or deletion refusal, duplicate choice, cache line
 * number) to a helper for that kind. Each helper turns it into one English phrase with the folder,
 * file or path names spliced in. Kinds whose phrase is short are written in the switch itself.
 */
#include "tools/lister/finding_text.h"

#include <string>

#include "catalogue/cache_list.h"
#include "catalogue/folder_entries.h"

namespace vostrel::tools {
namespace {

Text decimal(unsigned long long n) {
  const std::string digits = std::to_string(n);
  return Text(digits.begin(), digits.end());
}

const char16_t* element_label(Element element) {
  switch (element) {
    case Element::title: return u"title";
    case Element::supplement: return u"supplement";
    case Element::protect: return u"protect";
    case Element::file_name: return u"filename";
  }
  // This is reached only when element holds a value that the switch does not name, and it yields
  // an empty label.
  return u"";
}

Text metadata_reason(const Finding& f) {
  switch (f.read) {
    case ReadStatus::read_failed: return f.file + u": a read failed part-way";
    case ReadStatus::too_large: return f.file + u" is larger than a metadata file can be (1 MiB)";
    // cannot_open and ok share the closing "no readable file" phrase, as does any status not named
    // here.
    case ReadStatus::cannot_open:
    case ReadStatus::ok: break;
  }
  return u"no readable file " + f.file;
}

Text edit_reason(const EditRefusal& r) {
  switch (r.kind) {
    case EditRefusalKind::undecodable:
      return u"byte " + decimal(r.byte_offset) + u" of the file does not decode in code page 932";
    case EditRefusalKind::element_absent: return u"no " + Text(element_label(r.element)) + u" element";
    case EditRefusalKind::marker_beyond_reach:
      return u"a marker of the " + Text(element_label(r.element)) + u" element begins beyond position 32767";
    // A refusal of kind none, or an unnamed kind, gives an empty reason.
    case EditRefusalKind::none: break;
  }
  return {};
}

// Each refusal kind that names a path puts r.path into the phrase; the two folder-level kinds have
// a fixed phrase.
Text deletion_reason(const DeletionRefusal& r) {
  switch (r.kind) {
    case DeletionRefusalKind::folder_is_link: return u"the folder is itself a link or junction";
    case DeletionRefusalKind::folder_unreadable: return u"the folder cannot be read";
    case DeletionRefusalKind::link: return u"it holds a link or junction: " + r.path;
    case DeletionRefusalKind::foreign_subfolder: return u"it holds a subfolder besides ChpBmp0000: " + r.path;
    case DeletionRefusalKind::subfolder_unreadable: return r.path + u" cannot be read";
    case DeletionRefusalKind::none: break;
  }
  return {};
}

// The copies a duplicate's rule keeps, or why it chooses none.
Text duplicate_keep(const DuplicateChoice& choice) {
  Text names;
  // Joins the kept folders with comma and space: a keep list of "A" then "B" gives "A, B", and an
  // empty keep list gives an empty string.
  for (size_t i = 0; i < choice.keep.size(); ++i) names += (i > 0 ? u", " : u"") + choice.keep[i].folder;
  switch (choice.rule) {
    case DuplicateRule::no_copy_has_a_video: return u"none chosen, no copy has a video of known size above 0";
    case DuplicateRule::largest_tie: return u"none chosen, the largest videos are of one size: " + names;
    // The video to keep may yet end short or broken.
    case DuplicateRule::kept_still_recording: return u"none chosen, still recording: " + names;
    // For the two rules that do choose, the reason is just the kept folders' names, with no
    // prefix.
    case DuplicateRule::keeps_those_with_a_video:
    case DuplicateRule::keeps_the_largest: break;
  }
  return names;
}

Text cache_file_reason(ReadStatus status) {
  switch (status) {
    case ReadStatus::too_large: return u"larger than 1 GiB, not checked";
    case ReadStatus::read_failed: return u"a read failed part-way, not checked";
    case ReadStatus::cannot_open:
    case ReadStatus::ok: break;
  }
  // cannot_open, ok and any unnamed status all end here with the same phrase.
  return u"it cannot be opened (another program may hold it), not checked";
}

Text cache_line_reason(const Finding& f, const char16_t* what) {
  return u"line " + decimal(f.line) + u" of " + Text(kCacheFileName) + u": " + what;
}

}  // namespace

Text english_reason(const Finding& f) {
  switch (f.kind) {
    case FindingKind::no_metadata: return metadata_reason(f);
    case FindingKind::bad_metadata: return edit_reason(f.edit);
    case FindingKind::no_video: return u"no file " + f.file;
    case FindingKind::empty_video: return f.file + u" has 0 bytes";
    case FindingKind::video_unknown:
      return u"the size of " + f.file + u" cannot be read: " + system_error_text(f.error);
    case FindingKind::stuck_recording:
      return u"still marked as recording (protect " + decimal(static_cast<unsigned>(f.protect)) + u") since " +
             f.start + u", " + decimal(static_cast<unsigned long long>(f.days)) +
             (f.days == 1 ? u" day ago" : u" days ago");
    case FindingKind::undeletable: return deletion_reason(f.deletion);
    case FindingKind::duplicate: {
      Text reason = u"the same title and date column as ";
      // The folders of the same group are joined with comma and space before the "; keep:" part.
      for (size_t i = 0; i < f.same_as.size(); ++i) reason += (i > 0 ? u", " : u"") + f.same_as[i];
      return reason + u"; keep: " + duplicate_keep(f.duplicate);
    }
    case FindingKind::stale_cache: return cache_line_reason(f, u"no such folder in the record folder");
    case FindingKind::other_folder: return cache_line_reason(f, u"a line of another record folder, kept");
    case FindingKind::bad_cache:
      if (f.line == 0) return cache_file_reason(f.read);
      return cache_line_reason(f, u"fewer than two commas; the scan skips the folder it names");
    case FindingKind::beyond_limit:
      return u"folder index " + decimal(static_cast<unsigned long long>(f.folder_index)) +
             u": past the 10,000 folders the program lists, so it is left out";
  }
  // This is reached only for a kind not named above, and it gives an empty reason.
  return {};
}

}  // namespace vostrel::tools
