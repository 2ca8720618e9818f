#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
// Its path is a program path (backslashes; Z:\... under Wine).
#include <filesystem>
#include <string>
#include <vector>

#include "text/text.h"

namespace vostrel::test {

// The file-system path of a program path, for std::filesystem.
std::filesystem::path fs_path(TextView program_path);

// Makes a symbolic link at `link` to `target`. Under Wine, which cannot make
// links itself, the link is made by the host's ln on the folders Wine maps
// to drive Z: (Wine then reports it as a reparse point). False where no link
// can be made.
bool make_link(const Text& link, const Text& target, bool to_folder = true);

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const Text& path() const { return path_; }
  // path() + "\" + name
  Text operator/(TextView name) const;
  // Creates a subfolder (and its parents) below this folder.
  Text make_folder(TextView relative) const;
  // Writes raw bytes to a file below this folder.
  Text write(TextView relative, std::string_view bytes) const;
  std::string read(TextView relative) const;
  // Names of the entries directly in this folder (or a subfolder), sorted.
  std::vector<Text> entries(TextView relative = {}) const;

 private:
  Text path_;
};

}  // namespace vostrel::test
