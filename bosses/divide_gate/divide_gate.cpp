/*
 * Runs a boss made of a core and two halves of walls and cannons that slide round the ring in
 * opposite directions. Each Update places the core, applies the life thresholds, runs the one
 * state that fightState names, and ends in RunTail. The states move only the world points of the
 * halves; RunTail carries these to the pivots and cannons. counter is the frame within the state,
 * and its return to 0 is the moment at which a phase change may step in.
 */
#include "bosses/divide_gate/divide_gate.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "bosses/divide_gate/divide_gate_schedule.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/bombl_obj.h"
#include "core/world/bursts.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/screen_fade.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "objects/item_pickups.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;

constexpr FightParams kDivideGateFight = [] {
  FightParams p;
  p.wakeDistance = 100;
  p.wakeMeasure = WakeMeasure::kRaw;
  p.standTest = StandTest::kOnGround;
  // The core shows as it is while the gate sleeps.
  p.blackWhileAsleep = false;
  p.talkFrame = 60;
  p.introTalk = {"b3.sty", nullptr, -1, 3, 270, 130};
  p.closedDoors = 0b1;  // the entry door
  p.musicFrame = 91;
  p.music = "data/bgm/boss1.ogg";
  p.musicLoopStart = 3.178;
  p.gauge = true;
  p.fullLife = 3000;
  p.contactPower = 30;
  return p;
}();

constexpr uint32_t kWordCore = 0x430004;
constexpr float kCoreDepth = kFightBodyDepth;
constexpr float kOverlayDepth = -0.001f;
constexpr float kUpperPivotDepth = 0.59f;
constexpr float kLowerPivotDepth = 0.61f;
constexpr float kCapDepth = 0.001f;
constexpr float kCannonAfterSegment = 80;
constexpr float kCapOffset = 40;
constexpr float kIntroCameraY = 650;
constexpr float kCreepDeadZone = 4;

// With a full life of 3000 the two thresholds split the fight into three equal parts.
constexpr int32_t kSecondThreshold = 2000;
constexpr int32_t kThirdThreshold = 1000;
constexpr int32_t kPhaseChangeLength = 61;
constexpr int32_t kPhaseChangeBlast = 40;
constexpr int32_t kPhaseChangeCooldown = 120;
constexpr int32_t kGlowFrames = 30;

constexpr int32_t kSePhaseChargeUp = 28;
constexpr int32_t kSePhaseBlast = 29;
constexpr int32_t kSeFinale = 12;
constexpr int32_t kDefBurst = 335;
constexpr int32_t kDefInvertingFlash = 348;
constexpr int32_t kDefLightColumn = 348;

constexpr int32_t kBlackoutFrame = 256;
constexpr int32_t kBlackoutFade = 192;
constexpr int32_t kBombPeriod = 16;
constexpr float kBombSpread = 180;
constexpr float kShake = 80;
constexpr float kExplosionSquare = 160;
constexpr int32_t kRecordStampKill = 12;
constexpr int32_t kSegmentIndex = 37;
constexpr float kSegmentTileX = 26;
constexpr float kSegmentTileY = 16;

constexpr ColorRGBA kBlack{0, 0, 0, 1};
constexpr ColorRGBA kWhite{1, 1, 1, 1};
constexpr ColorRGBA kRed{1, 0, 0, 1};
constexpr ColorRGBA kClear{0, 0, 0, 0};

// The core's glow by phase: inner, outer.
struct GlowTint {
  uint8_t upTo;  // the last fightState of the row
  ColorRGBA inner, outer;
};
constexpr ColorRGBA Rgba(int r, int g, int b, int a) {
  return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
          static_cast<float>(a) / 255};
}
// The rows must rise by upTo. SpawnCoreGlow walks them without a bound, and the last row's 255 is
// what stops it.
constexpr GlowTint kGlowTints[] = {
    {10, Rgba(128, 128, 255, 64), Rgba(64, 64, 255, 64)},
    {20, Rgba(128, 255, 128, 64), Rgba(64, 255, 64, 64)},
    {254, Rgba(255, 128, 128, 64), Rgba(255, 64, 64, 64)},
    {255, Rgba(255, 0, 0, 64), Rgba(255, 0, 0, 64)},
};

