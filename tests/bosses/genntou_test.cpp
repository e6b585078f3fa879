// The lantern and its candles in a small closed room: the wake window, the
// candles' turns, the beams once all are out, the fall with its switch, a
// room with a candle missing, and the two shots.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/contact_tests.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "guardians/genntou/genntou.h"
#include "guardians/genntou/genntou_shots.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "objects/obj_gate.h"
#include "objects/obj_switch.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using enemytest::TestAttack;

// 36 columns, 28 rows, closed by walls that stop shots: rows 0 and 27 and
// columns 4 and 32. The lantern hangs at tile (18, 15).
constexpr int32_t kColumns = 36;
constexpr int32_t kRows = 28;
constexpr float kLanternX = 18 * 40 + 20;
constexpr float kLanternY = 15 * 40 + 8;

class GenntouTest : public enemytest::EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    MapFileRecord room = maptest::EmptyRoom(kColumns, kRows);
    const MapCell solid{0, 1, 1, 0};
    for (int32_t c = 0; c < kColumns; ++c) maptest::CellAt(room, c, 0) = maptest::CellAt(room, c, kRows - 1) = solid;
    for (int32_t r = 0; r < kRows; ++r) maptest::CellAt(room, 4, r) = maptest::CellAt(room, 32, r) = solid;
    maptest::RecordedHooks noPictures;
    ASSERT_TRUE(maptest::LoadRecord(gameMap, room));
    PutPlayerBody(kLanternX, 26 * 40);
  }

  // The room's set-up: the lantern, then the candles, the door and three
  // gates with empty switch lists written into it. Candle `missing` got no
  // sprite (it ends itself and is deleted at the next update);
  // `neverWritten` is not written in at all.
  ENE_GENNTOU* MakeFight(int missing = -1, int neverWritten = -1) {
    ENE_GENNTOU* lantern = SpawnObject<ENE_GENNTOU>(18.0f, 15.0f);
    for (int k = 0; k < kGenntouCandleCount; ++k) {
      const GenntouCandleTile t = kGenntouCandleTiles[static_cast<size_t>(k)];
      ENE_GENNTOU_CANDLE* candle = SpawnObject<ENE_GENNTOU_CANDLE>(t.tileX, t.tileY, GenntouBeamAngle(k));
      candles_[static_cast<size_t>(k)] = candle;
      if (k == missing) candle->alive = 0;
      if (k != neverWritten) lantern->candleObjects[static_cast<size_t>(k)] = ObjRef::Of(candle);
    }
    door_ = ObjRef::Of(SpawnObject<OBJ_DOOR>(30.0f, 25.0f, uint8_t{1}, 303, 2.0f, 10.0f, 40, uint8_t{0}));
    lantern->doorObjects = door_;
    const int32_t gateColumns[] = {6, 12, 24};
    for (size_t i = 0; i < 3; ++i) {
      OBJ_GATE* gate = SpawnObject<OBJ_GATE>(gateColumns[i], 26, std::span<OBJ_SWITCH* const>{});
      gates_[i] = ObjRef::Of(gate);
      lantern->gates[i] = gates_[i];
    }
    return lantern;
  }

  // Stands the player just above the lantern, then takes him away again.
  void Wake() {
    PutPlayerBody(kLanternX, kLanternY - 40);
    Step();
    PutPlayerBody(kLanternX, 26 * 40);
  }

  void StepUntilStep(ENE_GENNTOU* lantern, int32_t step, int limit = 2000) {
    for (int i = 0; i < limit && lantern->state != step; ++i) Step();
    ASSERT_EQ(lantern->state, step);
  }

  void PutOutAll(ENE_GENNTOU* lantern) {
    for (int k = 0; k < kGenntouCandleCount; ++k)
      if (ENE_GENNTOU_CANDLE* c = lantern->Candle(k)) c->life = 0;
  }

  std::array<ENE_GENNTOU_CANDLE*, kGenntouCandleCount> candles_{};
  ObjRef door_;
  std::array<ObjRef, 3> gates_;
};

TEST_F(GenntouTest, OnlyAPlayerJustAboveTheLanternWakesIt) {
  struct Case {
    float dx;
    float above;
    bool wakes;
  } cases[] = {
      {0, 40, true}, {79, 79, true}, {-79, 1, true}, {80, 40, false}, {0, 80, false}, {0, 0, false}, {0, -30, false},
  };
  for (const Case& c : cases) {
    ENE_GENNTOU* lantern = MakeFight();
    PutPlayerBody(kLanternX + c.dx, kLanternY - c.above);
    Step();
    EXPECT_EQ(lantern->state, c.wakes ? ENE_GENNTOU::kLighting : ENE_GENNTOU::kAsleep) << c.dx << " " << c.above;
    ClearWorld();
  }
}

