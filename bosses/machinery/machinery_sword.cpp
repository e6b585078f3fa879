#include "bosses/machinery/machinery_sword.h"

#include <cmath>

#include "bosses/machinery/machinery_parts.h"
#include "bosses/machinery/machinery_swords.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "player/my_status.h"

namespace {

constexpr uint32_t kWordSword = 0x10028;  // enemy shot and dash-proof; reacts to the player's body
constexpr float kSwordScale = 0.5f;
constexpr float kFrontDepth = 0.01f;
constexpr float kBehindDepth = -0.01f;
constexpr SwordPose kRest{28, 20, kPi / 4};
constexpr int32_t kAppearFrames = 30;
constexpr int32_t kWindUpEnd = 60;
constexpr int32_t kRingFrame = 100;
constexpr int32_t kSwordRingKind = 5;
constexpr float kBladeTip = 180;
constexpr float kBladeShotPoint = 150;
constexpr float kThrowDistance = 400;
constexpr float kWallSpacing = 60;
constexpr float kThrowJitter = 40;
constexpr float kThrowSpread = kTwoPi * 10 / 360;

constexpr float kDownAngle = 3.490659f;   // 200 degrees
constexpr float kUpAngle = 5.759587f;     // 330 degrees
constexpr float kLowAngle = 0.4363323f;   // 25 degrees
constexpr float kHighAngle = 2.5307274f;  // 145 degrees

float PositiveMod(float a, float m) {
  const float r = std::fmod(a, m);
  return r < 0 ? r + m : r;
}

// A point of a sprite's own frame carried to the ring plane.
nobra::Vec2 Carry(const nobra::Sprite& frame, float lx, float ly) {
  const auto& m = frame.world.m;
  return {lx * m[0][0] + ly * m[1][0] + m[3][0], lx * m[0][1] + ly * m[1][1] + m[3][1]};
}

}  // namespace

// How a sweep turns the blade: the long way back to an angle, forward to
// it, or not at all.
enum class SweepTurn : uint8_t { kNone, kBackTo, kForwardTo };

struct SwordSwing {
  bool windUp;  // eases into windUpPose up to frame 60
  SwordPose windUpPose;
  float windUpDepth;
  int32_t actionFrame;  // the sweep's frame; -1 none
  bool throws;          // flying swords first, thrown by (h, v)
  float throwH, throwV;
  bool slash;        // the double slash first, and the ring at frame 100
  bool sound;        // sound 34 first
  bool startsPosed;  // no wind-up: the sweep starts at windUpPose
  float toX, toY;
  SweepTurn turn;
  float turnTo;
  bool shots;  // orbs from the blade on every second step
  SwordPose after;
  bool afterAngle;      // the pose after the sweep sets the angle too
  int32_t returnStart;  // eases back to rest from here; -1 stays
  int32_t returnEnd;
};

namespace {

constexpr SwordPose kDownWindUp{0, -55, kDownAngle};
constexpr SwordPose kUpWindUp{-5, 28, kUpAngle};
constexpr SwordPose kThrustWindUp{-65, 10, kPi / 2};
constexpr SwordPose kHoldPose{15, 10, kPi};
constexpr SwordPose kLow{10, 31, kLowAngle};
constexpr SwordPose kHigh{10, -50, kHighAngle};
constexpr SwordPose kThrustEnd{35, 10, 0};

// The commands 2-9 by command - 2.
constexpr SwordSwing kSwings[] = {
    // 2: swing down, throwing along (30, 86).
    {true, kDownWindUp, kFrontDepth, 61, true, 30, 86, false, false, false, 10, 31, SweepTurn::kBackTo, kLowAngle,
     false, kLow, true, 100, 160},
    // 3: swing up, ending a little further out than the sweep took it.
    {true,
     kUpWindUp,
     kFrontDepth,
     61,
     true,
     30,
     -78,
     false,
     false,
     false,
     10,
     -50,
     SweepTurn::kForwardTo,
     kHighAngle,
     false,
     {20, -50, kHighAngle},
     true,
     100,
     160},
    // 4: thrust.
    {true, kThrustWindUp, kFrontDepth, 61, true, 100, 0, false, false, false, 35, 10, SweepTurn::kNone, 0, false,
     kThrustEnd, false, 100, 160},
    // 5: hold behind the bearer.
    {true, kHoldPose, kBehindDepth, -1, false, 0, 0, false, false, false, 0, 0, SweepTurn::kNone, 0, false, kHoldPose,
     false, -1, -1},
    // 6: turning alone: the double slash.
    {true, kHoldPose, kBehindDepth, 161, false, 0, 0, true, false, false, 15, 10, SweepTurn::kBackTo, kLowAngle, false,
     kLow, true, 200, 260},
    // 7: alone, the great swing with shots.
    {true, kDownWindUp, kFrontDepth, 61, false, 0, 0, false, true, false, 10, 31, SweepTurn::kBackTo, kLowAngle, true,
     kLow, true, 100, 160},
    // 8: alone, the rising swing with shots, at once.
    {false, kUpWindUp, kFrontDepth, 0, false, 0, 0, false, true, true, 10, -50, SweepTurn::kForwardTo, kHighAngle, true,
     kHigh, true, 40, 100},
    // 9: alone, the dash cut, at once; it stays out.
    {false, kThrustWindUp, kFrontDepth, 0, false, 0, 0, false, true, true, 35, 10, SweepTurn::kNone, 0, false,
     kThrustEnd, false, -1, -1},
};

}  // namespace