void SetColorStopped(uint32_t sprite, ColorRGBA color) {
  if (nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(sprite)); s && sprite != 0) {
    s->color = color;
    // A fade still running would move the colour away again on later frames.
    s->fadeFrames = 0;
  }
}

}  // namespace

void DefineDivideGateSprites() {
  DefineRoomSpriteAt({kDefGateCore, 240, 480, 80, 80, 30, 0}, 38, 36);
  DefineRoomSpriteAt({kDefGateOverlay, 160, 480, 80, 80, 30, 0}, 38, 36);
  DefineRoomSpriteAt({kDefGateCap, 120, 480, 40, 40, 10, 0}, 20, 20);
  DefineRoomSpriteAt({kDefGateWall, 80, 520, 80, 40, 0, 0}, 40, 24);
  DefineRoomSpriteAt({kDefGateInnerGlow, 320, 480, 80, 80, 30, 0}, 38, 36);
  DefineRoomSpriteAt({kDefGateOuterGlow, 400, 480, 80, 80, 30, 0}, 38, 36);
}

BOSS_DIVIDEGATE::BOSS_DIVIDEGATE(float tileX, float tileY) : FightFrame(1, kDivideGateFight) {
  // The cannons, built before the core, cut their own picture.
  DefineDivideGateSprites();
  // Without a body no parts are started.
  if (!StartBody(tileX, tileY, 40, kDefGateCore, kWordCore, 1)) return;
  coreSprite = mainSprite;
  overlaySprite = StartPartSprite(kDefGateOverlay, {0, 0, kOverlayDepth}, mainSprite);

  upperHalfX = x;
  upperHalfY = y - kHalfGap;
  // The lower half begins 80 pixels further along than the upper one, so their cannons do not
  // start in line.
  lowerHalfX = x + kCannonAfterSegment;
  lowerHalfY = y + kHalfGap;
  upperPivotSprite = StartPivot(upperHalfX, upperHalfY, kUpperPivotDepth);
  lowerPivotSprite = StartPivot(lowerHalfX, lowerHalfY, kLowerPivotDepth);
  StartHalf(upperPivotSprite, upperWallSprites, upperCapSprites);
  StartHalf(lowerPivotSprite, lowerWallSprites, lowerCapSprites);
  for (int32_t i = 0; i < kSegments; ++i) {
    const float along = kCannonAfterSegment + kSegmentGap * static_cast<float>(i);
    upperCannons[static_cast<size_t>(i)].x = upperHalfX + along;
    upperCannons[static_cast<size_t>(i)].y = upperHalfY;
    lowerCannons[static_cast<size_t>(i)].x = lowerHalfX + along;
    lowerCannons[static_cast<size_t>(i)].y = lowerHalfY;
  }
}

// Frees the parts before the pivots they hang on and clears each handle. Handles of 0, from parts
// that found no sprite, are passed over.
BOSS_DIVIDEGATE::~BOSS_DIVIDEGATE() {
  auto release = [](uint32_t& sprite) {
    if (sprite != 0) nobra::FreeSprite(static_cast<int32_t>(sprite));
    sprite = 0;
  };
  release(overlaySprite);
  for (uint32_t& s : upperWallSprites) release(s);
  for (uint32_t& s : lowerWallSprites) release(s);
  for (uint32_t& s : upperCapSprites) release(s);
  for (uint32_t& s : lowerCapSprites) release(s);
  release(upperPivotSprite);
  release(lowerPivotSprite);
}

uint32_t BOSS_DIVIDEGATE::StartPivot(float halfX, float halfY, float depth) {
  // The pivot sits at the ring's centre without a parent; only its angle and scale say where the
  // half stands.
  const uint32_t pivot = StartPartSprite(kDefHitPoint, {0, 0, depth});
  if (pivot == 0) return 0;
  nobra::Sprite& s = nobra::SpritePool[pivot];
  const RingPoint at = ProjectToRing(halfX, halfY);
  SetSpriteAngle(s, at.angle);
  s.scale = {at.scale, at.scale};
  return pivot;
}

