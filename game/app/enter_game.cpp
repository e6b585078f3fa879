// Scene 2, the room load of every room change, and the arrival of a game's
// entry sequence.
#include <cstdio>

#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/world/effect_slot.h"
#include "core/world/room_change.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "engine/input.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/sprite_draw.h"
#include "game/app/game_frame.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "rooms/room_registry.h"

uint32_t roomsMade = 0;

namespace {

constexpr int32_t kSeGameStartStop = 13;
constexpr int32_t kSeArrival = 12;
constexpr int32_t kDefFlash = 306;
constexpr int32_t kSparkCount = 16;
constexpr float kEffectDepth = 0.2f;
constexpr float kMoveBoxHalfWidth = 10;
constexpr float kMoveBoxHalfHeight = 34;
constexpr uint32_t kFadeBlack = 0xFF000000;

}  // namespace

int32_t RunEnterGame() {
  nobra::TargetFps = 60;
  nobra::StopSound(kSeGameStartStop);

  ClearWorld();
  for (nobra::Sprite& s : nobra::SpritePool) s.active = 0;
  // Every picture sprite is gone: the first room must load its pictures anew.
  gameMap.loadedChipSet = 0;

  ROOM_CHANGE = {-1, SaveData.roomId, static_cast<float>(SaveData.saveTileX) * 40 + 20,
                 static_cast<float>(SaveData.saveTileY) * 40 + 6};
  ResetPlayer();
  ResetSessionState();
  SCREEN_FADE = {30, 30, kFadeBlack, 0, 0};
  nobra::FillSpriteVertices(nobra::kSpriteCount);
  return kSceneGameFrame;
}

bool LoadRoomOfChange(RoomLoadPath path) {
  MY_STATUS& p = gamePlayer;
  const bool leaving = path == RoomLoadPath::Leaving;
  ClearWorld();
  SCREEN_FADE = {kRoomChangeFrames, kRoomChangeFrames, kFadeBlack, 0, 0};
  if (leaving) {
    worldFrozen = 0;
    p.velocityY = 0;
  }
  p.jumpState = kJumpWaitRelease;
  // A quake that shakes until someone stops it must not follow the player
  // into the next room.
  SCREEN_QUAKE.frames = 0;

  const int32_t room = ROOM_CHANGE.room;
  // Ids come from archive files and requests: one without a set-up function
  // is refused like a room without a map.
  const RoomSetup setup = FindRoomSetup(room);
  if (setup == nullptr) {
    // The error box that follows only says "Error".
    std::fprintf(stderr, "morvetalna: room %d does not exist\n", room);
    return false;
  }
  if (!gameMap.LoadRoom(room)) return false;
  // A resume tile outside this room's rows (an archive damaged in a way its
  // checksum missed) would drop the player through the map for ever: he
  // resumes where a new game starts, as for an unknown room.
  const float mapBottom = static_cast<float>(gameMap.rows * 40);
  if (!leaving && !(ROOM_CHANGE.y >= 0 && ROOM_CHANGE.y < mapBottom)) {
    SAVE_DATA start{};
    InitNewGameData(start);
    SaveData.saveTileX = start.saveTileX;
    SaveData.saveTileY = start.saveTileY;
    ROOM_CHANGE.room = start.roomId;
    ROOM_CHANGE.x = static_cast<float>(start.saveTileX) * 40 + 20;
    ROOM_CHANGE.y = static_cast<float>(start.saveTileY) * 40 + 6;
    if (room != start.roomId) return LoadRoomOfChange(path);
  }

  SaveData.roomId = room;
  p.x = p.hurtProbe.x = ROOM_CHANGE.x;
  p.y = p.hurtProbe.y = ROOM_CHANGE.y;
  p.moveBoxOffsetX() = 0;
  p.moveBoxOffsetY() = 0;
  p.moveBox.halfWidth = kMoveBoxHalfWidth;
  p.moveBox.halfHeight = kMoveBoxHalfHeight;
  if (leaving) {
    p.moveFlags &= ~kMoveAttacking;
    p.stoneWillFrames = 0;
    p.actionFrames = 0;
    p.actionId = 0;
    p.platformSlot = -1;
  } else {
    nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
    picture.color.a = 0;
    picture.fadeFrames = 0;
    p.scriptedInput = kScriptedButtons;
  }

  setup();
  ++roomsMade;
  if (SaveData.byte(kSaveByteRingBackground)) BuildRingLines();
  return true;
}

void StartArrival() {
  MY_STATUS& p = gamePlayer;
  StartEffectSound(kSeArrival);
  nobra::SetSpriteColorAt(kPlayerPicture, {0, 0, 0, 1}, 30, nobra::ColorRGBA{1, 1, 1, 1});
  p.velocityY = -12.0f;
  p.afterimageFrames = 30;
  p.afterimageColor = kAfterimageBlue;

  const RingPoint at = gameMap.ProjectToRing(p.x, p.y);
  const float s = at.scale;
  const nobra::Vec3 pos = {at.screenX, at.screenY, kEffectDepth};
  if (const int32_t flash = SpawnEffectSprite(64, kDefFlash, 1, pos)) {
    nobra::Sprite& f = nobra::SpritePool[static_cast<size_t>(flash)];
    SetSpriteAngle(f, at.angle);
    nobra::SetSpriteScale(f, nobra::Vec2{2 * s, 2 * s}, nobra::Vec2{-s / 32, -s / 32}, nobra::Vec2{0, 0});
    SetAdditive(f);
  }
  for (int32_t k = 0; k < kSparkCount; ++k) {
    const int32_t spark = SpawnEffectSprite(32, kDefFlash, 1, pos);
    if (spark == 0) continue;
    nobra::Sprite& f = nobra::SpritePool[static_cast<size_t>(spark)];
    SetSpriteAngle(f, at.angle + static_cast<float>(k) * kTwoPi / kSparkCount);
    f.speed = s;
    nobra::SetSpriteScale(f, nobra::Vec2{s, s / 8}, nobra::Vec2{s / 32, -s / 256}, nobra::Vec2{10 * s, 0});
    SetAdditive(f);
  }
}