BOSS_MACHINERY_SWORDMAN_SWORD::BOSS_MACHINERY_SWORDMAN_SWORD() : WithHitTimers<ESHOT_OBJ>(1) {
  knockbackX = 12;
  knockbackY = -8;
  stunFrames = 60;
  power = 30;
  state = kDormant;
  if (!AcquireMainSprite()) return;
  nobra::CurrentPos = {kRest.x, kRest.y, kFrontDepth};
  nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  nobra::InitSprite(picture, kDefGuardianSword, kWordSword, 1);
  SetSpriteAngle(picture, kRest.angle);
  picture.scale = {kSwordScale, kSwordScale};
  picture.color.a = 0;
  picture.targetColor = picture.color;
  TakeHiddenHitSprite(*this, kDefCapsule, kWordSword, {0, 100, 0}, {6, 56}, mainSprite);
}

SwordPose BOSS_MACHINERY_SWORDMAN_SWORD::Pose() const {
  const nobra::Sprite& s = nobra::SpritePool[mainSprite];
  return {s.pos.x, s.pos.y, s.angle};
}

void BOSS_MACHINERY_SWORDMAN_SWORD::Update() {
  if (state == kDormant) return;
  if (state == kSpent && command < kSwordFalling) {
    command = kSwordFalling;
    counter = 0;
  }
  ringAngle_ = WorldUnderSprite(mainSprite).world.x * kTwoPi / static_cast<float>(RingCircumference());
  nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  if (command == kSwordFalling) {
    Fall();
    return;
  }
  if (command == kSwordAppear) {
    hitCooldown = 1;
    if (counter == 0) picture.color.a = 1;
    if (counter < kAppearFrames) SpawnFadingAfterimage(mainSprite);
    if (counter == kAppearFrames) state = kSwordPaired;
    counter += 1;
  } else if (command >= kSwordSwingDown && command <= kSwordDashCut) {
    RunSwing(kSwings[command - kSwordSwingDown]);
    SetSpriteAngle(picture, picture.angle);
    counter += 1;
  }
  nobra::ComputeSpriteTransform(picture, true);
  FollowMainSprite(*this);
}

void BOSS_MACHINERY_SWORDMAN_SWORD::RunSwing(const SwordSwing& swing) {
  const int32_t c = counter;
  if (swing.windUp && c <= kWindUpEnd) EaseTo(swing.windUpPose, kWindUpEnd, swing.windUpDepth);
  if (swing.slash && c == kRingFrame) {
    StartEffectSound(kSeCharge);
    const nobra::Vec2 tip = Carry(nobra::SpritePool[mainSprite], 0, kBladeTip);
    SpawnRing(kSwordRingKind, tip.x, tip.y, WorldUnderSprite(mainSprite).ringScale);
  }
  if (c == swing.actionFrame) {
    if (swing.throws) Throw(swing.throwH, swing.throwV);
    if (swing.slash) SpawnObject<BOSS_MACHINERY_S_DSLASH>(ObjRef::Of(this));
    if (swing.sound) StartGuardedSound(kSeBlockFlash, kOnceBlockFlash);
    if (swing.startsPosed) SetPose(swing.windUpPose, kFrontDepth);
    const float angle = nobra::SpritePool[mainSprite].angle;
    float turn = 0;
    if (swing.turn == SweepTurn::kBackTo) turn = PositiveMod(swing.turnTo - angle, kTwoPi) - kTwoPi;
    if (swing.turn == SweepTurn::kForwardTo) turn = PositiveMod(swing.turnTo - angle, kTwoPi);
    Sweep(swing.toX, swing.toY, turn, swing.shots);
    SwordPose after = swing.after;
    if (!swing.afterAngle) after.angle = nobra::SpritePool[mainSprite].angle;
    SetPose(after, kFrontDepth);
  }
  if (swing.returnStart >= 0 && c >= swing.returnStart && c <= swing.returnEnd)
    EaseTo(kRest, swing.returnEnd, kFrontDepth);
}

