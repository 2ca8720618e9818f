#include "records/cache_check.h"

#include <algorithm>

#include "text/codepage.h"

namespace vostrel {

std::vector<CacheFinding> check_cache_bytes(std::string_view bytes, TextView recordfolder,
                                            const std::unordered_set<TextView>& folder_names) {
  std::vector<CacheFinding> findings;
  const Text prefix = Text(recordfolder) + u"\\";
  Text line;
  size_t number = 0;
  for (size_t begin = 0; begin < bytes.size();) {
    // A line ends at CR LF or at a lone CR; a LF alone is part of the line.
    // Neither byte is ever the second byte of a two-byte character.
    const size_t cr = bytes.find('\r', begin);
    const size_t content_end = cr == std::string_view::npos ? bytes.size() : cr;
    size_t end = content_end;
    if (cr != std::string_view::npos) end = cr + 1 < bytes.size() && bytes[cr + 1] == '\n' ? cr + 2 : cr + 1;
    ++number;
    decode_cp932(bytes.substr(begin, content_end - begin), line);
    const size_t first_comma = line.find(u',');
    const TextView path = TextView(line).substr(0, first_comma);
    Finding f;
    f.line = number;
    if (first_comma == Text::npos || line.find(u',', first_comma + 1) == Text::npos) {
      f.kind = FindingKind::bad_cache;
      f.folder = Text(path);
    } else if (line.compare(0, prefix.size(), prefix) == 0) {
      // The line belongs to a folder when it begins with that folder's path
      // and a comma; a folder name may itself hold commas.
      bool known = false;
      for (size_t comma = line.find(u',', prefix.size()); comma != Text::npos && !known;
           comma = line.find(u',', comma + 1)) {
        known = folder_names.count(TextView(line).substr(prefix.size(), comma - prefix.size())) > 0;
      }
      if (known) {
        begin = end;
        continue;
      }
      f.kind = FindingKind::stale_cache;
      f.folder = Text(path.substr(std::min(prefix.size(), path.size())));
    } else {
      f.kind = FindingKind::other_folder;
      f.folder = Text(path);
    }
    findings.push_back({std::move(f), begin, end});
    begin = end;
  }
  return findings;
}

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
    for (size_t i = cut; i < run.size(); ++i) pruned.left_in_place.push_back(run[i]->finding.line);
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

}  // namespace vostrel
