/*
 * Implements the tests' path, link and folder helpers. Program paths use backslashes: fs_path
 * turns them into std::filesystem paths and from_fs turns them back. TempFolder creates a randomly
 * named folder under the system temp directory, builds paths below it by joining with one
 * backslash, and removes the whole tree when it is destroyed. make_link tries std::filesystem
 * first; on Windows, when that fails, it falls back to running the host's ln under Wine.
 */
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <algorithm>
#include <chrono>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vostrel::test {
namespace fs = std::filesystem;

// On Windows each UTF-16 unit is copied straight into a wchar_t. Elsewhere the text goes through
// UTF-8 and each backslash becomes a slash, so u"a\\b" becomes "a/b".
fs::path fs_path(TextView program_path) {
#ifdef _WIN32
  return fs::path(std::wstring(program_path.begin(), program_path.end()));
#else
  std::string s = to_utf8(program_path);
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  return fs::path(s);
#endif
}

namespace {

// The reverse of fs_path: on non-Windows systems the slashes become backslashes again.
Text from_fs(const fs::path& p) {
#ifdef _WIN32
  const std::wstring w = p.wstring();
  return Text(w.begin(), w.end());
#else
  Text t = from_utf8(p.string());
  for (char16_t& c : t) {
    if (c == u'/') c = u'\\';
  }
  return t;
#endif
}

#ifdef _WIN32
// The host's path of a Wine path (the prefix's drive C: too), from Wine's own
// kernel32; false when not under Wine.
bool host_path(const Text& path, std::wstring& out) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  // Outside Wine this export does not exist, so the pointer is null and the function gives false.
  const auto unix_name = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unix_name) return false;
  const std::wstring windows_path(path.begin(), path.end());
  char* name = unix_name(windows_path.c_str());
  if (!name) return false;
  const Text text = from_utf8(name);
  // The returned name is freed with HeapFree on the process heap, after it has been copied.
  HeapFree(GetProcessHeap(), 0, name);
  out.assign(text.begin(), text.end());
  return true;
}

bool make_host_link(const Text& link, const Text& target) {
  std::wstring host_link, host_target;
  if (!host_path(link, host_link) || !host_path(target, host_target)) return false;
  std::wstring command = L"/bin/ln -s \"" + host_target + L"\" \"" + host_link + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Wine starts a host program given by its host path.
  if (!CreateProcessW(L"/bin/ln", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Wine does not wait for a host program: wait for its link instead.
  const std::wstring windows_link(link.begin(), link.end());
  // Polls up to 500 times at 10 ms, about five seconds in all, before giving up.
  for (int i = 0; i < 500; ++i) {
    if (GetFileAttributesW(windows_link.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}
#endif

}  // namespace

bool make_link(const Text& link, const Text& target, bool to_folder) {
  std::error_code ec;
  // std::filesystem takes the target first and the link second.
  if (to_folder) fs::create_directory_symlink(fs_path(target), fs_path(link), ec);
  else fs::create_symlink(fs_path(target), fs_path(link), ec);
#ifdef _WIN32
  // On Windows any failure falls back to the host's ln, whose result then decides the answer.
  if (ec) return make_host_link(link, target);
#endif
  return !ec;
}

TempFolder::TempFolder() {
  std::random_device rd;
  std::ostringstream name;
  // Two random numbers in hex make a clash with another test's folder unlikely.
  name << "vostrel-test-" << std::hex << rd() << rd();
  const fs::path p = fs::temp_directory_path() / name.str();
  fs::create_directories(p);
  // Trailing backslashes are stripped so that operator/ never doubles the separator.
  path_ = from_fs(fs::absolute(p));
  while (!path_.empty() && (path_.back() == u'\\')) path_.pop_back();
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(fs_path(path_), ec);
}

Text TempFolder::operator/(TextView name) const { return path_ + u"\\" + Text(name); }

Text TempFolder::make_folder(TextView relative) const {
  const Text full = *this / relative;
  fs::create_directories(fs_path(full));
  return full;
}

Text TempFolder::write(TextView relative, std::string_view bytes) const {
  const Text full = *this / relative;
  // trunc replaces any earlier content. A failure to open the file is not reported, and the path
  // is returned anyway.
  std::ofstream out(fs_path(full), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return full;
}

std::string TempFolder::read(TextView relative) const {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(fs_path(*this / relative), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace vostrel::test

namespace vostrel::test {

std::vector<Text> TempFolder::entries(TextView relative) const {
  std::vector<Text> names;
  // An empty relative path lists the folder itself rather than path_ with a trailing backslash.
  const Text folder = relative.empty() ? path_ : *this / relative;
  for (const auto& e : std::filesystem::directory_iterator(fs_path(folder))) {
#ifdef _WIN32
    const std::wstring w = e.path().filename().wstring();
    names.emplace_back(w.begin(), w.end());
#else
    names.push_back(from_utf8(e.path().filename().string()));
#endif
  }
  // Directory order is not defined, so the names are sorted by their UTF-16 units.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vostrel::test
