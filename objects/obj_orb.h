#pragma once
// Energy orbs. They burst out (of broken candles, struck obelisks, a boss),
// drift to a stop, wait until the player comes within 160 pixels, then home
// in and are collected within 25. An orb flies on the screen with the
// engine's own motion; its world position is read back from its sprite
// every frame.
//
// OBJ_MAL gives 5 SEIN and carries a light; OBJ_MAL2 gives 4 LIFE and 4 SEIN.
#include <cstdint>

#include "core/world/obj_status.h"

// OBJ_STATUS::state of an orb.
constexpr int32_t kOrbLaunched = 0;
constexpr int32_t kOrbWaiting = 1;
constexpr int32_t kOrbHoming = 2;

constexpr int32_t kSeOrbNotices = 12;
constexpr uint32_t kSoundOnceOrb = 0x80;
constexpr float kOrbNoticeDistance = 160;
constexpr float kOrbCollectDistance = 25;
constexpr int32_t kOrbLaunchFrames = 30;

// What sets the two orbs apart.
struct OrbKind {
  int32_t def;
  bool light;    // a light of its own, and a dot and a light in its burst
  int32_t life;  // LIFE given
  int32_t sein;  // SEIN given
  float (*homingSpeed)(float speed, float distance);
};

// The shared flight of both orbs; made only as one of them.
class EnergyOrb : public OBJ_STATUS {
 public:
  ~EnergyOrb() override;
  void Update() override;
  // Collection: the player gets what the orb gives, the orb ends in a burst.
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;

  float speed = 0;  // world pixels a frame
  uint32_t lightSprite = 0;

 protected:
  EnergyOrb(float worldX, float worldY, float launchSpeed, const OrbKind& kind);

 private:
  void ShowRing();
  void Home(float ringScale);
  void Burst();

  OrbKind kind_;
};

class OBJ_MAL : public EnergyOrb {
 public:
  OBJ_MAL(float worldX, float worldY, float launchSpeed);
};

class OBJ_MAL2 : public EnergyOrb {
 public:
  OBJ_MAL2(float worldX, float worldY, float launchSpeed);
};
