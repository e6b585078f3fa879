// The peaceful characters in the arena: the cat and the ZONDE field, the
// demon's first sight and touch, the oracle's touch and its sun-blast event,
// and the observer's remains.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bosses/observer/observer_remains.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "engine/graphics.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "guardians/characters/cat.h"
#include "guardians/characters/demon.h"
#include "guardians/characters/oracle.h"
#include "objects/item_pickups.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using enemytest::MakeHitSprite;
using enemytest::TestAttack;

constexpr int kSeMeow = 45;

// True only while a talk is running and its file name is exactly `script`. The leading slash makes
// the whole last path component count, so "d1.sty" cannot match a longer name that merely ends
// that way. The length check has to come before the compare, because the unsigned subtraction
// would wrap round on a shorter path.
bool TalkIs(const char* script) {
  const std::string path = STORY_TEXT.path;
  const std::string tail = std::string("/") + script;
  return STORY_TEXT.talkState != kTalkIdle && path.size() >= tail.size() &&
         path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}

// Looks a segment up by its pickup index among the live objects. Null means it is not in the room,
// which the tests use to show that a reward has not appeared too early.
ITEM_SEGMENT* SegmentOf(int32_t index) {
  for (ITEM_SEGMENT* s : test::FindObjects<ITEM_SEGMENT>())
    if (s->pickupIndex == index) return s;
  return nullptr;
}

// A ZONDE observation field: its main sprite in category 0x2000, reaching
// `radius` pixels round its point.
class ZondeField : public OBJ_STATUS {
 public:
  ZondeField(float worldX, float worldY, float radius) : OBJ_STATUS(0) {
    x = worldX;
    y = worldY;
    halfWidth = halfHeight = radius;
    mainSprite = MakeHitSprite(worldX, worldY, kWordZonde, 1);
    // Without a hit sprite the field could not reach anything, so it marks itself dead instead of
    // standing in the room without effect.
    if (mainSprite == 0) alive = 0;
  }
};

using StoryCharacterTest = BossTest;

// ---- The cat

TEST_F(StoryCharacterTest, AZondeFieldWearsTheCatOutAndSegment48AppearsAboveIt) {
  ENE_CAT* cat = SpawnObject<ENE_CAT>(27.0f, 6.0f);
  ASSERT_NE(cat, nullptr);
  // Time to drop to the floor. The checks that follow assume a cat that has already landed.
  Step(40);
  ASSERT_FLOAT_EQ(cat->y + cat->halfHeight, kArenaFloorTop) << "it stands on the floor";
  // A field over the whole arena: the cat cannot run out of it.
  SpawnObject<ZondeField>(cat->x, cat->y, 5000.0f);
  int frames = 0;
  float topSpeed = 0;
  // Counts the frames until the stamina is gone. The cap of 400 ends the loop if the cat stops
  // tiring, and the count check below then fails instead of the test hanging.
  while (cat->life > 0 && frames < 400) {
    Step();
    ++frames;
    topSpeed = std::max(topSpeed, cat->speed);
  }
  EXPECT_EQ(frames, kCatStamina);
  EXPECT_EQ(SaveData.byte(kSaveByteCatCaught), 1);
  EXPECT_GT(topSpeed, 10) << "the more tired, the faster";
  // The sprite's scale also holds the ring projection's scale at the cat's position. Dividing by
  // it leaves the cat's own shrink factor, and the absolute value ignores any mirroring.
  const float ringScale = gameMap.ProjectToRing(cat->x, cat->y).scale;
  EXPECT_NEAR(std::fabs(nobra::SpritePool[cat->mainSprite].scale.y) / ringScale, 0.4f, 0.01f) << "shrunk";
  EXPECT_NEAR(cat->halfWidth, 4, 0.05f);
  // Copied now because the cat is removed in the same frame its segment appears, so its fields
  // must not be read after that.
  const float gaveOutX = cat->x, gaveOutY = cat->y;
  // 59 frames with nothing, then the single Step further down is the 60th and brings the segment.
  // Splitting the wait pins the exact frame.
  Step(59);
  EXPECT_EQ(SegmentOf(kCatSegment), nullptr);
  EXPECT_FLOAT_EQ(cat->x, gaveOutX) << "a worn-out cat stays put";
  Step();
  ITEM_SEGMENT* segment = SegmentOf(kCatSegment);
  ASSERT_NE(segment, nullptr) << "60 frames after it gave out";
  EXPECT_EQ(test::CountObjects<ENE_CAT>(), 0);
  EXPECT_FLOAT_EQ(segment->x, gaveOutX);
  EXPECT_FLOAT_EQ(segment->y, gaveOutY - 56);
}

