// One listing of a recording folder against the answers path by path that
// it stands in for: the same metadata bytes and status, the same video size,
// the same subfolders and links, on real folders. Links are made wherever
// the platform lets a test make them.
#include "catalogue/folder_entries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "catalogue/metadata.h"
#include "support/temp_folder.h"

namespace vostrel {
namespace {

namespace fs = std::filesystem;
using test::fs_path;

constexpr TextView kFolderName = u"12-03-05-10-43-00-News";

// The listing keeps only subfolders and links, so files are removed from the full reading before
// comparing.
std::vector<FolderEntry> without_files(std::vector<FolderEntry> entries) {
  std::erase_if(entries, [](const FolderEntry& e) { return e.kind == EntryKind::file; });
  return entries;
}

// Compares in order, by name and kind only, so both readings must list entries in the same order.
void expect_same_entries(const std::vector<FolderEntry>& listed, const std::vector<FolderEntry>& expected) {
  ASSERT_EQ(listed.size(), expected.size());
  for (size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i].name, expected[i].name);
    EXPECT_EQ(listed[i].kind, expected[i].kind);
  }
}

// Returns false whenever the platform refuses the link, and the cases that need links are left out
// then.
bool make_link(const Text& link, const Text& target, bool to_folder) {
  std::error_code ec;
  if (to_folder) fs::create_directory_symlink(fs_path(target), fs_path(link), ec);
  else fs::create_symlink(fs_path(target), fs_path(link), ec);
  return !ec;
}

TEST(RecordingFolderListing, AnswersWhatThePathsAnswer) {
  const Text n(kFolderName);
  // Each case adds to a recording folder that holds ChpBmp0000 with one picture.
  const struct {
    const char* name;
    // Receives the recording folder's path as well, so that links can be made inside it.
    std::function<bool(const test::TempFolder&, const Text& folder)> make;  // false: links cannot be made here
  } cases[] = {
      {"metadata, video and pictures",
       [&](auto& d, auto&) {
         d.write(u"r\\" + n + u"\\" + n + u"-0.gno", "<title>t</title>");
         d.write(u"r\\" + n + u"\\" + n + u".mpg", "video");
         return true;
       }},
      {"neither metadata nor video", [](auto&, auto&) { return true; }},
      {"an empty video and metadata longer than one read",
       [&](auto& d, auto&) {
         // The video is there but holds zero bytes, and the metadata is 70000 bytes, more than one
         // read returns.
         d.write(u"r\\" + n + u"\\" + n + u"-0.gno", std::string(70000, 'm'));
         d.write(u"r\\" + n + u"\\" + n + u".mpg", "");
         return true;
       }},
      {"metadata beyond the limit",
       [&](auto& d, auto&) {
         // One byte past the limit, so the listing must report the same status as read_file for an
         // oversized file.
         d.write(u"r\\" + n + u"\\" + n + u"-0.gno", std::string(kMaxMetadataFileSize + 1, 'm'));
         return true;
       }},
      {"folders named like the metadata file and the video",
       [&](auto& d, auto&) {
         // Folders bearing the file names must not be taken for the metadata file or the video.
         d.make_folder(u"r\\" + n + u"\\" + n + u"-0.gno");
         d.make_folder(u"r\\" + n + u"\\" + n + u".mpg");
         return true;
       }},
      {"a foreign subfolder, and a folder below the pictures",
       [&](auto& d, auto&) {
         d.make_folder(u"r\\" + n + u"\\編集データ");
         d.make_folder(u"r\\" + n + u"\\ChpBmp0000\\ChpBmp0000");
         return true;
       }},
      {"ChpBmp0000 is a file", [&](auto& d, auto&) {
         // With ChpBmp0000 a plain file, reading it as a folder fails, and the listing must then
         // give no chapter entries.
         fs::remove_all(fs_path(d / (u"r\\" + n + u"\\ChpBmp0000")));
         d.write(u"r\\" + n + u"\\ChpBmp0000", "not a folder");
         return true;
       }},
      {"links to the video and into the pictures",
       [&](auto& d, const Text& folder) {
         // The video link leads to a real file, the pictures link leads back up to the temp root,
         // and the metadata link leads to a missing target.
         const Text video = d.write(u"elsewhere.mpg", "the real video");
         return make_link(folder + u"\\" + n + u".mpg", video, false) &&
                make_link(folder + u"\\ChpBmp0000\\out", d.path(), true) &&
                make_link(folder + u"\\" + n + u"-0.gno", d / u"missing", false);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder d;
    const Text folder = d.make_folder(u"r\\" + n);
    d.make_folder(u"r\\" + n + u"\\ChpBmp0000");
    d.write(u"r\\" + n + u"\\ChpBmp0000\\0000.bmp", "BM");
    if (!c.make(d, folder)) {
      GTEST_LOG_(INFO) << "links cannot be made here: case left out";
      continue;
    }
    const auto listing = list_recording_folder(folder, n + u"-0.gno", n + u".mpg", kMaxMetadataFileSize);
    ASSERT_TRUE(listing);
    // Each answer of the listing is checked against the separate path-by-path call that it
    // replaces.
    const FileBytes metadata = read_file(folder + u"\\" + n + u"-0.gno", kMaxMetadataFileSize);
    EXPECT_EQ(listing->metadata.status, metadata.status);
    EXPECT_EQ(listing->metadata.bytes, metadata.bytes);
    EXPECT_EQ(listing->video_bytes, file_size(folder + u"\\" + n + u".mpg"));
    expect_same_entries(listing->subfolders_and_links, without_files(*read_folder_entries(folder)));
    const auto chapters = read_folder_entries(folder + u"\\ChpBmp0000");
    // Chapter entries exist in the listing exactly when ChpBmp0000 can be read as a folder.
    ASSERT_EQ(listing->chapter_subfolders_and_links.has_value(), chapters.has_value());
    if (chapters) expect_same_entries(*listing->chapter_subfolders_and_links, without_files(*chapters));
  }
}

// A missing path, a file and a folder that is a link all give no listing, so deletion_refusal must
// answer them by path.
TEST(RecordingFolderListing, LeavesAFolderThatIsALinkOrMissingToThePaths) {
  test::TempFolder d;
  const Text target = d.make_folder(u"r\\target");
  d.write(u"r\\target\\x-0.gno", "<title>t</title>");
  EXPECT_FALSE(list_recording_folder(d / u"r\\missing", u"x-0.gno", u"x.mpg", kMaxMetadataFileSize));
  EXPECT_FALSE(list_recording_folder(d / u"r\\target\\x-0.gno", u"x-0.gno", u"x.mpg", kMaxMetadataFileSize));
  if (!make_link(d / u"r\\x", target, true)) GTEST_SKIP() << "links cannot be made here";
  EXPECT_FALSE(list_recording_folder(d / u"r\\x", u"x-0.gno", u"x.mpg", kMaxMetadataFileSize));
}

}  // namespace
}  // namespace vostrel
