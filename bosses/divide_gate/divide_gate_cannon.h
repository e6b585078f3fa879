#pragma once
// One of the dividing gate's twenty cannons. It has no will of its own: the
// gate places it every frame, writes a command word into it and runs its
// Update and TestContacts. The command's low byte is the pattern (what it
// does), the high byte the variant (0 or 1: the colour of its effects and
// the kind of shots it fires). A destroyed cannon goes dark and comes back
// with more life; when the gate dies every cannon explodes.
//
// The cannons live inside the gate, never in OBJ_TABLE, and the gate runs
// all twenty without looking at alive: a cannon that got no sprite keeps
// mainSprite 0 and does nothing at all.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

// Patterns of the command's low byte.
constexpr uint8_t kCannonIdle = 0;
constexpr uint8_t kCannonFan = 1;          // four plain shots, speeds 4-7
constexpr uint8_t kCannonAimed = 2;        // one shot that splits toward the player
constexpr uint8_t kCannonWarnBeam = 3;     // a harmless beam marks the line
constexpr uint8_t kCannonBeam = 4;         // the beam that hurts
constexpr uint8_t kCannonBreakers = 5;     // fragile shots, one every 15 frames
constexpr uint8_t kCannonDrizzle = 6;      // slow small flames
constexpr uint8_t kCannonTorrent = 7;      // fast large flames
constexpr uint8_t kCannonSpread = 11;      // three plain shots fanned by a quarter turn
constexpr uint8_t kCannonAimed3 = 12;      // one shot that splits into three aimed
constexpr uint8_t kCannonBreakers10 = 13;  // fragile shots, one every 10 frames
constexpr uint8_t kCannonStar = 21;        // one shot that splits into a star of five
constexpr uint8_t kCannonDying = 255;

constexpr uint16_t CannonCommand(uint8_t pattern, uint8_t variant) {
  return static_cast<uint16_t>(pattern | (variant << 8));
}

// Cuts the cannon's picture from the enemy picture.
void DefineCannonPicture();

class BOSS_DIVIDEGATE_CANNON : public WithHitTimers<ESHOT_OBJ> {
 public:
  static constexpr int32_t kFirstLife = 250;
  static constexpr int32_t kRevivedLife = 400;
  static constexpr int32_t kDarkFrames = 421;

  BOSS_DIVIDEGATE_CANNON();
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // A full command: the pattern restarts at frame 0 even when it is the one
  // already running.
  void Command(uint16_t word) {
    command = word;
    counter = 0;
  }
  uint8_t pattern() const { return static_cast<uint8_t>(command & 0xff); }
  uint8_t variant() const { return static_cast<uint8_t>(command >> 8); }

  // flashFrames (the base's) carries both the red blink (above 0) and the
  // dark countdown of a destroyed cannon (-420 up to -1).
  uint16_t command = 0;

 private:
  void RunDark();
  void RunPattern();
  void RunDying();
  void ChargeUp(int32_t glowDef);
  void EndPattern();
  void FireMuzzleFlash(float scale);
  void FireSparkle();
  float RingAngle() const;
};
