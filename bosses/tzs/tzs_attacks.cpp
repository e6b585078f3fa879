/*
 * Runs the boss's projectiles: gates and their shots, the opening thunder, moons and their shots,
 * and laser rows. A constructor sets the values, takes a sprite and ends the object at once if
 * there is none; after that Update works in world coordinates, projects what moves onto the ring
 * and tests the counter before stepping it, while TestContacts decides whom the object may touch.
 * OnContact records a blow in the cooldown, life or still frames, and the next Update acts on it.
 * Gates pass their variant to their shots through the state word, and moons pass on their spawn
 * point. An object ends by clearing alive, and its destructor frees the glow if it has one.
 */
#include "bosses/tzs/tzs_attacks.h"

#include <cmath>

#include "bosses/boss_effects.h"
#include "core/map/map_chip.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "objects/stage_sprites.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;

constexpr float kShotDepth = 0.4f;
constexpr float kGlowDepth = 0.1f - kShotDepth;  // the glows stand at depth 0.1
constexpr int32_t kDefGate = 309;
constexpr int32_t kDefMoon = 303;
constexpr int32_t kDefLaser = 340;
constexpr int32_t kDefGlowOfColour = 302;  // + colour kind
constexpr uint32_t kWordGate = 0x410028;
constexpr uint32_t kWordThunder = 0x10028;
constexpr uint32_t kWordMoon = 0x430008;
constexpr uint32_t kWordMoonShot = 0x10008;
constexpr uint32_t kWordLaser = 0x410028;
constexpr uint32_t kWordVanishingShot = 0x10028;  // still hurts, no longer struck

// Knock-back, life, power and half size of each class.
constexpr EnemyShotValues kGateValues{{8, -8, 30}, 0, 20, 5};
constexpr EnemyShotValues kGateShotValues{{4, -6, 15}, 1, 20, 4};
constexpr EnemyShotValues kThunderValues{{10, -12, 60}, 0, 10, 0};
constexpr EnemyShotValues kMoonValues{{4, -6, 15}, 0, 20, 4};
constexpr EnemyShotValues kMoonShotValues{{2, -2, 1}, 0, 3, 0};
constexpr EnemyShotValues kLaserValues{{8, -8, 60}, 0, 20, 0};

constexpr int32_t kSeStruck = 15;
constexpr int32_t kSeLaser = 25;

// Unpacks 0xAARRGGBB into channels from 0 to 1: 0xffff80e0 gives red 1, green 128/255 = 0.50, blue
// 224/255 = 0.88 and alpha 1.
constexpr ColorRGBA FromArgb(uint32_t argb) {
  return {static_cast<float>((argb >> 16) & 0xff) / 255.0f, static_cast<float>((argb >> 8) & 0xff) / 255.0f,
          static_cast<float>(argb & 0xff) / 255.0f, static_cast<float>(argb >> 24) / 255.0f};
}

struct VariantLook {
  uint32_t gateColour;
  uint32_t shotColour;
  uint32_t shotWord;
};
constexpr VariantLook kLooks[3] = {
    {0xffff80e0, 0xffff80c0, 0x10008},   // the player's attacks never reach it
    {0xff80ffe0, 0xff80ffc0, 0x430028},  // one blow destroys it
    {0xff8080ff, 0xff8080ff, 0x430028},  // a blow stops it
};
// A variant outside 0-2 takes the look of variant 0, so the table is never read out of bounds; the
// caller's state word keeps the raw value.
const VariantLook& LookOf(int32_t variant) { return kLooks[variant >= 0 && variant < 3 ? variant : 0]; }

// Index 0 stands for no sprite and gives null, so callers test the result before using it.
nobra::Sprite* SpriteAt(uint32_t index) { return index == 0 ? nullptr : nobra::GetSprite(static_cast<int32_t>(index)); }

