/*
 * Runs a shelled jumper that opens, shoots and leaps in a cycle counted from its landing, the
 * shots it throws, and a shut copy that serves as a floor. The tank's frame goes flash, movement,
 * projection, pose, cycle: Move puts counter back to 0 on a landing, and RunCycle then reads it to
 * set openness, closed, the shots and the jump speed. Since Pose runs before RunCycle, an openness
 * set there shows on body and shells one frame later. Tank and copy share BuildTank, StepTankFlash
 * and EyeTankParts, whose sprites each of them frees in its destructor.
 */
#include "enemies/eye_tank.h"

#include <cmath>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefTankBody = 211;
constexpr int32_t kDefTankShell = 212;
constexpr int32_t kDefTankCover = 213;
constexpr int32_t kTankLife = 600;
constexpr int32_t kIdleCount = 1000;  // above the jump, so that the first landing starts a cycle
constexpr float kGrey = 128 / 255.0f;
constexpr float kBuiltDepthStep = 0.02f;  // parts before their first pose
constexpr float kPartDepthStep = 0.01f;
constexpr float kDegree = kPi / 180;

// The cycle, counted from a landing.
constexpr int32_t kBreathEnd = 90;
constexpr int32_t kOpens = 105;
constexpr int32_t kFirstShot = 130;
constexpr int32_t kRecoilEnd = 160;
constexpr int32_t kCloses = 165;
constexpr int32_t kJump = 170;
constexpr int32_t kShut = 175;
constexpr float kJumpSpeedY = -15;
constexpr float kJumpSpeedX = 3;
constexpr float kMaxFall = 17;

// 20 with a short knock-back.
constexpr EnemyShotValues kTankShot{{4, -4, 20}, 500, 20, 10};
constexpr float kShotSpeed = 12;
constexpr float kShotGravity = 0.5f;
constexpr int32_t kShotFrames = 300;
constexpr int32_t kTrailPeriod = 8;
constexpr ShotBurst kTankShotBurst{kDefTankParticle, kOnceShotBurst, false, 4, ShotBurst::Picture::kGrow};
constexpr nobra::ColorRGBA kTrailFrom{1, 96 / 255.0f, 160 / 255.0f, 1};
constexpr nobra::ColorRGBA kTrailTo{1, 96 / 255.0f, 160 / 255.0f, 0};
constexpr nobra::ColorRGBA kAfterimageFrom{1, 64 / 255.0f, 128 / 255.0f, 1};

nobra::Sprite& Part(uint32_t index) { return nobra::SpritePool[index]; }

// A picture hung on the main sprite at (0, 0), the second of a pair mirrored.
bool HangPart(uint32_t& index, uint32_t main, int32_t def, uint32_t word, float depth, bool mirrored) {
  index = static_cast<uint32_t>(nobra::AllocSprite());
  if (index == 0) return false;
  nobra::CurrentPos = {0, 0, depth};
  nobra::Sprite& s = Part(index);
  nobra::InitSprite(s, def, word, 1);
  s.parent = static_cast<int32_t>(main);
  if (mirrored) s.scale = {-1, 1};
  return true;
}

void PlacePart(uint32_t index, float x, float y, float depth, float angle) {
  nobra::Sprite& s = Part(index);
  s.pos = {x, y, depth};
  SetSpriteAngle(s, angle);
}

// The covers slide sideways off the eye, the first to -x, the second to +x.
void PlaceCovers(const EyeTankParts& parts, float apart, float openness) {
  // The same formula as the body's height in Pose, -5 shut and 0 open, so that the covers ride up
  // and down with the eye.
  const float y = 5 * openness - 5;
  Part(parts.coverSprites[0]).pos = {-apart, y, -kPartDepthStep};
  Part(parts.coverSprites[1]).pos = {apart, y, -kPartDepthStep};
}

// The covers part by one unit a count from 101 to 110, stay 10 out, and come back from 161 to 170.
// RunCycle changes closed at 105 and 165, when they are 5 out, so the tank can be hurt from half
// open to half shut.
float CoversApart(int32_t count) {
  if (count >= 101 && count <= 110) return static_cast<float>(count - 100);
  if (count >= 111 && count <= 160) return 10;
  if (count >= 161 && count <= 170) return static_cast<float>(170 - count);
  return 0;
}

