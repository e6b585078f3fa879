// The dividing gate itself in an arena shaped like room 204: its parts on
// the ring, the intro, the held thresholds and phase changes, the record,
// the death and its attack schedule.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/divide_gate/divide_gate.h"
#include "bosses/divide_gate/divide_gate_schedule.h"
#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using enemytest::TestAttack;

// Room 204's arena: 40 columns, the floor's surface at y 840 (rows 21-22),
// open above it.
constexpr int32_t kGateColumns = 40;
constexpr int32_t kGateRows = 23;
constexpr int32_t kGateFloorRow = 21;
// The floor's surface at 21 * 40 = 840 less the 34 of his box's half height gives 806.
constexpr float kGateStandingY = kGateFloorRow * 40 - 34;
// The centre of tile (26, 8), which is (1060, 340), the tile that Gate() spawns on.
constexpr float kGateX = 26 * 40 + 20;
constexpr float kGateY = 8 * 40 + 20;

class DivideGateBossTest : public BossTest {
 protected:
  void SetUp() override {
    // The base class loads its own arena first, so this room has to be loaded after it to be the
    // map the tests run in.
    BossTest::SetUp();
    MapFileRecord room = maptest::EmptyRoom(kGateColumns, kGateRows);
    for (int32_t c = 0; c < kGateColumns; ++c)
      for (int32_t r = kGateFloorRow; r < kGateRows; ++r) maptest::CellAt(room, c, r) = MapCell{0, 1, 1, 0};
    maptest::RecordedHooks noPictures;
    ASSERT_TRUE(maptest::LoadRecord(gameMap, room));
    // 600 pixels left of the gate's tile, well outside the 100 pixels at which the intro wakes.
    PutPlayerBody(kGateX - 600, kGateStandingY);
  }

  // The gate with its two doors, as the room's set-up leaves it.
  BOSS_DIVIDEGATE* Gate() {
    BOSS_DIVIDEGATE* gate = SpawnObject<BOSS_DIVIDEGATE>(26.0f, 8.0f);
    entry = ObjRef::Of(SpawnObject<OBJ_DOOR>(1.0f, 20.0f, uint8_t{1}, 203, 38.0f, 20.0f, 0, uint8_t{1}));
    exit = ObjRef::Of(SpawnObject<OBJ_DOOR>(38.0f, 20.0f, uint8_t{1}, 205, 1.0f, 20.0f, 1, uint8_t{0}));
    // The gate closes and later opens the doors through these two fields. The fixture's own
    // references let a test look at the doors after the gate has been removed.
    gate->entryDoor() = entry;
    gate->exitDoor() = exit;
    return gate;
  }
  // The gate after its intro, the player standing `offset` from it.
  BOSS_DIVIDEGATE* GateInFight(float offset = -60) {
    BOSS_DIVIDEGATE* gate = Gate();
    PutPlayerBody(kGateX + offset, kGateStandingY);
    gamePlayer.jumpState = 0;
    // The intro holds while the player is in the air and again while its talk runs, so he is
    // grounded above and the talk is ended as soon as it shows. An offset within 100 pixels wakes
    // it, and the bound of 200 frames keeps a gate that never wakes from hanging the test.
    for (int i = 0; i < 200 && gate->fightState == 0; ++i) {
      Step();
      if (STORY_TEXT.talkState != kTalkIdle) EndStoryTalk();
    }
    return gate;
  }
  // Runs until the gate leaves the state it is in; the frames it took.
  int RunState(BOSS_DIVIDEGATE* gate) {
    const uint8_t state = gate->fightState;
    int frames = 0;
    // The bound turns a state that never ends into a wrong frame count instead of a hang. It lies
    // well above the longest state tested here, 1040 frames.
    while (gate->fightState == state && frames < 2000) {
      Step();
      ++frames;
    }
    return frames;
  }
  // Brings the gate to the start of a state with life to spare for it.
  void StartState(BOSS_DIVIDEGATE* gate, uint8_t state, int32_t counter = 0) {
    // Writes the fields directly, so the next Step runs the state's frame numbered by the counter.
    // The life chosen lies inside the phase's own band (above 2000, above 1000, or below that), so
    // no threshold is crossed by accident. A test that needs another life must set it after this
    // call.
    gate->fightState = state;
    gate->counter = counter;
    gate->life = state < 10 ? 3000 : state < 20 ? 1500 : 500;
  }

