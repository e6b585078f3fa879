// The dark zone: its start by the power, the fades the power switch starts,
// and the darkness it leaves behind when it ends.
#include <gtest/gtest.h>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "engine/sprite.h"
#include "objects/obj_darkzone.h"
#include "tests/objects/gimmick_fixture.h"

namespace gimmicktest {
namespace {

// One channel is enough, since the darkness colour is a grey with equal red, green and blue.
uint32_t Grey() { return darknessColor & 0xff; }

TEST_F(GimmickTest, ADarkZoneFadesBetweenLightAndDarkWithThePower) {
  SaveData.byte(kSaveBytePowerOn) = 1;
  OBJ_DARKZONE* zone = SpawnObject<OBJ_DARKZONE>();
  ASSERT_NE(zone, nullptr);
  UpdateWorld();
  EXPECT_EQ(zone->state, OBJ_DARKZONE::kLight);
  EXPECT_EQ(darknessOn, 0);

  zone->StartFade(0);
  int frames = 0;
  // Above any channel value, so the first comparison passes whatever the fade starts with.
  uint32_t last = 256;
  while (zone->state != OBJ_DARKZONE::kDark && frames < 100) {
    UpdateWorld();
    ++frames;
    EXPECT_EQ(darknessOn, 1);
    EXPECT_LT(Grey(), last) << "darker every frame";
    last = Grey();
  }
  EXPECT_GE(frames, 25);
  EXPECT_LE(frames, 30);

  Run(40);
  // Read before the fade starts, because the fade back to light begins from this value, rounded
  // down to a multiple of 8: a pulse of 45 would give 40.
  const int32_t pulse = zone->Pulse();
  zone->StartFade(1);
  UpdateWorld();
  EXPECT_EQ(darknessColor, GreyArgb(static_cast<uint32_t>(8 * (pulse / 8)))) << "from the present darkness";
  // The frame count runs on from the first fade, so the limit of 200 covers both and ends the loop
  // if the light never returns.
  while (zone->state != OBJ_DARKZONE::kLight && frames < 200) {
    UpdateWorld();
    ++frames;
  }
  UpdateWorld();
  EXPECT_EQ(darknessOn, 0);
}

TEST_F(GimmickTest, ADarkZoneBuiltWithoutPowerIsDarkUntilItEnds) {
  SaveData.byte(kSaveBytePowerOn) = 0;
  OBJ_DARKZONE* zone = SpawnObject<OBJ_DARKZONE>();
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(darknessOn, 1);
  const uint32_t light = zone->mainSprite;
  ASSERT_GE(light, 7001u);
  // Hung on the player's picture, so the light goes where he goes.
  EXPECT_EQ(nobra::SpritePool[light].parent, kPlayerPicture);
  for (int i = 0; i < 180; ++i) {
    UpdateWorld();
    EXPECT_GE(Grey(), 12u);
    EXPECT_LE(Grey(), 48u);
  }
  // A reference into the pool, so the check after ClearWorld sees the layer's new state.
  const nobra::Sprite& layer = nobra::SpritePool[kDarknessLayerSprite];
  EXPECT_EQ(layer.active, 1);
  EXPECT_EQ(layer.srcBlend, nobra::kBlendDestColor);

  ClearWorld();
  EXPECT_EQ(darknessOn, 0);
  EXPECT_EQ(layer.active, 0);
  EXPECT_EQ(nobra::SpritePool[light].active, 0);
}

}  // namespace
}  // namespace gimmicktest
