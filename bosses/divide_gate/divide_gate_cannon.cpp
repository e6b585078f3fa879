/*
 * Plays whatever pattern the cannon's command names, at the place its x and y give on the ring.
 * Each update wraps x, handles a cannon shot dark, places the picture, runs the pattern and last
 * applies the hit flash. The five charged patterns fire once and set the command back to idle;
 * beams, breakers and flames run on until the command changes. The field flashFrames serves two
 * ends: above 0 it counts a hit flash down, below 0 it is the clock of the dark spell.
 */
#include "bosses/divide_gate/divide_gate_cannon.h"

#include <cmath>

#include "bosses/divide_gate/divide_gate_shots.h"
#include "core/world/bombl_obj.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "guardians/fight_frame.h"

namespace {

constexpr int32_t kDefCannon = 372;
constexpr uint32_t kWordCannon = 0x43000C;
constexpr float kDepthCannon = 0.59f;
// Used both as an offset inside the picture, for effects, and as a world offset, for shots. The
// picture reaches 120 - 40 = 80 below the cannon's point, so the muzzle lies 10 short of its lower
// edge.
constexpr float kMuzzleY = 70;
constexpr int32_t kFireFrame = 60;
constexpr int32_t kChargeFrames = 40;
constexpr int32_t kDyingBlast = 256;
constexpr int32_t kDefBlueGlow = 306;
constexpr int32_t kDefRedGlow = 305;
constexpr int32_t kDefDyingFlash = 335;
constexpr float kBeamPieceGap = 50;
constexpr int32_t kBeamPieces = 12;

// An additive effect hung on the cannon at the muzzle.
nobra::Sprite* MuzzleEffect(uint32_t parent, int32_t frames, int32_t def, float localX, float localY) {
  const int32_t index = SpawnEffectSprite(frames, def, 1, {localX, localY, kDepthDebris});
  if (index == 0) return nullptr;
  nobra::Sprite& e = nobra::SpritePool[index];
  e.parent = static_cast<int32_t>(parent);
  SetAdditive(e);
  return &e;
}

}  // namespace

// The picture hangs below the cannon's point: its origin is 40 pixels under
// the top of the 80 x 120 cell, not at the middle.
void DefineCannonPicture() { DefineRoomSpriteAt({kDefCannon, 0, 480, 80, 120, 30, 0}, 40, 40); }

BOSS_DIVIDEGATE_CANNON::BOSS_DIVIDEGATE_CANNON() : WithHitTimers<ESHOT_OBJ>(1) {
  DefineCannonPicture();
  if (!AcquireMainSprite()) {
    // Sprite 0 marks a cannon that could not be set up: Update and TestContacts then return at
    // once.
    mainSprite = 0;
    return;
  }
  hitSprites[0] = mainSprite;
  nobra::InitSprite(nobra::SpritePool[mainSprite], kDefCannon, kWordCannon, 1);
  x = y = 0;
  life = kFirstLife;
  power = 30;
  counter = 0;
  flashFrames = 0;
  hitCooldown = 1;
  state = 0;
  halfWidth = halfHeight = 20;
}

float BOSS_DIVIDEGATE_CANNON::RingAngle() const { return x / RingRadius(); }

void BOSS_DIVIDEGATE_CANNON::TestContacts() {
  if (mainSprite == 0) return;
  // Touching a cannon never hurts the player: only objects are tested.
  TestObjectContactsAfterCooldown(*this);
}

// An attack takes its power off the cannon's life, and its own life becomes the cooldown, so a
// longer-lived attack holds off the next hit for longer. Life may fall below 0; Update acts on it
// in the next frame.
void BOSS_DIVIDEGATE_CANNON::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other || !(Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack) || hitCooldown != 0) return;
  life -= other->power;
  flashFrames = kHitFlashLength;
  hitCooldown = other->life;
}

void BOSS_DIVIDEGATE_CANNON::Update() {
  if (mainSprite == 0) return;
  x = WrapIntoRing(x, static_cast<float>(RingCircumference()));
  // Life stays at or below 0 for the whole dark spell, so this call comes back each frame until
  // RunDark restores it. A dying command takes over even from a dark cannon.
  if (life <= 0 && pattern() != kCannonDying) RunDark();
  // Placed by hand: state bit 0 means dark here, not facing left.
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.pos = {at.screenX, at.screenY, kDepthCannon};
  SetSpriteAngle(s, at.angle);
  s.scale = {at.scale, at.scale};
  // Must follow the placement, because RunDying shakes the position just written.
  RunPattern();
  if (flashFrames > 0) {
    // Two frames red, two frames white: 3 and 2 are red, 1 is white, so a flash that runs out
    // leaves the cannon in its normal colour.
    nobra::SetSpriteColor(s, (flashFrames & 2) ? nobra::ColorRGBA{1, 0, 0, 1} : nobra::ColorRGBA{1, 1, 1, 1}, 0);
    flashFrames -= 1;
  }
}