// Each frame before endFrame covers 1 / (endFrame - counter) of what is
// left, the angle the short way round; at endFrame the pose is exact.
void BOSS_MACHINERY_SWORDMAN_SWORD::EaseTo(SwordPose to, int32_t endFrame, float depth) {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (counter >= endFrame) {
    SetPose(to, depth);
    return;
  }
  const float n = static_cast<float>(endFrame - counter);
  s.pos = {s.pos.x + (to.x - s.pos.x) / n, s.pos.y + (to.y - s.pos.y) / n, depth};
  s.angle += AngleDelta(s.angle, to.angle) / n;
}

void BOSS_MACHINERY_SWORDMAN_SWORD::SetPose(SwordPose to, float depth) {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.pos = {to.x, to.y, depth};
  SetSpriteAngle(s, to.angle);
}

// Sixteen poses in one frame, a hit area at each.
void BOSS_MACHINERY_SWORDMAN_SWORD::Sweep(float toX, float toY, float turn, bool withShots) {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const float stepX = (toX - s.pos.x) / kSwordSweepSteps;
  const float stepY = (toY - s.pos.y) / kSwordSweepSteps;
  for (int32_t i = 0; i < kSwordSweepSteps; ++i) {
    s.pos.x += stepX;
    s.pos.y += stepY;
    SetSpriteAngle(s, s.angle + turn / kSwordSweepSteps);
    nobra::ComputeSpriteTransform(s, true);
    SpawnObject<BOSS_MACHINERY_SWORDMAN_SWORD_SWING>(mainSprite);
    if (!withShots || i % 2 != 0) continue;
    const nobra::Vec2 blade = Carry(s, 0, kBladeShotPoint);
    const float wx = s.world.m[3][0], wy = s.world.m[3][1];
    SpawnObject<BOSS_MACHINERY_SWORDMAN_SWORD_SWINGSHOT>(blade.x, blade.y, std::atan2(blade.x - wx, blade.y - wy));
  }
}

// Flying swords at the player from the direction (h, v) of the sword's
// frame: one, or once the bearer is alone a wall of seven across their line.
void BOSS_MACHINERY_SWORDMAN_SWORD::Throw(float h, float v) {
  const float f = facingLeft ? -1.0f : 1.0f;
  const float g = ringAngle_ + std::atan2(f * h, v) + (RandUnit() - 0.5f) * kThrowSpread;
  const float ps = gamePlayer.ringScale;
  const nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
  const float sg = std::sin(g), cg = std::cos(g);
  const float jx = (RandUnit() - 0.5f) * kThrowJitter * ps;
  const float jy = (RandUnit() - 0.5f) * kThrowJitter * ps;
  const float bx = picture.pos.x - kThrowDistance * ps * sg + jx;
  const float by = picture.pos.y - kThrowDistance * ps * cg + jy;
  if (state == kSwordPaired) {
    SpawnObject<BOSS_MACHINERY_S_SWORD>(bx, by, g);
    return;
  }
  for (int32_t k = -3; k <= 3; ++k) {
    const float across = kWallSpacing * ps * static_cast<float>(k);
    SpawnObject<BOSS_MACHINERY_S_SWORD>(bx + across * cg, by - across * sg, g);
  }
}

void BOSS_MACHINERY_SWORDMAN_SWORD::Fall() {
  if (counter == 0) state = kSpent;
  if (StepFall(*this)) command = kSwordFallen;
}

void BOSS_MACHINERY_SWORDMAN_SWORD::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other || hitCooldown != 0 || !(Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack)) return;
  flashFrames = kMachineryFlashFrames;
  hitCooldown = other->life;
}
