/*
 * Drives two guardians through one shared frame, each with a weapon that is an object of its own.
 * Update picks the fall, the appearance or the bearer's RunAction; RunAction steps through moves
 * by counter, sets the velocity and sends the weapon orders, and Tail then applies the velocity
 * and places the sprites. The state word says how the guardian stands in the fight, while action
 * names the current move, and a change to fighting alone is taken up at the end of a move. The
 * weapon is reached through a handle that is checked at each use, so a guardian whose weapon is
 * gone carries on without it.
 */
#include "bosses/machinery/machinery_guardians.h"

#include <cmath>

#include "bosses/machinery/machinery_parts.h"
#include "bosses/machinery/machinery_shield.h"
#include "bosses/machinery/machinery_sword.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "player/my_status.h"

namespace {

constexpr uint32_t kWordGuardian = 0x430004;
constexpr int32_t kGuardianLife = 1200;
constexpr float kPictureScale = 1.3f;
constexpr float kHitScale = 16;
constexpr float kPictureDepth = 0.6f;
constexpr int32_t kAppearFrames = 30;
constexpr int32_t kBurstPeriod = 4;
constexpr float kBurstReach = 40;
constexpr int32_t kGlowFrames = 3;
constexpr float kHoverRise = 60;
constexpr float kHoverSwing = 40;

constexpr GuardianParams kSwordBearer{kDefSwordBearer, 30, 1, 80, 110};
constexpr GuardianParams kShieldBearer{kDefShieldBearer, 20, 0, 240, 200};

nobra::Sprite* SpriteAt(uint32_t index) { return nobra::GetSprite(static_cast<int32_t>(index)); }

}  // namespace

MachineryGuardian::MachineryGuardian(float worldX, float worldY, const GuardianParams& params)
    : WithHitTimers<OBJ_STATUS>(1), params_(params) {
  life = kGuardianLife;
  power = params.power;
  state = kDormant;
  x = worldX;
  y = worldY;
  if (!StartEnemySprite(*this, params.pictureDef, kWordGuardian, kPictureDepth)) return;
  nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  // Unseen until it appears; the unfolding it starts with has run out by then.
  const float s = picture.scale.x;
  nobra::SetSpriteScale(picture, nobra::Vec2{0, 2 * s}, nobra::Vec2{s / 30, -s / 30}, nobra::Vec2{s, s});
  picture.color.a = 0;
  picture.targetColor = picture.color;
  TakeHiddenHitSprite(*this, kDefPoint, kWordGuardian, {0, 0, 0}, {kHitScale, kHitScale}, 0);
}

// made may be null when no weapon could be created. Otherwise its picture becomes a child of the
// guardian's, which ties it to the guardian's place.
void MachineryGuardian::Arm(OBJ_STATUS* made) {
  weapon = ObjRef::Of(made);
  if (nobra::Sprite* picture = made ? SpriteAt(made->mainSprite) : nullptr)
    picture->parent = static_cast<int32_t>(mainSprite);
}

void MachineryGuardian::Update() {
  if (state == kDormant) return;
  // Comes before the dispatch, so death cuts any move short; a life of exactly 0 is enough. The
  // test on action lets this happen once, as otherwise the counter would go back to 0 each frame
  // and the fall would begin anew.
  if ((life < 1 || state == kSpent) && action < kGuardianFalling) {
    action = kGuardianFalling;
    counter = 0;
  }
  dx_ = WrapDeltaX(x, gamePlayer.x);
  bool tail = true;
  if (action == kGuardianFalling) {
    Fall();
    tail = false;
  } else if (action == 0) {
    // Read before the call because Appear advances the counter: at 29 the tail must still be
    // skipped, though the counter is 30 afterwards. A tail during the first 30 frames would
    // overwrite the unfolding scale.
    tail = counter >= kAppearFrames;
    Appear();
  } else {
    tail = RunAction();
  }
  if (tail) Tail();
  if (!CopiesFacingInTail()) TellWeaponFacing();
}

