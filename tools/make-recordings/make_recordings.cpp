// make-recordings: generates a record folder of recordings laid out as
// mAgicTV lays them out, for the demo and for benchmarks.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/make-recordings/demo_recordings.h"
#include "tools/make-recordings/mixed_recordings.h"
#include "tools/make-recordings/random_recordings.h"
#include "tools/make-recordings/tool_paths.h"

namespace fs = std::filesystem;
using namespace vostrel::tools;

namespace {

// Printed to stdout by --help, and appended to stderr after the message of each parse error.
constexpr const char* kUsage =
    "Usage: make-recordings [--seed S] [--settings DIR] [--chapters | --pictures] [--mix]\n"
    "                       OUTDIR N\n"
    "       make-recordings --demo [--settings DIR] OUTDIR [N]\n"
    "\n"
    "Creates the record folder OUTDIR (it must not exist or be empty) with N\n"
    "recordings: one folder each, named by start time and channel, holding the\n"
    "metadata file NAME-0.gno (code page 932), the video NAME.mpg and the chapter\n"
    "picture folder ChpBmp0000. A video has the size of its recording (hundreds\n"
    "of MB to several GB; now and then 0 bytes) but is written sparse, so that it\n"
    "takes next to no disk space. The same seed gives the same recordings.\n"
    "\n"
    "  --seed S        seed of the made-up titles and times (default 1)\n"
    "  --demo          make the fixed demo set instead, showing every case the\n"
    "                  list meets, with real chapter pictures (N is ignored)\n"
    "  --settings DIR  also write DIR/vostrel.ini naming OUTDIR as the record\n"
    "                  folder, with folders of related files below DIR\n"
    "  --chapters      give each recording a chapter picture for every three\n"
    "                  minutes of its length, as a recorder leaves them, instead\n"
    "                  of one\n"
    "  --pictures      as many chapter pictures, each a real picture of 160 x 90\n"
    "                  (24-bit BMP; now and then 8-bit with a colour table or\n"
    "                  32-bit top-down) in bands of colour with the chapter's\n"
    "                  number, each unlike the next, instead of pictures of one\n"
    "                  pixel\n"
    "  --mix           the mix of a real record folder instead: many series of 2\n"
    "                  to 30 episodes, their titles with broadcast tags ([字],\n"
    "                  【再】, ...) and episode markers (第３話, #12, (1), ...) in\n"
    "                  half and full width, many single programmes, and a few\n"
    "                  recordings without a title. Without it the recordings are\n"
    "                  those of earlier versions, seed for seed.\n"
    "  --help          print this text\n";

// Filled by parse() and read by generate(); count stays 0 when --demo is given OUTDIR alone.
struct Options {
  uint64_t seed = 1;
  bool demo = false;
  bool chapters = false;
  bool pictures = false;
  bool mix = false;
  std::optional<fs::path> settings;
  fs::path outdir;
  long long count = 0;
};

// The first character must be a digit, so a sign, a leading space or empty text fails before
// strtoull, which would otherwise skip spaces and accept a minus sign. It also fails on trailing
// characters, on overflow (errno set) and above limit: with a limit of 1000000, "1000001" fails.
// value may be written even when false is returned.
bool parse_number(const char* text, unsigned long long limit, unsigned long long& value) {
  if (*text < '0' || *text > '9') return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoull(text, &end, 10);
  return *end == '\0' && errno == 0 && value <= limit;
}

// Returns an exit status when the program is done after parsing.
std::optional<int> parse(int argc, char** argv, Options& options) {
  // Arguments that are not options, in their given order; only exactly one or two are accepted
  // below.
  std::vector<const char*> operands;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    // --help ends parsing where it stands: arguments after it are never checked, but a bad option
    // before it has already returned 2.
    if (std::strcmp(a, "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    unsigned long long number = 0;
    if (std::strcmp(a, "--demo") == 0) {
      options.demo = true;
    } else if (std::strcmp(a, "--chapters") == 0) {
      options.chapters = true;
    } else if (std::strcmp(a, "--pictures") == 0) {
      options.pictures = true;
    } else if (std::strcmp(a, "--mix") == 0) {
      options.mix = true;
    } else if (std::strcmp(a, "--seed") == 0 && i + 1 < argc && parse_number(argv[i + 1], ~0ull, number)) {
      options.seed = number;
      ++i;
    } else if (std::strcmp(a, "--settings") == 0 && i + 1 < argc) {
      options.settings = path_argument(argv[++i]);
    } else if (a[0] == '-' && a[1] != '\0') {
      std::fprintf(stderr, "make-recordings: bad option %s\n\n%s", a, kUsage);
      return 2;
    } else {
      operands.push_back(a);
    }
  }
  unsigned long long count = 0;
  // N must be the second of exactly two operands, from 0 to 1000000.
  const bool count_ok = operands.size() == 2 && parse_number(operands[1], 1000000, count);
  if (options.chapters && options.pictures) {
    std::fprintf(stderr, "make-recordings: --chapters and --pictures are two kinds of pictures; give one\n\n%s",
                 kUsage);
    return 2;
  }
  if (options.demo && options.mix) {
    std::fprintf(stderr, "make-recordings: --demo and --mix are two different sets; give one\n\n%s", kUsage);
    return 2;
  }
  // --demo may be given OUTDIR alone. A second operand must still be a valid count, though the
  // demo set ignores it.
  if (!(count_ok || (options.demo && operands.size() == 1))) {
    std::fprintf(stderr, "make-recordings: give OUTDIR and a count N of 0 to 1000000\n\n%s", kUsage);
    return 2;
  }
  // At least one operand exists here, since both accepted cases above need one.
  options.outdir = path_argument(operands[0]);
  options.count = static_cast<long long>(count);
  return std::nullopt;
}

// Returns 1 for a folder that already holds anything. The error_code overloads keep exists() and
// is_empty() from throwing; a folder that cannot be queried is left to create_directories, which
// throws to main's catch.
int generate(const Options& options) {
  std::error_code error;
  if (fs::exists(options.outdir, error) && !fs::is_empty(options.outdir, error)) {
    std::fprintf(stderr, "make-recordings: %s is not empty; give a new folder\n",
                 display_path(options.outdir).c_str());
    return 1;
  }
  fs::create_directories(options.outdir);
  // The pictures' forms and colours come from a stream of their own, so that
  // the recordings of a seed stay what they were without pictures.
  RandomStream pictures(options.seed ^ 0x5069637475726573ull);
  // With --chapters or --pictures, a recording gets minutes / 3 + 1 pictures; 60 minutes gives 21.
  // A recording without metadata keeps its own count. Only with --pictures are two values drawn
  // from the picture stream for each recording. A draw of 0 gives palette8, 1 gives
  // bgrx32_top_down, and any other value gives bgr24.
  const auto write = [&](Recording r) {
    if ((options.chapters || options.pictures) && r.metadata) r.chapter_pictures = r.metadata->minutes / 3 + 1;
    if (options.pictures) {
      const int form = pictures.below(20);
      r.pictures = form == 0 ? PictureForm::palette8 : form == 1 ? PictureForm::bgrx32_top_down : PictureForm::bgr24;
      r.picture_seed = pictures.next();
    }
    write_recording(options.outdir, r);
  };
  // The demo set bypasses the lambda, so --chapters and --pictures leave its pictures unchanged,
  // and the count is not used.
  if (options.demo) {
    for (const Recording& r : demo_recordings()) write_recording(options.outdir, r);
  } else if (options.mix) {
    MixedRecordings recordings(options.seed, options.count);
    for (long long i = 0; i < options.count; ++i) write(recordings.next());
  } else {
    RandomRecordings recordings(options.seed);
    // Passes true only for the last recording, which RandomRecordings::next marks as newest with
    // protect 65535.
    for (long long i = 0; i < options.count; ++i) write(recordings.next(i + 1 == options.count));
  }
  // Written last; the settings file names OUTDIR as the record folder.
  if (options.settings) write_demo_settings(*options.settings, options.outdir);
  return 0;
}

}  // namespace

// Parse errors return 2 before any file is touched; any std::exception thrown while generating is
// reported with its message and returns 1.
int main(int argc, char** argv) {
  Options options;
  if (const auto status = parse(argc, argv, options)) return *status;
  try {
    return generate(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-recordings: %s\n", e.what());
    return 1;
  }
}
