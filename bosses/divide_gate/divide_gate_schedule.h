#pragma once
// The dividing gate's attack states as data: each state is a fixed timeline
// over its frame counter c (0 on its first frame) that the gate reads frame
// by frame. A frame of a state runs, in this order: the slide at the speed
// of the curve covering c (0 where none does), the writes and waves on c,
// the height curves covering c, c + 1, and on reaching the length the end
// writes, the next state and a random slide direction.
#include <cstdint>
#include <span>

// Which of the twenty cannons a write reaches: the even (0, 2, .., 8) and
// odd cannons of each half.
enum GateCannons : uint8_t {
  kUpperEven = 0x1,
  kUpperOdd = 0x2,
  kLowerEven = 0x4,
  kLowerOdd = 0x8,
  kUpperCannons = kUpperEven | kUpperOdd,
  kLowerCannons = kLowerEven | kLowerOdd,
  kAllCannons = kUpperCannons | kLowerCannons,
};

// A value over a range of frames [first, last]: a + b (c - origin) when
// linear (b 0: a constant), a sin((c - origin) 2 pi / b) when a wave.
struct GateCurve {
  enum Kind : uint8_t { kLinear, kWave };
  int16_t first;
  int16_t last;
  Kind kind;
  float a;
  float b;
  int16_t origin;

  bool Covers(int32_t c) const { return c >= first && c <= last; }
  float At(int32_t c) const;
};

// A change of a half's height over a range of frames.
struct GateHeight {
  GateCannons halves;  // kUpperCannons, kLowerCannons or both
  GateCurve change;
};

// One write of the timeline on frames [first, last] (kAtEnd: the state's
// end). A full command sets the cannons' whole word and restarts them; a
// pattern write sets only the low byte; a sound starts effect `word`.
struct GateWrite {
  static constexpr int16_t kAtEnd = -1;
  enum Kind : uint8_t { kCommand, kPattern, kSound };
  int16_t first;
  int16_t last;
  Kind kind;
  uint8_t cannons;
  uint16_t word;
};

// Blasters released on one frame, at world y 840: blaster k at the gate's
// x + firstOffset + k step, running at speedIf when the wave's condition
// holds, else at speedElse. A player-side wave also mirrors its offsets.
struct GateBlasterWave {
  enum Condition : uint8_t {
    kReverseSlide,  // the halves slide reversed
    kPlayerRight,   // the player is to the gate's right
    kRandomOdd,     // a fresh random number is odd
  };
  int16_t frame;
  uint8_t count;
  float firstOffset;
  float step;
  Condition condition;
  float speedIf;
  float speedElse;
  uint8_t variant;
  int16_t counterStart;  // -60: the blaster runs twice as long
};

struct GateState {
  uint8_t id;
  int16_t length;
  uint8_t next;
  std::span<const GateCurve> speed;
  std::span<const GateHeight> heights;
  std::span<const GateWrite> writes;
  std::span<const GateBlasterWave> blasters;
  bool flameRain = false;  // four flames from the core every even frame
  // On this frame, before the slide, the direction is chosen so that the
  // halves' 80-pixel shift carries a cannon over the player.
  int16_t aimSlideFrame = -1;
};

// The schedule's state of that fight state; null for the intro, the phase
// changes, the death and unknown values.
const GateState* FindGateState(uint8_t fightState);

// The slide speed of a state at c.
float GateSlideSpeed(const GateState& state, int32_t c);

// The flame rain switches to large fast flames from this frame on.
constexpr int32_t kGateRainHeavyFrame = 120;
constexpr float kGateBlasterY = 840;
constexpr int32_t kSeGateLaser = 40;
