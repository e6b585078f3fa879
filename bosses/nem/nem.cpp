/*
 * Runs the core of a tree-shaped boss as a state machine driven by one counter: Update turns the
 * spent life into the dying phase, advances the tree's angle and then steps the current phase. The
 * nodes are objects of their own that read the core's position, treeAngle and state, so turning
 * the tree or bringing it down takes no call to them. What comes back is life: fallen nodes lower
 * the core's, and the core looks at its roots'.
 */
#include "bosses/nem/nem.h"

#include <cmath>

#include "bosses/nem/nem_child.h"
#include "bosses/nem/nem_parts.h"
#include "bosses/nem/nem_shots.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "player/my_status.h"

namespace {

using nobra::Vec3;
using namespace nem;

constexpr FightParams kNemFight = [] {
  FightParams p;
  // Half the full life of every node, if all fall to hits, adds up to 4 x (700 + 2 x 250 + 4 x 100
  // + 8 x 50) = 8000, which leaves the core 100 to lose to direct hits.
  p.fullLife = 8100;
  p.contactPower = 30;
  p.gauge = true;
  return p;
}();

constexpr float kBesidePlayer = 200;
constexpr float kHalfSize = 40;
constexpr float kBodySize = 2.4f;
constexpr float kLightSize = 8;
constexpr float kSparkSize = 2;

constexpr int32_t kRootsFrame = 120;
constexpr int32_t kFightFrame = 180;

constexpr int32_t kCoreSparkCount = 32;
constexpr int32_t kCoreSparkFrames = 60;
constexpr float kCoreSparkReach = 60;
constexpr float kCoreSparkDepth = -0.3f;
constexpr int32_t kCoreSparkKinds = 7;
constexpr int32_t kSparkFadeIn = 30;
constexpr int32_t kRingFrame = 60;
constexpr int32_t kRingShots = 8;
constexpr int32_t kSpinFrame = 240;
constexpr int32_t kRestFrame = 360;
constexpr float kSpinFrames = 240;

constexpr int32_t kDyingBurstPeriod = 8;
constexpr float kDyingSpread = 80;
constexpr int32_t kButtonsReleased = 98;
constexpr int32_t kDashHeldFrame = 99;
constexpr int32_t kDyingEnd = 100;
constexpr uint32_t kDashHeld = kScriptedButtons | 0x40;

constexpr NemBurst kSmallBurst{15, kDefGlowKind, kDefShardKind, true, 30, 20, 10, 2, 0.5f};
constexpr NemBurst kLargeBurst{30, kDefFlash, kDefWhiteShard, false, 120, 100, 5, 5, 1};

struct RootPlace {
  float angle;
  int32_t colour;
};
constexpr RootPlace kRoots[BOSS_NEM::kRootCount] = {
    {0, kNemRed}, {kPi / 2, kNemGreen}, {kPi, kNemBlue}, {3 * kPi / 2, kNemYellow}};

nobra::Sprite* SpriteAt(uint32_t index) { return index == 0 ? nullptr : nobra::GetSprite(static_cast<int32_t>(index)); }

Vec3 PositionOf(uint32_t sprite) {
  const nobra::Sprite* s = SpriteAt(sprite);
  return s ? s->pos : Vec3{0, 0, 0};
}

// Sparks of seven colours hung on the core, closing in on it over 60 frames.
void SpawnCoreSparks(uint32_t body) {
  for (int32_t n = 0; n < kCoreSparkCount; ++n) {
    const float d = RandUnit() * kCoreSparkReach;
    const float a = RandUnit() * kTwoPi;
    const int32_t def = kDefSparkKind + platform::crtRand() % kCoreSparkKinds;
    nobra::Sprite* spark =
        SpawnAttachedEffect(kCoreSparkFrames, def, body, {std::sin(a) * d, std::cos(a) * d, kCoreSparkDepth});
    if (!spark) continue;
    SetSpriteAngle(*spark, a);
    // Covers d within the spark's 60 frames, so it arrives as it expires: from d = 30 it moves 0.5
    // a frame. The minus sign sends it back along angle a, the direction it was offset in.
    spark->speed = -d / kCoreSparkFrames;
    nobra::FadeSpriteAlpha(*spark, kSparkFadeIn, 0, 1);
    const float k = RandUnit() + 0.5f;
    spark->scale = {k, k};
  }
}

}  // namespace

BOSS_NEM::BOSS_NEM() : FightFrame(1, kNemFight) {
  const bool facingLeft = gamePlayer.moveFlags & kMoveFacingLeft;
  x = gamePlayer.x + (facingLeft ? -kBesidePlayer : kBesidePlayer);
  y = gamePlayer.y;
  halfWidth = halfHeight = kHalfSize;
  life = params.fullLife;
  power = params.contactPower;
  hitCooldown = -1;
  fightPhase = kNemAppearing;
  if (!StartEnemySprite(*this, kDefCore, kWordBody, kDepthBody)) return;
  nobra::Sprite& body = nobra::SpritePool[mainSprite];
  const float k = kBodySize * body.scale.x;
  body.scale = {k, k};
  nobra::ComputeSpriteTransform(body, true);
  HideSprite(mainSprite);
}

