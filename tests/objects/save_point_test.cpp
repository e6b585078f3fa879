// Save points: what a save refills, records and writes, when it happens, and
// what a failed write shows.
#include "objects/obj_save.h"

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/resources/texture_slots.h"
#include "core/savedata/save_file.h"
#include "core/savedata/save_manager.h"
#include "core/savedata/save_slot_file.h"
#include "platform/files.h"
#include "platform/window.h"
#include "tests/objects/objects_fixture.h"

namespace {

constexpr int32_t kSeSave = 12;
constexpr int32_t kDefPillar = 530;

class SavePoints : public objtest::StageObjects {
 protected:
  void SetUp() override {
    StageObjects::SetUp();
    // These follow the base setup so that nothing it does can replace them. Life starts at half
    // its maximum and sein at zero, so a refill shows as a change in both.
    SaveData.inUse = 1;
    gamePlayer.lifeMax = 300;
    gamePlayer.life = 150;
    gamePlayer.seinMax = 200;
    gamePlayer.sein = 0;
  }
  // A save point at the tile and the player standing on it.
  template <class T, class... Tile>
  T* StandOn(Tile... tile) {
    // The arguments go to the constructor as they are: a column and a row for OBJ_SAVE, none for
    // OBJ_SAVEEX, which chooses its own place. The player is then placed from the point's own x
    // and y, which works for both.
    T* point = SpawnObject<T>(tile...);
    PutPlayerAt(point->x, point->y - 34);
    return point;
  }
  // Runs the contact test alone and tells a save by its sound, so a save whose archive is not
  // written counts as false. No world frame runs here, so the buttons the caller set are exactly
  // what the point sees.
  bool SavedNow(OBJ_SAVE* point) {
    const int before = sounds.starts(kSeSave);
    point->TestContacts();
    return sounds.starts(kSeSave) > before;
  }
};

TEST_F(SavePoints, ASaveRefillsRecordsAndWritesEveryArchiveInUse) {
  // Slot 2 is a copy of a record in use, given another tile so that its file can be told from slot
  // 1's: 7 against 51. Slot 0 is not marked in use and must get no file.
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
  // The timer is the banner's length plus 64, as the failed-write test checks for each text, so 77
  // means 13 characters.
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
    // DOWN is held in every row, and only the fresh press, the jump state, the animation and the
    // script flag vary. The "DOWN held" row therefore shows that holding the button is not enough.
    buttonsHeld = kButtonDown;
    buttonsPressed = c.pressed;
    EXPECT_EQ(SavedNow(point), c.saves);
  }
}

TEST_F(SavePoints, TheFinalAreasSavePointMarksTheAreaSavedAtItsFixedTile) {
  // A bit already set in the byte shows later whether the save adds its own bit or overwrites the
  // whole value.
  SaveData.byte(kSaveByteOneWayState) = kOneWayCautionShown;
  // The definition must be empty before the spawn, or the vertex checks below could pass without
  // the object having filled it in.
  ASSERT_EQ(nobra::SpriteDefTable[kDefPillar].vertexCount, 0) << "not a start-up definition";
  OBJ_SAVEEX* point = StandOn<OBJ_SAVEEX>();
  // Tile (5, 5) gives x 5 * 40 + 20 = 220, the middle of the column, and y 5 * 40 + 40 = 240, the
  // floor line.
  EXPECT_FLOAT_EQ(point->x, 220);
  EXPECT_FLOAT_EQ(point->y, 240);
  const nobra::SpriteDef& pillar = nobra::SpriteDefTable[kDefPillar];
  EXPECT_EQ(pillar.texture, kSlotCommon);
  EXPECT_EQ(nobra::SpritePool[point->mainSprite].defIndex, kDefPillar);
  // 40 x 120 at (448, 384), the middle of its bottom row the origin.
  EXPECT_FLOAT_EQ(pillar.vertices[0].x, -20);
  EXPECT_FLOAT_EQ(pillar.vertices[0].y, 119);
  EXPECT_FLOAT_EQ(pillar.vertices[3].x, 20);
  // From 119 down to -1 is the full height of 120. The origin lies in the bottom row, not under
  // it, so the lower edge is at -1 and not 0.
  EXPECT_FLOAT_EQ(pillar.vertices[3].y, -1);

  Press(kButtonDown);
  ASSERT_TRUE(SavedNow(point));
  EXPECT_EQ(SaveData.byte(kSaveByteOneWayState), kOneWayCautionShown | kOneWaySavedInArea);
  EXPECT_EQ(SaveData.saveTileX, 5);
  EXPECT_EQ(SaveData.saveTileY, 5);
}

