// The title set-up: the picture's marks from the archives and records, the
// title objects it places, and what it starts.
#include <gtest/gtest.h>

#include <vector>

#include "core/resources/texture_slots.h"
#include "core/world/screen_fade.h"
#include "engine/graphics.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "frontend/title/title_objects.h"
#include "frontend/title/title_picture.h"
#include "tests/frontend/title_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using test::TitleTest;

// Fills the archives and records, runs the title set-up once through enterTitle and reads what it
// left behind: sprite pictures and blends, the background's texture slot, the objects placed, the
// fade and the sounds. The order matters in each test, since marks set after enterTitle would come
// too late for the set-up to see. DefOf reads which definition a sprite shows, and so whether an
// icon is hidden or a lamp lit.
int32_t DefOf(int32_t sprite) { return nobra::SpritePool[sprite].defIndex; }

// Lamp sprites by segment pickup 34-49.
constexpr int32_t kLampOfPickup[16] = {17, 22, 25, 28, 31, 23, 26, 29, 24, 30, 21, 32, 27, 18, 19, 20};

TEST_F(TitleTest, NothingPlayedShowsABarePicture) {
  // Made before the title is entered, because the set-up itself starts the sounds counted below.
  test::SoundLog sounds;
  enterTitle();
  for (int n = 0; n < 4; ++n) EXPECT_EQ(DefOf(ArchiveIconSprite(n)), kDefInvisible) << n;
  for (int32_t lamp = 17; lamp <= 32; ++lamp) EXPECT_EQ(DefOf(lamp), kDefLampDark) << lamp;
  EXPECT_EQ(nobra::SpriteDefTable[kDefBackground].texture, kSlotTitle);
  EXPECT_EQ(test::CountObjects<TITLE_REACTERDRIVE>() + test::CountObjects<TITLE_TOWERBLOCK>(), 0);
  EXPECT_EQ(recordCount, 0);
  EXPECT_EQ(gameMap.circumference, 2000);
  EXPECT_EQ(nobra::Graphics.viewMatrix.m[3][0], 76);
  EXPECT_EQ(nobra::Graphics.viewMatrix.m[3][1], 80);
  // The music streams from the title track and the sky loops.
  EXPECT_EQ(sounds.starts(1), 1);
  EXPECT_EQ(sounds.starts(13), 1);
  EXPECT_TRUE(nobra::IsSoundPlaying(13));
  EXPECT_EQ(SCREEN_FADE.fadeTotal, 30);
  EXPECT_EQ(SCREEN_FADE.fadeFrom, 0xFF000000u);
}

TEST_F(TitleTest, ArchivesMarkTheirIconsAndTheLamps) {
  SAVE_DATA& cleared = game(0, "A");
  // Both bytes together with observer stage 6 bring archive 0 to level 3. Archives 1 and 3, with
  // only one of the two bytes each, show definition 456.
  cleared.byte(86) = cleared.byte(92) = 1;
  cleared.observerStage = 6;
  game(1, "B").byte(92) = 1;
  SAVE_DATA& talna = game(3, "D");
  talna.byte(86) = 1;
  talna.byte(kSaveByteRecordsDisabled) = 1;
  // A pickup taken in a slot no longer in use still lights its lamp.
  SaveManager.slots[2].pickupTaken[44] = 1;
  SaveManager.slots[0].pickupTaken[34] = 1;
  enterTitle();

  EXPECT_EQ(DefOf(ArchiveIconSprite(0)), kDefLargeDisc) << "level 3 shows the large disc's picture";
  EXPECT_EQ(DefOf(kSpriteLargeDisc), kDefLargeDisc);
  EXPECT_EQ(DefOf(ArchiveIconSprite(1)), 456);
  // Slot 2 is not in use, so its icon stays hidden although its pickup lights a lamp.
  EXPECT_EQ(DefOf(ArchiveIconSprite(2)), kDefInvisible);
  EXPECT_EQ(DefOf(ArchiveIconSprite(3)), 456);
  // A game with records disabled keeps the picture of its level and differs only in its blend;
  // archive 1 beside it has the ordinary one.
  EXPECT_EQ(nobra::SpritePool[ArchiveIconSprite(3)].srcBlend, nobra::kBlendInvDestColor);
  EXPECT_EQ(nobra::SpritePool[ArchiveIconSprite(3)].dstBlend, nobra::kBlendInvSrcColor);
  EXPECT_EQ(nobra::SpritePool[ArchiveIconSprite(1)].srcBlend, nobra::kBlendSrcAlpha);
  // Lamps do not follow the order of the pickups: 34 is entry 0, sprite 17, and 44 is entry 10,
  // sprite 21. Checking all sixteen also shows that no other lamp was lit.
  for (int p = 34; p < 50; ++p)
    EXPECT_EQ(DefOf(kLampOfPickup[p - 34]), p == 34 || p == 44 ? kDefLampLit : kDefLampDark) << p;
  EXPECT_EQ(nobra::SpritePool[17].parent, kSpriteLampNode);
  EXPECT_EQ(nobra::SpritePool[21].parent, kSpriteLampCentre);
}

