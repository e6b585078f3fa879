// BOSS_MORVE_NEM: the summoned fighter.
#include "bosses/morve/morve_fighter.h"

#include <cmath>

#include "bosses/morve/morve.h"
#include "bosses/morve/morve_parts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "platform/crt_random.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

using namespace morve;

namespace {

// A player attack takes its own power off this, while a touch of category 0x80 empties it at once.
constexpr int32_t kLife = 200;
constexpr int32_t kPower = 30;
constexpr uint32_t kWordFighting = 0x830004;      // enemy body; meets the player, his attacks, 0x80
constexpr uint32_t kWordFinalVolleys = 0x800004;  // only 0x80 still reaches it
constexpr float kBodyScale = 2;
constexpr int32_t kAppearFrames = 120;
constexpr int32_t kShownAt = 60;
constexpr int32_t kCycle = 600;
// OnContact only lowers life. Update turns that into the dying phase on its next run, and Die then
// writes this value to state.
constexpr int32_t kStateDying = 255;  // the state word once dying (its phase is kDying)
constexpr int32_t kFlashFrames = 30;
constexpr float kThrow = 8;

nobra::Sprite& Pool(uint32_t index) { return nobra::SpritePool[index]; }

// Glows that drift in halfway toward a point (the appearance) or all the way
// (the sparks of a cycle).
void DriftInward(nobra::Sprite& s, float angle, float distance, int32_t frames, float size) {
  // The glow already stands at this angle and distance from the centre, so a negative speed along
  // the same angle carries it back in. With distance 60 and frames 120 it moves 0.5 a frame, which
  // is 30 units in the 60 frames its effect slot lasts.
  SetSpriteAngle(s, angle);
  s.speed = -distance / static_cast<float>(frames);
  s.speedDelta = 0;
  s.scale = {size, size};
  nobra::FadeSpriteAlpha(s, 30, 0, 1);
}

}  // namespace

// Without a main sprite the constructor stops early and counted_ stays false, so the boss's
// fighterCount is not raised for a fighter that has no picture.
BOSS_MORVE_NEM::BOSS_MORVE_NEM(float worldX, float worldY, BOSS_MORVE* owner) : WithHitTimers<OBJ_STATUS>(1) {
  boss = ObjRef::Of(owner);
  life = kLife;
  power = kPower;
  x = worldX;
  y = worldY;
  hitCooldown = -1;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kDepthBody};
  nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), kDefFighter, 0, 1);
  nobra::Sprite& s = Pool(mainSprite);
  SetSpriteAngle(s, at.angle);
  s.scale = {kBodyScale * at.scale, kBodyScale * at.scale};
  // The body starts with alpha 0 and stays unseen until Appear raises it at frame 60.
  nobra::SetSpriteColor(s, {1, 1, 1, 0}, 0, nobra::ColorRGBA{1, 1, 1, 0});
  nobra::ComputeSpriteTransform(s, true);
  if (owner) {
    owner->fighterCount += 1;
    counted_ = true;
  }
}

// A fighter killed while appearing still holds its light, because Die does not free it. Appear
// zeroes lightSprite when it frees the light itself, so the same slot is not given back twice.
BOSS_MORVE_NEM::~BOSS_MORVE_NEM() { nobra::FreeSprite(static_cast<int32_t>(lightSprite)); }

// Gives null once the boss can no longer be reached, so test the result before reading from it.
BOSS_MORVE* BOSS_MORVE_NEM::Boss() const { return boss.getAs<BOSS_MORVE>(); }

