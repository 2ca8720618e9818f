/*
 * Parses the lister's command line into ListOptions in two stages. A left-to-right pass sets each
 * option and stops at the first bad value or unknown argument. Combination checks (report_refusal
 * first, then other_refusal) then run over the finished options. Any refusal prints one message
 * and a pointer to --help on standard error and sets exit status 2. --help prints the usage and
 * sets 0. In both cases no options are returned, so the caller runs nothing.
 */
#include "tools/lister/list_options.h"

#include <cstring>
#include <string>

#include "records/start_time.h"
#include "tools/lister/console.h"
#include "tools/lister/size_option.h"

namespace vostrel::tools {

// --help hands this to write_stdout as it stands, without message_bytes or the --cp932 choice, so
// its line ends are the plain LF written here.
const char* const kListUsage =
    "Usage: vostrel-list [--cp932] [--save-cache] [--find TEXT [--find-text]]\n"
    "       vostrel-list --format json|csv [--cp932] [--find TEXT [--find-text]]\n"
    "       vostrel-list --check|--prune-cache [--format json] [--cp932] [--now TIME]\n"
    "       vostrel-list --space|--largest [N] [--format json|csv] [--cp932]\n"
    "       vostrel-list --plan-free SIZE [--keep-newest N]\n"
    "                    [--format json|csv] [--cp932]\n"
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
    "                no-video, empty-video, video-unknown (the video's size\n"
    "                cannot be read: not known to be missing or empty, with the\n"
    "                system's reason), stuck-recording (still marked as\n"
    "                recording a day after its start), undeletable (what the\n"
    "                delete would refuse), duplicate (same title, date and channel),\n"
    "                stale-cache (a line of a folder that is gone), other-folder\n"
    "                (a line of another record folder), bad-cache (fewer than two\n"
    "                commas: its folder is never listed) or beyond-limit (past the\n"
    "                10,000th folder). The last line is the summary:\n"
    "                  summary<TAB>N findings: KIND n, ...<TAB>video X GB, free Y GB\n"
    "                (a GB is 2^30 bytes; free is -- on a network path). With\n"
    "                --format json it prints\n"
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
    "  --space       what fills the record folder's drive, changing nothing:\n"
    "                  total<TAB>BYTES<TAB>GB\n"
    "                  free<TAB>BYTES<TAB>GB\n"
    "                  recordings<TAB>COUNT<TAB>BYTES<TAB>GB\n"
    "                  recycle-bin<TAB>BYTES<TAB>GB<TAB>ITEMS\n"
    "                  other<TAB>BYTES<TAB>GB\n"
    "                (a GB is 2^30 bytes). A line is left out where the system does\n"
    "                not tell its figure: the recycle bin is known on Windows only,\n"
    "                and not on a network drive. other is the used space that is\n"
    "                neither the recordings nor the bin; where the recordings'\n"
    "                videos are larger than the used space (sparse or compressed\n"
    "                files) it is 0 and its line says so. Then one line per series,\n"
    "                largest first: the episodes of a programme, grouped by their\n"
    "                title without broadcast tags and episode numbers, and\n"
    "                (タイトルなし) for the recordings without a title:\n"
    "                  series<TAB>TITLE<TAB>COUNT<TAB>BYTES<TAB>GB<TAB>OLDEST<TAB>\n"
    "                  NEWEST<TAB>PROTECTED<TAB>RECORDING\n"
    "                (starts as YYYY-MM-DDTHH:MM; PROTECTED and RECORDING count the\n"
    "                protected and the still recording episodes). With --format\n"
    "                json: {\"drive\": {...}, \"recordings\": {...}, \"series\": [...]};\n"
    "                --format csv prints the series alone.\n"
    "  --largest [N] the N largest recordings (20 when no number follows), largest\n"
    "                first, those of the same size by folder index:\n"
    "                  recording<TAB>INDEX<TAB>FOLDER<TAB>TITLE<TAB>START<TAB>\n"
    "                  BYTES<TAB>GB<TAB>STATUS\n"
    "                A recording without a video is not among them. --format json\n"
    "                and csv print their full records, as --format does.\n"
    "  --plan-free SIZE\n"
    "                which recordings could go to free SIZE: a number with M, G or\n"
    "                T (powers of 1024: 800M, 50G, 1.5T; full-width too). It only\n"
    "                proposes; nothing is deleted. Oldest first (those without a\n"
    "                start last), until their videos reach SIZE; never a recording\n"
    "                that is protected or still recording (read now, not from the\n"
    "                cache), has no readable metadata file or protect value, no\n"
    "                video, an empty one or one whose size cannot be read, or a\n"
    "                folder that the delete would refuse:\n"
    "                  plan<TAB>INDEX<TAB>FOLDER<TAB>TITLE<TAB>START<TAB>BYTES<TAB>\n"
    "                  GB<TAB>SERIES\n"
    "                then a summary line with the free space now and after, and\n"
    "                with ゴミ箱=1 what the recycle bin holds (its space returns\n"
    "                only when it is emptied). With --format json: {\"plan\":\n"
    "                [records, each with its series], \"summary\": {...}}; --format\n"
    "                csv prints the plan alone and the summary on standard error.\n"
    "                  vostrel-list --plan-free 50G --keep-newest 2\n"
    "  --keep-newest N\n"
    "                with --plan-free: never propose the N newest recordings of\n"
    "                each series (a recording whose title gives no series is a\n"
    "                series of its own). Only a recording that holds a programme\n"
    "                counts among them: its video's size known and above 0, not\n"
    "                still recording, with a start; a protected one counts too.\n"
    "  --help        print this text\n"
    "\n"
    "Messages go to standard error, in the encoding of the output; on a terminal a\n"
    "long scan also shows its progress there. Exit status: 0 when the recordings\n"
    "were listed (also when folders past the 10,000th were left out, which is\n"
    "reported, and when --find matched none of them); 1 when there is nothing to\n"
    "list (no record folder, or no subfolders in it), the registry value cannot\n"
    "be read, the check or a report cannot read the record folder to its end, or\n"
    "vostrel.tmp cannot be written (or --prune-cache was refused);\n"
    "2 after a bad option; 3 when the check found something; 4 when the plan of\n"
    "--plan-free falls short of SIZE. Where more than one applies, the first of\n"
    "2, 1, 3, 4, 0.\n";

namespace {

// A value as the message shows it: as it was typed, in quotes where it is
// empty or holds a blank, so that it can be seen.
std::string shown(const char* text) {
  const std::string value(text);
  // Only a space triggers the quotes: "" shows as a pair of quotes, "50 G" as "50 G" in quotes,
  // and "50X" as it was typed.
  return value.empty() || value.find(' ') != std::string::npos ? "\"" + value + "\"" : value;
}

constexpr const char* kSeeTheUsage = "vostrel-list --help shows how to use it.";

// What makes no sense beside a report of what fills the disk; empty when nothing.
std::string report_refusal(const ListOptions& options, int reports) {
  // This is checked first because with two reports every further rule is moot. reports counts
  // distinct report options, not repeats, so --space --space is one report.
  if (reports > 1) return "--space, --largest and --plan-free are reports of their own: one at a time";
  // This comes before the any_report early return, so --keep-newest with no report at all is still
  // refused.
  if (options.keep_newest && !options.plan_free) return "--keep-newest is for --plan-free";
  if (!options.any_report()) return {};
  // At most one report can be set here, since more than one returned above; the chain names
  // whichever it is for the messages below.
  const std::string report = options.space ? "--space" : options.largest ? "--largest" : "--plan-free";
  if (options.check) return report + " and --check are reports of their own: one at a time";
  if (options.prune_cache) return report + " changes nothing: no --prune-cache";
  if (options.find || options.find_in_body) return report + " takes every recording of the record folder: no --find";
  if (options.save_cache) return report + " reads every folder afresh and writes no cache: no --save-cache";
  // --now with a report is refused here in the same words other_refusal uses for --now without
  // --check.
  if (options.now) return "--now is for --check";
  return {};
}

// The other options' combinations.
const char* other_refusal(const ListOptions& options) {
  // checking covers both --check and --prune-cache, so each rule below that names --check also
  // holds for --prune-cache.
  const bool checking = options.check || options.prune_cache;
  const bool records = options.format != ListOptions::Format::lines;
  // "--find" followed by an empty argument passes the parse as an empty but present text, and is
  // refused here.
  if (options.find && options.find->empty()) return "--find needs a text that is not empty";
  if (options.find_in_body && !options.find) return "--find-text needs --find TEXT";
  // The check has only its tab lines and JSON, so csv is refused for both --check and
  // --prune-cache.
  if (checking && options.format == ListOptions::Format::csv) return "--check prints text or --format json";
  if (checking && options.find) return "--check and --prune-cache check every recording: no --find";
  if (checking && options.save_cache) return "--check and --prune-cache write no --save-cache";
  // Any --format output reads every folder afresh, so --save-cache would have no scan cache to
  // write.
  if (records && options.save_cache) return "--format reads every folder afresh and writes no cache: no --save-cache";
  if (options.format == ListOptions::Format::json && options.cp932) {
    return "JSON is UTF-8: no --cp932 with --format json";
  }
  if (options.now && !checking) return "--now is for --check";
  // An empty string means no refusal: the caller assigns it to bad, which stays empty, and the
  // options are returned.
  return "";
}

}  // namespace

// exit_status is set only when no options come back: 0 after --help and 2 after a refusal. When
// options are returned, it is left untouched.
std::optional<ListOptions> parse_list_options(int argc, const char* const* argv, int& exit_status) {
  ListOptions options;
  // A bad value is told as soon as it is met, naming the option, the value
  // and what it takes; the combinations after all are read.
  std::string bad;
  // The number of distinct reports (--space, --largest, --plan-free) given, for the
  // one-report-at-a-time rule.
  int reports = 0;
  // The value after an option: none (and the message says what is missing) at the end of the line.
  const auto value_of = [&](int& i, const char* option, const char* takes) -> const char* {
    // The value is always the next argument, even one that looks like an option: "--find --cp932"
    // searches for "--cp932". i moves past it so the loop does not read it again. At the last
    // argument bad is set, which ends the loop.
    if (i + 1 < argc) return argv[++i];
    bad = std::string(option) + ": the value is missing (" + takes + ")";
    return nullptr;
  };
  const auto refuse = [&](const char* option, const char* value, const char* takes) {
    // For "--format xml" this gives "--format: xml is not json or csv".
    bad = std::string(option) + ": " + shown(value) + " is not " + takes;
  };
  constexpr const char* kSize = "a size: a number with M, G or T such as 800M, 50G, 1.5T";
  // The loop stops at the first bad value, so later arguments, --help included, are never looked
  // at. "--format xml --help" exits with status 2 and prints no usage.
  for (int i = 1; i < argc && bad.empty(); ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--space") == 0) {
      // A repeated report option is counted once, so "--space --space" passes while "--space
      // --largest" is refused by report_refusal.
      reports += options.space ? 0 : 1;
      options.space = true;
    } else if (std::strcmp(a, "--largest") == 0) {
      reports += options.largest ? 0 : 1;
      // Set to the default first, so a bare --largest, or one followed by a non-number such as
      // --cp932, keeps kDefaultLargest. The following argument is then read as an option of its
      // own.
      options.largest = kDefaultLargest;
      // Its count is optional: only a number right after it is one.
      if (i + 1 < argc && looks_like_number(argv[i + 1])) {
        // Zero, or a number that parse_count does not accept, is refused with the accepted range
        // in the message.
        const auto count = parse_count(argv[++i]);
        if (count && *count > 0) options.largest = *count;
        else refuse("--largest", argv[i], "a count from 1 to 2147483647");
      }
    } else if (std::strcmp(a, "--plan-free") == 0) {
      // Counted before the value is read, so a --plan-free whose value is missing still counts as
      // a report. That does not matter, because bad already ends the parse.
      reports += options.plan_free ? 0 : 1;
      if (const char* v = value_of(i, "--plan-free", kSize)) {
        // A bare number is refused, not taken as bytes. The message writes the number that
        // number_without_unit gives back with G after it, such as "50G" for 50.
        if (const auto number = number_without_unit(v)) {
          // The window's field means GB: a bare number is asked again, not taken as bytes.
          bad = "--plan-free: " + shown(v) + " has no unit: write " + *number + "G for " + *number +
                " GB (M, G or T, in powers of 1024)";
        } else if (!(options.plan_free = parse_size(v))) {
          // parse_size gave no value, so plan_free holds none. bad now ends the loop before
          // anything reads it.
          refuse("--plan-free", v, kSize);
        }
      }
    } else if (std::strcmp(a, "--keep-newest") == 0) {
      if (const char* v = value_of(i, "--keep-newest", "a count of 0 or more")) {
        // Unlike --largest, 0 is accepted here as a count.
        if (!(options.keep_newest = parse_count(v))) refuse("--keep-newest", v, "a count of 0 or more");
      }
    } else if (std::strcmp(a, "--cp932") == 0) {
      options.cp932 = true;
    } else if (std::strcmp(a, "--save-cache") == 0) {
      options.save_cache = true;
    } else if (std::strcmp(a, "--find") == 0) {
      // The argument is decoded from UTF-8. A repeated --find replaces the earlier text, so the
      // last one counts.
      if (const char* v = value_of(i, "--find", "the text to find")) options.find = from_utf8(v);
    } else if (std::strcmp(a, "--find-text") == 0) {
      options.find_in_body = true;
    } else if (std::strcmp(a, "--format") == 0) {
      if (const char* v = value_of(i, "--format", "json or csv")) {
        // A repeated --format also replaces the earlier one; only a bad value stops the parse.
        if (std::strcmp(v, "json") == 0) options.format = ListOptions::Format::json;
        else if (std::strcmp(v, "csv") == 0) options.format = ListOptions::Format::csv;
        else refuse("--format", v, "json or csv");
      }
    } else if (std::strcmp(a, "--check") == 0) {
      options.check = true;
    } else if (std::strcmp(a, "--prune-cache") == 0) {
      options.prune_cache = true;
    } else if (std::strcmp(a, "--now") == 0) {
      if (const char* v = value_of(i, "--now", "a time YYYY-MM-DDTHH:MM")) {
        // The text is read by local_time as a local time. A value it does not accept leaves now
        // empty and is refused.
        if (!(options.now = local_time(from_utf8(v)))) refuse("--now", v, "a time YYYY-MM-DDTHH:MM");
      }
    } else if (std::strcmp(a, "--help") == 0) {
      // --help answers at once, even after other options, and skips every combination check below.
      write_stdout(kListUsage);
      exit_status = 0;
      return std::nullopt;
    } else {
      // Any argument not named above, a stray value included, ends the parse here.
      bad = std::string("unknown argument ") + a;
    }
  }
  // The reports' refusals first: a command line without them meets the others as it always did.
  if (bad.empty()) bad = report_refusal(options, reports);
  // other_refusal runs only when the report rules found nothing, so each command line gets at most
  // one message.
  if (bad.empty()) bad = other_refusal(options);
  if (!bad.empty()) {
    // The reason and where the usage is, not the whole usage after it; in
    // UTF-8, whatever the options asked, or on a console as characters.
    write_message(from_utf8("vostrel-list: " + bad) + u"\r" + from_utf8(kSeeTheUsage), false);
    exit_status = 2;
    return std::nullopt;
  }
  // Reached only when neither the pass nor the combination checks set bad.
  return options;
}

}  // namespace vostrel::tools
