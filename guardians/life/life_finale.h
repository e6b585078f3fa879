#pragma once
// ENE_LIFEGAME2: the event of room 303 while time stands still. It locks the
// player, shows a figure who talks and paces (scripts ex0-ex2), frees the
// player, talks once more when he comes back (ex3) and waits for him at the
// rift point (510, 450). There the world is captured into render target 1
// and the picture torn into 80 strips that narrow, turn, swap with their
// mirror strips, show the inverted picture over white and fly apart; then
// the last talk (ex4), the MORVETALNA equipment in the item window, time
// restarts and the player goes to room 700. A rift of black rings and sparks
// runs at the rift point all the while.
//
// Fields: life a free-running frame count, counter the script step (the
// step numbers are those of the event's timeline: 0, 500, 1000-1120,
// 2000-2153, 5000, 6000, 8000, 9000-9312). Entering the room again resumes
// at 5000 or 6000 by save byte 85.
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

constexpr int32_t kLifeTearStrips = 80;
constexpr int32_t kLifeTearFirstSprite = 7302;
constexpr int32_t kLifeTearBackSprite = 7392;
constexpr int32_t kLifeTearFirstDef = 530;

// Cuts the figure's poses from the enemy picture.
void DefineLifeFinaleSprites();

class ENE_LIFEGAME2 : public OBJ_STATUS {
 public:
  // The room uses tile (25, 12). The board is kept only to be handed on.
  ENE_LIFEGAME2(float tileX, float tileY, ObjRef board);
  // Gives back the player's buttons and the capture, and clears the screen
  // layer the tear used.
  ~ENE_LIFEGAME2() override;
  void Update() override;

  // Strip i's pivot offset o_i and its start x on the screen.
  static float StripOffset(int32_t i);
  static float StripStartX(int32_t i);

  ObjRef board;

 private:
  void RunStep(float dx, float px);
  void RunWalk(float dx);
  void RunTear();
  void SetUpTear() const;
  void Talk(const char* script, int32_t portrait, float dx) const;
  void SpawnRift() const;
};