// The checks for death and stage come before the switch, so a change of phase takes effect in the
// same frame. Die returns early and skips the hit flash.
void BOSS_MORVE_NEM::Update() {
  if (life <= 0 && phase < kDying) {
    phase = kDying;
    counter = 0;
  }
  const uint8_t stage = FinalFightStage();
  // A fighter still appearing finishes that first and turns on a later frame. The first final
  // volley waits for counter 180, so starting at -320 delays it 500 frames in stage 5, against 180
  // in stage 6.
  if ((stage == 5 || stage == 6) && phase == kFighting) {
    phase = kFinalVolleys;
    counter = stage == 5 ? -320 : 0;
    hitCooldown = 0;
    Pool(mainSprite).collisionWord = kWordFinalVolleys;
  }
  if (stage == 7 && phase < kDying) {
    phase = kDying;
    counter = 0;
  }
  switch (phase) {
    case kAppearing:
      Appear();
      break;
    case kFighting:
      Fight();
      break;
    case kFinalVolleys:
      FireFinalVolleys();
      break;
    case kDying:
      Die();
      return;
    default:
      break;
  }
  // Bit 1 of the countdown switches the colour: 30 is red, 29 and 28 white, 27 and 26 red, and so
  // on. The last value, 1, gives white, so the body is left in its normal colour.
  if (flashFrames != 0) {
    nobra::Sprite& s = Pool(mainSprite);
    s.color = (flashFrames & 2) ? nobra::ColorRGBA{1, 0, 0, 1} : nobra::ColorRGBA{1, 1, 1, 1};
    s.fadeFrames = 0;
    flashFrames -= 1;
  }
}

// Light gathers where it will stand, glows drift in, and at 60 it shows
// itself; it can neither touch nor be touched until 120.
void BOSS_MORVE_NEM::Appear() {
  hitCooldown = -1;
  const int32_t t = counter;
  const float s = ProjectToRing(x, y).scale;
  nobra::Sprite& body = Pool(mainSprite);
  if (lightSprite != 0) {
    // The light's alpha is a parabola around frame 60: about 0.03 at frame 6, 1 at frame 60, and
    // below zero again from frame 115. This block stands before the one that creates the light, so
    // a new light keeps alpha 0 for its first frame.
    const float d = static_cast<float>(t - 60);
    nobra::Sprite& light = Pool(lightSprite);
    light.color.a = (3000 - d * d) / 3000;
    light.fadeFrames = 0;
    if (t == kAppearFrames) {
      nobra::FreeSprite(static_cast<int32_t>(lightSprite));
      lightSprite = 0;
    }
  }
  if (t == 0) {
    nobra::CurrentPos = {body.pos.x, body.pos.y, kDepthLight};
    lightSprite = StartLightBandSprite(kDefFighterLight);
    if (lightSprite != 0) {
      nobra::Sprite& light = Pool(lightSprite);
      light.scale = {8 * s, 8 * s};
      SetSpriteAngle(light, R() * kTwoPi);
      light.color = {0, 0, 0, 0};
      light.fadeFrames = 0;
    }
    // Eight glows of each kind. The angle that places a glow is also handed to DriftInward, which
    // needs the two to match for the glow to head for the body.
    for (int32_t def : {kDefFlash, kDefStreak}) {
      for (int32_t n = 0; n < 8; ++n) {
        nobra::Sprite* glow = SpawnEffect(60);
        if (!glow) continue;
        const float a = R() * kTwoPi;
        const float d = R() * 60 * s;
        nobra::CurrentPos = {body.pos.x + std::sin(a) * d, body.pos.y + std::cos(a) * d, kDepthBurst};
        nobra::InitSprite(*glow, def, 0, 1);
        SetAdditive(*glow);
        DriftInward(*glow, a, d, 120, (R() + 0.5f) * 2 * s);
      }
    }
  }
  if (t == kShownAt) {
    body.color.a = 1;
    body.fadeFrames = 0;
    if (nobra::Sprite* flash = SpawnGlow(16, kDefFlash, {body.pos.x, body.pos.y, kDepthShot})) {
      nobra::SetSpriteScale(*flash, nobra::Vec2{6 * s, 6 * s}, nobra::Vec2{-6 * s / 16, -6 * s / 16},
                            nobra::Vec2{0, 0});
    }
  }
  // The counter is set to -1 because the increment below brings it to 0, and Fight must see frame
  // 0 to start its sparks.
  if (t == kAppearFrames) {
    phase = kFighting;
    counter = -1;
    hitCooldown = 0;
    body.collisionWord = kWordFighting;
  }
  counter += 1;
}

