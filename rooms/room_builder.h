#pragma once
// The one set-up routine of every room: its header's steps, then its rows.
//
//   1. the visited byte (unless the header's visitedWhen says otherwise);
//   2. the music: silent, or the stage track by the stage music rule; the
//      background's tint, darknessColor and byte 91, where the header gives
//      them;
//   3. with byte 84 set and frozen-time pictures in the header: background
//      and chip picture of that number; otherwise, with byte 81 set and a
//      collapse colour: OBJ_COLLAPSE as the first object, and the escape
//      step;
//   4. the rows in order: for each row whose condition holds, one object per
//      tile, each into a free OBJ_TABLE slot searched from the rotating hint
//      (the tiles of a row with a tile source worked out as it is made);
//      then its link. A row that is a set-up step runs it and takes no slot.
//
// A row that finds the table full is skipped (the next search starts at slot
// 0) and so is a row whose object could not be made; links to objects that
// were not made are dropped. Everything a room does besides this is an
// object of its rows (its controllers).
#include <cstdint>
#include <span>

#include "rooms/placement.h"

struct RoomHeader;

// Makes the objects of the rows. The live factory calls the class's maker
// and its takeLinked; tests record the calls instead.
class RoomObjectFactory {
 public:
  virtual ~RoomObjectFactory() = default;
  // Called with the object's slot reserved; null: nothing was made.
  virtual OBJ_STATUS* Make(const RoomClass& cls, const MakeCall& call) = 0;
  // `linked` goes into door field `field` of `holder` (of class holderClass).
  virtual void Link(const RoomClass& holderClass, OBJ_STATUS& holder, int32_t field, OBJ_STATUS& linked) = 0;
  // The rows a set-up is about to build, before the first of them is made.
  virtual void Rows(int32_t /*roomId*/, std::span<const Placement> /*rows*/) {}
  // A row that is a set-up step (cls.step set), at its place among the rows.
  virtual void RunStep(const RoomClass& cls) { cls.step(); }
};

RoomObjectFactory& LiveRoomObjects();

// The factory set-ups build with: the live one, unless a survey installed
// another to run the rooms' own set-up functions (ROOM_TABLE) and record what
// they ask for. InstallSetupFactory(null) brings back the live one; it gives
// the factory it replaces.
RoomObjectFactory& SetupRoomObjects();
RoomObjectFactory* InstallSetupFactory(RoomObjectFactory* factory);

// The whole set-up of a room: the steps of its header (a room without a
// header only marks itself visited), then the rows.
void BuildRoom(int32_t roomId, std::span<const Placement> rows, RoomObjectFactory& factory = SetupRoomObjects());
void BuildRoom(const RoomHeader& header, std::span<const Placement> rows,
               RoomObjectFactory& factory = SetupRoomObjects());