// The parts hang on the pivot at the ring's centre: each stands a radius
// out, turned by its offset along the half, so turning and scaling the pivot
// carries the whole half round the ring.
void BOSS_DIVIDEGATE::StartHalf(uint32_t pivot, std::array<uint32_t, kSegments>& walls,
                                std::array<uint32_t, 2 * kSegments>& caps) {
  if (pivot == 0) return;
  const float radius = RingRadius();
  const float perPixel = kTwoPi / static_cast<float>(RingCircumference());
  auto hang = [&](int32_t def, float offset, float depth) {
    // An offset in world pixels becomes an angle, the full circumference being one turn. A quarter
    // of the circumference gives a quarter turn and puts the part at (radius, 0).
    const float a = offset * perPixel;
    const uint32_t part = StartPartSprite(def, {radius * std::sin(a), radius * std::cos(a), depth}, pivot);
    if (part != 0) SetSpriteAngle(nobra::SpritePool[part], a);
    return part;
  };
  for (int32_t i = 0; i < kSegments; ++i) {
    const float along = kSegmentGap * static_cast<float>(i);
    const size_t k = static_cast<size_t>(i);
    walls[k] = hang(kDefGateWall, along, 0);
    // Each segment owns two neighbouring slots: segment 1 uses caps 2 and 3, standing 40 pixels to
    // either side of its wall.
    caps[2 * k] = hang(kDefGateCap, along - kCapOffset, kCapDepth);
    caps[2 * k + 1] = hang(kDefGateCap, along + kCapOffset, kCapDepth);
  }
}

FightPoint BOSS_DIVIDEGATE::IntroCameraPoint() const { return {(x + gamePlayer.x) / 2, kIntroCameraY}; }

float BOSS_DIVIDEGATE::CoreScale() const { return RingScaleAt(y); }

void BOSS_DIVIDEGATE::Update() {
  PlaceBody(1);
  // Before the states, so that a state chosen by the rule runs its frame 0 in this same Update.
  ApplyPhaseRule();
  SpawnCoreGlow();
  UpdatePlayerDx();
  if (const GateState* s = FindGateState(fightState)) {
    RunSchedule(*s);
  } else if (fightState == 0) {
    RunGateIntro();
  } else if (fightState == kPhaseTwoChange) {
    RunPhaseChange(kSecondThreshold, 11);
  } else if (fightState == kPhaseThreeChange) {
    RunPhaseChange(kThirdThreshold, 21);
  } else if (fightState == kFightStateDying) {
    RunGateDying();
  }
  // Last, because the state may have moved the halves and the cannons have to act from the new
  // places.
  RunTail();
}

// Life that falls past a threshold stays there while the running state
// plays out; its end hands over to the phase change instead of the next
// state.
void BOSS_DIVIDEGATE::ApplyPhaseRule() {
  // Death is tested first and breaks into any state, while the thresholds wait for the running
  // state to end.
  if (life <= 0 && fightState != kFightStateDying) {
    fightState = kFightStateDying;
    counter = 0;
  } else if (life <= kThirdThreshold && fightState < kPhaseThreeChange) {
    // The lower threshold comes first, so one hit from 3000 to 500 holds life at 1000 and goes
    // straight to the third phase. The comparison with fightState keeps a finished change from
    // starting again, which needs the states numbered in the order of the phases.
    life = kThirdThreshold;
    if (counter == 0) fightState = kPhaseThreeChange;
  } else if (life <= kSecondThreshold && fightState < kPhaseTwoChange) {
    life = kSecondThreshold;
    // Life at 1950 in mid-state is put back to 2000 each frame. When EndState has set counter to
    // 0, the next Update comes here and replaces the state that was about to begin.
    if (counter == 0) fightState = kPhaseTwoChange;
  }
}

// Called every frame, and each glow lasts 30, so up to 30 pairs overlap into a steady shine.
void BOSS_DIVIDEGATE::SpawnCoreGlow() const {
  if (mainSprite == 0) return;
  const GlowTint* tint = &kGlowTints[0];
  while (fightState > tint->upTo) ++tint;
  const float s = CoreScale();
  struct Glow {
    int32_t def;
    float depth;
    float scale, grow, top;
    ColorRGBA color;
  } glows[] = {{kDefGateInnerGlow, kCoreDepth + 0.01f, s, s / 30, 2 * s, tint->inner},
               {kDefGateOuterGlow, kCoreDepth - 0.01f, 4 * s, s / 15, 10 * s, tint->outer}};
  // Over its 30 frames the inner glow grows from s to 2s, just reaching its limit. The outer one
  // goes from 4s to 6s and stays under its limit of 10s.
  for (const Glow& g : glows) {
    nobra::Sprite* e = SpawnEffectCopy(mainSprite, kGlowFrames);
    if (!e) continue;
    nobra::SetSpriteDef(*e, g.def);
    e->pos.z = g.depth;
    nobra::SetSpriteScale(*e, Vec2{g.scale, g.scale}, Vec2{g.grow, g.grow}, Vec2{g.top, g.top});
    nobra::SetSpriteColor(*e, g.color, kGlowFrames, kClear);
    SetAdditive(*e);
  }
}

