#include "tools/lister/list_options.h"

#include <cstdio>
#include <cstring>

#include "records/start_time.h"

namespace vostrel::tools {

const char* const kListUsage =
    "Usage: vostrel-list [--cp932] [--save-cache] [--find TEXT [--find-text]]\n"
    "       vostrel-list --format json|csv [--cp932] [--find TEXT [--find-text]]\n"
    "       vostrel-list --check|--prune-cache [--format json] [--cp932] [--now TIME]\n"
    "       vostrel-list --help\n"
    "\n"
    "Lists the recordings of the record folder as vostrel shows them at startup,\n"
    "one recording line per line, in folder order. Run it in the folder that holds\n"
    "vostrel.ini: the record folder is its Dir= line, or else mAgicTV's registry\n"
    "value (on Windows), and the title column has the width that the settings file\n"
    "gives. Folders that the scan cache vostrel.tmp answers are not read again.\n"
    "\n"
    "  --cp932       print code page 932 with CR LF line ends, as vostrel writes its\n"
    "                files; a line break inside a title stays as it is. Without it\n"
    "                the output is UTF-8 with LF line ends, and a line break inside a\n"
    "                title is shown as U+240A, so that every recording is one line.\n"
    "  --save-cache  write vostrel.tmp afterwards, as vostrel does when it closes\n"
    "  --find TEXT   print only the recordings whose title and date columns hold\n"
    "                TEXT, as the window's find (Ctrl+F) matches: upper and lower\n"
    "                case, full-width and half-width forms, hiragana and katakana\n"
    "                count as the same (\"nhk\" finds \"ＮＨＫ\", \"にゅーす\" finds\n"
    "                \"ﾆｭｰｽ\" and \"ニュース\"). TEXT must not be empty.\n"
    "  --find-text   with --find, also match the full title and the supplement of\n"
    "                each recording's metadata file (every one of them is read)\n"
    "  --format json print every recording's full record instead, read fresh from\n"
    "                its folder (a cold scan: the cache is neither used nor written):\n"
    "                one JSON array of objects with index, folder, name, title,\n"
    "                supplement, protect, status (off, protected, recording,\n"
    "                no-metadata), start (YYYY-MM-DDTHH:MM), line (the recording\n"
    "                line built now), video_bytes and file_name; null where the\n"
    "                metadata file or the video gives no value. UTF-8 only.\n"
    "  --format csv  the same fields as CSV (RFC 4180) with a header row and CR LF\n"
    "                line ends, in UTF-8 with a byte-order mark, or with --cp932 in\n"
    "                code page 932; a missing value is an empty field.\n"
    "                  vostrel-list --format csv > recordings.csv\n"
    "  --check       check the record folder and vostrel.tmp, changing nothing.\n"
    "                One finding per line, KIND<TAB>folder name<TAB>reason, in\n"
    "                folder order, then the cache file's in file order. KIND is\n"
    "                no-metadata, bad-metadata (what the edit would refuse),\n"
    "                no-video, empty-video, stuck-recording (still marked as\n"
    "                recording a day after its start), undeletable (what the\n"
    "                delete would refuse), duplicate (same title and date),\n"
    "                stale-cache (a line of a folder that is gone), other-folder\n"
    "                (a line of another record folder), bad-cache (fewer than two\n"
    "                commas: its folder is never listed) or beyond-limit (past the\n"
    "                10,000th folder). The last line is the summary:\n"
    "                  summary<TAB>N findings: KIND n, ...<TAB>video X GiB, free Y GiB\n"
    "                (free is -- on a network path). With --format json it prints\n"
    "                {\"findings\": [...], \"summary\": {...}} instead.\n"
    "                  vostrel-list --check\n"
    "  --prune-cache the check, then rewrite vostrel.tmp without its stale-cache and\n"
    "                bad-cache lines; every other byte stays as it was, lines of\n"
    "                other record folders included. Refused while vostrel or\n"
    "                vostrela is (or may be) running, and when vostrel.tmp cannot\n"
    "                be read or has changed since the check. A stale line whose cut\n"
    "                would join a lone CR before it to a LF after it is left in\n"
    "                place and named. With --format json the findings are JSON;\n"
    "                what was removed is told on standard error.\n"
    "  --now TIME    the check's present time, YYYY-MM-DDTHH:MM in local time\n"
    "  --help        print this text\n"
    "\n"
    "Messages go to standard error, in the encoding of the output; on a terminal a\n"
    "long scan also shows its progress there. Exit status: 0 when the recordings\n"
    "were listed (also when folders past the 10,000th were left out, which is\n"
    "reported, and when --find matched none of them); 1 when there is nothing to\n"
    "list (no record folder, or no subfolders in it), the registry value cannot\n"
    "be read, the check cannot read the record folder to its end, or vostrel.tmp\n"
    "cannot be written (or --prune-cache was refused);\n"
    "2 after a bad option; 3 when the check found something. Where more than one\n"
    "applies, the first of 2, 1, 3, 0.\n";

std::optional<ListOptions> parse_list_options(int argc, const char* const* argv, int& exit_status) {
  ListOptions options;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--cp932") == 0) {
      options.cp932 = true;
    } else if (std::strcmp(a, "--save-cache") == 0) {
      options.save_cache = true;
    } else if (std::strcmp(a, "--find") == 0 && i + 1 < argc) {
      options.find = from_utf8(argv[++i]);
    } else if (std::strcmp(a, "--find-text") == 0) {
      options.find_in_body = true;
    } else if (std::strcmp(a, "--format") == 0 && i + 1 < argc && std::strcmp(argv[i + 1], "json") == 0) {
      options.format = ListOptions::Format::json;
      ++i;
    } else if (std::strcmp(a, "--format") == 0 && i + 1 < argc && std::strcmp(argv[i + 1], "csv") == 0) {
      options.format = ListOptions::Format::csv;
      ++i;
    } else if (std::strcmp(a, "--check") == 0) {
      options.check = true;
    } else if (std::strcmp(a, "--prune-cache") == 0) {
      options.prune_cache = true;
    } else if (std::strcmp(a, "--now") == 0 && i + 1 < argc &&
               (options.now = local_time(from_utf8(argv[i + 1])))) {
      ++i;
    } else if (std::strcmp(a, "--help") == 0) {
      std::fputs(kListUsage, stdout);
      exit_status = 0;
      return std::nullopt;
    } else {
      std::fprintf(stderr, "vostrel-list: unknown argument %s\n\n%s", a, kListUsage);
      exit_status = 2;
      return std::nullopt;
    }
  }
  const char* refusal = nullptr;
  if (options.find && options.find->empty()) refusal = "--find needs a text that is not empty";
  else if (options.find_in_body && !options.find) refusal = "--find-text needs --find TEXT";
  else if ((options.check || options.prune_cache) && options.format == ListOptions::Format::csv) refusal = "--check prints text or --format json";
  else if ((options.check || options.prune_cache) && options.find) refusal = "--check and --prune-cache check every recording: no --find";
  else if ((options.check || options.prune_cache) && options.save_cache) refusal = "--check and --prune-cache write no --save-cache";
  else if (options.format != ListOptions::Format::lines && options.save_cache) refusal = "--format reads every folder afresh and writes no cache: no --save-cache";
  else if (options.format == ListOptions::Format::json && options.cp932) refusal = "JSON is UTF-8: no --cp932 with --format json";
  else if (options.now && !options.check && !options.prune_cache) refusal = "--now is for --check";
  if (refusal) {
    std::fprintf(stderr, "vostrel-list: %s\n\n%s", refusal, kListUsage);
    exit_status = 2;
    return std::nullopt;
  }
  return options;
}

}  // namespace vostrel::tools
