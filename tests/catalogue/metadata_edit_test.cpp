// What the edit writes or refuses, which the edit command and the health
// check both ask.
#include "catalogue/metadata_edit.h"

#include <gtest/gtest.h>

#include "text/codepage.h"

namespace vostrel {
namespace {

// Each case goes through both the standalone check and the edit itself, so the two must report the
// same refusal; the element is compared only for a refusal, and the byte offset only for the
// undecodable kind.
TEST(MetadataEdit, RefusesWhatWouldNotBeWrittenBackAsItWas) {
  using K = EditRefusalKind;
  // 40000 bytes push every marker past position 32767, the limit the metadata lookups keep, so the
  // result is marker_beyond_reach rather than element_absent.
  const std::string beyond(40000, 'x');
  // The undecodable case also lacks the supplement and protect elements, yet reports undecodable,
  // so decoding is checked before any element is looked for; its offset 7 is the first byte after
  // the seven bytes of "<title>".
  const struct {
    const char* name;
    std::string bytes;
    K kind;
    Element element;
    size_t byte_offset;
  } cases[] = {
      {"all three elements", "<title>a</title><supplement>b</supplement><protect>0</protect>", K::none, Element::title, 0},
      {"no supplement", "<title>a</title><protect>0</protect>", K::element_absent, Element::supplement, 0},
      {"no protect", "<title>a</title><supplement>b</supplement>", K::element_absent, Element::protect, 0},
      {"no title", "<supplement>b</supplement><protect>0</protect>", K::element_absent, Element::title, 0},
      {"a byte that does not decode comes first", "<title>\x81\x20</title>", K::undecodable, Element::title, 7},
      {"a marker beyond reach", beyond + "<title>a</title><supplement>b</supplement><protect>0</protect>",
       K::marker_beyond_reach, Element::title, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const EditRefusal r : {edit_refusal_of(c.bytes), edit_metadata(c.bytes, u"T", u"S", u"1").refusal}) {
      EXPECT_EQ(r.kind, c.kind);
      if (r.refused()) EXPECT_EQ(r.element, c.element);
      if (r.kind == K::undecodable) EXPECT_EQ(r.byte_offset, c.byte_offset);
    }
  }
}

TEST(MetadataEdit, ReplacesEachValueInTheTextThePreviousStepMade) {
  // The expected edited text has no CR LF pairs, so the edit works on the text with its line
  // breaks already joined, as the read does.
  const std::string bytes = encode_cp932(u"<title>古い</title>\r\n<supplement>s</supplement>\r\n<protect>65535</protect>\r\n");
  // An empty supplement is accepted and written as an empty element; the protect value 65535 is
  // replaced by "1".
  const EditedMetadata edited = edit_metadata(bytes, u"新しい", u"", u"1");
  EXPECT_FALSE(edited.refusal.refused());
  EXPECT_EQ(edited.text, u"<title>新しい</title><supplement></supplement><protect>1</protect>");
  // A new title that ends in "lement>" opens the supplement itself.
  const EditedMetadata odd = edit_metadata(bytes, u"xlement>", u"Z", u"0");
  // The title goes in first; the supplement's opening is then the first text ending in "lement>",
  // now inside the new title, so "Z" lands right after it and the old span up to "</supplement>"
  // is dropped.
  EXPECT_EQ(odd.text, u"<title>xlement>Z</supplement><protect>0</protect>");
  // The file's own values put back: nothing to refuse, nothing changed.
  EXPECT_FALSE(edit_refusal_of(bytes).refused());
}

}  // namespace
}  // namespace vostrel
