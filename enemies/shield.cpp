/*
 * Runs a walking gunner that carries its shield as a second, separately updated object. Each live
 * Update moves the walker against the map, then advances a 160-frame cycle of resetting the
 * weapon, stepping and firing, and last solves the knees so that the legs fit the hip and feet the
 * cycle has set. The walker's parts hang on one invisible root sprite, which hands them position,
 * ring angle and mirroring. The shield hangs on the body sprite, keeps a reference to its bearer,
 * and starts its own fade when it sees the bearer's dying flag.
 */
#include "enemies/shield.h"

#include <algorithm>
#include <cmath>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/beam_parts.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kShieldLife = 600;
constexpr int32_t kDefBody = 231;
constexpr int32_t kDefShieldImage = 232;
constexpr int32_t kDefThigh = 233;
constexpr int32_t kDefShin = 234;
constexpr int32_t kDefFoot = 235;
constexpr int32_t kDefWeapon = 236;
constexpr int32_t kSeFootfall = 47;
// Frames 0-19 swing the weapon back to its start angle, 20-99 walk, 100-159 fire.
constexpr int32_t kCycle = 160;
// Walker and shield each count this on their own counter, so their fades last equally long.
constexpr int32_t kDeathFrames = 64;
// SolveKnee takes shin minus thigh as its near limit, which is positive only while the shin is the
// longer bone.
constexpr float kThigh = 22;
constexpr float kShin = 26;
constexpr float kGrey = 0.502f;
constexpr uint32_t kWordBlocker = 0x80800;

}  // namespace

ENE_SHIELD::ENE_SHIELD(float tileX, float tileY, int32_t kind) : WithHitTimers<OBJ_STATUS>(1), variant(kind) {
  life = kShieldLife;
  power = kEnemyBodyPower;
  // The map box is a strip 54 wide and 2 high at the feet; the body sprite sits 61 above its
  // centre.
  halfWidth = 27;
  halfHeight = 1;
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + 30;
  if (!StartEnemySprite(*this, kDefHitPoint, 0, kDepthEnemyBody)) return;
  nobra::SpritePool[mainSprite].color.a = 0;
  bodySprite = StartPartSprite(kDefBody, {0, -61, 0}, mainSprite, kWordEnemy);
  hitSprites[0] = bodySprite;
  for (int n = 0; n < 2; ++n) {
    Leg& leg = legs[n];
    leg.thigh = StartPartSprite(kDefThigh, {0, 18, n == 0 ? -0.003f : 0.001f}, mainSprite);
    leg.shin = StartPartSprite(kDefShin, {0, 22, 0.001f}, mainSprite);
    leg.foot = StartPartSprite(kDefFoot, {-2, 24, 0.001f}, mainSprite);
    if (n == 1)
      for (uint32_t part : {leg.thigh, leg.shin, leg.foot})
        if (part) nobra::SpritePool[part].color = {kGrey, kGrey, kGrey, 1};
  }
  // Room data names the variant; anything but the shotgun fires the laser.
  if (variant != 1) variant = 0;
  // The variant is added to the definition number, giving 236 or 237, so it has to be 0 or 1 by
  // now.
  weaponSprite = StartPartSprite(kDefWeapon + variant, {-2, 0, 0.004f}, bodySprite);
  // The cycle and the leg placement index the sprite pool with these handles, so a walker lacking
  // one is dropped before it gets a shield.
  if (!bodySprite || !weaponSprite || !legs[0].thigh || !legs[0].shin || !legs[0].foot || !legs[1].thigh ||
      !legs[1].shin || !legs[1].foot) {
    alive = 0;
    return;
  }
  // A full table or sprite pool costs the walker only its shield; the
  // walker's own slot is held while it is built, so the shield cannot take it.
  SpawnObject<ENE_SHIELD_SHIELD>(this);
}

ENE_SHIELD::~ENE_SHIELD() {
  for (const Leg& leg : legs)
    for (uint32_t part : {leg.thigh, leg.shin, leg.foot}) nobra::FreeSprite(static_cast<int32_t>(part));
  nobra::FreeSprite(static_cast<int32_t>(weaponSprite));
  nobra::FreeSprite(static_cast<int32_t>(bodySprite));
}

