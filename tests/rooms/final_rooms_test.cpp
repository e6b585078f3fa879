// The final area's rooms built with the recording factory: what the
// builder adds for them (the room's light, rows that follow the ring's size
// or draw random numbers), the stage-7 track, and the tables of rooms
// 700-703.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "platform/crt_random.h"
#include "rooms/room_builder.h"
#include "rooms/room_headers.h"
#include "rooms/room_registry.h"
#include "tests/rooms/room_fixture.h"
#include "tests/support/map_fixture.h"

namespace {

using roomtest::Made;
using roomtest::RoomBuild;

const RoomClass kThing{"THING"};
// The tests that use this header pass their own rows to BuildRoom, so the factory records nothing
// beyond what those rows ask for.
constexpr RoomHeader kQuietRoom{321};

// x from the random stream, y from k: tiles drawn only for objects made.
constexpr TileSource kRandomTiles{[] { return 5; },
                                  [](int32_t k, Tile& tile, Args& args) {
                                    // The life is drawn before x, and the test that replays the
                                    // stream relies on that order. It overwrites the first
                                    // constructor value, so a row giving {0, 9} ends as x, k,
                                    // life, 9.
                                    args[0] = platform::crtRand() % 100;
                                    tile = {RandUnit() * 1000, static_cast<double>(k)};
                                  }};

TEST_F(RoomBuild, TileSourcesFollowTheRingAndDrawOnlyForWhatIsMade) {
  // An odd column count puts the end of the ring to the test: every other column gives x 0, 2, ...
  // 40, which is 21 objects, not 20.
  maptest::LoadRecord(gameMap, maptest::EmptyRoom(41, 8));
  const Placement rows[] = {
      {kThing, kEveryOtherColumn<8>, {705, Arg::TileX(), 115}},
      {kThing, kEveryColumnRows<1, 3>},
  };
  // The rows are built in order, so calls 0 to 20 belong to the first row and calls 21 to 143 to
  // the second, three for each column.
  BuildRoom(kQuietRoom, rows, factory);
  ASSERT_EQ(factory.made.size(), 21u + 41u * 3);
  EXPECT_EQ(factory.made[0].values, (std::vector<double>{0, 8, 705, 0, 115}));
  EXPECT_EQ(factory.made[20].values, (std::vector<double>{40, 8, 705, 40, 115})) << "x 0 to 40 on 41 columns";
  EXPECT_EQ(factory.made[21].values, (std::vector<double>{0, 1}));
  EXPECT_EQ(factory.made[23].values, (std::vector<double>{0, 3}));
  EXPECT_EQ(factory.made[24].values, (std::vector<double>{1, 1})) << "column after column";

  // With two slots free, two objects' worth of numbers are drawn.
  ClearWorld();
  factory.forget();
  // Slots 0 and 1 stay empty and all others are taken, so only two of the five objects the source
  // asks for can be made.
  for (int32_t slot = 2; slot < kObjectSlotCount; ++slot) OBJ_TABLE[static_cast<size_t>(slot)] = new OBJ_STATUS(0);
  objectSlotHint = 0;
  platform::crtSrand(77);
  // A second generator with the same seed replays the draws without touching the shared stream.
  platform::CrtRandom expected{77};
  const Placement random[] = {{kThing, kRandomTiles, {0, 9}}};
  BuildRoom(kQuietRoom, random, factory);
  ASSERT_EQ(factory.made.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    const double life = expected.next() % 100;
    // The sum is done in float and only then widened, because the vectors are compared exactly and
    // double arithmetic could round differently.
    const double x = static_cast<float>(expected.next()) / 32767.0f * 1000;
    EXPECT_EQ(factory.made[static_cast<size_t>(k)].values, (std::vector<double>{x, double(k), life, 9}));
  }
  // Two objects at two numbers each leave the stream four draws on; drawing for all five would
  // have moved it ten.
  EXPECT_EQ(platform::crtRandState(), expected.state) << "nothing drawn for the rows that found no slot";
}

// The prologue of the final area: tint, darkness, ring grid, and the
// stage-7 track that runs on from room to room.
TEST_F(RoomBuild, FinalRoomsSetTheirLightAndPlayTheStage7Track) {
  struct Case {
    int32_t room;
    nobra::ColorRGBA tint;
    uint32_t darkness;
    uint8_t ringGrid;
  };
  // Scales a channel from 0-255 to 0-1, so 240 becomes about 0.941.
  constexpr float k = 1 / 255.0f;
  const Case cases[] = {
      {700, {240 * k, 208 * k, 224 * k, 1}, 0xffffffff, 0}, {703, {240 * k, 208 * k, 224 * k, 1}, 0xfff9f9f9, 0},
      {706, {248 * k, 208 * k, 216 * k, 1}, 0xffe0e0e0, 0}, {707, {224 * k, 208 * k, 240 * k, 1}, 0xffe0e0e0, 1},
      {711, {176 * k, 240 * k, 255 * k, 1}, 0xffc0c0c0, 1}, {712, {160 * k, 224 * k, 255 * k, 1}, 0xffb0b0b0, 1},
  };
  const test::SoundEvent stage7{test::SoundEvent::Load, "data/bgm/stage7.ogg", 41.734};
  // Cleared once, before the loop: room 700 has to load the track, and each later room finds 7
  // already there and must load nothing. The order of the cases therefore matters, with 700 first.
  currentStageMusic = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    // Emptied for each room, or the load recorded for room 700 would show up again in the rooms
    // after it.
    sounds.clear();
    nobra::Sprite& background = nobra::SpritePool[1];
    // A fade is started by hand so that finding 0 afterwards proves the room stopped it.
    background.fadeFrames = 12;
    SaveData.byte(kSaveByteRingBackground) = 0;
    BuildRoom(c.room, {}, factory);
    EXPECT_EQ(SaveData.byte(RoomVisitedByte(c.room)), 1);
    // Each room has a second byte of its own, counted from 261: room 700 sets 261 and room 712
    // sets 273.
    EXPECT_EQ(SaveData.byte(261 + c.room - 700), 1);
    EXPECT_FLOAT_EQ(background.color.r, c.tint.r);
    EXPECT_FLOAT_EQ(background.color.g, c.tint.g);
    EXPECT_FLOAT_EQ(background.color.b, c.tint.b);
    EXPECT_FLOAT_EQ(background.color.a, 1);
    EXPECT_EQ(background.fadeFrames, 0) << "a fade left running stops";
    EXPECT_EQ(darknessColor, c.darkness);
    EXPECT_EQ(SaveData.byte(kSaveByteRingBackground), c.ringGrid);
    EXPECT_EQ(currentStageMusic, 7);
    EXPECT_EQ(sounds.events(1), c.room == 700 ? std::vector<test::SoundEvent>{stage7} : std::vector<test::SoundEvent>{})
        << "loaded once, then left playing";
  }
  // The loop started this byte at 0, so a 0 there could not tell a room that leaves it alone from
  // one that clears it. Starting at 1 does.
  SaveData.byte(kSaveByteRingBackground) = 1;
  BuildRoom(704, {}, factory);
  EXPECT_EQ(SaveData.byte(kSaveByteRingBackground), 1) << "no room of the area clears it";
}

