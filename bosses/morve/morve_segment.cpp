/*
 * Places a seal at its sixth of the ring, redraws it each frame in one of three states and lets a
 * player's blow move it on. Update first puts the body and the hit circle where the ring now has
 * them, then hands a size factor to RunGuarded, RunOpen or RunBroken, and raises counter last.
 * Each state does its setup on the frame where counter is 0, so whoever changes state must also
 * see that the next Update starts from 0. OnContact makes the step from open to broken, RunOpen
 * the step back to guarded. A sprite index of 0 means no sprite was got, and the drawing code
 * skips it.
 */
#include "bosses/morve/morve_segment.h"

#include <cmath>

#include "bosses/morve/morve_parts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"

using namespace morve;

namespace {

constexpr uint32_t kWordBody = 0x30004;  // a body the player and his attacks meet
constexpr int32_t kPower = 20;
constexpr int32_t kStunFrames = 60;
constexpr float kDepth = 0.4f;
constexpr float kDriftStep = 0.2f;
constexpr int32_t kOpenFrames = 180;
constexpr int32_t kGuardFlash = 30;
constexpr float kThrow = 4;

nobra::Sprite& Pool(uint32_t index) { return nobra::SpritePool[index]; }

// The hexagon seal: three rings of six pieces round the centre.
struct DecorGroup {
  float turn;    // added to j x 60 degrees for the piece's place
  float reach;   // distance from the centre
  float facing;  // added to j x 60 degrees for the piece's angle
  nobra::Vec2 scale;
};
// With sin for x and cos for y, angle 0 points along +y. Piece j = 1 of the first ring sits at 30
// + 60 = 90 degrees and reach 15, so at (15, 0), and is itself turned by 90 degrees.
constexpr DecorGroup kDecorGroups[] = {
    {kPi / 6, 15, kPi / 6, {1, 0.5f}},
    {0, 20, kPi / 2, {1, 1}},
    {0, 10, kPi / 2, {1, 0.5f}},
};

}  // namespace

BOSS_MORVE_SEGMENT::BOSS_MORVE_SEGMENT(int32_t k) : WithHitTimers<ESHOT_OBJ>(1), index(k) {
  knockbackX = knockbackY = 0;
  stunFrames = kStunFrames;
  life = 1;
  power = kPower;
  x = static_cast<float>(k) * static_cast<float>(RingCircumference()) / 6;
  y = kHeight;
  // The circle is asked for only once the picture is there. If either is missing the segment is
  // dead and already broken, so code that reads its state does not take it for a seal still to be
  // beaten.
  const int32_t hit = AcquireMainSprite() ? nobra::AllocSprite() : 0;
  if (hit == 0) {
    alive = 0;
    state = kBroken;
    return;
  }
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kDepth};
  nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), kDefSegment, 0, 1);
  nobra::Sprite& body = Pool(mainSprite);
  SetSpriteAngle(body, at.angle);
  body.scale = {at.scale, at.scale};
  nobra::ComputeSpriteTransform(body, true);
  hitSprites[0] = static_cast<uint32_t>(hit);
  nobra::CurrentPos = {at.screenX, at.screenY, 0};
  nobra::InitSpriteAt(hit, kDefHitPoint, kWordBody, 0);
  nobra::Sprite& circle = Pool(hitSprites[0]);
  SetSpriteAngle(circle, at.angle);
  circle.scale = {20 * at.scale, 20 * at.scale};
  nobra::ComputeSpriteTransform(circle, true);

  for (int32_t g = 0; g < 3; ++g) {
    const DecorGroup& group = kDecorGroups[g];
    for (int32_t j = 0; j < 6; ++j) {
      const float w = static_cast<float>(j) * kTwoPi / 6;
      int32_t piece = 0;
      // A frame count of 0 keeps the piece until the destructor frees it. A piece that gets no
      // sprite leaves 0 in its slot and the seal is drawn without it.
      nobra::Sprite* s = SpawnEffect(0, &piece);
      if (!s) continue;
      decorSprites[static_cast<size_t>(g * 6 + j)] = static_cast<uint32_t>(piece);
      nobra::CurrentPos = {std::sin(w + group.turn) * group.reach, std::cos(w + group.turn) * group.reach, 0};
      // The pieces start in draw group 0, hidden, because a new segment is guarded; ShowSeal
      // brings them out.
      nobra::InitSprite(*s, kDefSealPiece, 0, 0);
      s->parent = static_cast<int32_t>(mainSprite);
      SetSpriteAngle(*s, w + group.facing);
      s->scale = group.scale;
      SetAdditive(*s);
    }
  }
  if (nobra::Sprite* flash = SpawnGlow(16, kDefFlash, {at.screenX, at.screenY, 0.38f})) {
    // The flash shrinks to nothing in exactly its 16 frames: at ring scale 1 it starts at 12 and
    // loses 0.75 a frame.
    const float k12 = 12 * at.scale;
    nobra::SetSpriteScale(*flash, nobra::Vec2{k12, k12}, nobra::Vec2{-k12 / 16, -k12 / 16}, nobra::Vec2{0, 0});
  }
}

