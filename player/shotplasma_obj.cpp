// The HELIANTHUS emitter and beam, the burst around the player, and the
// player's hook that makes the emitter.
#include "player/shotplasma_obj.h"

#include <algorithm>
#include <cmath>

#include "core/map/map_data.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "player/player_sounds.h"
#include "player/weapon_parts.h"
#include "player/weapon_starts.h"

namespace {

constexpr int32_t kBeamCircleCount = 20;
constexpr int32_t kEmitterRehit = 10;
constexpr int32_t kPowerOffset = 850;  // power = charge including the release mark - 850
// After Release sets counter to 0 each Update lowers it by one. The circles stop hitting on the
// fifth Update after the release, and the emitter ends on the seventeenth.
constexpr int32_t kBeamOffAt = -4;
constexpr int32_t kEmitterEnd = -16;
constexpr float kEmitterDepth = 0.5f;
constexpr float kBurstDepth = 0.3f;
constexpr float kCircleRadius = 10;
constexpr float kCircleStart = 10;    // from the body to the first circle
constexpr float kBeamOverreach = 20;  // bolts and the last chip sample
constexpr float kChipSampleStep = 40;
constexpr float kChipSampleSide = 10;
constexpr float kBoltSpread = 5;
constexpr int32_t kBoltFrames = 16;
constexpr int32_t kChargeBoltFrames = 10;
constexpr int32_t kChargeBoltEvery = 8;
constexpr int32_t kBoltColour = 4;
constexpr float kOrbitPeriod = 300;
constexpr float kOrbitWidth = 40;
constexpr float kOrbitHeight = 20;
constexpr float kOrbitDepth = 0.02f;
constexpr int32_t kChargeStep = 50;  // each pair of orbiters

constexpr int32_t kBurstFrames = 8;
constexpr int32_t kBurstRehit = 10;
constexpr float kBurstRadius = 50;
constexpr int32_t kBurstRingPieces = 32;

constexpr int32_t kDefHitCircle = 300;
constexpr int32_t kDefOrbiter = 306;
constexpr int32_t kDefOrbiterCharged = 331;
constexpr int32_t kDefBurst = 316;
constexpr int32_t kSeSpark = 41;
constexpr int32_t kSeThunder = 36;

const OBJ_STATUS& Body() { return gamePlayer.hurtProbe; }

// Orbiters 2k and 2k + 1: shown above charge 50k, in definition 331 above
// 50(k + 1) (the last pair only at a full charge).
struct OrbitPair {
  float phase[2];  // position on the ellipse
  float depthPhase[2];
};

constexpr std::array<OrbitPair, 3> kOrbitPairs{{
    {{0, kPi}, {0, kPi}},
    {{2 * kPi / 3, 5 * kPi / 3}, {kPi / 2, 3 * kPi / 2}},
    {{kPi / 3, 4 * kPi / 3}, {kPi / 4, 5 * kPi / 4}},
}};

enum class BeamWay { kLevel, kUp, kDown, kNone };

// Any other action gives kNone: Release then still spends the charge and makes the burst, but no
// beam, bolts or chip strikes.
BeamWay BeamWayOf(int32_t actionId) {
  switch (actionId) {
    case 1:
    case 6:
      return BeamWay::kLevel;
    case 3:
      return BeamWay::kUp;
    case 4:
      return BeamWay::kDown;
    default:
      return BeamWay::kNone;
  }
}

// A world point at distance d along the beam from the body, with an offset
// across it.
PlanePoint AlongBeam(BeamWay way, float level, float d, float across) {
  const OBJ_STATUS& body = Body();
  if (way == BeamWay::kLevel) return {body.x + level * d, body.y + across};
  return {body.x + across, body.y + (way == BeamWay::kUp ? -d : d)};
}

// A bolt's hidden parent hung on the emitter, so the bolt moves with the
// player for its short life.
void HangBolt(int32_t bolt, uint32_t emitterSprite, float depth) {
  nobra::Sprite* s = bolt ? nobra::GetSprite(bolt) : nullptr;
  if (!s) return;
  // As a child the bolt takes its place from the emitter, so depth is measured from the emitter's
  // own depth.
  s->parent = static_cast<int32_t>(emitterSprite);
  s->pos = {0, 0, depth};
  s->scale = {1, 1};
  SetSpriteAngle(*s, 0);
}

void StrikeBreakableAt(PlanePoint p) {
  MapHit hit;
  if (gameMap.QueryMapAtPoint(hit, p.x, p.y, CHIP_BREAKABLE).chip) {
    hit.chip->timer = static_cast<int32_t>((static_cast<uint32_t>(kAttackPlasmaBeam) << 16) + 0xffffu);
  }
}

}  // namespace

