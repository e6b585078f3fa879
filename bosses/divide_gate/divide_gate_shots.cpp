/*
 * Runs the projectiles of the gate's cannons: plain, splitting and fragile shots, beam pieces and
 * flames. Each constructor fills in the object and takes two sprites, a visible picture and a
 * transparent one for contacts; if either is lacking, the object ends at once. Update then moves
 * and sizes the picture, while the contact tests report hits. For the three breakable kinds a hit
 * or a wall only sets a state bit, and the next Update plays the break instead of the flight. Beam
 * pieces and flames hold a pointer to their cannon and read it every frame without a check, so the
 * cannon must outlive them.
 */
#include "bosses/divide_gate/divide_gate_shots.h"

#include <cmath>

#include "bosses/divide_gate/divide_gate_cannon.h"
#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"

namespace {

// Collision words: what hits the player (and a dashing player), and whether
// ordinary player attacks reach the shot.
constexpr uint32_t kWordStruck = 0x08430008;
// The four words are combinations of two bits on top of kWordPlain: 0x20000 in the struck words
// and 0x20 in the dash-proof ones. Split relies on the second to tell the variants apart.
constexpr uint32_t kWordDashProof = 0x08410028;
constexpr uint32_t kWordStruckDashProof = 0x08430028;
constexpr uint32_t kWordPlain = 0x08410008;

constexpr int32_t kDefBlue = 306;
constexpr int32_t kDefRed = 305;
constexpr int32_t kDefHitCapsule = 301;
constexpr int32_t kDefBeam = 336;
constexpr int32_t kDefBlueBeam = 340;
constexpr int32_t kStateBroken = 0x1;
// Far above any flight counter, so a broken fragile shot can run its own timeline in the same
// field.
constexpr int32_t kBrokenStart = 100000;
constexpr int32_t kShotFrames = 300;
constexpr int32_t kSplitFrame = 60;
constexpr int32_t kStopFrame = 40;
constexpr float kSplitSpeed = 7;
constexpr int32_t kSeBreakerFired = 41;
constexpr int32_t kSeBreakerBroken = 42;
constexpr uint32_t kOnceBreakerFired = 0x100;
constexpr uint32_t kOnceBreakerBroken = 0x200;

// The second number is the life: 20 for plain and aim shots, 1 for the fragile one.
constexpr EnemyShotValues kNormalShot{{4, -4, 15}, 20, 10, 5};
constexpr EnemyShotValues kAimShot{{4, -4, 15}, 20, 20, 5};
constexpr EnemyShotValues kBreakShot{{4, -4, 15}, 1, 10, 5};
// life 1 marks the warning piece, which touches nothing.
constexpr EnemyShotValues kWarningPiece{{4, -6, 15}, 1, 10, 5};
constexpr EnemyShotValues kBeamPiece{{4, -6, 15}, 0, 10, 5};

void StopSprite(nobra::Sprite& s) {
  s.speed = 0;
  s.speedDelta = 0;
  s.speedTarget = 0;
}

// One frame of a broken plain or aim shot: its picture's pieces fly apart
// at the size it had.
void RunBrokenShot(OBJ_STATUS& shot) {
  // In flight both kinds have an x scale of 4 times the plane scale, so dividing by 4 gives that
  // scale back: at 0.5 the picture is 2 wide and the burst gets 0.5.
  const nobra::Sprite& s = nobra::SpritePool[shot.mainSprite];
  const ShotBurst burst{s.defIndex, kOnceShotBurst, false, 4, ShotBurst::Picture::kShrink};
  PopShot(shot, burst, s.scale.x / 4);
}

}  // namespace

void TestContactsUnlessBroken(OBJ_STATUS& self) {
  // Read once on entry. A shot that breaks during the player test still gets its object test in
  // the same call; contacts stop from the next call.
  if (self.state & kStateBroken) return;
  for (uint32_t i = 0; i < self.hitSpriteCount; ++i) {
    TestSpriteAgainstPlayer(self, self.hitSprites[i], ContactReply::Both);
    TestSpriteAgainstObjects(self, self.hitSprites[i], ContactReply::Both);
  }
}

