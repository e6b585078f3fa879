// The core fight's director as a table: from a state and count, in the
// plain fight and the variant, what one update of the director alone
// orders each of the eighteen cores, how far it turns each row, what it
// makes and where it goes next.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "bosses/morvecore/morvecore.h"
#include "bosses/morvecore/morvecore_platforms.h"
#include "core/map/map_data.h"
#include "player/my_status.h"
#include "tests/bosses/morvecore_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using morvecore::kColumns;
using morvecore::kRows;

constexpr uint8_t kUntouched = 250;  // no state a core ever takes
// Neither this count nor the 7 below occurs in any order of the table, so a core that still holds
// them after the update was left alone.
constexpr int32_t kCountBefore = 777;
constexpr uint8_t kReverseBefore = 7;

// Tells in which fight a step is tried; kBoth runs it twice, plain and as the variant, with the
// same expectations.
enum Fight { kPlain, kVariant, kBoth };

// One core's expected order, as a word: "." untouched, else the state,
// then 'r' for the director's direction copied, 'i' for it inverted, 'n'
// for a direction byte of 1 whatever the director's, 'k' for the count
// kept, "@n" for a count of n.
struct Expected {
  int state = kUntouched;
  int reverse = kReverseBefore;  // 0 same as the director, 1 inverted, 2 set, 7 untouched
  int count = kCountBefore;
};

// Reads one order word. "31@720" gives state 31, count 720 and an untouched direction; ".r" leaves
// state and count alone and expects the director's direction; "39k" gives state 39 with the old
// 777 kept. An empty word would come out as state 0, so the caller passes "." for a core without
// an order.
Expected ParseWord(const std::string& word) {
  Expected e;
  size_t at = 0;
  if (word[0] == '.') {
    at = 1;
  } else {
    e.state = std::atoi(word.c_str());
    // An order starts the core's count at 0 unless the word says otherwise, so a bare "29" checks
    // that reset as well.
    e.count = 0;
    while (at < word.size() && std::isdigit(static_cast<unsigned char>(word[at]))) ++at;
  }
  // Flags may follow the state in any order. The digits behind '@' match no flag, so the loop
  // passes over them after atoi has read them.
  for (; at < word.size(); ++at) {
    if (word[at] == 'r') e.reverse = 0;
    if (word[at] == 'i') e.reverse = 1;
    if (word[at] == 'n') e.reverse = 2;
    if (word[at] == 'k') e.count = kCountBefore;
    if (word[at] == '@') e.count = std::atoi(word.c_str() + at + 1);
  }
  return e;
}

// One row of the table: the state and count the director is put in, then what a single update must
// do. State 17 at count 0, for example, orders core 0 of the first row to 17 and the other
// seventeen cores to 2, makes 54 OBJ_MAL and goes on to count 1.
struct DirectorStep {
  uint8_t state;
  int32_t count;
  Fight fight;
  // Three rows of six words; "" for a row left untouched.
  std::array<const char*, kRows> orders;
  // Within a state the count rises by one, and a new state starts at 0, as from state 10 at 180 to
  // state 11. State 41 is a loop: at 479 it starts again at 0 without leaving.
  uint8_t nextState;
  int32_t nextCount;
  // How far the cores of each row move in x, in units of the direction the
  // rows turned with (+1 while `reverse` is 0).
  std::array<float, kRows> turn;
  // New objects by class name. The comparison is exact, so a step that leaves this empty also
  // checks that the update made nothing.
  std::map<std::string, int> made = {};
  // The test starts with `reverse` at 0, so a flip leaves 1 behind, while the rows have still
  // moved as they do for 0.
  bool flips = false;  // `reverse` flips after the turn
  // The default of -1 leaves the dash unchecked. In the variant's state 62 it is sealed at counts
  // 30 and 270 and open at 29 and 271, which pins both ends of the span.
  int sealed = -1;     // 1: the dash is sealed this frame, 0: it is not
};

// Row 0 turns at half speed, rows 1 and 2 at full speed against each other. With the director's
// direction at 1 all three change sign: -0.5, 1, -1.
constexpr std::array<float, 3> kStandard{0.5f, -1, 1};
constexpr std::array<float, 3> kStill{0, 0, 0};
const char* const kSame = "";
const char* const kAll2 = "2 2 2 2 2 2";

