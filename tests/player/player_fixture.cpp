#include "tests/player/player_fixture.h"

#include "core/app/buttons.h"
#include "core/map/map_file.h"
#include "core/map/map_hooks.h"
#include "core/savedata/save_data.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "platform/audio.h"
#include "player/camera_view.h"
#include "player/player_sounds.h"

namespace playertest {

namespace {

constexpr std::array<int32_t, 5> kRecordedSounds{kSePlayerCrumble, kSePlayerLand, kSePlayerStep, kSePlayerDash,
                                                 kSePlayerSlide};

std::vector<PlanePoint>* blockChipLog = nullptr;

void ClearObjects() {
  for (int32_t i = 0; i < kObjectSlotCount; ++i) DeleteObjectInSlot(i);
  objectSlotHint = 0;
}

}  // namespace

RoomRows FlatRoom() {
  RoomRows rows(8, std::string(20, '.'));
  rows[6] = std::string(20, '#');
  rows[7] = std::string(20, '#');
  return rows;
}

void PlayerTest::SetUp() {
  ClearObjects();
  EFFECT_SLOT.fill({});
  effectSlotHint = 0;
  nobra::ResetSpritePool();
  nobra::ResetSpriteDefs();
  ClearSaveData(SaveData);
  InitNewGameData(SaveData);
  SCREEN_QUAKE = {};
  CAMERA_TARGET = {};
  quakePhase = 0;
  crumbleCooldown = 0;
  buttonsHeld = buttonsPressed = 0;

  ASSERT_TRUE(nobra::InitSound());
  for (int32_t slot : kRecordedSounds) {
    nobra::SoundSlots[slot].buffer = platform::audio::createBuffer({1, 44100, 16}, 64);
  }
  blockChipLog = &blockChips;
  mapHooks.createBlockChip = [](float x, float y) { blockChipLog->push_back({x, y}); };
  LoadRoom(FlatRoom());
}

void PlayerTest::TearDown() {
  ResetMapHooks();
  blockChipLog = nullptr;
  ClearObjects();
  EFFECT_SLOT.fill({});
  for (int32_t slot : kRecordedSounds) nobra::UnloadSound(slot);
  nobra::ShutdownSound();
}

void PlayerTest::LoadRoom(const RoomRows& rows) {
  MapFileRecord room;
  room.rows = static_cast<int32_t>(rows.size());
  room.columns = static_cast<int32_t>(rows[0].size());
  room.chipSet = 1;
  for (const std::string& row : rows) {
    ASSERT_EQ(static_cast<int32_t>(row.size()), room.columns);
    for (char c : row) {
      MapCell cell;
      if (c == '#') cell = {0, 1, 1, 0};
      if (c == 'C') cell = {0, 2, 24, 0};
      room.cells.push_back(cell);
    }
  }
  const std::vector<uint8_t> body = WriteMapBody(room);
  ASSERT_LE(body.size(), gameMap.body.size());
  std::copy(body.begin(), body.end(), gameMap.body.begin());
  gameMap.bodyLength = static_cast<int32_t>(body.size());
  ASSERT_TRUE(gameMap.LoadRoomFromBody());
}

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
  nobra::ClearSoundStartFlags();
  p.Update();
  // The world's turn: floors move after the player, as in the game.
  for (OBJ_STATUS* obj : OBJ_TABLE) {
    if (obj && obj->alive) obj->Update();
  }
  Frame f{p.x, p.y, p.jumpState, {}};
  for (int32_t slot : kRecordedSounds) {
    if (nobra::SoundSlots[slot].startedThisFrame) f.sounds.push_back(slot);
  }
  return f;
}

std::vector<Frame> PlayerTest::Run(int frames, uint32_t held) {
  std::vector<Frame> out;
  for (int i = 0; i < frames; ++i) out.push_back(Step(held));
  return out;
}

void PlayerTest::Settle() {
  for (int i = 0; i < 200; ++i) {
    Step();
    if (p.jumpState == kJumpReady) return;
  }
  FAIL() << "the player never came to rest";
}

int PlayerTest::Count(const std::vector<Frame>& frames, int32_t sound) {
  int n = 0;
  for (const Frame& f : frames) n += static_cast<int>(std::count(f.sounds.begin(), f.sounds.end(), sound));
  return n;
}

}  // namespace playertest