void ENE_SHIELD::Update() {
  if (life <= 0) {
    Die();
    return;
  }
  if (flashFrames != 0) {
    TintHitFlash(bodySprite, flashFrames);
    flashFrames -= 1;
  }
  // Moving comes before the range test, so a dormant walker still falls and lands.
  Move();
  const MY_STATUS& p = gamePlayer;
  const float dx = gameMap.WrapDeltaX(x, p.x);
  const float dy = p.y - y;
  const bool inRange = std::fabs(dx) < 500 && std::fabs(dy) < 200;
  if (!active) {
    if (!inRange) return;
    active = 1;
  }
  // Only at frame 19 can it go dormant, when it stands still and the weapon is nearly reset. The
  // counter stays at 19, so on waking it finishes the swing and walks.
  if (counter == 19 && !inRange) {
    active = 0;
    return;
  }
  RunCycle(dx);
  PlaceLegs();
  counter += 1;
  if (counter == kCycle) {
    // Ends the shotgun's turning, which would otherwise run on into the next cycle's weapon swing.
    nobra::SpritePool[weaponSprite].spin = 0;
    counter = 0;
  }
}

void ENE_SHIELD::Move() {
  // Each axis is moved and pushed out by itself, so a wall met sideways is not taken for a floor.
  x += velocityX;
  if (const BoxMapHit hit = CollideBoxWithMap(*this, CHIP_ENEMY); hit.hit) x += hit.pushOutX;
  x = WrapIntoRing(x, static_cast<float>(gameMap.circumference));
  y += velocityY;
  if (const BoxMapHit hit = CollideBoxWithMap(*this, CHIP_ENEMY); hit.hit) {
    if (velocityY >= 0) velocityX = 0;
    velocityY = 0;
    y += hit.pushOutY;
  }
  // On the floor the speed goes from 0 back to 1, so the next frame presses into the floor again
  // and is pushed out. Falling speed stops growing at 17.
  if (velocityY < 17) velocityY += 1;
  nobra::Sprite& root = nobra::SpritePool[mainSprite];
  const RingPoint at = gameMap.ProjectToRing(x, y);
  root.pos = {at.screenX, at.screenY, kDepthEnemyBody};
  // Half a turn plus a flipped y scale is a mirror in x, so in part coordinates positive x is the
  // facing side either way.
  SetSpriteAngle(root, facingLeft ? at.angle + kPi : at.angle);
  root.scale = {at.scale, facingLeft ? -at.scale : at.scale};
}

void ENE_SHIELD::RunCycle(float dx) {
  const int32_t c = counter;
  nobra::Sprite& weapon = nobra::SpritePool[weaponSprite];
  if (c == 20 || c == 60 || c == 100) facingLeft = dx < 0;
  if (c == 20) {
    for (Leg& leg : legs) leg.footX = 4, leg.footY = -8;
    hipX = 0;
    hipY = -45;
    // Chosen once for the whole walk: nearer than 180 it backs away, still facing the player.
    backingOff = std::fabs(dx) < 180;
  }
  // Dividing by the frames left gives equal steps and lands exactly on -45 degrees at frame 19,
  // where the divisor is 1.
  if (c < 20) SetSpriteAngle(weapon, weapon.angle + (-kPi / 4 - weapon.angle) / static_cast<float>(20 - c));
  if (c >= 20 && c < 100) {
    const int32_t stepLength = backingOff ? 40 : 20;
    // Forward gives four steps of 20 frames, backing off two of 40. Within a step t runs from 0
    // towards pi, so hip and lifted foot rise and come down in one arc.
    const int32_t step = (c - 20) / stepLength;
    const float t = static_cast<float>(c - 20 - step * stepLength) * kPi / static_cast<float>(stepLength);
    const float pace = backingOff ? 0.5f : 1.0f;
    // Backing off, the planted foot slides forward as the body goes back.
    const float plantedMove = backingOff ? pace : -pace;
    velocityX = (facingLeft ? -1.0f : 1.0f) * (backingOff ? -pace : pace);
    hipY = -45 - 6 * std::sin(t);
    Leg& planted = legs[step % 2];
    Leg& lifted = legs[1 - step % 2];
    planted.footY = -8;
    // The planted foot moves against the body and so stays put on the ground. Going forward it
    // slides from 4 to -16 while the other swings from 4 to 24; the next step brings both back to
    // 4, so an even number of steps closes the walk.
    planted.footX += plantedMove;
    lifted.footY = -8 - 12 * std::sin(t);
    lifted.footX -= plantedMove;
  }
  const bool footfall = backingOff ? (c == 60 || c == 100) : (c == 40 || c == 60 || c == 80 || c == 100);
  if (footfall) StartEffectSound(kSeFootfall);
  if (c == 100) {
    velocityX = 0;
    for (Leg& leg : legs) leg.footX = 4, leg.footY = -8;
    hipX = 0;
    hipY = -45;
  }
  if (c >= 100) {
    if (variant == 0)
      FireLaser(c);
    else
      FireShotgun(c);
  }
}

