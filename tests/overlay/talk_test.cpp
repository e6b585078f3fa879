/*
 * Checks talks from script file to balloon. LoadStoryScript fills the shared STORY_TEXT from a
 * file, BeginTalk ties it to a speaker object, and RunTalkStep then advances talkState by frames,
 * reading blocks into the lines of the two balloons. The script must be loaded before the talk
 * begins. Files are written to the headless platform, so a test supplies its own scripts. The
 * balloon's shape, tail and letter count are checked through functions that take plain numbers,
 * and one test looks at the recorded draw calls.
 */
#include <string>
#include <vector>

#include "core/world/obj_table.h"
#include "engine/graphics.h"
#include "game/overlay/game_overlay.h"
#include "game/overlay/talk_balloon.h"
#include "game/overlay/talk_step.h"
#include "platform/gfx.h"
#include "tests/overlay/overlay_fixture.h"

namespace overlaytest {
namespace {

// Copies a balloon's text up to its first zero unit, so an unused line compares equal to an empty
// string.
std::u16string Line(int line) { return std::u16string(STORY_TEXT.lines[line].data()); }

// A world object that does nothing, enough to give a talk an owner that can be spawned, killed and
// deleted.
class Speaker : public OBJ_STATUS {
 public:
  Speaker() : OBJ_STATUS(0) {}
  void Update() override {}
};

using Talk = Overlay;

// A block is a line with the balloon's number, the text, then an empty line. ReadTalkLine returns
// that number, or -1 when there is no block left. Language 1 looks in data/story_e and language 0
// in data/story, which is why b1.sty gives a different line for each.
TEST_F(Talk, ScriptsAreLookedUpByLanguageAndUnmaskedByName) {
  const std::u16string text = u"0\nHello.\n\n";
  platform_.writeFile("data/story_e/b1.sty", MakeStoryScriptFile(text, true));
  platform_.writeFile("data/story/b1.sty", MakeStoryScriptFile(u"1\nJa.\n\n", true));
  platform_.writeFile("data/story_e/plain.txt", MakeStoryScriptFile(text, false));

  struct Case {
    uint8_t language;
    const char* name;
    int line;
    std::u16string expected;
  };
  for (const Case& c : {Case{1, "b1.sty", 0, u"Hello."}, Case{0, "b1.sty", 1, u"Ja."},
                        Case{1, "plain.txt", 0, u"Hello."}, Case{1, "missing.sty", -1, u""}}) {
    SCOPED_TRACE(c.name);
    ConfigData.language = c.language;
    STORY_TEXT.LoadStoryScript(c.name);
    EXPECT_EQ(STORY_TEXT.ReadTalkLine(0), c.line);
    if (c.line >= 0) {
      EXPECT_EQ(Line(c.line), c.expected);
    }
  }
  ConfigData.language = 1;
  STORY_TEXT.LoadStoryScript(std::string(200, 'x'));
  // The path keeps one unit for its terminator, hence the - 1.
  EXPECT_EQ(std::string(STORY_TEXT.path).size(), kStoryPathSize - 1u) << "a long name is cut";
}

TEST_F(Talk, AnOversizedScriptIsCutAtTheBuffer) {
  std::u16string huge = u"0\nfirst\n\n";
  // This second block has no number line and no closing empty line, and alone is twice the script
  // buffer.
  huge += std::u16string(kStoryScriptUnits * 2, u'x');
  platform_.writeFile("data/story_e/big.sty", MakeStoryScriptFile(huge, true));
  STORY_TEXT.LoadStoryScript("big.sty");
  EXPECT_EQ(STORY_TEXT.ReadTalkLine(0), 0);
  EXPECT_EQ(Line(0), u"first");
  EXPECT_EQ(STORY_TEXT.ReadTalkLine(1), 0);
  EXPECT_EQ(Line(0).size(), kStoryLineUnits - 1);
  EXPECT_EQ(STORY_TEXT.ReadTalkLine(1), -1);
}

// A script that cannot be shown whole is named on standard error; what is
// read of it is still shown, and a talk on nothing ends at once.
TEST_F(Talk, AScriptNotShownWholeIsNamed) {
  std::vector<uint8_t> odd = MakeStoryScriptFile(u"0\nHello.\n\n", true);
  // One byte too many leaves half a 16-bit unit at the end; the block before it must still be
  // read.
  odd.push_back(0);
  const std::vector<uint8_t> oversized(kStoryScriptUnits * 2 + 2, 0x30);
  struct Case {
    const char* name;
    std::vector<uint8_t> file;  // none written when empty and the name says missing
    const char* said;           // nullptr: nothing
    int line;
  };
  const Case cases[] = {
      {"sound.sty", MakeStoryScriptFile(u"0\nHello.\n\n", true), nullptr, 0},
      {"missing.sty", {}, "cannot load data/story_e/missing.sty (missing or unreadable)", -1},
      {"empty.sty", {}, "cannot load data/story_e/empty.sty (empty)", -1},
      {"bom_only.sty", MakeStoryScriptFile(u"", true), "cannot load data/story_e/bom_only.sty (empty)", -1},
      {"odd.sty", odd, "cannot load data/story_e/odd.sty (odd length", 0},
      {"oversized.txt", oversized, "cannot load data/story_e/oversized.txt (longer than 32768 bytes", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string_view(c.name) != "missing.sty") platform_.writeFile(std::string("data/story_e/") + c.name, c.file);
    // The capture surrounds the load alone and ends before the checks, so their own output cannot
    // mix with the message.
    testing::internal::CaptureStderr();
    STORY_TEXT.LoadStoryScript(c.name);
    const std::string err = testing::internal::GetCapturedStderr();
    if (c.said == nullptr)
      EXPECT_EQ(err, "");
    else
      EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_EQ(STORY_TEXT.ReadTalkLine(0), c.line);
  }
}

// Three blocks 0, 1, 0: each new block goes to its speaker's balloon while
// the other balloon keeps its text.
TEST_F(Talk, InteractiveTalkReadsOneBlockPerAttackAndFreezesTheWorld) {
  platform_.writeFile("data/story_e/t.sty", MakeStoryScriptFile(u"0\nOne.\n\n1\nTwo.\n\n0\nThree.\n\n", true));
  Speaker* speaker = SpawnObject<Speaker>();
  STORY_TEXT.LoadStoryScript("t.sty");
  // The talk passes through a lead-in, then waits at state 30 for ATTACK between blocks, and
  // closes from 1001 upwards until it is back at 0. The world stays frozen until that last step.
  STORY_TEXT.BeginTalk(speaker, 3, 200, 320, 440, 80, kTalkInteractive);

  auto frame = [](bool attack) {
    buttonsPressed = attack ? kButtonAttack : 0;
    RunTalkStep(gamePlayer, false);
  };
  frame(false);
  EXPECT_EQ(worldFrozen, 1);
  for (int i = 0; i < 27; ++i) frame(true);  // ATTACK does nothing in the lead-in
  // 28 frames have run, one plain and 27 with ATTACK. Had a press been taken early, the state
  // would not be at 29 or a line would already be filled.
  EXPECT_EQ(STORY_TEXT.talkState, 29);
  frame(false);
  EXPECT_EQ(Line(0), u"");
  frame(false);
  EXPECT_EQ(Line(0), u"One.");
  frame(false);
  EXPECT_EQ(STORY_TEXT.talkState, 30) << "waits for ATTACK";
  // The press and the reading are two frames: ATTACK releases the wait, and the next frame fetches
  // the block.
  frame(true);
  frame(false);
  EXPECT_EQ(Line(1), u"Two.");
  EXPECT_EQ(Line(0), u"One.");
  frame(true);
  frame(false);
  EXPECT_EQ(Line(0), u"Three.");
  EXPECT_EQ(Line(1), u"Two.");
  frame(true);
  frame(false);
  // The third press asks for a fourth block, and finding none is what starts the closing.
  EXPECT_EQ(STORY_TEXT.talkState, 1001) << "the end of the script closes the talk";
  for (int i = 0; i < 29; ++i) frame(false);
  EXPECT_EQ(STORY_TEXT.talkState, 0);
  EXPECT_EQ(worldFrozen, 0);
}

TEST_F(Talk, AutomaticTalkShowsABlockEvery240FramesAndOutlivesItsSpeaker) {
  platform_.writeFile("data/story_e/a.sty", MakeStoryScriptFile(u"1\nA.\n\n1\nB.\n\n", true));
  Speaker* speaker = SpawnObject<Speaker>();
  STORY_TEXT.LoadStoryScript("a.sty");
  STORY_TEXT.BeginTalk(speaker, 1, 320, 320, 320, 120, kTalkAutomatic);
  RunTalkStep(gamePlayer, false);
  // An automatic talk leaves the world running, so the speaker can die in the middle of it.
  EXPECT_EQ(worldFrozen, 0);
  RunTalkStep(gamePlayer, false);
  EXPECT_EQ(Line(1), u"A.");
  speaker->alive = 0;
  // The speaker pointer must not be used after this; the talk has to go on without the object.
  UpdateWorld();  // deletes the speaker
  // A. was read on the second step, and 240 steps later B. takes its place. B. gets the same 240:
  // the talk still runs after 239 and is over on the next, with no closing phase.
  for (int i = 0; i < 240; ++i) RunTalkStep(gamePlayer, false);
  EXPECT_EQ(Line(1), u"B.");
  for (int i = 0; i < 239; ++i) RunTalkStep(gamePlayer, false);
  EXPECT_NE(STORY_TEXT.talkState, 0);
  RunTalkStep(gamePlayer, false);
  EXPECT_EQ(STORY_TEXT.talkState, 0);
}

TEST_F(Talk, ClearingTheWorldEndsATalk) {
  platform_.writeFile("data/story_e/a.sty", MakeStoryScriptFile(u"1\nA.\n\n", true));
  STORY_TEXT.LoadStoryScript("a.sty");
  STORY_TEXT.BeginTalk(SpawnObject<Speaker>(), 1, 320, 320, 320, 120, kTalkAutomatic);
  RunTalkStep(gamePlayer, false);
  ClearWorld();
  EXPECT_EQ(STORY_TEXT.talkState, 0);
  EXPECT_FALSE(STORY_TEXT.speaker);
}

// The balloon is 150 wider than its text and centred on the anchor, then pushed in to 5 on the
// left and 635 on the right. Anchor 20 with width 300 spans 450, from -205, and moves to 5..455.
// With width 700 it cannot fit: the right limit is applied last and wins, leaving the left at
// -215. The bottom is 128 below the anchor, 80 + 128 = 208.
TEST(TalkBalloon, IsClampedToTheScreenEdges) {
  struct Case {
    float anchorX, width, left, right;
  };
  for (const Case& c :
       {Case{320, 100, 195, 445}, Case{20, 300, 5, 455}, Case{620, 300, 185, 635}, Case{320, 700, -215, 635}}) {
    BalloonShape b = BalloonGeometry(c.anchorX, 80, c.width, false, 0, 0);
    EXPECT_EQ(b.left, c.left) << c.anchorX << " " << c.width;
    EXPECT_EQ(b.right, c.right) << c.anchorX << " " << c.width;
    EXPECT_EQ(b.bottom, 208);
  }
}

// The first base point sits 20 from the middle of the chosen edge, going clockwise: 300 on top,
// 340 at the bottom, and 264 + 20 = 284 on the left. A target inside the balloon gets no tail, nor
// do the ones at y 500 and x -5. A tail adds three points to the outline.
TEST(TalkBalloon, TailGoesOnTheEdgeFacingTheTarget) {
  struct Case {
    float targetX, targetY;
    bool tail;
    float baseX, baseY;  // first base point
  };
  // Balloon from (245, 200) to (395, 328), anchor (320, 200).
  for (const Case& c : {Case{320, 100, true, 300, 200}, Case{320, 400, true, 340, 328}, Case{100, 260, true, 245, 284},
                        Case{600, 260, true, 395, 244}, Case{320, 260, false, 0, 0}, Case{320, 500, false, 0, 0},
                        Case{-5, 100, false, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.targetX << "," << c.targetY);
    BalloonShape b = BalloonGeometry(320, 200, 0, true, c.targetX, c.targetY);
    EXPECT_EQ(b.tail, c.tail);
    EXPECT_EQ(b.outlineCount, c.tail ? 12u : 9u);
    if (c.tail) {
      EXPECT_EQ(b.tailBase[0].x, c.baseX);
      EXPECT_EQ(b.tailBase[0].y, c.baseY);
    }
  }
  EXPECT_FALSE(BalloonGeometry(320, 200, 0, false, 320, 100).tail) << "no sprite, no tail";
}

// The tail points at the sprite's position whether or not the sprite is
// still active: a speaker that vanished mid-talk keeps its tail on screen.
TEST_F(Talk, TailFollowsAnInactiveSpeakerSprite) {
  namespace headless = platform::gfx::headless;
  const int32_t sprite = 200;
  nobra::SpritePool[sprite].active = 0;
  nobra::SpritePool[sprite].pos = {320, 40, 0};
  // With an identity view the sprite's position is its place on screen, so 40 lies above the
  // balloon's top at 200 and calls for a tail.
  nobra::Graphics.viewMatrix = nobra::identityMatrix();
  STORY_TEXT.balloonAnchor[1][0] = 320;
  STORY_TEXT.balloonAnchor[1][1] = 200;
  STORY_TEXT.lines[1][0] = u'A';
  STORY_TEXT.lines[1][1] = 0;
  headless::clearRecord();
  DrawTalkBalloon(sprite, 1, true);
  int triangles = 0;
  for (const auto& draw : headless::drawCalls())
    if (draw.primitiveCount == 1 && draw.vertices.size() == 3) ++triangles;
  EXPECT_EQ(triangles, 1) << "one tail triangle";
}

// The length is 1 + frame / 2, capped at the text: frame 19 gives 1 + 9 = 10. An empty text stays
// at 0 despite the leading 1.
TEST(TalkBalloon, RevealsOneCharacterEverySecondFrame) {
  EXPECT_EQ(RevealedLength(0, 10), 1);
  EXPECT_EQ(RevealedLength(1, 10), 1);
  EXPECT_EQ(RevealedLength(2, 10), 2);
  EXPECT_EQ(RevealedLength(19, 10), 10);
  EXPECT_EQ(RevealedLength(20, 10), 10);
  EXPECT_EQ(RevealedLength(5000, 10), 10);
  EXPECT_EQ(RevealedLength(0, 0), 0);
}

}  // namespace
}  // namespace overlaytest