// Only sprites without a frame count of their own are freed here; the glows, rings and pulses were
// given one and run out by themselves.
BOSS_MORVE_SEGMENT::~BOSS_MORVE_SEGMENT() {
  nobra::FreeSprite(static_cast<int32_t>(lightSprite));
  for (uint32_t piece : decorSprites) nobra::FreeSprite(static_cast<int32_t>(piece));
  for (uint32_t particle : particleSprites) nobra::FreeSprite(static_cast<int32_t>(particle));
}

// The ring's length and the projection at this height both count: a ring of 2500 gives a factor of
// 1 before the projection, one of 1000 gives 0.5.
float BOSS_MORVE_SEGMENT::SizeScale() const {
  return (static_cast<float>(RingCircumference()) + 500) / 3000 * ProjectToRing(x, y).scale;
}

void BOSS_MORVE_SEGMENT::Update() {
  // The place is worked out anew from the current circumference, so the six stay a sixth apart
  // while the ring shrinks. drift goes down by 0.2 a frame: on a ring of 3000, segment 3 starts at
  // 1500 and is at 1480 after 100 frames. x is not wrapped here and may go below 0.
  x = static_cast<float>(index) * static_cast<float>(RingCircumference()) / 6 + drift;
  drift -= kDriftStep;
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& body = Pool(mainSprite);
  body.pos = {at.screenX, at.screenY, body.pos.z};
  SetSpriteAngle(body, at.angle);
  // The circle is not a child of the body, so it has to be moved by hand; its size is left to the
  // state's method.
  nobra::Sprite& circle = Pool(hitSprites[0]);
  circle.pos = {at.screenX, at.screenY, circle.pos.z};
  const float v = SizeScale();
  switch (state) {
    case kGuarded:
      RunGuarded(v);
      break;
    case kOpen:
      RunOpen(v);
      break;
    case kBroken:
      RunBroken(v);
      break;
    default:
      break;
  }
  // The count is negative and climbs to 0. Bit 2 switches between blue and white every two frames:
  // -30 and -29 give white, -28 and -27 blue. The last step, -1, has the bit set, so the body is
  // left white.
  if (flashFrames < 0) {
    const float c = (flashFrames & 2) ? 1.0f : 0.0f;
    body.color = {c, c, 1, 1};
    body.fadeFrames = 0;
    flashFrames += 1;
  }
  counter += 1;
}

// Body and seal take turns: one is in draw group 1 while the other is in group 0, which hides it.
void BOSS_MORVE_SEGMENT::ShowSeal(bool shown) {
  Pool(mainSprite).drawGroup = shown ? 0 : 1;
  for (uint32_t piece : decorSprites)
    if (piece != 0) Pool(piece).drawGroup = shown ? 1 : 0;
}

void BOSS_MORVE_SEGMENT::RunGuarded(float v) {
  nobra::Sprite& body = Pool(mainSprite);
  body.scale = {2 * v, 2 * v};
  Pool(hitSprites[0]).scale = {20 * v, 20 * v};
  if (counter == 0) ShowSeal(false);
  // A pulse lasts 32 frames and a new one comes every 16, so two overlap. It doubles in size
  // within 15 frames, fades out and slips slowly behind the body.
  if (counter % 16 == 0) {
    nobra::Sprite* pulse = SpawnEffectCopy(mainSprite, 32);
    if (!pulse) return;
    nobra::SetSpriteDef(*pulse, kDefSegmentPulse);
    nobra::FadeSpriteAlpha(*pulse, 32, 0.3f, 0);
    pulse->vel = {0, 0, 0.001f};
    SetAdditive(*pulse);
    nobra::SetSpriteScale(*pulse, std::nullopt, nobra::Vec2{pulse->scale.x / 15, pulse->scale.y / 15},
                          nobra::Vec2{2 * pulse->scale.x, 2 * pulse->scale.y});
  }
}

