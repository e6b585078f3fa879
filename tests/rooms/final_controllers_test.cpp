// The final area's spawners and reactor backdrop in the enemies' walled test
// room (30 columns).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/ex_creater.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "objects/obj_exfloor.h"
#include "objects/obj_glassroad.h"
#include "platform/crt_random.h"
#include "player/my_status.h"
#include "rooms/final/creature_spawners.h"
#include "rooms/final/floor_sequencers.h"
#include "rooms/final/reactor_backdrop.h"
#include "rooms/final/room_703.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

class Filler : public OBJ_STATUS {};

int Named(const CreatureSwarm& swarm) {
  int n = 0;
  for (const ObjRef& e : swarm.entries) n += e.holdsSlot();
  return n;
}

// The next rand() / 32767 of the game's stream, without drawing it.
float NextUnit() {
  platform::CrtRandom peek{platform::crtRandState()};
  return static_cast<float>(peek.next()) / 32767.0f;
}

TEST_F(EnemyTest, ASwarmSpawnsWithChanceOneInEntriesPlusWeight) {
  for (const float weight : {50.0f, 150.0f}) {
    CreatureSwarm swarm;
    int made = 0;
    for (int frame = 0; frame < 800; ++frame) {
      const int before = Named(swarm);
      const bool due = 1.0f / (static_cast<float>(before) + weight) > NextUnit();
      swarm.Step(weight, AnyCreatureKind);
      ASSERT_EQ(Named(swarm) - before, due ? 1 : 0) << "weight " << weight << ", frame " << frame;
      made += due;
    }
    EXPECT_GT(made, 3) << "weight " << weight;
    for (const ObjRef& e : swarm.entries) {
      if (!e) continue;
      const OBJ_STATUS* hatcher = e.get();
      EXPECT_LE(std::fabs(WrapDeltaX(gamePlayer.x, hatcher->x)), 150);
      EXPECT_LE(std::fabs(hatcher->y - gamePlayer.y), 150);
    }
    for (OBJ_STATUS* o : OBJ_TABLE)
      if (o) o->alive = 0;
    Step();
  }
}

// The ended are counted in the frame they are cleared: a full list with one
// dead entry still makes nothing, and draws nothing, that frame.
TEST_F(EnemyTest, ASwarmCleansItsListOfTheEndedAFrameLate) {
  CreatureSwarm swarm;
  for (ObjRef& e : swarm.entries) e = ObjRef::Of(SpawnObject<Filler>());
  swarm.entries[37].get()->alive = 0;
  const uint32_t stream = platform::crtRandState();
  swarm.Step(50, AnyCreatureKind);
  EXPECT_EQ(platform::crtRandState(), stream) << "a full list draws no chance";
  EXPECT_FALSE(swarm.entries[37].holdsSlot());
  EXPECT_EQ(Named(swarm), 99);
  platform::crtSrand(5);  // its first unit, 0.0005, is below 1 / 149
  swarm.Step(50, AnyCreatureKind);
  EXPECT_TRUE(swarm.entries[37]) << "the open entry is filled";
  EXPECT_NE(swarm.entries[37].getAs<ENE_EXCREATER>(), nullptr);
}

TEST_F(EnemyTest, ASwarmFollowsWhatItsHatchersHatch) {
  CTLSTAGE_705* spawner = SpawnObject<CTLSTAGE_705>();
  auto* hatcher = SpawnObject<ENE_EXCREATER>(300.0f, 140.0f, kHatchGreen);
  spawner->swarm.entries[0] = ObjRef::Of(hatcher);
  Step(61);
  OBJ_STATUS* creature = hatcher->hatched.get();
  ASSERT_NE(creature, nullptr);
  Step();
  EXPECT_EQ(spawner->swarm.entries[0].get(), creature) << "the creature instead of its hatcher";
  creature->alive = 0;
  Step(2);
  EXPECT_FALSE(spawner->swarm.entries[0].holdsSlot());
}