// The records to set, by index, and what the set-up must make of them: the count, whether the
// light field and the tower block are placed, and whether the background is ending 6's picture.
struct RecordCase {
  const char* what;
  std::vector<int> records;
  int32_t count;
  bool lightField;
  bool towerBlock;
  bool ending6Background;
};

class TitleRecords : public TitleTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(TitleRecords, DecideTheCountAndTheTitleObjects) {
  const RecordCase& c = GetParam();
  // Only the listed records are set; the others stay as the start left them.
  for (int r : c.records) SaveManager.records[r] = 1;
  enterTitle();
  EXPECT_EQ(recordCount, c.count);
  EXPECT_EQ(test::CountObjects<TITLE_REACTERDRIVE>(), c.lightField ? 1 : 0);
  EXPECT_EQ(test::CountObjects<TITLE_TOWERBLOCK>(), c.towerBlock ? 1 : 0);
  EXPECT_EQ(nobra::SpriteDefTable[kDefBackground].texture, c.ending6Background ? kSlotBackground : kSlotTitle);
}

// Record 16 and those from 20 up add nothing to the count: 0 to 15 and 17 to 19 make 19. Record 2
// alone brings the light field and record 5 alone the background, while the tower block appears
// only in the last case.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleRecords,
    ::testing::Values(
        RecordCase{"none", {}, 0, false, false, false}, RecordCase{"record 16 alone", {16}, 0, false, false, false},
        RecordCase{"records 20 and up", {20, 21, 29}, 0, false, false, false},
        RecordCase{"ending 1", {0}, 1, false, false, false}, RecordCase{"ending 3", {2}, 1, true, false, false},
        RecordCase{"ending 6", {5}, 1, false, false, true},
        RecordCase{
            "all but 16", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19}, 19, true, true, true}),
    [](const ::testing::TestParamInfo<RecordCase>& info) {
      // Test names may hold only letters, digits and underscores: "all but 16" becomes
      // "all_but_16".
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

// Without its picture the last ending's background is a definition of an
// empty slot: nothing is drawn for it, and the title runs on.
TEST_F(TitleTest, MissingEndingPictureLeavesTheTitleWithoutBackground) {
  // Removed before the title is entered, since the set-up is what loads the picture.
  program.removeDataFile("pic/ed6.spd");
  // Record 5 is what switches the background to the ending's slot.
  SaveManager.records[5] = 1;
  enterTitle();
  EXPECT_EQ(nobra::SpriteDefTable[kDefBackground].texture, kSlotBackground);
  EXPECT_EQ(nobra::Graphics.textureSlots[kSlotBackground].texture, 0u);
  // A second's worth of frames at 60 a second, so that the empty slot is drawn from repeatedly and
  // not just set up.
  program.stepFrames(60);
  EXPECT_EQ(sceneId, kSceneTitleMenu);
}

}  // namespace
