/*
 * Turns a room id into the function that fills that room, and records in the save that a room was
 * visited. The table is constant and sorted by id, which lets the lookup run as a binary search.
 * The lookup changes no state, while marking a visit writes to the global SaveData, so the right
 * save must be current before that call.
 */
#include "rooms/room_registry.h"

#include <algorithm>

#include "core/savedata/save_data.h"

// Ids must rise without repeats, since FindRoomSetup compares them to halve its range. Too many
// rows for kRoomCount fail to compile, but too few leave trailing entries with id 0 and a null
// set-up, which would come after 712 and break the order.
const std::array<RoomEntry, kRoomCount> ROOM_TABLE = {{
    {100, SetupRoom100}, {101, SetupRoom101}, {102, SetupRoom102}, {103, SetupRoom103}, {104, SetupRoom104},
    {105, SetupRoom105}, {106, SetupRoom106}, {107, SetupRoom107}, {108, SetupRoom108}, {109, SetupRoom109},
    {110, SetupRoom110}, {111, SetupRoom111}, {112, SetupRoom112}, {113, SetupRoom113}, {114, SetupRoom114},
    {115, SetupRoom115}, {116, SetupRoom116}, {117, SetupRoom117}, {118, SetupRoom118}, {119, SetupRoom119},
    {120, SetupRoom120}, {200, SetupRoom200}, {201, SetupRoom201}, {202, SetupRoom202}, {203, SetupRoom203},
    {204, SetupRoom204}, {205, SetupRoom205}, {206, SetupRoom206}, {207, SetupRoom207}, {208, SetupRoom208},
    {209, SetupRoom209}, {210, SetupRoom210}, {211, SetupRoom211}, {212, SetupRoom212}, {213, SetupRoom213},
    {214, SetupRoom214}, {300, SetupRoom300}, {301, SetupRoom301}, {302, SetupRoom302}, {303, SetupRoom303},
    {304, SetupRoom304}, {305, SetupRoom305}, {306, SetupRoom306}, {307, SetupRoom307}, {308, SetupRoom308},
    {309, SetupRoom309}, {310, SetupRoom310}, {311, SetupRoom311}, {312, SetupRoom312}, {313, SetupRoom313},
    {314, SetupRoom314}, {315, SetupRoom315}, {316, SetupRoom316}, {317, SetupRoom317}, {318, SetupRoom318},
    {319, SetupRoom319}, {320, SetupRoom320}, {321, SetupRoom321}, {400, SetupRoom400}, {401, SetupRoom401},
    {402, SetupRoom402}, {403, SetupRoom403}, {404, SetupRoom404}, {405, SetupRoom405}, {406, SetupRoom406},
    {407, SetupRoom407}, {408, SetupRoom408}, {409, SetupRoom409}, {410, SetupRoom410}, {411, SetupRoom411},
    {412, SetupRoom412}, {413, SetupRoom413}, {500, SetupRoom500}, {501, SetupRoom501}, {502, SetupRoom502},
    {503, SetupRoom503}, {504, SetupRoom504}, {505, SetupRoom505}, {506, SetupRoom506}, {507, SetupRoom507},
    {508, SetupRoom508}, {509, SetupRoom509}, {510, SetupRoom510}, {511, SetupRoom511}, {512, SetupRoom512},
    {513, SetupRoom513}, {514, SetupRoom514}, {515, SetupRoom515}, {516, SetupRoom516}, {517, SetupRoom517},
    {518, SetupRoom518}, {519, SetupRoom519}, {520, SetupRoom520}, {521, SetupRoom521}, {522, SetupRoom522},
    {700, SetupRoom700}, {701, SetupRoom701}, {702, SetupRoom702}, {703, SetupRoom703}, {704, SetupRoom704},
    {705, SetupRoom705}, {706, SetupRoom706}, {707, SetupRoom707}, {708, SetupRoom708}, {709, SetupRoom709},
    {710, SetupRoom710}, {711, SetupRoom711}, {712, SetupRoom712},
}};

RoomSetup FindRoomSetup(int32_t roomId) {
  // Gives the first entry whose id is not below roomId: 121 lands on 200, and 713 runs past the
  // last row.
  const auto it = std::lower_bound(ROOM_TABLE.begin(), ROOM_TABLE.end(), roomId,
                                   [](const RoomEntry& e, int32_t id) { return e.id < id; });
  // The end test comes first because end() must not be read.
  return it != ROOM_TABLE.end() && it->id == roomId ? it->setup : nullptr;
}

void MarkRoomVisited(int32_t roomId) {
  const int byte = RoomVisitedByte(roomId);
  // Writing 1 again on a later visit changes nothing.
  if (byte >= 0) SaveData.byte(byte) = 1;
}