// The main sprite, also the one hit sprite, at the ring projection of the
// world point, turned by `turn` from the ring, additive. The ring scale
// there; 0 with the object ended when the pool is full.
float StartAttackSprite(OBJ_STATUS& self, int32_t def, uint32_t word, float worldX, float worldY, float turn) {
  self.mainSprite = StartPartSprite(def, {0, 0, 0}, 0, word);
  // The constructors check alive after this call and return before they touch SpritePool, so slot
  // 0 is never written as if it were the attack's own.
  if (self.mainSprite == 0) {
    self.alive = 0;
    return 0;
  }
  self.hitSprites[0] = self.mainSprite;
  const RingPoint at = PlaceSpriteOnRing(self.mainSprite, worldX, worldY, kShotDepth, turn);
  SetAdditive(nobra::SpritePool[self.mainSprite]);
  return at.scale;
}

// The sprite at the ring projection of the point, turned by `angle` from the
// ring, scaled (sx, sy) times the ring scale; the ring scale.
float PlaceAttack(uint32_t sprite, float worldX, float worldY, float angle, float sx, float sy) {
  return PlaceSpriteOnRing(sprite, worldX, worldY, kShotDepth, angle, sx, sy).scale;
}

// A copy of the sprite fading out over `frames`.
nobra::Sprite* FadingCopy(uint32_t sprite, int32_t frames) {
  nobra::Sprite* copy = SpawnEffectCopy(sprite, frames);
  if (copy) nobra::FadeSpriteAlpha(*copy, frames, 1, 0);
  return copy;
}

// The player always; the others only while the cooldown is 0, which counts
// down once a pass.
void TestWithContactCooldown(OBJ_STATUS& self, int32_t& cooldown) {
  // The tests come before the step down, so a cooldown of 1 set in Update still blocks the other
  // objects in this pass and is 0 after it.
  TestContactsPlayerAlwaysObjectsWhenCool(self);
  if (cooldown > 0) cooldown -= 1;
}

// A blow's sparks at the attacker's sprite, sized by it.
void SparkAtAttacker(uint32_t attackerSprite, int32_t def, float size) {
  StartEffectSound(kSeStruck);
  if (const nobra::Sprite* a = SpriteAt(attackerSprite)) SpawnExplosionOf(def, a->pos.x, a->pos.y, size * a->scale.x);
}

// The category is read from the touching sprite's collision word, not from the object. A null
// object never counts, which is what lets OnContact read its life and power afterwards.
bool StruckByAttack(uint32_t otherSprite, const OBJ_STATUS* other) {
  return other && (Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack);
}

}  // namespace

// ---- BOSS_TZS_HEVENSGATE

BOSS_TZS_HEVENSGATE::BOSS_TZS_HEVENSGATE(float worldX, float worldY, float direction, int32_t variant)
    : ESHOT_OBJ(1), angle(direction) {
  SetUpEnemyShot(*this, worldX, worldY, kGateValues);
  state = variant;
  const float s = StartAttackSprite(*this, kDefGate, kWordGate, x, y, 0);
  if (!alive) return;
  nobra::Sprite& own = nobra::SpritePool[mainSprite];
  own.scale = {s, 2 * s};
  own.color = FromArgb(LookOf(variant).gateColour);
  glowSprite = AttachLight(mainSprite, kGlowDepth, 1);
}

BOSS_TZS_HEVENSGATE::~BOSS_TZS_HEVENSGATE() { nobra::FreeSprite(static_cast<int32_t>(glowSprite)); }

void BOSS_TZS_HEVENSGATE::Update() {
  if (counter % 8 == 4) SpawnObject<BOSS_TZS_HEVENSGATE_SHOT>(x, y, angle, state);
  // The trail copy is taken before the move, so it stays behind where the gate was.
  FadingCopy(mainSprite, 30);
  // Angle 0 runs along +y and pi/2 along +x, hence sine for x and cosine for y. All directions
  // here, and the atan2 in TurnTowardThePlayer, keep to this convention.
  x += 5 * std::sin(angle);
  y += 5 * std::cos(angle);
  PlaceAttack(mainSprite, x, y, angle, 1, 2);
  // A map with no wall on its way lets it go only as far as the margin.
  if (MapPointHits(x, y, CHIP_ENEMYSHOT) || OutsideMapRows(y)) alive = 0;
  counter += 1;
}

void BOSS_TZS_HEVENSGATE::TestContacts() { TestContactsAlways(*this); }

