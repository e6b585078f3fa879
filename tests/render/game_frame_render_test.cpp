// In-game frames of room 100 drawn through the real GL device: the program's
// own display set-up, pictures and sprites from the built data set, the
// scenes called directly (no frame pacing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/input/buttons.h"
#include "core/map/map_data.h"
#include "core/resources/base_textures.h"
#include "core/resources/define_sprites.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "enemies/dark_eye.h"
#include "enemies/eye.h"
#include "enemies/eye_tank.h"
#include "enemies/laser_bits.h"
#include "enemies/laser_box.h"
#include "enemies/laser_liner.h"
#include "enemies/pak.h"
#include "enemies/shield.h"
#include "enemies/snow.h"
#include "engine/sprite.h"
#include "frontend/panels/automap.h"
#include "game/app/display.h"
#include "game/app/pause_menu.h"
#include "game/app/program.h"
#include "game/app/scenes.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "objects/obj_save.h"
#include "platform/backend.h"
#include "platform/crt_random.h"
#include "platform/files.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int32_t kDarknessLayer = 7302;
constexpr int32_t kDefDarknessLayer = 501;
constexpr int32_t kFirstLight = 7001;
constexpr int32_t kDefLight = 335;

using test::GameFrameRender;
using test::RunFrameHolding;

// Stands at a room position, showing the player's own picture turned and
// sized for the ring the way the player's is.
class Speaker : public OBJ_STATUS {
 public:
  Speaker(float worldX, float worldY) : OBJ_STATUS(0) {
    if (!AcquireMainSprite()) return;
    const RingPoint at = gameMap.ProjectToRing(worldX, worldY);
    nobra::CurrentPos = {at.screenX, at.screenY, 0.5f};
    nobra::Sprite& s = nobra::SpritePool[mainSprite];
    nobra::InitSprite(s, nobra::SpritePool[kPlayerPicture].defIndex, 0, 1);
    SetSpriteAngle(s, at.angle);
    s.scale = {-at.scale, at.scale};
  }
};

TEST_F(GameFrameRender, Room100WithThePlayer) {
  play(60);
  test::expectPicture("game_frame_room100");
}

// Darkness as the dark zone sets it up: the layer shown by sprite 7302,
// multiplied over the frame, with one light around the player.
TEST_F(GameFrameRender, Room100InTheDark) {
  play(59);
  nobra::CurrentPos = {0, 0, 0};
  nobra::InitSpriteAt(kDarknessLayer, kDefDarknessLayer, 0, 1);
  nobra::SpritePool[kDarknessLayer].srcBlend = nobra::kBlendDestColor;
  nobra::SpritePool[kDarknessLayer].dstBlend = nobra::kBlendZero;
  nobra::CurrentPos = {0, 0, 0.1f};
  nobra::InitSpriteAt(kFirstLight, kDefLight, 0, 1);
  nobra::SpritePool[kFirstLight].parent = 10;  // the player's picture
  nobra::SpritePool[kFirstLight].scale = {2, 2};
  nobra::SpritePool[kFirstLight].srcBlend = nobra::kBlendSrcAlpha;
  nobra::SpritePool[kFirstLight].dstBlend = nobra::kBlendOne;
  darknessOn = 1;
  darknessColor = 0xff303030;
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("game_frame_room100_dark");
}

// The main page over the stopped room: every room visited and every door
// used, so the whole map shows with its marks, and the honeycomb with most
// segments taken.
TEST_F(GameFrameRender, PausePageWithTheAutomap) {
  play(60);
  std::fill(std::begin(SaveData.roomVisited), std::end(SaveData.roomVisited), 1);
  std::fill(std::begin(SaveData.doorUsed), std::end(SaveData.doorUsed), 1);
  for (int32_t pickup = 0; pickup < kPickupCount; ++pickup) SaveData.pickupTaken[pickup] = pickup % 5 != 4;
  SaveData.playFrames = 3600 * 75 + 60 * 9;
  pauseCursor = 0;
  buttonsPressed = 0;
  sceneFrame = 0;  // the current room's marker not in its blink
  drawThisFrame = 1;
  ASSERT_EQ(RunPauseMenu(), kScenePauseMenu);
  test::expectPicture("pause_page_automap");
}

// The equipment page with every row offered.
TEST_F(GameFrameRender, PausePageOfTheEquipment) {
  play(60);
  for (int32_t pickup : {19, 20, 21, 22, 24}) SaveData.pickupTaken[pickup] = 1;
  SaveData.byte(kSaveByteLifegame2Done) = 1;
  SaveData.byte(kSaveByteEquipDash1) = 1;
  SaveData.byte(kSaveByteEquipStamp) = 1;
  pauseCursor = 12;
  buttonsPressed = 0;
  drawThisFrame = 1;
  ASSERT_EQ(RunPauseMenu(), kScenePauseMenu);
  test::expectPicture("pause_page_equipment");
}