// Works with the foot as origin: (dx, dy) is the hip, and the knee is where a circle of shin
// length round the foot meets one of thigh length round the hip. With dx -4 and dy -37, k is 1577
// and the knee comes out near (-17.3, -19.4), 26 from the foot and 22 from the hip. dx and dy are
// changed when the foot is out of reach.
void ENE_SHIELD::SolveKnee(float& dx, float& dy, float& kneeX, float& kneeY) {
  // A foot beyond the reach of the bones, or under the hip, would take the
  // root of a negative number; it is drawn onto the nearest reachable ring.
  constexpr float kNear = kShin - kThigh + 0.01f;
  constexpr float kFar = kShin + kThigh - 0.01f;
  const float length = std::hypot(dx, dy);
  // Written as a negation so that a length that is not a number also lands here and, like length
  // 0, puts the hip straight above the foot.
  if (!(length >= kNear)) {
    const float f = length > 0 ? kNear / length : 0;
    dx = length > 0 ? dx * f : 0;
    dy = length > 0 ? dy * f : -kNear;
  } else if (length > kFar) {
    dx *= kFar / length;
    dy *= kFar / length;
  }
  const float k = dx * dx + dy * dy + (kShin * kShin - kThigh * kThigh);
  const float d = 4 * (dx * dx + dy * dy);
  const float root = std::sqrt(std::max(0.0f, 4 * k * k * dx * dx - (k * k - 4 * kShin * kShin * dy * dy) * d));
  // Subtracting the root takes the smaller x, so the knee bends away from the facing side.
  kneeX = (2 * k * dx - root) / d;
  kneeY = -std::sqrt(std::max(0.0f, kShin * kShin - kneeX * kneeX));
  // The knee sits above the foot in every pose of the walk; a foot drawn
  // out sideways or over the hip puts the knee this root names below it,
  // and only that side keeps the thigh from knee to hip its length.
  if (dy != 0 && (k / 2 - dx * kneeX) / dy > 0) kneeY = -kneeY;
}

void ENE_SHIELD::PlaceLegs() {
  nobra::SpritePool[bodySprite].pos = {hipX, hipY - 8, 0};
  for (int n = 0; n < 2; ++n) {
    const Leg& leg = legs[n];
    float dx = hipX - leg.footX;
    float dy = hipY - leg.footY;
    float kx = 0, ky = 0;
    SolveKnee(dx, dy, kx, ky);
    // Recomputed from the hip because SolveKnee may have shortened or stretched the leg; the
    // stored foot position is left as the cycle set it.
    const float footX = hipX - dx;
    const float footY = hipY - dy;
    // The near leg stacks thigh, shin, foot toward the viewer in front of
    // the body; the far one the same order behind it.
    const float thighDepth = n == 0 ? -0.003f : 0.001f;
    nobra::Sprite& foot = nobra::SpritePool[leg.foot];
    nobra::Sprite& shin = nobra::SpritePool[leg.shin];
    nobra::Sprite& thigh = nobra::SpritePool[leg.thigh];
    foot.pos = {footX, footY, thighDepth + 0.002f};
    shin.pos = {footX + kx, footY + ky, thighDepth + 0.001f};
    // Angle 0 is a bone standing upright, its upper end straight above the lower one.
    SetSpriteAngle(shin, std::atan2(-kx, -ky));
    thigh.pos = {hipX, hipY, thighDepth};
    SetSpriteAngle(thigh, std::atan2(-(dx - kx), -(dy - ky)));
  }
}

