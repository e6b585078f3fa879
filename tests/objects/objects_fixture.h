#pragma once
// Stage objects in a clean world: the start-up sprite definitions (for the
// hit circles), an empty room of 50 x 16 tiles (a 2000-pixel ring), a fresh
// player placed by hand, and attacks that sit still where a test puts them
// and count the targets that answered them.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/world/world.h"
#include "engine/sprite.h"
#include "player/attack_obj.h"
#include "player/my_status.h"
#include "tests/support/headless_platform.h"
#include "tests/support/sound_log.h"

namespace objectstest {

// World point of the centre of tile (column, row).
constexpr float TileCentre(int32_t tile) { return static_cast<float>(tile * 40 + 20); }

// A player attack of a kind, standing still on a world point with a hit
// circle of the given radius, until a test ends it.
class StillAttack : public ATTACK_OBJ {
 public:
  StillAttack(ATTACK_KIND attackKind, float worldX, float worldY, int32_t rehitInterval, float radius);
  void OnContact(OBJ_STATUS* target, uint32_t ownSprite, uint32_t targetSprite) override;

  int answered = 0;  // targets that called back
};

class ObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The player reset for a new game and standing with his boxes at (x, y),
  // his body able to be hit.
  void PlacePlayer(float x, float y);
  StillAttack* Attack(ATTACK_KIND kind, float x, float y, int32_t rehitInterval = 10, float radius = 10);
  // One frame of the world as the in-game frame runs it, without the player.
  void Frame();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  MY_STATUS& p = gamePlayer;
  test::SoundLog sounds;

 private:
  test::HeadlessPlatform env_;
};

}  // namespace objectstest
