// Room 501's eighteen still laser bits in the running game: every beam runs
// on from its bit, up to the floor over its row, before the impact the game
// draws where a wall ends it. With walls put back on five of the bits, as the
// room's old map had them, those five beams end where they start.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/map/map_data.h"
#include "core/world/effect_slot.h"
#include "enemies/laser_bits.h"
#include "engine/sprite.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"
#include "tests/support/room_map_edit.h"

namespace {

constexpr int32_t kDefImpact = 302;

struct BeamSeen {
  int centreX = 0, centreY = 0;  // the centre's tile
  float length = 0;              // world pixels from the bit to its impact; -1 for none seen
};

// The beams of the frame just run: for each bit, the nearest impact the game
// drew on the straight line it fires along in the ring plane.
std::vector<BeamSeen> BeamsOfTheFrame() {
  std::vector<BeamSeen> beams;
  for (const ENE_LASERBIT* bit : test::FindObjects<ENE_LASERBIT>()) {
    const auto* hub = bit->centre.getAs<ENE_LASERBIT_C>();
    if (hub == nullptr) continue;
    const nobra::Sprite& b = nobra::SpritePool[bit->mainSprite];
    BeamSeen seen{static_cast<int>(std::floor(hub->x / 40)), static_cast<int>(std::floor(hub->y / 40)), -1};
    float nearest = std::numeric_limits<float>::max();
    for (const EffectSlot& slot : EFFECT_SLOT) {
      if (!slot.used || nobra::SpritePool[slot.sprite].defIndex != kDefImpact) continue;
      const nobra::Sprite& e = nobra::SpritePool[slot.sprite];
      const float dx = e.pos.x - b.pos.x, dy = e.pos.y - b.pos.y;
      const float along = dx * b.sinAngle + dy * b.cosAngle;
      const float across = std::fabs(dx * b.cosAngle - dy * b.sinAngle);
      // The impact sits on the wall's face, a few pixels off the line at most.
      if (along < -b.scale.x || across > 4 * b.scale.x || along >= nearest) continue;
      nearest = along;
      const PlanePoint from = gameMap.ScreenToWorld(b.pos.x, b.pos.y);
      const PlanePoint to = gameMap.ScreenToWorld(e.pos.x, e.pos.y);
      seen.length = std::hypot(gameMap.WrapDeltaX(from.x, to.x), to.y - from.y);
    }
    beams.push_back(seen);
  }
  return beams;
}

// Room 501 entered at its lowest door, a few frames played, then the beams of
// one frame.
std::vector<BeamSeen> WatchRoom501(const std::function<void(MapFileRecord&)>& edit = {}) {
  test::GameProgram program;
  if (edit && !test::EditRoomMap(program, 501, edit)) {
    ADD_FAILURE() << "room 501's map cannot be edited";
    return {};
  }
  if (!program.start()) {
    ADD_FAILURE() << "start";
    return {};
  }
  program.enterNewGame(501, 4, 44);
  if (!program.stepThroughEntry()) {
    ADD_FAILURE() << "entry into room 501";
    return {};
  }
  for (int i = 0; i < 3; ++i)
    if (!program.stepFrame()) return {};
  return BeamsOfTheFrame();
}

std::string Text(const BeamSeen& b) {
  return "the beam of (" + std::to_string(b.centreX) + ", " + std::to_string(b.centreY) + ") runs " +
         std::to_string(static_cast<int>(b.length)) + " px";
}

// The old map's blocks over five bits: the cell each of them stands in.
const std::pair<int, int> kOldBlocks[] = {{1, 20}, {19, 20}, {31, 20}, {15, 27}, {20, 35}};

bool Blocked(const BeamSeen& b) {
  const std::pair<int, int> bit{b.centreX, b.centreY - 1};
  for (const auto& cell : kOldBlocks)
    if (cell == bit) return true;
  return false;
}

TEST(Room501Beams, EveryBeamRunsTwoTilesOrMoreToTheFloorOverItsRow) {
  const std::vector<BeamSeen> beams = WatchRoom501();
  ASSERT_EQ(beams.size(), 18u);
  for (const BeamSeen& b : beams) {
    EXPECT_GE(b.length, 80) << Text(b);
    EXPECT_LE(b.length, 8 * 40) << Text(b);
  }
}

TEST(Room501Beams, OnTheOldMapsBlocksFiveBeamsEndAtTheirBits) {
  const std::vector<BeamSeen> beams = WatchRoom501([](MapFileRecord& map) {
    for (const auto& [x, y] : kOldBlocks) map.cells[static_cast<size_t>(y * map.columns + x)] = {0, 1, 1, 0};
  });
  ASSERT_EQ(beams.size(), 18u);
  int blocked = 0;
  for (const BeamSeen& b : beams) {
    if (Blocked(b)) {
      ++blocked;
      EXPECT_LT(b.length, 10) << Text(b);
    } else {
      EXPECT_GE(b.length, 80) << Text(b);
    }
  }
  EXPECT_EQ(blocked, 5);
}

}  // namespace