void ENE_SHIELD::Die() {
  // Runs once; the flag set here is also what the shield watches for.
  if (!(state & kDying)) {
    state = kDying;
    counter = 0;
    nobra::SpritePool[weaponSprite].spin = 0;
  }
  if (counter % 8 == 0) SpawnWreckBurst(*this);
  counter += 1;
  hitCooldown = 1;
  flashFrames = 0;
  if (counter == 1) {
    // Each leg part fades from its own colour, since the far leg is grey and would jump to white
    // otherwise.
    for (const Leg& leg : legs)
      for (uint32_t part : {leg.thigh, leg.shin, leg.foot})
        nobra::SetSpriteColorAt(static_cast<int32_t>(part), nobra::SpritePool[part].color, kDeathFrames,
                                nobra::ColorRGBA{0, 0, 0, 1});
    for (uint32_t part : {bodySprite, weaponSprite})
      nobra::SetSpriteColorAt(static_cast<int32_t>(part), {1, 1, 1, 1}, kDeathFrames, nobra::ColorRGBA{0, 0, 0, 1});
  }
  if (counter == kDeathFrames) alive = 0;
}

void ENE_SHIELD::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & kCatPlayerBody) life -= other->power;
  // Plasma and the seal breaker count twice, as on the lotus family.
  TakeAttackHit(*this, other, otherSprite, DamageRule::kLotus, kHitFlashLength);
}

void ENE_SHIELD::TestContacts() {
  if (state & kDying) return;
  TestContactsAfterCooldown(*this);
}

ENE_SHIELD_SHIELD::ENE_SHIELD_SHIELD(ENE_SHIELD* bearer) : WithHitTimers<OBJ_STATUS>(4), owner(ObjRef::Of(bearer)) {
  power = kEnemyBodyPower;
  if (!bearer) {
    alive = 0;
    return;
  }
  x = bearer->x;
  y = bearer->y;
  const uint32_t image = StartPartSprite(kDefShieldImage, {20, 6, -0.004f}, bearer->bodySprite, kWordEnemy);
  mainSprite = hitSprites[0] = image;
  const nobra::Vec3 blockers[] = {{0, 0, 0}, {-3, -25, 0}, {3, 25, 0}};
  for (int n = 0; n < 3; ++n) {
    // Three invisible blockers along the shield's slant fill hit entries 1 to 3 beside the image
    // in entry 0.
    hitSprites[n + 1] = image ? StartPartSprite(kDefHitPoint, blockers[n], image, kWordBlocker) : 0;
    if (hitSprites[n + 1]) nobra::SpritePool[hitSprites[n + 1]].scale = {12, 12};
  }
  if (!image || !hitSprites[1] || !hitSprites[2] || !hitSprites[3]) alive = 0;
}

ENE_SHIELD_SHIELD::~ENE_SHIELD_SHIELD() {
  // Starts at 1 because entry 0 is the same sprite as mainSprite.
  for (uint32_t n = 1; n < hitSpriteCount; ++n) nobra::FreeSprite(static_cast<int32_t>(hitSprites[n]));
}

void ENE_SHIELD_SHIELD::Update() {
  if (const auto* bearer = owner.getAs<ENE_SHIELD>(); bearer && (bearer->state & ENE_SHIELD::kDying)) {
    state = 1;
    counter = 0;
    // Dropping the reference makes this branch run once; otherwise the counter would return to 0
    // each frame while the bearer is dying.
    owner.reset();
  }
  if (state == 1) {
    counter += 1;
    hitCooldown = 1;
    flashFrames = 0;
    if (counter == 1)
      nobra::SetSpriteColorAt(static_cast<int32_t>(mainSprite), {1, 1, 1, 1}, kDeathFrames,
                              nobra::ColorRGBA{0, 0, 0, 1});
    if (counter == kDeathFrames) alive = 0;
    return;
  }
  RunDeflectFlash(flashFrames, mainSprite);
  if (const auto* bearer = owner.getAs<ENE_SHIELD>()) {
    x = bearer->x + (bearer->facingLeft ? -20.0f : 20.0f);
    y = bearer->y - 48;
  }
}

void ENE_SHIELD_SHIELD::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  DeflectAttack(*this, other, ownSprite, otherSprite);
}

void ENE_SHIELD_SHIELD::TestContacts() {
  if (state != 1) TestContactsAfterCooldown(*this);
}

// Adds the weapon's own angle to the ring angle, mirrored when facing left: a weapon at -45
// degrees gives the ring angle plus 45 facing right, minus 45 facing left.
float ENE_SHIELD::FiringAngle() const {
  const float w = nobra::SpritePool[weaponSprite].angle;
  const float r = gameMap.ProjectToRing(x, y).angle;
  return facingLeft ? r - w - kPi / 2 : w + r + kPi / 2;
}