  ObjRef entry, exit;
};

TEST_F(DivideGateBossTest, ItsWallsCapsAndCannonsStandOnTheRingWhereTheirHalfPutsThem) {
  BOSS_DIVIDEGATE* gate = Gate();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->life, 3000);
  // Each half is moved along a different axis by an uneven amount, so a part that followed the
  // wrong half, or stayed where it was spawned, would miss its expected place.
  gate->upperHalfX += 333;
  gate->lowerHalfY += 55;
  Step();
  auto expectOnRing = [&](uint32_t sprite, float worldX, float worldY, float depth) {
    ASSERT_NE(sprite, 0u);
    nobra::Sprite& s = nobra::SpritePool[sprite];
    ASSERT_TRUE(nobra::ComputeSpriteTransform(s, true));
    // The expected point comes from the ring projection and the actual one from the translation
    // row of the sprite's world matrix, which has to be computed first.
    const RingPoint at = ProjectToRing(worldX, worldY);
    EXPECT_NEAR(s.world.m[3][0], at.screenX, 0.05f) << worldX << ", " << worldY;
    EXPECT_NEAR(s.world.m[3][1], at.screenY, 0.05f) << worldX << ", " << worldY;
    EXPECT_NEAR(s.world.m[3][2], depth, 1e-4f);
  };
  const float ux = gate->upperHalfX, uy = gate->upperHalfY, lx = gate->lowerHalfX, ly = gate->lowerHalfY;
  EXPECT_FLOAT_EQ(ux, kGateX + 333);
  EXPECT_FLOAT_EQ(uy, kGateY - 60);
  EXPECT_FLOAT_EQ(lx, kGateX + 80);
  EXPECT_FLOAT_EQ(ly, kGateY + 60 + 55);
  for (int i : {0, 3, 9}) {
    // Ten walls 160 pixels apart fill the 1600-pixel ring. Indices 0, 3 and 9 sample its start,
    // its middle and its last wall, and each wall has a cap 40 pixels to either side.
    const float along = 160.0f * static_cast<float>(i);
    expectOnRing(gate->upperWallSprites[i], ux + along, uy, 0.59f);
    expectOnRing(gate->lowerWallSprites[i], lx + along, ly, 0.61f);
    expectOnRing(gate->upperCapSprites[2 * i], ux + along - 40, uy, 0.591f);
    expectOnRing(gate->lowerCapSprites[2 * i + 1], lx + along + 40, ly, 0.611f);
    // A cannon stands halfway to the next wall. For i = 3 that is 1393 + 480 + 80 = 1953, past the
    // end of the ring, so the expected value must be wrapped too.
    EXPECT_FLOAT_EQ(gate->upperCannons[i].x, WrapIntoRing(ux + along + 80, 1600));
    EXPECT_FLOAT_EQ(gate->lowerCannons[i].y, ly);
  }
  // Scaled as the ring is there: a wall's width is its 80 pixels at the
  // ring scale of its half.
  nobra::Sprite& wall = nobra::SpritePool[gate->lowerWallSprites[0]];
  const float k = ProjectToRing(lx, ly).scale;
  // The length of the matrix's first row is the horizontal scale whatever the wall's rotation.
  EXPECT_NEAR(std::hypot(wall.world.m[0][0], wall.world.m[0][1]), k, 1e-4f);
}

