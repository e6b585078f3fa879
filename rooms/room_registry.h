#pragma once
// ROOM_TABLE: the set-up function of every room of the game, by room id, in
// ascending order. The hundreds digit of an id is its stage (1-5, 7 the final
// area); the id also names the room's map file and its visited byte.
//
// A set-up function runs once per entry into its room, after ClearWorld, the
// map load (which placed the objects of the map's cells) and the placing of
// the player, with SaveData.roomId already the room. It marks the room
// visited, keeps, starts or stops the stage music, creates the room's
// objects and may set escapeSequenceStep, darknessColor, save byte 91 (the
// ring background, read right after it returns) and the player's
// scriptedInput. Each room's function lives in its room's own file.
#include <array>
#include <cstdint>

using RoomSetup = void (*)();

struct RoomEntry {
  int32_t id;
  RoomSetup setup;
};

constexpr int32_t kRoomCount = 108;
extern const std::array<RoomEntry, kRoomCount> ROOM_TABLE;

// The set-up function of a room, or null for an id that is not a room of the
// game (ids come from archive files and room-change requests).
RoomSetup FindRoomSetup(int32_t roomId);

// Sets the room's visited byte of the current SAVE_DATA; nothing for an id
// that is not a room of the game.
void MarkRoomVisited(int32_t roomId);

void SetupRoom100();
void SetupRoom101();
void SetupRoom102();
void SetupRoom103();
void SetupRoom104();
void SetupRoom105();
void SetupRoom106();
void SetupRoom107();
void SetupRoom108();
void SetupRoom109();
void SetupRoom110();
void SetupRoom111();
void SetupRoom112();
void SetupRoom113();
void SetupRoom114();
void SetupRoom115();
void SetupRoom116();
void SetupRoom117();
void SetupRoom118();
void SetupRoom119();
void SetupRoom120();
void SetupRoom200();
void SetupRoom201();
void SetupRoom202();
void SetupRoom203();
void SetupRoom204();
void SetupRoom205();
void SetupRoom206();
void SetupRoom207();
void SetupRoom208();
void SetupRoom209();
void SetupRoom210();
void SetupRoom211();
void SetupRoom212();
void SetupRoom213();
void SetupRoom214();
void SetupRoom300();
void SetupRoom301();
void SetupRoom302();
void SetupRoom303();
void SetupRoom304();
void SetupRoom305();
void SetupRoom306();
void SetupRoom307();
void SetupRoom308();
void SetupRoom309();
void SetupRoom310();
void SetupRoom311();
void SetupRoom312();
void SetupRoom313();
void SetupRoom314();
void SetupRoom315();
void SetupRoom316();
void SetupRoom317();
void SetupRoom318();
void SetupRoom319();
void SetupRoom320();
void SetupRoom321();
void SetupRoom400();
void SetupRoom401();
void SetupRoom402();
void SetupRoom403();
void SetupRoom404();
void SetupRoom405();
void SetupRoom406();
void SetupRoom407();
void SetupRoom408();
void SetupRoom409();
void SetupRoom410();
void SetupRoom411();
void SetupRoom412();
void SetupRoom413();
void SetupRoom500();
void SetupRoom501();
void SetupRoom502();
void SetupRoom503();
void SetupRoom504();
void SetupRoom505();
void SetupRoom506();
void SetupRoom507();
void SetupRoom508();
void SetupRoom509();
void SetupRoom510();
void SetupRoom511();
void SetupRoom512();
void SetupRoom513();
void SetupRoom514();
void SetupRoom515();
void SetupRoom516();
void SetupRoom517();
void SetupRoom518();
void SetupRoom519();
void SetupRoom520();
void SetupRoom521();
void SetupRoom522();
void SetupRoom700();
void SetupRoom701();
void SetupRoom702();
void SetupRoom703();
void SetupRoom704();
void SetupRoom705();
void SetupRoom706();
void SetupRoom707();
void SetupRoom708();
void SetupRoom709();
void SetupRoom710();
void SetupRoom711();
void SetupRoom712();