// Shared by the breakable shots. Touching the player's body breaks a shot whatever life it has
// left, while an attack first has to use the life up.
void TakeBreakableShotHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & kCatPlayerBody) self.state = kStateBroken;
  if (categories & kCatPlayerAttack) {
    // Life may fall below 0, hence the test for 0 or less; a life of 1 goes with any attack of
    // power 1 or more.
    self.life -= other->power;
    if (self.life <= 0) self.state = kStateBroken;
  }
}

DivideGateShot::~DivideGateShot() {
  // Slot 0 means no sprite was obtained. The picture is not released here, only the extra contact
  // sprite.
  if (hitSprite != 0) nobra::FreeSprite(static_cast<int32_t>(hitSprite));
}

// On false the members still hold no sprites and alive is 0, so callers must return at once
// instead of indexing the pool with mainSprite.
bool DivideGateShot::StartSprites(int32_t def, uint32_t word, int32_t hitDef) {
  const int32_t picture = nobra::AllocSprite();
  if (picture == 0) {
    alive = 0;
    return false;
  }
  const RingPoint at = ProjectToRing(x, y);
  // InitSprite takes its position from this global, so it has to be set before each start.
  nobra::CurrentPos = {at.screenX, at.screenY, kDepthEnemyShot};
  nobra::Sprite& s = nobra::SpritePool[picture];
  nobra::InitSprite(s, def, word, 1);
  // A sprite is taken only once started, so the second allocation comes
  // after the picture's start.
  const int32_t hit = nobra::AllocSprite();
  if (hit == 0) {
    // The picture goes back too: a shot without both draws and touches
    // nothing.
    nobra::FreeSprite(picture);
    alive = 0;
    return false;
  }
  mainSprite = static_cast<uint32_t>(picture);
  hitSprite = hitSprites[0] = static_cast<uint32_t>(hit);
  SetAdditive(s);
  // The contact sprite hangs on the picture, so its position is an offset; leaving the screen
  // position in place would count it twice.
  nobra::CurrentPos = {0, 0, 0};
  nobra::Sprite& h = nobra::SpritePool[hit];
  nobra::InitSprite(h, hitDef, word, 1);
  // Invisible but still present, so it can be tested for contacts.
  h.color.a = 0;
  h.parent = picture;
  return true;
}

// Common start of plain and aim shots. The variant picks both the picture and the collision word,
// and the sound is reached only when both sprites exist.
void DivideGateShot::StartStreak(float angle, float speed, uint8_t variant) {
  if (!StartSprites(variant ? kDefBlue : kDefBurstParticle, variant ? kWordDashProof : kWordStruck, kDefHitPoint))
    return;
  const float k = RingScaleAt(y);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  SetSpriteAngle(s, angle);
  s.scale = {k, 4 * k};
  SetPlaneSpeed(s, speed, k);
  nobra::SpritePool[hitSprite].scale = {2, 2};
  StartGuardedSound(kSeShotFired, kOnceShotFired);
}

BOSS_DIVIDEGATE_NORMALSHOT::BOSS_DIVIDEGATE_NORMALSHOT(float worldX, float worldY, float angle_, float speed_,
                                                       uint8_t variant)
    : angle(angle_), speed(speed_) {
  SetUpEnemyShot(*this, worldX, worldY, kNormalShot);
  StartStreak(angle, speed, variant);
}

void BOSS_DIVIDEGATE_NORMALSHOT::Update() {
  if (state & kStateBroken) {
    RunBrokenShot(*this);
    return;
  }
  // The counter rises once per flying frame, so the shot flies for 300 updates, 0 to 299, and goes
  // on the next.
  if (counter == kShotFrames) {
    alive = 0;
    return;
  }
  const float t = FollowPlaneSprite(*this);
  // The rest of this frame still runs as flight; the burst begins with the next Update.
  if (CollideBoxWithMap(*this, CHIP_ENEMYSHOT).hit) state |= kStateBroken;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // The same factor scales size and speed, so the shot keeps its proportions and pace as its place
  // on the plane changes.
  s.scale = {4 * t, 8 * t};
  SetPlaneSpeed(s, speed, t);
  if (counter % 2 == 0) {
    if (nobra::Sprite* copy = SpawnEffectCopy(mainSprite, 20)) {
      // The copy inherits the shot's motion and must be halted to stay behind as a trail. It then
      // loses a twentieth of its size per frame, for example 0.2 from a width of 4, reaching 0
      // after 20.
      StopSprite(*copy);
      copy->color.a = 0.25f;
      nobra::SetSpriteScale(*copy, std::nullopt, nobra::Vec2{-copy->scale.x / 20, -copy->scale.y / 20},
                            nobra::Vec2{0, 0});
    }
  }
  counter += 1;
}

