#pragma once
// Pieces of the game scenes (2, 3, 5, 7) that more than one scene uses: the
// room load of a room change, the ring background lines, and the drawing of
// the room.
#include <array>
#include <cstdint>

#include "engine/text.h"

// The pause menu's cursor; the in-game frame puts it on the first row when
// it opens the menu.
extern int32_t pauseCursor;

// The ring background: 25 arms of 20 segments, built at each room entry
// while save byte 91 is set.
constexpr int32_t kRingLineArms = 25;
constexpr int32_t kRingLineSegments = 20;
struct RingLineSegment {
  nobra::LinePoint from;
  nobra::LinePoint to;
};
extern std::array<RingLineSegment, kRingLineArms * kRingLineSegments> ringLines;

// New random arms over the loaded room (one random draw per segment).
void BuildRingLines();
// Green arms whose alpha pulses along them with the scene frame.
void DrawRingLines();

enum class RoomLoadPath { Leaving, EnteringGame };
// Loads ROOM_CHANGE's room, places the player and runs the room's set-up.
// False when the room cannot be entered (no map, no set-up function): the
// caller goes to the error scene.
bool LoadRoomOfChange(RoomLoadPath path);
// Rooms made since the program started (the same room entered again counts
// again): what follows a room from its making (the floors' clock of the
// sim's walker) tells a new making by it.
extern uint32_t roomsMade;

// The player materialising at the end of a game's entry sequence.
void StartArrival();

// Backgrounds, back chips, ring lines, world sprites, front chips, front
// sprites, the capture quad and the darkness layer: the room as the
// in-game frame, the pause and the game over draw it.
void DrawRoomLayers();
// A drawn in-game frame, from the clear to the present.
void DrawGameFrame();
struct SAVE_DATA;
// The game over's caption for the record's progress bytes.
const char* GameOverCaption(const SAVE_DATA& data);

// The still room under a paused scene, up to the fade (not counted down):
// begins the scene and leaves it open.
void DrawPausedRoom();