// clang-format off
const DirectorStep kSteps[] = {
    // Round 1, red.
    {10, 0, kBoth, {"10r 19 19 19 19 19", kSame, "1 1 1 1 1 1"}, 10, 1, kStandard},
    {10, 120, kPlain, {kSame, "11r 11r 11r 11r 11r 11r", "11i 11i 11i 11i 11i 11i"}, 10, 121, kStandard},
    {10, 120, kVariant, {kSame, "13r 13r 13r 13r 13r 13r", "11i 11i 11i 11i 11i 11i"}, 10, 121, kStandard},
    {10, 180, kBoth, {kSame, kSame, kSame}, 11, 0, kStandard},
    {11, 150, kBoth, {kSame, kSame, kSame}, 11, 151, {0.5f, -4, 4}},
    {17, 0, kBoth, {"17 2 2 2 2 2", kAll2, kAll2}, 17, 1, kStandard, {{"OBJ_MAL", 54}}},
    {17, 178, kBoth, {kSame, kSame, kSame}, 17, 179, kStandard},
    {17, 179, kBoth, {kSame, kSame, kSame}, 20, 0, kStandard},
    // Round 2, yellow.
    {20, 0, kBoth, {"29 20r 29 29 29 29", kSame, kSame}, 20, 1, kStandard},
    {20, 120, kBoth, {"21r . 21r 21r 21r 21r", "21i 21i 21i 21i 21i 21i", "21r 21r 21r 21r 21r 21r"}, 20, 121, kStandard},
    {20, 180, kBoth, {kSame, kSame, kSame}, 21, 0, kStandard},
    {21, 60, kBoth, {kSame, kSame, kSame}, 21, 61, {0, -1, 1}},
    {21, 120, kBoth, {"29 . 29 29 29 29", "21 21 21 21 21 21", "29 29 29 29 29 29"}, 21, 121, kStill},
    {21, 480, kBoth, {"29 . 29 29 29 29", "21 21 21 21 21 21", "29 29 29 29 29 29"}, 21, 481, kStill},
    {21, 300, kBoth, {"21 . 21 21 21 21", "29 29 29 29 29 29", "21 21 21 21 21 21"}, 21, 301, kStill},
    {21, 659, kBoth, {kSame, kSame, kSame}, 22, 0, {0, -1, 1}, {}, true},
    {22, 60, kBoth, {kSame, kSame, kSame}, 22, 61, kStill},
    {22, 120, kPlain, {"29 . 29 29 29 29", "1 1 1 1 1 1", "29 29 29 29 29 29"}, 23, 0, kStill},
    {22, 120, kVariant, {"29 . 29 29 29 29", "1 1 1 1 1 1", "1 1 1 1 1 1"}, 23, 0, kStill},
    {23, 60, kPlain, {kSame, "23 23 23 23 23 23", kSame}, 23, 61, {1, -2, 1}},
    {23, 60, kVariant, {kSame, "23 23 23 23 23 23", "23 23 23 23 23 23"}, 23, 61, {1, -2, 1}},
    {23, 90, kBoth, {kSame, kSame, kSame}, 23, 91, {1, -2, 1}},
    {23, 119, kBoth, {kSame, kSame, "24 24 24 24 24 24"}, 23, 120, {1, -2, 1}},
    {23, 480, kPlain, {kSame, "23 23 23 23 23 23", kSame}, 24, 0, {1, -2, 1}},
    {24, 60, kBoth, {"22 . 22 22 22 22", "22 22 22 22 22 22", "22 22 22 22 22 22"}, 24, 61, kStandard},
    {24, 240, kBoth, {"21 . 21 21 21 21", "21 21 21 21 21 21", "21 21 21 21 21 21"}, 24, 241, kStandard},
    {24, 300, kBoth, {kSame, kSame, kSame}, 21, 0, kStandard},
    {27, 0, kBoth, {"2 27 2 2 2 2", kAll2, kAll2}, 27, 1, kStandard, {{"OBJ_MAL", 54}}},
    {27, 179, kBoth, {kSame, kSame, kSame}, 30, 0, kStandard},
    // Round 3, green.
    {30, 0, kBoth, {"39 39 30r 39 39 39", kSame, kSame}, 30, 1, kStandard},
    {30, 120, kBoth, {"1r 1r . 1r 1r 1r", "1i 1i 1i 1i 1i 1i", "39r 39r 39r 39r 39r 39r"}, 30, 121, kStandard},
    {30, 180, kPlain, {kSame, kSame, kSame}, 31, 0, kStandard},
    {30, 180, kVariant, {"33r 33r . 33r 33r 33r", kSame, kSame}, 31, 0, kStandard, {{"BOSS_MORVECORE_G_LADER2", 1}}},
    {31, 0, kBoth, {kSame, "31@720 31@720 31@720 31@720 31@720 31@720", kSame}, 31, 1, kStandard},
    {31, 30, kPlain, {kSame, "39 39 39 39 39 39", kSame}, 31, 31, kStandard},
    {31, 30, kVariant, {kSame, kSame, kSame}, 31, 31, kStandard},
    {31, 180, kPlain, {kSame, kSame, kSame}, 31, 181, kStandard},
    {31, 180, kVariant, {kSame, "31@540 31@540 31@540 31@540 31@540 31@540", kSame}, 31, 181, kStandard},
    {31, 210, kVariant, {kSame, "39 39 39 39 39 39", kSame}, 31, 211, kStandard},
    {31, 599, kBoth, {kSame, kSame, kSame}, 32, 0, kStandard},
    {32, 119, kBoth, {kSame, kSame, kSame}, 33, 0, {240, 0, 240}},  // onto the next column ahead
    {33, 0, kPlain, {"39 32 . 32 39 32", "32 39 32 39 32 39", "39 32 39 32 39 32"}, 33, 1, {1, -1, 1}},
    {33, 0, kVariant, {kSame, "39 32 39 32 39 32", "32 39 32 39 32 39"}, 33, 1, {1, -1, 1}},
    {33, 599, kBoth, {kSame, kSame, kSame}, 34, 0, {1, -1, 1}},
    {34, 0, kPlain, {"39k 39k . 39k 39k 39k", "38k 38k 38k 38k 38k 38k", "39k 39k 39k 39k 39k 39k"}, 34, 1, kStill},
    {34, 0, kVariant, {kSame, "38k 38k 38k 38k 38k 38k", "39k 39k 39k 39k 39k 39k"}, 34, 1, kStill},
    {34, 59, kBoth, {".r .r .r .r .r .r", ".i .i .i .i .i .i", ".r .r .r .r .r .r"}, 31, 0, kStill, {}, true},
    {37, 179, kBoth, {kSame, kSame, kSame}, 50, 0, kStandard},
    // Round 4, blue.
    {50, 0, kBoth, {"59 59 59 59 50r 59", kSame, kSame}, 50, 1, kStandard},
    {50, 120, kBoth, {"59r 59r 59r 59r . 59r", "51i 51i 51i 51i 51i 51i", "52r 52r 52r 52r 52r 52r"}, 50, 121, kStandard},
    {51, 10, kBoth, {kSame, kSame, kSame}, 51, 11, {0.3f, -1, 1}},
    {57, 179, kBoth, {kSame, kSame, kSame}, 60, 0, kStandard},
    // Round 5, magenta.
    {60, 0, kBoth, {"69 69 69 69 69 60r", kSame, kSame}, 60, 1, kStandard},
    {60, 120, kPlain, {"69r 69r 69r 69r 69r .", "69i 69i 69i 69i 69i 69i", "69r 69r 69r 69r 69r 69r"}, 60, 121, kStandard},
    {60, 120, kVariant, {"69r 69r 69r 69r 69r .", "61i 69i 61i 69i 61i 69i", "69r 69r 69r 69r 69r 69r"}, 60, 121, kStandard},
    {61, 0, kPlain, {kSame, kSame, kSame}, 61, 1, {0, -1, 1}, {{"BOSS_MORVECORE_M_SLASH", 1}}},
    {61, 0, kVariant, {kSame, kSame, kSame}, 61, 1, {0, -1, 1}},
    {61, 599, kBoth, {kSame, kSame, kSame}, 62, 0, {0, -1, 1}},
    {62, 0, kBoth, {"68r 68r 68r 68r 68r .", kSame, kSame}, 62, 1, {0, -1, 1}, {}, false, 0},
    {62, 29, kVariant, {kSame, kSame, kSame}, 62, 30, {0, -1, 1}, {}, false, 0},
    {62, 30, kPlain, {kSame, kSame, kSame}, 62, 31, {0, -1, 1}, {}, false, 0},
    {62, 30, kVariant, {kSame, kSame, kSame}, 62, 31, {0, -1, 1}, {}, false, 1},
    {62, 60, kBoth, {kSame, kSame, kSame}, 62, 61, {0, -1, 1}, {{"BOSS_MORVECORE_M_SLASH2", 1}}},
    {62, 239, kPlain, {kSame, kSame, kSame}, 62, 240, {0, -1, 1}, {}, true, 0},
    {62, 239, kVariant, {kSame, "61 . 61 . 61 .", kSame}, 62, 240, {0, -1, 1}, {}, true, 1},
    {62, 270, kVariant, {kSame, kSame, kSame}, 62, 271, {0, -1, 1}, {}, false, 1},
    {62, 271, kVariant, {kSame, kSame, kSame}, 62, 272, {0, -1, 1}, {}, false, 0},
    {62, 299, kBoth, {"69r 69r 69r 69r 69r .", kSame, kSame}, 61, 0, {0, -1, 1}},
    {67, 179, kBoth, {kSame, kSame, kSame}, 40, 0, kStandard},
    // Round 6, cyan.
    {40, 0, kBoth, {"49 49 49 40r 49 49", kSame, kSame}, 40, 1, kStandard},
    {40, 120, kBoth, {"48r 48r 48r . 48r 48r", "49i 49i 49i 49i 49i 49i", "49r 49r 49r 49r 49r 49r"}, 40, 121, kStandard},
    {41, 0, kBoth, {kSame, kSame, kSame}, 41, 1, {1, -0.5f, 0.5f}, {{"BOSS_MORVECORE_C_OBERISK", 6}}},
    {41, 60, kPlain, {"49k 49k 49k . 49k 49k", kSame, kSame}, 41, 61, {1, -0.5f, 0.5f}},
    {41, 60, kVariant, {"49k 49k 49k . 49k 49k", "41k 41k 41k 41k 41k 41k", "41k 41k 41k 41k 41k 41k"}, 41, 61, {1, -0.5f, 0.5f}},
    // The player stands near core 0, which keeps that in its direction byte.
    {41, 120, kBoth, {".n . . . . .", kSame, kSame}, 41, 121, {1, -0.5f, 0.5f}, {{"BOSS_MORVECORE_C_OBERISK_L", 3}}},
    {41, 240, kPlain, {kSame, kSame, kSame}, 41, 241, {1, -0.5f, 0.5f}},
    {41, 240, kVariant, {kSame, kSame, kSame}, 41, 241, {1, -0.5f, 0.5f}, {{"BOSS_MORVECORE_C_OBERISK_L", 3}}},
    {41, 420, kBoth, {"48r 48r 48r . 48r 48r", kSame, kSame}, 41, 421, {1, -0.5f, 0.5f}},
    {41, 479, kBoth, {kSame, kSame, kSame}, 41, 0, {1, -0.5f, 0.5f}},
    {47, 0, kBoth, {"2 2 2 47 2 2", kAll2, kAll2}, 47, 1, kStandard, {{"OBJ_MAL", 54}}},
    {47, 179, kPlain, {kSame, kSame, kSame}, 190, 0, kStandard},
    {47, 179, kVariant, {kSame, kSame, kSame}, 70, 0, kStandard},
    // Round 7, the variant's.
    {70, 120, kVariant, {"70 71 72 73 74 75", "79 79 79 79 79 79", "79 79 79 79 79 79"}, 70, 121, kStandard},
    {70, 180, kVariant, {kSame, kSame, kSame}, 70, 181, kStandard,
     {{"BOSS_MORVECORE_LINER2", 9}, {"BOSS_MORVECORE_TLINER", 12}, {"BOSS_MORVECORE_LINER", 18}}},
    {70, 300, kVariant, {kSame, kSame, kSame}, 71, 0, kStandard},
    {71, 0, kVariant, {kSame, kSame, kSame}, 71, 1, {-0.125f, -0.5f, 0.5f}, {{"BOSS_MORVECORE_S_SHOT", 1}}},
    {71, 150, kVariant, {kSame, kSame, kSame}, 71, 151, {-0.125f, -0.5f, 0.5f}},
    {77, 90, kVariant, {"200 200 200 200 200 200", "200 200 200 200 200 200", "200 200 200 200 200 200"}, 77, 91, kStill},
    {77, 345, kVariant, {kSame, kSame, kSame}, 200, 0, kStill},
    // The plain fight's end.
    {190, 0, kPlain, {kAll2, kAll2, kAll2}, 190, 1, kStandard},
    {190, 180, kPlain, {"201 201 201 201 201 201", "201 201 201 201 201 201", "201 201 201 201 201 201"}, 190, 181, kStandard},
    {190, 209, kPlain, {kSame, kSame, kSame}, 200, 0, kStandard},
};
// clang-format on

