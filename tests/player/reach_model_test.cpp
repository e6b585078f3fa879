// The reach model held to the player it models: its numbers measured from
// the player's own update, and every move it takes from a place replayed
// with the same keys by the real player, who must end where the model says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <numeric>
#include <optional>
#include <set>
#include <string>

#include "core/input/buttons.h"
#include "core/map/map_chip.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/room_change.h"
#include "core/world/world.h"
#include "objects/obj_deamongate.h"
#include "objects/obj_exfloor.h"
#include "objects/obj_firewall.h"
#include "objects/obj_floor.h"
#include "objects/obj_gate.h"
#include "objects/obj_switch.h"
#include "objects/obj_warp.h"
#include "rooms/final/creature_spawners.h"
#include "rooms/final/floor_sequencers.h"
#include "tests/player/player_fixture.h"
#include "tests/support/map_fixture.h"
#include "tools/roomcheck/fences.h"
#include "tools/roomcheck/reach.h"
#include "tools/roomcheck/room_arrivals.h"

namespace playertest {
namespace {

using roomcheck::FindRoute;
using roomcheck::Hop;
using roomcheck::HopKind;
using roomcheck::ReachModel;
using roomcheck::Spot;

// 20 columns, floor on row 10; above it a wall of steps.
RoomRows StepsRoom(int ledgeRows) {
  RoomRows rows(12, std::string(20, '.'));
  rows[10] = rows[11] = std::string(20, '#');
  for (int c = 12; c < 16; ++c) {
    for (int r = 10 - ledgeRows; r < 10; ++r) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';
  }
  return rows;
}

// A floor made on tile (6, 7) that shuttles along the pit of row 7 at 2
// pixels a frame, turning at its ledges.
ReachModel::Floor PitFloor() {
  ReachModel::Floor floor;
  floor.x = 260;
  floor.y = 300;
  floor.vx = 2;
  floor.stopMask = CHIP_PLAYER;
  return floor;
}

class ReachModelTest : public PlayerTest {
 protected:
  // The real player put on the model's place, settled, then given the
  // hop's keys; where he stands afterwards.
  std::pair<float, float> Replay(const ReachModel::Place& from, const Hop& hop) {
    Place(static_cast<float>(from.x), static_cast<float>(from.row * 40) - 34);
    Settle();
    for (int f = 0; f < hop.frames; ++f) Step(HopKeys(hop, f));
    return {p.x, p.y};
  }

  // The keys of frame `f` of a timed hop: its own, then from alightAt on
  // (a ride, or a walk on to a way out) the alight keys.
  static uint32_t TimedHopKeys(const Hop& h, int f) {
    const bool alight = (h.kind == HopKind::kRide || h.alightDir != 0) && f >= h.alightAt;
    const int k = alight ? f - h.alightAt : f;
    const int jump = alight ? h.alightJumpFrames : h.jumpFrames;
    const int dir = alight ? h.alightDir : h.dir;
    const int delay = alight ? h.alightDirDelay : h.dirDelay;
    const int held = alight ? h.alightDirFrames : h.dirFrames;
    uint32_t keys = k < jump ? kButtonJump : 0;
    if (dir != 0 && k >= delay && k < delay + held) keys |= dir < 0 ? kButtonLeft : kButtonRight;
    return keys;
  }

  static uint32_t HopKeys(const Hop& hop, int f) {
    uint32_t held = f >= hop.jumpDelay && f < hop.jumpDelay + hop.jumpFrames ? kButtonJump : 0;
    if (f < hop.downFrames) held |= kButtonDown;
    const bool steering = f >= hop.dirDelay && f < hop.dirDelay + hop.dirFrames;
    if (steering && hop.dir != 0) held |= hop.dir < 0 ? kButtonLeft : kButtonRight;
    if (hop.kind == HopKind::kDash && f >= hop.dashFrom && f < hop.dashUntil) held |= kButtonDash;
    return held;
  }