TEST_F(DivideGateBossTest, TheIntroWakesAtARawHundredPixelsAndTheFightStartsAfterItsTalk) {
  struct Case {
    float offset;
    bool wakes;
  } cases[] = {{-100, true}, {-100.5f, false}, {100, true}, {kGateColumns * 40 - 50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    BOSS_DIVIDEGATE* gate = Gate();
    PutPlayerBody(kGateX + c.offset, kGateStandingY);
    gamePlayer.jumpState = 1;
    Step(3);
    EXPECT_EQ(gate->counter, c.wakes ? 1 : 0) << "held at 1 while the player is in the air";
    EXPECT_EQ(gamePlayer.scriptedInput, c.wakes ? kScriptedButtons : 0u);
    ClearWorld();
    // Cleared by hand so that the next case cannot read the buttons this one set.
    gamePlayer.scriptedInput = 0;
  }

  BOSS_DIVIDEGATE* gate = Gate();
  PutPlayerBody(kGateX - 90, kGateStandingY);
  gamePlayer.jumpState = 0;
  Step(2);
  // The camera aims midway between gate and player: he stands 90 pixels to the left, so the target
  // is 45 to the left.
  EXPECT_FLOAT_EQ(CAMERA_TARGET.targetX, kGateX - 45);
  EXPECT_FLOAT_EQ(CAMERA_TARGET.targetY, 650);
  for (int i = 0; i < 100 && STORY_TEXT.talkState == kTalkIdle; ++i) Step();
  EXPECT_NE(std::string(STORY_TEXT.path).find("/b3.sty"), std::string::npos);
  EXPECT_EQ(entry.getAs<OBJ_DOOR>()->state, 1) << "open until the frame after the talk";
  EndStoryTalk();
  Step();
  EXPECT_EQ(entry.getAs<OBJ_DOOR>()->state, 0);
  EXPECT_EQ(exit.getAs<OBJ_DOOR>()->state, 0);
  for (int i = 0; i < 40 && gate->fightState == 0; ++i) Step();
  EXPECT_EQ(gate->fightState, 1);
  EXPECT_EQ(gate->counter, 0);
  EXPECT_EQ(gate->reverseSlide, 1) << "the player is to its left";
  EXPECT_EQ(gamePlayer.gaugeTarget.get(), gate);
  EXPECT_EQ(gamePlayer.gaugeFullHp, 3000);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
}

TEST_F(DivideGateBossTest, LifePastAThresholdIsHeldUntilTheStateEndsThenThePhaseChanges) {
  struct Case {
    int32_t life;
    int32_t blow;
    int32_t held;
    uint8_t change;
    uint8_t next;
  } cases[] = {{2001, 1, 2000, 10, 11}, {2001, 1500, 1000, 20, 21}, {1001, 30, 1000, 20, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blow);
    BOSS_DIVIDEGATE* gate = GateInFight();
    const uint8_t running = c.life > 2000 ? 1 : 11;
    // Both running states last 360 frames, so starting at 300 leaves about 60 for the blow to land
    // before the state ends. The life is set afterwards because StartState writes its own.
    StartState(gate, running, 300);
    gate->life = c.life;
    TestAttack* slash = SpawnObject<TestAttack>(kAttackSlash, c.blow, 100, gate->x, gate->y, 30.0f);
    Step();
    // Ended after one frame so that the slash cannot strike a second time.
    slash->alive = 0;
    Step();
    EXPECT_EQ(gate->life, c.held);
    EXPECT_EQ(gate->fightState, running) << "the state plays out";
    RunState(gate);
    // RunState stops as soon as the running state is left. One more step runs the first frame of
    // the state after it, where the pending change takes over.
    Step();
    ASSERT_EQ(gate->fightState, c.change) << "on the first frame of the next state";
    // The change has already run one frame when these counts are taken, so the charge sound is not
    // counted again, and 1 + 41 + 19 frames make the 61.
    const int charge = sounds.starts(28), blast = sounds.starts(29);
    Step(41);
    EXPECT_EQ(sounds.starts(28) - charge, 0) << "sounded on its first frame";
    EXPECT_EQ(sounds.starts(29) - blast, 1);
    EXPECT_EQ(test::CountObjects<BOSS_DIVIDEGATE_FLASH>(), 1);
    EXPECT_GT(gate->hitCooldown, 100) << "untouchable after the blast";
    EXPECT_EQ(RunState(gate), 19) << "61 frames in all";
    EXPECT_EQ(gate->fightState, c.next);
    EXPECT_EQ(gate->life, c.held);
    ClearWorld();
  }
}

TEST_F(DivideGateBossTest, OnlyAStampAsTheKillingBlowGrantsItsRecord) {
  struct Case {
    int32_t kind;
    uint8_t recordsDisabled;
    uint8_t before;
    uint8_t after;
  } cases[] = {{kAttackStamp, 0, 0, 1}, {kAttackSlash, 0, 0, 0}, {kAttackSlash, 0, 1, 1}, {kAttackStamp, 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SaveManager.records[12] = c.before;
    SaveData.byte(kSaveByteRecordsDisabled) = c.recordsDisabled;
    BOSS_DIVIDEGATE* gate = GateInFight();
    StartState(gate, 21, 100);
    // Set after StartState, which gives 500, so that the single blow of 50 is the killing one.
    gate->life = 20;
    SpawnObject<TestAttack>(c.kind, 50, 100, gate->x, gate->y, 30.0f);
    Step();
    EXPECT_LE(gate->life, 0);
    EXPECT_EQ(SaveManager.records[12], c.after);
    ClearWorld();
  }
}

TEST_F(DivideGateBossTest, ItDiesOver384FramesThenOpensBothDoorsAndLeavesItsSegmentAtItsTile) {
  SaveData.byte(kSaveByteDivideGateBeaten) = 0;
  BOSS_DIVIDEGATE* gate = GateInFight(80);
  // The laser state releases its first blaster on frame 180, so one is in flight when the gate
  // falls.
  StartState(gate, 23, 180);
  Step();
  ASSERT_NE(test::CountObjects<BOSS_DIVIDEGATE_BLASTER>(), 0);
  // It has crept from its tile toward the player meanwhile.
  gate->x += 200;
  gate->life = 0;
  Step();
  EXPECT_EQ(gate->fightState, BOSS_DIVIDEGATE::kFightStateDying);
  for (const BOSS_DIVIDEGATE_CANNON& c : gate->upperCannons) EXPECT_EQ(c.pattern(), kCannonDying);
  EXPECT_EQ(test::CountObjects<BOSS_DIVIDEGATE_BLASTER>(), 0) << "blasters end with the gate's fall";
  const int finales = sounds.starts(12);
  // The step above was the first dying frame. These 383 reach the last one on which the gate still
  // exists, with the doors still shut and the save byte still clear.
  Step(383);
  ASSERT_EQ(test::CountObjects<BOSS_DIVIDEGATE>(), 1);
  EXPECT_EQ(SCREEN_FADE.fadeTotal, 192) << "the white fade from dying frame 256";
  EXPECT_EQ(SaveData.byte(kSaveByteDivideGateBeaten), 0);
  EXPECT_EQ(exit.getAs<OBJ_DOOR>()->state, 0);
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_DIVIDEGATE>(), 0) << "removed on dying frame 384";
  EXPECT_EQ(sounds.starts(12) - finales, 1);
  EXPECT_EQ(SaveData.byte(kSaveByteDivideGateBeaten), 1);
  EXPECT_EQ(entry.getAs<OBJ_DOOR>()->state, 1);
  EXPECT_EQ(exit.getAs<OBJ_DOOR>()->state, 1);
  EXPECT_FALSE(gamePlayer.gaugeTarget);
  const auto segments = test::FindObjects<ITEM_SEGMENT>();
  ASSERT_EQ(segments.size(), 1u);
  // The segment appears in the column of the gate's spawn tile, eight rows below it, although the
  // gate was moved 200 pixels away.
  EXPECT_FLOAT_EQ(segments[0]->x, 26 * 40 + 20);
  EXPECT_FLOAT_EQ(segments[0]->y, 16 * 40 + 20);
}

// One state of a phase's cycle: its length and what it releases.
struct CycleState {
  uint8_t state;
  int frames;
  int laserSounds;
  int blasters;
  int rain;
};
using Cycle = std::vector<CycleState>;

// Each phase's cycle (one test each, since they run long): the states in
// order with their lengths, the laser sounds, blasters and rain flames each
// releases, the cannons idle at each end, and the halves back at their
// heights when it is done.
class DivideGateCycleTest : public DivideGateBossTest, public testing::WithParamInterface<Cycle> {};

TEST_P(DivideGateCycleTest, ThePhaseCyclesThroughItsStatesAndEndsWithItsHalvesWhereTheyStarted) {
  const Cycle& cycle = GetParam();
  BOSS_DIVIDEGATE* gate = GateInFight();
  // Only the first state is set by hand. The gate reaches the others by its own transitions, so
  // the order of the cycle is tested as well.
  StartState(gate, cycle[0].state);
  const float upperY = gate->upperHalfY, lowerY = gate->lowerHalfY;
  // Kept across the whole cycle, so a blaster or flame that outlives the state that released it is
  // not counted again in the next one.
  std::set<uint64_t> seenBlasters, seenFlames;
  for (const CycleState& s : cycle) {
    SCOPED_TRACE(int{s.state});
    ASSERT_EQ(gate->fightState, s.state);
    const int lasers = sounds.starts(kSeGateLaser);
    int frames = 0, blasters = 0, rain = 0;
    while (gate->fightState == s.state && frames < 2000) {
      Step();
      ++frames;
      blasters += CountNew<BOSS_DIVIDEGATE_BLASTER>(seenBlasters);
      rain += CountNew<BOSS_DIVIDEGATE_FIRESHOT2>(seenFlames);
    }
    EXPECT_EQ(frames, s.frames);
    EXPECT_EQ(sounds.starts(kSeGateLaser) - lasers, s.laserSounds);
    EXPECT_EQ(blasters, s.blasters);
    EXPECT_EQ(rain, s.rain);
    for (const BOSS_DIVIDEGATE_CANNON& c : gate->upperCannons) EXPECT_EQ(c.pattern(), kCannonIdle);
    for (const BOSS_DIVIDEGATE_CANNON& c : gate->lowerCannons) EXPECT_EQ(c.pattern(), kCannonIdle);
  }
  // After its last state the phase is back at its first, so the cycle repeats.
  EXPECT_EQ(gate->fightState, cycle[0].state);
  EXPECT_NEAR(gate->upperHalfY, upperY, 0.01f);
  EXPECT_NEAR(gate->lowerHalfY, lowerY, 0.01f);
}

// The states stand in the order they run, so 4 comes before 3 in the first phase. The rain state's
// 4 * 520 = 2080 flames over 1040 frames average two a frame.
INSTANTIATE_TEST_SUITE_P(
    Phases, DivideGateCycleTest,
    testing::Values(Cycle{{1, 360, 0, 0, 0}, {2, 480, 5, 0, 0}, {4, 360, 0, 0, 0}, {3, 300, 0, 0, 0}},
                    Cycle{{11, 360, 0, 0, 0}, {12, 360, 1, 0, 0}, {13, 840, 0, 0, 0}},
                    Cycle{{21, 420, 2, 0, 0}, {23, 660, 4, 3, 0}, {24, 1040, 0, 0, 4 * 520}, {25, 1020, 0, 26, 0}}));

TEST_F(DivideGateBossTest, TheLaserStateRestartsEqualCommandsAndSoundsEachSwitch) {
  BOSS_DIVIDEGATE* gate = GateInFight();
  StartState(gate, 2);
  Step(40);
  ASSERT_EQ(gate->counter, 40);
  EXPECT_EQ(gate->upperCannons[0].command, 0x0103);
  EXPECT_EQ(gate->upperCannons[0].counter, 40);
  const int pieces = test::CountObjects<BOSS_DIVIDEGATE_LASER>();
  const int lasers = sounds.starts(kSeGateLaser);
  Step();
  // Counted over the one step that runs frame 40, on which every cannon is given a command again.
  EXPECT_EQ(sounds.starts(kSeGateLaser) - lasers, 1);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const uint16_t word = i % 2 == 0 ? 0x0103 : 0x0104;
    EXPECT_EQ(gate->upperCannons[i].command, word);
    EXPECT_EQ(gate->lowerCannons[i].command, word);
    // The even cannons held 0x0103 before the switch too, so the word alone cannot show a restart.
    // Their counter falling from 40 to 1 does.
    EXPECT_EQ(gate->upperCannons[i].counter, 1) << "restarted, the even ones too";
  }
  // Every cannon lays a new beam of 12; the odd cannons' old warning pieces
  // end with their pattern.
  EXPECT_EQ(test::CountObjects<BOSS_DIVIDEGATE_LASER>(), pieces - 10 * 12 + 20 * 12);
}

