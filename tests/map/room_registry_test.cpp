/*
 * Checks that the room table lists exactly the ids of six stage ranges in ascending order, that
 * lookup by id agrees with it, and that marking a visit changes one save byte.
 */
#include <gtest/gtest.h>

#include "core/savedata/save_data.h"
#include "rooms/room_registry.h"

namespace {

TEST(RoomRegistry, HoldsTheRoomsOfTheSixStagesInAscendingOrder) {
  const std::pair<int32_t, int32_t> stages[] = {{100, 120}, {200, 214}, {300, 321}, {400, 413}, {500, 522}, {700, 712}};
  size_t k = 0;
  for (const auto& [first, last] : stages) {
    // k runs on across the stages, so id 200 is expected at index 21, right after 120, and the
    // total comes to 108.
    for (int32_t id = first; id <= last; ++id, ++k) {
      ASSERT_LT(k, ROOM_TABLE.size());
      EXPECT_EQ(ROOM_TABLE[k].id, id);
      EXPECT_NE(ROOM_TABLE[k].setup, nullptr);
      EXPECT_EQ(FindRoomSetup(id), ROOM_TABLE[k].setup);
      EXPECT_GE(RoomVisitedByte(id), 0) << id;  // every room has its visited byte
    }
  }
  EXPECT_EQ(k, ROOM_TABLE.size());
}

TEST(RoomRegistry, IdsOutsideTheStagesHaveNoSetUp) {
  for (int32_t id : {-1, 0, 99, 121, 199, 215, 322, 414, 523, 600, 699, 713, 1000})
    EXPECT_EQ(FindRoomSetup(id), nullptr) << id;
}

TEST(RoomRegistry, MarkingAVisitedRoomSetsOnlyItsByte) {
  ClearSaveData(SaveData);
  MarkRoomVisited(321);
  MarkRoomVisited(600);  // not a room: nothing
  for (int n = 0; n < kSaveDataByteCount; ++n) EXPECT_EQ(SaveData.byte(n), n == RoomVisitedByte(321) ? 1 : 0) << n;
  ClearSaveData(SaveData);
}

}  // namespace