TEST_F(GenntouTest, ItLightsTheCandlesOneByOneAndTheyFireInTurnFasterAsTheyGoOut) {
  ENE_GENNTOU* lantern = MakeFight();
  Wake();
  EXPECT_EQ(nobra::SpritePool[lantern->mainSprite].color.a, 0) << "unseen while asleep";
  Step();
  EXPECT_EQ(nobra::SpritePool[lantern->mainSprite].targetColor.a, 1) << "fading in";
  // Candle 11 is lit last: until then an attack on it does nothing.
  TestAttack* early = SpawnObject<TestAttack>(kAttackSlash, 50, 10, candles_[11]->x, candles_[11]->y);
  const int lit = sounds.starts(21);
  Step(170);
  EXPECT_EQ(candles_[11]->life, kGenntouCandleLife);
  early->alive = 0;
  StepUntilStep(lantern, ENE_GENNTOU::kCandles);
  EXPECT_EQ(sounds.starts(21) - lit, 12);
  for (const ENE_GENNTOU_CANDLE* c : candles_) EXPECT_EQ(c->state, kCandleBurning);

  // Frames between fireballs for the number still burning; put-out candles
  // keep their turns.
  struct Case {
    int burning;
    int gap;
  } cases[] = {{12, 71}, {8, 51}, {4, 31}, {1, 11}};
  for (const Case& c : cases) {
    for (int k = c.burning; k < kGenntouCandleCount; ++k) candles_[static_cast<size_t>(k)]->life = 0;
    // A shot is known by its slot and the slot's serial: a new one may take
    // the memory of one that ended.
    std::set<uint64_t> seen;
    auto newShots = [&] {
      int n = 0;
      for (ENE_GENNTOU_SHOT* s : test::FindObjects<ENE_GENNTOU_SHOT>())
        n += seen.insert(uint64_t{static_cast<uint32_t>(s->tableSlot)} << 32 | ObjectSlotSerial(s->tableSlot)).second;
      return n;
    };
    newShots();
    std::vector<int> frames;
    for (int f = 0; f < 300 && frames.size() < 3; ++f) {
      Step();
      if (newShots() > 0) frames.push_back(f);
    }
    ASSERT_EQ(frames.size(), 3u) << c.burning;
    EXPECT_EQ(frames[2] - frames[1], c.gap) << c.burning;
    EXPECT_EQ(lantern->BurningCandles(), c.burning);
  }
  EXPECT_EQ(lantern->life, kGenntouLife) << "it cannot be hurt while a candle burns";
}

TEST_F(GenntouTest, AllCandlesOutItRelightsThemFiresTwelveBeamsAndIsExposed) {
  ENE_GENNTOU* lantern = MakeFight();
  Wake();
  StepUntilStep(lantern, ENE_GENNTOU::kCandles);
  PutOutAll(lantern);
  Step();
  EXPECT_EQ(lantern->state, ENE_GENNTOU::kRelighting);
  const int beamSounds = sounds.starts(36);
  for (int i = 0; i < 200 && test::CountObjects<ENE_GENNTOU_SHOT2>() == 0; ++i) Step();
  EXPECT_EQ(test::CountObjects<ENE_GENNTOU_SHOT2>(), 12) << "all in the same frame";
  EXPECT_EQ(sounds.starts(36) - beamSounds, 1);
  // 60 frames after the order at 120: as the relighting ends.
  EXPECT_EQ(lantern->state, ENE_GENNTOU::kExposed);
  EXPECT_EQ(lantern->counter, 0);
  // The first group of the exposed step: i = 0 picks candles 0 and 6 twice.
  Step();
  std::vector<int> charged;
  for (int k = 0; k < kGenntouCandleCount; ++k)
    if (candles_[static_cast<size_t>(k)]->state == kCandleCharged) charged.push_back(k);
  EXPECT_EQ(charged, (std::vector<int>{0, 6}));
  Step(60);
  charged.clear();
  for (int k = 0; k < kGenntouCandleCount; ++k)
    if (candles_[static_cast<size_t>(k)]->state == kCandleCharged) charged.push_back(k);
  EXPECT_EQ(charged, (std::vector<int>{1, 5, 7, 11}));

  // Open to attacks now, but never to the stamp.
  TestAttack* stamp = SpawnObject<TestAttack>(kAttackStamp, 80, 10, kLanternX, kLanternY);
  Step(2);
  EXPECT_EQ(lantern->life, kGenntouLife);
  stamp->alive = 0;
  SpawnObject<TestAttack>(kAttackSlash, 80, 10, kLanternX, kLanternY);
  Step();
  EXPECT_EQ(lantern->life, kGenntouLife - 80);
  EXPECT_EQ(lantern->flashFrames, 30);
}