// Length and circle count come from the charge past the release mark. At 1000 the length is 40 and
// k is 2, giving 4 circles; at 1075 it is 160 and k is 10, giving 12; at 1150 it is 280 and k is
// 18, giving 20. The clamp keeps the count from 2 to 20, so Release neither divides by zero nor
// runs past hitSprites.
PlasmaBeam PlasmaBeamOf(int32_t charge) {
  const float length = static_cast<float>(charge - kPlasmaRelease) * 240 / kPlasmaChargeFull + 40;
  const int32_t k = std::clamp(static_cast<int32_t>((length - 10) / 280 * 19), 0, kBeamCircleCount - 2);
  return {length, k + 2};
}

SHOTPLASMA_OBJ::SHOTPLASMA_OBJ() : ATTACK_OBJ(kBeamCircleCount) {
  life = kEmitterRehit;
  kind = kAttackPlasmaBeam;
  // The main sprite and the circles start with word 0; only Release gives the circles kWordAttack,
  // so the charge itself does not attack.
  if (!StartAtPlayerBody(*this, 0, kEmitterDepth)) return;
  const auto main = static_cast<int32_t>(mainSprite);
  for (uint32_t i = 0; i < hitSpriteCount; ++i) {
    const int32_t circle = nobra::AllocSprite();
    if (circle == 0) {
      alive = 0;
      return;
    }
    hitSprites[i] = static_cast<uint32_t>(circle);
    nobra::CurrentPos = {0, 0, 0};
    nobra::InitSpriteAt(circle, kDefHitCircle, 0, 0);
    nobra::SpritePool[circle].parent = main;
  }
  for (uint32_t& orbiter : orbitSprites) {
    int32_t index = 0;
    nobra::Sprite* s = SpawnEffect(0, &index);
    if (!s) {
      alive = 0;
      return;
    }
    orbiter = static_cast<uint32_t>(index);
    nobra::CurrentPos = {0, 0, 0};
    nobra::InitSprite(*s, kDefOrbiter, 0, 1);
    s->color.a = 0;
    s->parent = main;
    SetAdditive(*s);
  }
}

SHOTPLASMA_OBJ::~SHOTPLASMA_OBJ() {
  gamePlayer.plasmaCharge = 0;
  for (const uint32_t orbiter : orbitSprites) nobra::FreeSprite(static_cast<int32_t>(orbiter));
}

void SHOTPLASMA_OBJ::Update() {
  // A charge that drops to 0 before the release ends the emitter. The state test is needed because
  // Release itself clears plasmaCharge, and the beam must live on after that.
  if (counter == kEmitterEnd || (state == 0 && gamePlayer.plasmaCharge == 0)) {
    alive = 0;
    return;
  }
  // The children's transforms below are computed from the main sprite, so it must be moved first.
  FollowPlayerBody(*this, kEmitterDepth);
  if (state == 1) {
    if (counter == kBeamOffAt) {
      for (uint32_t i = 0; i < hitSpriteCount; ++i) nobra::SpritePool[hitSprites[i]].collisionWord = 0;
    }
    --counter;
    return;
  }
  const int32_t charge = gamePlayer.plasmaCharge;
  if (charge < kPlasmaRelease) {
    ShowCharge(charge);
  } else {
    Release(charge);
  }
}