void BOSS_DIVIDEGATE::RunGateIntro() {
  // Nothing can be hit and the core hurts no one until the fight starts.
  hitCooldown = 1;
  for (BOSS_DIVIDEGATE_CANNON& c : upperCannons) c.hitCooldown = 1;
  for (BOSS_DIVIDEGATE_CANNON& c : lowerCannons) c.hitCooldown = 1;
  if (!FightFrame::RunIntro()) return;
  fightState = 1;
  // The first slide direction follows the side on which the player stands.
  reverseSlide = playerDx < 0 ? 1 : 0;
}

// Plays frames 0 to 60: the charge sound at 0, the blast at 40, then the handover to the state in
// next with counter at 0.
void BOSS_DIVIDEGATE::RunPhaseChange(int32_t heldLife, uint8_t next) {
  nobra::Sprite* core = nobra::GetSprite(static_cast<int32_t>(mainSprite));
  if (counter == 0) {
    StartEffectSound(kSePhaseChargeUp);
    if (core) SpawnRing(fightState == kPhaseTwoChange ? 2 : 0, core->pos.x, core->pos.y, 2 * core->scale.x);
  }
  if (counter == kPhaseChangeBlast) {
    StartEffectSound(kSePhaseBlast);
    SpawnObject<BOSS_DIVIDEGATE_FLASH>(x, y);
    // The burst is a child of the core, so the core's depth is subtracted to bring it to 0.91
    // overall.
    if (const int32_t burst = SpawnEffectSprite(120, kDefBurst, 1, {0, 0, 0.91f - kCoreDepth})) {
      nobra::Sprite& b = nobra::SpritePool[burst];
      b.parent = static_cast<int32_t>(mainSprite);
      // Shrinks by 0.3 for 120 frames, which takes 36 exactly to 0 as the effect ends.
      nobra::SetSpriteScale(b, Vec2{36, 36}, Vec2{-0.3f, -0.3f}, Vec2{0, 0});
      // An alpha of 2 stays opaque for the first half of its fade.
      nobra::FadeSpriteAlpha(b, 120, 2, 0);
      SetAdditive(b);
    }
    if (const int32_t flash = SpawnEffectSprite(120, kDefInvertingFlash, 1, {0, 0, -0.4f})) {
      nobra::Sprite& f = nobra::SpritePool[flash];
      f.parent = kPlayerPictureSprite;
      const float k = 80 * RingScaleAt(1200);
      f.scale = {k, k};
      // Channels above 1 are clamped when drawn, so the inversion is full
      // until the fade brings them under 1.
      nobra::SetSpriteColor(f, {2, 2, 2, 1}, 120, kBlack);
      // These factors give s(1 - d) + d(1 - s). A white source turns the picture d into 1 - d, a
      // black one leaves it alone, so fading to black takes the inversion back.
      f.srcBlend = nobra::kBlendInvDestColor;
      f.dstBlend = nobra::kBlendInvSrcColor;
    }
    // The change has only 21 frames left, this one included, so most of the 120 frames protect the
    // core at the start of the next phase.
    hitCooldown = kPhaseChangeCooldown;
  }
  // Rewritten every frame, so hits during the change take nothing off. Life that reaches 0 is
  // caught earlier, in ApplyPhaseRule.
  life = heldLife;
  counter += 1;
  if (counter == kPhaseChangeLength) {
    counter = 0;
    fightState = next;
  }
}

