// The dash seal: no dash inside its rectangle, the flash on DASH, and a
// rectangle across the ring's seam.
#include <gtest/gtest.h>

#include "core/input/buttons.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "objects/obj_dashseal.h"
#include "tests/objects/gimmick_fixture.h"

namespace gimmicktest {
namespace {

constexpr int32_t kSeDashSeal = 49;

class DashSeal : public GimmickTest {
 protected:
  void SetUp() override {
    GimmickTest::SetUp();
    SaveData.byte(kSaveByteEquipDash1) = 1;
    SaveData.byte(kSaveByteEquipDash2) = 1;
    // Columns 10-14 of rows 7-9: the player's feet stand in it.
    seal = SpawnObject<OBJ_DASHSEAL>(10.0f, 7.0f, 5.0f, 3.0f);
    ASSERT_NE(seal, nullptr);
  }
  bool Dashing() const { return (p.moveFlags & kMoveDashing) != 0; }

  OBJ_DASHSEAL* seal = nullptr;
};

TEST_F(DashSeal, NoDashStartsInsideWhateverTheCharges) {
  EXPECT_EQ(SaveData.byte(kSaveByteDashSealSeen), 1);
  Place(TileX(12), kStandY);
  Step();
  for (int i = 0; i < 10; ++i) {
    Step(kButtonRight | kButtonDash);
    EXPECT_FALSE(Dashing()) << i;
  }
  EXPECT_EQ(p.dashCharges, 2);
}

TEST_F(DashSeal, ADashFromOutsideStopsTheFrameAfterItEnters) {
  Place(TileX(8), kStandY);
  Step();
  Step(kButtonRight | kButtonDash);
  ASSERT_TRUE(Dashing());
  while (!seal->Covers(p.x, p.y)) {
    ASSERT_TRUE(Dashing());
    Step(kButtonRight | kButtonDash);
  }
  Step(kButtonRight | kButtonDash);
  EXPECT_FALSE(Dashing());
}

TEST_F(DashSeal, DashPressedTwiceWithinThirtyFramesFlashesOnce) {
  Place(TileX(12), kStandY);
  Step(kButtonDash);
  Step();
  Step(kButtonDash);
  EXPECT_EQ(Sounds(kSeDashSeal), 1);
  Run(30);
  Step(kButtonDash);
  EXPECT_EQ(Sounds(kSeDashSeal), 2);
  Run(30);
  // A scripted DASH is not a press of the player's own.
  p.scriptedInput = kScriptedButtons | kButtonDash;
  Run(2);
  EXPECT_EQ(Sounds(kSeDashSeal), 2);
}

// Four columns from column 28 of a 30-column ring: columns 28, 29, 0 and 1.
TEST_F(GimmickTest, ADashSealAcrossTheSeamCoversTheTilesAfterIt) {
  const OBJ_DASHSEAL seal(28, 7, 4, 3);
  struct Case {
    float x;
    bool covered;
  };
  for (Case c :
       {Case{1130, true}, Case{1199, true}, Case{10, true}, Case{79, true}, Case{81, false}, Case{1110, false}}) {
    EXPECT_EQ(seal.Covers(c.x, kStandY), c.covered) << c.x;
  }
  EXPECT_FALSE(seal.Covers(1130, 270)) << "above the top row";
}

}  // namespace
}  // namespace gimmicktest