// Counts flashFrames from -kDarkFrames up to 0, then revives the cannon with kRevivedLife. State
// bit 0 makes sure the clock is set only once. The command is put back to idle in each dark frame,
// before RunPattern reads it, so an order written meanwhile is dropped.
void BOSS_DIVIDEGATE_CANNON::RunDark() {
  if (!(state & 1)) {
    flashFrames = -kDarkFrames;
    state |= 1;
  }
  flashFrames += 1;
  command = CannonCommand(kCannonIdle, variant());
  // OnContact turns hits away while this is not 0; a hit would overwrite flashFrames and with it
  // the dark clock.
  hitCooldown = 1;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // True only in the first dark frame, as the clock has just been set and raised by one.
  if (flashFrames == -(kDarkFrames - 1)) {
    nobra::SetSpriteColor(s, {1, 1, 1, 1}, 4, nobra::ColorRGBA{0, 0, 0, 1});
    // The placement writes the ring scale every frame, so this tween only
    // ever gets its first step: the cannon stays that little bit squashed.
    const float k = s.scale.x;
    nobra::SetSpriteScale(s, std::nullopt, nobra::Vec2{-k / 30, k / 15}, nobra::Vec2{0, 4 * k});
    SpawnDeathBurstPieces(*this, kDefDebris);
  }
  // The last 60 frames fade back from black to white, so full colour returns together with life.
  if (flashFrames == -60) nobra::SetSpriteColor(s, {0, 0, 0, 1}, 60, nobra::ColorRGBA{1, 1, 1, 1});
  if (flashFrames == 0) {
    state = 0;
    life = kRevivedLife;
  }
}

// Shows the charge before a shot: one glow at count 0 that fades in over 45 frames, and two sparks
// a frame until count 40. A pattern that starts with the counter already running gets no glow.
void BOSS_DIVIDEGATE_CANNON::ChargeUp(int32_t glowDef) {
  if (counter == 0) {
    if (nobra::Sprite* glow = MuzzleEffect(mainSprite, 60, glowDef, 0, kMuzzleY)) {
      glow->scale = {4, 4};
      nobra::SetSpriteColor(*glow, {1, 1, 1, 0}, 45, nobra::ColorRGBA{1, 1, 1, 1});
    }
  }
  if (counter >= kChargeFrames) return;
  for (int i = 0; i < 2; ++i) {
    const float r = RandUnit() * 60;
    const float a = RandUnit() * kTwoPi;
    nobra::Sprite* spark = MuzzleEffect(mainSprite, 20, glowDef, r * std::sin(a), r * std::cos(a) + kMuzzleY);
    if (!spark) continue;
    SetSpriteAngle(*spark, a);
    spark->speed = 0;
    // The pull grows with the distance r, so near and far sparks cover the same share of their
    // way. At r = 60 it is -0.225 a frame, or -4.5 after 20 frames, far from the limit of -60.
    spark->speedDelta = -1.5f * r / 400;
    spark->speedTarget = -r;
    const float q = (RandUnit() + 0.4f) * 0.5f;
    spark->scale = {q, 2 * q};
    nobra::SetSpriteColor(*spark, {1, 1, 1, 0}, 5, nobra::ColorRGBA{1, 1, 1, 1});
  }
}

void BOSS_DIVIDEGATE_CANNON::FireMuzzleFlash(float scale) {
  // A flash lasts 8 frames and a new one comes every 4, so two overlap and the muzzle never goes
  // dark between them.
  if (counter % 4 != 0) return;
  nobra::Sprite* f = MuzzleEffect(mainSprite, 8, variant() ? kDefBlueGlow : kDefBurstParticle, 0, kMuzzleY);
  if (!f) return;
  f->scale = {scale, scale};
  nobra::SetSpriteColor(*f, {1, 1, 1, 1}, 8, nobra::ColorRGBA{1, 1, 1, 0});
}

void BOSS_DIVIDEGATE_CANNON::FireSparkle() {
  if (counter % 2 != 0) return;
  nobra::Sprite* f = MuzzleEffect(mainSprite, 20, variant() ? kDefBlueGlow : kDefBurstParticle, 0, kMuzzleY);
  if (!f) return;
  SetSpriteAngle(*f, RandUnit() * kTwoPi);
  f->speed = 3;
  // Shrinks to nothing just as its 20 frames end: 2 / 0.1 and 4 / 0.2 are both 20.
  nobra::SetSpriteScale(*f, nobra::Vec2{2, 4}, nobra::Vec2{-0.1f, -0.2f}, nobra::Vec2{0, 0});
}

// Runs after the counter has been raised, so the shot at 60 is followed by the reset in the same
// update. The variant is kept in the idle command.
void BOSS_DIVIDEGATE_CANNON::EndPattern() {
  if (counter == kFireFrame + 1) {
    counter = 0;
    command = CannonCommand(kCannonIdle, variant());
  }
}

