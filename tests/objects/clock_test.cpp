// The clock of room 117 run through world frames: which gear rows show, what
// a sun blast sets going for each set of segments, the escape time it keeps
// during the collapse, and its failure ending.
#include "objects/obj_clock.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/world/screen_fade.h"
#include "objects/obj_door.h"
#include "tests/objects/world_frame_fixture.h"

namespace {

using objectstest::StillAttack;

constexpr int kSeGuardSlot = 26;
constexpr int kSeThunderSlot = 36;
constexpr int kSeRumbleSlot = 53;
constexpr int32_t kDefShortHand = 302;
constexpr int32_t kDefLongHand = 304;
constexpr int32_t kDefShortHandDark = 315;
constexpr int32_t kDefLongHandDark = 317;
// Story segments behind the gear kinds 0, 1, 2, and the core boss's.
constexpr int kByteKind0 = 53;
constexpr int kByteKind1 = 52;
constexpr int kByteKind2 = 54;
constexpr int kByteCore = 39;

// Matches the name anywhere in the path, so the folder in front of it does not matter. A path left
// by an earlier case would match too, which is why the looping tests that use this clear the story
// text first.
bool TalkOf(const char* name) { return std::string(STORY_TEXT.path).find(name) != std::string::npos; }

class Clock : public objectstest::ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    {
      maptest::RecordedHooks noPictures;
      ASSERT_TRUE(maptest::LoadRecord(gameMap, maptest::EmptyRoom(36, 16)));
    }
    // These two are globals that outlive the world, so they are zeroed before and after each test.
    // A countdown left above zero would make the next clock start in its collapse behaviour.
    escapeCountdown = 0;
    endingRequest = 0;
    SCREEN_FADE = {};
    SCREEN_QUAKE = {};
    PlacePlayer(300, 500);
  }
  void TearDown() override {
    ObjectsTest::TearDown();
    escapeCountdown = 0;
    endingRequest = 0;
  }
  // The room's door (closed or open) and the clock holding it.
  OBJ_CLOCK* Build(uint8_t doorOpen = 1) {
    // The door has to exist first, because the clock is handed a reference to it.
    door = SpawnObject<OBJ_DOOR>(1.0f, 12.0f, 1, 118, 1.0f, 1.0f, 5, doorOpen);
    auto* clock = SpawnObject<OBJ_CLOCK>(ObjRef::Of(door));
    EXPECT_NE(clock, nullptr);
    return clock;
  }
  // A sun blast over the player until the clock answers it; the frame after
  // is event frame 0.
  void SunBlast(OBJ_CLOCK* clock) {
    StillAttack* blast = Attack(kAttackSunBlast, p.x, p.y, 10, 400);
    // The loop stops on the very frame the clock enters its event, so callers can count event
    // frames from 0 with their next Frame().
    for (int i = 0; i < 3 && clock->state != OBJ_CLOCK::kStateEvent; ++i) Frame();
    ASSERT_EQ(clock->state, OBJ_CLOCK::kStateEvent);
    // The blast is removed once answered, so it cannot set off a second event when the clock is
    // idle again.
    blast->alive = 0;
  }
  static void SetBytes(std::initializer_list<int> bytes) {
    for (int b : bytes) SaveData.byte(b) = 1;
  }

  OBJ_DOOR* door = nullptr;
};

TEST_F(Clock, AGearRowShowsOnlyWhileItsSegmentIsMissing) {
  struct Case {
    int byte;  // 0: none taken
    int hiddenKind;
  };
  // A hidden kind of -1 equals no remainder of three, so the first case expects all rows to show.
  const Case cases[] = {{0, -1}, {kByteKind0, 0}, {kByteKind1, 1}, {kByteKind2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byte);
    ClearWorld();
    // ClearWorld leaves the save bytes as they are, so the segment of the previous case has to be
    // taken back here.
    SaveData.byte(kByteKind0) = SaveData.byte(kByteKind1) = SaveData.byte(kByteKind2) = 0;
    if (c.byte != 0) SaveData.byte(c.byte) = 1;
    OBJ_CLOCK* clock = Build();
    for (int32_t g = 0; g < OBJ_CLOCK::kGearRows; ++g) {
      // The rows repeat the kinds 0, 1, 2. Row 4 is of kind 1, so it is hidden when byte 52 is set
      // and otherwise uses definition 371. A sprite index of 0 stands for no sprite.
      const bool shown = g % 3 != c.hiddenKind;
      for (uint32_t s : clock->gearSprites[g]) {
        ASSERT_EQ(s != 0, shown) << "row " << g;
        if (shown) {
          EXPECT_EQ(nobra::SpritePool[s].defIndex, 370 + g % 3);
        }
      }
    }
    for (uint32_t s : clock->numeralSprites) EXPECT_NE(s, 0u);
  }
}

