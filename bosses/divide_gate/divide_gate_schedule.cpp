/*
 * Keeps the gate's attacks as constant tables and answers two lookups on them: the row of a fight
 * state, and the slide speed of that row on a given frame. A row ties together slide curves,
 * height changes, cannon writes and blaster waves, all timed by one frame counter, and names the
 * state that follows. A caller gets a row from FindGateState, checks it for null, then passes it
 * with the counter to GateSlideSpeed. Nothing is remembered between calls. The height tables are
 * balanced: the changes of each half add up to zero over a full state, so repeated states do not
 * make it drift.
 */
#include "bosses/divide_gate/divide_gate_schedule.h"

#include <cmath>

#include "core/world/sprite_helpers.h"

namespace {

constexpr GateCurve Flat(int16_t first, int16_t last, float v) { return {first, last, GateCurve::kLinear, v, 0, 0}; }
// The value is a on frame origin, and origin may lie outside the range. Ramp(60, 69, 0, -4, 70)
// gives -4 * (60 - 70) = 40 on its first frame and 4 on its last; the 0 would fall on frame 70,
// which it does not cover.
constexpr GateCurve Ramp(int16_t first, int16_t last, float a, float b, int16_t origin) {
  return {first, last, GateCurve::kLinear, a, b, origin};
}
// At divides by the period, so it must not be 0. A range that spans whole periods sums to zero,
// which brings the motion back to where it began.
constexpr GateCurve Wave(int16_t first, int16_t last, float amplitude, float period, int16_t origin) {
  return {first, last, GateCurve::kWave, amplitude, period, origin};
}

constexpr int16_t kEnd = GateWrite::kAtEnd;
// The words are in hex while the pattern constants are decimal: 0x010C is variant 1 with pattern
// 12, 0x0015 is variant 0 with pattern 21.
constexpr GateWrite Command(int16_t c, uint8_t cannons, uint16_t word) {
  return {c, c, GateWrite::kCommand, cannons, word};
}
// The cannon keeps its colour and its pattern counter, so this suits idling a cannon or holding a
// pattern that is already under way.
constexpr GateWrite Pattern(int16_t first, int16_t last, uint8_t cannons, uint16_t pattern) {
  return {first, last, GateWrite::kPattern, cannons, pattern};
}
constexpr GateWrite Pattern(int16_t c, uint8_t cannons, uint16_t pattern) { return Pattern(c, c, cannons, pattern); }
// Every switch of a group to the damaging beam sounds.
constexpr GateWrite LaserSound(int16_t c) { return {c, c, GateWrite::kSound, 0, kSeGateLaser}; }

constexpr uint8_t kEven = kUpperEven | kLowerEven;
constexpr uint8_t kOdd = kUpperOdd | kLowerOdd;

// ---- First phase.

// Aimed shots.
constexpr GateCurve kSpeed1[] = {Flat(0, 359, 4.0f / 3)};
// The halves trade roles: the upper aims while the lower fans, they swap on 120, and both fan from
// 240. Entries that share a frame address different cannons, so their order does not matter.
constexpr GateWrite kWrites1[] = {
    Command(0, kUpperCannons, 0x0102),   Command(0, kLowerCannons, 0x0001),   Command(120, kUpperCannons, 0x0101),
    Command(120, kLowerCannons, 0x0002), Command(240, kUpperCannons, 0x0101), Command(240, kLowerCannons, 0x0001),
};

// Lasers, the even and odd cannons taking turns.
constexpr GateCurve kSpeed2[] = {Flat(0, 479, 5.0f / 3)};
// The one idle frame on 279 matters. A laser piece lives until its cannon's pattern differs from
// the one it was fired with, and the odd cannons go from warning to warning here; without the gap
// their old pieces would stay in the old colour beside the new ones.
constexpr GateWrite kWrites2[] = {
    Command(0, kAllCannons, 0x0103),
    Command(40, kEven, 0x0103),
    Command(40, kOdd, 0x0104),
    LaserSound(40),
    Command(100, kEven, 0x0104),
    Command(100, kOdd, 0x0103),
    LaserSound(100),
    Command(160, kEven, 0x0103),
    Command(160, kOdd, 0x0104),
    LaserSound(160),
    Command(220, kEven, 0x0104),
    Command(220, kOdd, 0x0103),
    LaserSound(220),
    Command(279, kUpperCannons, 0x0100),
    Command(279, kLowerCannons, 0x0000),
    Command(280, kUpperCannons, 0x0103),
    Command(280, kLowerCannons, 0x0003),
    Command(320, kUpperCannons, 0x0104),
    Command(320, kLowerCannons, 0x0004),
    LaserSound(320),
    Pattern(kEnd, kAllCannons, 0),
};

// The halves drop with flames, the lower one first.
constexpr GateCurve kSpeed4[] = {Flat(0, 359, 2.0f / 3)};
// Each ramp adds 10 + 9 + ... + 1 = 55 steps, and each return lasts 55 frames. The lower half
// moves 4 * 55 = 220 and comes back by 55 * -4; the upper moves 275 and comes back by 55 * -5.
// Changing one side alone leaves the half displaced.
constexpr GateHeight kHeights4[] = {
    {kLowerCannons, Ramp(60, 69, 0, -4, 70)},
    {kUpperCannons, Ramp(180, 189, 0, -5, 190)},
    {kLowerCannons, Flat(200, 254, -4)},
    {kUpperCannons, Flat(300, 354, -5)},
};
// The heavy flames start on the very frame their half begins to drop. The lower half goes idle as
// its return starts on 200, the upper only on 350, near the end of its return.
constexpr GateWrite kWrites4[] = {
    Command(0, kLowerCannons, 0x0106),   Command(60, kLowerCannons, 0x0107), Command(120, kUpperCannons, 0x0106),
    Command(180, kUpperCannons, 0x0107), Pattern(200, kLowerCannons, 0),     Pattern(350, kUpperCannons, 0),
};

// Bursting shots.
constexpr GateCurve kSpeed3[] = {Flat(0, 299, 8.0f / 3)};
constexpr GateWrite kWrites3[] = {Command(0, kAllCannons, 0x0105), Pattern(kEnd, kAllCannons, 0)};

// ---- Second phase.

// Fans and split shots.
constexpr GateCurve kSpeed11[] = {Flat(0, 359, 4.0f / 3)};
constexpr GateWrite kWrites11[] = {
    Command(0, kUpperCannons, 0x010C),   Command(0, kLowerCannons, 0x000B),   Command(120, kUpperCannons, 0x010B),
    Command(120, kLowerCannons, 0x000C), Command(240, kUpperCannons, 0x010B), Command(240, kLowerCannons, 0x000B),
};

// Bursting shots from the even cannons, lasers from the odd ones.
constexpr GateCurve kSpeed12[] = {Flat(0, 359, 2)};
// Warning and beam stay on the odd cannons alone, so the even ones keep firing breakers through
// both. Idling on 300 leaves the last 60 of the 360 frames quiet.
constexpr GateWrite kWrites12[] = {
    Command(0, kEven, 0x010D),      Command(0, kUpperOdd, 0x0103),  Command(0, kLowerOdd, 0x0003),
    Command(60, kUpperOdd, 0x0104), Command(60, kLowerOdd, 0x0004), LaserSound(60),
    Pattern(300, kAllCannons, 0),   Pattern(kEnd, kAllCannons, 0),
};

// Both halves drop with flames, then sweep round fast.
constexpr GateCurve kSpeed13[] = {
    Flat(0, 59, 2.0f / 3),    Flat(180, 239, 4.0f / 3),
    Flat(300, 359, 2.0f / 3), Ramp(360, 419, 4.0f / 3, 160.0f / 3540, 360),
    Flat(420, 779, 4),        Ramp(780, 839, 4.0f / 3, -160.0f / 3540, 839),
};
// The upper half returns its 275 during the fast sweep, while the lower stays down until 780, the
// frame on which the slide begins to slow from 4 back to 4/3.
constexpr GateHeight kHeights13[] = {
    {kUpperCannons, Ramp(120, 129, 0, -5, 130)},
    {kLowerCannons, Ramp(120, 129, 0, -4, 130)},
    {kUpperCannons, Flat(480, 534, -5)},
    {kLowerCannons, Flat(780, 834, -4)},
};
// Only the upper even cannons change to breakers on 530, when their half is almost back up; the
// others go on with flames until the end write.
constexpr GateWrite kWrites13[] = {
    Command(0, kAllCannons, 0x0106),   Command(120, kAllCannons, 0x0107), Command(300, kAllCannons, 0x0006),
    Command(360, kAllCannons, 0x0007), Command(530, kUpperEven, 0x010D),  Pattern(kEnd, kAllCannons, 0),
};

// ---- Third phase.

// Five-way shots and lasers.
constexpr GateCurve kSpeed21[] = {Flat(0, 419, 4.0f / 3)};
// Each beam follows 60 frames of warning on the same cannons: the lower half warns on 60 and fires
// on 120, the upper warns on 180 and fires on 240.
constexpr GateWrite kWrites21[] = {
    Command(0, kLowerCannons, 0x0015),
    Command(60, kLowerCannons, 0x0103),
    Command(120, kUpperCannons, 0x0115),
    Command(120, kLowerCannons, 0x0104),
    LaserSound(120),
    Command(180, kUpperCannons, 0x0003),
    Command(180, kLowerCannons, 0x0000),
    Command(240, kUpperCannons, 0x0004),
    LaserSound(240),
    Command(300, kUpperCannons, 0x0015),
    Command(300, kLowerCannons, 0x0115),
};

// Lasers and blasters; the halves brake to a stop first.
constexpr GateCurve kSpeed23[] = {Ramp(0, 119, 0, -480.0f / 7140, 119), Flat(300, 659, 2)};
// The slide starts at 480 * 119 / 7140 = 8 and reaches 0 on frame 119, so the first beam opens on
// 120 with the halves at rest. They stand until 300, because no curve covers those frames.
constexpr GateWrite kWrites23[] = {
    Command(0, kAllCannons, 0x0103),
    Command(120, kAllCannons, 0x0104),
    LaserSound(120),
    Command(300, kUpperCannons, 0x0100),
    Command(300, kLowerCannons, 0x0103),
    Command(360, kUpperCannons, 0x0103),
    Command(360, kLowerCannons, 0x0104),
    LaserSound(360),
    Command(420, kUpperCannons, 0x0104),
    Command(420, kLowerCannons, 0x0003),
    LaserSound(420),
    Command(480, kAllCannons, 0x0003),
    Command(510, kAllCannons, 0x0004),
    LaserSound(510),
    Pattern(kEnd, kAllCannons, 0),
};
constexpr GateBlasterWave kBlasters23[] = {
    {180, 1, 350, 0, GateBlasterWave::kPlayerRight, -10, 10, 0, 0},
    {510, 2, 0, 800, GateBlasterWave::kRandomOdd, -12, 12, 1, 0},
};

// Flame rain from the core while the halves drop, slide one cannon over and
// sweep back and forth.
constexpr GateCurve kSpeed24[] = {Flat(330, 389, 4.0f / 3), Wave(500, 979, -5, 480, 500)};
// The upper half moves 6 * 55 = 330 and returns over 110 frames at -3. The lower moves 275 and
// returns in two parts, 110 at -1 and 55 at -3, so it hangs lower during most of the sweep.
constexpr GateHeight kHeights24[] = {
    {kUpperCannons, Ramp(120, 129, 0, -6, 130)}, {kLowerCannons, Ramp(120, 129, 0, -5, 130)},
    {kUpperCannons, Flat(450, 559, -3)},         {kLowerCannons, Flat(450, 559, -1)},
    {kLowerCannons, Flat(930, 984, -3)},
};
// Frame 119 gets no write.
constexpr GateWrite kWrites24[] = {
    Command(0, kAllCannons, 0x0106), Pattern(1, 118, kAllCannons, 6),  Command(120, kAllCannons, 0x0107),
    Pattern(500, kAllCannons, 7),    Command(680, kUpperEven, 0x010D), Pattern(980, kUpperCannons, 0),
    Pattern(kEnd, kAllCannons, 0),
};

// Blaster waves under flames; the halves sway and the lower, then the upper
// one bobs once.
constexpr GateCurve kSpeed25[] = {Wave(0, 479, 5, 240, 0), Flat(600, 1019, -8.0f / 3)};
// Each wave covers exactly one period of 180 frames, so the half passes to both sides of its
// height and ends level again.
constexpr GateHeight kHeights25[] = {
    {kLowerCannons, Wave(420, 599, 6, 180, 420)},
    {kUpperCannons, Wave(660, 839, 4, 180, 660)},
};
// The long pattern ranges hold the cannons to their flames on every frame without restarting them;
// the full commands between them are what restart the counter or change the colour.
constexpr GateWrite kWrites25[] = {
    Command(0, kAllCannons, 0x0006),     Pattern(1, 58, kAllCannons, 6),      Pattern(59, kAllCannons, 7),
    Command(60, kAllCannons, 0x0007),    Pattern(61, 479, kAllCannons, 7),    Command(480, kUpperCannons, 0x0106),
    Command(480, kLowerCannons, 0x0007), Pattern(481, 599, kUpperCannons, 6), Pattern(481, 599, kLowerCannons, 7),
    Command(600, kUpperCannons, 0x0107), Command(600, kLowerCannons, 0x0007), Pattern(601, 1019, kAllCannons, 7),
    Pattern(kEnd, kAllCannons, 0),
};
// The wave of frame 420 runs at +7 one way and -6 the other.
constexpr GateBlasterWave kBlasters25[] = {
    {60, 2, 400, 800, GateBlasterWave::kReverseSlide, -12, 12, 1, 0},
    {180, 3, 0, 1600.0f / 3, GateBlasterWave::kReverseSlide, 10, -10, 1, 0},
    {300, 4, 200, 400, GateBlasterWave::kReverseSlide, -8, 8, 1, 0},
    {420, 5, 0, 320, GateBlasterWave::kReverseSlide, 7, -6, 1, 0},
    {600, 6, 400.0f / 3, 1600.0f / 6, GateBlasterWave::kReverseSlide, -6, 6, 0, -60},
    {810, 6, 400.0f / 3, 1600.0f / 6, GateBlasterWave::kReverseSlide, 5, -5, 1, -60},
};

// The next ids form three closed loops, 1-2-4-3, 11-12-13 and 21-23-24-25, so following them does
// not lead out of a phase. Each id must be unique and each next must have a row, or the lookup
// returns null. State 24 aims on 330, the first frame of its slide of 60 * 4/3 = 80 pixels.
const GateState kStates[] = {
    {1, 360, 2, kSpeed1, {}, kWrites1, {}},
    {2, 480, 4, kSpeed2, {}, kWrites2, {}},
    {4, 360, 3, kSpeed4, kHeights4, kWrites4, {}},
    {3, 300, 1, kSpeed3, {}, kWrites3, {}},
    {11, 360, 12, kSpeed11, {}, kWrites11, {}},
    {12, 360, 13, kSpeed12, {}, kWrites12, {}},
    {13, 840, 11, kSpeed13, kHeights13, kWrites13, {}},
    {21, 420, 23, kSpeed21, {}, kWrites21, {}},
    {23, 660, 24, kSpeed23, {}, kWrites23, kBlasters23},
    {24, 1040, 25, kSpeed24, kHeights24, kWrites24, {}, true, 330},
    {25, 1020, 21, kSpeed25, kHeights25, kWrites25, kBlasters25},
};

}  // namespace

// The range is not checked or clamped here, so ask Covers first: a ramp read outside its frames
// simply runs on.
float GateCurve::At(int32_t c) const {
  const float t = static_cast<float>(c - origin);
  if (kind == kWave) return a * std::sin(t * kTwoPi / b);
  return a + b * t;
}

const GateState* FindGateState(uint8_t fightState) {
  for (const GateState& s : kStates)
    if (s.id == fightState) return &s;
  return nullptr;
}

// The result has no slide direction in it; a negative curve value reverses whichever way the
// halves are going.
float GateSlideSpeed(const GateState& state, int32_t c) {
  // The first covering curve wins. The ranges within each table do not overlap, so their order is
  // free as long as that holds.
  for (const GateCurve& curve : state.speed)
    if (curve.Covers(c)) return curve.At(c);
  return 0;
}
