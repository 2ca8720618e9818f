/*
 * Checks how protect_for_many judges, from a recording folder's listing, whether a recording may
 * go in a delete of several at once. Only a protect value written as "0", with blanks or tabs
 * around it, lets it go; 65535 means it is still recording, other numbers protect it, and values
 * that merely read as 0 are unreadable. A listing with no metadata file lets it go, while a listed
 * file that cannot be read, or a protect marker beyond reach, makes the metadata unreadable.
 */
#include "catalogue/protect_for_many.h"

#include <gtest/gtest.h>

#include "catalogue/metadata.h"
#include "text/codepage.h"

namespace vostrel {
namespace {

// Builds a listing that names a metadata file with these bytes and read status.
RecordingFolderListing listing_with(const std::string& metadata_bytes, ReadStatus status = ReadStatus::ok) {
  RecordingFolderListing listing;
  listing.metadata_listed = true;
  listing.metadata = {metadata_bytes, status};
  return listing;
}

// Wraps a protect value in a minimal CP932 metadata file with CR LF line ends.
std::string with_protect(TextView value) {
  return encode_cp932(u"<title>t</title>\r\n<protect>" + Text(value) + u"</protect>\r\n");
}

// Only the text "0" lets a recording go; what the list reads as 0 but is
// not "0" may be a protection that was meant, and is left to the single delete.
TEST(ProtectForMany, OnlyAZeroAsWrittenLetsARecordingGo) {
  // "00" and an empty value are unreadable even though both read as 0, and 65530 protects while
  // 65535 means still recording.
  const struct {
    const char* name;
    RecordingFolderListing listing;
    ProtectForMany expected;
  } cases[] = {
      {"0", listing_with(with_protect(u"0")), ProtectForMany::may_go},
      {"blanks aside", listing_with(with_protect(u" 0 ")), ProtectForMany::may_go},
      {"a tab aside", listing_with(with_protect(u"\t0")), ProtectForMany::may_go},
      {"no metadata file listed", RecordingFolderListing{}, ProtectForMany::may_go},
      {"0.4 rounds to 0 in the list", listing_with(with_protect(u"0.4")), ProtectForMany::value_unreadable},
      {"abc reads as 0 in the list", listing_with(with_protect(u"abc")), ProtectForMany::value_unreadable},
      {"a full-width digit reads as 0 in the list", listing_with(with_protect(u"１")),
       ProtectForMany::value_unreadable},
      {"00", listing_with(with_protect(u"00")), ProtectForMany::value_unreadable},
      {"an empty value", listing_with(with_protect(u"")), ProtectForMany::value_unreadable},
      {"no protect element", listing_with(encode_cp932(u"<title>t</title>\r\n")), ProtectForMany::value_unreadable},
      {"1", listing_with(with_protect(u"1")), ProtectForMany::protected_recording},
      {"0.6 rounds to 1 in the list", listing_with(with_protect(u"0.6")), ProtectForMany::protected_recording},
      {"-1", listing_with(with_protect(u"-1")), ProtectForMany::protected_recording},
      {"65530", listing_with(with_protect(u"65530")), ProtectForMany::protected_recording},
      {"65535", listing_with(with_protect(u"65535")), ProtectForMany::still_recording},
      {"a listed file that cannot be read", listing_with("", ReadStatus::cannot_open),
       ProtectForMany::metadata_unreadable},
      {"a protect marker beyond reach", listing_with(std::string(40000, ' ') + "<protect>0</protect>"),
       ProtectForMany::metadata_unreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(protect_for_many(c.listing), c.expected);
  }
}

}  // namespace
}  // namespace vostrel