TEST_F(EnemyTest, Room707SpawnsTheRarerTheLowerThePlayerIs) {
  struct Case {
    float y;
    float weight;
  };
  for (const Case c : {Case{999.9f, 10}, Case{1000, 30}, Case{1399.9f, 30}, Case{1400, 90}, Case{1800, 150},
                       Case{2199.9f, 150}, Case{2200, 0}})
    EXPECT_EQ(Room707SpawnWeight(c.y), c.weight) << c.y;
  // None at all from 2200 on, though the chance is drawn.
  gamePlayer.y = 2366;
  CTLSTAGE_707* spawner = SpawnObject<CTLSTAGE_707>(nullptr);
  for (int i = 0; i < 300; ++i) spawner->Update();
  EXPECT_EQ(test::CountObjects<ENE_EXCREATER>(), 0);
}

TEST_F(EnemyTest, ASpawnersTrailIsCopiedIntoTheLightBandEveryFourthFrame) {
  CTLSTAGE_704* spawner = SpawnObject<CTLSTAGE_704>(10.0f, 3.0f);
  ASSERT_NE(spawner->mainSprite, 0u);
  const nobra::Sprite& templ = nobra::SpritePool[spawner->mainSprite];
  EXPECT_EQ(templ.drawGroup, 0u) << "the template itself is never drawn";
  const auto trails = [] {
    int n = 0;
    for (int i = 7001; i < 7301; ++i) n += nobra::SpritePool[i].active && nobra::SpritePool[i].defIndex == 319;
    return n;
  };
  // Each lives 16 frames: the first goes in the frame before the fifth comes.
  const int expected[] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 3, 4, 4, 4, 3};
  for (int frame = 0; frame < 20; ++frame) {
    Step();
    EXPECT_EQ(trails(), expected[frame]) << "frame " << frame;
  }
  const nobra::Sprite& first = nobra::SpritePool[7001];
  EXPECT_EQ(first.drawGroup, 1u);
  EXPECT_FLOAT_EQ(first.color.a, 1);
  EXPECT_FLOAT_EQ(first.color.r, 0);
}

// Room 706's lift: started in the zone at the bottom, stopped at 2140, and
// started anew from the zone; byte 87 once the road breaks.
TEST_F(EnemyTest, Room706DrivesItsLiftAndRecordsTheGlassRoad) {
  auto* road = SpawnObject<OBJ_GLASSROAD_CTRL>();
  auto* lift = SpawnObject<OBJ_EXFLOOR>(24.0f, 5.0f, 0.0f, -16.0f, 3, 2, kPushAbove, 0);
  CTLSTAGE_706* spawner = SpawnObject<CTLSTAGE_706>(lift, road->tableSlot);
  struct Frame {
    float playerX, playerY, liftY;
    int32_t liftState;  // after the update
  };
  for (const Frame f : {Frame{919, 4500, 4900, kExFloorStill}, Frame{920, 4520, 4900, kExFloorStart},
                        Frame{920, 4520, 2141, kExFloorStart}, Frame{920, 4520, 2140, kExFloorStop}}) {
    gamePlayer.x = f.playerX;
    gamePlayer.y = f.playerY;
    lift->y = f.liftY;
    spawner->Update();
    EXPECT_EQ(lift->state, f.liftState) << f.playerX << ", " << f.liftY;
  }
  EXPECT_EQ(SaveData.byte(kSaveByteExGlassRoadDone), 0);
  road->state = kGlassBreaking;
  spawner->Update();
  EXPECT_EQ(SaveData.byte(kSaveByteExGlassRoadDone), 1);

  // Without a road it only spawns.
  lift->state = kExFloorStill;
  auto* bare = SpawnObject<CTLSTAGE_706>(lift, -1);
  gamePlayer.x = 1000;
  gamePlayer.y = 4500;
  bare->Update();
  EXPECT_EQ(lift->state, kExFloorStill);
}