// Adds nothing to RoomBuild; it gives these tests a suite name of their own.
class FinalRooms : public RoomBuild {};

TEST_F(FinalRooms, Rooms700To703MakeTheirObjectsWhateverTheProgress) {
  const struct {
    int room;
    std::map<std::string, int> counts;
  } cases[] = {
      {700, {{"OBJ_WARP2", 1}, {"OBJ_SAVEEX", 1}}},
      {701, {{"OBJ_WARP2", 1}, {"OBJ_FLOORWALL", 26}, {"ENE_EXBLUE", 21}}},
      // Three fire walls on each of the map's 40 columns.
      {702,
       {{"OBJ_WARP2", 1},
        {"ENE_EXBLUE", 27},
        {"OBJ_FIREWALL", 120},
        {"ENE_EXRED", 2},
        {"ENE_EXGREEN", 2},
        {"ENE_EXYELLOW", 2}}},
      {703, {{"OBJ_WARP2", 5}, {"OBJ_EXFLOOR", 1}, {"CTLSTAGE_703", 1}, {"ENE_EXRED", 11}, {"OBJ_CAUTION", 15}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    // Each room is built with no progress and again with five progress bytes set, 87 being the end
    // of the glass road's event. Both builds must give the same counts.
    for (const std::vector<int>& bytes : {std::vector<int>{}, std::vector<int>{80, 81, 84, 86, 87}}) {
      Build(c.room, bytes);
      std::map<std::string, int> counts = factory.countsByClass();
      // Erasing a key that is absent does nothing, so the rooms without this step need no case of
      // their own.
      counts.erase("one-way caution");  // a step of room 700's set-up, not an object
      EXPECT_EQ(counts, c.counts);
    }
  }
}

TEST_F(FinalRooms, TheWarpsChainTheRoomsForward) {
  const struct {
    int room;
    std::vector<double> first;  // tile, room, destination tile, mode, size
  } cases[] = {
      {700, {2, 4, 701, 3, 4, 0, 40}},
      {701, {5, 40, 702, 30, 7, 0, 40}},
      {702, {12, 98, 703, 4, 16, 0, 40}},
      {703, {123, 5, 704, 57, 64, 1, 20}},
  };
  for (const auto& c : cases) {
    Build(c.room);
    // MadeOf gives pointers into factory.made, so the list is fetched again after each Build.
    const auto warps = MadeOf("OBJ_WARP2");
    ASSERT_FALSE(warps.empty()) << c.room;
    EXPECT_EQ(warps[0]->values, c.first) << c.room;
  }
  Build(703);
  const auto warps = MadeOf("OBJ_WARP2");
  // Checks only that the warps stand side by side, at x 123, 124 and so on to 127; that there are
  // five of them is held by the table of counts.
  for (size_t k = 0; k < warps.size(); ++k) EXPECT_EQ(warps[k]->values[0], 123.0 + k) << "a gate of five";
}

TEST_F(FinalRooms, Room701sTurretsFireOutwardInwardAndTowardTheWarp) {
  Build(701);
  // Keyed by the exact double, so the placed angles must equal the literals below to the last bit.
  // The checks by row allow float rounding, the map does not.
  std::map<double, int> byDirection;
  for (const Made* t : MadeOf("ENE_EXBLUE")) {
    EXPECT_EQ(t->values[2], 0) << "still";
    EXPECT_EQ(t->values[3], 0);
    EXPECT_EQ(t->values[5], 0) << "firing together";
    EXPECT_EQ(t->values[6], 0) << "serpents";
    ++byDirection[t->values[4]];
    if (t->values[1] == 30) {
      EXPECT_FLOAT_EQ(t->values[4], 0);
    }
    if (t->values[1] == 36) {
      EXPECT_FLOAT_EQ(t->values[4], 3.1415927f);
    }
  }
  // Angles in radians: 0, pi and three halves of pi. 9 + 8 + 4 makes the room's 21 turrets.
  EXPECT_EQ(byDirection, (std::map<double, int>{{0, 9}, {3.1415927, 8}, {4.712389, 4}}));
}

TEST_F(FinalRooms, Room703sControllerDrivesTheBlockMadeBeforeIt) {
  Build(703);
  ASSERT_EQ(factory.made[5].cls, "OBJ_EXFLOOR");
  // Indices into made are factory calls counted from 0, and passed holds such an index: the
  // controller, call 6, was handed the object of call 5.
  EXPECT_EQ(factory.made[5].values, (std::vector<double>{2, 8, 16, 0, 2, 5, 1}));
  ASSERT_EQ(factory.made[6].cls, "CTLSTAGE_703");
  EXPECT_EQ(factory.made[6].passed, 5);
  // Without its block there is no controller.
  factory.refuse = {5};
  // The refused number is again a call index, so it is the block that fails. The controller must
  // then be left out, not built around a null.
  Build(703);
  EXPECT_EQ(factory.countsByClass().count("CTLSTAGE_703"), 0u);
  factory.refuse.clear();
  // These signs come from the build that lost its block, so the loss must not cost any of them.
  const auto signs = MadeOf("OBJ_CAUTION");
  ASSERT_EQ(signs.size(), 15u);
  // The third value follows the sign's own column, four tiles back: a sign at x 20 carries 16.
  for (const Made* s : signs)
    EXPECT_EQ(std::vector<double>(s->values.begin() + 2, s->values.end()),
              (std::vector<double>{s->values[0] - 4, 6, 13, 5, 1}));
}

}  // namespace

namespace {

// With the glass road's event over (byte 87) the reactor rooms are built
// without the road; room 706's lift then stands at its upper place with a
// controller that only spawns.
TEST_F(FinalRooms, TheReactorRoomsLoseTheirGlassRoadOnceItsEventIsOver) {
  const struct {
    int room;
    bool roadDone;
    std::map<std::string, int> counts;
  } cases[] = {
      {704,
       false,
       {{"OBJ_WARP2", 64},
        {"OBJ_GLASSROAD_CTRL", 1},
        {"OBJ_GLASSROAD_V", 129},
        {"CTLSTAGE_704", 1},
        {"CTLSTAGE_REACTERDRIVE", 1}}},
      {704, true, {{"OBJ_WARP2", 64}, {"CTLSTAGE_704", 1}, {"CTLSTAGE_REACTERDRIVE", 1}}},
      {705,
       false,
       {{"OBJ_WARP2", 33},
        {"ENE_EXYELLOW", 4},
        {"ENE_EXRED", 2},
        {"OBJ_GLASSROAD_CTRL", 1},
        {"OBJ_GLASSROAD_V", 124},
        {"CTLSTAGE_705", 1},
        {"ENE_EXSNOW", 180},
        {"CTLSTAGE_REACTERDRIVE", 1}}},
      {705,
       true,
       {{"OBJ_WARP2", 33},
        {"ENE_EXYELLOW", 4},
        {"ENE_EXRED", 2},
        {"CTLSTAGE_705", 1},
        {"ENE_EXSNOW", 180},
        {"CTLSTAGE_REACTERDRIVE", 1}}},
      {706,
       false,
       {{"OBJ_WARP2", 32},
        {"OBJ_GLASSROAD_CTRL", 1},
        {"OBJ_GLASSROAD_V", 63},
        {"OBJ_EXFLOOR", 1},
        {"CTLSTAGE_706", 1},
        {"OBJ_FIREWALL", 2},
        {"ENE_EXRED", 12},
        {"ENE_EXYELLOW", 12},
        {"OBJ_SWITCH", 6},
        {"OBJ_GATE", 8},
        {"OBJ_DEAMONGATE", 24},
        {"CTLSTAGE_REACTERDRIVE", 1}}},
      {706,
       true,
       {{"OBJ_WARP2", 32},
        {"OBJ_EXFLOOR", 1},
        {"CTLSTAGE_706", 1},
        {"OBJ_FIREWALL", 2},
        {"ENE_EXRED", 12},
        {"ENE_EXYELLOW", 12},
        {"OBJ_SWITCH", 6},
        {"OBJ_GATE", 8},
        {"OBJ_DEAMONGATE", 24},
        {"CTLSTAGE_REACTERDRIVE", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.room) + (c.roadDone ? " after the road" : " with the road"));
    Build(c.room, c.roadDone ? std::vector<int>{kSaveByteExGlassRoadDone} : std::vector<int>{});
    // The maps must match in full, so once the road is over its two classes have to be absent
    // altogether.
    EXPECT_EQ(factory.countsByClass(), c.counts);
    EXPECT_EQ(factory.classes().back(), "CTLSTAGE_REACTERDRIVE") << "the backdrop comes last";
    if (c.room == 706) {
      // A wrong count above does not end the test, so at(0) is used: it throws on an empty list
      // where an index would read past its end.
      const Made* lift = MadeOf("OBJ_EXFLOOR").at(0);
      // Tile y grows downward, so 53.5 is the upper place and 122 the lower; the other values are
      // the same in both states.
      EXPECT_EQ(lift->values, (std::vector<double>{24, c.roadDone ? 53.5 : 122, 0, -16, 3, 2, 2}));
      const Made* ctl = MadeOf("CTLSTAGE_706").at(0);
      EXPECT_EQ(ctl->passed, static_cast<int>(lift - factory.made.data()));
      // Here the road is named by its slot in the object table, not by its call index, and -1
      // stands for no road.
      const double road = c.roadDone ? -1 : MadeOf("OBJ_GLASSROAD_CTRL").at(0)->slot;
      EXPECT_EQ(ctl->values, std::vector<double>{road});
    }
    if (c.room == 705 && !c.roadDone) {
      const double road = MadeOf("OBJ_GLASSROAD_CTRL").at(0)->slot;
      // Each panel carries the slot of the road's controller, which is known only once that
      // controller has been made.
      for (const Made* panel : MadeOf("OBJ_GLASSROAD_V")) EXPECT_EQ(panel->values[2], road);
    }
  }
}

// 704's rows lead up to 705 and down to 706, column by column; 705 and 706
// lead back, each keeping the player's x.
TEST_F(FinalRooms, TheReactorRoomsRowWarpsKeepThePlayersColumn) {
  Build(704);
  const auto warps = MadeOf("OBJ_WARP2");
  ASSERT_EQ(warps.size(), 64u);
  // The two rows alternate on each even column: index 0 is the upper warp at x 0, index 1 the
  // lower one at x 0, index 63 the lower one at x 62. That is 32 columns with two warps each.
  EXPECT_EQ(warps[0]->values, (std::vector<double>{0, 8, 705, 0, 115, 2, 40}));
  EXPECT_EQ(warps[1]->values, (std::vector<double>{0, 120, 706, 0, 11, 2, 40}));
  EXPECT_EQ(warps[63]->values, (std::vector<double>{62, 120, 706, 62, 11, 2, 40}));
  Build(706);
  EXPECT_EQ(MadeOf("OBJ_WARP2").back()->values, (std::vector<double>{62, 8, 704, 62, 115, 2, 40}));
}

// Hit points 50 to 149 and x anywhere round the ring, drawn anew at each
// entry; heights from 40 to 3960, denser toward the ring's centre.
TEST_F(FinalRooms, Room705ScattersItsSnowballsAtRandom) {
  Build(705);
  const auto first = MadeOf("ENE_EXSNOW");
  ASSERT_EQ(first.size(), 180u);
  EXPECT_EQ(first.front()->values[1], 40);
  EXPECT_EQ(first.back()->values[1], 3960);
  for (const Made* s : first) {
    EXPECT_GE(s->values[0], 0);
    // These positions are in pixels, 40 to a tile, so the ring's 64 columns end at 2560.
    EXPECT_LE(s->values[0], 64 * 40);
    EXPECT_GE(s->values[2], 50);
    EXPECT_LE(s->values[2], 149);
    EXPECT_EQ(s->values[3], 0);
  }
  // Copied, because first points into factory.made, which the next Build fills anew. It holds all
  // the values of the first snowball, not only x.
  const std::vector<double> firstX = first.front()->values;
  Build(705);
  // The stream is not reseeded between the builds, so the second one goes on drawing where the
  // first stopped. The height is the same both times; x or the hit points must differ.
  EXPECT_NE(MadeOf("ENE_EXSNOW").front()->values, firstX);
}

TEST_F(FinalRooms, Rooms707To711MakeTheirClimbs) {
  const struct {
    int room;
    std::map<std::string, int> counts;
  } cases[] = {
      {707, {{"OBJ_WARP2", 1}, {"OBJ_DASHSEAL", 8}, {"OBJ_EXFLOOR", 1}, {"CTLSTAGE_707", 1}, {"ENE_EXRED", 36}}},
      {708, {{"OBJ_WARP2", 21}, {"OBJ_EXFLOOR", 20}, {"CTLSTAGE_708", 1}, {"OBJ_CAUTION", 27}, {"ENE_EXRED", 11}}},
      {709,
       {{"OBJ_WARP2", 21},
        {"OBJ_EXFLOOR", 19},
        {"CTLSTAGE_708", 1},
        {"OBJ_CAUTION", 26},
        {"ENE_EXRED", 8},
        {"ENE_EXYELLOW", 7}}},
      {710,
       {{"OBJ_WARP2", 21},
        {"OBJ_EXFLOOR", 23},
        {"CTLSTAGE_708", 1},
        {"OBJ_CAUTION", 6},
        {"ENE_EXRED", 10},
        {"ENE_EXYELLOW", 5}}},
      {711, {{"OBJ_WARP2", 21}, {"OBJ_EXFLOOR", 6}, {"CTLSTAGE_711", 1}, {"OBJ_MAL2", 1000}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    Build(c.room);
    EXPECT_EQ(factory.countsByClass(), c.counts);
    EXPECT_EQ(SaveData.byte(kSaveByteRingBackground), 1);
  }
}

// The driven floors go to their controller in order: start, mid, top.
TEST_F(FinalRooms, TheFloorLiftsHandTheirRisingFloorsToTheController) {
  const struct {
    // The middle group is not listed because it is three floors wherever there is one; room 711
    // has a start group only.
    int room;
    int start, top;
  } cases[] = {{708, 3, 4}, {709, 4, 4}, {710, 4, 6}, {711, 6, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    Build(c.room);
    const Made* ctl = MadeOf(c.room == 711 ? "CTLSTAGE_711" : "CTLSTAGE_708").at(0);
    const int ctlCall = static_cast<int>(ctl - factory.made.data());
    if (c.room != 711) {
      EXPECT_EQ(ctl->values, (std::vector<double>{double(c.start), double(c.top)}));
    }
    // 3 + 3 + 4 = 10 for room 708, 11 for 709, 13 for 710 and 6 for 711.
    const int driven = c.start + (c.room == 711 ? 0 : 3) + c.top;
    // The loop indexes linked up to this count, so a wrong size has to end the test here.
    ASSERT_EQ(static_cast<int>(factory.linked.size()), driven);
    for (int k = 0; k < driven; ++k) {
      EXPECT_EQ(factory.linked[static_cast<size_t>(k)].first, ctlCall);
      EXPECT_EQ(factory.linkedFields[static_cast<size_t>(k)], k);
      // A link is a pair of call indices, the holder first and the floor stored into it second.
      const Made& floor = factory.made[static_cast<size_t>(factory.linked[static_cast<size_t>(k)].second)];
      EXPECT_EQ(floor.values[3], -16) << "a rising floor";
      // For room 708, fields 0-2 are at 124.5, 3-5 at 114.5 and 6-9 at 66.5. In room 711 all six
      // are start floors at 124.5.
      const double y = k < c.start ? 124.5 : k < c.start + 3 && c.room != 711 ? 114.5 : 66.5;
      EXPECT_EQ(floor.values[1], y) << k;
    }
    for (const Made* f : MadeOf("OBJ_EXFLOOR")) {
      if (f->values[3] == 0) {
        EXPECT_GT(f - factory.made.data(), ctlCall) << "the standing floors come after it";
      }
    }
  }
}

}  // namespace