TEST_F(StoryCharacterTest, TheCatTiresOnlyInsideTheFieldAndRestsBackAPointAFrame) {
  ENE_CAT* cat = SpawnObject<ENE_CAT>(27.0f, 6.0f);
  Step(40);
  EXPECT_FALSE(cat->Frightened());
  Step(100);
  EXPECT_EQ(cat->life, kCatStamina) << "never tires on its own";
  // A field that just misses it, then one that reaches it.
  ZondeField* far = SpawnObject<ZondeField>(cat->x + 100, cat->y, 99.0f);
  // Asked without a Step in between, so the answer comes from the field's position and reach
  // alone: 100 pixels away with a reach of 99 falls one short.
  EXPECT_FALSE(cat->Frightened());
  far->alive = 0;
  Step();
  ZondeField* near = SpawnObject<ZondeField>(cat->x, cat->y, 200.0f);
  Step(20);
  EXPECT_EQ(cat->life, kCatStamina - 20);
  near->alive = 0;
  Step();  // the world takes the field away in this pass
  // Read after the removal pass, so the count of rested frames starts from a known value whatever
  // that pass did to the stamina.
  const int32_t rested = cat->life;
  Step(15);
  EXPECT_EQ(cat->life, rested + 15);
  // About 20 points were lost and 15 are back, so 30 more frames would overshoot. This is what
  // exercises the upper limit.
  Step(30);
  EXPECT_EQ(cat->life, kCatStamina) << "no more than its full stamina";
}

TEST_F(StoryCharacterTest, TheCatMeowsOnceUntilThePlayerWalksOff) {
  ENE_CAT* cat = SpawnObject<ENE_CAT>(27.0f, 6.0f);
  Step(40);
  const int before = sounds.starts(kSeMeow);
  // The cat's eye level is 8 pixels above its feet.
  struct Visit {
    float dx;
    // Running total since `before`, not the meows of this visit. The visits share one cat and
    // build on each other, so their order matters.
    int meows;
    // 1 from the meow until the player is far enough away. At 5 the cat meows; -5, 60 and 0 stay
    // silent because the state is still 1; 90 clears it, so the visit at 2 meows again. The gap
    // between the meowing and the clearing distance keeps a player who hovers nearby from setting
    // it off repeatedly.
    uint8_t state;
  } visits[] = {{30, 0, 0}, {5, 1, 1}, {-5, 1, 1}, {60, 1, 1}, {0, 1, 1}, {90, 1, 0}, {2, 2, 1}};
  for (const Visit& v : visits) {
    PutPlayerBody(cat->x + v.dx, cat->y - 8);
    Step();
    EXPECT_EQ(sounds.starts(kSeMeow) - before, v.meows) << v.dx;
    EXPECT_EQ(cat->state, v.state) << v.dx;
  }
  EXPECT_EQ(SaveData.byte(kSaveByteCatMet), 1);
}

TEST_F(StoryCharacterTest, TheCatTurnsAwayFromThePlayerWhenItLands) {
  ENE_CAT* cat = SpawnObject<ENE_CAT>(27.0f, 6.0f);
  PutPlayerBody(cat->x - 200, kStandingY);
  Step(40);
  EXPECT_EQ(cat->facing, 0) << "player on its left: it faces right";
  // The cat is already on the floor here, so a single frame is enough for it to turn to the other
  // side.
  PutPlayerBody(cat->x + 200, kStandingY);
  Step();
  EXPECT_EQ(cat->facing, 1);
  EXPECT_LT(nobra::SpritePool[cat->mainSprite].scale.x, 0) << "drawn mirrored";
}

// ---- The demon

class DemonTest : public StoryCharacterTest {
 protected:
  ENE_DEAMON* demon = nullptr;
  void SetUp() override {
    StoryCharacterTest::SetUp();
    demon = SpawnObject<ENE_DEAMON>(5.0f, 4.0f);
    ASSERT_NE(demon, nullptr);
  }
};

