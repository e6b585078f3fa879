// The title menu driven by keys: the archive list, the archive menu and its
// copy, delete and restart, and the ways out of the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/savedata/legacy_save_file.h"
#include "core/savedata/save_slot_file.h"
#include "core/savedata/save_startup.h"
#include "engine/sprite.h"
#include "frontend/title/title_drawing.h"
#include "frontend/title/title_picture.h"
#include "platform/files.h"
#include "tests/frontend/title_fixture.h"
#include "tests/support/sound_log.h"

namespace {

using namespace test;

// Drives the running title with scripted keys and checks it through the program's own globals:
// titleMenuState, the two cursors, sceneId, SaveData and the slots of SaveManager. Archives and
// records are filled before enterTitle, because the set-up builds its picture from them. Most
// steps go through press, which adds a frame without keys after each key; a frame that leaves the
// title goes through frameHolding, so that no second frame runs in the next scene. Row gives an
// archive's line as the list formats it.
std::string Row(int32_t archive) {
  char text[kArchiveRowSize];
  FormatArchiveRow(archive, text);
  return text;
}

TEST_F(TitleTest, TheListStartsOnTheLastArchiveAndWraps) {
  // Set before the title opens: the set-up places the list cursor on this archive.
  SaveManager.lastArchive = 2;
  enterTitle();
  EXPECT_EQ(titleMainCursor, 2);
  SoundLog sounds;
  // From row 2 the three presses go 2, 1, 0 and then wrap to 6.
  press({kDikUp, kDikUp, kDikUp});
  EXPECT_EQ(titleMainCursor, 6) << "UP from the first row goes to GO AWAY";
  press({kDikDown});
  EXPECT_EQ(titleMainCursor, 0) << "DOWN from GO AWAY goes to the first row";
  press({kDikJump});
  EXPECT_EQ(titleMainCursor, 6) << "JUMP goes to GO AWAY";
  // Three UP, one DOWN and one JUMP: each move sounds once, the wraps and the jump included.
  EXPECT_EQ(sounds.starts(kSeCursor), 5);
  EXPECT_EQ(sounds.starts(kSeDecide), 0);
  // The row is kept between visits of the title.
  sceneId = kSceneTitleSetup;
  program.stepFrames(2);
  EXPECT_EQ(titleMainCursor, 6);
  EXPECT_EQ(frameHolding(kDikAttack), kSceneQuit) << "GO AWAY";
}

TEST_F(TitleTest, LoadDataEntersTheGameWithTheChosenArchive) {
  SAVE_DATA& chosen = game(2, "TWO");
  // Values a new game does not have, so that mixing up archives 1 and 2 would show in the
  // comparison of the records.
  chosen.roomId = 104;
  chosen.pickupTaken[3] = 1;
  game(1, "ONE");
  enterTitle();
  press({kDikDown, kDikDown, kDikAttack});
  ASSERT_EQ(titleMenuState, kTitleArchiveMenu);
  EXPECT_EQ(currentArchive, 2);
  // Opening the archive menu already copies the slot into the game record; LOAD DATA then only has
  // to leave the title.
  EXPECT_EQ(SaveData, chosen);
  EXPECT_EQ(titleMenuCursor, kEntryLoad);

  // Read before the key, to compare with the count after the frame that changes the scene.
  const int32_t frame = sceneFrame;
  SoundLog sounds;
  EXPECT_EQ(frameHolding(kDikAttack), kSceneEnterGame);
  EXPECT_EQ(sceneFrame, frame) << "the frame that leaves is not counted";
  EXPECT_EQ(sounds.starts(kSeDecide), 1);
  EXPECT_EQ(SaveManager.lastArchive, 2);
  program.stepFrames(1);
  EXPECT_EQ(sceneId, kSceneGameFrame);
}

TEST_F(TitleTest, AnEmptyArchiveIsNamedIntoANewGame) {
  enterTitle();
  // NAME ENTRY, then END (left of the first cell) on the empty name.
  press({kDikAttack, kDikLeft, kDikAttack});
  EXPECT_EQ(titleMenuState, kTitleArchiveList);
  EXPECT_EQ(SaveManager.slots[0].inUse, 1);
  EXPECT_EQ(SaveManager.slots[0].roomId, 100);
  // Ending on an empty name gives the game the name VIRIV, filled up with three spaces to eight
  // characters.
  EXPECT_EQ(Row(0), "   ARCHIVE-0  VIRIV   ");
  EXPECT_EQ(SaveData.inUse, 0) << "the game record is filled only when the archive is chosen";
}

TEST_F(TitleTest, RestartIsOfferedOnlyForAClearedGame) {
  game(0, "PLAIN");
  game(1, "CLEARED").byte(kSaveByteGameCleared) = 1;
  enterTitle();
  // Three DOWN reach DELETE and the fourth stays there: without a cleared game DELETE is the last
  // entry, and the menu does not wrap as the list does.
  press({kDikAttack, kDikDown, kDikDown, kDikDown, kDikDown});
  EXPECT_EQ(titleMenuCursor, kEntryDelete);
  // JUMP closes the menu, DOWN and ATTACK open archive 1. Four DOWN reach RESTART and the fifth
  // stays on it.
  press({kDikJump, kDikDown, kDikAttack, kDikDown, kDikDown, kDikDown, kDikDown, kDikDown});
  EXPECT_EQ(titleMenuCursor, kEntryRestart);
  // Four UP are enough to reach LOAD DATA; the fifth shows that the top does not wrap either.
  press({kDikUp, kDikUp, kDikUp, kDikUp, kDikUp});
  EXPECT_EQ(titleMenuCursor, kEntryLoad);
}

TEST_F(TitleTest, CopyPassesOverTheSourceAndOverwritesOnYes) {
  SAVE_DATA& source = game(3, "SOURCE");
  source.roomId = 110;
  game(0, "OLD");
  SaveManager.lastArchive = 3;
  enterTitle();
  // ATTACK opens the archive's menu, two DOWN reach COPY, ATTACK starts choosing the target.
  press({kDikAttack, kDikDown, kDikDown, kDikAttack});
  ASSERT_EQ(titleMenuState, kTitleCopy);
  EXPECT_EQ(titleMenuCursor, 0) << "with the source 3 the first target is 0";
  // While copying, the cursor holds ten times the target, plus 100 once OVERWRITE? is open, plus 1
  // for YES. UP from target 0 would wrap to 3, the source, so it goes on to 2, which reads 20.
  press({kDikUp});
  EXPECT_EQ(titleMenuCursor, 20) << "UP from 0 passes over 3";
  press({kDikDown});
  EXPECT_EQ(titleMenuCursor, 0) << "DOWN from 2 passes over 3";

  press({kDikAttack});
  EXPECT_EQ(titleMenuCursor, 100) << "OVERWRITE? opens on NO";
  // NO returns to the choice of the target, still on archive 0, and copies nothing.
  press({kDikAttack});
  EXPECT_EQ(titleMenuCursor, 0);
  EXPECT_EQ(Row(0), "   ARCHIVE-0  OLD");

  SoundLog sounds;
  // ATTACK opens the question on NO. LEFT changes nothing, the first RIGHT moves to YES and the
  // second changes nothing, hence 101 and a single cursor sound.
  press({kDikAttack, kDikLeft, kDikRight, kDikRight});
  EXPECT_EQ(titleMenuCursor, 101);
  EXPECT_EQ(sounds.starts(kSeCursor), 1) << "only a change of the choice sounds";
  press({kDikAttack});
  EXPECT_EQ(titleMenuState, kTitleArchiveList);
  // The whole record is copied, room and name included, not only what the list shows.
  EXPECT_EQ(SaveManager.slots[0], SaveManager.slots[3]);
  EXPECT_EQ(Row(0), "   ARCHIVE-0  SOURCE");

  // The list is already open and no set-up runs here, so the cursor has to be moved by hand along
  // with the last archive.
  SaveManager.lastArchive = 0;
  titleMainCursor = 0;
  press({kDikAttack, kDikDown, kDikDown, kDikAttack});
  EXPECT_EQ(titleMenuCursor, 10) << "with the source 0 the first target is 1";
  press({kDikJump});
  EXPECT_EQ(titleMenuState, kTitleArchiveMenu);
  EXPECT_EQ(titleMenuCursor, kEntryCopy);
}

TEST_F(TitleTest, DeleteClearsTheArchiveAndRemovesItsFile) {
  game(1, "GONE");
  game(2, "KEPT");
  // The helper game fills only memory. The files must exist first, or the check that save1.sav is
  // gone would pass without a deletion.
  ASSERT_TRUE(WriteAllSaves(SaveManager));
  SaveManager.lastArchive = 1;
  enterTitle();
  press({kDikAttack, kDikDown, kDikDown, kDikDown, kDikAttack});
  ASSERT_EQ(titleMenuState, kTitleDelete);
  // The question opens on NO, so ATTACK alone must not delete.
  press({kDikAttack});
  EXPECT_EQ(titleMenuState, kTitleArchiveMenu) << "NO goes back to the menu";
  EXPECT_EQ(titleMenuCursor, kEntryDelete);
  EXPECT_EQ(SaveManager.slots[1].inUse, 1);

  // The cursor is still on DELETE: ATTACK asks again, RIGHT chooses YES, ATTACK confirms.
  press({kDikAttack, kDikRight, kDikAttack});
  EXPECT_EQ(titleMenuState, kTitleArchiveList);
  EXPECT_EQ(SaveManager.slots[1].inUse, 0);
  EXPECT_EQ(SaveManager.slots[1].roomId, -1);
  EXPECT_EQ(Row(1), "   ARCHIVE-1  ");
  // The file goes when the deletion is confirmed, while the title is still running, and the
  // neighbouring archive keeps its own.
  EXPECT_FALSE(std::filesystem::exists(program.platform().dir() / "save1.sav"));
  EXPECT_TRUE(std::filesystem::exists(program.platform().dir() / "save2.sav"));
  EXPECT_EQ(nobra::SpritePool[ArchiveIconSprite(1)].defIndex, kDefArchiveLevel0)
      << "the icon keeps its picture until the next set-up";
}

// A start whose legacy import could not get "save3.sav" on disk (a folder
// in its place): "save.sav" stays, and the next start places what the mark
// does not say is placed.
class TitleDuringAnImport : public TitleTest {
 protected:
  // The files have to be in place before TitleTest::SetUp, because starting the program is what
  // runs the import.
  void SetUp() override {
    std::vector<uint8_t> legacy(kLegacySaveFileSize, 0);
    for (const auto& [slot, name] : {std::pair{1, "OLD"}, std::pair{3, "OLDER"}}) {
      // Each slot is one block of the file: a 1 in its first byte puts it in use, and its name
      // starts at byte 481. Slots 0 and 2 stay all zero.
      legacy[kLegacySaveBlockSize * slot] = 1;
      std::memcpy(&legacy[kLegacySaveBlockSize * slot + 481], name, std::strlen(name));
    }
    legacy[2372] = 1;  // the last archive
    program.platform().writeFile("save.sav", legacy);
    program.platform().writeFile("save3.sav/in the way", std::vector<uint8_t>{1});
    // The failed write of slot 3 is intended, so what the start prints about it is kept out of the
    // test's output.
    testing::internal::CaptureStderr();
    TitleTest::SetUp();
    testing::internal::GetCapturedStderr();
    // The tests of this class mean something only while the import is unfinished.
    ASSERT_TRUE(SaveManager.legacyImport.mark.unfinished);
  }
};

TEST_F(TitleDuringAnImport, ADeletedArchiveStaysDeletedAtTheNextStart) {
  enterTitle();
  // The list opens on archive 1, the last archive of the legacy file, so these keys delete "OLD"
  // without moving in the list first.
  press({kDikAttack, kDikDown, kDikDown, kDikDown, kDikAttack, kDikRight, kDikAttack});
  ASSERT_EQ(titleMenuState, kTitleArchiveList);
  ASSERT_EQ(SaveManager.slots[1].inUse, 0);
  EXPECT_EQ(frameHolding(kDikEsc), kSceneQuit);
  testing::internal::CaptureStderr();
  // Runs the program to its end, with a limit of ten frames so that one that never stops fails the
  // check below instead of hanging.
  for (int turn = 0; turn < 10 && program.stepFrame(); ++turn) {
  }
  testing::internal::GetCapturedStderr();
  ASSERT_FALSE(program.running());
  EXPECT_TRUE(platform::files::exists("save.sav")) << "slot 3 is still only there";

  // With the folder gone, the next start can write slot 3's file and finish the import.
  std::filesystem::remove_all(program.platform().dir() / "save3.sav");
  // A fresh manager stands for the next start: what it holds can come only from the disk.
  SAVE_MANAGER next;
  LoadSavesAtStartup(next);
  EXPECT_EQ(next.slots[1].inUse, 0) << "the deletion lasts";
  EXPECT_STREQ(next.slots[3].archiveName, "OLDER");
  EXPECT_FALSE(platform::files::exists("save.sav"));
  // Reads the slot files by themselves, to show that the finished import also wrote its result and
  // did not only hold it in memory.
  SAVE_MANAGER onDisk;
  ClearSaveManager(onDisk);
  ReadAllSaves(onDisk);
  EXPECT_EQ(onDisk.slots[1].inUse, 0);
  EXPECT_STREQ(onDisk.slots[3].archiveName, "OLDER");
}

TEST_F(TitleTest, TalnaModeRestartKeepsTheNameAndMarksTheGame) {
  SAVE_DATA& cleared = game(2, "HERO");
  cleared.byte(kSaveByteGameCleared) = 1;
  // Room, pickup and life all differ from a new game's values, so that the reset shows: 212
  // becomes 100, and 9 becomes 2.
  cleared.roomId = 212;
  cleared.pickupTaken[40] = 1;
  cleared.lifeMaxHundreds = 9;
  SaveManager.lastArchive = 2;
  enterTitle();
  press({kDikAttack, kDikDown, kDikDown, kDikDown, kDikDown, kDikAttack});
  ASSERT_EQ(titleMenuState, kTitleRestart);
  // JUMP cancels even with the choice on YES, and the archive keeps its room 212.
  press({kDikRight, kDikJump});
  EXPECT_EQ(titleMenuState, kTitleArchiveMenu);
  EXPECT_EQ(titleMenuCursor, kEntryRestart);
  EXPECT_EQ(SaveManager.slots[2].roomId, 212);

  press({kDikAttack, kDikRight, kDikAttack});
  const SAVE_DATA& restarted = SaveManager.slots[2];
  EXPECT_EQ(titleMenuState, kTitleArchiveMenu);
  EXPECT_EQ(titleMenuCursor, kEntryLoad);
  EXPECT_EQ(restarted.inUse, 1);
  EXPECT_EQ(restarted.roomId, 100);
  EXPECT_EQ(restarted.lifeMaxHundreds, 2);
  EXPECT_EQ(restarted.pickupTaken[40], 0);
  EXPECT_STREQ(restarted.archiveName, "HERO");
  for (int b : {104, 90, 154, 482}) EXPECT_EQ(restarted.byte(b), 1) << b;
  // The game record must follow the slot, or LOAD DATA right after the restart would enter the
  // old, cleared game.
  EXPECT_EQ(SaveData, restarted);
  const nobra::Sprite& icon = nobra::SpritePool[ArchiveIconSprite(2)];
  EXPECT_EQ(icon.defIndex, kDefArchiveLevel0);
  EXPECT_EQ(icon.srcBlend, nobra::kBlendInvDestColor);
  EXPECT_EQ(Row(2), " * ARCHIVE-2  HERO");
  EXPECT_EQ(frameHolding(kDikAttack), kSceneEnterGame);
}

// Each row of the list lights its group of the title picture (alpha 1, the
// rest 0.5); a TALNA MODE archive's icon is white only under the cursor and
// grey, never faded, elsewhere.
TEST_F(TitleTest, TheRowUnderTheCursorLightsItsGroupOfThePicture) {
  game(0, "ZERO");
  game(1, "TALNA").byte(kSaveByteRecordsDisabled) = 1;
  enterTitle();
  ASSERT_EQ(titleMainCursor, 0);
  const auto range = [](int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
  };
  // Indexed by list row: 0 to 3 are the archives, which share sprites 2 and 3, and 4 to 6 the
  // entries below them. Sprite 36 belongs to both row 4 and row 5.
  const std::vector<int> lit[] = {
      {2, 3, 4, 5, 6}, {2, 3, 7, 8, 9}, {2, 3, 10, 11, 12}, {2, 3, 13, 14, 15}, range(16, 36), {36, 37}, {38, 39},
  };
  for (int row = 0; row < 7; ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    ASSERT_EQ(titleMainCursor, row);
    for (int sprite = 2; sprite <= 49; ++sprite) {
      if (sprite == ArchiveIconSprite(1)) continue;  // its whole colour is set below
      const bool on = std::find(lit[row].begin(), lit[row].end(), sprite) != lit[row].end();
      EXPECT_EQ(nobra::SpritePool[sprite].color.a, on ? 1.0f : 0.5f) << "sprite " << sprite;
    }
    // Sprite 50 belongs to no group and keeps full alpha on every row.
    EXPECT_EQ(nobra::SpritePool[50].color.a, 1.0f);
    const nobra::ColorRGBA talna = nobra::SpritePool[ArchiveIconSprite(1)].color;
    // The grey is 128/255, about 0.502.
    EXPECT_NEAR(talna.r, row == 1 ? 1.0f : 0.502f, 0.001f);
    EXPECT_EQ(talna.a, 1.0f);
    press({kDikDown});
  }
}

// One way into a title state: the keys must lead to "state", and one frame with ESC must then lead
// to "scene". "what" becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct EscCase {
  const char* what;
  std::vector<int> keys;  // from the archive list with archive 0 in use (a cleared game)
  int32_t state;
  int32_t scene;
};