void BOSS_MORVE_NEM::Fight() {
  const int32_t t = counter;
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& body = Pool(mainSprite);
  body.pos = {at.screenX, at.screenY, body.pos.z};
  body.scale = {kBodyScale * at.scale, kBodyScale * at.scale};
  SetSpriteAngle(body, at.angle);
  const float dy = gamePlayer.y - y;
  // Within 30 units of the player's height it stays put. Beyond that the step grows with the
  // distance: 130 units away gives 100 * 130 / 10000 = 1.3 a frame, with the sign of dy choosing
  // the direction.
  if (std::fabs(dy) - 30 > 0) y += (std::fabs(dy) - 30) * dy / 10000;

  // These positions are local to the body, which is set as the parent, so the sparks follow the
  // fighter as it moves.
  if (t == 0) {
    for (int32_t n = 0; n < 32; ++n) {
      nobra::Sprite* spark = SpawnEffect(60);
      if (!spark) continue;
      const int32_t def = kDefSparkKind + platform::crtRand() % 7;
      const float d = R() * 60;
      const float a = R() * kTwoPi;
      nobra::CurrentPos = {std::sin(a) * d, std::cos(a) * d, -0.3f};
      nobra::InitSprite(*spark, def, 0, 1);
      spark->parent = static_cast<int32_t>(mainSprite);
      SetAdditive(*spark);
      DriftInward(*spark, a, d, 60, R() + 0.5f);
    }
  }
  const BOSS_MORVE* owner = Boss();
  // Six shots a sixth of a turn apart, with one random angle turning the whole ring. They are
  // skipped when the boss is gone or in its phase 0.
  if (t == 60 && owner && owner->phase() != 0) {
    const float b = R() * kTwoPi;
    for (int32_t k = 0; k < 6; ++k) SpawnObject<BOSS_MORVE_NEM_CORESHOT>(x, y, static_cast<float>(k) * kTwoPi / 6 + b);
    StartEffectSound(kSePower);
  }
  if (t == 180) {
    FireLaser(true, 30);
    FireLaser(false, 30);
  }
  // Six single lasers at 300, 330 and so on to 450, taking turns: the player at 300, the boss at
  // 330, the player at 360.
  if (t >= 300 && t <= 450 && t % 30 == 0) FireLaser(((t - 300) / 30) % 2 == 0, 10);
  // The target is chosen once and kept in state for the whole volley. It must be set before the
  // next check, since the first of the eight lasers is made in this same frame.
  if (t == 500) state = PlayerIsNearer() ? kAimAtPlayer : kAimAtBoss;
  // The eight lasers of the volley all fire at 580.
  if (t >= 500 && t <= 556 && t % 8 == 4) FireLaser(state == kAimAtPlayer, 580 - t);
  if (t == kCycle) counter = -1;
  counter += 1;
}

void BOSS_MORVE_NEM::FireFinalVolleys() {
  const int32_t t = counter;
  // Four lasers, at 180, 220, 260 and 300. The counter is not wrapped in this phase, so each
  // volley is fired once.
  if (t >= 180 && t <= 300 && t % 40 == 20) FireLaser(false, 10);
  // The nine lasers all fire at 671.
  if (t >= 480 && t <= 544 && t % 8 == 0) FireLaser(false, 671 - t);
  counter += 1;
}

