/*
 * Checks how an ending's script is split into main and side blocks, how long its roll is and how
 * bright its lines are at each step. Reader keeps the script, the read position and both text
 * buffers together, so that repeated calls of next() go on where the last one stopped.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/ending/ending_script.h"

namespace {

// A loaded script: unit 0 before the text, the text from unit 1, zeros after.
StoryScriptBuffer Script(std::u16string_view text) {
  // The zeros left after the text are its end mark, so the text must be shorter than the buffer
  // less its first unit.
  StoryScriptBuffer script{};
  script[0] = 0xFEFF;
  std::copy(text.begin(), text.end(), script.begin() + 1);
  return script;
}

struct Reader {
  StoryScriptBuffer script;
  int32_t readPos = 1;
  std::array<char16_t, kStoryLineUnits> main{};
  std::array<char16_t, kStoryLineUnits> side{};

  explicit Reader(std::u16string_view text) : script(Script(text)) {}
  bool next() { return ReadEndingBlocks(script, readPos, main, side); }
  std::u16string mainText() const { return std::u16string(EndingLineText(main)); }
  std::u16string sideText() const { return std::u16string(EndingLineText(side)); }
};

TEST(EndingScript, ReadsMainAndSideBlocksInTurn) {
  // A block opens with a line holding 0 for main or 1 for side and closes with two empty lines; a
  // single empty line, as between X and Y, belongs to the text.
  Reader r(u"0\nAb\nCd\n\n\n1\nSide\n\n\n0\nX\n\nY\n\n\n0\nZ");
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.mainText(), u"Ab\nCd");
  EXPECT_EQ(r.sideText(), u"");
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.mainText(), u"X\n\nY");
  EXPECT_EQ(r.sideText(), u"Side");
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.mainText(), u"Z");
  EXPECT_EQ(r.sideText(), u"Side") << "a block without side text keeps the last one";
  EXPECT_FALSE(r.next());
}

TEST(EndingScript, SecondSideBlockInARowReplacesTheFirst) {
  Reader r(u"1\nS1 long\n\n\n1\nS2\n\n\n0\nB");
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.sideText(), u"S2");
  EXPECT_EQ(r.mainText(), u"B");
  EXPECT_FALSE(r.next());
}

TEST(EndingScript, ScriptEndingInASideBlockGivesAnEmptyMainBlock) {
  Reader r(u"0\nA\n\n\n1\nS");
  ASSERT_TRUE(r.next());
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.sideText(), u"S");
  EXPECT_EQ(r.mainText(), u"");
  EXPECT_EQ(EndingBlockEnd(r.mainText()), 112);
  EXPECT_FALSE(r.next());
}

TEST(EndingScript, MissingScriptEndsAtOnceAndMeasuresNothing) {
  StoryScriptBuffer empty{};
  Reader r(u"");
  r.script = empty;
  EXPECT_FALSE(r.next());
  EXPECT_EQ(r.readPos, 1);
  EXPECT_EQ(MeasureEndingRoll(empty), 0);
}

TEST(EndingScript, BufferWithoutAnyNulIsReadToItsEndAndCut) {
  StoryScriptBuffer script;
  script.fill(u'A');
  Reader r(u"");
  r.script = script;
  ASSERT_TRUE(r.next());
  // The text is cut one unit short, which leaves room for the closing NUL, yet reading goes on to
  // the end of the buffer.
  EXPECT_EQ(r.mainText().size(), kStoryLineUnits - 1);
  EXPECT_EQ(r.readPos, static_cast<int32_t>(kStoryScriptUnits));
  EXPECT_FALSE(r.next());
  EXPECT_EQ(MeasureEndingRoll(script), 64);
}

TEST(EndingScript, RollMeasure) {
  struct Case {
    std::u16string_view text;
    int32_t length;
  };
  // Unit 0 counts as a text line that swallows the first block's marker.
  const Case cases[] = {
      {u"0\nAb", 128},
      {u"0\nAb\nCd", 192},
      {u"0\nAb\n\nCd", 192 + 48},                                    // an empty line
      {u"0\nAb\n\n\n0\nCd", 128 + 256 + 48 + 64},                    // the block end adds nothing
      {u"0\nAb\n\n\n1\nSide text\n\n\n0\nCd", 128 + 256 + 48 + 64},  // the side block is skipped
      {u"0\nA\n\n\n1\nS", 128},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MeasureEndingRoll(Script(c.text)), c.length) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(EndingScript, BlockTimings) {
  // The end is 64 plus 64 for each text line and 48 for each empty one: "a\n\nb" gives 64 + 64 +
  // 48 + 64 = 240.
  EXPECT_EQ(EndingBlockEnd(u""), 112);
  EXPECT_EQ(EndingBlockEnd(u"a"), 128);
  EXPECT_EQ(EndingBlockEnd(u"a\n\nb"), 240);
  EXPECT_EQ(EndingBlockEnd(u"a\n"), 176);

  const std::pair<int32_t, int32_t> line[] = {{-1, -1},   {0, 0},     {63, 252}, {64, 255},
                                              {192, 255}, {193, 252}, {255, 4},  {256, -1}};
  // Alpha rises by 4 a step, capped at 255, and falls the same way to step 256: at 193 it is 4 *
  // 63 = 252. Outside that span -1 stands for no line.
  for (auto [since, alpha] : line) EXPECT_EQ(EndingLineAlpha(since), alpha) << since;

  const int32_t e = 128;
  const std::pair<int32_t, int32_t> side[] = {{1, 4}, {64, 255}, {e + 128, 255}, {e + 191, 4}, {e + 192, -1}};
  for (auto [t, alpha] : side) EXPECT_EQ(EndingSideAlpha(t, e), alpha) << t;
}

}  // namespace
