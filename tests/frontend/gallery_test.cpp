// The gallery: which pictures the records unlock and how the cursor steps
// over the locked ones, the fit of a picture to the screen, and the
// gallery driven by keys with pictures loaded from the data set.
#include "frontend/title/gallery.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/resources/texture_slots.h"
#include "engine/graphics.h"
#include "engine/sprite_def.h"
#include "frontend/title/engraved_records.h"
#include "tests/frontend/title_fixture.h"
#include "tests/support/sound_log.h"

namespace {

using namespace test;

constexpr int32_t kDefGalleryPicture = 465;

// The pictures RIGHT visits from picture 0 until it is back.
std::vector<int32_t> Reachable(const std::array<uint8_t, kRecordCount>& records, int32_t count) {
  std::vector<int32_t> seen = {0};
  for (int32_t p = GalleryStep(0, 1, records, count); p != 0; p = GalleryStep(p, 1, records, count)) {
    seen.push_back(p);
    if (seen.size() > kGalleryPictures) break;
  }
  return seen;
}

TEST(Gallery, RecordsUnlockPicturesAndTheLastThreeNeedAllNineteen) {
  std::array<uint8_t, kRecordCount> records{};
  EXPECT_EQ(Reachable(records, 0), std::vector<int32_t>{0});

  records[0] = 1;
  EXPECT_EQ(Reachable(records, 1), (std::vector<int32_t>{0, 19}));
  EXPECT_EQ(GalleryStep(0, -1, records, 1), 19) << "LEFT from 0 wraps round to 19";
  EXPECT_EQ(GalleryStep(19, 1, records, 1), 0);

  records[7] = 1;
  EXPECT_EQ(Reachable(records, 2), (std::vector<int32_t>{0, 5, 7, 17, 19}));

  for (int r = 0; r < 20; ++r) records[static_cast<size_t>(r)] = r != 16;
  std::vector<int32_t> all(kGalleryPictures);
  for (int32_t p = 0; p < kGalleryPictures; ++p) all[static_cast<size_t>(p)] = p;
  EXPECT_EQ(Reachable(records, 19), all);
  // Every record that unlocks a picture set, the count still short of 19.
  const std::vector<int32_t> short28(all.begin(), all.begin() + 28);
  EXPECT_EQ(Reachable(records, 18), short28);
}

TEST(Gallery, APictureFitsTheScreenKeepingItsShape) {
  struct Case {
    uint32_t w, h;
    float halfW, halfH;
  };
  constexpr Case kCases[] = {
      {640, 480, 320, 240},   // the screen's own shape
      {1280, 480, 320, 120},  // wider than 4:3: fitted to the width
      {300, 600, 120, 240},   // taller: fitted to the height
      {64, 48, 320, 240},     // small pictures grow
  };
  for (const Case& c : kCases) {
    const auto half = GalleryFitHalfSize(c.w, c.h);
    ASSERT_TRUE(half) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(half->x, c.halfW) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(half->y, c.halfH) << c.w << "x" << c.h;
  }
  EXPECT_FALSE(GalleryFitHalfSize(0, 0)) << "a picture that failed to load";
  EXPECT_FALSE(GalleryFitHalfSize(640, 0));
  EXPECT_FALSE(GalleryFitHalfSize(0, 480));
}

// The corners of definition 465 as (x, y) in strip order.
std::array<nobra::Vec2, 4> Corners() {
  const nobra::SpriteDef& def = nobra::SpriteDefTable[kDefGalleryPicture];
  std::array<nobra::Vec2, 4> out{};
  for (size_t k = 0; k < 4; ++k) out[k] = {def.vertices[k].x, def.vertices[k].y};
  return out;
}

void ExpectCentredCorners(float halfW, float halfH) {
  const auto c = Corners();
  const nobra::Vec2 expected[4] = {{-halfW, halfH}, {halfW, halfH}, {-halfW, -halfH}, {halfW, -halfH}};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(c[k].x, expected[k].x, 1e-3) << k;
    EXPECT_NEAR(c[k].y, expected[k].y, 1e-3) << k;
  }
}

// The gallery from ENGRAVED RECORDS (three rows up from the first archive,
// then UP onto GALLERY), with ending 1 read.
class GalleryKeys : public TitleTest {
 protected:
  void open() {
    SaveManager.records[0] = 1;
    enterTitle();
    press({kDikUp, kDikUp, kDikUp, kDikAttack, kDikUp});
    ASSERT_EQ(titleMenuCursor, kRecordsGallery);
    press({kDikAttack});
    ASSERT_EQ(titleMenuState, kTitleGallery);
  }
  static const nobra::TextureSlot& Slot() { return nobra::Graphics.textureSlots[kSlotBackgroundGlow]; }
};

TEST_F(GalleryKeys, StepsOverLockedPicturesAndReturnsToItsEntry) {
  SoundLog sounds;
  open();
  EXPECT_EQ(titleMenuCursor, 0);
  EXPECT_EQ(sounds.starts(kSeDecide), 2);
  EXPECT_EQ(Slot().width, 640u);
  ExpectCentredCorners(320, 240);

  // Picture 19 of the stand-in set is 960 x 400: the width fills the screen.
  press({kDikLeft});
  EXPECT_EQ(titleMenuCursor, 19);
  EXPECT_EQ(Slot().width, 960u);
  ExpectCentredCorners(320, 400 * (640.0f / 960) / 2);
  press({kDikRight});
  EXPECT_EQ(titleMenuCursor, 0);
  press({kDikRight, kDikUp, kDikDown});
  EXPECT_EQ(titleMenuCursor, 19);
  EXPECT_EQ(titleMenuState, kTitleGallery);

  press({kDikJump});
  EXPECT_EQ(titleMenuState, kTitleRecords);
  EXPECT_EQ(titleMenuCursor, kRecordsGallery);
}

class GalleryWithoutAPicture : public GalleryKeys {
 protected:
  void SetUp() override {
    program.removeDataFile("gallery/19.spd");
    GalleryKeys::SetUp();
  }
};

TEST_F(GalleryWithoutAPicture, AMissingPictureIsShownAsNothing) {
  open();
  press({kDikLeft});
  ASSERT_EQ(titleMenuCursor, 19);
  EXPECT_EQ(Slot().width, 0u);
  EXPECT_EQ(Slot().texture, 0u) << "the previous picture is released";
  for (const nobra::Vec2& c : Corners()) {
    EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
  }
  press({kDikLeft});
  EXPECT_EQ(titleMenuCursor, 0);
  ExpectCentredCorners(320, 240);
}

}  // namespace