  // Every move of the model from every place it reaches from `start`,
  // replayed; with `dashLevel`, the real player holds that dash level.
  void ReplayEveryMove(const RoomRows& rows, int startX, int startRow,
                       const std::vector<ReachModel::Floor>& floors = {}, int dashLevel = 0) {
    LoadRoom(rows);
    for (int level = 0; level < dashLevel; ++level) SaveData.byte(kSaveByteEquipDash1 + level) = 1;
    const MapFileRecord map = maptest::RoomFromRows(rows);
    ReachModel model(map, {}, {.dash = dashLevel});
    model.SetFloors(floors);
    const auto start = model.Settle(static_cast<float>(startX), static_cast<float>(startRow * 40) - 34);
    ASSERT_TRUE(start);
    int replayed = 0;
    int dashes = 0;
    for (const ReachModel::Place& at : std::vector<ReachModel::Place>(model.Reach(*start))) {
      for (const ReachModel::Move& m : model.MovesFrom(at)) {
        if (m.ended) continue;  // out of the map: no place to stand
        dashes += m.hop.kind == HopKind::kDash ? 1 : 0;
        const auto [x, y] = Replay(at, m.hop);
        ASSERT_FLOAT_EQ(x, static_cast<float>(m.to.x))
            << "from x " << at.x << " row " << at.row << " jump " << m.hop.jumpFrames << " dir " << m.hop.dir
            << " delay " << m.hop.dirDelay << " for " << m.hop.dirFrames << " frames " << m.hop.frames;
        ASSERT_FLOAT_EQ(y, static_cast<float>(m.to.row * 40 - 34)) << "from x " << at.x << " row " << at.row;
        EXPECT_TRUE(Standing());
        ++replayed;
      }
    }
    EXPECT_GT(replayed, 100);
    EXPECT_EQ(dashes > 0, dashLevel > 0);
  }
};

TEST_F(ReachModelTest, NumbersAreThePlayersOwn) {
  Place(400, kFloorStandY);
  Settle();
  // Standing: his feet, the bottom of his box, on the floor's top.
  EXPECT_FLOAT_EQ(p.y + roomcheck::kReachHalfHeight, 240);
  EXPECT_FLOAT_EQ(p.moveBox.halfWidth, roomcheck::kReachHalfWidth);
  float highest = p.y;
  for (const Frame& f : Run(40, kButtonJump)) highest = std::min(highest, f.y);
  EXPECT_FLOAT_EQ(kFloorStandY - highest, roomcheck::kReachJumpApex);
  Settle();
  const float x = p.x;
  Step(kButtonRight);
  EXPECT_FLOAT_EQ(p.x - x, roomcheck::kReachWalkSpeed);
}

// A warp's touch as the model takes it, held to the real warp: along every
// way out from the warp's middle, the model's sure touch ends before the
// real one and its possible touch after it, within a pixel or two. On the
// rings and rows the rooms give each hit scale, the player standing,
// crouched and sliding (his body circle lower).
TEST_F(ReachModelTest, TheWarpsTouchLiesBetweenTheModelsSureAndPossibleTouch) {
  enum class Pose { kStand, kCrouch, kSlide };
  struct Case {
    float scale;
    int columns;
    int row;      // the warp's, about
    bool second;  // OBJ_WARP2 (the final area's)
  };
  const Case cases[] = {
      {20, 50, 41, false}, {20, 128, 64, true}, {40, 30, 3, true},  {40, 42, 12, true},
      {40, 64, 8, true},   {40, 64, 120, true}, {60, 36, 13, true}, {60, 40, 29, false},
  };
  constexpr int kRays = 48;
  for (const Case& c : cases) {
    for (const Pose pose : {Pose::kStand, Pose::kCrouch, Pose::kSlide}) {
      const std::string what = "scale " + std::to_string(static_cast<int>(c.scale)) + " on " +
                               std::to_string(c.columns) + " columns, row " + std::to_string(c.row) + ", pose " +
                               std::to_string(static_cast<int>(pose));
      SCOPED_TRACE(what);
      // A floor under the warp's row, long enough to slide on.
      RoomRows rows(static_cast<size_t>(c.row + 3), std::string(static_cast<size_t>(c.columns), '.'));
      rows[static_cast<size_t>(c.row + 1)] = rows[static_cast<size_t>(c.row + 2)] = std::string(c.columns, '#');
      LoadRoom(rows);
      SaveData.byte(kSaveByteEquipSlide) = 1;
      Place(static_cast<float>(c.columns * 20), static_cast<float>((c.row + 1) * 40 - 34));
      Settle();
      float drop = 0;
      if (pose == Pose::kCrouch) {
        for (int f = 0; f < 4; ++f) Step(kButtonDown);
        ASSERT_EQ(p.animState, kAnimCrouch);
        drop = 15;
      } else if (pose == Pose::kSlide) {
        Step(kButtonDown | kButtonRight);
        for (int f = 0; f < 4; ++f) Step(kButtonDown | kButtonJump);
        ASSERT_EQ(p.animState, kAnimSlide);
        drop = 20;
      }
      // His position as the contacts meet it; warps put about him.
      const float x = p.x;
      const float y = p.y;
      const auto real = [&](float wx, float wy) {
        ROOM_CHANGE = {};
        const float tx = (wx - 20) / 40;
        const float ty = (wy - 20) / 40;
        OBJ_STATUS* w = c.second ? static_cast<OBJ_STATUS*>(SpawnObject<OBJ_WARP2>(tx, ty, 700, 0.0f, 0.0f, 0, c.scale))
                                 : SpawnObject<OBJ_WARP>(tx, ty, 700, 0.0f, 0.0f, 0, c.scale);
        EXPECT_NE(w, nullptr);
        if (w == nullptr) return false;
        w->TestContacts();
        DeleteObjectInSlot(w->tableSlot);
        return ROOM_CHANGE.timer != 0;
      };
      for (int k = 0; k < kRays; ++k) {
        const double a = 2 * std::numbers::pi * k / kRays;
        const auto dx = static_cast<float>(std::cos(a));
        const auto dy = static_cast<float>(std::sin(a));
        // He lies r px from the warp's middle along (dx, dy).
        const auto warpAt = [&](float r) { return std::pair{x - dx * r, y - dy * r}; };
        const auto edge = [&](const std::function<bool(float)>& inside) {
          float in = 0;
          float out = 4 * (c.scale + roomcheck::kReachBodyTouch);
          EXPECT_TRUE(inside(in));
          EXPECT_FALSE(inside(out));
          while (out - in > 0.05f) {
            const float mid = (in + out) / 2;
            (inside(mid) ? in : out) = mid;
          }
          return in;
        };
        const auto model = [&](float r) {
          const auto [wx, wy] = warpAt(r);
          return roomcheck::TouchOfWarp(c.columns, wx, wy, c.scale, x, y, drop);
        };
        const float touch = edge([&](float r) {
          const auto [wx, wy] = warpAt(r);
          return real(wx, wy);
        });
        const float sure = edge([&](float r) { return model(r) == roomcheck::WarpTouch::kSure; });
        const float possible = edge([&](float r) { return model(r) != roomcheck::WarpTouch::kNone; });
        const std::string ray = "ray " + std::to_string(k) + ": sure " + std::to_string(sure) + ", real " +
                                std::to_string(touch) + ", possible " + std::to_string(possible);
        EXPECT_LT(sure, touch) << ray;
        EXPECT_GT(possible, touch) << ray;
        EXPECT_LT(possible - sure, 3) << ray;
      }
    }
  }
}

// Every move of the model among warps, replayed by the real player with the
// real warps: one the model ends in a warp is taken by that warp by its
// last frame, and one it ends on a place is taken by none and ends there. A
// warp hangs 26 px over the floor (walking under it, he is taken), and two
// hang 80 px apart higher up, where a jump between them comes near both.
TEST_F(ReachModelTest, EveryMoveAmongWarpsEndsInTheWarpThatTakesTheRealPlayer) {
  RoomRows rows = StepsRoom(1);
  LoadRoom(rows);
  const MapFileRecord map = maptest::RoomFromRows(rows);
  struct Warp {
    float tileX, tileY;
    int32_t room;
  };
  const Warp warps[] = {{4, 8, 701}, {8, 5.5f, 702}, {10, 5.5f, 703}};
  std::vector<ReachModel::Zone> zones;
  for (const Warp& w : warps) {
    ASSERT_NE(SpawnObject<OBJ_WARP2>(w.tileX, w.tileY, w.room, 0.0f, 0.0f, 0, 40.0f), nullptr);
    ReachModel::Zone& z = zones.emplace_back(ReachModel::Zone{w.tileX * 40 + 20, w.tileY * 40 + 20});
    z.ends = true;
    z.touch = 40;
  }
  ReachModel model(map, {}, {});
  model.SetZones(zones);
  const auto start = model.Settle(700, 10 * 40 - 34);
  ASSERT_TRUE(start);
  std::set<int> into;
  int passed = 0;
  for (const ReachModel::Place& at : std::vector<ReachModel::Place>(model.Reach(*start))) {
    for (const ReachModel::Move& m : model.MovesFrom(at)) {
      if (m.fellOut) continue;
      Place(static_cast<float>(at.x), static_cast<float>(at.row * 40) - 34);
      Settle();
      ROOM_CHANGE = {};
      int32_t taken = 0;
      for (int f = 0; f < m.hop.frames && taken == 0; ++f) {
        StepGame(HopKeys(m.hop, f));
        if (ROOM_CHANGE.timer > 0) taken = ROOM_CHANGE.room;
      }
      const std::string what = "from x " + std::to_string(at.x) + " row " + std::to_string(at.row) + " jump " +
                               std::to_string(m.hop.jumpFrames) + " dir " + std::to_string(m.hop.dir) + " delay " +
                               std::to_string(m.hop.dirDelay) + " for " + std::to_string(m.hop.dirFrames);
      if (m.ended) {
        ASSERT_EQ(taken, warps[m.touched.back()].room) << what;
        into.insert(taken);
        continue;
      }
      ASSERT_EQ(taken, 0) << what;
      ASSERT_FLOAT_EQ(p.x, static_cast<float>(m.to.x)) << what;
      ASSERT_FLOAT_EQ(p.y, static_cast<float>(m.to.row * 40 - 34)) << what;
      ++passed;
    }
  }
  EXPECT_EQ(into, (std::set<int>{701, 702, 703}));
  EXPECT_GT(passed, 50);
}

TEST_F(ReachModelTest, EveryMoveIsOneTheRealPlayerMakesWithItsKeys) {
  ReplayEveryMove(StepsRoom(4), 100, 10);
  // Ledges, a pit, a low ceiling and a wall to bump: every kind of end.
  ReplayEveryMove({"....................",  //
                   "....................",  //
                   "......####..........",  //
                   "....................",  //
                   "..............##....",  //
                   "....##........##....",  //
                   "...............#....",  //
                   "#########.##..######",  //
                   "#########.##..######"},
                  60, 7);
}

// A pit `gap` tiles wide in a floor with no way round the ring: a jump
// crosses four, a jump and a dash six, nothing ten.
RoomRows PitRoom(int gap) {
  RoomRows rows(12, std::string(24, '.'));
  rows[10] = rows[11] = std::string(24, '#');
  for (int c = 6; c < 6 + gap; ++c) rows[10][static_cast<size_t>(c)] = rows[11][static_cast<size_t>(c)] = '.';
  for (size_t r = 0; r < 10; ++r) rows[r][23] = '#';
  return rows;
}

// The dash as the model takes it: every move, the dashes among them, and
// the route over a pit only a dash crosses, each made by the real player
// with the dash level held; and the pits it leaves uncrossed.
TEST_F(ReachModelTest, EveryDashIsOneTheRealPlayerMakesAndCrossesOnlyThePitsItReaches) {
  ReplayEveryMove(StepsRoom(4), 100, 10, {}, 1);
  ReplayEveryMove(PitRoom(6), 100, 10, {}, 1);
  struct Case {
    int gap;
    int level;
    bool walkOrJump, dash;
  };
  const Case cases[] = {{4, 1, true, true}, {6, 1, false, true}, {6, 3, false, true}, {10, 3, false, false}};
  for (const Case& c : cases) {
    const std::string what = "gap " + std::to_string(c.gap) + " level " + std::to_string(c.level);
    const RoomRows rows = PitRoom(c.gap);
    const MapFileRecord map = maptest::RoomFromRows(rows);
    const ReachModel::Place start{100, 10};
    const ReachModel::Place beyond{40 * (6 + c.gap) + 100, 10};
    ReachModel plain(map, {}, {});
    plain.Reach(start);
    EXPECT_EQ(plain.Reached(beyond), c.walkOrJump) << what;
    ReachModel model(map, {}, {.dash = c.level});
    model.Reach(start);
    ASSERT_EQ(model.Reached(beyond), c.dash) << what;
    if (!c.dash) continue;
    const std::vector<Hop> route = model.RouteTo(beyond);
    if (!c.walkOrJump) {
      EXPECT_GT(std::ranges::count(route, HopKind::kDash, &Hop::kind), 0) << what;
    }
    LoadRoom(rows);
    for (int level = 0; level < c.level; ++level) SaveData.byte(kSaveByteEquipDash1 + level) = 1;
    Place(static_cast<float>(start.x), static_cast<float>(start.row * 40) - 34);
    Settle();
    for (const Hop& hop : route) {
      for (int f = 0; f < hop.frames; ++f) Step(HopKeys(hop, f));
      ASSERT_FLOAT_EQ(p.x, static_cast<float>(hop.toX)) << what;
      ASSERT_FLOAT_EQ(p.y, static_cast<float>(hop.to.row * 40 - 34)) << what;
      ASSERT_TRUE(Standing()) << what;
    }
  }
}

// Floors that stand still: a floor wall bridging a pit and a floor high up,
// the real objects in the real player's world.
TEST_F(ReachModelTest, EveryMoveOverStillFloorObjectsIsOneTheRealPlayerMakes) {
  const RoomRows rows{"....................",  //
                      "....................",  //
                      "....................",  //
                      "....................",  //
                      "....................",  //
                      "....................",  //
                      "....................",  //
                      "########...#########",  //
                      "########...#########"};
  ASSERT_NE(SpawnObject<OBJ_FLOORWALL>(9.0f, 7.0f, 0.0f, 0.0f, 3, uint8_t{1}, 0), nullptr);
  ASSERT_NE(SpawnObject<OBJ_FLOOR>(15.0f, 4.0f, 0.0f, 0.0f, 2, uint8_t{1}, 4), nullptr);
  std::vector<ReachModel::Floor> floors(2);
  floors[0].x = 380;
  floors[0].y = 300;
  floors[0].halfWidth = 60;
  floors[1].x = 620;
  floors[1].y = 180;
  floors[1].halfWidth = 40;
  ReplayEveryMove(rows, 100, 7, floors);
  // He crosses the pit on the wall and climbs onto the high floor.
  ReachModel model(maptest::RoomFromRows(rows), {}, {});
  model.SetFloors(floors);
  model.Reach({100, 7});
  EXPECT_TRUE(model.Reached({380, 7}));
  EXPECT_TRUE(model.Reached({620, 4}));
}

// A floor shuttling across a pit between two ledges: every ride the model
// takes (and those that end at a way out over the pit as the floor carries
// him past it), replayed with the real floor made as the room is, the keys
// started at the floor's frame the hop names.
TEST_F(ReachModelTest, EveryRideIsOneTheRealPlayerMakesOnTheRealFloor) {
  const RoomRows rows{"....................",  //
                      "....................",  //
                      "....................",  //
                      "....................",  //
                      "....................",  //
                      "....................",  //
                      "....................",  //
                      "######........######",  //
                      "####################"};
  LoadRoom(rows);
  ReachModel model(maptest::RoomFromRows(rows), {}, {});
  model.SetFloors({PitFloor()});
  // Ways out over the pit: one taken riding past it, one where the floor
  // rests by the left ledge, walked onto.
  model.SetDoors({{400, 260, 20, 20}, {260, 260, 20, 20}});
  const auto start = model.Settle(100, 7 * 40 - 34);
  ASSERT_TRUE(start);
  std::vector<std::pair<ReachModel::Place, ReachModel::Move>> timed;
  for (const ReachModel::Place& at : std::vector<ReachModel::Place>(model.Reach(*start))) {
    for (const ReachModel::Move& m : model.MovesFrom(at))
      if (m.hop.floor >= 0) timed.emplace_back(at, m);
  }
  // A spread of them: each waits for the floor hundreds of frames.
  const size_t every = std::max<size_t>(timed.size() / 40, 1);
  int rides = 0;
  int passes = 0;
  int walksOn = 0;
  for (size_t n = 0; n < timed.size(); n += every) {
    const auto& [at, m] = timed[n];
    ClearWorld();
    ASSERT_NE(SpawnObject<OBJ_FLOOR>(6.0f, 7.0f, 2.0f, 0.0f, 1, uint8_t{1}, static_cast<int32_t>(CHIP_PLAYER)),
              nullptr);
    Place(static_cast<float>(at.x), static_cast<float>(at.row * 40) - 34);
    for (int64_t f = 0; f < m.hop.floorFrame; ++f) Step();
    const Hop& h = m.hop;
    for (int f = 0; f < h.frames; ++f) Step(TimedHopKeys(h, f));
    ASSERT_FLOAT_EQ(p.x, static_cast<float>(m.to.x))
        << "from x " << at.x << " row " << at.row << " floor frame " << h.floorFrame << " alight at " << h.alightAt;
    ASSERT_FLOAT_EQ(p.y, static_cast<float>(m.to.row * 40 - 34));
    EXPECT_TRUE(Standing());
    rides += h.kind == HopKind::kRide;
    passes += h.kind == HopKind::kRide && h.frames == h.alightAt;
    walksOn += h.kind != HopKind::kRide && h.alightDir != 0;
  }
  EXPECT_GT(rides, 20);
  EXPECT_GT(passes, 0);
  EXPECT_GT(walksOn, 0);
  // Across the pit only by the floor.
  EXPECT_TRUE(model.Reached({700, 7}));
}

// A ride is timed only by the floors it comes near: with a second floor far
// off on a loop of its own, every ride on the first repeats with the first
// floor's loop, and taken a whole loop later the real player lands where the
// model says, the far floor wherever it is by then.
TEST_F(ReachModelTest, ARideRepeatsWithTheLoopOfTheFloorsItComesNear) {
  // The far floor shuttles in column 32 between the ceiling and the floor; a
  // wall at the east end keeps his ways from going round the ring under it.
  RoomRows rows(9, std::string(38, '.') + "##");
  rows[0].replace(30, 5, "#####");
  rows[7] = "######........##########################";
  rows[8] = std::string(40, '#');
  LoadRoom(rows);
  const ReachModel::Floor near = PitFloor();
  ReachModel::Floor far = near;
  far.x = 1300;
  far.y = 140;
  far.vx = 0;
  far.vy = 1;
  ReachModel model(maptest::RoomFromRows(rows), {}, {});
  model.SetFloors({near, far});
  const auto loopOf = [&](int floor) {
    for (int loop = 1; loop < 2000; ++loop) {
      bool same = true;
      for (int64_t t = 2000; t < 4000 && same; ++t) same = model.FloorAt(floor, t) == model.FloorAt(floor, t + loop);
      if (same) return loop;
    }
    return 0;
  };
  const int nearLoop = loopOf(0);
  ASSERT_GT(nearLoop, 0);
  ASSERT_GT(std::lcm(nearLoop, loopOf(1)), nearLoop);
  const auto start = model.Settle(100, 7 * 40 - 34);
  ASSERT_TRUE(start);
  std::vector<std::pair<ReachModel::Place, Hop>> rides;
  for (const ReachModel::Place& at : std::vector<ReachModel::Place>(model.Reach(*start))) {
    for (const ReachModel::Move& m : model.MovesFrom(at))
      if (m.hop.kind == HopKind::kRide && m.hop.floor == 0 && at.x < 600) rides.emplace_back(at, m.hop);
  }
  ASSERT_GT(rides.size(), 10u);
  const size_t every = std::max<size_t>(rides.size() / 10, 1);
  for (size_t n = 0; n < rides.size(); n += every) {
    const auto& [at, h] = rides[n];
    EXPECT_EQ(h.floorLoop, nearLoop);
    ClearWorld();
    ASSERT_NE(SpawnObject<OBJ_FLOOR>(6.0f, 7.0f, 2.0f, 0.0f, 1, uint8_t{1}, static_cast<int32_t>(CHIP_PLAYER)),
              nullptr);
    ASSERT_NE(SpawnObject<OBJ_FLOOR>(32.0f, 3.0f, 0.0f, 1.0f, 1, uint8_t{1}, static_cast<int32_t>(CHIP_PLAYER)),
              nullptr);
    Place(static_cast<float>(at.x), static_cast<float>(at.row * 40) - 34);
    for (int64_t f = 0; f < h.floorFrame + h.floorLoop; ++f) Step();
    for (int f = 0; f < h.frames; ++f) Step(TimedHopKeys(h, f));
    ASSERT_FLOAT_EQ(p.x, static_cast<float>(h.toX)) << "from x " << at.x << " floor frame " << h.floorFrame;
    ASSERT_FLOAT_EQ(p.y, static_cast<float>(h.to.row * 40 - 34));
  }
}

// The lifts of rooms 706 and 707, started by their rooms' controllers when
// he comes into a zone: every ride the model starts from the places beside
// a lift (a fall down 706's shaft to its foot, a jump onto 707's platform),
// replayed on the room's own map with the real lift and the real controller.
// He ends where the model says: off the lift where it stops, or carried
// into 707's warp.
TEST_F(ReachModelTest, EveryLiftRideIsOneTheRealPlayerMakesOnTheRealLift) {
  struct Lift {
    int room;
    float tileX, tileY;  // the lift's tile, three wide and two high, rising 16 a frame
    int fromX, toX;      // the places tried: every 20 px between, on these rows
    std::vector<int> rows;
    std::vector<ReachModel::Zone> warps;
  };
  const Lift lifts[] = {
      {706, 24, 122, 920, 1060, {15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51}, {}},
      {707, 2, 23.5f, 160, 260, {20}, {{100, 540, 0, 0, true, 60}}},
  };
  for (const Lift& lift : lifts) {
    const std::optional<MapFileRecord> map = maptest::BuiltRoomMap(lift.room);
    ASSERT_TRUE(map) << lift.room;
    ReachModel::Floor floor;
    floor.x = lift.tileX * 40 + 20;
    floor.y = lift.tileY * 40 + 20;
    floor.vy = -16;
    floor.halfWidth = 60;
    floor.halfHeight = 40;
    floor.pushAbove = true;
    floor.driven = true;
    if (lift.room == 706) {
      floor.startZone = {CTLSTAGE_706::kZoneLeft, CTLSTAGE_706::kZoneRight, CTLSTAGE_706::kZoneTop,
                         CTLSTAGE_706::kZoneBottom};
      floor.stopsAt = true;
      floor.stopY = CTLSTAGE_706::kStopY;
      floor.restarts = true;
    } else {
      floor.startZone = {CTLSTAGE_707::kZoneLeft, CTLSTAGE_707::kZoneRight, CTLSTAGE_707::kZoneTop,
                         CTLSTAGE_707::kZoneBottom};
    }
    ReachModel model(*map, {}, {});
    model.SetFloors({floor});
    model.SetZones(lift.warps);
    ASSERT_EQ(model.Lifts(), std::vector<int>{0});
    std::vector<std::pair<ReachModel::Place, ReachModel::Move>> rides;
    for (const int row : lift.rows) {
      for (int x = lift.fromX; x <= lift.toX; x += 20) {
        const auto at = model.Settle(static_cast<float>(x), static_cast<float>(row * 40) - 34);
        if (!at || at->x != x || at->row != row) continue;
        for (const ReachModel::Move& m : model.MovesFrom(*at))
          if (m.lift == 0) rides.emplace_back(*at, m);
      }
    }
    int intoWarp = 0;
    int off = 0;
    for (const auto& [at, m] : rides) {
      maptest::RecordedHooks noPictures;
      ClearWorld();
      ASSERT_TRUE(maptest::LoadRecord(gameMap, *map));
      auto* real = SpawnObject<OBJ_EXFLOOR>(lift.tileX, lift.tileY, 0.0f, -16.0f, 3, 2, kPushAbove, 0);
      ASSERT_NE(real, nullptr);
      if (lift.room == 706)
        ASSERT_NE(SpawnObject<CTLSTAGE_706>(real, 0), nullptr);
      else
        ASSERT_NE(SpawnObject<CTLSTAGE_707>(real), nullptr);
      Place(static_cast<float>(at.x), static_cast<float>(at.row * 40) - 34);
      Settle();
      ASSERT_EQ(real->state, kExFloorStill) << "settling started the lift";
      const Hop& h = m.hop;
      EXPECT_EQ(h.kind, HopKind::kRide);
      EXPECT_EQ(h.floorFrame, -1);
      for (int f = 0; f < h.frames; ++f) Step(TimedHopKeys(h, f));
      const std::string what = "room " + std::to_string(lift.room) + " from x " + std::to_string(at.x) + " row " +
                               std::to_string(at.row) + " alight at " + std::to_string(h.alightAt) + " of " +
                               std::to_string(h.frames);
      if (m.ended) {
        const ReachModel::Zone& z = lift.warps.at(static_cast<size_t>(m.touched.at(0)));
        EXPECT_EQ(roomcheck::TouchOfWarp(map->columns, z.x, z.y, z.touch, p.x, p.y, 0), roomcheck::WarpTouch::kSure)
            << what;
        ++intoWarp;
        continue;
      }
      ASSERT_FLOAT_EQ(p.x, static_cast<float>(m.to.x)) << what;
      ASSERT_FLOAT_EQ(p.y, static_cast<float>(m.to.row * 40 - 34)) << what;
      EXPECT_TRUE(Standing()) << what;
      // Off it above its stop: the lift has come up from its foot and rests there.
      EXPECT_EQ(real->state, kExFloorStill) << what;
      EXPECT_LE(real->y, CTLSTAGE_706::kStopY) << what;
      ++off;
    }
    if (lift.room == 706) {
      EXPECT_GT(off, 5);
    } else {
      EXPECT_GT(intoWarp, 0);
    }
  }
}

// The climbs of rooms 708 and 709, whose start floors rise with the room's
// making and stop level with the standing floors of row 114.5: every way
// the model finds from an arrival on row 123 to where he stands clear (a
// ride up on a start floor, a wait on the ground, a jump as they rise),
// replayed on the room's map with the real floors and the real controller
// from his arrival on. He ends where the model says, and the floors that
// carried him rest where they stopped.
TEST_F(ReachModelTest, EveryArrivalAmongTheStartFloorsIsOneTheRealPlayerMakes) {
  struct Band {
    float tileX, tileY, width;
  };
  struct Room {
    int room;
    std::vector<Band> start;     // rising from the room's making
    std::vector<Band> standing;  // the still floors of row 114.5
    std::vector<int> xs;         // arrivals on row 123
  };
  const Room rooms[] = {
      {708,
       {{5, 124.5f, 3}, {19, 124.5f, 3}, {33, 124.5f, 3}},
       {{2, 114.5f, 3}, {9, 114.5f, 5}, {16, 114.5f, 3}, {23, 114.5f, 5}, {29, 114.5f, 5}, {36, 114.5f, 3}},
       {180, 220, 260, 740, 800, 1300, 1340}},
      {709,
       {{3, 124.5f, 1}, {8, 124.5f, 5}, {20, 124.5f, 3}, {33, 124.5f, 3}},
       {{4.5f, 114.5f, 2}, {11.5f, 114.5f, 2}, {23, 114.5f, 3}, {37, 114.5f, 5}},
       {140, 220, 300, 380, 700, 755, 820, 1340, 1500}},
  };
  for (const Room& room : rooms) {
    const std::optional<MapFileRecord> map = maptest::BuiltRoomMap(room.room);
    ASSERT_TRUE(map) << room.room;
    std::vector<ReachModel::Floor> floors;
    for (const bool rising : {true, false}) {
      for (const Band& b : rising ? room.start : room.standing) {
        ReachModel::Floor f;
        f.x = b.tileX * 40 + 20;
        f.y = b.tileY * 40 + 20;
        f.halfWidth = b.width * 20;
        f.halfHeight = 40;
        f.pushAbove = true;
        if (rising) {
          f.vy = -16;
          f.driven = f.startsAtOnce = f.stopsAt = true;
          f.stopY = CTLSTAGE_708::kStartStopY;
        }
        floors.push_back(f);
      }
    }
    ReachModel model(*map, {}, {});
    model.SetFloors(floors);
    int carried = 0;
    for (const int x : room.xs) {
      const std::vector<ReachModel::Start> starts = model.Arrive(static_cast<float>(x), 123 * 40 + 6);
      ASSERT_FALSE(starts.empty()) << room.room << " x " << x;
      for (const ReachModel::Start& start : starts) {
        maptest::RecordedHooks noPictures;
        ClearWorld();
        ASSERT_TRUE(maptest::LoadRecord(gameMap, *map));
        std::vector<OBJ_EXFLOOR*> real;
        for (const ReachModel::Floor& f : floors) {
          real.push_back(SpawnObject<OBJ_EXFLOOR>((f.x - 20) / 40, (f.y - 20) / 40, 0.0f, f.vy,
                                                  static_cast<int32_t>(f.halfWidth / 20), 2, kPushAbove, 0));
          ASSERT_NE(real.back(), nullptr);
        }
        auto* ctl = SpawnObject<CTLSTAGE_708>(static_cast<int32_t>(room.start.size()), 0);
        ASSERT_NE(ctl, nullptr);
        for (size_t i = 0; i < room.start.size(); ++i) ctl->TakeFloor(static_cast<int32_t>(i), *real[i]);
        Place(static_cast<float>(x), 123 * 40 + 6);
        for (int f = 0; f < start.settleFrames; ++f) Step();
        for (const Hop& h : start.hops)
          for (int f = 0; f < h.frames; ++f) Step(TimedHopKeys(h, f));
        const std::string what = "room " + std::to_string(room.room) + " from x " + std::to_string(x) + " to x " +
                                 std::to_string(start.place.x) + " row " + std::to_string(start.place.row) + " in " +
                                 std::to_string(start.hops.size()) + " hops";
        ASSERT_FLOAT_EQ(p.x, static_cast<float>(start.place.x)) << what;
        ASSERT_FLOAT_EQ(p.y, static_cast<float>(start.place.row * 40 - 34)) << what;
        EXPECT_TRUE(Standing()) << what;
        for (size_t i = 0; i < room.start.size(); ++i) {
          EXPECT_EQ(real[i]->state, kExFloorStill) << what;
          EXPECT_FLOAT_EQ(real[i]->y, 4600) << what;
        }
        carried += start.place.row == 114 && !start.hops.empty();
      }
    }
    EXPECT_GT(carried, 2) << room.room;
  }
}

// A floor as wide as the ring carries him down a shaft through two fences,
// each closed but for one column: where those columns differ, he gets
// through only by stepping from the one to the other while it carries him.
// Every way down the model finds, replayed by the real player on the real
// floor, ends where the model says without his box ever touching a fence,
// and the model finds none where the fences lie too close for the steps
// between them.
TEST_F(ReachModelTest, ARideStepsFromGapToGapOfTheFencesTheFloorCarriesHimThrough) {
  // 16 columns; the floor is made under row 1 and sinks a pixel a frame
  // (after its second's wait) until the wall of row 16 stops it for good.
  RoomRows rows(18, std::string(16, '.'));
  rows[16] = rows[17] = std::string(16, '#');
  ReachModel::Floor floor;
  floor.x = 20;
  floor.y = 100;
  floor.halfWidth = 320;
  floor.vy = 1;
  floor.stopMask = CHIP_PLAYER;
  floor.stops = true;
  // The way out at the bottom, over column 1.
  const ReachModel::Zone door{60, 14 * 40 + 20, 20, 20};
  struct Case {
    int upperRow, upperGap, lowerRow, lowerGap;
    bool through;
    const char* what;
  };
  const Case cases[] = {
      {6, 3, 12, 3, true, "the gaps one above the other"},
      {6, 3, 12, 11, true, "half the ring apart, 132 frames between the fences: he steps across"},
      {8, 3, 11, 11, false, "half the ring apart, 12 frames between the fences: too few for the steps"},
  };
  LoadRoom(rows);
  const MapFileRecord map = maptest::RoomFromRows(rows);
  for (const Case& c : cases) {
    roomcheck::ClosedTiles fences;
    for (int col = 0; col < 16; ++col) {
      if (col != c.upperGap) fences.insert({col, c.upperRow});
      if (col != c.lowerGap) fences.insert({col, c.lowerRow});
    }
    ReachModel model(map, fences, {});
    model.SetFloors({floor});
    model.SetDoors({door});
    const std::vector<ReachModel::Start> starts = model.Arrive(60, 46);
    ASSERT_EQ(std::any_of(starts.begin(), starts.end(), [](const ReachModel::Start& s) { return s.place.row == 15; }),
              c.through)
        << c.what;
    for (const ReachModel::Start& start : starts) {
      ClearWorld();
      ASSERT_NE(SpawnObject<OBJ_FLOOR>(0.0f, 2.0f, 0.0f, 1.0f, 16, uint8_t{0}, static_cast<int32_t>(CHIP_PLAYER)),
                nullptr);
      Place(60, 46);
      for (int f = 0; f < start.settleFrames; ++f) Step();
      for (const Hop& h : start.hops) {
        for (int f = 0; f < h.frames; ++f) {
          Step(TimedHopKeys(h, f));
          for (const auto& [col, row] : fences) {
            float dx = std::fabs(p.x - static_cast<float>(col * 40 + 20));
            dx = std::min(dx, 640 - dx);
            ASSERT_FALSE(dx < 30 && std::fabs(p.y - static_cast<float>(row * 40 + 20)) < 54)
                << c.what << ": touches the fence at (" << col << ", " << row << ") at x " << p.x << " y " << p.y;
          }
        }
      }
      ASSERT_FLOAT_EQ(p.x, static_cast<float>(start.place.x)) << c.what;
      ASSERT_FLOAT_EQ(p.y, static_cast<float>(start.place.row * 40 - 34)) << c.what;
      EXPECT_TRUE(Standing()) << c.what;
    }
  }
}

// Rooms 513 and 515 as their set-ups make them for the way in on the floor:
// the floor as wide as the ring carries him up (513) or down (515) through
// the fences of the line lasers, whose gaps lie in other columns row by
// row. Every way the model finds from there to the door at the far end,
// replayed by the real player on the room's map with the real floor, ends
// at that door where the model says, his box never touching a fence.
TEST_F(ReachModelTest, EveryRideThroughTheFencesOfRooms513And515IsOneTheRealPlayerMakes) {
  struct Shaft {
    int room;
    Tile in;
    int doorX, doorY;
  };
  for (const Shaft& s : {Shaft{513, {1, 94}, 1, 4}, Shaft{515, {1, 4}, 1, 94}}) {
    const std::optional<MapFileRecord> map = maptest::BuiltRoomMap(s.room);
    ASSERT_TRUE(map) << s.room;
    const std::vector<roomcheck::Made> made = roomcheck::MadeOnArrival(s.room, &*map, s.in);
    roomcheck::ClosedTiles fences;
    std::vector<double> floorValues;
    for (const roomcheck::Made& m : made) {
      if (m.slot < 0) continue;
      if (m.cls == "OBJ_FLOOR") floorValues = m.values;
      if (m.cls != "ENE_LASERLINER") continue;
      const int orientation = static_cast<int>(m.values[2]);
      const auto [x, y] =
          roomcheck::FenceEmitterAt(static_cast<float>(m.values[0]), static_cast<float>(m.values[1]), orientation);
      roomcheck::AddFenceLine(
          x, y, orientation, map->columns, [&](float px, float py) { return roomcheck::StopsShotsAt(*map, px, py); },
          fences);
    }
    ASSERT_EQ(floorValues.size(), 7u) << s.room;
    ASSERT_GT(fences.size(), 100u) << s.room;
    const auto value = [&](size_t i) { return static_cast<float>(floorValues[i]); };
    ReachModel::Floor floor;
    floor.x = value(0) * 40 + 20;
    floor.y = value(1) * 40 + 20;
    floor.vx = value(2);
    floor.vy = value(3);
    floor.halfWidth = 20 * value(4);
    floor.stops = floorValues[5] == 0;
    floor.stopMask = static_cast<uint32_t>(floorValues[6]);
    ReachModel model(*map, fences, {});
    model.SetFloors({floor});
    model.SetDoors({{static_cast<float>(s.doorX * 40 + 20), static_cast<float>(s.doorY * 40 + 20), 20, 20}});
    const float inX = roomcheck::ArrivalX(s.in);
    const float inY = roomcheck::ArrivalY(s.in);
    int through = 0;
    for (const ReachModel::Start& start : model.Arrive(inX, inY)) {
      if (start.place.row != s.doorY + 1) continue;
      ++through;
      maptest::RecordedHooks noPictures;
      ClearWorld();
      ASSERT_TRUE(maptest::LoadRecord(gameMap, *map));
      ASSERT_NE(SpawnObject<OBJ_FLOOR>(value(0), value(1), value(2), value(3), static_cast<int32_t>(floorValues[4]),
                                       static_cast<uint8_t>(floorValues[5]), static_cast<int32_t>(floorValues[6])),
                nullptr);
      Place(inX, inY);
      for (int f = 0; f < start.settleFrames; ++f) Step();
      const float circumference = static_cast<float>(map->columns * 40);
      for (const Hop& h : start.hops) {
        for (int f = 0; f < h.frames; ++f) {
          Step(TimedHopKeys(h, f));
          for (const auto& [col, row] : fences) {
            float dx = std::fabs(p.x - static_cast<float>(col * 40 + 20));
            dx = std::min(dx, circumference - dx);
            ASSERT_FALSE(dx < 30 && std::fabs(p.y - static_cast<float>(row * 40 + 20)) < 54)
                << s.room << ": touches the fence at (" << col << ", " << row << ") at x " << p.x << " y " << p.y;
          }
        }
      }
      ASSERT_FLOAT_EQ(p.x, static_cast<float>(start.place.x)) << s.room;
      ASSERT_FLOAT_EQ(p.y, static_cast<float>(start.place.row * 40 - 34)) << s.room;
      EXPECT_TRUE(Standing()) << s.room;
    }
    EXPECT_GT(through, 0) << s.room;
  }
}

// Switches out of a standing slash's reach, struck from the air: every
// strike the model finds, replayed by the real player among the real
// objects (the slash, its bounce, the switch's contact test), strikes its
// switch in the frame of the press or the next and brings him down, free
// to move, where the model says.
TEST_F(ReachModelTest, EverySlashFromTheAirStrikesItsSwitchAndLandsWhereTheModelSays) {
  const RoomRows rows = StepsRoom(2);
  LoadRoom(rows);
  const std::pair<int, int> tiles[] = {{6, 5}, {9, 6}, {17, 4}, {13, 3}};
  std::vector<OBJ_SWITCH*> switches;
  std::vector<std::pair<float, float>> targets;
  for (const auto& [c, r] : tiles) {
    switches.push_back(SpawnObject<OBJ_SWITCH>(static_cast<float>(c), static_cast<float>(r), 300, 2));
    ASSERT_NE(switches.back(), nullptr);
    targets.emplace_back(static_cast<float>(c * 40 + 20), static_cast<float>(r * 40 + 20));
  }
  ReachModel model(maptest::RoomFromRows(rows), {}, {});
  model.SetTargets(targets);
  const auto start = model.Settle(100, 10 * 40 - 34);
  ASSERT_TRUE(start);
  std::set<int> struck;
  int replayed = 0;
  for (const ReachModel::Place& at : std::vector<ReachModel::Place>(model.Reach(*start))) {
    for (const auto& [tx, ty] : targets) {
      const float dx = tx - static_cast<float>(at.x);
      const float dy = ty - static_cast<float>(at.row * 40 - 34);
      ASSERT_FALSE(roomcheck::SlashMeets(roomcheck::kReachSlash, 1, dx, dy) ||
                   roomcheck::SlashMeets(roomcheck::kReachSlash, -1, dx, dy) ||
                   roomcheck::SlashMeets(roomcheck::kReachSlashUp, 1, dx, dy));
    }
    for (const ReachModel::AirStrike& a : model.AirStrikesFrom(at)) {
      for (OBJ_SWITCH* s : switches) {
        s->timer() = 0;
        s->cooldown = 0;
      }
      Place(static_cast<float>(at.x), static_cast<float>(at.row * 40) - 34);
      Settle();
      int struckAt = -1;
      for (int f = 0; f < a.hop.frames; ++f) {
        uint32_t held = HopKeys(a.hop, f);
        if (f == a.attackFrame) held |= kButtonAttack | (a.up ? kButtonUp : 0);
        StepGame(held);
        if (struckAt < 0 && switches[static_cast<size_t>(a.target)]->timer() > 0) struckAt = f;
      }
      const std::string what = "from x " + std::to_string(at.x) + " row " + std::to_string(at.row) + " jump " +
                               std::to_string(a.hop.jumpFrames) + " dir " + std::to_string(a.hop.dir) + " delay " +
                               std::to_string(a.hop.dirDelay) + " for " + std::to_string(a.hop.dirFrames) +
                               " attack at " + std::to_string(a.attackFrame) + (a.up ? " up" : "") + " target " +
                               std::to_string(a.target);
      EXPECT_GE(struckAt, a.attackFrame) << what;
      EXPECT_LE(struckAt, a.attackFrame + 1) << what;
      ASSERT_FLOAT_EQ(p.x, static_cast<float>(a.to.x)) << what;
      ASSERT_FLOAT_EQ(p.y, static_cast<float>(a.to.row * 40 - 34)) << what;
      EXPECT_TRUE(Standing()) << what;
      EXPECT_EQ(p.actionFrames, 0) << what;
      struck.insert(a.target);
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 20);
  EXPECT_EQ(struck.size(), std::size(tiles));
}

TEST_F(ReachModelTest, TheJumpClimbsFourRowsAndNotFive) {
  const Spot floor{3, 10};
  for (int ledge : {1, 2, 3, 4, 5}) {
    const MapFileRecord map = maptest::RoomFromRows(StepsRoom(ledge));
    const auto route = FindRoute(map, {}, {}, floor, {13, 10 - ledge});
    EXPECT_EQ(route.has_value(), ledge <= 4) << ledge << " rows";
  }
}

TEST_F(ReachModelTest, AOneTileTunnelBlocksHimAndTwoTilesLetHimThrough) {
  RoomRows rows(12, std::string(20, '.'));
  rows[10] = rows[11] = std::string(20, '#');
  for (int r = 0; r < 10; ++r) rows[static_cast<size_t>(r)][0] = '#';  // no way round the ring
  for (int c = 8; c < 12; ++c) {
    for (int r = 0; r < 9; ++r) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';
  }
  const Spot left{3, 10};
  const Spot right{16, 10};
  // One tile high: he crouches in it, and a crouching player does not walk.
  EXPECT_FALSE(FindRoute(maptest::RoomFromRows(rows), {}, {}, left, right));
  for (int c = 8; c < 12; ++c) rows[8][static_cast<size_t>(c)] = '.';
  const auto route = FindRoute(maptest::RoomFromRows(rows), {}, {}, left, right);
  ASSERT_TRUE(route);
  ASSERT_EQ(route->hops.size(), 1u);
  EXPECT_EQ(route->hops[0].kind, HopKind::kWalk);
  EXPECT_EQ(route->hops[0].dirFrames, 100);  // 500 px to the first x of column 16
  // With the wall gone, across the ring's seam is the short way.
  for (int r = 0; r < 10; ++r) rows[static_cast<size_t>(r)][0] = '.';
  const auto seam = FindRoute(maptest::RoomFromRows(rows), {}, {}, {2, 10}, {18, 10});
  ASSERT_TRUE(seam);
  EXPECT_EQ(seam->hops[0].dir, -1);
}

// A block of 2 x 5 tiles sweeping rows 6-10 rightward round a ring of 40
// columns, 16 px a frame, puts him out at its right side whatever stands
// there. Over a floor of row 11 with a pit two tiles wide and deep it puts
// him into the pit's far wall (met as he drops in or jumps out); along the
// unbroken floor it only carries him round, and over ground of row 13, under
// its band, it meets him only in a jump, with nothing to put him into.
TEST_F(ReachModelTest, ASweepingBlockPutsHimIntoAPitsFarWallOnly) {
  struct Case {
    const char* ground;
    int floorRow;
    int pit;  // first column of the pit, or -1
  };
  for (const Case& c : {Case{"a pit in row 11's floor", 11, 20}, Case{"row 11's floor unbroken", 11, -1},
                        Case{"ground on row 13", 13, -1}}) {
    SCOPED_TRACE(c.ground);
    RoomRows rows(16, std::string(40, '.'));
    for (int r = c.floorRow; r < 16; ++r) rows[static_cast<size_t>(r)] = std::string(40, '#');
    if (c.pit >= 0) {
      for (int r : {11, 12}) rows[static_cast<size_t>(r)].replace(static_cast<size_t>(c.pit), 2, "..");
    }
    ReachModel model(maptest::RoomFromRows(rows), {}, {});
    model.SetSweepers({{100, 340, 40, 100, 16}});
    std::optional<ReachModel::Burial> buried;
    for (const ReachModel::Place& p : model.Reach({220, c.floorRow})) {
      buried = model.SweptIntoRock(p);
      if (buried) break;
    }
    if (c.pit < 0) {
      EXPECT_FALSE(buried) << "at (" << buried->col << ", " << buried->row << ")";
      continue;
    }
    ASSERT_TRUE(buried);
    EXPECT_EQ(buried->col, c.pit + 2);
    EXPECT_TRUE(buried->row == 11 || buried->row == 12) << buried->row;
  }
}

TEST_F(ReachModelTest, ClosedTilesAreNotTouched) {
  const MapFileRecord map = maptest::RoomFromRows(FlatRoom());
  const auto column = [](int c, int fromRow) {
    roomcheck::ClosedTiles tiles;
    for (int r = fromRow; r < 6; ++r) tiles.insert({c, r});
    return tiles;
  };
  // A gate as high as the room: the only way past is round the ring.
  const auto route = FindRoute(map, column(10, 0), {}, {5, 6}, {15, 6});
  ASSERT_TRUE(route);
  for (const Hop& h : route->hops) EXPECT_EQ(h.dir, -1);
  roomcheck::ClosedTiles both = column(10, 0);
  both.merge(column(0, 0));
  EXPECT_FALSE(FindRoute(map, both, {}, {5, 6}, {15, 6}));
  // Gates he can jump over do not stop him.
  roomcheck::ClosedTiles low = column(10, 4);
  low.merge(column(0, 4));
  EXPECT_TRUE(FindRoute(map, low, {}, {5, 6}, {15, 6}));
}

// A column of one-way gates open while he faces right, as high as the
// room, and a wall beyond the seam: every move the model takes through the
// gates, replayed by the real player among the real gates after he was
// turned to face left (the model knows his facing only from its own keys),
// ends where the model says, unhurt.
TEST_F(ReachModelTest, OneWayGatesArePassedFacingRightAndUnhurt) {
  RoomRows rows = FlatRoom();
  for (int r = 0; r < 6; ++r) rows[static_cast<size_t>(r)][0] = '#';
  rows[5][4] = '#';  // a step to jump from
  LoadRoom(rows);
  roomcheck::ClosedTiles gates;
  for (int r = 0; r < 6; ++r) {
    ASSERT_NE(SpawnObject<OBJ_DEAMONGATE>(10.0f, static_cast<float>(r), uint8_t{0}), nullptr);
    gates.insert({10, r});
  }
  ReachModel model(maptest::RoomFromRows(rows), {}, {});
  model.SetRightOnly(gates);
  const ReachModel::Place left{300, 6};
  const ReachModel::Place right{500, 6};
  int through = 0;
  for (const ReachModel::Place& at : std::vector<ReachModel::Place>(model.Reach(left))) {
    for (const ReachModel::Move& m : model.MovesFrom(at)) {
      if (m.ended || (at.x < 400) == (m.to.x < 400)) continue;
      Place(static_cast<float>(at.x), static_cast<float>(at.row * 40) - 34);
      Settle();
      p.moveFlags |= kMoveFacingLeft;
      const int32_t life = p.life;
      for (int f = 0; f < m.hop.frames; ++f) StepGame(HopKeys(m.hop, f));
      SCOPED_TRACE(testing::Message() << "from x " << at.x << " jump " << m.hop.jumpFrames << " dir " << m.hop.dir
                                      << " delay " << m.hop.dirDelay << " for " << m.hop.dirFrames);
      EXPECT_LT(at.x, m.to.x);  // rightward only
      EXPECT_FLOAT_EQ(p.x, static_cast<float>(m.to.x));
      EXPECT_FLOAT_EQ(p.y, static_cast<float>(m.to.row * 40 - 34));
      EXPECT_EQ(p.life, life);
      ++through;
    }
  }
  EXPECT_GT(through, 5);
  EXPECT_TRUE(model.Reached(right));
  // Back, he would face left into them: no way.
  model.Reach(right);
  EXPECT_FALSE(model.Reached(left));
}

// A player in the air as a recovery from a knock leaves him (rising, his
// jump spent) and steered for a while comes down where the model lands him:
// on the floor, or on top of the block of steps he is steered onto.
TEST_F(ReachModelTest, EveryLandingFromTheAirIsWhereTheRealPlayerComesDown) {
  const RoomRows rows = StepsRoom(3);
  LoadRoom(rows);
  const ReachModel model(maptest::RoomFromRows(rows), {}, {});
  constexpr float kX = 400, kY = 200, kRise = -8;
  int onTop = 0;
  for (const int dir : {-1, 0, 1}) {
    for (int n = dir == 0 ? 0 : 2; n <= (dir == 0 ? 0 : 20); n += 2) {
      const std::optional<ReachModel::Place> q = model.Land(kX, kY, kRise, dir, n);
      ASSERT_TRUE(q) << dir << " " << n;
      Place(kX, kY);
      p.velocityY = kRise;
      p.jumpState = kJumpAirborne;
      const uint32_t side = dir < 0 ? kButtonLeft : dir > 0 ? kButtonRight : 0;
      for (int f = 0; f < 200 && (f < 2 || !Standing()); ++f) Step(f < n ? side : 0);
      EXPECT_FLOAT_EQ(p.x, static_cast<float>(q->x)) << dir << " " << n;
      EXPECT_FLOAT_EQ(p.y, static_cast<float>(q->row * 40 - 34)) << dir << " " << n;
      if (q->row == 7) ++onTop;
    }
  }
  EXPECT_GT(onTop, 0);
}

// A pit of three shut gates between two walls over a still block, where a
// door may put him down: from every place in it, each way out the model
// finds (knocked about by the gates, DASH to recover, steered to a side)
// replayed by the real player among the real gates, switch and block. He
// ends where the model says, free to move, having taken the hits it counts.
TEST_F(ReachModelTest, KnockedAboutByShutGatesHeRecoversWithDashAndStepsOutWhereTheModelSays) {
  RoomRows rows(12, std::string(20, '.'));
  rows[6] = ".......#...#........";
  rows[7] = "......###.###.......";
  rows[10] = rows[11] = std::string(20, '#');
  const roomcheck::ClosedTiles none;
  ReachModel model(maptest::RoomFromRows(rows), none, {});
  ReachModel::Floor block;
  block.x = 9 * 40 + 20;
  block.y = 7 * 40 + 20;
  model.SetFloors({block});
  model.Watch({{8, 6}, {9, 6}, {10, 6}});
  int replayed = 0;
  int bothWays = 0;
  int mostHits = 0;
  for (int x = 330; x <= 430; x += 3) {
    const auto at = model.Settle(static_cast<float>(x), 7 * 40 - 34);
    ASSERT_TRUE(at);
    ASSERT_EQ(*at, (ReachModel::Place{x, 7}));
    ASSERT_FALSE(model.WatchedAt(*at).empty());
    const std::vector<ReachModel::KnockOut> ways = model.KnockedOut(*at, {0, 1, 2});
    std::set<int> sides;
    for (const ReachModel::KnockOut& k : ways) {
      ClearWorld();
      LoadRoom(rows);
      ASSERT_NE(SpawnObject<OBJ_FLOORWALL>(9.0f, 7.0f, 0.0f, 0.0f, 1, uint8_t{0}, 0), nullptr);
      OBJ_SWITCH* const list[] = {SpawnObject<OBJ_SWITCH>(9.0f, 1.0f, 300, 2)};
      ASSERT_NE(list[0], nullptr);
      for (int c : {8, 9, 10}) ASSERT_NE(SpawnObject<OBJ_GATE>(c, 6, list), nullptr);
      Place(static_cast<float>(x), 7 * 40 - 34);
      const int32_t life = p.life;
      const Hop& h = k.hop;
      EXPECT_EQ(h.kind, HopKind::kKnocked);
      for (int f = 0; f < h.frames; ++f) {
        uint32_t held = HopKeys(h, f);
        if (f >= h.dashFrom && f < h.dashUntil && (f - h.dashFrom) % 2 == 0) held |= kButtonDash;
        StepGame(held);
      }
      SCOPED_TRACE(testing::Message() << "from x " << x << " dir " << h.dir << " DASH from " << h.dashFrom << " until "
                                      << h.dashUntil << " frames " << h.frames);
      ASSERT_FLOAT_EQ(p.x, static_cast<float>(k.to.x));
      ASSERT_FLOAT_EQ(p.y, static_cast<float>(k.to.row * 40 - 34));
      EXPECT_TRUE(Standing());
      EXPECT_EQ(p.moveFlags & kMoveHurt, 0u);
      EXPECT_EQ(life - p.life, k.hits);
      sides.insert(h.dir);
      mostHits = std::max(mostHits, k.hits);
      ++replayed;
    }
    bothWays += sides.size() == 2;
  }
  EXPECT_GT(replayed, 200);
  EXPECT_GT(bothWays, 20);
  EXPECT_GE(mostHits, 5);
}

TEST_F(ReachModelTest, AFallBelowTheLastRowIsNamedByItsColumn) {
  RoomRows rows = FlatRoom();
  rows[6][12] = rows[7][12] = '.';
  ReachModel model(maptest::RoomFromRows(rows), {}, {});
  const auto start = model.Settle(100, kFloorStandY);
  ASSERT_TRUE(start);
  model.Reach(*start);
  EXPECT_EQ(model.FallsOut(), (std::set<int>{12}));
  EXPECT_FALSE(model.Reached({490, 8}));
}

TEST_F(ReachModelTest, SpotAtNamesTheFloorUnderHisFeet) {
  const MapFileRecord map = maptest::RoomFromRows(FlatRoom());
  EXPECT_EQ(roomcheck::SpotAt(map, 405, kFloorStandY), (Spot{10, 6}));
  EXPECT_FALSE(roomcheck::SpotAt(map, 405, kFloorStandY - 10));  // in the air
  EXPECT_FALSE(roomcheck::SpotAt(MapFileRecord{}, 405, kFloorStandY));
}

// Fire walls stop every walk and jump (their first hit throws him back out)
// but spare a sliding player while the slide's guard lasts. Every move of
// the model with the slide, from every place it reaches, replayed by the
// real player among the real walls in the whole game frame (contacts
// included): he ends where the model says, untouched; a slide started up
// to 4 px behind its place (where the walker's steps may leave him) passes
// untouched as well. A passage closed by two walls in a small room, and
// room 101's chamber behind its four.
TEST_F(ReachModelTest, EverySlideThroughFireWallsIsOneTheRealPlayerMakesUntouched) {
  struct Case {
    const char* what;
    std::optional<MapFileRecord> map;
    std::vector<std::pair<int, int>> walls;  // orientation 0, variant 0
    ReachModel::Place start, beyond;
    bool everyMove;  // or the slides alone
  };
  RoomRows passage(9, std::string(20, '.'));
  passage[7] = passage[8] = std::string(20, '#');
  for (size_t r = 0; r < 7; ++r) passage[r][19] = '#';  // no way round the ring
  for (size_t r = 0; r < 5; ++r) passage[r][10] = '#';
  passage[5][3] = '#';  // a ledge he slides off
  const Case cases[] = {
      {"a passage", maptest::RoomFromRows(passage), {{10, 5}, {10, 6}}, {100, 7}, {700, 7}, true},
      {"room 101", maptest::BuiltRoomMap(101), {{25, 6}, {25, 5}, {25, 4}, {25, 3}}, {1100, 7}, {700, 11}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.map);
    roomcheck::ClosedTiles walls(c.walls.begin(), c.walls.end());
    ReachModel model(*c.map, {}, {.slide = true});
    model.SetSlideThrough(walls);
    ReachModel plain(*c.map, {}, {});
    plain.SetSlideThrough(walls);
    plain.Reach(c.start);
    EXPECT_FALSE(plain.Reached(c.beyond)) << "without the slide the walls stop him";
    const std::vector<ReachModel::Place> reached = model.Reach(c.start);
    ASSERT_TRUE(model.Reached(c.beyond));
    int slides = 0;
    int replayed = 0;
    for (const ReachModel::Place& at : reached) {
      for (const ReachModel::Move& m : model.MovesFrom(at)) {
        const bool slide = m.hop.kind == HopKind::kSlide;
        if (m.ended || (!slide && !c.everyMove)) continue;
        for (int back = 0; back <= (slide ? 4 : 0); ++back) {
          maptest::RecordedHooks noPictures;
          ClearWorld();
          ASSERT_TRUE(maptest::LoadRecord(gameMap, *c.map));
          SaveData.byte(kSaveByteEquipSlide) = 1;
          for (const auto& [col, row] : c.walls) ASSERT_NE(SpawnObject<OBJ_FIREWALL>(col, row, 0, uint8_t{0}), nullptr);
          Place(static_cast<float>(at.x - m.hop.dir * back), static_cast<float>(at.row * 40) - 34);
          Settle();
          const int32_t life = p.life;
          for (int f = 0; f < m.hop.frames; ++f) StepGame(HopKeys(m.hop, f));
          // Standing there once the guard is over, he stays untouched.
          const float x = p.x;
          for (int f = 0; f < 20; ++f) StepGame();
          const std::string where = "from x " + std::to_string(at.x) + " row " + std::to_string(at.row) + " dir " +
                                    std::to_string(m.hop.dir) + " back " + std::to_string(back);
          ASSERT_EQ(p.life, life) << where;
          EXPECT_TRUE(Standing()) << where;
          if (back > 0) continue;
          ASSERT_FLOAT_EQ(x, static_cast<float>(m.to.x)) << where;
          ASSERT_FLOAT_EQ(p.x, x) << where;
          ASSERT_FLOAT_EQ(p.y, static_cast<float>(m.to.row * 40 - 34)) << where;
          ++replayed;
        }
        slides += slide ? 1 : 0;
      }
    }
    EXPECT_GT(slides, 1);
    EXPECT_GT(replayed, c.everyMove ? 100 : 1);
    model.Reach(c.beyond);
    EXPECT_TRUE(model.Reached(c.start)) << "and back";
  }
}

}  // namespace
}  // namespace playertest
