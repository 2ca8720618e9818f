#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <algorithm>

namespace vostrel::test {
namespace fs = std::filesystem;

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

}  // namespace

TempFolder::TempFolder() {
  std::random_device rd;
  std::ostringstream name;
  name << "vostrel-test-" << std::hex << rd() << rd();
  const fs::path p = fs::temp_directory_path() / name.str();
  fs::create_directories(p);
  path_ = from_fs(fs::absolute(p));
  while (!path_.empty() && (path_.back() == u'\\')) path_.pop_back();
}

TempFolder::~TempFolder() {
  std::error_code ec;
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
  std::ofstream out(fs_path(full), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return full;
}

std::string TempFolder::read(TextView relative) const {
  std::ifstream in(fs_path(*this / relative), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace vostrel::test

namespace vostrel::test {

std::vector<Text> TempFolder::entries(TextView relative) const {
  std::vector<Text> names;
  const Text folder = relative.empty() ? path_ : *this / relative;
  for (const auto& e : std::filesystem::directory_iterator(fs_path(folder))) {
#ifdef _WIN32
    const std::wstring w = e.path().filename().wstring();
    names.emplace_back(w.begin(), w.end());
#else
    names.push_back(from_utf8(e.path().filename().string()));
#endif
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vostrel::test