TEST_F(DemonTest, ItsFirstSightLocksThePlayerPansTalksAtFrame120AndFreesHimAt240) {
  // From the lower door, 1146 pixels below: too far.
  PutPlayerBody(demon->x + 300, demon->y + 1146);
  Step(10);
  // The demon's `life` serves as the frame timer of its first sight, and 0 means the scene has not
  // begun.
  EXPECT_EQ(demon->life, 0);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  PutPlayerBody(demon->x + 300, demon->y + 999);
  Step();
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);
  EXPECT_FLOAT_EQ(CAMERA_TARGET.targetX, demon->x);
  EXPECT_FLOAT_EQ(CAMERA_TARGET.targetY, 320);
  EXPECT_EQ(CAMERA_TARGET.panFrames, 120);
  // The Step that started the scene was frame 1, so this reaches 119 and the next one 120. One
  // more gives 121, the later 118 give 239, and the last Step gives 240.
  Step(118);
  EXPECT_FALSE(TalkIs("d1.sty"));
  Step();
  EXPECT_TRUE(TalkIs("d1.sty")) << "at frame 120";
  EndStoryTalk();
  Step();
  EXPECT_FLOAT_EQ(CAMERA_TARGET.targetX, gamePlayer.x) << "back to the player at 121";
  Step(118);
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);
  EXPECT_EQ(SaveData.byte(kSaveByteDeamonSeen), 0);
  Step();
  EXPECT_EQ(gamePlayer.scriptedInput, 0u) << "free at 240";
  EXPECT_EQ(SaveData.byte(kSaveByteDeamonSeen), 1);
  // The timer must stand still once the scene is over, although the player is still within sight.
  const int32_t timer = demon->life;
  Step(30);
  EXPECT_EQ(demon->life, timer) << "once";
}

TEST_F(DemonTest, AnEarlierFirstSightIsNotRepeated) {
  // Set after SetUp has made the demon but before its first update, so the byte has to be looked
  // at while the demon runs, not only when it is made.
  SaveData.byte(kSaveByteDeamonSeen) = 1;
  PutPlayerBody(demon->x + 300, demon->y);
  Step(200);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
}

TEST_F(DemonTest, ATouchWithin40By30TalksFadesItAndLeavesSegment47) {
  // Keeps the first sight from starting, since the player is placed well within its range and its
  // lock and talk would get in the way.
  SaveData.byte(kSaveByteDeamonSeen) = 1;
  struct Reach {
    // Both limits are exclusive: exactly 40 across or exactly 30 down does not touch, while 39.5
    // and 29.5 together do. The touching case stands last because the state stays at 1 afterwards.
    float dx, dy;
    bool touches;
  } reaches[] = {{40, 0, false}, {0, 30, false}, {-40, 0, false}, {39.5f, 29.5f, true}};
  for (const Reach& r : reaches) {
    PutPlayerBody(demon->x + r.dx, demon->y + r.dy);
    Step();
    EXPECT_EQ(demon->state, r.touches ? 1 : 0) << r.dx << "," << r.dy;
  }
  EXPECT_TRUE(TalkIs("d2.sty"));
  EndStoryTalk();
  // The touch happened in the loop's last Step. The 59 frames here and the one below make the 60
  // after which the byte is set and the segment appears.
  Step(59);
  EXPECT_EQ(SegmentOf(kDeamonSegment), nullptr);
  EXPECT_EQ(SaveData.byte(kSaveByteDeamonTouched), 0);
  Step();
  EXPECT_EQ(SaveData.byte(kSaveByteDeamonTouched), 1);
  ITEM_SEGMENT* segment = SegmentOf(kDeamonSegment);
  ASSERT_NE(segment, nullptr);
  EXPECT_FLOAT_EQ(segment->x, 5 * 40 + 20);
  EXPECT_FLOAT_EQ(segment->y, 3 * 40 + 20);
  EXPECT_FLOAT_EQ(nobra::SpritePool[demon->mainSprite].color.a, 0) << "faded out";
}

TEST_F(DemonTest, ItFacesThePlayerAndARoomLeftInItsFirstSightUnlocksHim) {
  PutPlayerBody(demon->x - 100, demon->y);
  Step();
  EXPECT_LT(nobra::SpritePool[demon->mainSprite].scale.x, 0);
  PutPlayerBody(demon->x + 100, demon->y);
  Step();
  EXPECT_GT(nobra::SpritePool[demon->mainSprite].scale.x, 0);
  ASSERT_EQ(gamePlayer.scriptedInput, kScriptedButtons);
  // The scene is only two frames old, so its own release at frame 240 never comes. Removing the
  // demon has to free the player, or he would stay locked in the next room.
  ClearWorld();
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
}

// ---- The oracle