// Each pattern reads the counter before it is raised, so its first frame sees 0 if the counter was
// cleared. World positions for shots use the muzzle, while effects use the cannon's sprite.
void BOSS_DIVIDEGATE_CANNON::RunPattern() {
  const uint8_t v = variant();
  const float a = RingAngle();
  const float mx = x, my = y + kMuzzleY;
  const int32_t plainGlow = v ? kDefBlueGlow : kDefBurstParticle;
  const int32_t breakerGlow = v ? kDefRedGlow : kDefBlueGlow;
  switch (pattern()) {
    case kCannonFan:
      ChargeUp(plainGlow);
      if (counter == kFireFrame)
        for (float speed : {4.0f, 5.0f, 6.0f, 7.0f}) SpawnObject<BOSS_DIVIDEGATE_NORMALSHOT>(mx, my, a, speed, v);
      break;
    case kCannonAimed:
      ChargeUp(plainGlow);
      if (counter == kFireFrame) SpawnObject<BOSS_DIVIDEGATE_AIMSHOT>(mx, my, a, 8.0f, v);
      break;
    case kCannonSpread:
      ChargeUp(plainGlow);
      if (counter == kFireFrame)
        for (float turn : {0.0f, kPi / 4, -kPi / 4}) SpawnObject<BOSS_DIVIDEGATE_NORMALSHOT>(mx, my, a + turn, 5.0f, v);
      break;
    case kCannonAimed3:
      ChargeUp(plainGlow);
      if (counter == kFireFrame) SpawnObject<BOSS_DIVIDEGATE_AIMSHOT2>(mx, my, a, 6.0f, v);
      break;
    case kCannonStar:
      ChargeUp(plainGlow);
      // One frame ahead of the other charged patterns.
      if (counter == kFireFrame - 1) SpawnObject<BOSS_DIVIDEGATE_AIMSHOT3>(mx, my, a, 6.0f, v);
      break;
    case kCannonWarnBeam:
    case kCannonBeam:
      FireMuzzleFlash(pattern() == kCannonBeam ? 6.0f : 4.0f);
      if (pattern() == kCannonBeam) FireSparkle();
      // The twelve pieces are made at count 0 only, from y + 100 to y + 650. Changing from the
      // warning beam to the full one with the counter left running makes no new pieces.
      if (counter == 0)
        for (int k = 0; k < kBeamPieces; ++k)
          SpawnObject<BOSS_DIVIDEGATE_LASER>(x, y + 100 + kBeamPieceGap * static_cast<float>(k), a, this);
      break;
    case kCannonBreakers:
    case kCannonBreakers10:
      ChargeUp(breakerGlow);
      // 60 divides by both 15 and 10, so each kind fires its first shot at count 60; then come 75
      // and 90, or 70 and 80.
      if (counter >= kFireFrame && counter % (pattern() == kCannonBreakers ? 15 : 10) == 0)
        SpawnObject<BOSS_DIVIDEGATE_BREAKSHOT>(mx, my, a, 4.0f, v);
      break;
    case kCannonDrizzle:
    case kCannonTorrent:
      if (counter % 2 == 0) {
        const bool torrent = pattern() == kCannonTorrent;
        if (torrent) StartGuardedSound(kSeShotBurst, kOnceShotBurst);
        SpawnObject<BOSS_DIVIDEGATE_FIRESHOT>(mx, my, a + static_cast<float>(counter) * kTwoPi / 30,
                                              torrent ? 12.0f : 2.0f, torrent ? 20.0f : 4.0f, v, this);
      }
      break;
    case kCannonDying:
      RunDying();
      // RunDying raises the counter itself; going on to the shared step below would count each
      // frame twice.
      return;
    default:
      return;  // idle: the counter stands still
  }
  counter += 1;
  switch (pattern()) {
    case kCannonFan:
    case kCannonAimed:
    case kCannonSpread:
    case kCannonAimed3:
    case kCannonStar:
      EndPattern();
      break;
    default:
      break;
  }
}

// Shakes the cannon in red up to count 255, blows it up at 256 and leaves it black, still shaking.
// It goes by whatever the counter holds on entry: from 20, the red part lasts 236 frames.
void BOSS_DIVIDEGATE_CANNON::RunDying() {
  // Cleared in each frame so that the hit flash in Update cannot paint over the colours set here.
  flashFrames = 0;
  hitCooldown = 1;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const float k = s.scale.x;
  // Up to 10 ring scales either way, added to a position that Update writes afresh each frame, so
  // the shaking never adds up to a drift.
  s.pos.x += (RandUnit() - 0.5f) * 20 * k;
  s.pos.y += (RandUnit() - 0.5f) * 20 * k;
  if (counter < kDyingBlast) nobra::SetSpriteColor(s, {1, 0, 0, 1}, 0);
  if (counter == kDyingBlast) {
    SpawnObject<BOMBL_OBJ>(x, y);
    if (nobra::Sprite* flash = MuzzleEffect(mainSprite, 60, kDefDyingFlash, 0, 0)) {
      // The flash hangs on the cannon, so its depth is given as the difference from the cannon's
      // own.
      flash->pos.z = kDepthDebris - kDepthCannon;
      flash->scale = {4, 4};
      nobra::SetSpriteColor(*flash, {1, 1, 1, 1}, 60, nobra::ColorRGBA{0, 0, 0, 1});
      nobra::SetSpriteBlend(*flash, 3);
    }
    nobra::SetSpriteColor(s, {0, 0, 0, 1}, 0);
  }
  counter += 1;
}