// The tank's flash and its frozen copy's: red while damage shows, blue while
// a deflect does, counted toward 0 before it is shown.
void StepTankFlash(OBJ_STATUS& self, const EyeTankParts& parts) {
  HitTimers* timers = self.hitTimers();
  if (!timers || timers->flashFrames == 0) return;
  // The sign tells the two colours apart, so the count moves toward 0 from either side: 3 becomes
  // 2, -3 becomes -2. The tint is also called with the final 0, in the same frame that drops the
  // flashing bit.
  timers->flashFrames += timers->flashFrames < 0 ? 1 : -1;
  parts.TintFlash(timers->flashFrames);
  if (timers->flashFrames == 0) self.state &= ~kStateFlashing;
}

// Values and pictures of the tank and its frozen copy. The main sprite is
// an invisible point that carries the ring projection; only the body is
// struck.
bool BuildTank(OBJ_STATUS& tank, EyeTankParts& parts, float tileX, float tileY, uint32_t mainWord, uint32_t bodyWord) {
  tank.life = kTankLife;
  tank.power = kEnemyBodyPower;
  tank.x = tileX * kTileSize + kTileSize / 2;
  tank.y = tileY * kTileSize + 10;
  if (!StartEnemySprite(tank, kDefHitPoint, mainWord, kDepthEnemyBody)) return false;
  // Emptied before the parts are hung, so that a failed Build leaves no struck sprite behind; the
  // body takes the slot once it exists.
  tank.hitSprites[0] = 0;
  if (!parts.Build(tank.mainSprite, bodyWord)) {
    tank.alive = 0;
    return false;
  }
  tank.hitSprites[0] = parts.bodySprite;
  return true;
}

}  // namespace

bool EyeTankParts::Build(uint32_t main, uint32_t bodyWord) {
  // The body alone gets a collision word, the other parts are hung with 0. The first part that
  // cannot be had ends the build, and the indices after it keep their 0.
  if (!HangPart(bodySprite, main, kDefTankBody, bodyWord, 0, false)) return false;
  for (int i = 0; i < 2; ++i)
    if (!HangPart(shellSprites[i], main, kDefTankShell, 0, -kBuiltDepthStep, i == 1)) return false;
  for (int i = 0; i < 2; ++i) {
    if (!HangPart(frontShellSprites[i], main, kDefTankShell, 0, kBuiltDepthStep, i == 1)) return false;
    Part(frontShellSprites[i]).color = {kGrey, kGrey, kGrey, 1};
  }
  for (int i = 0; i < 2; ++i)
    if (!HangPart(coverSprites[i], main, kDefTankCover, 0, -kBuiltDepthStep, i == 1)) return false;
  return true;
}

// Everything is linear in o. From 0 to 1 the body goes from y -5 to 0 and the shells from -33 to
// -23 while turning 30 degrees; a recoil of 1.5 simply carries on, to 2.5, -18 and 45 degrees.
void EyeTankParts::Pose(float o) const {
  PlacePart(bodySprite, 0, 5 * o - 5, 0, 0);
  const float shellY = 10 * o - 33;
  PlacePart(shellSprites[0], -16, shellY, -kPartDepthStep, -30 * kDegree * o);
  PlacePart(shellSprites[1], 16, shellY, -kPartDepthStep, 30 * kDegree * o);
  // The front shells turn 30 degrees a unit of openness from a rest angle
  // of 10/360 of a radian.
  const float frontY = 10 * o - 29;
  PlacePart(frontShellSprites[0], -24, frontY, kPartDepthStep, (o * kTwoPi * -30 - 10) / 360);
  PlacePart(frontShellSprites[1], 24, frontY, kPartDepthStep, (o * kTwoPi * 30 + 10) / 360);
}

void EyeTankParts::TintFlash(int32_t flashFrames) const {
  TintHitFlash(bodySprite, flashFrames);
  for (uint32_t cover : coverSprites) TintHitFlash(cover, flashFrames);
}

void EyeTankParts::FadeToBlack() const {
  constexpr nobra::ColorRGBA kWhite{1, 1, 1, 1};
  FadeWreckPart(bodySprite, kWhite);
  for (uint32_t s : shellSprites) FadeWreckPart(s, kWhite);
  // The front shells were built grey, so their fade has to start from that grey; starting from
  // white would make them flare up first.
  for (uint32_t s : frontShellSprites) FadeWreckPart(s, {kGrey, kGrey, kGrey, 1});
  for (uint32_t s : coverSprites) FadeWreckPart(s, kWhite);
}

void EyeTankParts::Free() const {
  for (uint32_t s : {bodySprite, shellSprites[0], shellSprites[1], frontShellSprites[0], frontShellSprites[1],
                     coverSprites[0], coverSprites[1]})
    nobra::FreeSprite(static_cast<int32_t>(s));
}