void MachineryGuardian::Appear() {
  // Renewed each frame, so the cooldown cannot run out while the guardian appears.
  hitCooldown = 1;
  nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  if (counter == 0) {
    if (OBJ_STATUS* w = weapon.get()) w->state = params_.weaponAwakeState;
    facingLeft = dx_ < 0;
    const RingPoint at = ProjectToRing(x, y);
    SetSpriteAngle(picture, facingLeft ? at.angle + kPi : at.angle);
    const float f = facingLeft ? -1.0f : 1.0f;
    const float k = kPictureScale * at.scale;
    // The width grows from 0 to k while the height shrinks from 2k to k, both in 30 steps, the
    // length of the appearance. A negative height is the flip that goes with the half turn when
    // facing left.
    nobra::SetSpriteScale(picture, nobra::Vec2{0, 2 * k * f}, nobra::Vec2{k / 30, -k * f / 30}, nobra::Vec2{k, k * f});
    picture.color.a = 1;
    picture.fadeFrames = 0;
  }
  if (counter < kAppearFrames) SpawnFadingAfterimage(mainSprite);
  // action stays 0 here, so this method keeps running, now with the tail, until action is set
  // elsewhere.
  if (counter == kAppearFrames) state = kGuardianFighting;
  counter += 1;
}

void MachineryGuardian::Approach(float speed) {
  const MY_STATUS& p = gamePlayer;
  facingLeft = dx_ < 0;
  // The goal lies on the guardian's own side of the player: with the player at 500, a distance of
  // 80 and the guardian at 300 it is 420.
  const float targetX = dx_ > 0 ? p.x - params_.distance : p.x + params_.distance;
  const float t = static_cast<float>(counter);
  // Taken the short way again, since the offset can put the goal across the ring's seam.
  const float h = WrapDeltaX(x, targetX);
  // The goal height swings between 20 and 100 units above the player once every 90 frames.
  const float v = std::sin(t * kTwoPi / 90) * kHoverSwing + p.y - kHoverRise - y;
  const float g = std::atan2(h, v);
  // The speed follows a sine that reaches 0 when t + 20 equals the period: with a period of 110 it
  // peaks at t = 35 and is 0 at t = 90. Beyond that the sign turns and the guardian moves away
  // from its goal.
  const float w = speed * std::sin((t + 20) * kPi / params_.period);
  velocityX = std::sin(g) * w;
  velocityY = std::cos(g) * w;
}

void MachineryGuardian::Fall() {
  if (counter == 0) {
    velocityX = velocityY = 0;
    state = kSpent;
    if (OBJ_STATUS* w = weapon.get()) w->state = kSpent;
  }
  if (counter % kBurstPeriod == 0) SpawnWreckBurst(*this, kBurstReach);
  if (StepFall(*this)) action = kGuardianFallen;
}

void MachineryGuardian::Tail() {
  // A velocity stays in force until a move changes it, which is why the moves set it to 0 when
  // they stop.
  x += velocityX;
  y += velocityY;
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  picture.pos = {at.screenX, at.screenY, kPictureDepth};
  SetSpriteAngle(picture, facingLeft ? at.angle + kPi : at.angle);
  const float k = kPictureScale * at.scale;
  // The half turn and the flip together mirror the picture.
  picture.scale = {k, facingLeft ? -k : k};
  if (CopiesFacingInTail()) TellWeaponFacing();
  if (nobra::Sprite* hit = SpriteAt(hitSprites[0])) {
    hit->pos = {at.screenX, at.screenY, 0};
    hit->scale = {kHitScale * at.scale, kHitScale * at.scale};
  }
  // Odd counters leave here, before the flash is counted down, so the count falls every second
  // frame.
  if (state < 1 || state > kDormant || counter % 2 != 0) return;
  if (nobra::Sprite* glow = SpawnEffectCopy(mainSprite, kGlowFrames)) {
    nobra::SetSpriteDef(*glow, flashFrames != 0 ? kDefGlowRed : kDefGlowBlue);
    glow->fadeFrames = 0;
    glow->pos.z += 0.001f;
    glow->color = {1, 1, 1, 1};
    glow->scaleDelta = glow->scaleTarget = {0, 0};
    SetAdditive(*glow);
    // The counter is even here, so this bit alternates from glow to glow: size 4 at counter 0, 8
    // at 2, 4 at 4.
    const float size = (counter & 0x2) ? 8 * at.scale : 4 * at.scale;
    glow->scale = {size, size};
  }
  // A 20-frame flash shows for about 40.
  if (flashFrames != 0) flashFrames -= 1;
}