BOSS_NEM::~BOSS_NEM() {
  nobra::FreeSprite(static_cast<int32_t>(lightSprite));
  // The frame gives back plain locked buttons itself; the dash its death
  // holds for one frame is this fight's own word.
  if (fightPhase == kNemDying && gamePlayer.scriptedInput == kDashHeld) gamePlayer.scriptedInput = 0;
}

void BOSS_NEM::Update() {
  EnterDyingWhenSpent(kNemDying);
  treeAngle += treeSpin;
  switch (fightPhase) {
    case kNemAppearing:
      Appear();
      break;
    case kNemFighting:
      Fight();
      break;
    case kNemDying:
      Die();
      break;
    default:
      break;
  }
  StepNemFlash(mainSprite, flashFrames);
}

void BOSS_NEM::TestContacts() { TestNemContacts(*this, hitCooldown); }

void BOSS_NEM::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  TakeNemHit(*this, *this, other, otherSprite);
}

void BOSS_NEM::Appear() {
  const int32_t t = counter;
  hitCooldown = -1;
  StepAppearanceLight(lightSprite, t);
  const Vec3 at = PositionOf(mainSprite);
  const float s = ProjectToRing(x, y).scale;
  if (t == 0) {
    lightSprite = StartAppearanceLight(at, kLightSize * s);
    SpawnGatheringSparks(kDefFlash, at, s, kSparkSize * s);
    SpawnGatheringSparks(kDefStreak, at, s, kSparkSize * s);
  }
  if (t == kAppearShowFrame) {
    ShowSprite(mainSprite);
    SpawnAppearanceFlash(at, s);
  }
  if (t == kRootsFrame) {
    for (int32_t i = 0; i < kRootCount; ++i)
      roots[static_cast<size_t>(i)] =
          ObjRef::Of(SpawnObject<BOSS_NEM_CHILD>(kRoots[i].angle, kRoots[i].colour, 0, this, nullptr));
  }
  if (t == kFightFrame) {
    fightPhase = kNemFighting;
    hitCooldown = 0;
    // Fight makes its sparks at frame 0; the return keeps the increment below from skipping that
    // frame.
    counter = 0;
    ShowGauge();
    return;
  }
  counter += 1;
}

void BOSS_NEM::FireRing() {
  const float base = RandUnit() * kTwoPi;
  const uint8_t turnLeft = platform::crtRand() % 2;
  for (int32_t k = 0; k < kRingShots; ++k)
    SpawnObject<BOSS_NEM_CORESHOT>(x, y, base + static_cast<float>(k) * kTwoPi / kRingShots, turnLeft, this);
}

// Asking the roots is enough: while the core stands, a root bursts only when its own life runs
// out, and its fall brings down the nodes below it. A burst root counts as gone by its life, an
// empty handle because there is nothing to ask.
bool BOSS_NEM::TreeGone() const {
  for (const ObjRef& root : roots)
    if (const OBJ_STATUS* r = root.get(); r && r->life > 0) return false;
  return true;
}

void BOSS_NEM::Fight() {
  const int32_t t = counter;
  if (t == 0) SpawnCoreSparks(mainSprite);
  if (t == kRingFrame) FireRing();
  // Starting over here leaves out the spin, which would have no nodes to turn. treeSpin is already
  // 0, since the last spin ended at frame 360 of its cycle.
  if (t == kTreeGoneFrame && TreeGone()) {
    counter = 0;
    return;
  }
  if (t == kSpinFrame) {
    // Added to treeAngle 120 times, from the next frame through frame 360, so with RandUnit
    // between 0 and 1 the tree makes half a turn to a full one: a draw of 0.5 gives three
    // quarters.
    const float speed = (1 + RandUnit()) * kTwoPi / kSpinFrames;
    treeSpin = RandUnit() < 0.5f ? speed : -speed;
  }
  if (t == kRestFrame) treeSpin = 0;
  counter = t == kCycleEnd ? 0 : t + 1;
}

void BOSS_NEM::Die() {
  hitCooldown = -1;
  // Nodes that see this state burst and then clear their own alive flag, so the tree comes down
  // while the core still plays its bursts.
  state = kStateDying;
  const nobra::Sprite* body = SpriteAt(mainSprite);
  const float size = body ? body->scale.x : 0;
  if (counter % kDyingBurstPeriod == 0) {
    const float px = x + (RandUnit() - 0.5f) * kDyingSpread;
    const float py = y + (RandUnit() - 0.5f) * kDyingSpread;
    // The point is picked in world pixels, up to 40 from the centre on each axis, and projected
    // because SpawnNemBurst works on the ring plane.
    const RingPoint at = ProjectToRing(px, py);
    SpawnNemBurst(kSmallBurst, {at.screenX, at.screenY, 0}, size);
    StartEffectSound(kSeHit);
  }
  // Counted before the tests, so the update that reaches 98 takes the buttons, the next one holds
  // the dash and the one after that ends the fight.
  counter += 1;
  if (counter == kButtonsReleased) TakeButtons();
  if (counter == kDashHeldFrame) gamePlayer.scriptedInput = kDashHeld;
  if (counter != kDyingEnd) return;
  GiveButtonsBack();
  fightPhase = kNemDone;
  counter = 0;
  SpawnNemBurst(kLargeBurst, PositionOf(mainSprite), size);
  StartEffectSound(kSeCrash);
  StartEffectSound(kSeBreak);
  SaveData.byte(kSaveByteFinalFightStage) = 3;
  alive = 0;
  HideGauge();
}
