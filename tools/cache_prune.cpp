#include "tools/cache_prune.h"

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

PrunedCache pruned_cache_bytes(std::string_view bytes, const std::vector<CacheFinding>& findings) {
  PrunedCache pruned;
  pruned.bytes.reserve(bytes.size());
  size_t kept_from = 0;
  // Prunable lines next to each other are cut as one run: whether a cut is
  // safe depends only on the bytes on both sides of it.
  std::vector<const CacheFinding*> run;
  const auto cut_run = [&] {
    if (run.empty()) return;
    const size_t begin = run.front()->begin;
    // A CR just before a line's start is a lone one (else the LF after it
    // would end that line). Followed by a LF after the cut, the two would
    // read as one CR LF: the cut shrinks from its end until that LF is gone.
    size_t cut = run.size();
    if (begin > 0 && bytes[begin - 1] == '\r') {
      while (cut > 0 && run[cut - 1]->end < bytes.size() && bytes[run[cut - 1]->end] == '\n') --cut;
    }
    for (size_t i = cut; i < run.size(); ++i) pruned.left_in_place.push_back(run[i]->line);
    if (cut > 0) {
      pruned.bytes.append(bytes.substr(kept_from, begin - kept_from));
      kept_from = run[cut - 1]->end;
      pruned.removed += cut;
    }
    run.clear();
  };
  for (const CacheFinding& f : findings) {
    if (!f.prunable()) continue;
    if (!run.empty() && run.back()->end != f.begin) cut_run();
    run.push_back(&f);
  }
  cut_run();
  pruned.bytes.append(bytes.substr(kept_from));
  return pruned;
}

PruneOutcome prune_cache_file(const Text& path, std::string_view checked, const std::vector<CacheFinding>& findings,
                              RunningAnswer running) {
  PruneOutcome outcome;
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
  if (!now.ok() || now.bytes != checked) {
    return refuse(name + u" changed after it was checked; it is left as it is. Nothing was removed.");
  }
  if (!replace_file(path, pruned.bytes)) return refuse(name + u" could not be written; it is left as it was");
  outcome.messages.push_back(u"vostrel-list: removed " + decimal(pruned.removed) + u" lines from " + name);
  return outcome;
}

}  // namespace vostrel::tools
