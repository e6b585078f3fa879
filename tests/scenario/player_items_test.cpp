// The SEIN items, FORCE FIELD and ZONDE used with the keys in room 100 of the
// stand-in data set. The room's map gets a row of seals left of the start
// floor and hidden ZONDE markers around it; the breakable chip right of the
// start is the data set's own.
#include <gtest/gtest.h>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/obj_table.h"
#include "engine/sprite.h"
#include "game/app/scenes.h"
#include "objects/zondecursor.h"
#include "player/bomber_obj.h"
#include "player/my_status.h"
#include "player/needleeffect_obj.h"
#include "player/player_selection.h"
#include "player/recovereffect_obj.h"
#include "player/shotforce_obj.h"
#include "player/shotzonde_obj.h"
#include "tests/support/game_program.h"
#include "tests/support/map_fixture.h"
#include "tests/support/object_probe.h"
#include "tests/support/room_map_edit.h"

namespace {

constexpr int kDikLeft = 0xCB;
constexpr int kDikRight = 0xCD;
constexpr int kDikZ = 0x2C;  // ATTACK
constexpr int kDikC = 0x2E;  // DASH
constexpr int kDikV = 0x2F;  // ITEM
constexpr int kEntryFrames = 46;

// The cells below are placed relative to this start: the seals stand 2 to 4 tiles to the left, the
// breakable chip 2 tiles to the right, so the direction the player faces decides which of them an
// item reaches.
constexpr int32_t kStartColumn = 25;
constexpr int32_t kStartRow = 36;
constexpr int32_t kBreakableColumn = 27;
constexpr int32_t kSealColumns[] = {21, 22, 23};
// Two markers 3 tiles from the start (inside a field held for 57 frames)
// and one beyond the widest field.
constexpr int32_t kNearMarkers[][2] = {{28, 35}, {22, 35}};
constexpr int32_t kFarMarker[2] = {40, 36};

constexpr int kSeBreak = 33;
constexpr int kSeSealBreak = 34;
constexpr int kSeFlash = 44;
constexpr int kSeChipBurst = 17;

MAP_CHIP* ChipAt(int32_t column, int32_t row) { return maptest::FrontChipAt(gameMap, column, row); }

// True while at least one of the three cells is still a seal, so a wait for !SealsStand() ends
// only when the whole row is gone. A cell without a chip counts as broken.
bool SealsStand() {
  for (const int32_t column : kSealColumns) {
    const MAP_CHIP* seal = ChipAt(column, kStartRow);
    if (seal && (seal->flags & CHIP_SEAL)) return true;
  }
  return false;
}

// An opened chip is told by its flag, not by its absence: the cell must hold a chip before and
// after the burst, since the pointer is used without a null test.
bool BreakableOpen() { return (ChipAt(kBreakableColumn, kStartRow)->flags & CHIP_OPENED) != 0; }

// An enemy shot lying on the player for one frame.
class Hazard : public ESHOT_OBJ {
 public:
  // Takes the player's position at the moment of the spawn and does not follow him, so it has to
  // be spawned right before the frames in which it should hit.
  Hazard() : ESHOT_OBJ(1) {
    power = 10;
    knockbackX = 4;
    knockbackY = -6;
    stunFrames = 30;
    x = gamePlayer.x;
    y = gamePlayer.y;
    // mainSprite serves as an index into the sprite pool from here on, so nothing below may run
    // without an acquired sprite.
    if (!AcquireMainSprite()) return;
    hitSprites[0] = mainSprite;
    const RingPoint at = gameMap.ProjectToRing(x, y);
    nobra::CurrentPos = {at.screenX, at.screenY, 0.5f};
    nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), 300, kWordEnemyShot, 1);
    nobra::SpritePool[mainSprite].scale = {20 * at.scale, 20 * at.scale};
  }
  void Update() override {
    // The count goes up before the test: from a counter of 0, the first update leaves the shot
    // alive and the second ends it.
    if (++counter > 1) alive = 0;
  }
  void TestContacts() override { TestContactsAlways(*this); }
};