void BOSS_DIVIDEGATE::RunSchedule(const GateState& s) {
  // All tables are compared with this one frame number; counter itself rises only after they have
  // been applied.
  const int32_t c = counter;
  if (c == s.aimSlideFrame) {
    // The halves are about to shift one cannon gap: toward the side that
    // puts a cannon over the player.
    const float circumference = static_cast<float>(RingCircumference());
    float d = WrapDeltaX(upperHalfX, gamePlayer.x);
    // Brings the distance to the player into one forward turn, from 0 up to the circumference,
    // before it is cut into steps.
    if (d < 0) d += circumference;
    // Counts whole steps of 80 pixels from the upper half to the player. At 200 pixels there are
    // 2, an even number, and the slide is reversed; at 100 there is 1 and it is not.
    reverseSlide = static_cast<int32_t>(d / kCannonAfterSegment) % 2 == 0 ? 1 : 0;
  }
  Slide(GateSlideSpeed(s, c));
  for (const GateWrite& w : s.writes) {
    // Both first and last belong to the span. Writes marked kAtEnd are left for EndState.
    if (w.first == GateWrite::kAtEnd || c < w.first || c > w.last) continue;
    if (w.kind == GateWrite::kSound)
      StartEffectSound(w.word);
    else
      WriteCannons(w.cannons, w.kind == GateWrite::kCommand, w.word);
  }
  ReleaseBlasters(s, c);
  if (s.flameRain && c % 2 == 0) RainFlames(c);
  for (const GateHeight& h : s.heights) {
    if (!h.change.Covers(c)) continue;
    // A change in height is added frame by frame while it covers c, so the halves keep the height
    // they have reached.
    const float dy = h.change.At(c);
    if (h.halves & kUpperCannons) upperHalfY += dy;
    if (h.halves & kLowerCannons) lowerHalfY += dy;
  }
  counter += 1;
  // A state of length n runs frames 0 to n - 1.
  if (counter == s.length) EndState(s);
}

void BOSS_DIVIDEGATE::Slide(float v) {
  if (reverseSlide == 1) v = -v;
  // The halves move against each other, so their offset changes by twice v a frame.
  upperHalfX += v;
  lowerHalfX -= v;
  // The core creeps one pixel a frame toward the player. The dead zone of 4 keeps it from
  // trembling to and fro once it is underneath.
  if (std::fabs(playerDx) > kCreepDeadZone) x += playerDx > 0 ? 1.0f : -1.0f;
}

void BOSS_DIVIDEGATE::WriteCannons(uint8_t cannons, bool fullCommand, uint16_t word) {
  auto write = [&](std::array<BOSS_DIVIDEGATE_CANNON, kSegments>& half, uint8_t evenBit, uint8_t oddBit) {
    for (size_t i = 0; i < half.size(); ++i) {
      // Each half has two bits, one for its even and one for its odd cannons; a cannon whose bit
      // is not set keeps its command.
      if (!(cannons & (i % 2 == 0 ? evenBit : oddBit))) continue;
      // A full command goes through Command(). Otherwise only the low byte is replaced: 0x0302
      // written with 0x0005 becomes 0x0305.
      if (fullCommand)
        half[i].Command(word);
      else
        half[i].command = static_cast<uint16_t>((half[i].command & 0xff00) | (word & 0xff));
    }
  };
  write(upperCannons, kUpperEven, kUpperOdd);
  write(lowerCannons, kLowerEven, kLowerOdd);
}

void BOSS_DIVIDEGATE::ReleaseBlasters(const GateState& s, int32_t c) {
  for (const GateBlasterWave& w : s.blasters) {
    if (w.frame != c) continue;
    bool holds = false;
    switch (w.condition) {
      case GateBlasterWave::kReverseSlide:
        holds = reverseSlide == 1;
        break;
      case GateBlasterWave::kPlayerRight:
        holds = playerDx > 0;
        break;
      case GateBlasterWave::kRandomOdd:
        // Drawn once per wave, so all its blasters share the outcome and the speed that follows
        // from it.
        holds = platform::crtRand() % 2 != 0;
        break;
    }
    // Only the kPlayerRight condition mirrors the wave to the other side of the core; the others
    // change nothing but the speed.
    const float side = (w.condition == GateBlasterWave::kPlayerRight && !holds) ? -1.0f : 1.0f;
    for (int32_t k = 0; k < w.count; ++k) {
      const float bx = x + side * (w.firstOffset + static_cast<float>(k) * w.step);
      BOSS_DIVIDEGATE_BLASTER* b =
          SpawnObject<BOSS_DIVIDEGATE_BLASTER>(bx, kGateBlasterY, holds ? w.speedIf : w.speedElse, w.variant, this);
      // A blaster that found no place is skipped. The counter is set after construction, so
      // blasters can start partway through their course.
      if (b) b->counter = w.counterStart;
    }
  }
}