void MachineryGuardian::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeMachineryHit(*this, other, ownSprite, otherSprite);
}

void MachineryGuardian::TestContacts() { TestContactsWhileAwake(*this); }

// ---- The sword bearer.

BOSS_MACHINERY_SWORDMAN::BOSS_MACHINERY_SWORDMAN(float worldX, float worldY)
    : MachineryGuardian(worldX, worldY, kSwordBearer) {
  if (alive) Arm(SpawnObject<BOSS_MACHINERY_SWORDMAN_SWORD>());
}

BOSS_MACHINERY_SWORDMAN_SWORD* BOSS_MACHINERY_SWORDMAN::sword() const {
  return weapon.getAs<BOSS_MACHINERY_SWORDMAN_SWORD>();
}

void BOSS_MACHINERY_SWORDMAN::TellWeaponFacing() const {
  if (auto* s = sword()) s->facingLeft = facingLeft;
}

void BOSS_MACHINERY_SWORDMAN::Order(uint8_t command, int32_t commandCounter) const {
  if (auto* s = sword()) {
    // Command and counter are set together, so that a new order does not inherit the count of the
    // last one.
    s->command = command;
    s->counter = commandCounter;
  }
}

void BOSS_MACHINERY_SWORDMAN::Lunge(float speed) { velocityX = facingLeft ? -speed : speed; }

bool BOSS_MACHINERY_SWORDMAN::RunAction() {
  const int32_t c = counter;
  // The 260 counts hold two rounds of 130: c = 190 gives u = 60 and with it the second swing.
  const int32_t u = c % 130;
  switch (action) {
    case 1:  // approach and a random swing
    case 4:  // the same alone
      if (u < 90) Approach();
      // Picks one of three commands and relies on their values being consecutive from
      // kSwordSwingDown. Without a sword no random number is drawn.
      if (u == 60 && sword()) Order(static_cast<uint8_t>(kSwordSwingDown + platform::crtRand() % 3), 0);
      if (u == 90) velocityX = velocityY = 0;
      // A lunge that brakes: 16 at u = 120, 0 at 128 and a step back of 2 at 129, 70 units in all.
      if (u >= 120 && u <= 129) Lunge(static_cast<float>((128 - u) * 2));
      counter += 1;
      if (counter == 260) {
        velocityX = 0;
        counter = 0;
        // After the solo move comes the charge. Otherwise the change to fighting alone is made
        // here, or at the end of action 2, and not in mid-swing.
        action = action == 4 ? 5 : (state == kGuardianAlone ? 3 : 2);
      }
      break;
    case 2:  // three quick swings
      if (c < 90) Approach();
      if (c == 30) Order(kSwordHold, 0);
      if (c == 90) velocityX = velocityY = 0;
      // The three orders come 20 frames apart and start the sword's count at 56 instead of 0.
      if (c == 150) Order(kSwordSwingDown, 56);
      if (c == 170) Order(kSwordSwingUp, 56);
      if (c == 190) Order(kSwordThrust, 56);
      if (c >= 150 && c <= 159) Lunge(static_cast<float>(160 - c));
      if (c >= 170 && c <= 179) Lunge(static_cast<float>(180 - c));
      // The thrust reaches furthest: from 24 down to -3 it covers 105 units, against 55 for the
      // ten counts of each earlier lunge.
      if (c >= 190 && c <= 199) Lunge(static_cast<float>((198 - c) * 3));
      counter += 1;
      if (counter == 200) {
        velocityX = 0;
        counter = 0;
        action = state == kGuardianAlone ? 3 : 1;
      }
      break;
    case 3:  // turning alone
      // Cooldown and flash are renewed each frame, so the guardian stays guarded and glows red
      // through the whole change.
      hitCooldown = 1;
      flashFrames = 1;
      if (c == 0) Order(kSwordTurnAlone, 0);
      counter += 1;
      if (counter == 260) {
        if (auto* s = sword()) s->state = kSwordAlone;
        // From here on actions 4 and 5 alternate until the fall.
        action = 4;
        counter = 0;
      }
      break;
    case 5:  // the charge
      if (c < 90) Approach(8);
      if (c == 60) Order(kSwordGreatSwing, 2);
      if (c == 90) velocityX = velocityY = 0;
      // Twenty frames at 10 carry it 200 units, which may take it past the player.
      if (c >= 120 && c <= 139) Lunge(10);
      if (c == 120) Order(kSwordDashCut, 0);
      // Turned after this frame's lunge has been set, so the dash ends in its old direction and
      // the rising swing at 140 faces the player.
      if (c == 139) facingLeft = dx_ < 0;
      if (c == 140) {
        velocityX = velocityY = 0;
        Order(kSwordRisingSwing, 0);
      }
      counter += 1;
      if (counter == 260) {
        velocityX = 0;
        action = 4;
        counter = 0;
      }
      break;
    default:
      if (action == kGuardianFallen) hitCooldown = 1;
      break;
  }
  return true;
}