TEST_F(Clock, OnlyASunBlastStartsTheEventAndAMissingSegmentOnlyFlaresTheGears) {
  OBJ_CLOCK* clock = Build();
  StillAttack* slash = Attack(kAttackSlash, p.x, p.y, 10, 400);
  Frames(3);
  EXPECT_EQ(clock->state, OBJ_CLOCK::kStateIdle);
  // Called directly, past the world's own contact test, to show that the clock itself turns down a
  // wrong attack, an object that is no attack, and null.
  clock->OnContact(slash, 0, 0);
  clock->OnContact(door, 0, 0);
  clock->OnContact(nullptr, 0, 0);
  EXPECT_EQ(clock->state, OBJ_CLOCK::kStateIdle);
  slash->alive = 0;

  // Two of three segments, so kind 2 is still missing. They are set after Build on purpose: a
  // clock built with byte 53 set has no sprites in row 0, and gearSprites[0][0] is read below.
  SetBytes({kByteKind0, kByteKind1});
  SunBlast(clock);
  EXPECT_EQ(sounds.starts(kSeGuardSlot), 1);
  Frame();
  const nobra::Sprite& gear = nobra::SpritePool[clock->gearSprites[0][0]];
  EXPECT_GT(gear.color.a, 2.5f) << "every gear flares";
  // The flare ran its event frame 0 above. These are frames 1 to 79, and the next one, frame 80,
  // returns the clock to idle with its door untouched.
  Frames(79);
  EXPECT_EQ(clock->state, OBJ_CLOCK::kStateEvent);
  Frame();
  EXPECT_EQ(clock->state, OBJ_CLOCK::kStateIdle);
  EXPECT_EQ(clock->life, 1);
  EXPECT_EQ(door->state, 1);
  EXPECT_EQ(SaveData.byte(kSaveByteTimeStop), 0);
}