// Room 707's lift starts once the player is in x 40-160, y 0-760 (bounds
// included), and nothing stops it again.
TEST_F(EnemyTest, Room707StartsItsLiftInItsZoneForGood) {
  struct Place {
    float x, y;
    bool inside;
  };
  const Place places[] = {{40, 0, true},        {160, 760, true},    {100, 400, true},     {39.9f, 400, false},
                          {160.1f, 400, false}, {100, -0.1f, false}, {100, 760.1f, false}, {1000, 400, false}};
  for (const Place& p : places) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    ClearWorld();
    auto* lift = SpawnObject<OBJ_EXFLOOR>(2.0f, 18.0f, 0.0f, -16.0f, 3, 2, kPushAbove, 0);
    gamePlayer.x = 1000;
    gamePlayer.y = 2366;
    CTLSTAGE_707* spawner = SpawnObject<CTLSTAGE_707>(lift);
    gamePlayer.x = p.x;
    gamePlayer.y = p.y;
    spawner->Update();
    EXPECT_EQ(lift->state, p.inside ? kExFloorStart : kExFloorStill);
    if (!p.inside) continue;
    lift->state = kExFloorStill;
    gamePlayer.x = p.x;
    spawner->Update();
    EXPECT_EQ(lift->state, kExFloorStill) << "started once only";
  }
}

TEST_F(EnemyTest, TheReactorBackdropsRowsSlideEachFasterThanTheLast) {
  auto* backdrop = SpawnObject<CTLSTAGE_REACTERDRIVE>();
  ASSERT_NE(backdrop, nullptr);
  int panels = 0;
  for (const uint32_t s : backdrop->panelSprites) panels += s != 0;
  EXPECT_EQ(panels, 187);
  const nobra::Sprite& panel = nobra::SpritePool[backdrop->panelSprites[0]];
  EXPECT_EQ(panel.defIndex, 530);
  EXPECT_EQ(panel.srcBlend, nobra::kBlendDestColor);
  EXPECT_EQ(panel.dstBlend, nobra::kBlendOne);
  // Definition 530 has the ring's shape: wider at its outer edge.
  const auto& v = nobra::SpriteDefTable[530].vertices;
  EXPECT_GT(v[3].x - v[2].x, v[1].x - v[0].x);

  Step(100);
  struct Row {
    int32_t row;
    float moved;
  };
  for (const Row r : {Row{0, -72}, Row{1, 80}, Row{15, 192}, Row{16, -200}}) {
    for (const int32_t column : {0, 10}) {
      const size_t n = static_cast<size_t>(column * 17 + r.row);
      EXPECT_NEAR(backdrop->panelPoints[n].x - column * 240.0f, r.moved, 0.02) << "row " << r.row;
      EXPECT_FLOAT_EQ(backdrop->panelPoints[n].y, r.row * 320.0f);
      const nobra::Sprite& s = nobra::SpritePool[backdrop->panelSprites[n]];
      EXPECT_NEAR(s.angle, backdrop->panelPoints[n].x / RingRadius(), 1e-5);
    }
  }

  // The panels are their effects', not the backdrop's: deleted, it leaves
  // them standing until the world is cleared.
  const uint32_t first = backdrop->panelSprites[0];
  backdrop->alive = 0;
  Step(2);
  EXPECT_EQ(test::CountObjects<CTLSTAGE_REACTERDRIVE>(), 0);
  EXPECT_TRUE(nobra::SpritePool[first].active);
  ClearWorld();
  EXPECT_FALSE(nobra::SpritePool[first].active);
}

}  // namespace
}  // namespace enemytest

namespace enemytest {
namespace {

// Room 703's block on the test room's 1200-pixel ring: from x 100 it comes
// back into the window at 84 after 74 steps of 16.
TEST_F(EnemyTest, Room703sBlockStartsPast240AndStopsBackAtItsStart) {
  auto* block = SpawnObject<OBJ_EXFLOOR>(2.0f, 8.0f, 16.0f, 0.0f, 2, 5, kPushRight, 0);
  auto* ctl = SpawnObject<CTLSTAGE_703>(block);
  gamePlayer.x = 180;  // where room 702's warp puts him
  Step(10);
  EXPECT_FLOAT_EQ(block->x, 100) << "waits while he is short of 240";
  gamePlayer.x = 240;
  Step(2);  // told to start; takes its speed
  EXPECT_FLOAT_EQ(block->x, 100);
  Step();
  EXPECT_FLOAT_EQ(block->x, 116);
  gamePlayer.x = 100;  // back below 240: the lap is finished all the same
  Step(73);
  EXPECT_FLOAT_EQ(block->x, 84);
  EXPECT_EQ(ctl->counter, 0) << "told to stop in the window";
  Step();
  EXPECT_FLOAT_EQ(block->x, 100) << "one more step";
  Step(10);
  EXPECT_FLOAT_EQ(block->x, 100) << "and it waits";

  // With him beyond 240 it is started again in the frame it stops, stands
  // one frame and goes on.
  gamePlayer.x = 600;
  Step(76);
  EXPECT_FLOAT_EQ(block->x, 84);
  Step();
  EXPECT_FLOAT_EQ(block->x, 100);
  EXPECT_EQ(ctl->counter, 1);
  Step();
  EXPECT_FLOAT_EQ(block->x, 100);
  Step();
  EXPECT_FLOAT_EQ(block->x, 116);
}

}  // namespace
}  // namespace enemytest

