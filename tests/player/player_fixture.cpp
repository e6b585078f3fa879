/*
 * Drives the global player through a text-drawn room one frame at a time and records what each
 * frame did. SetUp rebuilds the shared globals (object table, sprites, save data, buttons) and
 * loads a flat room; tests then call Place, usually Settle, and feed button masks to Step or
 * StepGame. Step is the core that Run, Settle and StepGame build on, and previousHeld_ links one
 * frame's buttons to the next.
 */
#include "tests/player/player_fixture.h"

#include "core/input/buttons.h"
#include "core/map/map_hooks.h"
#include "core/savedata/save_data.h"
#include "core/world/blockchip_obj.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "player/player_sounds.h"
#include "tests/support/map_fixture.h"
#include "tests/support/target_dummy.h"

namespace playertest {

namespace {

constexpr std::array<int32_t, 5> kRecordedSounds{kSePlayerCrumble, kSePlayerLand, kSePlayerStep, kSePlayerDash,
                                                 kSePlayerSlide};

}  // namespace

// Row 6 starts at y 6 * 40 = 240, and a standing player's y is 34 less: 206, which is
// kFloorStandY.
RoomRows FlatRoom() {
  RoomRows rows(8, std::string(20, '.'));
  rows[6] = std::string(20, '#');
  rows[7] = std::string(20, '#');
  return rows;
}

void PlayerTest::SetUp() {
  ClearWorld();
  objectSlotHint = 0;
  effectSlotHint = 0;
  nobra::ResetSpritePool();
  nobra::ResetSpriteDefs();
  nobra::SpriteDefTable[300].hitRadius = 1;  // the invisible hit circle attacks and targets scale
  ClearSaveData(SaveData);
  InitNewGameData(SaveData);
  SCREEN_QUAKE = {};
  CAMERA_TARGET = {};
  quakePhase = 0;
  crumbleCooldown = 0;
  buttonsHeld = buttonsPressed = 0;
  LoadRoom(FlatRoom());
}

void PlayerTest::TearDown() {
  ClearWorld();
  ResetMapHooks();
}

void PlayerTest::LoadRoom(const RoomRows& rows) {
  for (const std::string& row : rows) ASSERT_EQ(row.size(), rows[0].size());
  maptest::RecordedHooks noPictures;  // the room's pictures are not needed
  ASSERT_TRUE(maptest::LoadRecord(gameMap, maptest::RoomFromRows(rows)));
}

// ResetPlayer comes first, as it would otherwise undo the position. Clearing previousHeld_ makes a
// button held in the next Step count as newly pressed.
void PlayerTest::Place(float x, float y) {
  ResetPlayer();
  p.x = p.hurtProbe.x = x;
  p.y = p.hurtProbe.y = y;
  p.moveBox.x = x;
  p.moveBox.y = y;
  p.jumpState = kJumpWaitRelease;
  p.velocityY = 0;
  p.platformSlot = -1;
  previousHeld_ = 0;
}

Frame PlayerTest::Step(uint32_t held) {
  buttonsHeld = held;
  buttonsPressed = held & ~previousHeld_;
  previousHeld_ = held;
  std::array<int, kRecordedSounds.size()> before{};
  // Starts are running totals, so the frame's own sounds are the difference. They come out in
  // kRecordedSounds order, not the order played.
  for (size_t i = 0; i < kRecordedSounds.size(); ++i) before[i] = sounds_.starts(kRecordedSounds[i]);
  p.Update();
  // The world's turn: floors move after the player, as in the game.
  UpdateWorld();
  Frame f{p.x, p.y, p.jumpState, {}};
  for (size_t i = 0; i < kRecordedSounds.size(); ++i) {
    for (int n = before[i]; n < sounds_.starts(kRecordedSounds[i]); ++n) f.sounds.push_back(kRecordedSounds[i]);
  }
  return f;
}

// The returned Frame is taken before the contact pass; read p for anything a contact changed.
Frame PlayerTest::StepGame(uint32_t held) {
  Frame f = Step(held);
  gameMap.UpdateChips();
  nobra::UpdateSprites();
  // Sprites have just moved, so their transforms are renewed before contacts are tested.
  test::RefreshSpriteTransforms();
  RunContactPass();
  return f;
}

std::vector<Frame> PlayerTest::Run(int frames, uint32_t held) {
  std::vector<Frame> out;
  for (int i = 0; i < frames; ++i) out.push_back(Step(held));
  return out;
}

// Runs at least one frame, even if he already stands. FAIL leaves only this helper, and the
// calling test goes on.
void PlayerTest::Settle() {
  for (int i = 0; i < 200; ++i) {
    Step();
    if (p.jumpState == kJumpReady) return;
  }
  FAIL() << "the player never came to rest";
}

// Sounds outside kRecordedSounds are not in the frames and count as 0.
int PlayerTest::Count(const std::vector<Frame>& frames, int32_t sound) {
  int n = 0;
  for (const Frame& f : frames) n += static_cast<int>(std::count(f.sounds.begin(), f.sounds.end(), sound));
  return n;
}

std::vector<PlanePoint> PlayerTest::BlockChips() {
  std::vector<PlanePoint> out;
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    // A null entry casts to null and is skipped.
    if (dynamic_cast<BLOCKCHIP_OBJ*>(obj)) out.push_back({obj->x, obj->y});
  }
  return out;
}

}  // namespace playertest