// The summary panel of a used archive slot, as the archive screens show it.
TEST_F(GameFrameRender, ArchivePanel) {
  play(1);
  SAVE_DATA& slot = SaveManager.slots[1];
  slot = SaveData;
  slot.inUse = 1;
  std::memcpy(slot.archiveName, "ARCHIVE-2", kArchiveNameSize);  // no NUL of its own
  for (int32_t pickup : {19, 20, 21, 22, 24, 26, 27, 30, 31, 25}) slot.pickupTaken[pickup] = 1;
  slot.byte(kSaveByteLifegame2Done) = 1;
  slot.byte(kSaveByteEquipDash1) = 1;
  slot.byte(kSaveByteEquipSlide) = 1;
  slot.selectedWeapon = 1;
  slot.selectedItem = 1;
  slot.playFrames = 3600 * 59 + 60 * 59;
  nobra::ClearTarget(platform::gfx::kClearTarget | platform::gfx::kClearZBuffer, 0xFF203040, 1.0f, 0);
  nobra::BeginScene();
  nobra::Begin2D(platform::gfx::kFilterLinear, platform::gfx::kFilterLinear);
  nobra::ResetViewTransform();
  DrawArchivePanel(1, 40, 40);
  DrawArchivePanel(2, 340, 260);  // an unused slot: "NO DATA"
  nobra::EndScene();
  nobra::Present();
  test::expectPicture("archive_panel");
}

