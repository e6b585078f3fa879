#pragma once
// The magenta round's slashes and the seventh round's strike.
//
// A slash is a glowing blade swooping along quadratic Bezier arcs of 32
// frames round the player, each arc starting where the last ended and
// leaving it smoothly. BOSS_MORVECORE_M_SLASH keeps swooping for 600 frames,
// alternating an arc toward a point near the player with one toward where
// he is heading, and lays a BOSS_MORVECORE_M_BLOOD every frame: a mark that
// turns into a splash 30 frames later and hurts for 30 frames.
// BOSS_MORVECORE_M_SLASH2 is a six-fold slash (one blade and five copies
// 240 pixels apart) of three arcs in 96 frames, laying BOSS_MORVECORE_M_BLOOD2
// every second frame: harmful from the moment it is laid (also to a
// dashing player), it becomes a splash after a delay that shortens as the
// slash goes on and hurts 60 frames more.
//
// BOSS_MORVECORE_S_SHOT: six spark rings a sixth of the ring apart follow
// the player's height for 240 frames; at frame 280 lightning runs round the
// whole ring at that height and hurts for six frames wherever the player is.
#include <array>
#include <cstdint>

#include "core/map/map_chip.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

class BOSS_MORVECORE;

// What the two slashes share: the director, the arc and the blade.
class MorvecoreSlash : public ESHOT_OBJ {
 public:
  PlanePoint start, end, control;  // the arc, world points
  ObjRef director;

 protected:
  MorvecoreSlash(uint32_t hitSpriteCount, float x, float y, BOSS_MORVECORE* director, float extraControlY, int32_t def,
                 uint32_t word);
  // False (the slash ended) once the director has left the magenta round.
  bool RoundGoesOn();
  // The point F (0 < F <= 1) of the way along the arc.
  PlanePoint ArcAt(float f) const;
  // The next arc: from the old end, leaving it as the old arc did, to `to`.
  void NextArc(PlanePoint to);
  // The blade moved to the world point, stretched along its motion.
  void DrawBlade(uint32_t sprite, float worldX, float worldY) const;
  // The point the player will be at in 30 frames, going on as he goes.
  static PlanePoint PlayerAhead();
};

class BOSS_MORVECORE_M_SLASH : public MorvecoreSlash {
 public:
  BOSS_MORVECORE_M_SLASH(float x, float y, BOSS_MORVECORE* director);
  void Update() override;
  void TestContacts() override;
  // life: the frame within the current pair of arcs (0-63).
};

class BOSS_MORVECORE_M_SLASH2 : public MorvecoreSlash {
 public:
  static constexpr int32_t kBlades = 6;

  BOSS_MORVECORE_M_SLASH2(float x, float y, BOSS_MORVECORE* director);
  void Update() override;
  void TestContacts() override;
  // life: the frame within the current arc (0-31); hit sprites 1-5 the
  // copies.

 private:
  void Trail(uint32_t sprite, float worldX, float targetShrink);
};

// The slashes' trail marks: an invisible capsule along the blade's path,
// later the splash.
class MorvecoreBlood : public ESHOT_OBJ {
 public:
  void Update() override;
  void TestContacts() override;

 protected:
  MorvecoreBlood(float x, float y, float length, float angle, uint32_t word, int32_t delay, uint8_t armed,
                 int32_t harmFrames);
  virtual void OnSplash() {}

 private:
  int32_t harmFrames_;
};

class BOSS_MORVECORE_M_BLOOD : public MorvecoreBlood {
 public:
  BOSS_MORVECORE_M_BLOOD(float x, float y, float length, float angle);
};

class BOSS_MORVECORE_M_BLOOD2 : public MorvecoreBlood {
 public:
  BOSS_MORVECORE_M_BLOOD2(float x, float y, float length, float angle, int32_t delay);

 protected:
  void OnSplash() override;
};

class BOSS_MORVECORE_S_SHOT : public ESHOT_OBJ {
 public:
  BOSS_MORVECORE_S_SHOT(float x, float y, BOSS_MORVECORE* director);
  void Update() override;
  void TestContacts() override;

  ObjRef director;

 private:
  void ShowRings() const;
  void Strike() const;
};