// The whole burst, the sounds and the removal happen in one call. Sizes and speeds are multiplied
// by the body's scale, so the burst matches the fighter's size on the ring.
void BOSS_MORVE_NEM::Die() {
  hitCooldown = -1;
  state = kStateDying;
  const nobra::Sprite& body = Pool(mainSprite);
  const nobra::Vec3 at{body.pos.x, body.pos.y, kDepthBurst};
  const float size = body.scale.x;
  for (int32_t n = 0; n < 15; ++n) {
    nobra::Sprite* s = SpawnGlow(30, kDefFlash, at);
    if (!s) continue;
    const float k = (R() + 0.4f) * size;
    nobra::SetSpriteScale(*s, nobra::Vec2{k, k}, nobra::Vec2{-k / 30, -k / 30}, nobra::Vec2{0, 0});
    const float v = (R() * 10 + 2) * size;
    // The flash slows to a stop after 20 frames and then slips back toward the centre for its last
    // 10, while its scale shrinks to nothing over the same 30.
    s->speed = v;
    s->speedDelta = -v / 20;
    s->speedTarget = -v;
    SetSpriteAngle(*s, R() * kTwoPi);
  }
  for (int32_t n = 0; n < 15; ++n) {
    nobra::Sprite* s = SpawnGlow(30, kDefFighterShard, at);
    if (!s) continue;
    const float k = (R() + 0.4f) * size;
    s->scale = {k, k};
    const float c = R() * kTwoPi;
    const float v = (R() * 10 + 2) * size;
    // Shards move by vel instead of speed, which leaves the sprite's angle free for a random tilt
    // unrelated to the flight.
    s->vel = {std::sin(c) * v, std::cos(c) * v, 0};
    s->spin = (R() - 0.5f) * kTwoPi / 30;
    nobra::FadeSpriteAlpha(*s, 30, 1, 0);
    SetSpriteAngle(*s, R() * kTwoPi);
  }
  if (nobra::Sprite* ring = SpawnGlow(30, kDefBurstRing, at)) {
    nobra::SetSpriteScale(*ring, nobra::Vec2{0, 0}, nobra::Vec2{0.5f * size, 0.5f * size},
                          nobra::Vec2{5 * size, 5 * size});
    nobra::FadeSpriteAlpha(*ring, 30, 1, 0);
    SetSpriteAngle(*ring, R() * kTwoPi);
  }
  StartEffectSound(kSeCrash);
  StartEffectSound(kSeBreak);
  counter += 1;
  // Clearing counted_ along with the subtraction keeps one fighter from being taken off the boss's
  // count twice.
  if (counted_) {
    if (BOSS_MORVE* owner = Boss()) owner->fighterCount -= 1;
    counted_ = false;
  }
  alive = 0;
}

void BOSS_MORVE_NEM::FireLaser(bool atPlayer, int32_t delay) {
  SpawnObject<BOSS_MORVE_NEM_CORELASER>(this, atPlayer, Boss(), delay);
}

// Straight-line distances with x the short way round the ring; a tie goes
// to the boss.
bool BOSS_MORVE_NEM::PlayerIsNearer() const {
  const BOSS_MORVE* owner = Boss();
  // With no boss to compare against, the volley goes to the player.
  if (!owner) return true;
  const float px = WrapDeltaX(x, gamePlayer.x);
  const float py = gamePlayer.y - y;
  const float bx = WrapDeltaX(x, owner->x);
  const float by = owner->y - y;
  return std::hypot(px, py) < std::hypot(bx, by);
}

void BOSS_MORVE_NEM::TestContacts() { TestContactsThrowingPlayerAfterCooldown(*this, kThrow); }

void BOSS_MORVE_NEM::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & kCatPlayerAttack) {
    const int32_t kind = other->attackKind();
    // Any cooldown other than 0 refuses the blow, including the -1 held while appearing and dying.
    // This return also skips the category 0x80 check below.
    if (kind == kAttackSunBlast || kind == kAttackStamp || hitCooldown != 0) return;
    life -= other->power;
    flashFrames = kFlashFrames;
    // The wait before the next blow is taken from the attack's own life value.
    hitCooldown = other->life;
  }
  if (categories & kCatBossStrike) life = 0;
}