class PlayerItems : public ::testing::Test {
 protected:
  // The map is edited before the program starts and the room is entered. The closing assertions
  // make sure that the edited cells really loaded as standing seals and that the player is on the
  // ground, so a later failure points at the item and not at the set-up.
  void SetUp() override {
    ASSERT_TRUE(test::EditRoomMap(program, 100, [](MapFileRecord& room) {
      auto cell = [&room](int32_t column, int32_t row) -> MapCell& {
        // Cells lie row by row. The reference lets the lines below write straight into the room's
        // record.
        return room.cells[static_cast<size_t>(row * room.columns + column)];
      };
      // The seals borrow the look of the room's own breakable chip. They replace their cells
      // whole, while the markers set only the object and leave the chip of the cell as it was.
      const uint8_t look = cell(kBreakableColumn, kStartRow).front;
      for (const int32_t column : kSealColumns) cell(column, kStartRow) = {0, look, 20, 0};
      for (const auto& at : kNearMarkers) cell(at[0], at[1]).object = 91;
      cell(kFarMarker[0], kFarMarker[1]).object = 91;
    }));
    ASSERT_TRUE(program.start());
    program.enterNewGame(100, kStartColumn, kStartRow);
    program.stepFrames(1 + kEntryFrames);
    ASSERT_EQ(sceneId, kSceneGameFrame);
    ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
    ASSERT_TRUE(SealsStand());
    ASSERT_FALSE(BreakableOpen());
  }
  // Scripts count in frames of the whole run, not from the call that plays them, so one must be
  // built right before it is stepped. With 200 frames run and after = 5, the key goes down at
  // frame 205.
  test::InputScript holdFromNow(int frames, int dik, int after = 0) {
    test::InputScript script;
    script.hold(program.framesRun() + after, frames, dik);
    return script;
  }
  // Returns on the very frame the key was down, so a test can check at once what the press
  // started.
  void press(int dik) { program.stepFrames(1, holdFromNow(1, dik)); }
  // Writes the pickup and the choice straight into the save data, without any menu, so the room
  // must already be entered when it is called.
  void select(PlayerItem item) {
    SaveData.pickupTaken[kItemPickups[item]] = 1;
    SaveData.selectedItem = item;
  }

  test::GameProgram program;
};

TEST_F(PlayerItems, SealBreakerFacingLeftOpensTheWholeRowOfSeals) {
  select(kItemSealBreaker);
  gamePlayer.sein = 100;
  // Turning comes first: the row of seals is on the left, and the closed chip on the right later
  // shows that the item worked in one direction only.
  press(kDikLeft);
  ASSERT_TRUE(gamePlayer.moveFlags & kMoveFacingLeft);
  press(kDikV);
  EXPECT_EQ(gamePlayer.actionId, 7);
  ASSERT_TRUE(program.stepUntil([] { return !SealsStand(); }, 90));
  EXPECT_EQ(gamePlayer.sein, 50);
  EXPECT_EQ(program.sounds().starts(kSeBreak), 1);
  // The number of starts is left open, because it depends on how many seals break in the same
  // frame.
  EXPECT_GE(program.sounds().starts(kSeSealBreak), 1);
  EXPECT_FALSE(BreakableOpen());  // behind him
}

TEST_F(PlayerItems, SunBlastOpensEveryChipOfTheRoom) {
  select(kItemSunBlast);
  gamePlayer.sein = 120;
  press(kDikV);
  ASSERT_EQ(test::CountObjects<BOMBER_OBJ>(), 1);
  // The price is taken at the flash, not at the key press, so the drop in sein marks the blast:
  // 120 - 100 leaves 20.
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.sein < 120; }, 130));
  EXPECT_EQ(gamePlayer.sein, 20);
  EXPECT_EQ(program.sounds().starts(kSeFlash), 1);
  ASSERT_TRUE(program.stepUntil([] { return !SealsStand() && BreakableOpen(); }, 40));
  EXPECT_EQ(program.sounds().starts(kSeChipBurst), 1);
  ASSERT_TRUE(program.stepUntil([] { return test::CountObjects<BOMBER_OBJ>() == 0; }, 40));
  EXPECT_EQ(gamePlayer.actionFrames, 0);
}

TEST_F(PlayerItems, AShotBeforeTheBlastCancelsTheSunBlastForFree) {
  select(kItemSunBlast);
  gamePlayer.sein = 120;
  press(kDikV);
  program.stepFrames(60);
  ASSERT_NE(SpawnObject<Hazard>(), nullptr);
  ASSERT_TRUE(program.stepUntil([] { return test::CountObjects<BOMBER_OBJ>() == 0; }, 3));
  EXPECT_LT(gamePlayer.life, gamePlayer.lifeMax);
  // With the 60 frames before the hit this goes well past the 130 within which the blast comes in
  // the test above, so a merely delayed flash or payment would show up here.
  program.stepFrames(150);
  EXPECT_EQ(gamePlayer.sein, 120);
  EXPECT_EQ(program.sounds().starts(kSeFlash), 0);
  EXPECT_TRUE(SealsStand());
}