// Places the orbiters for one frame of charging and, every eighth frame, draws a bolt from the
// body to each shown one. At charge 70 the first pair is charged at alpha 1, the second shows at
// alpha 0.4 and the third is skipped.
void SHOTPLASMA_OBJ::ShowCharge(int32_t charge) {
  const float phi = static_cast<float>(counter) * kTwoPi / kOrbitPeriod;
  const bool bolts = counter % kChargeBoltEvery == 0;
  for (int32_t pair = static_cast<int32_t>(kOrbitPairs.size()) - 1; pair >= 0; --pair) {
    const int32_t shownAbove = pair * kChargeStep;
    if (pair > 0 && charge <= shownAbove) continue;
    const bool charged = pair + 1 < static_cast<int32_t>(kOrbitPairs.size()) ? charge > shownAbove + kChargeStep
                                                                             : charge >= kPlasmaChargeFull;
    const float alpha = std::min(static_cast<float>(charge - shownAbove) / kChargeStep, 1.0f);
    for (int32_t side = 0; side < 2; ++side) {
      const int32_t index = static_cast<int32_t>(orbitSprites[static_cast<size_t>(2 * pair + side)]);
      nobra::Sprite& s = nobra::SpritePool[index];
      if (charged) nobra::SetSpriteDef(s, kDefOrbiterCharged);
      const float a = phi + kOrbitPairs[static_cast<size_t>(pair)].phase[side];
      const float depth = -kOrbitDepth * std::cos(phi + kOrbitPairs[static_cast<size_t>(pair)].depthPhase[side]);
      s.pos = {kOrbitWidth * std::sin(a), kOrbitHeight * std::cos(a), depth};
      s.color.a = alpha;
      s.fadeFrames = 0;
      // The transform must be brought up to date here, since the bolt's end point and depth are
      // read from it below.
      nobra::ComputeSpriteTransform(s, true);
      if (!bolts) continue;
      const PlanePoint to = gameMap.ScreenToWorld(s.world.m[3][0], s.world.m[3][1]);
      const int32_t bolt = SpawnShardsEx(4, kBoltColour, x, y, to.x, to.y, 1, 0.9f, s.world.m[3][2], kChargeBoltFrames);
      HangBolt(bolt, mainSprite, depth);
      if (2 * pair + side == 1) PlayPlayerSound(kSeSpark);
    }
  }
  ++counter;
}

// Turns the emitter from charging to beam in a single frame. From then on Update only follows the
// player and counts down, so the circles keep the layout made here even if he turns.
void SHOTPLASMA_OBJ::Release(int32_t charge) {
  const PlasmaBeam beam = PlasmaBeamOf(charge);
  const BeamWay way = BeamWayOf(gamePlayer.actionId);
  const float level = (gamePlayer.moveFlags & kMoveFacingLeft) ? -1.0f : 1.0f;
  const float radius = gameMap.radius;
  const float growth = static_cast<float>(RingGrowth(gameMap.columns));
  // At full charge this is 280 / 19, about 14.7 pixels, and for the shortest beam 40 / 3, about
  // 13.3; both are below a circle's width of 20, so neighbours overlap.
  const float spacing = beam.length / static_cast<float>(beam.circles - 1);

  // The level beam lies on the player's row, bending with the ring; the
  // vertical ones point at and away from the ring centre.
  for (int32_t i = 0; way != BeamWay::kNone && i < beam.circles; ++i) {
    const float d = static_cast<float>(i) * spacing + kCircleStart;
    nobra::Sprite& s = nobra::SpritePool[hitSprites[static_cast<uint32_t>(i)]];
    s.collisionWord = kWordAttack;
    if (way == BeamWay::kLevel) {
      // Positions are in the main sprite's own space. An arc of d world pixels turns by d /
      // radius, and taking radius off y puts the point of angle 0 at the sprite's origin.
      const float beta = level * d / radius;
      s.pos = {radius * std::sin(beta), radius * std::cos(beta) - radius, 0};
      s.scale = {kCircleRadius, kCircleRadius};
      SetSpriteAngle(s, beta);
    } else {
      // The ring scale changes by the factor growth for every 40 world pixels, so the circles and
      // their spacing shrink toward the centre. At d = 40 upward, relative is 1 / growth.
      const float relative = std::pow(growth, (way == BeamWay::kUp ? -d : d) / 40);
      s.pos = {0, radius * relative - radius, 0};
      s.scale = {kCircleRadius * relative, kCircleRadius * relative};
      SetSpriteAngle(s, 0);
    }
    nobra::ComputeSpriteTransform(s, true);
  }

  if (way != BeamWay::kNone) {
    const float reach = beam.length + kBeamOverreach;
    const int32_t shards = static_cast<int32_t>(beam.length) / 24 + 4;
    const float mainDepth = nobra::SpritePool[mainSprite].pos.z;
    for (int32_t n = 0; n < 4; ++n) {
      const PlanePoint from = AlongBeam(way, level, 0, (RandUnit() * 2 - 1) * kBoltSpread);
      const PlanePoint to = AlongBeam(way, level, reach, (RandUnit() * 2 - 1) * kBoltSpread);
      const int32_t bolt =
          SpawnShardsEx(shards, kBoltColour, from.x, from.y, to.x, to.y, 1, 0.6f, kBurstDepth, kBoltFrames);
      // HangBolt takes a depth relative to the emitter: 0.3 - 0.5 puts the bolt at -0.2.
      HangBolt(bolt, mainSprite, kBurstDepth - mainDepth);
    }
    // Breakable chips only, sampled along the beam and at its end.
    for (float d = 0; d < reach; d += kChipSampleStep) {
      StrikeBreakableAt(AlongBeam(way, level, d, -kChipSampleSide));
      StrikeBreakableAt(AlongBeam(way, level, d, kChipSampleSide));
    }
    // The steps of 40 stop short of the end: with reach 300 the last pair of samples is at 280, so
    // the end is struck separately.
    StrikeBreakableAt(AlongBeam(way, level, reach, -kChipSampleSide));
    StrikeBreakableAt(AlongBeam(way, level, reach, kChipSampleSide));
  }

  for (const uint32_t orbiter : orbitSprites) {
    nobra::SetSpriteScaleAt(static_cast<int32_t>(orbiter), nobra::Vec2{2, 2}, nobra::Vec2{-1 / 15.0f, -1 / 15.0f},
                            nobra::Vec2{0, 0});
  }
  // A release at charge 1050 gives power 200 and a full one at 1150 gives 300.
  power = charge - kPowerOffset;
  SpawnObject<SHOTPLASMAB_OBJ>(power);
  PlayPlayerSound(kSeThunder);
  gamePlayer.plasmaCharge = 0;
  // Until now counter counted charging frames upward; it restarts at 0 because it runs down to
  // kEmitterEnd from here.
  counter = 0;
  state = 1;
}

