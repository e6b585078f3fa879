#pragma once
// The red and yellow rounds' hazards, thrown by the cores and never touched
// by them again.
//
// BOSS_MORVECORE_R_FLAME drifts straight across the screen and shrinks to
// nothing in 20 frames; its hit circle, hung on the picture, shrinks with it.
// BOSS_MORVECORE_Y_BOMBER flies out, slows to a stop over its 100-109 frame
// fuse leaving a trail, then bursts into a blast circle that hurts for 160
// frames (any kind but 0 also hurts a dashing player). Only a kind-2 bomb
// reacts to the player's attacks in flight: a strike bursts it at once.
// BOSS_MORVECORE_Y_SHOT travels straight up or down the ring world until a
// tile that stops enemy shots or its 600th frame.
#include <cstdint>

#include "core/world/obj_status.h"

class BOSS_MORVECORE_R_FLAME : public ESHOT_OBJ {
 public:
  // A world point; facing is the picture's angle, direction the drift's
  // heading on the screen (0 toward +y); speed and size at ring scale 1.
  BOSS_MORVECORE_R_FLAME(float x, float y, float facing, float speed, float size, float direction, int32_t blue);
  void Update() override;
  void TestContacts() override;

  float direction = 0;
  float speed = 0;
  float size = 0;
};

class BOSS_MORVECORE_Y_BOMBER : public ESHOT_OBJ {
 public:
  // A point of the ring plane (a sprite position); kind is the colour kind.
  BOSS_MORVECORE_Y_BOMBER(float screenX, float screenY, float angle, float speed, int32_t kind);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // The flight speed at ring scale 1, down to 0 at the burst. counter is the
  // fuse: above 0 flying, 0 the burst, down to -160 the blast.
  float speed = 0;

 private:
  void Burst(float s);
};

class BOSS_MORVECORE_Y_SHOT : public ESHOT_OBJ {
 public:
  // A world point; upward 0 falls (y grows), anything else rises.
  BOSS_MORVECORE_Y_SHOT(float x, float y, int32_t upward, float speed);
  void Update() override;
  void TestContacts() override;

  float speed = 0;  // world pixels a frame
};
