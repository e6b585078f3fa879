/*
 * Checks how a story script is split into blocks of dialogue. MakeStoryScriptFile() builds the
 * bytes, Reader loads them through FillStoryScript(), and repeated next() calls advance readPos
 * and return the speaker, or -1 when no block is left. Masked and plain files must read alike.
 */
#include "core/story/story_script.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Reader {
  std::unique_ptr<StoryScriptBuffer> script = std::make_unique<StoryScriptBuffer>();
  // Reading starts at unit 1, because one leading unit stands before the text.
  int32_t readPos = 1;
  std::array<char16_t, kStoryLineUnits> line{};

  explicit Reader(std::span<const uint8_t> file, bool masked) { FillStoryScript(*script, file, masked); }
  int next() { return ReadStoryBlock(*script, readPos, line); }
  std::u16string text() const { return std::u16string(line.data()); }
};

// The number opening a block is what next() returns, an empty line closes the block, and row
// breaks inside it stay in the text.
TEST(StoryScript, ReadsBlocksInSequenceWithTheirSpeakers) {
  const std::u16string text = u"0\nHello.\nSecond row.\n\n1\nWho goes there?\n\n0\nMe.\n\n";
  for (bool masked : {false, true}) {
    auto file = MakeStoryScriptFile(text, masked);
    Reader r(file, masked);
    EXPECT_EQ(r.next(), 0);
    EXPECT_EQ(r.text(), u"Hello.\nSecond row.");
    EXPECT_EQ(r.next(), 1);
    EXPECT_EQ(r.text(), u"Who goes there?");
    EXPECT_EQ(r.next(), 0);
    EXPECT_EQ(r.text(), u"Me.");
    EXPECT_EQ(r.next(), -1);
    EXPECT_EQ(r.next(), -1);
  }
}

// Unit 4, here the 'B' at bytes 8 and 9, is the key XORed into other units, so it has to stay
// plain for unmasking.
TEST(StoryScript, MaskLeavesTheFifthUnitAndIsItsOwnInverse) {
  auto plain = MakeStoryScriptFile(u"0\nABCDEFG\n\n", false);
  auto masked = MakeStoryScriptFile(u"0\nABCDEFG\n\n", true);
  ASSERT_EQ(plain.size(), masked.size());
  EXPECT_EQ(masked[8], plain[8]);
  EXPECT_EQ(masked[9], plain[9]);
  EXPECT_EQ(masked[2], plain[2] ^ plain[8]);
  std::u16string units(plain.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(masked[2 * i] | masked[2 * i + 1] << 8);
  MaskStoryScript(std::span(units.data(), units.size()));
  EXPECT_EQ(units[2], u'\n');
  EXPECT_EQ(units[3], u'A');
}

TEST(StoryScript, DamagedScriptsAreCutNeverOverrun) {
  // A script that fills the whole buffer with no terminator and no empty line.
  std::u16string huge(kStoryScriptUnits * 2, u'x');
  huge[0] = u'1';
  auto file = MakeStoryScriptFile(huge, false);
  Reader r(file, false);
  EXPECT_EQ(r.next(), 1);
  // One unit of the line is kept for the terminator that text() relies on.
  EXPECT_EQ(r.text().size(), kStoryLineUnits - 1) << "a block longer than a line is cut";
  EXPECT_EQ(r.next(), -1);

  // A marker in the last unit, an odd byte count, an empty file, a bad readPos.
  std::vector<uint8_t> odd = MakeStoryScriptFile(u"0\nab", false);
  odd.pop_back();
  odd.pop_back();
  // Leaves half a unit at the end, which must not reach the text.
  odd.push_back('c');
  Reader o(odd, false);
  EXPECT_EQ(o.next(), 0);
  EXPECT_EQ(o.text(), u"ab");
  EXPECT_EQ(o.next(), -1);

  Reader e({}, true);
  EXPECT_EQ(e.next(), -1);
  e.readPos = -7;
  EXPECT_EQ(e.next(), -1);
  e.readPos = 1 << 30;
  EXPECT_EQ(e.next(), -1);
}

}  // namespace