TEST_F(DivideGateBossTest, TheRainStateSkipsItsWriteOnFrame119AndAimsItsSlideOverThePlayer) {
  BOSS_DIVIDEGATE* gate = GateInFight();
  StartState(gate, 24, 118);
  // A planted word with pattern 0 shows whether the frame writes: it turns to 6 if so and stays 0
  // if not. It is planted again before frame 119 for the same reason.
  gate->upperCannons[0].command = 0x0100;
  Step();
  EXPECT_EQ(gate->upperCannons[0].pattern(), 6) << "written on frame 118";
  gate->upperCannons[0].command = 0x0100;
  Step();
  EXPECT_EQ(gate->upperCannons[0].pattern(), 0) << "frame 119 writes nothing";

  // One or two 80-pixel steps from the upper half's origin to the player.
  struct Case {
    float playerAhead;
    uint8_t reverse;
  } cases[] = {{85, 0}, {170, 1}, {-75, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerAhead);
    StartState(gate, 24, 330);
    // Placed from the half's current position, since each case's slide moves it.
    PutPlayerBody(gate->upperHalfX + c.playerAhead, kGateStandingY);
    const float before = gate->upperHalfX;
    Step();
    EXPECT_EQ(gate->reverseSlide, c.reverse);
    // Frame 330 both picks the direction and makes the first move of 4/3 pixels, so a single step
    // shows the sign.
    EXPECT_NEAR(gate->upperHalfX - before, c.reverse ? -4.0f / 3 : 4.0f / 3, 1e-4f);
  }
}

TEST_F(DivideGateBossTest, TheFirstBlasterOfTheLaserStateComesAtThePlayerFromHisFarSide) {
  struct Case {
    float playerOffset;
    float offset;
    float speed;
  } cases[] = {{200, 350, -10}, {-200, -350, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerOffset);
    BOSS_DIVIDEGATE* gate = GateInFight(c.playerOffset);
    StartState(gate, 23, 180);
    const float x = gate->x;
    Step();
    const auto blasters = test::FindObjects<BOSS_DIVIDEGATE_BLASTER>();
    ASSERT_EQ(blasters.size(), 1u);
    EXPECT_FLOAT_EQ(blasters[0]->speedX, c.speed);
    // Released after the gate crept a pixel, then moved once a run.
    const float released = x + (c.playerOffset > 0 ? 1.0f : -1.0f) + c.offset;
    // The blaster may already have run in the step that released it, so its own counter gives the
    // number of moves. On the right it starts at the gate's old x + 351 and loses 10 for each.
    EXPECT_NEAR(blasters[0]->x, released + c.speed * static_cast<float>(blasters[0]->counter), 1e-3f);
    EXPECT_EQ(blasters[0]->variant, 0);
    ClearWorld();
  }
}

}  // namespace
}  // namespace bosstest