// ---- BOSS_TZS_HEVENSGATE_SHOT

BOSS_TZS_HEVENSGATE_SHOT::BOSS_TZS_HEVENSGATE_SHOT(float worldX, float worldY, float direction, int32_t kind)
    : WithHitTimers<ESHOT_OBJ>(1), angle(direction) {
  SetUpEnemyShot(*this, worldX, worldY, kGateShotValues);
  // The hang is the negative stretch of the counter; the turn falls on 0 and the flight on the
  // positive values.
  counter = -60;
  state = kind;
  // Fly renews this in each hanging frame; set here, it also covers a contact pass that comes
  // before the first Update.
  hitCooldown = 1;
  const VariantLook& look = LookOf(kind);
  const float s = StartAttackSprite(*this, kDefGate, look.shotWord, x, y, 0);
  if (!alive) return;
  nobra::Sprite& own = nobra::SpritePool[mainSprite];
  own.color = FromArgb(look.shotColour);
  // The size falls from 4s to 2s during the hang: 60 steps of -2s/60 take off 2s, leaving the size
  // that Fly keeps from counter 1 on.
  nobra::SetSpriteScale(own, Vec2{4 * s, 4 * s}, Vec2{-2 * s / 60, -2 * s / 60}, Vec2{2 * s, 2 * s});
  glowSprite = AttachLight(mainSprite, kGlowDepth, 1);
}

BOSS_TZS_HEVENSGATE_SHOT::~BOSS_TZS_HEVENSGATE_SHOT() { nobra::FreeSprite(static_cast<int32_t>(glowSprite)); }

void BOSS_TZS_HEVENSGATE_SHOT::Update() {
  // The wall state is tested first, so a variant 1 shot struck while it shrinks finishes shrinking
  // instead of starting to vanish. Variant 2 loses life to blows as well, but its life is never
  // tested.
  if (state == kAtWall)
    Shrink();
  else if (state == 1 && life <= 0)
    Vanish();
  else
    Fly();
}

// At a wall: it shrinks away in 30 frames where it stands, still harmful.
void BOSS_TZS_HEVENSGATE_SHOT::Shrink() {
  if (counter == 0) {
    const float s = PlaceAttack(mainSprite, x, y, angle, 2, 2);
    if (nobra::Sprite* own = SpriteAt(mainSprite))
      nobra::SetSpriteScale(*own, std::nullopt, Vec2{-2 * s / 30, -2 * s / 30}, Vec2{0, 0});
  }
  if (counter == 30) alive = 0;
  counter += 1;
}

// Destroyed by a blow: it blinks for 60 frames (still harmful, no longer
// struck), turns harmless and shrinks away in 16.
void BOSS_TZS_HEVENSGATE_SHOT::Vanish() {
  nobra::Sprite* own = SpriteAt(mainSprite);
  if (!own) {
    alive = 0;
    return;
  }
  // OnContact left stillFrames at 60 and here it counts up: 60 to 119 blinking, 120 to 135
  // shrinking, 136 the end. Changing the word in the first of these frames keeps a later blow from
  // setting the count back to 60.
  if (stillFrames == 60) own->collisionWord = kWordVanishingShot;
  const float s = RingScaleAt(y);
  PlaceSpriteOnRing(mainSprite, x, y, kShotDepth, angle);
  if (stillFrames < 120) {
    own->scale = {2 * s, 2 * s};
    if (stillFrames % 4 == 0) {
      // Bit 1 of a multiple of 4 is never set: the larger look never shows.
      const float k = (stillFrames & 2) ? 4 * s : 2 * s;
      if (nobra::Sprite* copy = SpawnEffectCopy(mainSprite, 2)) copy->scale = {k, k};
    }
  }
  if (stillFrames == 120) {
    own->collisionWord = 0;
    nobra::SetSpriteScale(*own, Vec2{2 * s, 2 * s}, Vec2{-2 * s / 16, -2 * s / 16}, Vec2{0, 0});
  }
  if (stillFrames == 136) alive = 0;
  stillFrames += 1;
}

