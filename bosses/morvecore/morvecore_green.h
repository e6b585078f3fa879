#pragma once
// The green round's wheels: green rings of light with four spokes that turn
// once in 180 frames and, whenever the player is strictly inside one, fire
// a curving shot at where he stands.
//
// BOSS_MORVECORE_G_LADER is a free wheel: it bounces about the room,
// grows from radius 10 to 120, can be struck (200 life) and ends in a small
// explosion when destroyed, at its lifetime, or when the fight leaves the
// green round. BOSS_MORVECORE_G_LADER2 sits on a core, grows to 160, cannot
// be struck, and shrinks away after its lifetime or once its core leaves
// the green round's states. BOSS_MORVECORE_G_SHOT leaves the wheel's hub
// sideways and backwards, curves onto the spot its green marker shows and
// bursts on the player, a wall or its 180th frame.
#include <cstdint>

#include "bosses/morvecore/morvecore_parts.h"
#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

class BOSS_MORVECORE;
class BOSS_MORVECORE_CORE;

class BOSS_MORVECORE_G_LADER : public WithHitTimers<OBJ_STATUS> {
 public:
  BOSS_MORVECORE_G_LADER(float x, float y, float velocityX, float velocityY, int32_t lifetime,
                         BOSS_MORVECORE* director);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float velocityX = 0, velocityY = 0;
  float radius = 10;
  // The count at which it ends; state is the shot cooldown.
  int32_t lifetime = 0;
  ObjRef director;
};

class BOSS_MORVECORE_G_LADER2 : public OBJ_STATUS {
 public:
  BOSS_MORVECORE_G_LADER2(int32_t lifetime, BOSS_MORVECORE_CORE* core);
  void Update() override;

  float radius = 10;
  int32_t lifetime = 0;
  ObjRef core;
};

class BOSS_MORVECORE_G_SHOT : public ESHOT_OBJ {
 public:
  // Both points are points of the ring plane.
  BOSS_MORVECORE_G_SHOT(float fromX, float fromY, float toX, float toY);
  ~BOSS_MORVECORE_G_SHOT() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float targetX = 0, targetY = 0;
  morvecore::OwnedSprite marker;
  float previousX = 0, previousY = 0;

 private:
  void FadeMarker();
};

namespace morvecore {

// One frame of a wheel round (x, y) of the given radius: 32 rim segments
// and four spokes with their end marks, turned by the base angle.
void DrawWheel(float x, float y, uint32_t hubSprite, float radius, float baseAngle);

// The wheel's shot at the player when he is strictly inside its radius and
// its cooldown (the object's state) is spent; the cooldown starts only when
// a shot was made.
void FireWheelShot(OBJ_STATUS& wheel, float radius, int32_t cooldown);

}  // namespace morvecore