EYE_TANK::EYE_TANK(float tileX, float tileY) : WithHitTimers<OBJ_STATUS>(1) {
  // Besides allowing the first landing, this count lies past every step in RunCycle, so a tank
  // placed in the air falls with its shell shut and does not shoot.
  counter = kIdleCount;
  halfWidth = 20;
  halfHeight = 30;
  BuildTank(*this, parts, tileX, tileY, kWordEnemy, kWordEnemy);
}

EYE_TANK::~EYE_TANK() { parts.Free(); }

void EYE_TANK::Update() {
  if (life <= 0) {
    if (StepWreckDeath(*this) == 1) parts.FadeToBlack();
    return;
  }
  const int32_t countAtStart = counter;
  StepTankFlash(*this, parts);
  Move(countAtStart);
  ProjectEnemySprite(*this, mainSprite, kDepthEnemyBody);
  parts.Pose(openness);
  RunCycle();
}

void EYE_TANK::Move(int32_t countAtStart) {
  x += velocityX;
  // It slides along a wall, keeping its speed.
  const BoxMapHit side = CollideBoxWithMap(*this, CHIP_ENEMY);
  if (side.hit) x += side.pushOutX;
  x = WrapIntoRing(x, static_cast<float>(RingCircumference()));

  // The fall is tested apart from the sideways step and after its push-out, so that a wall met
  // sideways is not taken for a floor.
  y += velocityY;
  const BoxMapHit floor = CollideBoxWithMap(*this, CHIP_ENEMY);
  if (floor.hit) {
    // Standing, it lands every frame; only the landing after a jump starts
    // the next cycle.
    if (velocityY >= 0 && countAtStart > kJump) {
      counter = 0;
      velocityX = 0;
    }
    velocityY = 0;
    y += floor.pushOutY;
  }
  if (velocityY < kMaxFall) velocityY += 1;
}

void EYE_TANK::RunCycle() {
  // Openness climbs 0, 0.2, 0.4, 0.6, 0.8 over the first five counts, then breathes between 0.8
  // and 1 every 20 counts: 1 at count 10, 0.8 at 20, 1 at 30. The wave would be back at 1 at count
  // 90, so holding it there makes no jump.
  if (counter < 5)
    openness = static_cast<float>(counter) / 5;
  else if (counter < kBreathEnd)
    openness = 0.9f + 0.1f * std::cos(static_cast<float>(counter - 30) * kTwoPi / 20);
  else if (counter == kBreathEnd)
    openness = 1;
  PlaceCovers(parts, CoversApart(counter), openness);

  if (counter == kOpens) closed = 0;
  if (counter == kCloses) closed = 1;
  if (counter == kFirstShot || counter == kFirstShot + 10 || counter == kFirstShot + 20) {
    // Counts 130, 140 and 150 give 105, 135 and 165 degrees. With 0 pointing straight down, the
    // first pair leaves just above the horizontal and the last nearly straight up; the negated
    // angle mirrors each shot to the other side.
    const float angle = (static_cast<float>(counter - 125) * 3 + 90) * kDegree;
    SpawnObject<EYE_TANK_SHOT>(x, y, angle);
    SpawnObject<EYE_TANK_SHOT>(x, y, -angle);
  }
  // Each shot kicks the shell wide open, easing back over ten frames.
  if (counter >= kFirstShot && counter < kRecoilEnd) openness = static_cast<float>(10 - counter % 10) * 0.05f + 1;
  if (counter == kJump) {
    velocityY = kJumpSpeedY;
    // Toward the player the short way round the ring.
    const int32_t circumference = RingCircumference();
    const auto half = static_cast<float>(circumference / 2);
    // On a ring of 1000, a tank at 50 and a player at 950 give -900, which becomes 100 after the
    // correction: the player is 100 to the left across the seam, so the tank jumps toward smaller
    // x. Without it the tank would go the long way round.
    float dx = x - gamePlayer.x;
    if (dx > half) dx -= static_cast<float>(circumference);
    if (dx < -half) dx += static_cast<float>(circumference);
    velocityX = dx < 0 ? kJumpSpeedX : -kJumpSpeedX;
  }
  // The recoil ends on 1.05 at count 159 and nothing changes it until the jump; then it falls 0.8,
  // 0.6, 0.4, 0.2 over counts 171 to 174 and reaches 0 at 175.
  if (counter > kJump && counter < kShut) openness = static_cast<float>(kShut - counter) * 0.2f;
  if (counter == kShut) openness = 0;
  counter += 1;
}