std::string Describe(const DirectorStep& s, bool variant) {
  std::ostringstream o;
  // The state is a uint8_t, which a stream would print as a character, so it is widened to int
  // first.
  o << "state " << int{s.state} << " count " << s.count << (variant ? " variant" : " plain");
  return o.str();
}

// Takes the earlier counts by class from the present ones. A class that was absent counts as 0
// before, and one that has not grown is left out. Only the net growth shows: three made and one
// gone in the same span would give 2.
std::map<std::string, int> MadeSince(const std::map<std::string, int>& before) {
  std::map<std::string, int> made;
  for (const auto& [name, n] : test::CountObjectsByClass()) {
    const auto it = before.find(name);
    const int was = it == before.end() ? 0 : it->second;
    if (n > was) made[name] = n - was;
  }
  return made;
}

// For each row of the table and each fight it applies to, this builds a new fight, puts known
// marks on all the cores, runs one director update and compares. The marks go on after the
// director has made its cores and before the update, so any change to them is an order from that
// update.
TEST_F(MorvecoreTest, TheDirectorsOrdersTurnsAndObjectsForEachStateAndCount) {
  for (const DirectorStep& s : kSteps) {
    for (const bool variant : {false, true}) {
      if ((s.fight == kPlain && variant) || (s.fight == kVariant && !variant)) continue;
      SCOPED_TRACE(Describe(s, variant));
      ClearWorld();
      BOSS_MORVECORE* director = Director(variant);
      ASSERT_NE(director, nullptr);
      for (int32_t row = 0; row < kRows; ++row)
        for (int32_t k = 0; k < kColumns; ++k) {
          BOSS_MORVECORE_CORE* core = director->Core(row, k);
          core->coreState = kUntouched;
          core->counter = kCountBefore;
          core->reverse = kReverseBefore;
          core->life = 1000;
        }
      // The direction is set to 0 so that turns and flips have a known start; an intro may still
      // draw a new one.
      director->reverse = 0;
      Enter(*director, s.state, s.count);
      // Cleared so that a 100 found afterwards comes from this update sealing the dash.
      gamePlayer.dashFrame = 0;
      std::array<float, kRows> xBefore;
      for (int32_t row = 0; row < kRows; ++row) xBefore[row] = director->Core(row, 1)->x;
      const std::map<std::string, int> before = test::CountObjectsByClass();

      // The director's Update is called directly and not through Step, so the cores' own updates
      // do not run and cannot change the state and count they have just been given.
      director->Update();

      EXPECT_EQ(director->fightState, s.nextState);
      EXPECT_EQ(director->counter, s.nextCount);
      const uint8_t reverseNow = director->reverse;
      // A round's intro and the seventh round draw the direction at their
      // start; otherwise it changes only where it flips.
      const bool draws = s.count == 0 && s.state % 10 == 0;
      // A drawn direction may come out as 0 or 1, so there it is not checked, and the comparisons
      // below follow whichever value came up.
      if (!draws) {
        EXPECT_EQ(reverseNow, s.flips ? 1 : 0);
      }
      // The direction the rows turned with: drawn in some states, flipped
      // only after the turn.
      const float dir = s.flips || reverseNow == 0 ? 1.0f : -1.0f;
      for (int32_t row = 0; row < kRows; ++row) {
        SCOPED_TRACE(row);
        // The ring closes on itself, so a plain difference would be wrong for a row whose core
        // passes the seam during this update.
        const float moved = WrapDeltaX(xBefore[row], director->Core(row, 1)->x);
        EXPECT_NEAR(moved, s.turn[row] * dir, 1e-3f);
        std::istringstream words(s.orders[row]);
        for (int32_t k = 0; k < kColumns; ++k) {
          // A failed read leaves the string as it was, so for an empty row this "." survives for
          // all six cores, and they are expected untouched.
          std::string word = ".";
          words >> word;
          const Expected e = ParseWord(word);
          const BOSS_MORVECORE_CORE& core = *director->Core(row, k);
          EXPECT_EQ(core.coreState, e.state) << "core " << k;
          EXPECT_EQ(core.counter, e.count) << "core " << k;
          // The direction compared with is the one after the update, any flip included. With the
          // director at 1, 'r' gives 0 ^ 1 = 1 and 'i' gives 1 ^ 1 = 0, so state 34 at count 59
          // leaves its three rows at 1, 0 and 1. The marks 7 and 2 are dealt with first because
          // they are not directions.
          const int reverse = e.reverse == kReverseBefore ? kReverseBefore
                              : e.reverse == 2            ? 1
                                                          : (e.reverse ^ reverseNow);
          EXPECT_EQ(core.reverse, reverse) << "core " << k;
        }
      }
      EXPECT_EQ(MadeSince(before), s.made);
      if (s.sealed >= 0) {
        EXPECT_EQ(gamePlayer.dashFrame == 100, s.sealed == 1);
      }
    }
  }
}