// The frames run from 0 to kOpenFrames, and a blow may cut them short at any point.
void BOSS_MORVE_SEGMENT::RunOpen(float v) {
  const int32_t t = counter;
  Pool(hitSprites[0]).scale = {8 * v, 8 * v};
  if (t == 0) {
    nobra::SetSpriteScale(Pool(mainSprite), nobra::Vec2{0, 0}, nobra::Vec2{3 * v / 8, 3 * v / 8},
                          nobra::Vec2{3 * v, 3 * v});
    ShowSeal(true);
    for (int32_t i = 0; i < kParticles; ++i) {
      // This index is the particle's slot in the sprite pool and hides the segment's member of the
      // same name.
      int32_t index = 0;
      nobra::Sprite* s = SpawnEffect(0, &index);
      if (!s) continue;
      particleSprites[static_cast<size_t>(i)] = static_cast<uint32_t>(index);
      nobra::CurrentPos = {0, 0, 0};
      nobra::InitSprite(*s, kDefStreak, 0, 1);
      s->parent = static_cast<int32_t>(mainSprite);
      SetSpriteAngle(*s, kPi / 6);
      const float size = 0.2f * R() + 0.2f;
      s->scale = {size, size};
      SetAdditive(*s);
      particleAngle[static_cast<size_t>(i)] = R() * kTwoPi;
      particleRadius[static_cast<size_t>(i)] = 0;
      // With R() between 0 and 1, a full turn takes 200 to 250 frames.
      particleSpin[static_cast<size_t>(i)] = (0.2f * R() + 0.8f) * kTwoPi / 200;
      particleFall[static_cast<size_t>(i)] = R() + 6;
    }
  }
  for (int32_t i = 0; i < kParticles; ++i) {
    const auto n = static_cast<size_t>(i);
    // The outward speed loses a tenth a frame and is cut to 0 at frame 16. A start of 6 adds up to
    // a radius of about 44, a start of 7 to about 51, where the particle then circles.
    if (t <= 16) particleFall[n] = t == 16 ? 0 : particleFall[n] * 0.9f;
    if (t >= 120) {
      // Past a corner of the hexagon a particle falls back to the centre.
      const auto halfDegrees = static_cast<int32_t>((particleAngle[n] + 30 * particleSpin[n]) * 180 / kTwoPi);
      // One unit is 2 degrees, so 30 units are a corner's 60. The look ahead of 30 frames matches
      // the 30 frames of the fall, which brings the particle in as it reaches the corner. It turns
      // 1.44 to 1.8 degrees a frame, less than the 2 degree window, so it cannot step over one.
      if (halfDegrees % 30 == 0) particleFall[n] = particleRadius[n] / -30;
      if (t > 120 && particleRadius[n] < 1 && particleSprites[n] != 0) Pool(particleSprites[n]).drawGroup = 0;
    }
    MoveParticle(i);
  }
  SpawnRings(kDefGlowYellow);
  if (t == kOpenFrames) {
    if (nobra::Sprite* flash = SpawnGlow(16, kDefFlash, {0, 0, -0.01f}, mainSprite))
      nobra::SetSpriteScale(*flash, nobra::Vec2{12, 12}, nobra::Vec2{-0.75f, -0.75f}, nobra::Vec2{0, 0});
    FreeParticles();
    state = kGuarded;
    // Update adds 1 after this, so the guarded state begins at counter 0 and ShowSeal(false) runs.
    counter = -1;
  }
}

void BOSS_MORVE_SEGMENT::RunBroken(float v) {
  const int32_t t = counter;
  Pool(hitSprites[0]).scale = {8 * v, 8 * v};
  Pool(mainSprite).scale = {3 * v, 3 * v};
  if (t == 0) {
    ShowSeal(true);
    // A sixteenth of the present radius per frame, over the 16 moves of frames 0 to 15, ends at
    // the centre whatever the radius was when the blow fell: 44 gives -2.75 a frame. FreeParticles
    // follows at frame 16.
    for (int32_t i = 0; i < kParticles; ++i)
      particleFall[static_cast<size_t>(i)] = particleRadius[static_cast<size_t>(i)] * -1.0f / 16;
    for (int32_t n = 0; n < 32; ++n) {
      nobra::Sprite* line = SpawnGlow(30, kDefSparkLine, {0, 0, 0}, mainSprite);
      if (!line) continue;
      SetSpriteAngle(*line, static_cast<float>(n) * kTwoPi / 32);
      nobra::SetSpriteScale(*line, nobra::Vec2{1, 1}, nobra::Vec2{1.0f / 60, -1.0f / 30}, nobra::Vec2{10, 0});
      line->color.a = 0.5f;
      line->speed = 4;
      line->speedDelta = -4.0f / 30;
      line->speedTarget = 0;
    }
    // With no collision word the circle meets nothing more, but the sprite stays, since its size
    // is still written each frame.
    Pool(hitSprites[0]).collisionWord = 0;
    StartEffectSound(kSeReflect);
    for (uint32_t piece : decorSprites)
      if (piece != 0) nobra::SetSpriteDef(Pool(piece), kDefSealPieceBroken);
  }
  if (t <= 15)
    for (int32_t i = 0; i < kParticles; ++i) MoveParticle(i);
  if (t == 16) FreeParticles();
  // The light grows to 8 by frame 76, is flat by frame 92 and is drawn in by frame 124; each step
  // takes at most 16 frames and ends before the next begins.
  if (t == 60) {
    nobra::CurrentPos = {0, 0, 0};
    lightSprite = StartLightBandSprite(kDefLight);
    if (lightSprite != 0) {
      nobra::Sprite& light = Pool(lightSprite);
      light.parent = static_cast<int32_t>(mainSprite);
      nobra::SetSpriteScale(light, nobra::Vec2{0, 0}, nobra::Vec2{0.5f, 0.5f}, nobra::Vec2{8, 8});
      SetAdditive(light);
    }
    StartEffectSound(kSeWind);
  }
  if (lightSprite != 0) {
    nobra::Sprite& light = Pool(lightSprite);
    // It flattens into a line, then draws in to half its width.
    if (t == 76) nobra::SetSpriteScale(light, nobra::Vec2{8, 8}, nobra::Vec2{0, -0.5f}, nobra::Vec2{8, 0.02f});
    if (t == 108)
      nobra::SetSpriteScale(light, nobra::Vec2{8, 0.02f}, nobra::Vec2{-0.25f, 0.0125f}, nobra::Vec2{4, 0.2f});
  }
  SpawnRings(kDefSpark);
}