void BOSS_DIVIDEGATE::RainFlames(int32_t c) const {
  const bool heavy = c >= kGateRainHeavyFrame;
  const float theta = x / RingRadius();
  for (int32_t k = 0; k < 4; ++k) {
    const float quarter = static_cast<float>(k) * kPi / 2;
    // One full turn in 30 frames. RunSchedule calls this on even frames only, so the four shots, a
    // quarter turn apart, advance 24 degrees from one call to the next.
    const float spin = static_cast<float>(c) * kTwoPi / 30;
    SpawnObject<BOSS_DIVIDEGATE_FIRESHOT2>(x, y, spin + quarter + theta, heavy ? 10.0f : 2.0f, heavy ? 15.0f : 4.0f,
                                           uint8_t{heavy ? uint8_t{1} : uint8_t{0}}, theta + quarter);
  }
}

void BOSS_DIVIDEGATE::EndState(const GateState& s) {
  for (const GateWrite& w : s.writes)
    if (w.first == GateWrite::kAtEnd) WriteCannons(w.cannons, w.kind == GateWrite::kCommand, w.word);
  // The zero lets ApplyPhaseRule put a phase change in place of s.next at the next Update.
  counter = 0;
  fightState = s.next;
  // A random direction for the next state, which stands unless that state has an aimed slide of
  // its own.
  reverseSlide = platform::crtRand() % 2 == 0 ? 1 : 0;
}

void BOSS_DIVIDEGATE::RunGateDying() {
  // A hit flash left running would let RunTail paint black and white over the red set below.
  flashFrames = 0;
  const int32_t c = counter;
  const float s = CoreScale();
  if (c == 0) {
    for (auto* half : {&upperCannons, &lowerCannons})
      for (BOSS_DIVIDEGATE_CANNON& cannon : *half) {
        // Only the low byte becomes the dying command; the high byte stays. The cannon's own
        // counter starts over with it.
        cannon.command = static_cast<uint16_t>((cannon.command & 0xff00) | kCannonDying);
        cannon.counter = 0;
      }
    SetColorStopped(mainSprite, kRed);
    SetColorStopped(overlaySprite, kRed);
  }
  const RingPoint at = ProjectToRing(x, y);
  if (nobra::Sprite* core = nobra::GetSprite(static_cast<int32_t>(mainSprite)); core && mainSprite != 0) {
    const float jx = (RandUnit() - 0.5f) * kShake * s;
    const float jy = (RandUnit() - 0.5f) * kShake * s;
    // Worked out from the ring position each time, so the shaking stays within 40 * s of the true
    // place and never drifts.
    core->pos = {at.screenX + jx, at.screenY + jy, kCoreDepth};
  }
  // The pivots hang at the ring's centre, so this shakes each half whole.
  for (auto [pivot, depth] :
       {std::pair{upperPivotSprite, kUpperPivotDepth}, std::pair{lowerPivotSprite, kLowerPivotDepth}})
    if (pivot != 0) {
      const float jx = (RandUnit() - 0.5f) * kShake;
      const float jy = (RandUnit() - 0.5f) * kShake;
      nobra::SpritePool[pivot].pos = {jx, jy, depth};
    }
  if (c % 4 == 0) {
    // Every fourth frame a burst appears up to 80 * s from the core on each axis, measured on the
    // screen. The bombs below are placed in world pixels instead, up to 90 away.
    const float ex = (RandUnit() - 0.5f) * kExplosionSquare * s;
    const float ey = (RandUnit() - 0.5f) * kExplosionSquare * s;
    SpawnWreckBurstAt({at.screenX + ex, at.screenY + ey, kDepthDebris}, s);
  }
  if (c % kBombPeriod == 0) {
    const float bx = x + (RandUnit() - 0.5f) * kBombSpread;
    const float by = y + (RandUnit() - 0.5f) * kBombSpread;
    SpawnObject<BOMBL_OBJ>(bx, by);
  }
  if (c == kBlackoutFrame) {
    // The walls and caps turn black on the same frame as the screen fade begins.
    SCREEN_FADE = {kBlackoutFade, kBlackoutFade, 0x80FFFFFF, 0x00FFFFFF, 1};
    for (const auto* parts : {&upperWallSprites, &lowerWallSprites})
      for (uint32_t p : *parts) SetColorStopped(p, kBlack);
    for (const auto* parts : {&upperCapSprites, &lowerCapSprites})
      for (uint32_t p : *parts) SetColorStopped(p, kBlack);
    if (const int32_t index = SpawnEffectSprite(120, kDefLightColumn, 1, {at.screenX, at.screenY, kDepthDebris})) {
      nobra::Sprite& column = nobra::SpritePool[index];
      SetSpriteAngle(column, at.angle);
      // The width runs from 480s down to s at 16s a frame, about 30 frames, while the height
      // stays. The fade goes on longer, so a thin line remains at the end.
      nobra::SetSpriteScale(column, Vec2{480 * s, 480 * s}, Vec2{-16 * s, 0}, Vec2{s, 480 * s});
      nobra::FadeSpriteAlpha(column, kBlackoutFade, 0.8f, 0);
      SetAdditive(column);
    }
  }
  if (c == kDyingFrames) {
    // Reached on one frame only, as counter keeps rising. The doors, the save flag, the music, the
    // gauge and the item are all settled here together.
    alive = 0;
    StartEffectSound(kSeFinale);
    OpenAllDoors();
    SaveData.byte(kSaveByteDivideGateBeaten) = 1;
    StopFightMusic();
    HideGauge();
    // Where the room keeps it, whichever way the core crept.
    SpawnObject<ITEM_SEGMENT>(kSegmentTileX, kSegmentTileY, kSegmentIndex, uint8_t{1});
  }
  counter += 1;
}