TEST_F(GenntouTest, FallingItOpensTheDoorSwitchesTheThreeGatesAndLeavesSegment40) {
  ENE_GENNTOU* lantern = MakeFight();
  Wake();
  StepUntilStep(lantern, ENE_GENNTOU::kCandles);
  PutOutAll(lantern);
  StepUntilStep(lantern, ENE_GENNTOU::kExposed);
  Step(30);
  const int beamsInFlight = test::CountObjects<ENE_GENNTOU_SHOT2>();
  lantern->life = 0;
  Step();
  EXPECT_EQ(lantern->state, ENE_GENNTOU::kDying);
  for (const ENE_GENNTOU_CANDLE* c : candles_) EXPECT_EQ(c->state, kCandleUnlit);
  EXPECT_EQ(test::CountObjects<ENE_GENNTOU_SHOT2>(), beamsInFlight) << "shots in flight stay";
  Step(118);
  EXPECT_EQ(SaveData.byte(kSaveByteGenntouBeaten), 0);
  const int finale = sounds.starts(37);
  Step();
  EXPECT_EQ(test::CountObjects<ENE_GENNTOU>(), 0);
  EXPECT_EQ(sounds.starts(37) - finale, 1);
  EXPECT_EQ(SaveData.byte(kSaveByteGenntouBeaten), 1);
  EXPECT_EQ(door_.getAs<OBJ_DOOR>()->state, 1);
  const auto switches = test::FindObjects<OBJ_SWITCH>();
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0]->x, 18 * 40 + 20);
  EXPECT_EQ(switches[0]->onTime(), 720);
  for (const ObjRef& ref : gates_) {
    const OBJ_GATE* gate = ref.getAs<OBJ_GATE>();
    ASSERT_EQ(gate->switches.size(), 1u);
    EXPECT_EQ(gate->switches[0].get(), switches[0]);
  }
  const auto segments = test::FindObjects<ITEM_SEGMENT>();
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0]->x, 18 * 40 + 20);

  // Striking the switch opens all three gates.
  SpawnObject<TestAttack>(kAttackSlash, 10, 10, switches[0]->x, switches[0]->y);
  Step(3);
  for (const ObjRef& ref : gates_) EXPECT_TRUE(ref.getAs<OBJ_GATE>()->open());
}

TEST_F(GenntouTest, ARoomWithACandleMissingStillPlaysThrough) {
  struct Case {
    int missing;
    int neverWritten;
  } cases[] = {{4, -1}, {-1, 9}, {0, 11}};
  for (const Case& c : cases) {
    SaveData.byte(kSaveByteGenntouBeaten) = 0;
    ENE_GENNTOU* lantern = MakeFight(c.missing, c.neverWritten);
    Step();
    if (c.missing >= 0) {
      EXPECT_EQ(lantern->Candle(c.missing), nullptr) << "gone: the handle reads empty";
    }
    Wake();
    StepUntilStep(lantern, ENE_GENNTOU::kCandles);
    EXPECT_EQ(lantern->BurningCandles(), 12 - (c.missing >= 0) - (c.neverWritten >= 0));
    Step(400);  // every turn passes the missing candle at least twice
    PutOutAll(lantern);
    StepUntilStep(lantern, ENE_GENNTOU::kExposed);
    Step(130);
    SpawnObject<TestAttack>(kAttackSlash, kGenntouLife, 10, kLanternX, kLanternY);
    for (int i = 0; i < 200 && test::CountObjects<ENE_GENNTOU>() > 0; ++i) Step();
    EXPECT_EQ(SaveData.byte(kSaveByteGenntouBeaten), 1) << c.missing << " " << c.neverWritten;
    ClearWorld();
  }
}

