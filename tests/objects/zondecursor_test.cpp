// The hidden ZONDE markers: shown inside a revealing field with one sound a
// frame for all of them, pulsing while inside, and fading when it leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "core/world/collision_category.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "objects/zondecursor.h"
#include "tests/support/object_probe.h"
#include "tests/world/world_fixture.h"

namespace {

using ZondeCursor = worldtest::World;

// Stands for the observation field: a main sprite in the revealing category
// and its radius in halfWidth.
class Field : public OBJ_STATUS {
 public:
  Field(float atX, float atY, float radius) {
    x = atX;
    y = atY;
    halfWidth = radius;
    mainSprite = static_cast<uint32_t>(worldtest::MakeHitSprite(0, 0, kWordZonde));
  }
};

float TileCentre(int32_t tile) { return static_cast<float>(tile * 40 + 20); }

const nobra::Sprite& SpriteOf(const OBJ_ZONDECURSOR& cursor) { return nobra::SpritePool[cursor.mainSprite]; }

// Frames of the in-game order that matter here: the world, then the sprites.
void Frame() {
  soundOnceBits = 0;
  UpdateWorld();
  nobra::UpdateSprites();
}

TEST_F(ZondeCursor, MarkersInsideTheFieldPopUpWithOneSound) {
  // The field's centre is that of tile (10, 8); radius 120.
  auto* field = SpawnObject<Field>(TileCentre(10), TileCentre(8), 120.0f);
  struct Case {
    float tileX, tileY;
    bool shown;
  };
  const Case cases[] = {
      {13, 8, true},   // exactly on the edge
      {10, 5, true},   // on the edge the other way
      {12, 9, true},   // well inside
      {14, 8, false},  // one tile beyond
  };
  std::vector<OBJ_ZONDECURSOR*> cursors;
  for (const Case& c : cases) cursors.push_back(SpawnObject<OBJ_ZONDECURSOR>(c.tileX, c.tileY));
  for (OBJ_ZONDECURSOR* cursor : cursors) {
    ASSERT_NE(cursor, nullptr);
    EXPECT_GE(cursor->mainSprite, static_cast<uint32_t>(kZondeCursorSpriteFirst));
    EXPECT_LT(cursor->mainSprite, static_cast<uint32_t>(kZondeCursorSpriteEnd));
    EXPECT_EQ(SpriteOf(*cursor).color.a, 0);
  }
  EXPECT_EQ(cursors[0]->x, TileCentre(13));
  const float s = gameMap.ProjectToRing(cursors[0]->x, cursors[0]->y).scale;

  soundOnceBits = 0;
  UpdateWorld();
  EXPECT_EQ(sounds.starts(kSeZonde), 1);
  for (size_t i = 0; i < cursors.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cursors[i]->counter, cases[i].shown ? 1 : 0);
    EXPECT_EQ(SpriteOf(*cursors[i]).color.a, cases[i].shown ? 1.0f : 0.0f);
  }
  EXPECT_FLOAT_EQ(SpriteOf(*cursors[0]).scale.x, 3 * s);

  // Popped up in 15 frames, then a slow pulse; no more sounds.
  for (int n = 0; n < 15; ++n) Frame();
  EXPECT_NEAR(SpriteOf(*cursors[0]).scale.x, s, 1e-4);
  EXPECT_EQ(sounds.starts(kSeZonde), 1);
  EXPECT_NEAR(SpriteOf(*cursors[0]).color.a, 0.8f + 0.2f * std::cos(15 * kTwoPi / 120), 1e-5);
  ASSERT_NE(field, nullptr);
}

TEST_F(ZondeCursor, TheFieldFoldsAroundTheRing) {
  // The ring is 2000 pixels: column 49 lies just left of x 0.
  SpawnObject<Field>(10.0f, TileCentre(3), 60.0f);
  auto* cursor = SpawnObject<OBJ_ZONDECURSOR>(49.0f, 3.0f);
  ASSERT_NE(cursor, nullptr);
  Frame();
  EXPECT_EQ(cursor->counter, 1);
}

TEST_F(ZondeCursor, AMarkerLeftBehindFadesAndShowsAgainWithItsSound) {
  auto* field = SpawnObject<Field>(TileCentre(10), TileCentre(8), 100.0f);
  auto* cursor = SpawnObject<OBJ_ZONDECURSOR>(12.0f, 8.0f);
  ASSERT_NE(cursor, nullptr);
  Frame();
  Frame();
  ASSERT_EQ(cursor->counter, 2);
  const float look = SpriteOf(*cursor).scale.x;  // still popping up

  field->halfWidth = 50;
  Frame();
  EXPECT_EQ(cursor->counter, 0);
  EXPECT_EQ(sounds.starts(kSeZonde), 1);
  EXPECT_LT(SpriteOf(*cursor).scale.x, look);  // the pop-up goes on as it fades
  for (int n = 0; n < 29; ++n) Frame();
  EXPECT_EQ(SpriteOf(*cursor).color.a, 0);

  field->halfWidth = 100;
  Frame();
  EXPECT_EQ(cursor->counter, 1);
  EXPECT_EQ(sounds.starts(kSeZonde), 2);
}

// Back in the field half way through its fade-out, it shows at full alpha
// and stays shown: the fade is over.
TEST_F(ZondeCursor, AMarkerReenteredWhileFadingShowsAgainAndStays) {
  auto* field = SpawnObject<Field>(TileCentre(10), TileCentre(8), 100.0f);
  auto* cursor = SpawnObject<OBJ_ZONDECURSOR>(12.0f, 8.0f);
  for (int n = 0; n < 20; ++n) Frame();
  field->halfWidth = 50;
  for (int n = 0; n < 15; ++n) Frame();
  ASSERT_LT(SpriteOf(*cursor).color.a, 0.8f);
  field->halfWidth = 100;
  Frame();
  EXPECT_EQ(SpriteOf(*cursor).color.a, 1);
  for (int n = 0; n < 40; ++n) {
    Frame();
    EXPECT_GE(SpriteOf(*cursor).color.a, 0.6f) << n;
  }
}

TEST_F(ZondeCursor, NoMarkerWithoutASpriteInFrontOfTheTiles) {
  for (int32_t i = kZondeCursorSpriteFirst; i < kZondeCursorSpriteEnd; ++i) nobra::SpritePool[i].active = 1;
  auto* cursor = SpawnObject<OBJ_ZONDECURSOR>(3.0f, 3.0f);
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->alive, 0);
  EXPECT_EQ(cursor->mainSprite, 0u);
  UpdateWorld();
  EXPECT_EQ(test::CountObjects<OBJ_ZONDECURSOR>(), 0);
}

}  // namespace
