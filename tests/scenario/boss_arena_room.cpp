/*
 * Puts a boss fight into the running game program and drives it through the global player, object
 * table and sprite pool. EnterArena has to run first, since it marks every object in the table
 * dead, doors and boss included. Failures come back as false, or as -1 for a door that no longer
 * resolves.
 */
#include "tests/scenario/boss_arena_room.h"

#include "bosses/boss_effects.h"
#include "core/world/obj_table.h"
#include "engine/sprite.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/keys.h"
#include "tests/support/map_fixture.h"
#include "tests/support/room_map_edit.h"

namespace test {

bool EnterArena(GameProgram& program, int32_t room, const std::vector<std::string>& arena, int32_t tileX,
                int32_t tileY) {
  if (!EditRoomMap(program, room, [&](MapFileRecord& r) { r = maptest::RoomFromRows(arena); })) return false;
  if (!program.start()) return false;
  program.enterNewGame(room, tileX, tileY);
  if (!program.stepThroughEntry()) return false;
  if (!program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60)) return false;
  // Objects are only marked here; the frame stepped afterwards runs the program once with them
  // dead before the caller spawns its own.
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (obj) obj->alive = 0;
  return program.stepFrame();
}

bool StrikeAtSprite(uint32_t sprite, int32_t power) {
  nobra::Vec3 at;
  float angle = 0;
  if (!SpritePlaneTransform(sprite, at, angle)) return false;
  ATTACK_OBJ* blow = SpawnAttack({kAttackSlash, gamePlayer.x, gamePlayer.y, 20, 20, 2, power});
  if (!blow) return false;
  // The blow spawns at the player, so its sprite is unparented before x and y are overwritten; z
  // stays as spawned.
  nobra::Sprite& circle = nobra::SpritePool[blow->mainSprite];
  circle.parent = 0;
  circle.pos = {at.x, at.y, circle.pos.z};
  return true;
}

std::array<ObjRef, 2> PlaceBossDoors(FightFrame& fight, float column0, float column1, float row) {
  std::array<ObjRef, 2> doors;
  const float columns[] = {column0, column1};
  for (size_t i = 0; i < doors.size(); ++i) {
    doors[i] = ObjRef::Of(SpawnObject<OBJ_DOOR>(columns[i], row, 1, 101, 20.0f, 10.0f, static_cast<int32_t>(i),
                                                static_cast<uint8_t>(i == 0 ? 1 : 0)));
    fight.doorObjects[i] = doors[i];
  }
  return doors;
}

int DoorState(const ObjRef& door) {
  const auto* d = door.getAs<OBJ_DOOR>();
  return d ? d->state : -1;
}

bool WalkRightUntil(GameProgram& program, const std::function<bool()>& woken, float& playerX) {
  InputScript walk;
  // The hold starts at the current frame count and lasts as long as the 300-frame limit below.
  walk.hold(program.framesRun(), 300, kDikRight);
  return program.stepUntil(
      [&] {
        // Stored before the test, so a failed walk still leaves the last x checked.
        playerX = gamePlayer.x;
        return woken();
      },
      300, walk);
}

}  // namespace test