void BOSS_DIVIDEGATE_NORMALSHOT::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeBreakableShotHit(*this, other, ownSprite, otherSprite);
}

void BOSS_DIVIDEGATE_NORMALSHOT::TestContacts() { TestContactsUnlessBroken(*this); }

DivideGateAimShot::DivideGateAimShot(float worldX, float worldY, float angle_, float speed_, uint8_t variant,
                                     AimSplit split)
    : angle(angle_), speed(speed_), split_(split) {
  SetUpEnemyShot(*this, worldX, worldY, kAimShot);
  StartStreak(angle, speed, variant);
}

void DivideGateAimShot::Split() {
  const nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // The variant is not stored, so it is read back from the collision word that StartStreak chose.
  // Giving both variants dash-proof words would make all fragments variant 1.
  const uint8_t variant = (Categories(s.collisionWord) & kCatDashProof) ? 1 : 0;
  if (split_ == AimSplit::kStar) {
    // The five fragments are 72 degrees apart, the first along the picture's current angle.
    for (int k = 0; k < 5; ++k)
      SpawnObject<BOSS_DIVIDEGATE_NORMALSHOT>(x, y, s.angle + static_cast<float>(k) * kTwoPi / 5, kSplitSpeed, variant);
    return;
  }
  const nobra::Sprite& player = nobra::SpritePool[kPlayerHitSprite];
  // The x difference comes first, so angle 0 points along +y and grows toward +x: a player level
  // with the shot on the +x side gives a quarter turn.
  const float aim = std::atan2(player.pos.x - s.pos.x, player.pos.y - s.pos.y);
  SpawnObject<BOSS_DIVIDEGATE_NORMALSHOT>(x, y, aim, kSplitSpeed, variant);
  // The single aimed split stops at the one shot above; this one adds two more, 45 degrees to
  // either side.
  if (split_ == AimSplit::kThree) {
    SpawnObject<BOSS_DIVIDEGATE_NORMALSHOT>(x, y, aim + kPi / 4, kSplitSpeed, variant);
    SpawnObject<BOSS_DIVIDEGATE_NORMALSHOT>(x, y, aim - kPi / 4, kSplitSpeed, variant);
  }
}

void DivideGateAimShot::Update() {
  if (state & kStateBroken) {
    RunBrokenShot(*this);
    return;
  }
  // Brakes in equal steps. A speed of 4 becomes 4 - 4/40 = 3.9, then 3.9 - 3.9/39 = 3.8, and on
  // counter 39 the divisor is 1 and takes the rest. The bound also keeps the divisor from reaching
  // 0.
  if (counter < kStopFrame) speed -= speed / static_cast<float>(kStopFrame - counter);
  if (counter == kStopFrame) speed = 0;
  // The shot has hung still for about 20 frames by now. A shot broken earlier does not get here,
  // so destroying it in time prevents the fragments.
  if (counter == kSplitFrame) {
    Split();
    alive = 0;
    return;
  }
  const float t = FollowPlaneSprite(*this);
  if (CollideBoxWithMap(*this, CHIP_ENEMYSHOT).hit) state |= kStateBroken;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.scale = {4 * t, 4 * t};
  SetPlaneSpeed(s, speed, t);
  if (counter % 4 == 0) {
    if (nobra::Sprite* halo = SpawnEffectCopy(mainSprite, 20)) {
      // Unlike the plain shot's trail, the halo stays on the shot: offset 0 and scale 1 are
      // relative to the parent. It grows by 0.05 a frame, so it is twice the size after 20 frames.
      halo->parent = static_cast<int32_t>(mainSprite);
      halo->pos = {0, 0, 0};
      halo->color.a = 0.25f;
      StopSprite(*halo);
      nobra::SetSpriteScale(*halo, nobra::Vec2{1, 1}, nobra::Vec2{0.05f, 0.05f}, nobra::Vec2{10, 10});
    }
  }
  counter += 1;
}