// An interactive talk with a speaker beside the player: the player's line,
// then ATTACK brings the speaker's; both balloons and portraits stay shown.
TEST_F(GameFrameRender, TalkWithTwoPortraits) {
  play(60);
  const std::vector<uint8_t> file =
      MakeStoryScriptFile(u"0\nWhere does this door lead?\n\n1\nTo the old archive.\nMind the gap.\n\n", false);
  FillStoryScript(STORY_TEXT.script, file, false);
  Speaker* speaker = SpawnObject<Speaker>(gamePlayer.x + 160, gamePlayer.y);
  ASSERT_NE(speaker, nullptr);
  STORY_TEXT.BeginTalk(speaker, 3, 220, 300, 420, 40, kTalkInteractive);
  drawThisFrame = 0;
  for (int i = 0; i < 40; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  buttonsPressed = kButtonAttack;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  buttonsPressed = 0;
  for (int i = 0; i < 80; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  ASSERT_EQ(STORY_TEXT.talkState, 31);
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("talk_two_portraits");
}

// An eye beside the start floor walking toward the player, twenty frames
// after firing: its shot falls behind it with its trail of rings and
// afterimages.
TEST_F(GameFrameRender, AnEyeAndItsShot) {
  play(60);
  ENE_EYE* eye = SpawnObject<ENE_EYE>(31.0f, 34.0f, 1);
  ASSERT_NE(eye, nullptr);
  eye->counter = 100;  // fires in 20 frames
  drawThisFrame = 0;
  for (int i = 0; i < 39; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  const auto shots = test::FindObjects<ENE_EYE_SHOT>();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->state, 0) << "still flying";
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("eye_and_shot");
}

// The pak, the eye tank, the dark eye, the snowball and the laser box round
// the start floor 17 frames after the first four fired, their muzzle puffs
// gone: a needle on its way to the player, the tank open after two pairs of
// shots, the dark eye's orb turning toward him, the bolt going into the
// floor beside him, the snowball asleep. Then the same frame in the
// dark, where the halos and the lights show.
TEST_F(GameFrameRender, PakEyeTankDarkEyeSnowAndLaserBox) {
  play(50);
  ENE_PAK* pak = SpawnObject<ENE_PAK>(21.0f, 36.0f);
  EYE_TANK* tank = SpawnObject<EYE_TANK>(29.0f, 34.0f);
  ENE_DARKEYE* eye = SpawnObject<ENE_DARKEYE>(31.0f, 35.0f, 1);
  ENE_SNOW* snow = SpawnObject<ENE_SNOW>(19.0f, 32.0f, 0);
  ENE_LASERBOX* box = SpawnObject<ENE_LASERBOX>(26.0f, 33.0f, 0, 49, 1.0f);
  ASSERT_TRUE(pak && tank && eye && snow && box);
  pak->counter = 239;
  eye->counter = 179;
  drawThisFrame = 0;
  // The tank lands in its second frame; then on to frame 129 of its cycle,
  // open.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  ASSERT_LT(tank->counter, 5);
  tank->counter = 129;
  tank->closed = 0;
  tank->openness = 1;
  for (int i = 0; i < 14; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  EXPECT_EQ(test::CountObjects<EYE_TANK_SHOT>(), 4);
  EXPECT_EQ(test::CountObjects<ENE_PAK_SHOT>(), 1);
  EXPECT_EQ(test::CountObjects<ENE_DARKEYE_SHOT>(), 1);
  EXPECT_EQ(gamePlayer.life, 200) << "nothing has reached him yet";
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("pak_tank_dark_eye_snow_laser_box");

  nobra::CurrentPos = {0, 0, 0};
  nobra::InitSpriteAt(kDarknessLayer, kDefDarknessLayer, 0, 1);
  nobra::SpritePool[kDarknessLayer].srcBlend = nobra::kBlendDestColor;
  nobra::SpritePool[kDarknessLayer].dstBlend = nobra::kBlendZero;
  darknessOn = 1;
  darknessColor = 0xff202020;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("pak_tank_dark_eye_snow_laser_box_dark");
}

// A laser-bit group turning its beams over the start floor, a liner's fence
// hanging from the ramp and a shield walker with its laser closing in on the
// player.
TEST_F(GameFrameRender, LaserBitsLinerAndShieldWalker) {
  play(50);
  auto* hub = SpawnObject<ENE_LASERBIT_C>(19.0f, 32.0f, 0.02f, 0, 0, 0);
  ASSERT_NE(hub, nullptr);
  for (const float offset : {0.0f, 1.5708f, 3.14159f, 4.71239f})
    ASSERT_NE(SpawnObject<ENE_LASERBIT>(hub, offset, uint8_t{0}), nullptr);
  ASSERT_NE(SpawnObject<ENE_LASERLINER>(30.0f, 32.0f, 0, uint8_t{0}), nullptr);
  ASSERT_NE(SpawnObject<ENE_SHIELD>(22.0f, 36.0f, 0), nullptr);
  drawThisFrame = 0;
  for (int i = 0; i < 90; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  EXPECT_EQ(test::CountObjects<ENE_LASERBIT>(), 4);
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("laser_bits_liner_shield");
}

// An open door, a save point and two pickups on the start floor, with their
// glow, particles and sparkle running.
TEST_F(GameFrameRender, DoorSavePointAndPickups) {
  play(50);
  ASSERT_NE(SpawnObject<OBJ_DOOR>(22.0f, 36.0f, 1, 101, 20.0f, 10.0f, 0, 1), nullptr);
  ASSERT_NE(SpawnObject<OBJ_SAVE>(24, 36), nullptr);
  ASSERT_NE(SpawnObject<ITEM_LIFE>(26.0f, 35.0f, 0), nullptr);
  ASSERT_NE(SpawnObject<ITEM_SEGMENT>(27.0f, 34.0f, 44, 0), nullptr);
  drawThisFrame = 0;
  for (int i = 0; i < 39; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("door_save_point_pickups");
}

// The cross thrown to the right half a second ago, and three knives up and
// to the right a few frames into their flight, trails behind them.
TEST_F(GameFrameRender, CrossAndKnivesInFlight) {
  for (int32_t pickup : {26, 27}) SaveData.pickupTaken[pickup] = 1;
  SaveData.selectedWeapon = 2;
  play(60);
  RunFrameHolding(kButtonAttack);
  for (int i = 0; i < 28; ++i) RunFrameHolding(0);
  SaveData.selectedWeapon = 1;
  RunFrameHolding(kButtonAttack | kButtonUp | kButtonRight);
  for (int i = 0; i < 4; ++i) RunFrameHolding(kButtonUp | kButtonRight, i == 3);
  test::expectPicture("weapons_cross_and_knives");
}

// HELIANTHUS at full charge with its six orbiters, then the level beam a
// few frames after the release: the bolts along it and the burst around
// the player.
TEST_F(GameFrameRender, PlasmaChargeAndBeam) {
  SaveData.pickupTaken[28] = 1;
  SaveData.selectedWeapon = 3;
  play(60);
  for (int i = 0; i < 170; ++i) RunFrameHolding(kButtonAttack, i == 169);
  test::expectPicture("weapons_plasma_charge");
  for (int i = 0; i < 3; ++i) RunFrameHolding(0, i == 2);
  test::expectPicture("weapons_plasma_beam");
}

// SONNENSTRAHL in the frame of its blast: the disc takes its red out of the
// room behind it, and its copy turns what lies under it to its inverse.
TEST_F(GameFrameRender, SunBlastAtTheBlast) {
  play(60);
  SaveData.pickupTaken[32] = 1;
  SaveData.selectedItem = 2;
  gamePlayer.sein = 100;
  RunFrameHolding(kButtonItem);
  for (int i = 1; i < 120; ++i) RunFrameHolding(0);
  RunFrameHolding(0, true);
  ASSERT_EQ(gamePlayer.sein, 0);
  test::expectPicture("sun_blast");
}

}  // namespace