TEST_F(GenntouTest, TheFireballDriftsBackAimsAndChasesAndBurstsOnWhatItMeets) {
  PutPlayerBody(kLanternX + 200, 560);
  const float heading = gameMap.ProjectToRing(kLanternX, 400).angle;
  ENE_GENNTOU_SHOT* shot = SpawnObject<ENE_GENNTOU_SHOT>(kLanternX, 400.0f, heading);
  const float startY = shot->y;
  Step(30);
  EXPECT_LT(shot->y, startY - 10) << "drifting back, in toward the ring's centre";
  Step(31);  // through frame 60
  const nobra::Sprite& s = nobra::SpritePool[shot->mainSprite];
  const nobra::Sprite& body = nobra::SpritePool[kPlayerHitSprite];
  EXPECT_NEAR(shot->heading, std::atan2(body.pos.x - s.pos.x, body.pos.y - s.pos.y), 0.02f);
  EXPECT_EQ(shot->speed, 0);
  Step(39);  // frames 61-99: speeding up from 91
  EXPECT_NEAR(shot->speed, 9 * 0.3f, 1e-4f);

  // Into the player: it bursts and he is hurt in the same pass.
  ClearWorld();
  gamePlayer.life = 100;
  PutPlayerBody(kLanternX, 560);
  shot = SpawnObject<ENE_GENNTOU_SHOT>(kLanternX, 560.0f, heading);
  Step();
  EXPECT_EQ(shot->state, ENE_GENNTOU_SHOT::kBursting);
  EXPECT_EQ(gamePlayer.life, 80);

  // Two attacks in one pass each wear it down: 150 life, 80 each.
  ClearWorld();
  PutPlayerBody(kLanternX, 26 * 40);
  shot = SpawnObject<ENE_GENNTOU_SHOT>(kLanternX, 400.0f, heading);
  SpawnObject<TestAttack>(kAttackSlash, 80, 10, kLanternX, 400);
  SpawnObject<TestAttack>(kAttackKnife, 80, 10, kLanternX, 400);
  Step();
  EXPECT_EQ(shot->life, -10);
  EXPECT_EQ(shot->state, ENE_GENNTOU_SHOT::kBursting);

  // In a wall: it bursts, with its sound, and is gone 30 frames later.
  ClearWorld();
  const int bursts = sounds.starts(21);
  shot = SpawnObject<ENE_GENNTOU_SHOT>(4 * 40 + 20, 400.0f, heading);
  Step();
  EXPECT_EQ(shot->state, ENE_GENNTOU_SHOT::kBursting);
  Step(31);
  EXPECT_EQ(test::CountObjects<ENE_GENNTOU_SHOT>(), 0);
  EXPECT_EQ(sounds.starts(21) - bursts, 1);
}

TEST_F(GenntouTest, TheBeamRunsThroughThePlayerToTheNextWallOrEndsOffTheMap) {
  gamePlayer.life = 100;
  PutPlayerBody(kLanternX, kLanternY);
  // From candle 0 straight down through the lantern to the floor wall.
  ENE_GENNTOU_SHOT2* beam = SpawnObject<ENE_GENNTOU_SHOT2>(kLanternX, 6 * 40 + 16.0f, GenntouBeamAngle(0));
  const float y0 = beam->y;
  Step();
  EXPECT_FLOAT_EQ(beam->y, y0 + 20);
  for (int i = 0; i < 30 && gamePlayer.life == 100; ++i) Step();
  EXPECT_EQ(gamePlayer.life, 75);
  EXPECT_TRUE(beam->alive) << "not used up on the player";
  for (int i = 0; i < 60 && beam->state != ENE_GENNTOU_SHOT2::kEnded; ++i) Step();
  EXPECT_EQ(beam->state, ENE_GENNTOU_SHOT2::kEnded);
  EXPECT_GT(beam->y, 26 * 40) << "at the floor wall";
  Step();
  EXPECT_EQ(test::CountObjects<ENE_GENNTOU_SHOT2>(), 0);

  // Where no wall stands it ends once it leaves the map's rows, as does a
  // fireball out there.
  beam = SpawnObject<ENE_GENNTOU_SHOT2>(kLanternX, -60.0f, GenntouBeamAngle(6));
  SpawnObject<ENE_GENNTOU_SHOT>(kLanternX, -200.0f, 0.0f);
  Step(3);
  EXPECT_EQ(test::CountObjects<ENE_GENNTOU_SHOT2>(), 0);
  EXPECT_EQ(test::CountObjects<ENE_GENNTOU_SHOT>(), 0);
}

}  // namespace