// ---- The shield bearer.

BOSS_MACHINERY_GUARDMAN::BOSS_MACHINERY_GUARDMAN(float worldX, float worldY)
    : MachineryGuardian(worldX, worldY, kShieldBearer) {
  if (alive) Arm(SpawnObject<BOSS_MACHINERY_GUARDMAN_SHILEDCORE>());
}

BOSS_MACHINERY_GUARDMAN_SHILEDCORE* BOSS_MACHINERY_GUARDMAN::core() const {
  return weapon.getAs<BOSS_MACHINERY_GUARDMAN_SHILEDCORE>();
}

void BOSS_MACHINERY_GUARDMAN::TellWeaponFacing() const {
  if (auto* c = core()) c->facingLeft = facingLeft;
}

void BOSS_MACHINERY_GUARDMAN::Order(uint8_t command, int32_t commandCounter) const {
  if (auto* c = core()) {
    c->command = command;
    c->counter = commandCounter;
  }
}

bool BOSS_MACHINERY_GUARDMAN::RunAction() {
  const int32_t c = counter;
  switch (action) {
    case 1:  // raising the shield
      hitCooldown = 1;
      flashFrames = 1;
      if (c == 0) Order(kCoreUnfoldGuards, 0);
      counter += 1;
      if (counter == 240) {
        // The core changes state when the raising is over, in the same update that starts the
        // approach.
        if (auto* k = core()) k->state = 1;
        action = 2;
        counter = 0;
      }
      break;
    case 2:  // approach
    case 4:  // alone: approach and fire
      if (c < 180) Approach();
      if (c == 180) velocityX = velocityY = 0;
      // The shot falls in the standing part of the round, 20 frames after the approach has
      // stopped.
      if (action == 4 && c == 200) Order(kCoreFire, 0);
      counter += 1;
      if (counter == 240) {
        velocityX = 0;
        counter = 0;
        // Action 2 repeats until the guardian is alone, and action 4 repeats until the fall.
        if (action == 2 && state == kGuardianAlone) action = 3;
      }
      break;
    case 3:  // turning alone
      hitCooldown = 1;
      flashFrames = 1;
      // The count starts at -60, in step with the 300 frames of this move: 60 more than the 240 of
      // raising the shield.
      if (c == 0) Order(kCoreUnfoldCage, -60);
      counter += 1;
      if (counter == 300) {
        if (auto* k = core()) k->state = kGuardianAlone;
        action = 4;
        counter = 0;
      }
      break;
    default:
      break;
  }
  return true;
}