void BOSS_TZS_HEVENSGATE_SHOT::Fly() {
  // TestContacts takes this back to 0 each pass, so it must be renewed for as long as the shot
  // hangs. From counter 0 on it is not, and blows begin to count.
  if (counter < 0) hitCooldown = 1;
  if (counter == 0) TurnTowardThePlayer();
  if (counter > 0 && stillFrames == 0) {
    x += 2 * std::sin(angle);
    y += 2 * std::cos(angle);
  }
  // Stepped after the movement test, so a blow's 60 costs 60 frames of movement. The counter runs
  // on meanwhile.
  if (stillFrames > 0) stillFrames -= 1;
  PlaceSpriteOnRing(mainSprite, x, y, kShotDepth, angle);
  nobra::Sprite* own = SpriteAt(mainSprite);
  // Up to counter 0 the shrink begun in the constructor drives the scale; writing it here sooner
  // would override that.
  if (counter > 0 && own) {
    const float s = RingScaleAt(y);
    own->scale = {2 * s, 2 * s};
    if (counter % 2 == 0) {
      if (nobra::Sprite* drift = FadingCopy(mainSprite, 30)) {
        // Up to a quarter turn either way, with a random speed of its own, so that the trail
        // scatters.
        SetSpriteAngle(*drift, drift->angle + (RandUnit() - 0.5f) * kPi);
        drift->speed = RandUnit();
      }
    }
  }
  if (MapPointHits(x, y, CHIP_ENEMYSHOT)) {
    state = kAtWall;
    // The step at the end brings this to 0, the value at which Shrink sets its starting scale.
    counter = -1;
  } else if (OutsideMapRows(y)) {
    alive = 0;
  }
  counter += 1;
}

// Once, at counter 0: a quarter turn toward the player's side of its line.
void BOSS_TZS_HEVENSGATE_SHOT::TurnTowardThePlayer() {
  // The x difference is wrapped, so a player just across the ring's seam does not count as far
  // away. The angle error is then folded into -pi to pi: with angle 3.0 and the player at -3.0,
  // the error -6.0 becomes 0.28 and the shot turns by +pi/2. Only the sign matters, so this is no
  // exact aim, and an error of 0 turns the negative way.
  const float d = WrapDeltaX(x, gamePlayer.x);
  const float a = std::atan2(d, gamePlayer.y - y);
  float e = std::fmod(a - angle, kTwoPi);
  if (e < 0) e += kTwoPi;
  if (e > kPi) e -= kTwoPi;
  angle += e > 0 ? kPi / 2 : -kPi / 2;
}

void BOSS_TZS_HEVENSGATE_SHOT::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!StruckByAttack(otherSprite, other) || hitCooldown != 0) return;
  // The attacker's life serves as its re-hit interval, so a longer one shields the shot for more
  // passes.
  hitCooldown = other->life;
  life -= other->power;
  stillFrames = 60;
  // The state word picks the colour: a shot at a wall sparks in 322.
  SparkAtAttacker(otherSprite, kDefGlowOfColour + 2 * state, 0.25f);
}

void BOSS_TZS_HEVENSGATE_SHOT::TestContacts() { TestWithContactCooldown(*this, hitCooldown); }

// ---- BOSS_TZS_THUNDER

BOSS_TZS_THUNDER::BOSS_TZS_THUNDER(float worldX, float worldY) : ESHOT_OBJ(1) {
  SetUpEnemyShot(*this, worldX, worldY, kThunderValues);
  // This counter runs down, so that counter / 120 can serve directly as the glow's alpha, from 1
  // to 0.
  counter = 120;
  const float s = StartAttackSprite(*this, kDefHitPoint, kWordThunder, x, y, 0);
  if (!alive) return;
  nobra::Sprite& own = nobra::SpritePool[mainSprite];
  // This large sprite is the harmful area and stays invisible; the flashes that are seen are
  // copies made in Update.
  own.scale = {60 * s, 60 * s};
  own.color.a = 0;
  glowSprite = AttachLight(mainSprite, kGlowDepth, 1.0f / 15);
}

BOSS_TZS_THUNDER::~BOSS_TZS_THUNDER() { nobra::FreeSprite(static_cast<int32_t>(glowSprite)); }

