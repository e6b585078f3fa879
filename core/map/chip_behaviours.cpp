/*
 * Steps single map chips frame by frame: openings that vanish and return, seals that break and
 * spread, and a pulsing glow. The opening and seal functions each tie one variant to a shared
 * routine, and all state lives in the chip's timer, flags and colour. An opening rests at timer 0
 * and counts down while open. A seal finds the kind of attack that struck it in the upper half of
 * its flags, and spreads by writing that kind and a delay into its neighbours. Sounds, debris and
 * the player's box go through mapHooks.
 */
#include "core/map/chip_behaviours.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/map/map_hooks.h"
#include "platform/crt_random.h"

namespace {

constexpr int32_t kStruckTimer = 0xffff;  // at or above: struck by an attack this frame
constexpr int32_t kBurstOpenFrames = 180;
constexpr int32_t kBurstPieces = 8;
constexpr float kQuarterTurn = kRingTwoPi / 4.0f;

float unitRandom() { return static_cast<float>(platform::crtRand()) / 32767.0f; }

float cellCentreX(const MAP_CHIP& chip) { return static_cast<float>(chip.column * 40 + 20); }
float cellCentreY(const MAP_CHIP& chip) { return static_cast<float>(chip.row * 40 + 20); }

// The window is the length of the closing fade and also the timer value below which the player can
// hold the chip open. The fade relies on it being 32 or 16.
struct OpeningChip {
  uint32_t openFlags;
  int32_t window;
  uint32_t restFlags;
  bool breakable;
};

void updateOpeningChip(MAP_DATA& map, MAP_CHIP& chip, const OpeningChip& kind) {
  if (chip.timer == 0) return;
  if (kind.breakable && chip.timer >= kStruckTimer) {
    chip.timer = kBurstOpenFrames;
    for (int n = 0; n < kBurstPieces; ++n) {
      // Drawn into locals because C++ does not fix the order in which arguments are evaluated; the
      // first draw goes to y, the second to x.
      const float u1 = unitRandom();
      const float u2 = unitRandom();
      mapHooks.createBlockChip(static_cast<float>(chip.column * 40) + 40.0f * u2,
                               static_cast<float>(chip.row * 40) + 40.0f * u1);
    }
    mapHooks.playSoundOnce(kSeChipBurst, kSoundOnceChipBurst);
  }
  chip.flags = kind.openFlags;

  MapBox box;
  // The 20 is half a cell, so this is a box overlap test, with x taken round the ring. Without a
  // player box the chip simply closes.
  const bool playerInside = mapHooks.playerMoveBox(box) &&
                            std::fabs(map.WrapDeltaX(box.x, cellCentreX(chip))) < box.halfWidth + 20.0f &&
                            std::fabs(cellCentreY(chip) - box.y) < box.halfHeight + 20.0f;
  // Inside the window a player in the cell makes the timer rise again, so it cannot reach 0 and
  // the chip never returns to its rest flags around the player.
  if (playerInside && chip.timer < kind.window) {
    ++chip.timer;
  } else {
    --chip.timer;
  }

  if (chip.timer >= kind.window) {
    chip.color = {0.0f, 0.0f, 0.0f, 0.0f};
  } else {
    // Both windows times their step make 256, so either fade covers nearly the full range: with
    // window 32, timer 31 gives alpha 8/255 and timer 1 gives 248/255.
    const int32_t step = kind.window == 32 ? 8 : 16;
    chip.color = {1.0f, 1.0f, 1.0f, static_cast<float>((kind.window - chip.timer) * step) / 255.0f};
  }
  if (chip.timer == 0) {
    chip.flags = kind.restFlags;
    chip.color = {1.0f, 1.0f, 1.0f, 1.0f};
  }
}

enum class SealShape { kDown, kAcross, kCross, kPlain };  // types 4, 8, 16, 20

// Random values are drawn in a fixed order: (angle,) spin, direction, speed.
void spawnSealPiece(MAP_DATA& map, float x, float y, bool randomAngle) {
  SealDebris piece;
  piece.at = map.ProjectToRing(x, y);
  piece.angle = randomAngle ? kRingTwoPi * unitRandom() : piece.at.angle;
  piece.spin = (unitRandom() - 0.5f) * 0.5f;
  const float direction = kRingTwoPi * unitRandom();
  const float speed = 2.0f * piece.at.scale * unitRandom();
  piece.velocityX = std::sin(direction) * speed;
  piece.velocityY = std::cos(direction) * speed;
  mapHooks.spawnSealDebris(piece);
}

void spawnSealDebris(MAP_DATA& map, const MAP_CHIP& chip, SealShape shape) {
  const auto x = static_cast<float>(chip.column * 40);
  const auto y = static_cast<float>(chip.row * 40);
  if (shape == SealShape::kPlain) {
    for (int n = 0; n < 10; ++n) {
      const float px = x + 20.0f + 15.0f * (unitRandom() - 0.5f);
      const float py = y + 20.0f + 15.0f * (unitRandom() - 0.5f);
      spawnSealPiece(map, px, py, true);
    }
    return;
  }
  // A line of 4 pieces down the middle and 5 along each side, 14 in all; a cross also runs the
  // block below and gets 28.
  if (shape == SealShape::kDown || shape == SealShape::kCross) {
    for (int i = 0; i < 4; ++i) spawnSealPiece(map, x + 20.0f, y + 5.0f + 10.0f * i, false);
    for (int j = 0; j < 5; ++j) {
      spawnSealPiece(map, x + 8.0f, y + 10.0f * j, false);
      spawnSealPiece(map, x + 32.0f, y + 10.0f * j, false);
    }
  }
  if (shape == SealShape::kAcross || shape == SealShape::kCross) {
    for (int i = 0; i < 4; ++i) spawnSealPiece(map, x + 5.0f + 10.0f * i, y + 20.0f, false);
    for (int j = 0; j < 5; ++j) {
      spawnSealPiece(map, x + 10.0f * j, y + 8.0f, false);
      spawnSealPiece(map, x + 10.0f * j, y + 32.0f, false);
    }
  }
}

void breakSeal(MAP_DATA& map, MAP_CHIP& chip, SealShape shape) {
  spawnSealDebris(map, chip, shape);
  mapHooks.playSoundOnce(kSeSealBreak, kSoundOnceSeal);
  chip.color = {0.0f, 0.0f, 0.0f, 0.0f};
  // Without the seal bit, updateSealChip returns at once from now on and the neighbour search no
  // longer finds this chip.
  chip.flags = 0;
}

// Marks the seals beside a broken one to break in turn. Delays are chosen so
// that, with chips updated in index order (rows outer, columns inner), every
// neighbour breaks two frames later.
void markNeighbourSeals(MAP_DATA& map, const MAP_CHIP& chip, SealShape shape) {
  struct Step {
    float dx, dy;
    int32_t delay;
  };
  // The left chip has already been updated this frame: its -1 becomes 0 in the next frame and it
  // breaks in the one after. The right chip is still to come this frame, so its -2 gets one extra
  // step and it breaks in that same frame.
  const Step steps[4] = {{-40, 0, 1}, {40, 0, 2}, {0, -40, 1}, {0, 40, shape == SealShape::kCross ? 1 : 2}};
  for (const Step& step : steps) {
    MapHit hit;
    map.QueryMapAtPoint(hit, cellCentreX(chip) + step.dx, cellCentreY(chip) + step.dy, CHIP_SEAL);
    if (!hit.chip) continue;
    // Drops any earlier kind and bit 0x2, then writes kind 3, so the neighbour goes through the
    // same case as a seal struck directly.
    hit.chip->flags = (hit.chip->flags & 0xfffdu) | 0x30000u;
    hit.chip->timer = -step.delay;
  }
}

void updateSealChip(MAP_DATA& map, MAP_CHIP& chip, SealShape shape) {
  if ((chip.flags & CHIP_SEAL) == 0) return;
  const RingPoint centre = map.ProjectToRing(cellCentreX(chip), cellCentreY(chip));
  // The sparkle follows the ring angle for a downward seal and is a quarter turn off for one
  // across; a cross shows both.
  if (shape != SealShape::kPlain && chip.def != 0 && chip.timer % 4 == 0) {
    if (shape != SealShape::kAcross) mapHooks.spawnSealSparkle(centre, centre.angle);
    if (shape != SealShape::kDown) mapHooks.spawnSealSparkle(centre, centre.angle + kQuarterTurn);
  }

  switch (chip.flags >> 16) {
    case 3:  // seal breaker: break and spread, once the delay has run out
      if (chip.timer >= 0) {
        breakSeal(map, chip, shape);
        markNeighbourSeals(map, chip, shape);
      }
      break;
    case 7:  // whole-screen blast: break without spreading
      breakSeal(map, chip, shape);
      break;
    case 1:
    case 4:
    case 5:
    case 9:
    case 10:  // kinds that cannot break a seal: a spark burst, at most every 13 frames
      // The timer restarts at 0 and is stepped below, so it reaches 13 again thirteen frames
      // later. The kind is cleared even when no spark is due, so each new strike has to write it
      // again.
      if (chip.timer > 12) {
        mapHooks.spawnExplosion(centre.screenX, centre.screenY, centre.scale);
        mapHooks.playSoundOnce(kSeSealSpark, kSoundOnceSeal);
        chip.timer = 0;
        if (shape == SealShape::kDown) mapHooks.setSaveByteIfZero(kSealEventByte, 2);
      }
      chip.flags &= 0xffffu;
      break;
    default:  // 0, 2, 6, 8 and unknown kinds: nothing, the kind stays
      break;
  }
  ++chip.timer;
}

constexpr OpeningChip kOpening2{0x100, 32, 16, false};
constexpr OpeningChip kOpening3{0x104, 32, 47, true};
constexpr OpeningChip kOpening7{0x100, 32, 50, true};
constexpr OpeningChip kOpening11{0x104, 16, 132, false};
constexpr OpeningChip kOpening12{0x104, 16, 142, false};
constexpr OpeningChip kOpening22{0x104, 16, 174, true};
constexpr OpeningChip kOpening23{0x100, 32, 33, true};
constexpr OpeningChip kOpening24{0x100, 16, 128, false};

}  // namespace