void DivideGateAimShot::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeBreakableShotHit(*this, other, ownSprite, otherSprite);
}

void DivideGateAimShot::TestContacts() { TestContactsUnlessBroken(*this); }

BOSS_DIVIDEGATE_BREAKSHOT::BOSS_DIVIDEGATE_BREAKSHOT(float worldX, float worldY, float angle_, float speed_,
                                                     uint8_t variant)
    : angle(angle_), speed(speed_) {
  SetUpEnemyShot(*this, worldX, worldY, kBreakShot);
  // The colours run the other way from StartStreak: here variant 1 is red and variant 0 blue, and
  // both are dash-proof.
  if (!StartSprites(variant ? kDefRed : kDefBlue, variant ? kWordStruckDashProof : kWordDashProof, kDefHitPoint))
    return;
  const float k = RingScaleAt(y);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  SetSpriteAngle(s, angle);
  s.scale = {2 * k, 2 * k};
  SetPlaneSpeed(s, speed, k);
  // Not hung on the picture: the update moves it and sizes it itself.
  nobra::Sprite& h = nobra::SpritePool[hitSprite];
  // With no parent the position must be absolute, so the offset that StartSprites set is replaced
  // by the picture's place.
  h.parent = 0;
  h.pos = s.pos;
  h.scale = {2, 2};
  StartGuardedSound(kSeBreakerFired, kOnceBreakerFired);
}

void BOSS_DIVIDEGATE_BREAKSHOT::Update() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // Taken before the broken branch because the break needs the scale too, at the place where the
  // shot stopped.
  const float t = PlaneScaleAt(s.pos.x, s.pos.y);
  if (state & kStateBroken) {
    // Moves the counter onto the break timeline once; the equality below then holds for a single
    // frame, so the sound and the shrinking start only once.
    if (counter < kBrokenStart) counter = kBrokenStart;
    if (counter == kBrokenStart) {
      StartGuardedSound(kSeBreakerBroken, kOnceBreakerBroken);
      nobra::FadeSpriteAlpha(s, 30, 1, 0);
      // Shrinks from 10t by a sixteenth per frame, gone after 16, well inside the 30 frames the
      // object stays.
      nobra::SetSpriteScale(s, nobra::Vec2{10 * t, 10 * t}, nobra::Vec2{-10 * t / 16, -10 * t / 16}, nobra::Vec2{0, 0});
      StopSprite(s);
    }
    if (counter == kBrokenStart + 30) alive = 0;
    counter += 1;
    return;
  }
  if (counter == kShotFrames) {
    alive = 0;
    return;
  }
  FollowPlaneSprite(*this);
  if (CollideBoxWithMap(*this, CHIP_ENEMYSHOT).hit) state |= kStateBroken;
  // The picture pulses, two frames at 4t and two at 6t. The contact sprite keeps to 12t, which is
  // why it is not a child of the picture.
  const float size = (counter & 2) ? 6 * t : 4 * t;
  s.scale = {size, size};
  SetPlaneSpeed(s, speed, t);
  nobra::Sprite& h = nobra::SpritePool[hitSprite];
  h.pos = s.pos;
  h.scale = {12 * t, 12 * t};
  counter += 1;
}

void BOSS_DIVIDEGATE_BREAKSHOT::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeBreakableShotHit(*this, other, ownSprite, otherSprite);
}

void BOSS_DIVIDEGATE_BREAKSHOT::TestContacts() { TestContactsUnlessBroken(*this); }