// Reads the weapon's stored world matrix, so callers recompute the transform first to get this
// frame's muzzle.
PlanePoint ENE_SHIELD::WeaponPoint(float localX, float localY) const {
  const nobra::Matrix& m = nobra::SpritePool[weaponSprite].world;
  return {localX * m.m[0][0] + localY * m.m[1][0] + m.m[3][0], localX * m.m[0][1] + localY * m.m[1][1] + m.m[3][1]};
}

void ENE_SHIELD::FireLaser(int32_t c) {
  if (c == 100) return;
  nobra::Sprite& weapon = nobra::SpritePool[weaponSprite];
  // Sweeps 1.5 degrees a frame, from -43.5 at frame 101 to 43.5 at frame 159, with one beam object
  // spawned each frame.
  SetSpriteAngle(weapon, static_cast<float>(c - 130) * kPi / 120);
  nobra::ComputeSpriteTransform(weapon, true);
  const PlanePoint muzzle = WeaponPoint(40, -9);
  SpawnObject<ENE_SHIELD_LASER>(muzzle.x, muzzle.y, FiringAngle(), c - 100, static_cast<uint8_t>(c % 2));
  // Fainter than the guns' puff and drawn out along the barrel; on the
  // weapon it turns and mirrors with it.
  constexpr float kGlowGrey = 32 / 255.0f;
  SpawnMuzzlePuff(weaponSprite, 60, -1, kGlowGrey, 0.1f - weapon.world.m[3][2], kGlowGrey, {4, 1});
}

void ENE_SHIELD::FireShotgun(int32_t c) {
  nobra::Sprite& weapon = nobra::SpritePool[weaponSprite];
  if (c == 100) {
    constexpr int32_t kChargeFrames = 30;
    if (const int32_t glow = SpawnEffectSprite(kChargeFrames, kDefBurstParticle, 1, {61, -2, -0.2f})) {
      nobra::Sprite& g = nobra::SpritePool[glow];
      g.parent = static_cast<int32_t>(weaponSprite);
      g.scale = {2, 2};
      nobra::FadeSpriteAlpha(g, 15, 0, 1);
      SetAdditive(g);
    }
    for (int ring = 0; ring < 2; ++ring) {
      for (int i = 0; i < 32; ++i) {
        const float theta = kTwoPi * static_cast<float>(i) / 32;
        const int32_t spark = SpawnEffectSprite(kChargeFrames, kDefBurstParticle, 1,
                                                {61 + 60 * std::sin(theta), -2 + 60 * std::cos(theta), -0.2f});
        if (!spark) continue;
        nobra::Sprite& sp = nobra::SpritePool[spark];
        sp.parent = static_cast<int32_t>(weaponSprite);
        SetSpriteAngle(sp, theta);
        // The rings start 60 from the muzzle and live 30 frames: at speed 2 the first closes on it
        // just as it ends, at speed 1 the second gets halfway.
        sp.speed = ring == 0 ? -2.0f : -1.0f;
        nobra::SetSpriteScale(sp, nobra::Vec2{4, ring == 0 ? 0.5f : 0.3f}, nobra::Vec2{-0.1f, 0.01f},
                              nobra::Vec2{0, 1});
        SetAdditive(sp);
      }
    }
    weapon.spin = kPi / 180;
  }
  // After 30 frames at 1 degree the weapon has gone from -45 to about -15; from here it turns 2.5
  // a frame, so the volleys fan out.
  if (c == 130) weapon.spin = kPi / 72;
  // The last volley is at 159 because the counter wraps before a frame 160 is run.
  if (c == 130 || c == 140 || c == 150 || c == 159) {
    nobra::ComputeSpriteTransform(weapon, true);
    const PlanePoint muzzle = WeaponPoint(61, -2);
    const float base = FiringAngle();
    for (int32_t index = 0; index <= 8; index += 2) {
      // Drawn into locals because C++ leaves the order in which call arguments are evaluated open.
      // They give each of the five pellets up to 25 degrees of spread either way and a speed from
      // 12 to 24.
      const float r1 = RandUnit();
      const float r2 = RandUnit();
      SpawnObject<ENE_SHIELD_SHOTGUN>(muzzle.x, muzzle.y, base + (r1 - 0.5f) * 50 * kPi / 180, r2 * 12 + 12, index);
    }
  }
}