void UpdateVanishingChip(MAP_DATA& map, MAP_CHIP& chip) { updateOpeningChip(map, chip, kOpening2); }
void UpdateBreakableChip(MAP_DATA& map, MAP_CHIP& chip) { updateOpeningChip(map, chip, kOpening3); }
void UpdateBreakableChip7(MAP_DATA& map, MAP_CHIP& chip) { updateOpeningChip(map, chip, kOpening7); }
void UpdateVanishingChip11(MAP_DATA& map, MAP_CHIP& chip) { updateOpeningChip(map, chip, kOpening11); }
void UpdateVanishingChip12(MAP_DATA& map, MAP_CHIP& chip) { updateOpeningChip(map, chip, kOpening12); }
void UpdateBreakableChip22(MAP_DATA& map, MAP_CHIP& chip) { updateOpeningChip(map, chip, kOpening22); }
void UpdateBreakableChip23(MAP_DATA& map, MAP_CHIP& chip) { updateOpeningChip(map, chip, kOpening23); }
void UpdateVanishingChip24(MAP_DATA& map, MAP_CHIP& chip) { updateOpeningChip(map, chip, kOpening24); }

void UpdateSealChip(MAP_DATA& map, MAP_CHIP& chip) { updateSealChip(map, chip, SealShape::kDown); }
void UpdateSealChipAcross(MAP_DATA& map, MAP_CHIP& chip) { updateSealChip(map, chip, SealShape::kAcross); }
void UpdateSealChipCross(MAP_DATA& map, MAP_CHIP& chip) { updateSealChip(map, chip, SealShape::kCross); }
void UpdateSealChipPlain(MAP_DATA& map, MAP_CHIP& chip) { updateSealChip(map, chip, SealShape::kPlain); }

void UpdateGlowChip(MAP_DATA&, MAP_CHIP& chip) {
  // One pulse takes 150 frames and each row lags the one above by 4, so the glow travels down the
  // map. Alpha runs from 0.25/6 = 0.04 to 2.25/6 = 0.375.
  const float phase = static_cast<float>(chip.timer - 4 * chip.row) * kRingTwoPi / 150.0f;
  chip.color = {1.0f, 1.0f, 1.0f, (std::sin(phase) + 1.25f) / 6.0f};
  ++chip.timer;
}