// A watching core sends its platforms out only while the player is within
// 20 pixels of it both ways; a yellow core's bombs are 4, or 8 in the
// variant.
TEST_F(MorvecoreTest, ACoreWatchesFromTwentyPixelsAndTheVariantDoublesItsBombs) {
  struct Watch {
    float dx, dy;
    uint8_t mode;
  };
  // The places lie half a pixel to either side of the limit. The second is 19.5 off on both axes,
  // about 27.6 in a straight line, and still counts as near, so each axis is held against the 20
  // by itself.
  const Watch watches[] = {{19.5f, 0, morvecore::kPlatformOut},
                           {-19.5f, 19.5f, morvecore::kPlatformOut},
                           {20.5f, 0, morvecore::kPlatformIn},
                           {0, -20.5f, morvecore::kPlatformIn},
                           {150, 0, morvecore::kPlatformIn}};
  BOSS_MORVECORE* director = Director();
  BOSS_MORVECORE_CORE& core = *director->Core(2, 3);
  for (const Watch& w : watches) {
    SCOPED_TRACE(testing::Message() << w.dx << ", " << w.dy);
    // The order is given again for each place so that every decision starts from the same state.
    // The core alone is then updated, so nothing else runs between placing the player and reading
    // the platforms.
    core.Order(29);
    PutPlayerBody(core.x + w.dx, core.y + w.dy);
    core.Update();
    for (const ObjRef& floor : core.floorSlots) EXPECT_EQ(floor.getAs<BOSS_MORVECORE_FLOOR>()->mode, w.mode);
  }
  for (const bool variant : {false, true}) {
    SCOPED_TRACE(variant);
    ClearWorld();
    BOSS_MORVECORE_CORE& bomber = *Director(variant)->Core(1, 2);
    bomber.Order(21);
    // A core in state 21 throws its bombs at count 60. The count is set after the order, so the
    // single update below is the one that throws.
    bomber.counter = 60;
    const std::map<std::string, int> before = test::CountObjectsByClass();
    bomber.Update();
    // The whole map is compared, so an object of any other class made by this update would fail
    // the test too.
    EXPECT_EQ(MadeSince(before), (std::map<std::string, int>{{"BOSS_MORVECORE_Y_BOMBER", variant ? 8 : 4}}));
  }
}

}  // namespace
}  // namespace bosstest