// The banner says whether the archive is on disk; the box names each file
// not written and why, the archive's or another one (the management file
// the run keeps as it could not open it), and that file stays as it was.
TEST_F(SavePoints, AFailedWriteSaysSoAndLeavesTheOldFile) {
  struct Case {
    const char* what;
    const char* keptFile;  // not opened at start-up
    int renameError;
    const char* banner;
    const char* box;
  };
  const Case cases[] = {
      {"the new files cannot be put in place", nullptr, EIO, kSaveFailedText,
       "The save data could not be written.\nsave0.sav: Input/output error\n_saveb.sav: Input/output error"},
      {"the management file is kept", kSaveManagerFileName, 0, kSaveCompleteText,
       "The save data could not be written.\n_saveb.sav: it could not be opened at start-up, so it is kept as it is"},
      {"the archive's file is kept", "save0.sav", 0, kSaveFailedText,
       "The save data could not be written.\nsave0.sav: it could not be opened at start-up, so it is kept as it is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::HeadlessPlatform folder;
    gamePlayer.lifeMax = 300;
    OBJ_SAVE* point = StandOn<OBJ_SAVE>(20, 20);
    Press(kButtonDown);
    // This first save has to succeed: it puts the old files on disk that the second save must
    // replace or leave alone. They carry 3 for a life maximum of 300, and the second save would
    // write 4 for 400.
    ASSERT_TRUE(SavedNow(point));
    const std::vector<uint8_t> oldArchive = folder.readFile("save0.sav");
    const std::vector<uint8_t> oldManager = folder.readFile(kSaveManagerFileName);
    // Without this check, two missing files could compare equal further down and prove nothing.
    ASSERT_EQ(oldArchive.size(), kSaveSlotFileSize);

    // Noted only after the first save, which would otherwise be refused as well and leave no old
    // file to compare with.
    if (c.keptFile != nullptr) NoteSaveFileAtStart(c.keptFile, kReadUnopenable);
    platform::files::failRenames(c.renameError);
    platform::window::clearRecorded();
    ClearStoryText();
    gamePlayer.lifeMax = 400;
    testing::internal::CaptureStderr();
    // The press from before the first save still counts, as no frame has run in between to clear
    // it.
    const bool saved = SavedNow(point);
    testing::internal::GetCapturedStderr();
    // The rename error and the kept-file note are both undone before the checks, so that the next
    // case's first save can write its files.
    platform::files::failRenames(0);
    if (c.keptFile != nullptr) NoteSaveFileAtStart(c.keptFile, kReadOk);

    // The banner speaks for the archive alone. When just the management file is kept, the save
    // counts as complete and sounds, though the box still reports an error.
    const bool complete = std::string_view(c.banner) == kSaveCompleteText;
    EXPECT_EQ(saved, complete) << "the save sound";
    EXPECT_EQ(Banner(), c.banner);
    EXPECT_EQ(STORY_TEXT.bannerTimer, static_cast<int32_t>(Banner().size()) + 64);
    const auto& boxes = platform::window::recordedBoxes();
    // One box covers the whole save, even when two files fail. The count is not fatal and the loop
    // copes with an empty list, so the disk checks below run either way.
    EXPECT_EQ(boxes.size(), 1u);
    for (const auto& box : boxes) {
      EXPECT_EQ(box.text, c.box);
      EXPECT_EQ(box.icon, platform::window::Icon::Error);
    }
    SAVE_DATA onDisk;
    ClearSaveData(onDisk);
    ASSERT_EQ(ReadSaveSlot(onDisk, "save0.sav"), kReadOk);
    EXPECT_EQ(onDisk.lifeMaxHundreds, complete ? 4 : 3) << "the archive on disk";
    if (c.keptFile != nullptr) {
      EXPECT_EQ(folder.readFile(c.keptFile), std::string_view(c.keptFile) == "save0.sav" ? oldArchive : oldManager);
    }
  }
}

}  // namespace
