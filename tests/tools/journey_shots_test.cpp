// The journey's watch over the shots in flight: what it has seen of a shot
// goes with that shot, not with the memory it stood in.
#include "tools/sim/journey_shots.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/map/map_data.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"
#include "core/world/world.h"
#include "tests/support/map_fixture.h"
#include "tests/support/one_block.h"

namespace {

class ShotInOneBlock : public ESHOT_OBJ, public test::InOneBlock<ShotInOneBlock> {
 public:
  ShotInOneBlock(float atX, float atY) {
    x = atX;
    y = atY;
    halfWidth = halfHeight = 5;
    life = 1;
    power = 10;
  }
};

// Where a shot seen at `from` and then at `to` stands a frame later if it
// flies on as it flew, on the screen as the watch reckons.
std::pair<float, float> OneFrameOn(PlanePoint from, PlanePoint to) {
  const RingPoint a = gameMap.ProjectToRing(from.x, from.y);
  const RingPoint b = gameMap.ProjectToRing(to.x, to.y);
  const PlanePoint next = gameMap.ScreenToWorld(2 * b.screenX - a.screenX, 2 * b.screenY - a.screenY);
  return {next.x, next.y};
}

TEST(JourneyShots, ANewShotWhereAnOldOneStoodTakesNoCourseFromIt) {
  maptest::RecordedHooks noPictures;
  ASSERT_TRUE(maptest::LoadRecord(gameMap, maptest::EmptyRoom(64, 24)));
  sim::journey::ShotWatch watch;

  ShotInOneBlock* first = SpawnObject<ShotInOneBlock>(400.0f, 300.0f);
  ASSERT_NE(first, nullptr);
  watch.see();
  first->x = 410;
  watch.see();
  // The watch has the first shot's course: one frame on it stands in his way.
  const std::vector<std::pair<float, float>> inItsWay(6, OneFrameOn({400, 300}, {410, 300}));
  ASSERT_FALSE(watch.clear(inItsWay));

  DeleteObjectInSlot(first->tableSlot);
  ShotInOneBlock* second = SpawnObject<ShotInOneBlock>(400.0f, 500.0f);
  ASSERT_EQ(static_cast<const void*>(second), ShotInOneBlock::block());
  watch.see();
  // Seen once, the new shot has no course yet. Taken for the old one, it
  // would be flying from where that one was to where it is, on at him.
  const std::vector<std::pair<float, float>> whereAJumpLeads(6, OneFrameOn({410, 300}, {400, 500}));
  EXPECT_TRUE(watch.clear(whereAJumpLeads));

  ClearWorld();
}

}  // namespace