// A particle flickers and moves on its circle.
void BOSS_MORVE_SEGMENT::MoveParticle(int32_t i) {
  const auto n = static_cast<size_t>(i);
  const uint32_t sprite = particleSprites[n];
  if (sprite == 0) return;
  nobra::Sprite& s = Pool(sprite);
  s.color.a = R();
  particleRadius[n] += particleFall[n];
  particleAngle[n] += particleSpin[n];
  s.pos = {std::sin(particleAngle[n]) * particleRadius[n], std::cos(particleAngle[n]) * particleRadius[n], 0};
}

void BOSS_MORVE_SEGMENT::FreeParticles() {
  for (uint32_t& particle : particleSprites) {
    nobra::FreeSprite(static_cast<int32_t>(particle));
    // Cleared so that neither MoveParticle nor the destructor touches a slot that may by then
    // belong to another sprite.
    particle = 0;
  }
}

// A ring every 8th frame and a flash of the hexagon's corners every 16th,
// drawn behind the segment.
void BOSS_MORVE_SEGMENT::SpawnRings(int32_t flashDef) {
  if (counter % 8 == 0) {
    if (nobra::Sprite* ring = SpawnGlow(32, kDefStreak, {0, 0, 0.001f}, mainSprite)) {
      SetSpriteAngle(*ring, kPi / 6);
      nobra::FadeSpriteAlpha(*ring, 32, 1, 0);
      nobra::SetSpriteScale(*ring, nobra::Vec2{1, 1}, nobra::Vec2{1.0f / 15, 1.0f / 15}, nobra::Vec2{10, 10});
    }
  }
  if (counter % 16 != 0) return;
  // Depth and turn are written in the segment's world terms into the child's
  // own fields, so the flashes sit deep behind it and turn by the ring angle
  // twice.
  const float ringAngle = Pool(mainSprite).angle;
  for (int32_t j = 0; j < 6; ++j) {
    const float a = static_cast<float>(j) * kTwoPi / 6 + kPi / 6;
    for (const float reach : {24.0f, 12.0f}) {
      nobra::Sprite* corner = SpawnGlow(32, flashDef, {std::sin(a) * reach, std::cos(a) * reach, 0.6f}, mainSprite);
      if (!corner) continue;
      SetSpriteAngle(*corner, ringAngle + kPi / 15);
      nobra::FadeSpriteAlpha(*corner, 32, 1, 0);
      nobra::SetSpriteScale(*corner, nobra::Vec2{0.5f, 0.5f}, nobra::Vec2{0.05f, 0.05f}, nobra::Vec2{10, 10});
    }
  }
}

void BOSS_MORVE_SEGMENT::TestContacts() { TestContactsThrowingPlayerAfterCooldown(*this, kThrow); }

// Strength does not matter: a guarded segment loses nothing, and a single blow breaks an open one.
// The sun blast and the stamp do neither. A broken segment falls through both branches.
void BOSS_MORVE_SEGMENT::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other || !(Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack)) return;
  const int32_t kind = other->attackKind();
  if (kind == kAttackSunBlast || kind == kAttackStamp) return;
  if (state == kGuarded) {
    flashFrames = -kGuardFlash;
    // The attack's life serves as the number of frames before the segment can be struck again.
    hitCooldown = other->life;
    StartEffectSound(kSeGuard);
  } else if (state == kOpen) {
    hitCooldown = other->life;
    state = kBroken;
    counter = 0;
  }
}