void BOSS_TZS_THUNDER::Update() {
  if (counter % 2 == 0) {
    if (nobra::Sprite* copy = SpawnEffectCopy(mainSprite, 2)) {
      const float s = RingScaleAt(y);
      // Copies last 2 frames and are made on even counters, so one follows another while bit 1
      // switches the size: 120 gives 8s, 118 gives 4s. Each needs its alpha set to 1 because the
      // sprite it copies has alpha 0.
      const float k = (counter & 2) ? 4 * s : 8 * s;
      copy->color.a = 1;
      copy->fadeFrames = 0;
      copy->scale = {k, k};
    }
  }
  // Counters 120 to 111 are the ten harmful frames; the zero word then ends all contact while the
  // flashes go on.
  if (counter == 110)
    if (nobra::Sprite* own = SpriteAt(mainSprite)) own->collisionWord = 0;
  if (nobra::Sprite* glow = SpriteAt(glowSprite)) {
    glow->color.a = static_cast<float>(counter) / 120;
    glow->fadeFrames = 0;
  }
  if (counter == 0) alive = 0;
  counter -= 1;
}

void BOSS_TZS_THUNDER::TestContacts() { TestContactsAlways(*this); }

// ---- BOSS_TZS_MOON

BOSS_TZS_MOON::BOSS_TZS_MOON(float worldX, float worldY, float direction, uint8_t turnWay)
    : WithHitTimers<ESHOT_OBJ>(1), angle(direction), posX(worldX), posY(worldY), turn(turnWay) {
  // x and y stay at the spawn point for the moon's whole life, while posX and posY travel.
  // Anything about where the moon is now must use the second pair.
  SetUpEnemyShot(*this, worldX, worldY, kMoonValues);
  const float s = StartAttackSprite(*this, kDefMoon, kWordMoon, x, y, 0);
  if (!alive) return;
  nobra::SpritePool[mainSprite].scale = {s, 2 * s};
  glowSprite = AttachLight(mainSprite, kGlowDepth, 1);
}

BOSS_TZS_MOON::~BOSS_TZS_MOON() { nobra::FreeSprite(static_cast<int32_t>(glowSprite)); }

void BOSS_TZS_MOON::Update() {
  const float side = turn == 1 ? 1.0f : -1.0f;
  if (stillFrames == 0) {
    // Speed grows by 1/15 a frame to about 8, which takes 120 frames, and the direction turns by
    // pi/60 a frame, a full circle in 120 frames. The radius is speed / (pi/60), about 19 pixels
    // at speed 1 and 153 at speed 8, so the path spirals outward.
    posX += speed * std::sin(angle);
    posY += speed * std::cos(angle);
    if (speed < 8) speed += 1.0f / 15;
    if (counter <= 299) {
      angle += side * kPi / 60;
      // Shots leave at counters 60, 66 and so on to 294, except while the moon is stopped. A
      // quarter turn to the turning side points them at the inside of the curve.
      if (counter >= 60 && counter % 6 == 0) SpawnObject<BOSS_TZS_MOONSHOT>(posX, posY, angle + side * kPi / 2, x, y);
    }
  }
  // Keeps blows off for the first ten frames, by the same renewal as in the gate shot's Fly.
  if (counter < 10) hitCooldown = 1;
  if (stillFrames > 0) stillFrames -= 1;
  PlaceAttack(mainSprite, posX, posY, angle, 2, 4);
  FadingCopy(mainSprite, 16);
  // While it circles, the moon passes through walls; one can end it only from counter 300, when it
  // runs straight. The counter also runs during a stop, so blows never keep a moon alive longer.
  if (counter >= 300 && MapPointHits(posX, posY, CHIP_ENEMYSHOT)) alive = 0;
  if (counter == 500) alive = 0;
  counter += 1;
}

void BOSS_TZS_MOON::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!StruckByAttack(otherSprite, other) || hitCooldown != 0) return;
  hitCooldown = other->life;
  // Life is not touched, so no blow destroys the moon. An earlier blow only sparks and starts the
  // cooldown.
  if (counter >= 90) stillFrames = 60;
  SparkAtAttacker(otherSprite, kDefMoon, 0.5f);
}