class TitleEsc : public TitleTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(TitleEsc, HeldLeavesTheProgramInOneFrameExceptInFrameSetting) {
  const EscCase& c = GetParam();
  // In use and cleared, so that the keys of the cases reach COPY, DELETE and also RESTART; archive
  // 1 stays empty for the name entry.
  game(0, "ZERO").byte(kSaveByteGameCleared) = 1;
  enterTitle();
  press(c.keys);
  ASSERT_EQ(titleMenuState, c.state);
  const int32_t frame = sceneFrame;
  SoundLog sounds;
  EXPECT_EQ(frameHolding(kDikEsc), c.scene);
  // Leaving is silent and the frame is not counted. The frame setting stays in the title, so this
  // does not apply to it.
  if (c.scene == kSceneQuit) {
    EXPECT_EQ(sceneFrame, frame);
    EXPECT_EQ(sounds.starts(kSeCursor) + sounds.starts(kSeDecide), 0);
  }
}

// The last key of "copy" and of "name_entry" goes one step further inside the same state.
// "frame_setting" goes UP from row 0 to 6 and then to 5.
INSTANTIATE_TEST_SUITE_P(
    States, TitleEsc,
    ::testing::Values(
        EscCase{"list", {}, kTitleArchiveList, kSceneQuit},
        EscCase{"menu", {kDikAttack}, kTitleArchiveMenu, kSceneQuit},
        EscCase{"delete", {kDikAttack, kDikDown, kDikDown, kDikDown, kDikAttack}, kTitleDelete, kSceneQuit},
        EscCase{"copy", {kDikAttack, kDikDown, kDikDown, kDikAttack, kDikAttack}, kTitleCopy, kSceneQuit},
        EscCase{"name_entry", {kDikDown, kDikAttack, kDikRight, kDikAttack}, kTitleNameEntry, kSceneQuit},
        EscCase{"restart", {kDikAttack, kDikDown, kDikDown, kDikDown, kDikDown, kDikAttack}, kTitleRestart, kSceneQuit},
        EscCase{"frame_setting", {kDikUp, kDikUp, kDikAttack}, kTitleFrameSetting, kSceneTitleMenu}),
    [](const ::testing::TestParamInfo<EscCase>& info) { return std::string(info.param.what); });

// A name read from a file is nine bytes that need not end in a zero.
TEST_F(TitleTest, AnArchiveNameFromAFileIsCutAtEightCharacters) {
  SAVE_DATA stored;
  ClearSaveData(stored);
  InitNewGameData(stored);
  // Copies all nine bytes, so the last one overwrites the place where a terminating zero would
  // stand.
  std::memcpy(stored.archiveName, "ABCDEFGH\xE9", kArchiveNameSize);
  auto file = EncodeSaveSlotFile(stored, 5);
  program.platform().writeFile("save1.sav", file);
  // The program started before this file existed, so the saves are loaded again by hand.
  LoadSavesAtStartup(SaveManager);
  enterTitle();
  EXPECT_EQ(ArchiveNameText(SaveManager.slots[1]), "ABCDEFGH");
  EXPECT_EQ(Row(1), "   ARCHIVE-1  ABCDEFGH");
}

}  // namespace