class OracleTest : public StoryCharacterTest {
 protected:
  ENE_ORACLE* oracle = nullptr;
  // Where the player stands when the oracle is made. The x of 333 is deliberately off the centre
  // of column 8, so the re-entry test can tell the tile's centre from the raw position.
  float entryX = 0, entryY = 0;
  void SetUp() override {
    StoryCharacterTest::SetUp();
    // Entered at tile (8, 11); the oracle floats at (25, 8).
    entryX = 8 * 40 + 13;
    entryY = kStandingY;
    PutPlayerBody(entryX, entryY);
    // Must come after the player is placed: the oracle keeps his position at this moment as its
    // entry point. The tests move him away before the first Step and still strike the old spot.
    oracle = SpawnObject<ENE_ORACLE>(25.0f, 8.0f);
    ASSERT_NE(oracle, nullptr);
    SaveData.roomId = 311;
  }
  // A sun blast, or another kind, over one point.
  void Strike(int32_t kind, float atX, float atY) {
    // Lives for one Step only and is then marked dead, so a blow cannot carry over into the next
    // check.
    TestAttack* blast = SpawnObject<TestAttack>(kind, 100, 0, atX, atY, 20.0f);
    Step();
    blast->alive = 0;
  }
};

TEST_F(OracleTest, ATouchTalksFadesTheRingsAndLeavesSegment49) {
  PutPlayerBody(oracle->x + 10, oracle->y + 10);
  Step();
  EXPECT_EQ(oracle->state, 1);
  EXPECT_TRUE(TalkIs("o2.sty"));
  EndStoryTalk();
  // The touch Step is not counted: 59 frames without a segment, and the next one brings it.
  Step(59);
  EXPECT_EQ(SegmentOf(kOracleSegment), nullptr);
  Step();
  EXPECT_EQ(SaveData.byte(kSaveByteOracleTouched), 1);
  ASSERT_NE(SegmentOf(kOracleSegment), nullptr);
  const nobra::Sprite* ring = nobra::GetSprite(static_cast<int32_t>(oracle->ringParents[0].index));
  ASSERT_NE(ring, nullptr);
  Step(30);
  EXPECT_FLOAT_EQ(ring->scale.x, 10) << "the rings widened tenfold";
  // A sun blast afterwards does nothing.
  Strike(kAttackSunBlast, entryX, entryY);
  // A touched oracle no longer answers a blast on the entry point, so the touch and the event
  // exclude each other in this order.
  EXPECT_EQ(oracle->eventTimer, 0);
}

TEST_F(OracleTest, OnlyASunBlastOnTheEntryPointStartsTheEvent) {
  // Far from both the oracle and the entry point, so no touch gets in the way and the event can
  // only depend on where the blast lands.
  PutPlayerBody(oracle->x + 300, kStandingY);
  Strike(kAttackSunBlast, oracle->x, oracle->y);
  EXPECT_EQ(oracle->eventTimer, 0) << "not on the oracle itself";
  for (int32_t kind : {kAttackSlash, kAttackKnife, kAttackForceField}) {
    Strike(kind, entryX, entryY);
    EXPECT_EQ(oracle->eventTimer, 0) << kind;
  }
  Strike(kAttackSunBlast, entryX, entryY);
  EXPECT_EQ(oracle->eventTimer, 1);
  EXPECT_EQ(SaveData.byte(kSaveByteOracleEvent), 2) << "at the hit, before the talk";
}

TEST_F(OracleTest, TheEventTalksSqueezesTheScreenAndReentersTheRoomAtTheEntryTile) {
  PutPlayerBody(oracle->x + 300, kStandingY);
  Strike(kAttackSunBlast, entryX, entryY);
  ASSERT_EQ(oracle->eventTimer, 1);
  // Event frame k runs in the k-th step from here.
  Step();
  EXPECT_EQ(oracle->state, kOracleEventState);
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);
  // Ends at event frame 60. The later steps reach 180 for the talk, 181 for the screen capture,
  // 230 for the wide flat picture, 250 for its vanishing and 251 for the room change.
  Step(59);
  EXPECT_FLOAT_EQ(CAMERA_TARGET.targetX, oracle->x);
  EXPECT_EQ(CAMERA_TARGET.panFrames, 121);
  Step(120);
  EXPECT_TRUE(TalkIs("o1.sty")) << "at event frame 180";
  EXPECT_FLOAT_EQ(STORY_TEXT.balloonAnchor[1][0], 320);
  EndStoryTalk();
  Step();
  EXPECT_EQ(captureTarget, 1);
  // A fixed sprite slot, read by number because it must also be checked after ClearWorld has
  // removed the oracle.
  const nobra::Sprite& screen = nobra::SpritePool[7302];
  EXPECT_TRUE(screen.active);
  EXPECT_EQ(screen.defIndex, 502);
  Step(49);
  EXPECT_NEAR(screen.scale.x, 2, 0.01f) << "stretched wide";
  EXPECT_NEAR(screen.scale.y, 0.01f, 0.01f) << "and flat";
  Step(20);
  EXPECT_NEAR(screen.scale.x, 0, 0.01f) << "the line gone";
  EXPECT_EQ(ROOM_CHANGE.timer, 0);
  Step();
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_EQ(ROOM_CHANGE.timer, 15);
  EXPECT_EQ(ROOM_CHANGE.room, 311);
  // The entry point is snapped to its tile rather than restored: x 333 lies in column 8 and
  // becomes 340, and a y in row 11 becomes 446.
  EXPECT_FLOAT_EQ(ROOM_CHANGE.x, 8 * 40 + 20);
  EXPECT_FLOAT_EQ(ROOM_CHANGE.y, std::floor(entryY / 40) * 40 + 6);
  ClearWorld();
  EXPECT_EQ(captureTarget, 0) << "the room's end gives the screen back";
  EXPECT_FALSE(nobra::SpritePool[7302].active);
}