void BOSS_TZS_MOON::TestContacts() { TestWithContactCooldown(*this, hitCooldown); }

// ---- BOSS_TZS_MOONSHOT

BOSS_TZS_MOONSHOT::BOSS_TZS_MOONSHOT(float worldX, float worldY, float direction, float spawnX, float spawnY)
    : ESHOT_OBJ(1), angle(direction), posX(worldX), posY(worldY) {
  SetUpEnemyShot(*this, spawnX, spawnY, kMoonShotValues);
  const float s = StartAttackSprite(*this, kDefMoon, kWordMoonShot, posX, posY, angle);
  if (!alive) return;
  nobra::SpritePool[mainSprite].scale = {s / 2, s};
}

void BOSS_TZS_MOONSHOT::Update() {
  // The 41 updates at 3 pixels each give a reach of 123 pixels.
  posX += 3 * std::sin(angle);
  posY += 3 * std::cos(angle);
  PlaceAttack(mainSprite, posX, posY, angle, 1, 3);
  if (counter == 40) alive = 0;
  counter += 1;
}

void BOSS_TZS_MOONSHOT::TestContacts() { TestContactsAlways(*this); }

// ---- BOSS_TZS_LASERSHOT

BOSS_TZS_LASERSHOT::BOSS_TZS_LASERSHOT(float worldX, float worldY, uint8_t glow) : ESHOT_OBJ(1) {
  SetUpEnemyShot(*this, worldX, worldY, kLaserValues);
  const float s = StartAttackSprite(*this, kDefLaser, kWordLaser, x, y, kPi / 2);
  if (!alive) return;
  nobra::Sprite& own = nobra::SpritePool[mainSprite];
  own.scale = {3 * s, 3 * s};
  own.color.a = 0.2f;
  if (glow) {
    glowSprite = AttachLight(mainSprite, kGlowDepth, 1);
    if (nobra::Sprite* g = SpriteAt(glowSprite)) {
      g->scale = {0.5f, 1};
      nobra::FadeSpriteAlpha(*g, 60, 0, 1);
    }
  }
}

BOSS_TZS_LASERSHOT::~BOSS_TZS_LASERSHOT() { nobra::FreeSprite(static_cast<int32_t>(glowSprite)); }

void BOSS_TZS_LASERSHOT::Update() {
  nobra::Sprite* own = SpriteAt(mainSprite);
  if (counter == 60) {
    StartEffectSound(kSeLaser);
    if (own) {
      own->color.a = 1;
      own->fadeFrames = 0;
    }
    // Arms the contact test for counters 60 to 79. It is disarmed at 80, in the frame the fade-out
    // begins, so the fading beam does no harm.
    state = 1;
  }
  if (counter == 80) {
    if (own) nobra::FadeSpriteAlpha(*own, 30, 1, 0);
    state = 0;
    if (nobra::Sprite* g = SpriteAt(glowSprite)) nobra::FadeSpriteAlpha(*g, 30, 1, 0);
  }
  if (counter == 110) alive = 0;
  counter += 1;
}

void BOSS_TZS_LASERSHOT::TestContacts() { TestContactsWhenArmed(*this); }

void FireTzsLaserPair(float worldX, float worldY) {
  // A row without a wall all round the ring would never end: one round is
  // as far as a run goes.
  const int32_t limit = RingCircumference() / 40;
  for (const float way : {1.0f, -1.0f}) {
    // With worldX 1100 the segments stand at 1120, 1160, 1200 on one side and 1080, 1040, 1000 on
    // the other. The chip is tested before each spawn, so a wall at the first point leaves that
    // side empty. Index 1, 5, 9 and so on carry the glow.
    float p = worldX + 20 * way;
    for (int32_t i = 0; i < limit && !MapPointHits(p, worldY, CHIP_ENEMYSHOT); ++i, p += 40 * way)
      SpawnObject<BOSS_TZS_LASERSHOT>(p, worldY, static_cast<uint8_t>(i % 4 == 1));
  }
}