BOSS_DIVIDEGATE_LASER::BOSS_DIVIDEGATE_LASER(float worldX, float worldY, float angle_, BOSS_DIVIDEGATE_CANNON* cannon_)
    : angle(angle_), cannon(cannon_) {
  const bool beam = cannon->pattern() == kCannonBeam;
  SetUpEnemyShot(*this, worldX, worldY, beam ? kBeamPiece : kWarningPiece);
  // Here state holds the firing pattern, not the broken bit. Pattern 3 has bit 1 set, so the
  // shared contact test would misread it; this class has its own.
  state = cannon->pattern();
  const bool blue = cannon->variant() != 0;
  if (!StartSprites(blue ? kDefBlueBeam : kDefBeam, blue ? kWordDashProof : kWordPlain, kDefHitCapsule)) return;
  const float k = RingScaleAt(y);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  SetSpriteAngle(s, angle);
  // The warning is drawn a sixth as wide as the beam, 0.5 against 3.
  s.scale = {(beam ? 3.0f : 0.5f) * k, 4 * k};
  nobra::SpritePool[hitSprite].scale = {2, 24};
}

void BOSS_DIVIDEGATE_LASER::Update() {
  // Follows the cannon round the ring; the height stays as fired.
  x = cannon->x;
  if (nobra::Sprite* copy = SpawnEffectCopy(mainSprite, 8)) nobra::FadeSpriteAlpha(*copy, 8, 0.25f, 0);
  // This is the only end of a piece: there is no frame limit, so the cannon's pattern has to
  // change. The rest of the frame still runs.
  if (cannon->pattern() != state) alive = 0;
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.pos = {at.screenX, at.screenY, kDepthEnemyShot};
  // Arc length over radius is the angle in radians, which keeps the piece pointing along the
  // ring's spoke as it slides.
  SetSpriteAngle(s, x / RingRadius());
  counter += 1;
}

void BOSS_DIVIDEGATE_LASER::TestContacts() {
  // A warning piece touches nothing; the beam reaches the player alone.
  if (life != 0) return;
  for (uint32_t i = 0; i < hitSpriteCount; ++i) TestSpriteAgainstPlayer(*this, hitSprites[i], ContactReply::Both);
}

BOSS_DIVIDEGATE_FIRESHOT::BOSS_DIVIDEGATE_FIRESHOT(float worldX, float worldY, float angle_, float fallSpeed_,
                                                   float size_, uint8_t variant, BOSS_DIVIDEGATE_CANNON* cannon_)
    : angle(angle_), fallSpeed(fallSpeed_), size(size_), cannon(cannon_) {
  SetUpEnemyShot(*this, worldX, worldY, kGateFlame);
  // Counts down, not up, and must start at 1 or more: Update ends the flame when it meets exactly
  // 1.
  counter = kGateFlameFrames;
  if (!StartSprites(variant ? kDefBlue : kDefBurstParticle, variant ? kWordDashProof : kWordPlain, kDefHitPoint))
    return;
  const float k = RingScaleAt(y);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  SetSpriteAngle(s, angle);
  s.scale = {size * k / 2, size * k};
  nobra::SpritePool[hitSprite].scale = {2.7f, 2.7f};
}

void BOSS_DIVIDEGATE_FIRESHOT::Update() {
  y += fallSpeed;
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.pos = {at.screenX, at.screenY, kDepthEnemyShot};
  // The size falls in step with the frames left: at counter 10 it is half of size times the ring
  // scale, on the last frame a twentieth.
  const float m = size * at.scale * static_cast<float>(counter) / 20;
  s.scale = {m / 2, m};
  if (counter == 1) alive = 0;
  counter -= 1;
}

void BOSS_DIVIDEGATE_FIRESHOT::TestContacts() {
  if (state & kStateBroken) return;
  for (uint32_t i = 0; i < hitSpriteCount; ++i) {
    // The player is thrown away from the cannon, not from the flame.
    const float ownX = x;
    // Anything the player test calls sees the cannon's x for that moment.
    x = cannon->x;
    TestSpriteAgainstPlayer(*this, hitSprites[i], ContactReply::Both);
    // Must come before the object test and the next Update, which place the flame by its own x.
    x = ownX;
    TestSpriteAgainstObjects(*this, hitSprites[i], ContactReply::Both);
  }
}
