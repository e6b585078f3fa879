/*
 * Holds the fixed set-up settings of the rooms in one compile-time table and looks them up by room
 * id. BuildRoom fetches an entry through FindRoomHeader and works through its fields; a zero stage
 * means silence, while a zero tint, darkness, picture, collapse colour or escape step leaves that
 * step out. The conditions are stored as functions and tested each time a room is set up, so the
 * table itself holds no state. Most entries are filled by position, so the order of RoomHeader's
 * fields matters to every such row.
 */
#include "rooms/room_headers.h"

#include <array>

#include "core/savedata/save_bytes.h"

namespace {

// A collapse colour is also the switch for the collapse: any non-zero value lets the room make
// OBJ_COLLAPSE, which gets it as its first value. The colours are unsigned because 0xffc0c0c0 does
// not fit in int32_t.
constexpr uint32_t kStage1Debris = 0xffc0c0c0;
constexpr uint32_t kRoom201Debris = 0xffa080c0;
// Loaded as both the background and the chip picture while time is stopped. Rooms 105 and 106 give
// 0 instead, so with both save bytes set they still show their collapse, where room 100 shows this
// picture.
constexpr int32_t kFrozenPicture = 8;
// Room 201 starts the escape ending's leg through the tower; room 103 moves
// an escape that already runs on to its own leg.
constexpr int32_t kEscapeFrom201 = 1000;
// The highest of the four escape steps, which rise through rooms 201, 409, 313 and 103 as 1000,
// 2000, 3000 and 4000. Room 103's entry adds the flag that leaves a step of 0 untouched, so
// entering it during a collapse cannot start the escape by itself.
constexpr int32_t kEscapeThrough103 = 4000;

// The collapse's escape ending passes through room 409 (from step 2000) and
// then room 313 (from step 3000), each starting its own leg.
constexpr uint32_t kRoom313Debris = 0xffc0c0a0;
constexpr uint32_t kRoom409Debris = 0xff80c0a0;
constexpr int32_t kEscapeThrough409 = 2000;
constexpr int32_t kEscapeThrough313 = 3000;
// The counterpart of kFrozenPicture for the stage-3 rooms 302, 303 and 315.
constexpr int32_t kStoppedPicture = 9;

// The final area: every room plays the stage-7 track and gives the
// background its own tint and the darkness its own grey; from room 707 on
// the ring grid is drawn.
constexpr RoomHeader FinalRoom(int32_t id, uint32_t tint, uint32_t darkness, bool ringBackground) {
  // The fields are named because those between stage and backgroundTint are skipped and keep their
  // defaults; the names must follow the order of declaration. The tint is read as three colour
  // bytes, so it carries no top byte, while darkness is stored whole with its 0xff on top.
  return {.id = id, .stage = 7, .backgroundTint = tint, .darkness = darkness, .ringBackground = ringBackground};
}

// Silences stage-1 rooms that can collapse. It looks at the sealed byte and not at the active one,
// so a collapse that is active but not sealed leaves the stage track playing.
constexpr Condition kSealed = AllOf<Set(kSaveByteCollapseSealed)>;
// Used where the music stops together with the picture change, as both depend on the same byte.
// Rooms 100, 102 and 104 use kSealed instead, so stopped time alone changes their pictures but not
// their music.
constexpr Condition kStopped = AllOf<Set(kSaveByteTimeStop)>;
// Rooms 201 and 409 fall silent on the same byte that brings their collapse, and their visited
// condition requires it to be clear, so passing through during the escape does not mark them
// visited.
constexpr Condition kCollapsing = AllOf<Set(kSaveByteCollapseActive)>;

// clang-format off
constexpr std::array kHeaders = {
    // id   stage  silent       visited                                                 frozen          collapse
    RoomHeader{100, 1, kSealed,    nullptr,                                                  kFrozenPicture, kStage1Debris},
    RoomHeader{101, 1, kStopped,   nullptr,                                                  kFrozenPicture},
    RoomHeader{102, 1, kSealed,    nullptr,                                                  kFrozenPicture, kStage1Debris},
    RoomHeader{103, 0, nullptr,    AllOf<Clear(kSaveByteTimeStop), Clear(kSaveByteCollapseActive)>,
                                                                                             kFrozenPicture, kStage1Debris,
               kEscapeThrough103, true},
    RoomHeader{104, 1, kSealed,    nullptr,                                                  kFrozenPicture, kStage1Debris},
    RoomHeader{105, 1, kSealed,    nullptr,                                                  0,              kStage1Debris},
    RoomHeader{106, 1, kSealed,    nullptr,                                                  0,              kStage1Debris},
    RoomHeader{107, 1},
    RoomHeader{108, 1},
    RoomHeader{109, 1},
    RoomHeader{110, 1},
    RoomHeader{111, 1},
    RoomHeader{112, 1},
    RoomHeader{113, 1},
    RoomHeader{114, 1},
    RoomHeader{115, 1},
    RoomHeader{116, 1},
    RoomHeader{117, 0, nullptr,    nullptr,                                                  kFrozenPicture},
    RoomHeader{118, 0},
    RoomHeader{119, 1, kStopped,   nullptr,                                                  kFrozenPicture},
    RoomHeader{120, 1, kStopped,   nullptr,                                                  kFrozenPicture},
    RoomHeader{200, 2},
    RoomHeader{201, 2, kCollapsing, AllOf<Clear(kSaveByteCollapseActive)>,                   0,              kRoom201Debris,
               kEscapeFrom201},
    RoomHeader{202, 2},
    RoomHeader{203, 2},
    RoomHeader{204, 0},
    RoomHeader{205, 2},
    RoomHeader{206, 2},
    RoomHeader{207, 0},
    RoomHeader{208, 2},
    RoomHeader{209, 2},
    RoomHeader{210, 2},
    RoomHeader{211, 2},
    RoomHeader{212, 2},
    RoomHeader{213, 2},
    RoomHeader{214, 2},
    RoomHeader{300, 3},
    RoomHeader{301, 3},
    RoomHeader{302, 3, kStopped,   nullptr,                                                  kStoppedPicture},
    RoomHeader{303, 3, kStopped,   nullptr,                                                  kStoppedPicture},
    RoomHeader{304, 3},
    RoomHeader{305, 3},
    RoomHeader{306, 3},
    RoomHeader{307, 3},
    RoomHeader{308, 3},
    RoomHeader{309, 3},
    RoomHeader{310, 3},
    RoomHeader{311, 3},
    RoomHeader{312, 3},
    RoomHeader{313, 0, nullptr,    AllOf<Clear(kSaveByteCollapseActive)>,                   0,              kRoom313Debris,
               kEscapeThrough313},
    RoomHeader{314, 3},
    RoomHeader{315, 3, kStopped,   nullptr,                                                  kStoppedPicture},
    RoomHeader{316, 3},
    RoomHeader{317, 3},
    RoomHeader{318, 3},
    RoomHeader{319, 3},
    RoomHeader{320, 3},
    RoomHeader{321, 3},
    RoomHeader{400, 4},
    RoomHeader{401, 4},
    RoomHeader{402, 4},
    RoomHeader{403, 4},
    RoomHeader{404, 4},
    RoomHeader{405, 4},
    RoomHeader{406, 4},
    RoomHeader{407, 0},
    RoomHeader{408, 4},
    RoomHeader{409, 4, kCollapsing, AllOf<Clear(kSaveByteCollapseActive)>,                   0,              kRoom409Debris,
               kEscapeThrough409},
    RoomHeader{410, 4},
    RoomHeader{411, 4},
    RoomHeader{412, 4},
    RoomHeader{413, 4},
    // Stage 5: the hub, the core fight and the escape route are silent.
    RoomHeader{500, 0},
    RoomHeader{501, 5},
    RoomHeader{502, 5},
    RoomHeader{503, 5},
    RoomHeader{504, 0},
    RoomHeader{505, 5},
    RoomHeader{506, 5},
    RoomHeader{507, 5},
    RoomHeader{508, 5},
    RoomHeader{509, 5},
    RoomHeader{510, 5},
    RoomHeader{511, 5},
    RoomHeader{512, 5},
    RoomHeader{513, 5},
    RoomHeader{514, 5},
    RoomHeader{515, 5},
    RoomHeader{516, 5},
    RoomHeader{517, 5},
    RoomHeader{518, 0},
    RoomHeader{519, 0},
    RoomHeader{520, 0},
    RoomHeader{521, 0},
    RoomHeader{522, 5},
    //        id   tint      darkness    ring grid
    FinalRoom(700, 0xf0d0e0, 0xffffffff, false),
    FinalRoom(701, 0xf0d0e0, 0xfffdfdfd, false),
    FinalRoom(702, 0xf0d0e0, 0xfffbfbfb, false),
    FinalRoom(703, 0xf0d0e0, 0xfff9f9f9, false),
    FinalRoom(704, 0xf0d0e0, 0xffe0e0e0, false),
    FinalRoom(705, 0xe8d0e8, 0xffe0e0e0, false),
    FinalRoom(706, 0xf8d0d8, 0xffe0e0e0, false),
    FinalRoom(707, 0xe0d0f0, 0xffe0e0e0, true),
    FinalRoom(708, 0xd0d0ff, 0xffd8d8d8, true),
    FinalRoom(709, 0xc0e0ff, 0xffd0d0d0, true),
    FinalRoom(710, 0xc0f0ff, 0xffc8c8c8, true),
    FinalRoom(711, 0xb0f0ff, 0xffc0c0c0, true),
    FinalRoom(712, 0xa0e0ff, 0xffb0b0b0, true),
};
// clang-format on

}  // namespace

// Searches from the front and returns the first match, so a second entry with the same id would
// never be found. The pointer refers to the constant table and stays valid for the whole run; the
// caller must not free it.
const RoomHeader* FindRoomHeader(int32_t roomId) {
  for (const RoomHeader& h : kHeaders)
    if (h.id == roomId) return &h;
  // An id without an entry, such as 600, gives null. BuildRoom then leaves music, tint and
  // darkness as the previous room had them, marks the room visited and makes its rows.
  return nullptr;
}
