#include "catalogue/folder_name_parts.h"

#include <gtest/gtest.h>

namespace vostrel {
namespace {

TEST(FolderNameParts, ThePartAfterTheSecondsAndTheChannel) {
  const struct {
    const char16_t* name;
    std::optional<Text> after_seconds;
    std::optional<Text> channel;
  } cases[] = {
      {u"24-11-02-21-00-00-0-NHK総合", u"0-NHK総合", u"NHK総合"},
      {u"24-11-02-21-00-00-1-BS1", u"1-BS1", u"BS1"},
      {u"24-11-02-21-00-00-1-BS-1", u"1-BS-1", u"BS-1"},  // a dash inside the channel is the channel's
      // Not the whole form: the part after the seconds, but no channel.
      {u"12-03-05-10-43-00-News", u"News", std::nullopt},
      {u"24-11-02-21-00-00-10-BS", u"10-BS", std::nullopt},  // a tuner is one digit
      {u"24-11-02-21-00-00-０-BS", u"０-BS", std::nullopt},  // and an ASCII one
      {u"24-11-02-21-00-00-0-", u"0-", std::nullopt},        // no channel after the tuner
      {u"24-11-02-21-00-00-0", u"0", std::nullopt},
      // No start of six fields.
      {u"24-11-02-21-00-00-", std::nullopt, std::nullopt},
      {u"24-11-02-21-00-0X-0-BS1", std::nullopt, std::nullopt},
      {u"24-11-02 21-00-00-0-BS1", std::nullopt, std::nullopt},
      {u"News", std::nullopt, std::nullopt},
      {u"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.name));
    const auto after = part_after_seconds(c.name);
    const auto channel = channel_of(c.name);
    EXPECT_EQ(after ? std::optional<Text>(*after) : std::nullopt, c.after_seconds);
    EXPECT_EQ(channel ? std::optional<Text>(*channel) : std::nullopt, c.channel);
  }
}

}  // namespace
}  // namespace vostrel
