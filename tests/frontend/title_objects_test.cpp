// The title's clouds, light field and tower block as the running title
// moves them.
#include <gtest/gtest.h>

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/obj_table.h"
#include "engine/sprite.h"
#include "frontend/title/title_objects.h"
#include "frontend/title/title_picture.h"
#include "tests/frontend/title_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using test::TitleTest;

// Steps the running title and compares its moving objects with the formulas they follow: position
// by frame count, place on screen by gameMap.ProjectToRing, grey by a sine. Objects are found
// through the probes after enterTitle, and what they draw is read from nobra::SpritePool by sprite
// number. Records that decide whether an object exists must be set before enterTitle.
TEST_F(TitleTest, CloudsComeTwoAFrameAndLive261Frames) {
  enterTitle();
  // Longer than a cloud lives, so making and deleting have reached a steady count: two for each of
  // 260 frames, 520.
  program.stepFrames(300);
  const std::vector<TITLEOBJ_CLOUD*> clouds = test::FindObjects<TITLEOBJ_CLOUD>();
  // Updated in the frame that makes them, deleted at their 261st update:
  // the clouds of the last 260 frames.
  EXPECT_EQ(clouds.size(), 2u * 260);
  bool left = false, right = false;
  for (const TITLEOBJ_CLOUD* cloud : clouds) {
    EXPECT_GE(cloud->mainSprite, 100u);
    EXPECT_LT(cloud->mainSprite, 1100u);
    EXPECT_EQ(cloud->vy, -5);
    left = left || cloud->vx == -5;
    right = right || cloud->vx == 5;
    // Each stands where the ring projects its position, sized by the ring.
    const RingPoint p = gameMap.ProjectToRing(cloud->x, cloud->y);
    const nobra::Sprite& s = nobra::SpritePool[cloud->mainSprite];
    EXPECT_NEAR(s.pos.x, p.screenX, 1e-3);
    EXPECT_NEAR(s.scale.x, p.scale, 1e-6);
    // A cloud starts at height 300 and falls 5 with each update: at counter 10 it stands at 250.
    EXPECT_NEAR(cloud->y, 300 - 5 * (cloud->counter), 1e-3);
  }
  EXPECT_TRUE(left && right) << "clouds turn both ways around the centre";
}

TEST_F(TitleTest, ACloudWithoutASpriteStartsDead) {
  enterTitle();
  // Takes every sprite of the title's range, so that the new cloud finds none free.
  for (int32_t i = nobra::kTitleSpriteFirst; i < nobra::kTitleSpriteEnd; ++i) nobra::SpritePool[i].active = 1;
  TITLEOBJ_CLOUD* cloud = SpawnObject<TITLEOBJ_CLOUD>(0.0f, 300.0f);
  ASSERT_NE(cloud, nullptr);
  EXPECT_EQ(cloud->alive, 0);
  EXPECT_EQ(cloud->mainSprite, 0u);
}

TEST_F(TitleTest, LightRowsDriftTheirOwnWays) {
  // This record makes the set-up place the light field.
  SaveManager.records[kRecordEnding2] = 1;
  enterTitle();
  const std::vector<TITLE_REACTERDRIVE*> found = test::FindObjects<TITLE_REACTERDRIVE>();
  ASSERT_EQ(found.size(), 1u);
  const TITLE_REACTERDRIVE& field = *found[0];
  // Ten lights to a column: index 20 is row 0 of column 2, and 21 is row 1.
  const float row0 = field.lights[20].x, row1 = field.lights[21].x;  // column 2
  program.stepFrames(60);
  // Over 60 frames, row 0 moves by -0.72 a frame and row 1 by 0.8.
  EXPECT_NEAR(field.lights[20].x - row0, -43.2f, 1e-2);
  EXPECT_NEAR(field.lights[21].x - row1, 48.0f, 1e-2);
  const nobra::Sprite& light = nobra::SpritePool[kLightFieldFirstSprite + 21];
  EXPECT_NEAR(light.angle, gameMap.ProjectToRing(field.lights[21].x, field.lights[21].y).angle, 1e-5);
  EXPECT_EQ(light.srcBlend, nobra::kBlendDestColor);
  EXPECT_EQ(light.dstBlend, nobra::kBlendOne);
}

TEST_F(TitleTest, TowerBlockRowsSixApartShareTheirGrey) {
  // Every record below 20 except 16, which is enough for the tower block.
  for (int r = 0; r < 20; ++r) SaveManager.records[r] = r != 16;
  enterTitle();
  ASSERT_EQ(test::CountObjects<TITLE_TOWERBLOCK>(), 1);
  program.stepFrames(7);
  // Each column has 25 sprites, so row k of column 5 is 125 + k after the first.
  const auto grey = [](int32_t c, int32_t k) { return nobra::SpritePool[kTowerBlockFirstSprite + c * 25 + k].color.r; };
  // The counter has already moved on from the update that set the greys.
  const int32_t t = test::FindObjects<TITLE_TOWERBLOCK>()[0]->counter - 1;
  for (int32_t k = 0; k + 6 < 25; ++k) {
    EXPECT_NEAR(grey(0, k), grey(0, k + 6), 1e-5) << k;
    EXPECT_FLOAT_EQ(grey(0, k), grey(5, k)) << k;
    // One wave takes 60 frames and spans six rows: at t = 15 row 0 is at its brightest, 1.0.
    const double expected = 0.5 * std::sin(2 * M_PI * t / 60 + 2 * M_PI * k / 6) + 0.5;
    EXPECT_NEAR(grey(0, k), expected, 1e-5) << k;
  }
}

}  // namespace
