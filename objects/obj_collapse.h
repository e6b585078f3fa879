#pragma once
// The tower collapse and the way out of it.
//
// OBJ_COLLAPSE is the invisible controller every room of the collapse builds
// on entry: an endless quake, debris falling from the undersides of the
// room's solid tiles, the looping rumble, and the escape time
// (escapeCountdown) counted down. When the time runs out it plays the
// failure talk, fades to white and asks for ending 1. While
// escapeSequenceStep runs 1000-4999 (set by the rooms of the escape route)
// it flies the camera instead and ends in ending 2 or 3.
//
// OBJ_ENDWARP is the way out in room 100. It watches the player's position
// itself (it never tests contacts): reached in time it takes him over with a
// scripted exit to room 201; in the time stop it lifts him out at once
// towards ending 5.
#include <cstdint>

#include "core/world/obj_status.h"

// Debris colours the rooms of the collapse pass.
constexpr uint32_t kDebrisStage1 = 0xffc0c0c0;
constexpr uint32_t kDebrisRoom201 = 0xffa080c0;
constexpr uint32_t kDebrisRoom313 = 0xffc0c0a0;
constexpr uint32_t kDebrisRoom409 = 0xff80c0a0;
constexpr uint32_t kDebrisStage5 = 0xff80c0ff;

constexpr int32_t kSeRumble = 53;

// Steps of escapeSequenceStep the rooms of the escape flight set on entry.
constexpr int32_t kEscapeStepRoom201 = 1000;
constexpr int32_t kEscapeStepRoom409 = 2000;
constexpr int32_t kEscapeStepRoom313 = 3000;
constexpr int32_t kEscapeStepRoom103 = 4000;
// The end warp's exit is running: no countdown, no flight.
constexpr int32_t kEscapeStepExit = -1;

class OBJ_COLLAPSE : public OBJ_STATUS {
 public:
  // debrisColor is ARGB. Starts the endless quake at once.
  explicit OBJ_COLLAPSE(uint32_t debrisColor);
  // Stops the rumble, gives the camera back to the player and ends the quake.
  ~OBJ_COLLAPSE() override;
  void Update() override;

  uint32_t debrisColor;
  // The outermost row holding a solid front chip (0 for none): chips on it
  // rest on nothing the player can see, so they never shed debris.
  int32_t lowestSolidRow = 0;

  // life is the failure counter: 0, or the frames since the failure talk.
 private:
  void DropDebris();
  void RunCountdown();
  void RunFlight();
};

class OBJ_ENDWARP : public OBJ_STATUS {
 public:
  OBJ_ENDWARP(float tileX, float tileY);
  void Update() override;

  // life is the script step (0 waiting); counter drives the decoration.
 private:
  void Decorate();
  void RunTimeStopExit();
  void RunScriptedExit();
};