TEST_F(OracleTest, TheRingsScrollTheirStripAPixelAFrame) {
  // Turns texture coordinates back into pixels. When slot 6 is absent or has no width, 1 stands
  // in, which avoids an out-of-range read and a factor of zero.
  const float width =
      static_cast<float>(nobra::Graphics.textureSlots.size() > 6 && nobra::Graphics.textureSlots[6].width > 0
                             ? nobra::Graphics.textureSlots[6].width
                             : 1);
  struct Case {
    int32_t counter;
    int32_t segment;
    // The cases fit 402 + (counter + 20 * segment) mod 120. For counter 25 and segment 5 that is
    // 125 mod 120 = 5, giving 407, and counter 119 gives 521, the last position before the strip
    // wraps.
    float left;  // texture pixels
  } cases[] = {{0, 0, 402}, {5, 0, 407}, {20, 0, 422}, {25, 5, 407}, {119, 0, 521}};
  for (const Case& c : cases) {
    // Writes into the shared sprite definition table, so the result is read from there and no
    // oracle has to exist.
    ScrollOracleRingSegments(c.counter);
    const nobra::SpriteDef& d = nobra::SpriteDefTable[static_cast<size_t>(kDefOracleRing + c.segment)];
    EXPECT_NEAR(d.vertices[0].u * width, c.left, 0.01f) << c.counter;
    EXPECT_NEAR((d.vertices[1].u - d.vertices[0].u) * width, 20, 0.01f);
  }
}

// ---- The observer's remains

TEST_F(StoryCharacterTest, TheRemainsSpeakOnceAfterSegment43IsTaken) {
  BOSS_OBSERVER_DEAD* remains = SpawnObject<BOSS_OBSERVER_DEAD>(24.0f, 10.0f);
  ASSERT_NE(remains, nullptr);
  // Looked up before any Step, so the remains must put the segment out while they are being made.
  ITEM_SEGMENT* segment = SegmentOf(kObserverSegment);
  ASSERT_NE(segment, nullptr);
  EXPECT_FLOAT_EQ(segment->x, remains->x);
  EXPECT_FLOAT_EQ(segment->y, remains->y - 20);
  Step(30);
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
  // Each pickup has its own taken byte at the base plus its index. Setting it by hand stands for
  // the player picking the segment up.
  SaveData.byte(kSaveBytePickupTaken + kObserverSegment) = 1;
  Step();
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
  Step();
  EXPECT_TRUE(TalkIs("k157.sty")) << "on the second update after the taking";
  EndStoryTalk();
  Step(100);
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle) << "and never again";
}

TEST_F(StoryCharacterTest, RemainsMetWithTheSegmentTakenStaySilentAndShowNoPickup) {
  SaveData.byte(kSaveBytePickupTaken + kObserverSegment) = 1;
  BOSS_OBSERVER_DEAD* remains = SpawnObject<BOSS_OBSERVER_DEAD>(24.0f, 10.0f);
  ASSERT_NE(remains, nullptr);
  // The byte was already set when the remains were made, so they start in state 1 straight away,
  // and the 60 frames after that must bring neither a talk nor a segment.
  EXPECT_EQ(remains->state, 1);
  Step(60);
  EXPECT_EQ(SegmentOf(kObserverSegment), nullptr);
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
}

}  // namespace
}  // namespace bosstest
