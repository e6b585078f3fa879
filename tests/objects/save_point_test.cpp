// Save points: what a save refills, records and writes, when it happens, and
// what a failed write shows.
#include "objects/obj_save.h"

#include <cerrno>
#include <filesystem>

#include "core/resources/texture_slots.h"
#include "core/savedata/save_file.h"
#include "core/savedata/save_slot_file.h"
#include "platform/files.h"
#include "tests/objects/objects_fixture.h"

namespace {

constexpr int32_t kSeSave = 12;
constexpr int32_t kDefPillar = 530;

class SavePoints : public objtest::StageObjects {
 protected:
  void SetUp() override {
    StageObjects::SetUp();
    SaveData.inUse = 1;
    gamePlayer.lifeMax = 300;
    gamePlayer.life = 150;
    gamePlayer.seinMax = 200;
    gamePlayer.sein = 0;
  }
  // A save point at the tile and the player standing on it.
  template <class T, class... Tile>
  T* StandOn(Tile... tile) {
    T* point = SpawnObject<T>(tile...);
    PutPlayerAt(point->x, point->y - 34);
    return point;
  }
  bool SavedNow(OBJ_SAVE* point) {
    const int before = sounds.starts(kSeSave);
    point->TestContacts();
    return sounds.starts(kSeSave) > before;
  }
};

TEST_F(SavePoints, ASaveRefillsRecordsAndWritesEveryArchiveInUse) {
  SaveManager.slots[2] = SaveData;
  SaveManager.slots[2].saveTileX = 7;
  currentArchive = 1;
  OBJ_SAVE* point = StandOn<OBJ_SAVE>(51, 36);
  EXPECT_FLOAT_EQ(point->y, 36 * 40 + 40);  // on the floor line
  Press(kButtonDown);
  ASSERT_TRUE(SavedNow(point));

  EXPECT_EQ(gamePlayer.life, 300);
  EXPECT_EQ(gamePlayer.sein, 200);
  EXPECT_EQ(SaveData.lifeMaxHundreds, 3);
  EXPECT_EQ(SaveData.seinMaxHundreds, 2);
  EXPECT_EQ(SaveData.saveTileX, 51);
  EXPECT_EQ(SaveData.saveTileY, 36);
  EXPECT_EQ(SaveManager.slots[1], SaveData);
  EXPECT_EQ(Banner(), kSaveCompleteText);
  EXPECT_EQ(STORY_TEXT.bannerTimer, 77);

  for (int slot : {1, 2}) {
    SCOPED_TRACE(slot);
    SAVE_DATA back{};
    ASSERT_EQ(ReadSaveSlot(back, kSaveSlotFileNames[slot]), kReadOk);
    EXPECT_EQ(back, SaveManager.slots[slot]);
  }
  EXPECT_FALSE(std::filesystem::exists(env.dir() / "save0.sav")) << "an archive not in use is left alone";
  EXPECT_TRUE(std::filesystem::exists(env.dir() / kSaveManagerFileName));
}

TEST_F(SavePoints, OnlyAFreshDownPressOffTheAirSaves) {
  struct Case {
    const char* what;
    uint32_t pressed;
    int32_t jumpState, animState;
    uint32_t scripted;
    bool saves;
  };
  const Case cases[] = {
      {"DOWN pressed standing", kButtonDown, 0, kAnimCrouch, 0, true},
      {"DOWN pressed walking across", kButtonDown | kButtonRight, 0, kAnimWalk, 0, true},
      {"DOWN pressed under a script", kButtonDown, 0, kAnimStand, kScriptedButtons, true},
      {"DOWN held", 0, 0, kAnimCrouch, 0, false},
      {"DOWN pressed in mid-air", kButtonDown, kJumpAirborne, kAnimFall, 0, false},
      {"UP pressed", kButtonUp, 0, kAnimStand, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    OBJ_SAVE* point = StandOn<OBJ_SAVE>(20, 20);
    gamePlayer.jumpState = c.jumpState;
    gamePlayer.animState = c.animState;
    gamePlayer.scriptedInput = c.scripted;
    buttonsHeld = kButtonDown;
    buttonsPressed = c.pressed;
    EXPECT_EQ(SavedNow(point), c.saves);
  }
}

TEST_F(SavePoints, TheFinalAreasSavePointMarksTheAreaSavedAtItsFixedTile) {
  SaveData.byte(kSaveByteOneWayState) = kOneWayCautionShown;
  ASSERT_EQ(nobra::SpriteDefTable[kDefPillar].vertexCount, 0) << "not a start-up definition";
  OBJ_SAVEEX* point = StandOn<OBJ_SAVEEX>();
  EXPECT_FLOAT_EQ(point->x, 220);
  EXPECT_FLOAT_EQ(point->y, 240);
  const nobra::SpriteDef& pillar = nobra::SpriteDefTable[kDefPillar];
  EXPECT_EQ(pillar.texture, kSlotCommon);
  EXPECT_EQ(nobra::SpritePool[point->mainSprite].defIndex, kDefPillar);
  // 40 x 120 at (448, 384), the middle of its bottom row the origin.
  EXPECT_FLOAT_EQ(pillar.vertices[0].x, -20);
  EXPECT_FLOAT_EQ(pillar.vertices[0].y, 119);
  EXPECT_FLOAT_EQ(pillar.vertices[3].x, 20);
  EXPECT_FLOAT_EQ(pillar.vertices[3].y, -1);

  Press(kButtonDown);
  ASSERT_TRUE(SavedNow(point));
  EXPECT_EQ(SaveData.byte(kSaveByteOneWayState), kOneWayCautionShown | kOneWaySavedInArea);
  EXPECT_EQ(SaveData.saveTileX, 5);
  EXPECT_EQ(SaveData.saveTileY, 5);
}

TEST_F(SavePoints, AFailedWriteSaysSoAndLeavesTheOldFile) {
  OBJ_SAVE* point = StandOn<OBJ_SAVE>(20, 20);
  Press(kButtonDown);
  ASSERT_TRUE(SavedNow(point));
  const std::vector<uint8_t> old = env.readFile("save0.sav");
  ASSERT_EQ(old.size(), kSaveSlotFileSize);

  // The new file cannot be put in place.
  platform::files::failRenames(EIO);
  ClearStoryText();
  gamePlayer.lifeMax = 400;
  const bool saved = SavedNow(point);
  platform::files::failRenames(0);
  EXPECT_FALSE(saved) << "no save sound";
  EXPECT_EQ(Banner(), kSaveFailedText);
  EXPECT_EQ(STORY_TEXT.bannerTimer, static_cast<int32_t>(Banner().size()) + 64);
  EXPECT_EQ(env.readFile("save0.sav"), old);
}

}  // namespace
