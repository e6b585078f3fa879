/*
 * Runs the gate's own projectiles, each a small object driven by one frame counter. A blaster
 * slides along x, leaves a flame behind on even counts, and draws sparks round itself and a tether
 * to the core; it looks the gate up through its handle again in each update. The blast and the
 * rising flame count down instead. The three kinds of shot set their count before starting a
 * sprite, and their constructors return early when the start fails.
 */
#include "bosses/divide_gate/divide_gate_blasters.h"

#include <cmath>

#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"

namespace {

constexpr uint32_t kWordBlast = 0x08410028;
constexpr uint32_t kWordStruck = 0x08430008;
constexpr uint32_t kWordPlain = 0x08410008;
constexpr int32_t kDefBlue = 306;
constexpr int32_t kDefSpark = 327;
constexpr int32_t kDefBlueSpark = 331;
constexpr int32_t kDefTether = 312;
constexpr int32_t kDefBlueTether = 316;
constexpr int32_t kBlasterFrames = 60;
// The way to the core is cut into eighths and both ends are left out, so seven pieces are drawn.
constexpr int32_t kTetherPieces = 8;
// No power: it only pulls the player in and stuns him.
constexpr EnemyShotValues kPullingBlast{{-12, -4, 120}, 0, 0, 5};
constexpr EnemyShotValues kBlasterFlame{{0, -4, 2}, 0, 2, 5};
// The flame hurts from this count down.
constexpr int32_t kFlameArmed = 40;

}  // namespace

