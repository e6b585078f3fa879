#pragma once
// Stage objects run through whole world frames (update, sprites, contact
// pass) in the stage-object room, with player attacks that sit still where a
// test puts them and count the targets that answered them.
#include <gtest/gtest.h>

#include <cstdint>

#include "player/attack_obj.h"
#include "tests/objects/objects_fixture.h"

namespace objectstest {

// World point of the centre of a tile.
constexpr float TileCentre(int32_t tile) { return static_cast<float>(tile * 40 + 20); }

// A player attack of a kind, standing still on a world point with a hit
// circle of the given radius, until a test ends it.
class StillAttack : public ATTACK_OBJ {
 public:
  StillAttack(ATTACK_KIND attackKind, float worldX, float worldY, int32_t rehitInterval, float radius);
  void OnContact(OBJ_STATUS* target, uint32_t ownSprite, uint32_t targetSprite) override;

  int answered = 0;  // targets that called back
};

class ObjectsTest : public objtest::StageObjects {
 protected:
  void SetUp() override;

  // The player reset for a new game and standing with his boxes at (x, y),
  // his picture and body able to be hit.
  void PlacePlayer(float x, float y);
  StillAttack* Attack(ATTACK_KIND kind, float x, float y, int32_t rehitInterval = 10, float radius = 10);
  // One frame of the world as the in-game frame runs it, without the player.
  void Frame();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  MY_STATUS& p = gamePlayer;
};

}  // namespace objectstest