void EYE_TANK::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & kCatPlayerBody) {
    life -= other->power;
    state |= kStateFlashing;
    flashFrames = -kHitFlashLength;
  }
  if (!(categories & kCatPlayerAttack) || hitCooldown != 0) return;
  if (closed) {
    StartGuardedSound(kSeDeflect, kOnceDeflect);
    flashFrames = -kHitFlashLength;
  } else {
    life -= other->power * DamageTimes(DamageRule::kEye, other->attackKind());
    state |= kStateFlashing;
    flashFrames = kHitFlashLength;
  }
  // The attack's own life becomes the cooldown, after a deflect as well as after damage. While it
  // is not 0 no attack gets this far, so one that overlaps the tank for many frames does not hit
  // or sound on each of them.
  hitCooldown = other->life;
}

void EYE_TANK::TestContacts() { TestContactsAfterCooldown(*this); }

// The angle is measured from the downward y axis, hence sine for x and cosine for y. At 105
// degrees the shot starts with about 11.6 sideways and -3.1, which is upward.
EYE_TANK_SHOT::EYE_TANK_SHOT(float worldX, float worldY, float launchAngle)
    : ESHOT_OBJ(1), velocityX(std::sin(launchAngle) * kShotSpeed), velocityY(std::cos(launchAngle) * kShotSpeed) {
  SetUpEnemyShot(*this, worldX, worldY, kTankShot);
  if (!StartEnemySprite(*this, kDefEyeShot, kWordEnemyShot, kDepthEnemyShot)) return;
  StartGuardedSound(kSeShotFired, kOnceShotFired);
  lightSprite = AttachEnemyLight(mainSprite, kDepthEnemyShot, 0.5f, 1);
}

EYE_TANK_SHOT::~EYE_TANK_SHOT() { nobra::FreeSprite(static_cast<int32_t>(lightSprite)); }

void EYE_TANK_SHOT::Update() {
  if (state & kStateBursting) {
    PopShot(*this, kTankShotBurst, RingScaleAt(y));
    return;
  }
  Fly();
}

void EYE_TANK_SHOT::Fly() {
  // Gravity is added after both moves, so the first frame flies at the plain launch speed. A shot
  // that has just struck a tile still finishes this frame, picture and trail included, and bursts
  // from the next Update on.
  MoveShotAcross(*this, velocityX);
  // No bounce: any tile ends it.
  if (MoveShotDown(*this, velocityY)) state = kStateBursting;
  velocityY += kShotGravity;

  const RingPoint at = PlaceShotPicture(*this, 0.5f);
  const nobra::Sprite& s = nobra::SpritePool[mainSprite];

  if (counter % kTrailPeriod == 0) SpawnShotTrailRing(mainSprite, kTrailFrom, kTrailTo);
  if (counter % 2 == 0) {
    if (const int32_t index = SpawnShotAfterimage(mainSprite, kAfterimageFrom)) {
      // Larger than the eye's, swelling and drifting off.
      nobra::Sprite& a = nobra::SpritePool[index];
      // The size is read after PlaceShotPicture, so that the afterimage follows the scale the shot
      // has in this frame.
      const float size = s.scale.x;
      nobra::SetSpriteScale(a, nobra::Vec2{2 * size, 2 * size}, nobra::Vec2{size / 30, size / 30},
                            nobra::Vec2{10 * size, 10 * size});
      a.speed = at.scale;
    }
  }
  if (counter == kShotFrames) alive = 0;
  counter += 1;
}

void EYE_TANK_SHOT::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeShotHit(*this, other, ownSprite, otherSprite);
}

void EYE_TANK_SHOT::TestContacts() { TestShotContacts(*this); }

EYE_TANK_STOP::EYE_TANK_STOP(float tileX, float tileY) : WithHitTimers<OBJ_FLOORBASE>(1) {
  halfWidth = halfHeight = 20;
  BuildTank(*this, parts, tileX, tileY, kWordFloor, kWordStopFloor);
}

EYE_TANK_STOP::~EYE_TANK_STOP() { parts.Free(); }

void EYE_TANK_STOP::Update() {
  StepTankFlash(*this, parts);
  ProjectEnemySprite(*this, mainSprite, kDepthEnemyBody);
  // Shut; the covers stay where they were hung.
  parts.Pose(0);
}

void EYE_TANK_STOP::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other || !(Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack) || hitCooldown != 0) return;
  // A stamp leaves before the cooldown is set, so landing on the block makes no sound or flash and
  // does not shield it from the next real attack's deflect.
  if (other->attackKind() == kAttackStamp) return;
  StartGuardedSound(kSeDeflect, kOnceDeflect);
  flashFrames = -kHitFlashLength;
  hitCooldown = other->life;
}

void EYE_TANK_STOP::TestContacts() { TestFloorObjectContactsAfterCooldown(*this); }
