#pragma once
// OBJ_CLOCK: the controller of the clock room (117). The ring carries twelve
// numerals, nine rows of faint gears and two hands drawn anew every frame.
// In ordinary play the hands show the play time. During the tower collapse
// the clock shows the escape time instead, runs it down ever more slowly
// and, when it runs out, ends the game with ending 4.
//
// A sun blast (attack kind 7) sets off its event. Three gear rows stand for
// the three story segments (save bytes 53, 52, 54); a row shows only while
// its segment is missing. With one missing the gears flare; with all three
// the clock shakes, holding the room's door shut outside the collapse; with
// the core boss's segment too (byte 39), during the collapse, time stops
// (byte 84): the room turns to its frozen pictures and the door opens.
//
// Fields as the clock uses them: life the hand style (1 lit, 0 dark); power
// the talk and ending counter (0-61 the collapse's opening, 1000-1030 the
// ending); counter the event's frames; state idle, event or time stopped;
// x, y follow the player.
#include <array>
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

// Cuts the gears and numerals from the common picture while the room lives.
void DefineClockSprites();

class OBJ_CLOCK : public OBJ_STATUS {
 public:
  static constexpr int32_t kStateIdle = 0;
  static constexpr int32_t kStateEvent = 2;
  static constexpr int32_t kStateTimeStopped = 255;
  static constexpr int32_t kGearRows = 9;
  static constexpr int32_t kGearColumns = 36;
  static constexpr int32_t kNumerals = 12;

  // door is the room's one door, held by handle: a door that is gone is
  // simply not opened or closed. Takes over the camera for the whole room.
  explicit OBJ_CLOCK(ObjRef door);
  // Stops the rumble and the quake, gives the view back its usual place
  // and frees the gears and numerals.
  ~OBJ_CLOCK() override;
  void Update() override;
  // Only a sun blast counts.
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // World x of the hands for the present clockValue, within the turn the
  // hand is on (the ring repeats every turn).
  float ShortHandX() const;
  float LongHandX() const;

  // 0 where a row is hidden or no sprite could be had.
  std::array<std::array<uint32_t, kGearColumns>, kGearRows> gearSprites{};
  std::array<uint32_t, kNumerals> numeralSprites{};
  // The time the hands show, in frames: the play time, or during the
  // collapse minus the escape time left (rising toward 0). A double keeps
  // every frame of any play time; a float stops taking the frame's 1 (or
  // 0.3) past 2^24 frames, some 78 hours, and the hands stand still.
  double clockValue = 0;
  ObjRef door;

 private:
  void DrawHands() const;
  void RunIdle();
  void RunEvent();
  void RunDown();
  bool FailWhenRunOut();
  void FlareGears(int32_t row, float alpha, int32_t frames) const;
  void DarkenNumerals(bool dark) const;
  void BurstHands() const;
  void StrikeFloor() const;
  void StopTime() const;
};