SHOTPLASMAB_OBJ::SHOTPLASMAB_OBJ(int32_t burstPower) : ATTACK_OBJ(1) {
  life = kBurstRehit;
  power = burstPower;
  framesToLive = kBurstFrames;
  kind = kAttackPlasmaBurst;
  // Both helpers clear alive when no sprite is left, so a failed burst just returns. The hit
  // circle needs the main sprite as its parent, hence the order.
  if (!StartAtPlayerBody(*this, 0, kBurstDepth) || !AddHitCircle(*this, kWordAttack, kBurstRadius)) return;
  const auto main = static_cast<int32_t>(mainSprite);
  for (int32_t i = 0; i < kBurstRingPieces; ++i) {
    nobra::Sprite* piece = SpawnEffect(kBurstFrames);
    // The ring is only an effect, so a missing piece is skipped and the burst still hits. Pieces
    // start 30 out and move 4 a frame, reaching 62 after 8 frames.
    if (!piece) continue;
    const float g = static_cast<float>(i) * kTwoPi / kBurstRingPieces;
    nobra::CurrentPos = {30 * std::sin(g), 30 * std::cos(g), -0.1f};
    nobra::InitSprite(*piece, kDefBurst, 0, 1);
    piece->parent = main;
    piece->vel = {4 * std::sin(g), 4 * std::cos(g), 0};
    SetSpriteAngle(*piece, g);
    nobra::SetSpriteScale(*piece, nobra::Vec2{4, 1}, nobra::Vec2{0, -1 / 8.0f}, nobra::Vec2{4, 0});
    nobra::FadeSpriteAlpha(*piece, kBurstFrames, 0.5f, 0);
    SetAdditive(*piece);
  }
  if (nobra::Sprite* centre = SpawnEffect(4)) {
    nobra::CurrentPos = {0, 0, -0.1f};
    nobra::InitSprite(*centre, kDefBurst, 0, 1);
    centre->parent = main;
    centre->scale = {8, 8};
    SetAdditive(*centre);
  }
}

void SHOTPLASMAB_OBJ::Update() {
  FollowPlayerBody(*this, kBurstDepth);
  if (--framesToLive <= 0) alive = 0;
  // counter is tested before it is raised, so counting from 0 the circle stops hitting on the
  // second Update, while the burst itself lasts until the eighth.
  if (counter == 1) nobra::SpritePool[hitSprites[0]].collisionWord = 0;
  ++counter;
}

OBJ_STATUS* SpawnPlasmaEmitter() { return SpawnObject<SHOTPLASMA_OBJ>(); }