namespace enemytest {
namespace {

OBJ_EXFLOOR* RisingFloor(float tileX, float tileY) {
  return SpawnObject<OBJ_EXFLOOR>(tileX, tileY, 0.0f, -16.0f, 3, 2, kPushAbove, 0);
}

TEST_F(EnemyTest, RoomsOf708DriveTheirFloorsByThePlayersHeight) {
  OBJ_EXFLOOR* start = RisingFloor(5, 124.5f);
  OBJ_EXFLOOR* mid = RisingFloor(13, 114.5f);
  OBJ_EXFLOOR* otherMids[] = {RisingFloor(26, 114.5f), RisingFloor(40, 114.5f)};
  OBJ_EXFLOOR* top = RisingFloor(20, 66.5f);
  auto* ctl = SpawnObject<CTLSTAGE_708>(1, 1);
  for (int32_t field = 0; OBJ_STATUS * floor : {start, mid, otherMids[0], otherMids[1], top})
    ctl->TakeFloor(field++, *floor);
  EXPECT_EQ(start->state, kExFloorStart) << "the start floors at once";
  gamePlayer.x = 2000;  // off the floors, which push whom they meet
  gamePlayer.y = 4926;
  Step(27);
  EXPECT_FLOAT_EQ(start->y, 4600) << "seen at 4616, one more step";
  EXPECT_EQ(start->state, kExFloorStill);
  EXPECT_FLOAT_EQ(mid->y, 4600);

  struct Band {
    float y;
    bool starts;
  };
  for (const Band b : {Band{4000, false}, Band{4360.5f, false}, Band{4360, true}}) {
    gamePlayer.y = b.y;
    Step();
    EXPECT_EQ(mid->state != kExFloorStill, b.starts) << b.y;
  }
  gamePlayer.y = 3000;  // climbed on, out of the band
  Step(200);
  EXPECT_FLOAT_EQ(mid->y, 2680) << "seen at 2696, one more step";
  gamePlayer.y = 4100;  // back in the band: one more step for each return
  Step(4);
  EXPECT_FLOAT_EQ(mid->y, 2664);
  EXPECT_FLOAT_EQ(otherMids[1]->y, 2664) << "the mid floors move together";

  EXPECT_FLOAT_EQ(top->y, 2680);
  gamePlayer.y = 2440.5f;
  Step(3);
  EXPECT_FLOAT_EQ(top->y, 2680);
  gamePlayer.y = 2440;
  Step(100);
  EXPECT_LT(top->y, 2680 - 16 * 95) << "it never stops";
}

TEST_F(EnemyTest, Room711sFloorsStartWithoutATrigger) {
  auto* ctl = SpawnObject<CTLSTAGE_711>();
  std::vector<OBJ_EXFLOOR*> floors;
  for (int32_t k = 0; k < 6; ++k) {
    floors.push_back(SpawnObject<OBJ_EXFLOOR>(1.0f + 7 * k, 124.5f, 0.0f, -16.0f, 1, 2, kPushAbove, 0));
    ctl->TakeFloor(k, *floors.back());
  }
  Step(2);
  for (const OBJ_EXFLOOR* f : floors) EXPECT_FLOAT_EQ(f->y, 5000 - 16);
  Step(300);
  for (const OBJ_EXFLOOR* f : floors) EXPECT_FLOAT_EQ(f->y, 5000 - 16 * 301);
}

}  // namespace
}  // namespace enemytest