TEST_F(PlayerItems, ReconstructorThenStoneWill) {
  select(kItemReconstructor);
  gamePlayer.sein = 300;
  // 150 below the maximum leaves room for the full 100 of healing, so the cap cannot hide a wrong
  // amount.
  gamePlayer.life = gamePlayer.lifeMax - 150;
  press(kDikV);
  ASSERT_EQ(test::CountObjects<RECOVEREFFECT_OBJ>(), 1);
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.sein < 300; }, 130));
  EXPECT_EQ(gamePlayer.life, gamePlayer.lifeMax - 50);
  EXPECT_EQ(gamePlayer.sein, 200);

  // Goes on with the 200 sein the first item left, and pays another 100 from it.
  select(kItemStoneWill);
  press(kDikV);
  ASSERT_EQ(test::CountObjects<NEEDLEEFFECT_OBJ>(), 1);
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.stoneWillFrames > 0; }, 70));
  // The wait stopped at the first frame with a count above zero, so this is the starting value,
  // before it runs down.
  EXPECT_EQ(gamePlayer.stoneWillFrames, 500);
  EXPECT_EQ(gamePlayer.sein, 100);
  // A shot now takes half.
  const int32_t life = gamePlayer.life;
  ASSERT_NE(SpawnObject<Hazard>(), nullptr);
  program.stepFrames(2);
  EXPECT_EQ(gamePlayer.life, life - 5);
}

TEST_F(PlayerItems, AForceFieldDashBurstsTheBreakableChip) {
  SaveData.byte(kSaveByteEquipDash1) = 1;
  select(kItemForceField);
  gamePlayer.sein = 50;
  test::InputScript dash = holdFromNow(14, kDikC);
  dash.hold(program.framesRun(), 14, kDikRight);
  bool rammed = false;
  ASSERT_TRUE(program.stepUntil(
      [&] {
        // Remembers a field seen on any frame up to the burst, since it need not still exist on
        // the frame the chip opens.
        rammed = rammed || test::CountObjects<SHOTFORCE_OBJ>() > 0;
        return BreakableOpen();
      },
      14, dash));
  EXPECT_TRUE(rammed);
  // The script keeps its own frame numbers, so this only plays out the rest of the hold: if the
  // chip opened after 5 frames, the keys stay down for 9 more and are up for the last 5.
  program.stepFrames(14, dash);
  EXPECT_EQ(gamePlayer.sein, 38);
  program.stepFrames(14);
  EXPECT_EQ(test::CountObjects<SHOTFORCE_OBJ>(), 0);
}

TEST_F(PlayerItems, ZondeRevealsTheHiddenMarkersAroundThePlayer) {
  // The three of the map's cells, and the room's own beside its segment far
  // below.
  ASSERT_EQ(test::CountObjects<OBJ_ZONDECURSOR>(), 4);
  SaveData.pickupTaken[kWeaponPickups[kWeaponZonde]] = 1;
  SaveData.selectedWeapon = kWeaponZonde;
  const auto shown = [] {
    int n = 0;
    for (const OBJ_ZONDECURSOR* cursor : test::FindObjects<OBJ_ZONDECURSOR>()) n += cursor->counter > 0;
    return n;
  };
  // One hold serves both waits below. The second wait carries on where the first stopped instead
  // of pressing the key anew, which is why the sound is still expected only once at the end.
  const test::InputScript hold = holdFromNow(120, kDikZ);
  ASSERT_TRUE(program.stepUntil([&] { return shown() > 0; }, 100, hold));
  // Both near markers are 3 tiles, or 120 pixels, to the side, so they appear on the same frame,
  // when the field's half width has just passed 120.
  EXPECT_EQ(shown(), 2);
  EXPECT_EQ(program.sounds().starts(kSeZonde), 1);
  // The pointer is good only while the field exists, so its width is read before the wait for its
  // end.
  const SHOTZONDE_OBJ* field = test::FindObjects<SHOTZONDE_OBJ>().at(0);
  EXPECT_GT(field->halfWidth, 120);
  EXPECT_LT(field->halfWidth, 130);

  ASSERT_TRUE(program.stepUntil([] { return test::CountObjects<SHOTZONDE_OBJ>() == 0; }, 120, hold));
  // The markers before the field in the table see it until it is deleted.
  program.stepFrames(2);
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(program.sounds().starts(kSeZonde), 1);
  // A counter back at 0 does not yet mean an invisible marker; these frames give the sprites time
  // to fade to alpha 0.
  program.stepFrames(30);
  for (const OBJ_ZONDECURSOR* cursor : test::FindObjects<OBJ_ZONDECURSOR>()) {
    EXPECT_EQ(nobra::SpritePool[cursor->mainSprite].color.a, 0);
  }
}

}  // namespace