TEST_F(Clock, WithTheThreeSegmentsItShakesAndOnlyAllFourDuringTheCollapseStopTime) {
  struct Case {
    const char* what;
    bool collapse, core;
    bool stopsTime;
  };
  const Case cases[] = {
      {"outside the collapse", false, false, false},
      {"outside the collapse with the core segment", false, true, false},
      {"collapse, three segments", true, false, false},
      {"collapse, all four", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    ClearStoryText();
    // Must be cleared before Build, since a clock built with this byte set starts in the
    // time-stopped state and would not answer the blast.
    SaveData.byte(kSaveByteTimeStop) = 0;
    SaveData.byte(kByteCore) = c.core ? 1 : 0;
    SetBytes({kByteKind0, kByteKind1, kByteKind2});
    escapeCountdown = c.collapse ? 10000 : 0;
    // A log for each case, so that the counts below do not add up over the four cases.
    test::SoundLog eventSounds;
    // The collapse's room door stays shut until time stops.
    OBJ_CLOCK* clock = Build(c.collapse ? 0 : 1);
    Frames(61);  // past the collapse's opening talk
    SunBlast(clock);
    // The guard sound belongs to the flare with a segment missing, so it must not be heard here.
    EXPECT_EQ(eventSounds.starts(kSeGuardSlot), 0);
    Frames(2);  // event frame 1
    EXPECT_EQ(clock->life, 0) << "dark hands";
    EXPECT_EQ(door->state, 0) << "the door is held shut";
    // Frames 0 and 1 have run, so this covers 2 to 179. The time stop byte has to change on frame
    // 180 exactly, not before.
    Frames(178);  // frame 179
    EXPECT_EQ(SaveData.byte(kSaveByteTimeStop), 0);
    Frame();
    EXPECT_EQ(SaveData.byte(kSaveByteTimeStop), c.stopsTime ? 1 : 0);
    if (c.collapse) {
      // Whatever the event does to the escape time, it must not push it down into the failure
      // ending.
      EXPECT_GE(escapeCountdown, 0.1f);
    }
    Frames(31);  // frame 211
    EXPECT_EQ(door->state, c.stopsTime ? 1 : 0);
    EXPECT_EQ(TalkOf("k156.sty"), c.stopsTime);
    Frames(9);  // frame 220
    if (c.stopsTime) {
      EXPECT_EQ(clock->state, OBJ_CLOCK::kStateEvent) << "the clock stands still for good";
      const float held = escapeCountdown;
      Frames(100);
      EXPECT_FLOAT_EQ(escapeCountdown, held);
      EXPECT_EQ(SCREEN_QUAKE.frames, 0);
    } else {
      EXPECT_EQ(clock->state, OBJ_CLOCK::kStateIdle);
      EXPECT_EQ(clock->life, 1);
      // The door goes back to how it was built: shut in the collapse, open outside it.
      EXPECT_EQ(door->state, c.collapse ? 0 : 1);
      EXPECT_EQ(eventSounds.starts(kSeThunderSlot), 1);
    }
  }
}

TEST_F(Clock, DuringTheCollapseItHoldsThePlayerUntilItHasSpokenAndRunsTheTimeDownEverMoreSlowly) {
  escapeCountdown = 1000;
  OBJ_CLOCK* clock = Build();
  // No frame has run yet: the hold on the player, the endless quake and the rumble all begin while
  // the clock is being built.
  EXPECT_EQ(p.scriptedInput, kScriptedButtons);
  EXPECT_EQ(SCREEN_QUAKE.frames, -1);
  EXPECT_EQ(sounds.starts(kSeRumbleSlot), 1);
  Frame();
  EXPECT_FLOAT_EQ(escapeCountdown, 999);
  // With the frame above this makes 59. The talk starts on the 60th, and the player gets his
  // controls back on that same frame.
  Frames(58);
  EXPECT_EQ(p.scriptedInput, kScriptedButtons);
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
  Frame();
  EXPECT_TRUE(TalkOf("k154.sty"));
  EXPECT_EQ(p.scriptedInput, 0u);

  struct Step {
    float before, after;
  };
  // The loss per frame shrinks with the time left: 1 at 500, 0.5 at 100 and 0.005 at 0.5.
  const Step steps[] = {{500, 499}, {100, 99.5f}, {0.5f, 0.495f}};
  for (const Step& s : steps) {
    // The clock value is set to minus the escape time along with it, since a jump of the countdown
    // alone would leave the hands behind.
    clock->clockValue = -s.before;
    escapeCountdown = s.before;
    Frame();
    EXPECT_FLOAT_EQ(escapeCountdown, s.after) << s.before;
  }
}

TEST_F(Clock, RunningOutEndsInEndingFourAlsoWhileTheGearsFlare) {
  for (bool flaring : {false, true}) {
    SCOPED_TRACE(flaring ? "flaring" : "idle");
    ClearWorld();
    ClearStoryText();
    endingRequest = 0;
    SaveData.byte(kSaveByteCollapseActive) = 1;
    escapeCountdown = 0.104f;
    OBJ_CLOCK* clock = Build();
    // The opening talk comes after 60 frames, so starting at 61 keeps it from being taken for the
    // failure talk.
    clock->power = 61;  // past the opening talk
    if (flaring) {
      // Put straight into event frame 0 without a blast, to show that a running event does not
      // hold back the failure.
      clock->state = OBJ_CLOCK::kStateEvent;
      clock->counter = 0;
    }
    Frame();
    EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
    Frame();
    EXPECT_TRUE(TalkOf("k155.sty"));
    EXPECT_EQ(p.scriptedInput, kScriptedButtons);
    Frame();
    EXPECT_EQ(SCREEN_FADE.fadeLeft, 30);
    // The fade began on the frame before. The ending is asked for 29 frames after that one, while
    // a 30-frame fade is on its last frame.
    Frames(28);
    EXPECT_EQ(endingRequest, 0);
    Frame();
    EXPECT_EQ(endingRequest, 4);
    EXPECT_EQ(SaveData.byte(kSaveByteCollapseActive), 0);
  }
}

TEST_F(Clock, InOrdinaryPlayItCatchesUpWithThePlayTime) {
  SaveData.playFrames = 1000;
  OBJ_CLOCK* clock = Build();
  SaveData.playFrames = 1012;  // a talk froze the world meanwhile
  // The clock was built at 1000, twelve frames behind. It gains thirteen in these ten frames, so
  // it runs faster than the frames until the gap is closed, then goes on by one a frame.
  Frames(10);
  EXPECT_NEAR(clock->clockValue, 1013, 0.01);
  Frame();
  EXPECT_NEAR(clock->clockValue, 1014, 0.01);
  // Sixteen pieces a frame, each shown for four frames.
  EXPECT_EQ(EffectsShowing(kDefShortHand), 4 * 16);
}

// Long play times (21,603,599 frames is 100 hours) move the hands as short
// ones do: ten seconds later both stand elsewhere, where the time says.
TEST_F(Clock, TheHandsTurnWithAPlayTimeOfAnyLength) {
  // Where the hand pieces of a definition now showing stand.
  auto picture = [](int32_t def) {
    std::vector<std::pair<float, float>> at;
    for (const EffectSlot& e : EFFECT_SLOT) {
      const nobra::Sprite& s = nobra::SpritePool[e.sprite];
      if (e.used && s.active && s.defIndex == def) at.emplace_back(s.pos.x, s.pos.y);
    }
    // Sorted because pieces may sit in different effect slots from one moment to the next; only
    // their places are to be compared.
    std::sort(at.begin(), at.end());
    return at;
  };
  // Where a hand stands on the 1440-pixel ring for a clock value: the long
  // hand turns once in 720 frames, the short one in 8640.
  auto expectHandAt = [](float x, uint64_t frames, uint64_t turn) {
    // The remainder is taken on whole numbers, so a long play time loses no precision. For 1000604
    // frames and a turn of 720 the remainder is 524, which gives 720 - 1048 = -328.
    const double want = 720 - 1440.0 * static_cast<double>(frames % turn) / static_cast<double>(turn);
    // Places that differ by whole turns of 1440 pixels are the same place, so the difference is
    // folded to the nearest turn first.
    EXPECT_NEAR(std::remainder(x - want, 1440.0), 0, 0.01) << frames;
  };
  for (uint64_t playFrames : {uint64_t{1000000}, uint64_t{21603599}}) {
    SCOPED_TRACE(playFrames);
    ClearWorld();
    SaveData.playFrames = playFrames;
    OBJ_CLOCK* clock = Build();
    Frames(4);  // each piece shows for four frames
    const auto shortBefore = picture(kDefShortHand), longBefore = picture(kDefLongHand);
    ASSERT_EQ(longBefore.size(), 4u * 16);
    // 600 frames are no full turn of either hand: the long one moves on by 1200 pixels, the short
    // one by 100, so both pictures must differ.
    Frames(600);
    const uint64_t now = playFrames + 604;
    // Compared exactly on purpose. The second case ends at 21604203, an odd number above 2^24,
    // which a float could not hold.
    EXPECT_EQ(clock->clockValue, static_cast<double>(now));
    expectHandAt(clock->LongHandX(), now, 720);
    expectHandAt(clock->ShortHandX(), now, 8640);
    EXPECT_NE(picture(kDefShortHand), shortBefore);
    EXPECT_NE(picture(kDefLongHand), longBefore);
  }
}

TEST_F(Clock, InTheTimeStopItShowsDarkHandsIgnoresBlastsAndGivesTheViewBackWhenLeft) {
  SaveData.byte(kSaveByteTimeStop) = 1;
  SetBytes({kByteKind0, kByteKind1, kByteKind2, kByteCore});
  escapeCountdown = 900;
  OBJ_CLOCK* clock = Build();
  EXPECT_EQ(clock->state, OBJ_CLOCK::kStateTimeStopped);
  // Not sent through SunBlast(), which requires the event to start.
  Attack(kAttackSunBlast, p.x, p.y, 10, 400);
  Frames(5);
  EXPECT_EQ(clock->state, OBJ_CLOCK::kStateTimeStopped);
  EXPECT_FLOAT_EQ(escapeCountdown, 900) << "the time stands still";
  EXPECT_EQ(EffectsShowing(kDefShortHandDark), 4 * 16);
  EXPECT_EQ(EffectsShowing(kDefLongHandDark), 4 * 16);

  // The index is kept because the clock is gone after ClearWorld, while the sprite pool can still
  // be read.
  const uint32_t numeral = clock->numeralSprites[0];
  CAMERA_VIEW.zoomX = 2;
  ClearWorld();
  EXPECT_FLOAT_EQ(CAMERA_VIEW.screenOffsetX, 320);
  EXPECT_FLOAT_EQ(CAMERA_VIEW.screenOffsetY, 260);
  EXPECT_FLOAT_EQ(CAMERA_VIEW.zoomX, 1);
  EXPECT_EQ(nobra::SpritePool[numeral].active, 0);
}

TEST_F(Clock, ADoorThatIsGoneIsNeitherOpenedNorClosed) {
  SetBytes({kByteKind0, kByteKind1, kByteKind2});
  OBJ_CLOCK* clock = Build();
  door->alive = 0;
  // From here on the door pointer must not be read. The clock has to find out through its own
  // reference that the door is gone.
  Frame();  // the world deletes the door
  SunBlast(clock);
  // Goes past event frame 220, on which the clock returns to idle, so every step that would move
  // the door has had its turn.
  Frames(230);
  EXPECT_EQ(clock->state, OBJ_CLOCK::kStateIdle);
}

TEST_F(Clock, WithoutASpriteThereIsNoClock) {
  FillSpritePool();
  // Spawning still yields an object, but it marks itself not alive, so callers cannot take a
  // non-null result for a working clock.
  auto* clock = SpawnObject<OBJ_CLOCK>(ObjRef());
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->alive, 0);
}

}  // namespace