void BOSS_DIVIDEGATE::RunTail() {
  for (auto [pivot, hx, hy] :
       {std::tuple{upperPivotSprite, upperHalfX, upperHalfY}, std::tuple{lowerPivotSprite, lowerHalfX, lowerHalfY}}) {
    if (pivot == 0) continue;
    nobra::Sprite& p = nobra::SpritePool[pivot];
    // Turns and scales the pivot to the half's world point; the walls and caps follow as its
    // children. The position is left alone, so the shake set while dying remains.
    const RingPoint at = ProjectToRing(hx, hy);
    SetSpriteAngle(p, at.angle);
    p.scale = {at.scale, at.scale};
  }
  for (size_t i = 0; i < upperCannons.size(); ++i) {
    const float along = kCannonAfterSegment + kSegmentGap * static_cast<float>(i);
    // The places are written before the cannons update, so they act from where the half stands
    // now. The spacing has to match the constructor's.
    upperCannons[i].x = upperHalfX + along;
    upperCannons[i].y = upperHalfY;
    lowerCannons[i].x = lowerHalfX + along;
    lowerCannons[i].y = lowerHalfY;
    upperCannons[i].Update();
    lowerCannons[i].Update();
  }
  if (flashFrames != 0) {
    // Bit 1 changes every two frames: counts 7 and 6 are black, 5 and 4 white. The last count, 1,
    // is white, so the flash leaves the core in its normal colour.
    const ColorRGBA tint = (flashFrames & 2) ? kBlack : kWhite;
    SetColorStopped(mainSprite, tint);
    SetColorStopped(overlaySprite, tint);
    flashFrames -= 1;
  }
}

// The core's cooldown covers the core alone; the cannons are tested regardless of it. Once the
// boss is dying nothing is tested.
void BOSS_DIVIDEGATE::TestContacts() {
  if (fightState == kFightStateDying) return;
  if (hitCooldown != 0) {
    hitCooldown -= 1;
  } else if (mainSprite != 0) {
    TestSpriteAgainstPlayer(*this, mainSprite, ContactReply::Both);
    TestSpriteAgainstObjects(*this, mainSprite, ContactReply::Both);
  }
  for (size_t i = 0; i < upperCannons.size(); ++i) {
    upperCannons[i].TestContacts();
    lowerCannons[i].TestContacts();
  }
}

void BOSS_DIVIDEGATE::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  // A contact that TakeFightHit turns down ends here, so it cannot earn the record below.
  if (!TakeFightHit(other, otherSprite)) return;
  // The record is the stamp's alone: a killing blow of another kind leaves
  // it as it was.
  if (life <= 0 && other->attackKind() == kAttackStamp) GrantRecord(kRecordStampKill);
}
