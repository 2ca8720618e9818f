/*
 * Turns vostrel-list's arguments into ListOptions, reading them left to right: a repeated flag
 * changes nothing and a later --find replaces the earlier text. --help and any unknown argument
 * stop the parse at once, print the usage text and set the exit status the caller returns. The
 * options are then checked against each other, so an empty --find text, or --find-text without
 * --find, is refused with status 2 wherever it appeared.
 */
#include "tools/list_options.h"

#include <cstdio>
#include <cstring>

namespace vostrel::tools {

// This text is printed whole, to standard output after --help and to standard error after every
// refusal, following the message.
const char* const kListUsage =
    "Usage: vostrel-list [--cp932] [--save-cache] [--find TEXT [--find-text]]\n"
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
    "  --help        print this text\n"
    "\n"
    "Messages go to standard error, in the encoding of the output; on a terminal a\n"
    "long scan also shows its progress there. Exit status: 0 when the recordings\n"
    "were listed (also when folders past the 10,000th were left out, which is\n"
    "reported, and when --find matched none of them); 1 when there is nothing to\n"
    "list (no record folder, or no subfolders in it), the registry value cannot\n"
    "be read, or vostrel.tmp cannot be written; 2 after a bad option.\n";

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
  // These checks wait until every argument is read, because --find-text may come before --find.
  // The empty-text check comes first, so `--find "" --find-text` reports the empty text.
  const char* refusal = nullptr;
  if (options.find && options.find->empty()) refusal = "--find needs a text that is not empty";
  else if (options.find_in_body && !options.find) refusal = "--find-text needs --find TEXT";
  if (refusal) {
    std::fprintf(stderr, "vostrel-list: %s\n\n%s", refusal, kListUsage);
    exit_status = 2;
    return std::nullopt;
  }
  return options;
}

}  // namespace vostrel::tools
