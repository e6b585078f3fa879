/*
 * Loads small rooms into MAP_DATA and steps UpdateChips to check, frame by frame, how chips react
 * to blows, to the player's box and to their neighbours. A test writes its cells into the room
 * record, loads it, and then takes references to the loaded chips. Blows are put in by hand:
 * breakable chips take them in the timer, seals in the upper 16 bits of their flags. Results are
 * read from the chips' own fields and from the log of the recording hooks, which take the place of
 * objects, effects, sounds and save bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/map/chip_behaviours.h"
#include "core/map/map_data.h"
#include "platform/crt_random.h"
#include "tests/support/map_fixture.h"

namespace {

using maptest::CellAt;
using maptest::EmptyRoom;
using maptest::FrontChipAt;

TEST(ChipTypes, FlagsAndBehaviours) {
  const uint32_t flags[kChipTypeCount] = {0, 15, 16, 47, 79, 4,  12, 50, 79,  6,  8,   132, 142, 5,
                                          1, 3,  79, 10, 14, 11, 79, 2,  174, 33, 128, 512, 0};
  // Types left out of this map must have no behaviour at all, so a new behaviour has to be entered
  // here or the loop below fails for its type.
  const std::map<int32_t, ChipBehaviour> behaviours = {
      {2, UpdateVanishingChip},  {3, UpdateBreakableChip},    {4, UpdateSealChip},         {7, UpdateBreakableChip7},
      {8, UpdateSealChipAcross}, {11, UpdateVanishingChip11}, {12, UpdateVanishingChip12}, {16, UpdateSealChipCross},
      {20, UpdateSealChipPlain}, {22, UpdateBreakableChip22}, {23, UpdateBreakableChip23}, {24, UpdateVanishingChip24},
      {26, UpdateGlowChip},
  };
  for (int32_t type = 0; type < kChipTypeCount; ++type) {
    MAP_CHIP chip;
    chip.SetChipType(type);
    EXPECT_EQ(chip.flags, flags[type]) << type;
    EXPECT_EQ(ChipTypeFlags(type), flags[type]) << type;
    const auto found = behaviours.find(type);
    EXPECT_EQ(chip.behaviour, found == behaviours.end() ? nullptr : found->second) << type;
  }
  MAP_CHIP chip;
  // 27 is one past the last type, 26, and must give flags 0 and no behaviour.
  chip.SetChipType(27);
  EXPECT_EQ(chip.flags, 0u);
  EXPECT_EQ(chip.behaviour, nullptr);
}

// A 16 x 4 room of chips of one type per test, updated frame by frame.
class ChipBehaviour : public ::testing::Test {
 protected:
  maptest::RecordedHooks hooks;
  std::unique_ptr<MAP_DATA> map = std::make_unique<MAP_DATA>();
  MapFileRecord room = EmptyRoom(16, 4);

  // A fixed seed, so whatever the chips draw from the random generator repeats from run to run.
  void SetUp() override { platform::crtSrand(1); }
  void Load() { ASSERT_TRUE(maptest::LoadRecord(*map, room)); }
  // Valid once the room is loaded, and only for a cell that holds a front chip.
  MAP_CHIP& Chip(int32_t column, int32_t row) { return *FrontChipAt(*map, column, row); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) map->UpdateChips();
  }
  void PlayerAt(float x, float y) {
    hooks.log().hasPlayer = true;
    // x and y are the centre of the box, 10 and 34 its half width and half height. A player
    // standing on row 1, whose top is y 40, is at 40 - 34 = 6.
    hooks.log().player = {x, y, 10, 34};
  }
};

TEST_F(ChipBehaviour, BreakableChipBurstsAndGrowsBack) {
  CellAt(room, 3, 1) = {0, 11, 3, 0};
  Load();
  MAP_CHIP& chip = Chip(3, 1);
  Frames(5);
  EXPECT_EQ(chip.timer, 0) << "at rest nothing happens";
  EXPECT_EQ(chip.flags, 47u);

  // Struck twice in one frame (slash, kind 1): one burst.
  chip.timer = 1 * 65536 + 0xffff;
  // The low 16 bits mark the blow and the upper ones carry its kind. The second write leaves the
  // same value, so two hits in one frame merge in the timer.
  chip.timer = 1 * 65536 + 0xffff;
  Frames(1);
  EXPECT_EQ(chip.timer, 179);
  EXPECT_EQ(chip.flags, 0x104u);
  EXPECT_EQ(chip.color[3], 0.0f);
  ASSERT_EQ(hooks.log().blockChips.size(), 8u);
  for (PlanePoint p : hooks.log().blockChips) {
    EXPECT_GE(p.x, 120.0f);
    EXPECT_LE(p.x, 160.0f);
    EXPECT_GE(p.y, 40.0f);
    EXPECT_LE(p.y, 80.0f);
  }
  EXPECT_EQ(hooks.log().sounds, (std::vector<std::pair<int32_t, uint32_t>>{{17, 0x2000}}));

  // 179 - 32 = 147 frames bring the timer to 32, the last value at which the chip is still fully
  // invisible.
  Frames(179 - 32);
  EXPECT_EQ(chip.timer, 32);
  EXPECT_EQ(chip.color[3], 0.0f) << "invisible while the timer is at the window";
  Frames(1);
  EXPECT_FLOAT_EQ(chip.color[3], 8.0f / 255.0f) << "then fades in";
  EXPECT_EQ(chip.flags, 0x104u);
  // Alpha is (32 - timer) * 8 / 255: 8/255 at timer 31 and 248/255 at timer 1. At 0 the full
  // colour and the type's own flags come back together.
  Frames(30);
  EXPECT_EQ(chip.timer, 1);
  EXPECT_FLOAT_EQ(chip.color[3], 31 * 8.0f / 255.0f);
  Frames(1);
  EXPECT_EQ(chip.timer, 0);
  EXPECT_EQ(chip.flags, 47u);
  EXPECT_EQ(chip.color, (std::array<float, 4>{1, 1, 1, 1}));
  EXPECT_EQ(hooks.log().blockChips.size(), 8u);
}

TEST_F(ChipBehaviour, PlayerInsideKeepsAChipOpen) {
  CellAt(room, 5, 2) = {0, 11, 23, 0};  // F 0x100, W 32
  Load();
  MAP_CHIP& chip = Chip(5, 2);
  chip.timer = 0xffff;  // a boss tackle
  // The chip's centre is at x 220 with a half width of 20, and the player's half width is 10, so
  // the boxes overlap below a distance of 30. At 25 they overlap by 5.
  PlayerAt(5 * 40 + 20 + 25, 100);
  Frames(400);
  EXPECT_GE(chip.timer, 31);
  EXPECT_LE(chip.timer, 32);
  EXPECT_EQ(chip.flags, 0x100u);

  // Beside the cell, touching is not inside: 20 + 10 away.
  PlayerAt(5 * 40 + 20 + 30, 100);
  int frames = 0;
  // The cap of 100 ends the loop if the chip stays open, and the check on frames then fails
  // instead of the test hanging.
  while (chip.timer != 0 && frames < 100) {
    map->UpdateChips();
    ++frames;
  }
  EXPECT_LE(frames, 32);
  EXPECT_EQ(chip.flags, 33u);
}

TEST_F(ChipBehaviour, CrumbleChipFadesInAtOnce) {
  CellAt(room, 1, 1) = {0, 11, 24, 0};
  Load();
  MAP_CHIP& chip = Chip(1, 1);
  PlayerAt(60, 40 - 34);  // standing on it
  // Puts the chip near the end of its opening by hand. The player's feet at y 40 just touch its
  // top, which is not inside, so the timer runs on. The first step of alpha is 16/255, twice that
  // of the breakable chip.
  chip.timer = 16;
  chip.flags = CHIP_OPENED;
  Frames(1);
  EXPECT_EQ(chip.timer, 15);
  EXPECT_FLOAT_EQ(chip.color[3], 16.0f / 255.0f);
  EXPECT_EQ(chip.flags, 0x100u);
  Frames(15);
  EXPECT_EQ(chip.flags, 128u);
  EXPECT_TRUE(hooks.log().blockChips.empty()) << "only breakable chips burst";
}

struct CellRef {
  int32_t column, row;
};

// Frame (1-based) in which each listed seal broke; 0 if it did not.
std::vector<int> BreakFrames(MAP_DATA& map, const std::vector<CellRef>& cells, int frames) {
  std::vector<int> broke(cells.size(), 0);
  for (int f = 1; f <= frames; ++f) {
    map.UpdateChips();
    for (size_t i = 0; i < cells.size(); ++i) {
      // Flags of 0 mean broken. Testing broke[i] first keeps the earliest such frame, so later
      // frames do not overwrite it.
      if (broke[i] == 0 && maptest::FrontChipAt(map, cells[i].column, cells[i].row)->flags == 0) broke[i] = f;
    }
  }
  return broke;
}

TEST_F(ChipBehaviour, SealBreakerSendsAWaveAlongARow) {
  for (int32_t c = 2; c <= 8; ++c) CellAt(room, c, 1) = {0, 60, 4, 0};
  CellAt(room, 10, 1) = {0, 60, 4, 0};  // not connected
  Load();
  // Kind 3 in the upper half makes the middle seal start the wave. It moves one cell in two
  // frames, so columns 4 and 6 break in frame 3 and columns 2 and 8 in frame 7.
  Chip(5, 1).flags |= 3u << 16;
  std::vector<CellRef> row;
  for (int32_t c = 2; c <= 8; ++c) row.push_back({c, 1});
  EXPECT_EQ(BreakFrames(*map, row, 12), (std::vector<int>{7, 5, 3, 1, 3, 5, 7}));
  EXPECT_EQ(Chip(10, 1).flags, 79u);
  EXPECT_EQ(hooks.log().sealDebris.size(), 7u * 14u);
  EXPECT_EQ(Chip(5, 1).color, (std::array<float, 4>{0, 0, 0, 0}));
  for (const auto& [se, bit] : hooks.log().sounds) {
    EXPECT_EQ(se, 34);
    EXPECT_EQ(bit, 0x1000u);
  }
  EXPECT_TRUE(hooks.log().saveBytes.empty());
}

TEST_F(ChipBehaviour, MarkedNeighboursLoseTheThrownClass) {
  CellAt(room, 4, 1) = {0, 60, 4, 0};
  CellAt(room, 4, 2) = {0, 60, 4, 0};
  Load();
  Chip(4, 1).flags |= 3u << 16;
  Frames(1);
  // Flag 2 is taken away and the kind is handed on: 79 becomes 77 with 3 in the upper half, while
  // the seal still waits to break.
  EXPECT_EQ(Chip(4, 2).flags, (79u & 0xfffdu) | 0x30000u);
  EXPECT_EQ(Chip(4, 2).timer, -1) << "marked with 2 and counted once in the same frame";
}

TEST_F(ChipBehaviour, CrossSealsPassTheWaveDownFaster) {
  CellAt(room, 4, 0) = {0, 60, 16, 0};
  CellAt(room, 4, 1) = {0, 60, 16, 0};
  CellAt(room, 4, 2) = {0, 60, 4, 0};
  Load();
  Chip(4, 0).flags |= 3u << 16;
  // Each cross seal's lower neighbour breaks one frame after it.
  EXPECT_EQ(BreakFrames(*map, {{4, 0}, {4, 1}, {4, 2}}, 8), (std::vector<int>{1, 2, 3}));
  // Type 16 throws 28 pieces of debris and type 4 throws 14, and the wave crosses from one type to
  // the other.
  EXPECT_EQ(hooks.log().sealDebris.size(), 28u + 28u + 14u);
}

TEST_F(ChipBehaviour, WholeScreenBlastBreaksWithoutSpreading) {
  CellAt(room, 4, 1) = {0, 60, 20, 0};
  CellAt(room, 5, 1) = {0, 60, 20, 0};
  Load();
  Chip(4, 1).flags |= 7u << 16;
  // Six frames are enough to show a wave, which along a row would reach the next seal in frame 3.
  Frames(6);
  EXPECT_EQ(Chip(4, 1).flags, 0u);
  EXPECT_EQ(Chip(5, 1).flags, 79u);
  EXPECT_EQ(hooks.log().sealDebris.size(), 10u);
  EXPECT_TRUE(hooks.log().sparkleAngles.empty()) << "plain seals do not sparkle";
}

TEST_F(ChipBehaviour, OtherKindsSparkAtMostEvery13Frames) {
  CellAt(room, 4, 1) = {0, 60, 4, 0};
  CellAt(room, 6, 1) = {0, 60, 8, 0};
  Load();
  MAP_CHIP& seal = Chip(4, 1);
  // Lets the seal's timer get past the 13-frame gap, so that the first slash sparks.
  Frames(20);
  seal.flags |= 1u << 16;  // slash
  Frames(1);
  EXPECT_EQ(hooks.log().explosions.size(), 1u);
  EXPECT_EQ(seal.flags, 79u) << "the hit is forgotten";
  EXPECT_EQ(seal.timer, 1);
  EXPECT_EQ(hooks.log().saveBytes, (std::vector<std::pair<int32_t, uint8_t>>{{94, 2}}));
  // After the spark the timer counts from 0 again, so the next slash comes at 5, inside the gap:
  // no explosion, but its kind is cleared all the same.
  Frames(4);
  seal.flags |= 1u << 16;  // again, too soon
  Frames(1);
  EXPECT_EQ(hooks.log().explosions.size(), 1u);
  EXPECT_EQ(seal.flags, 79u);

  seal.flags |= 2u << 16;  // stamp: nothing, and the kind stays
  Frames(30);
  EXPECT_EQ(hooks.log().explosions.size(), 1u);
  EXPECT_EQ(seal.flags >> 16, 2u);

  // Only type 4 touches the event byte.
  MAP_CHIP& across = Chip(6, 1);
  across.flags |= 5u << 16;
  Frames(1);
  EXPECT_EQ(hooks.log().explosions.size(), 2u);
  EXPECT_EQ(hooks.log().saveBytes.size(), 1u);
  EXPECT_EQ(hooks.log().sounds.size(), 2u);
}

TEST_F(ChipBehaviour, SealsSparkleEveryFourFrames) {
  CellAt(room, 4, 1) = {0, 60, 4, 0};
  CellAt(room, 6, 1) = {0, 0, 4, 0};  // invisible: no sparkle
  CellAt(room, 8, 1) = {0, 60, 16, 0};
  Load();
  Frames(8);  // timers 0..7: sparkles at 0 and 4
  const float angle = map->ProjectToRing(4 * 40 + 20, 60).angle;
  const float crossAngle = map->ProjectToRing(8 * 40 + 20, 60).angle;
  // Two sparkling frames with three sparkles in each: one from the type 4 seal and two from the
  // cross seal, the second turned by a quarter circle.
  ASSERT_EQ(hooks.log().sparkleAngles.size(), 2u * 3u);
  EXPECT_FLOAT_EQ(hooks.log().sparkleAngles[0], angle);
  EXPECT_FLOAT_EQ(hooks.log().sparkleAngles[1], crossAngle);
  EXPECT_FLOAT_EQ(hooks.log().sparkleAngles[2], crossAngle + 6.2831855f / 4);
}

TEST_F(ChipBehaviour, GlowFollowsItsRow) {
  CellAt(room, 0, 0) = {0, 70, 26, 0};
  CellAt(room, 0, 2) = {0, 70, 26, 0};
  Load();
  Frames(1);
  EXPECT_FLOAT_EQ(Chip(0, 0).color[3], 1.25f / 6.0f);
  // Alpha is (sin(phase) + 1.25) / 6 with a period of 150 frames. Two rows down means 8 frames
  // behind, so row 2 starts at -8.
  EXPECT_FLOAT_EQ(Chip(0, 2).color[3], (std::sin(-8 * 6.2831855f / 150) + 1.25f) / 6.0f);
  Frames(8);
  EXPECT_FLOAT_EQ(Chip(0, 2).color[3], 1.25f / 6.0f) << "two rows lower is 8 frames later";
  // A full period, so both ends of the range are met: (1.25 - 1) / 6 and (1.25 + 1) / 6. The 1e-6
  // allows for float rounding.
  for (int f = 0; f < 150; ++f) {
    map->UpdateChips();
    EXPECT_GE(Chip(0, 0).color[3], 0.25f / 6.0f - 1e-6f);
    EXPECT_LE(Chip(0, 0).color[3], 2.25f / 6.0f + 1e-6f);
  }
}

}  // namespace
