#pragma once
// Stage gimmicks in a small ring room drawn in text, with the player, stepped
// through whole frames in the in-game order: the player, the world update,
// the sprites, the contact pass. The sprite definitions are the game's own
// (no pictures), so hit shapes have their real sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/map/map_data.h"
#include "player/attack_kind.h"
#include "player/attack_obj.h"
#include "player/my_status.h"
#include "tests/objects/objects_fixture.h"

namespace gimmicktest {

// One string per row from the ring's inside outward: '.' open, '#' wall
// (stops everything), '|' floor stop, '-' platform (the player only).
using RoomRows = std::vector<std::string>;

// 30 columns (a 1200-pixel ring) by 12 rows, a wall floor on rows 10 and 11:
// a player standing on it has y 366.
RoomRows OpenRoom();
constexpr float kStandY = 366;

// World centre of a tile.
constexpr float TileX(float column) { return column * 40 + 20; }
constexpr float TileY(float row) { return row * 40 + 20; }

// A player attack that stands still at a world point through the contact
// passes of `frames` frames: a hit circle of the given radius (stamps carry
// the stamp word). It records the targets that answered it.
class Strike : public ATTACK_OBJ {
 public:
  Strike(ATTACK_KIND kind, float worldX, float worldY, float radius = 10, int32_t frames = 1);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t, uint32_t) override { answeredBy.push_back(other); }

  std::vector<OBJ_STATUS*> answeredBy;
};

// An object with one hit sprite of the given word at a world point; it
// records who touched it.
class Target : public OBJ_STATUS {
 public:
  Target(uint32_t word, float worldX, float worldY, float radius = 10);
  void OnContact(OBJ_STATUS* other, uint32_t, uint32_t) override { touchedBy.push_back(other); }

  std::vector<OBJ_STATUS*> touchedBy;
};

// The stage objects' fixture in the room above, the player standing on its
// floor at column 2.
class GimmickTest : public objtest::StageObjects {
 protected:
  void SetUp() override;

  // Place the player again afterwards.
  void LoadRoom(const RoomRows& rows);
  // The player reset for a new game, standing at (x, y) facing right.
  void Place(float x, float y);
  // One whole frame with these buttons held.
  void Step(uint32_t held = 0);
  void Run(int frames, uint32_t held = 0);
  int Sounds(int32_t slot) const { return sounds.starts(slot); }

  MY_STATUS& p = gamePlayer;

 private:
  uint32_t previousHeld_ = 0;
};

}  // namespace gimmicktest
