/*
 * Cuts the background picture into a polar grid of wedge sprites and lets them tumble into its
 * centre, shrinking as they go. CutBackground builds the wedges and records each sprite's index
 * and serial in the boss's arrays, SetPiecesLoose gives them random motion, and StepFallingPieces
 * then drives them once per call until they reach the middle. The ending sparkles use the same
 * arrays afterwards, so ForgetPieces has to empty them in between. The crack effects only share
 * the ring geometry and run out by themselves.
 */
#include "bosses/morve/morve_pieces.h"

#include <algorithm>
#include <cmath>

#include "bosses/morve/morve.h"
#include "core/map/map_data.h"
#include "core/resources/texture_slots.h"
#include "core/world/effect_slot.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"

namespace morve {

namespace {

using nobra::Vec2;
using nobra::Vec3;

constexpr float kGrowth = 1.1256637573242188f;  // 1 + 2 pi / 50, as a float
constexpr float kInnerRadius = 20;
constexpr float kRingStep = 1.4f;
constexpr float kPictureCentre = 512;
constexpr int32_t kBackgroundSprite = 1;

constexpr int32_t kDefCrack = 348;
constexpr int32_t kCrackFrames = 64;
constexpr int32_t kCrackFadeIn = 32;
constexpr int32_t kDefWebLine = 341;
constexpr int32_t kWebFrames = 32;
constexpr int32_t kWebFirst = 1420;

constexpr float kTurnsPerFrame = 400;
constexpr float kPullScale = 0.002f;
constexpr float kPullGrowth = 0.00004f;
constexpr float kPieceEnd = 20;

constexpr int32_t kSparklesPerFrame = 5;
constexpr int32_t kSparkleFrames = 200;
constexpr int32_t kDefStarSparkle = 331;
constexpr int32_t kDefSparkle = 306;
constexpr float kSparkleDepth = 0.18f;
constexpr float kSparkleGrowFrames = 480;

// Passing kPieceSectors itself gives the full turn, so the last wedge closes against the first
// without a special case.
float Angle(int32_t sector) { return static_cast<float>(sector) * kTwoPi / kPieceSectors; }

// The piece's sprite while it is still the one the cut started, else null
// (and the entry forgotten).
nobra::Sprite* PieceOf(BOSS_MORVE& boss, size_t i) {
  nobra::Sprite* s = boss.pieceSprite[i] == 0 ? nullptr : nobra::GetSprite(static_cast<int32_t>(boss.pieceSprite[i]));
  // A pool slot can be taken over by another effect after the piece is gone. The serial tells the
  // two apart, so no caller moves or ends a stranger's sprite.
  if (s && s->active && s->serial == boss.pieceSerial[i]) return s;
  boss.pieceSprite[i] = 0;
  return nullptr;
}

// An effect of no frame count started with the definition, its index and
// serial into entry i; null when none could be had.
nobra::Sprite* StartPiece(BOSS_MORVE& boss, size_t i, int32_t def, uint32_t drawGroup) {
  int32_t index = 0;
  nobra::Sprite* s = SpawnEffect(0, &index);
  // On failure the entry keeps the 0 that CutBackground filled in, and later passes skip that
  // wedge.
  if (!s) return nullptr;
  nobra::CurrentPos = {0, 0, 0};
  nobra::InitSprite(*s, def, 0, drawGroup);
  boss.pieceSprite[i] = static_cast<uint32_t>(index);
  boss.pieceSerial[i] = s->serial;
  return s;
}

// A line of the crack web from P to Q in the background's frame.
void SpawnWebLine(Vec2 p, Vec2 q) {
  nobra::Sprite* line =
      SpawnAttachedEffect(kWebFrames, kDefWebLine, kBackgroundSprite, {(p.x + q.x) / 2, (p.y + q.y) / 2, -0.1f});
  if (!line) return;
  const float length = std::hypot(q.x - p.x, q.y - p.y) / 24;
  // The line's long side is its y axis, which fits an angle measured from +y. A line of no length
  // gets 0.1 so that its scale is not zero.
  line->scale = {0.1f, length == 0 ? 0.1f : length};
  SetSpriteAngle(*line, std::atan2(q.x - p.x, q.y - p.y));
  nobra::FadeSpriteAlpha(*line, kWebFrames, 0.5f, 0);
}

}  // namespace

float PieceRingRadius(int32_t k) {
  // Each ring is about 1.18 times as wide as the one inside it, so wedges keep their proportions
  // as they grow outwards. Ring 0 starts at 20, ring 1 at about 23.6 and ring 10 at about 105.
  return kInnerRadius * static_cast<float>(std::pow(kGrowth, kRingStep * static_cast<float>(k)));
}

void CutBackground(BOSS_MORVE& boss) {
  boss.pieceSprite.fill(0);
  boss.pieceTilt.fill(0);
  boss.piecePull.fill(0);
  boss.pieceDistance.fill(0);
  boss.pieceTumble.fill(0);
  const nobra::ColorRGBA& shown = nobra::SpritePool[kBackgroundSprite].color;
  // The darkness is packed with alpha in the top byte, then red, green and blue. The pieces take
  // the background's colour times that tint, but their alpha from the darkness alone: a byte of
  // 128 gives about 0.5.
  const auto channel = [](int shift) { return static_cast<float>((darknessColor >> shift) & 0xff) / 255.0f; };
  const nobra::ColorRGBA colour{shown.r * channel(16), shown.g * channel(8), shown.b * channel(0), channel(24)};

  for (int32_t k = 0; k < kPieceRings; ++k) {
    const float r0 = PieceRingRadius(k);
    const float r1 = PieceRingRadius(k + 1);
    for (int32_t j = 0; j < kPieceSectors; ++j) {
      const size_t i = static_cast<size_t>(k * kPieceSectors + j);
      const float a0 = Angle(j);
      const float a1 = Angle(j + 1);
      // The corners go inner pair first, then outer pair, not round the edge. The sides are
      // straight, so the arcs are only approximated.
      const Vec2 c[4] = {{kPictureCentre + r0 * std::sin(a0), kPictureCentre + r0 * std::cos(a0)},
                         {kPictureCentre + r0 * std::sin(a1), kPictureCentre + r0 * std::cos(a1)},
                         {kPictureCentre + r1 * std::sin(a0), kPictureCentre + r1 * std::cos(a0)},
                         {kPictureCentre + r1 * std::sin(a1), kPictureCentre + r1 * std::cos(a1)}};
      const Vec2 m{(c[0].x + c[1].x + c[2].x + c[3].x) / 4, (c[0].y + c[1].y + c[2].y + c[3].y) / 4};
      const int32_t def = kDefFirstPiece + static_cast<int32_t>(i);
      nobra::SpriteDef& d = nobra::SpriteDefTable[static_cast<size_t>(def)];
      nobra::SetSpriteDefQuad(d, kSlotBackground, c[0], c[1], c[2], c[3]);
      // The wedge's middle becomes its origin, and the wedge is turned so
      // that the sprite's opposite turn shows it in place.
      const float phi = RandUnit() * kTwoPi;
      const float cs = std::cos(phi);
      const float sn = std::sin(phi);
      for (nobra::SpriteVertex& v : d.vertices) {
        // The shift takes corner c[0] as the quad's origin. The signs differ because y in the
        // vertices runs against y in the picture.
        const float vx = v.x - (m.x - c[0].x);
        const float vy = v.y + (m.y - c[0].y);
        v.x = vx * cs - vy * sn;
        v.y = vy * cs + vx * sn;
      }
      nobra::Sprite* piece = StartPiece(boss, i, def, 2);
      if (!piece) continue;
      piece->pos = {m.x - kPictureCentre, m.y - kPictureCentre, 0};
      // This cancels the turn put into the vertices, so the cut picture looks whole. What remains
      // is a random own axis for each wedge, along which StepFallingPieces later flattens it.
      SetSpriteAngle(*piece, -phi);
      piece->parent = kBackgroundSprite;
      SetAdditive(*piece);
      piece->color = colour;
      piece->fadeFrames = 0;
      // The distance at rest is kept as the measure for shrinking; it is not updated while the
      // piece falls.
      boss.pieceDistance[i] = std::hypot(piece->pos.x, piece->pos.y);
    }
  }
}

void SpawnCrackCross() {
  for (const float angle : {0.0f, kPi / 2}) {
    nobra::Sprite* crack = SpawnEffect(kCrackFrames);
    if (!crack) continue;
    nobra::CurrentPos = {0, 0, -0.9f};
    nobra::InitSprite(*crack, kDefCrack, 0, 1);
    crack->parent = kBackgroundSprite;
    SetSpriteAngle(*crack, angle);
    // Both bars turn at the same rate and so stay at right angles; over the 64 frames that makes
    // half a turn.
    crack->spin = kPi / 64;
    nobra::SetSpriteScale(*crack, Vec2{128, 256}, Vec2{-6, 0}, Vec2{0.2f, 256});
    nobra::FadeSpriteAlpha(*crack, kCrackFadeIn, 0, 1);
  }
}

void SpawnCrackWeb(int32_t counter) {
  // Expects a counter of 1420 or more. Even steps draw the arcs of a ring, odd steps the spokes
  // out to the next: 1425 gives step 5, so the spokes from ring 2 to ring 3.
  const int32_t step = counter - kWebFirst;
  const int32_t k = step / 2;
  const float r0 = PieceRingRadius(k);
  const float r1 = PieceRingRadius(k + 1);
  const bool arcs = step % 2 == 0;
  for (int32_t j = 0; j < kPieceSectors; ++j) {
    const float a0 = Angle(j);
    const float a1 = Angle(j + 1);
    const Vec2 p{r0 * std::sin(a0), r0 * std::cos(a0)};
    const Vec2 q = arcs ? Vec2{r0 * std::sin(a1), r0 * std::cos(a1)} : Vec2{r1 * std::sin(a0), r1 * std::cos(a0)};
    SpawnWebLine(p, q);
  }
}

void SetPiecesLoose(BOSS_MORVE& boss) {
  for (size_t i = 0; i < static_cast<size_t>(kPieceCount); ++i) {
    nobra::Sprite* piece = PieceOf(boss, i);
    if (!piece) continue;
    boss.pieceTumble[i] = RandUnit() * kTwoPi / kTurnsPerFrame;
    piece->spin = (RandUnit() - 0.5f) * kTwoPi / kTurnsPerFrame;
    // Even a piece that draws a pull near 0 gets going, since StepFallingPieces adds to the pull
    // on each call.
    boss.piecePull[i] = kPullScale * RandUnit();
  }
}

void StepFallingPieces(BOSS_MORVE& boss) {
  for (size_t i = 0; i < static_cast<size_t>(kPieceCount); ++i) {
    nobra::Sprite* piece = PieceOf(boss, i);
    if (!piece) continue;
    const float d = std::hypot(piece->pos.x, piece->pos.y);
    const float sx = boss.pieceDistance[i] > 0 ? d / boss.pieceDistance[i] : 0;
    const float sy = sx * std::cos(boss.pieceTilt[i]);
    // A piece halfway in is drawn at half size. The cosine of its tilt narrows one axis, so it
    // seems to turn over in depth; an exact 0 is replaced by the full scale.
    piece->scale = {sx, sy == 0 ? sx : sy};
    const float toward = std::atan2(-piece->pos.x, -piece->pos.y);
    // The speed goes with both distance and pull. A pull that began at 0.001 is 0.005 after 100
    // calls, which moves a piece 200 out by 1 a frame.
    const float v = d * boss.piecePull[i];
    piece->vel = {v * std::sin(toward), v * std::cos(toward), 0};
    // The entry is cleared along with the sprite, so the next pass skips it without a lookup.
    if (d < kPieceEnd) {
      piece->active = 0;
      boss.pieceSprite[i] = 0;
    }
    boss.pieceTilt[i] += boss.pieceTumble[i];
    boss.piecePull[i] += kPullGrowth;
  }
}

void ForgetPieces(BOSS_MORVE& boss) {
  // Only the records go; sprites still active are left running and can no longer be reached
  // through the boss.
  boss.pieceSprite.fill(0);
  boss.pieceTilt.fill(0);
}

void SpawnEndingSparkles(BOSS_MORVE& boss, int32_t c) {
  if (c < 0 || c >= kSparkleFrames) return;
  const float radius = RingRadius();
  const float growth = RingGrowth();
  for (int32_t k = 0; k < kSparklesPerFrame; ++k) {
    // Five entries belong to each frame, so c = 12 fills 60 to 64 and the last frame ends at 999.
    // PulseEndingSparkles works the birth frame out of this index.
    const size_t i = static_cast<size_t>(kSparklesPerFrame * c + k);
    int32_t index = 0;
    nobra::Sprite* s = SpawnEffect(0, &index);
    if (!s) continue;
    nobra::CurrentPos = {0, 0, 0};
    nobra::InitSprite(*s, RandUnit() < 0.1f ? kDefStarSparkle : kDefSparkle, 0, 1);
    boss.pieceSprite[i] = static_cast<uint32_t>(index);
    boss.pieceSerial[i] = s->serial;
    // The height rises by 10 a frame, so later sparkles appear further out. Since sw grows by
    // powers, their distance, inward speed and final size all grow with it.
    const float yw = RandUnit() * 10 + 10 * static_cast<float>(c);
    const float b = RandUnit() * static_cast<float>(RingCircumference()) / radius;
    const float sw = static_cast<float>(std::pow(static_cast<double>(growth), static_cast<double>(yw) / 40.0));
    s->pos = {radius * sw * std::sin(b), radius * sw * std::cos(b), kSparkleDepth};
    SetSpriteAngle(*s, kPi / 6);
    s->vel = {-0.1f * sw * std::sin(b), -0.1f * sw * std::cos(b), 0};
    SetAdditive(*s);
    // The tilt entry now holds the size the sparkle grows to, not an angle.
    boss.pieceTilt[i] = (RandUnit() + 0.5f) * sw + 1;
  }
}

void PulseEndingSparkles(BOSS_MORVE& boss, int32_t c) {
  for (size_t i = 0; i < static_cast<size_t>(BOSS_MORVE::kPieces); ++i) {
    nobra::Sprite* s = PieceOf(boss, i);
    if (!s) continue;
    const int32_t born = static_cast<int32_t>(i) / kSparklesPerFrame;
    // Growth runs in a straight line for 480 frames and then holds. Entry 63 was born at 12, so at
    // c = 252 it has half its size; its beat is 315 % 4 = 3, which doubles that to exactly
    // pieceTilt.
    const float grown =
        std::min(static_cast<float>(c - born), kSparkleGrowFrames) * boss.pieceTilt[i] / kSparkleGrowFrames;
    // Adding the index sets neighbouring entries one frame apart, so the sparkles twinkle out of
    // step: two frames large, two small.
    const int32_t beat = (c + static_cast<int32_t>(i)) % 4;
    const float k = grown * (beat == 2 || beat == 3 ? 2.0f : 0.5f);
    s->scale = {k, k};
  }
}

}  // namespace morve
