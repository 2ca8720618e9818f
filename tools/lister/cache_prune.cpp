/*
 * Removes the prunable lines of the scan cache file by cutting the byte ranges the health check
 * found. pruned_cache_bytes computes the new bytes and names the lines it must leave in place.
 * Before writing, two guards apply: a running vostrel, or one whose state cannot be told, blocks
 * the write, and the file is re-read to confirm it still equals the checked bytes. Every message
 * goes into the outcome, and each refusal or write failure sets refused_or_failed.
 */
#include "tools/lister/cache_prune.h"

#include "catalogue/cache_list.h"
#include "catalogue/folder_entries.h"
#include "text/file_io.h"

namespace vostrel::tools {
namespace {

Text decimal(size_t n) {
  const std::string digits = std::to_string(n);
  return Text(digits.begin(), digits.end());
}

}  // namespace

PruneOutcome prune_cache_file(const Text& path, std::string_view checked, const std::vector<CacheFinding>& findings,
                              RunningAnswer running) {
  PruneOutcome outcome;
  // refuse returns the outcome, so each guard below can end the function in one statement while
  // keeping the messages already gathered.
  const auto refuse = [&](Text message) {
    outcome.messages.push_back(u"vostrel-list: " + std::move(message));
    outcome.refused_or_failed = true;
    return outcome;
  };
  const Text name(kCacheFileName);
  const PrunedCache pruned = pruned_cache_bytes(checked, findings);
  for (const size_t line : pruned.left_in_place) {
    outcome.messages.push_back(u"vostrel-list: line " + decimal(line) + u" of " + name +
                               u" is left in place: the line before it ends in a lone CR and the line after it "
                               u"begins with a LF, which would join into one CR LF");
  }
  // With nothing removed, the file is left untouched and this is no failure. The "nothing to
  // remove" note is skipped when left-in-place lines already explain it.
  if (pruned.removed == 0) {
    if (pruned.left_in_place.empty()) {
      outcome.messages.push_back(u"vostrel-list: " + name + u" has no stale or bad lines to remove");
    }
    return outcome;
  }
  if (running.running == Running::yes) {
    return refuse(u"vostrel is running and saves its own list over " + name +
                  u" when it closes: close it first. Nothing was removed.");
  }
  if (running.running == Running::cannot_tell) {
    return refuse(u"whether vostrel is running cannot be told (" + system_error_text(running.error) +
                  u"); a running vostrel saves its own list over " + name + u" when it closes. Nothing was removed.");
  }
  // Another program (or a vostrel that closed meanwhile) may have written the
  // file since it was checked: the cut ranges would fall in other lines.
  const FileBytes now = read_file(path, checked.size() + 1);
  // The read is limited to one byte past the checked size. A file that grew past that, or cannot
  // be read, fails here just like one whose bytes differ.
  if (!now.ok() || now.bytes != checked) {
    return refuse(name + u" changed after it was checked; it is left as it is. Nothing was removed.");
  }
  if (!replace_file(path, pruned.bytes)) return refuse(name + u" could not be written; it is left as it was");
  outcome.messages.push_back(u"vostrel-list: removed " + decimal(pruned.removed) + u" lines from " + name);
  return outcome;
}

}  // namespace vostrel::tools