BOSS_DIVIDEGATE_FLASH::BOSS_DIVIDEGATE_FLASH(float worldX, float worldY) : ESHOT_OBJ(1) {
  SetUpEnemyShot(*this, worldX, worldY, kPullingBlast);
  // Set before the sprite is started, so the blast still ends after 60 updates if the start fails.
  counter = 60;
  if (!StartEnemySprite(*this, kDefHitPoint, kWordBlast, kDepthEnemyShot)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.color.a = 0;
  const float k = RingScaleAt(y);
  s.scale = {120 * k, 120 * k};
  // Update never touches the sprite, so its transform is worked out here, once the final scale is
  // in.
  nobra::ComputeSpriteTransform(s, true);
}

void BOSS_DIVIDEGATE_FLASH::Update() {
  counter -= 1;
  if (counter == 0) alive = 0;
}

// The knock-back x is negative, so the player's hit reaction, which points
// it away from the attacker, draws him toward the blast instead.
void BOSS_DIVIDEGATE_FLASH::TestContacts() { TestPlayerContact(*this); }

BOSS_DIVIDEGATE_BLASTER::BOSS_DIVIDEGATE_BLASTER(float worldX, float worldY, float speedX_, uint8_t variant_,
                                                 const OBJ_STATUS* boss_)
    : ESHOT_OBJ(0), variant(variant_), speedX(speedX_), boss(ObjRef::Of(boss_)) {
  x = worldX;
  y = worldY;
  halfWidth = halfHeight = 5;
  if (!StartEnemySprite(*this, variant ? kDefBlue : kDefBurstParticle, 0, kDepthDebris)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const float k = RingScaleAt(y);
  s.scale = {4 * k, 4 * k};
  SetAdditive(s);
}

// Count 60 ends the blaster before it does anything else, so a run from 0 makes 60 steps and 30
// flames, and a run from -60 makes 120 steps and 60 flames. The move and the projection come first
// because the flame, the sparks and the tether start from the position they write.
void BOSS_DIVIDEGATE_BLASTER::Update() {
  // The gate's handle rather than a bare pointer: a blaster also ends when
  // the gate is gone before it shows its dying state.
  const DivideGateTetherEnd* gate = boss.getAs<DivideGateTetherEnd>();
  if (!gate || gate->fightState == DivideGateTetherEnd::kFightStateDying || counter == kBlasterFrames) {
    alive = 0;
    return;
  }
  x += speedX;
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.pos = {at.screenX, at.screenY, kDepthEnemyShot};
  // Tested against 0 rather than 1, because the remainder of a negative odd count is -1: count -59
  // must flicker to size 4 just as 59 does.
  const float size = (counter % 2 != 0 ? 4 : 3) * at.scale;
  s.scale = {size, size};
  // The flame's angle makes a full turn in 30 counts, so two flames in a row differ by 24 degrees;
  // count 10 gives 120 degrees.
  if (counter % 2 == 0)
    SpawnObject<BOSS_DIVIDEGATE_BLASTERSHOT>(x, y, static_cast<float>(counter) * kTwoPi / 30, variant);
  SpawnSparks(*gate);
  SpawnTether(*gate);
  counter += 1;
}

// Puts three sparks 120 degrees apart on a circle of 32 ring scales that turns with the counter.
// They start as copies of the blaster's sprite, so picture, place, angle and scale must be set
// afterwards; a copy that cannot be had is left out.
void BOSS_DIVIDEGATE_BLASTER::SpawnSparks(const DivideGateTetherEnd&) {
  const nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const float k = RingScaleAt(y);
  for (int i = 0; i < 3; ++i) {
    const float phi = static_cast<float>(counter) * kTwoPi / 30 + static_cast<float>(i) * kTwoPi / 3;
    int32_t index = 0;
    nobra::Sprite* spark = SpawnEffectCopy(mainSprite, 30, &index);
    if (!spark) continue;
    nobra::SetSpriteDef(*spark, variant ? kDefBlueSpark : kDefSpark);
    spark->pos = {s.pos.x + 32 * k * std::cos(phi), s.pos.y + 32 * k * std::sin(phi), kDepthDebris};
    SetSpriteAngle(*spark, x / RingRadius());
    spark->scale = {k / 2, k / 2};
    nobra::FadeSpriteAlpha(*spark, 60, 1, 0);
    // Between 0.5 and 2.5 ring scales, so no spark stands still. The speed starts at -drift and
    // gains a thirtieth of it per step, which brings it to 0 after 30 steps.
    const float drift = (std::sin(phi) + 1.5f) * k;
    spark->speed = -drift;
    spark->speedDelta = drift / 30;
    spark->speedTarget = 0;
  }
}

// Laid anew in each update from pieces made for 8 frames, so the line follows both ends while
// older pieces fade. Sprite 0 means there is no core to reach, and nothing is drawn.
void BOSS_DIVIDEGATE_BLASTER::SpawnTether(const DivideGateTetherEnd& gate) {
  if (gate.coreSprite == 0) return;
  const nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const nobra::Sprite& core = nobra::SpritePool[gate.coreSprite];
  const float k = RingScaleAt(y);
  const float dx = core.pos.x - s.pos.x, dy = core.pos.y - s.pos.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  for (int u = 1; u < kTetherPieces; ++u) {
    // The two weights add up to 8: piece 2 takes 6/8 of the blaster's position and 2/8 of the
    // core's, a quarter of the way along.
    const float n = static_cast<float>(kTetherPieces - u), fu = static_cast<float>(u);
    const nobra::Vec3 at{(n * s.pos.x + fu * core.pos.x) / kTetherPieces,
                         (n * s.pos.y + fu * core.pos.y) / kTetherPieces, kDepthDebris};
    const int32_t index = SpawnEffectSprite(8, variant ? kDefBlueTether : kDefTether, 1, at);
    if (index == 0) continue;
    nobra::Sprite& piece = nobra::SpritePool[index];
    // With dx first, angle 0 lies along y, the axis that carries the piece's length in the scale
    // below.
    SetSpriteAngle(piece, std::atan2(dx, dy));
    // The width passes from the blaster's ring scale to the core's own scale, at a fifth: with 1
    // and 2, piece 4 gets (8 + 4) * 0.2 / 8 = 0.3.
    piece.scale = {(fu * core.scale.x + n * k) * 0.2f / kTetherPieces, length / 7 / kTetherPieces};
    nobra::FadeSpriteAlpha(piece, 8, 0.25f, 0);
    SetAdditive(piece);
  }
}

BOSS_DIVIDEGATE_BLASTERSHOT::BOSS_DIVIDEGATE_BLASTERSHOT(float worldX, float worldY, float angle_, uint8_t variant)
    : angle(angle_) {
  SetUpEnemyShot(*this, worldX, worldY, kBlasterFlame);
  counter = 90;
  if (!StartSprites(variant ? kDefBlue : kDefBurstParticle, variant ? kWordBlast : kWordStruck, kDefHitPoint)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  SetSpriteAngle(s, angle);
  s.color.a = 0.5f;
  const float k = RingScaleAt(y);
  s.scale = {8 * k, 8 * k};
  // Not multiplied by the ring scale, unlike the picture's scale above.
  nobra::SpritePool[hitSprite].scale = {3, 3};
}

// Counts 90 to 41 change nothing, so the warning stands still for 50 updates. Count 40 only sounds
// and brightens; counts 39 to 11 move the flame, 29 steps in all, and the step at 11 is the last.
void BOSS_DIVIDEGATE_BLASTERSHOT::Update() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (counter == kFlameArmed) {
    // The rising flame shares the flak's burst and its once-a-frame bit.
    StartGuardedSound(kSeFlakBurst, kOnceFlak);
    s.color.a = 1;
  }
  if (counter < kFlameArmed) {
    // Smaller y is higher. The division is in whole numbers, so the step falls from 6 (counts 39
    // to 27) to 5 (26 to 14) and then 4 (13 to 11), a rise of 155 pixels.
    y -= static_cast<float>((counter * 3) / 40 + 4);
    const RingPoint at = ProjectToRing(x, y);
    s.pos = {at.screenX, at.screenY, kDepthEnemyShot};
    const float c = static_cast<float>(counter);
    s.scale = {c * at.scale / 2, c * at.scale};
  }
  if (counter == 11) alive = 0;
  counter -= 1;
}

void BOSS_DIVIDEGATE_BLASTERSHOT::TestContacts() { TestContactsEarly(*this); }

// The angle only turns the picture, while driftDirection sets the way the flame moves, with 0
// along y. Direction, speed and size are kept as fields because each update hands them on again;
// the angle is needed only here.
BOSS_DIVIDEGATE_FIRESHOT2::BOSS_DIVIDEGATE_FIRESHOT2(float worldX, float worldY, float angle, float speed_, float size_,
                                                     uint8_t variant, float driftDirection_)
    : driftDirection(driftDirection_), speed(speed_), size(size_) {
  SetUpEnemyShot(*this, worldX, worldY, kGateFlame);
  counter = kGateFlameFrames;
  if (!StartSprites(kDefBurstParticle, variant ? kWordStruck : kWordPlain, kDefHitPoint)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  SetSpriteAngle(s, angle);
  const float k = RingScaleAt(y);
  s.scale = {size * k / 2, size * k};
  // Against the drift: the first update turns it round.
  s.vel = {-k * speed * std::sin(driftDirection), -k * speed * std::cos(driftDirection), 0};
  nobra::SpritePool[hitSprite].scale = {3, 3};
}

void BOSS_DIVIDEGATE_FIRESHOT2::Update() { UpdateDriftingFlame(*this, driftDirection, speed, size); }

void BOSS_DIVIDEGATE_FIRESHOT2::TestContacts() { TestContactsUnlessBroken(*this); }
