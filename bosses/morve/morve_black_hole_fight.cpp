// BOSS_MORVE's phase 6, the black-hole fight. The boss stabs the ring
// segments open one after another (a blade held out at 240 of each 480-frame
// cycle, a dash at 300, the blade stuck in the segment at the stab, the
// segment opened at 420); the player breaks them, and as they fall the
// segments sink and the ring shrinks to 600 + 250 pixels for each one left.
// Black-hole shots rise all the while, stones once two segments are broken
// and capturing shots once four are. With none left the boss rises and the
// black hole can be struck; its last counted slash ends the fight.
#include <algorithm>
#include <cmath>

#include "bosses/morve/morve.h"
#include "bosses/morve/morve_black_hole.h"
#include "bosses/morve/morve_parts.h"
#include "bosses/morve/morve_segment.h"
#include "bosses/morve/morve_stones.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "platform/crt_random.h"
#include "player/my_status.h"

using namespace morve;

namespace {

// Runs one frame of the boss's black-hole phase through RunBlackHoleFight. Its counter, taken
// modulo 480, paces the stabs, and the number of standing segments sets how far the ring shrinks,
// how low the segments sink and which extra shots appear. Early in a cycle NearestGuardedSegment
// picks a target, then StabTheSegment carries blade, dash and opening through, with targetSegment,
// attackStep and bladeSprite kept between frames. When no segment stands, the hit count in the
// save data is set to 1, which wakes the black hole, and the stage it later reports moves the boss
// to phase 7.
constexpr int32_t kSegmentBroken = 2;
constexpr int32_t kSegmentOpen = 1;
constexpr int32_t kSegmentGuarded = 0;
constexpr int32_t kStageEnded = 10;
constexpr float kBattleHeight = 1200;
constexpr int32_t kCycle = 480;
constexpr int32_t kCreepEnd = 240;
constexpr int32_t kBladeFrame = 240;
constexpr int32_t kDashFrame = 300;
constexpr int32_t kBladeEnd = 360;
constexpr int32_t kOpenFrame = 420;
constexpr float kStabReach = 41;
constexpr float kDashSpeed = 40;
constexpr float kCreep = 0.025f;
constexpr float kRiseHeight = 1400;
constexpr int32_t kSinkFrom = 181;
constexpr float kSegmentTop = 1640;
constexpr float kSegmentStep = 40;
constexpr int32_t kSmallestRing = 600;
constexpr int32_t kRingPerSegment = 250;
constexpr float kShotsFrom = 2500;
constexpr int32_t kLateShots = 120;
constexpr float kCaptureHeight = 1000;
constexpr float kDepthBlade = 0.41f;
constexpr int32_t kSparkFrames = 60;
// One of the bits RunCapture puts into scriptedInput, so it tells whether the hole holds the
// player.
constexpr uint32_t kSeizedButtons = 0x10000;

nobra::Sprite* SpriteAt(uint32_t index) { return index == 0 ? nullptr : nobra::GetSprite(static_cast<int32_t>(index)); }

// The circumference is read anew on each call because the ring shrinks during the fight.
float Fold(float d) { return WrapRingDelta(0, d, RingCircumference()); }

// A spark of the blade, shrinking away in 60 frames as it flies.
void BladeSpark(nobra::Vec3 at, float size, float depth, float heading, float speed) {
  nobra::Sprite* s = SpawnGlow(kSparkFrames, kDefStar, {at.x, at.y, depth});
  if (!s) return;
  SetSpriteAngle(*s, kPi / 6);
  nobra::SetSpriteScale(*s, nobra::Vec2{size, size}, nobra::Vec2{-size / kSparkFrames, -size / kSparkFrames},
                        nobra::Vec2{0, 0});
  s->vel = {std::sin(heading) * speed, std::cos(heading) * speed, 0};
}

}  // namespace

// Opened segments still count as standing; the ring shrinks when one is broken, not when the boss
// opens it.
int32_t BOSS_MORVE::StandingSegments() const {
  int32_t n = 0;
  // A segment the table had no room for counts as broken.
  for (const ObjRef& ref : segments)
    if (const OBJ_STATUS* s = ref.get(); s && s->state != kSegmentBroken) ++n;
  return n;
}

void BOSS_MORVE::FreeBlade() {
  nobra::FreeSprite(static_cast<int32_t>(bladeSprite));
  // Cleared so that SpriteAt gives null afterwards rather than a sprite that has taken over the
  // index.
  bladeSprite = 0;
}

void BOSS_MORVE::RunBlackHoleFight() {
  const int32_t c = counter;
  const int32_t t = c % kCycle;
  const int32_t n = StandingSegments();
  MY_STATUS& p = gamePlayer;

  // The rest of this call still runs with the old count in c.
  if (FinalFightStage() == kStageEnded) {
    fightPhase = 7;
    counter = -1;
  }
  // While the hole holds the player, RunCapture sets his push and this must not overwrite it.
  if (!(p.scriptedInput & kSeizedButtons)) {
    p.pushX = -1;
    const float up = kBattleHeight - p.y;
    // Below the battle height the push grows with the square of the distance: at 2200, 1000 too
    // low, it is -10 - 3 = -13.
    p.pushY = (p.y > kBattleHeight ? std::fabs(up) * up / 100000 : p.pushY) - 3;
  }
  if (c % 4 == 0) {
    const float circumference = static_cast<float>(RingCircumference());
    // Four shots a quarter of the ring apart; each volley starts 12 pixels further round than the
    // one before.
    for (int32_t k = 0; k < 4; ++k)
      SpawnObject<BOSS_MORVE_BHSHOT1>(static_cast<float>(k) * circumference / 4 + 3 * static_cast<float>(c), kShotsFrom,
                                      static_cast<uint8_t>(c > kLateShots));
    StartEffectSound(kSeFireEnd);
  }

  if (n == 0) {
    // Lifts the boss by a hundredth of the distance, at most 3 a frame: 2 at a height of 1600. He
    // is not lowered if already above 1400.
    y -= std::min(std::max((y - kRiseHeight) / 100, 0.0f), 3.0f);
    x += std::min(std::max(dx() / 100, -3.0f), 3.0f);
    // Only a 0 is replaced, so the hits counted since are kept while this runs every frame.
    if (SaveData.byte(kSaveByteBlackHoleHits) == 0) SaveData.byte(kSaveByteBlackHoleHits) = 1;
    targetSegment = -1;
    aimAtPlayer = 1;
  } else if (t < kCreepEnd) {
    x += kCreep * dx();
    y += kCreep * dy();
    // The choice is renewed on each frame before 240 and then stays fixed for the blade, dash and
    // stab.
    targetSegment = NearestGuardedSegment();
    attackStep = 0;
  }
  if (targetSegment >= 0) StabTheSegment(t, n);

  // The fewer segments stand, the lower they settle: with four left they sink until just past
  // 1480, with one until past 1600.
  if (c >= kSinkFrom)
    for (const ObjRef& ref : segments)
      if (OBJ_STATUS* s = ref.get(); s && s->y <= kSegmentTop - kSegmentStep * static_cast<float>(n)) s->y += 1;
  // One pixel a frame toward the size for n segments, 1600 for four. The radius must follow, since
  // it is derived from the circumference.
  if (gameMap.circumference > kSmallestRing + kRingPerSegment * n) {
    gameMap.circumference -= 1;
    gameMap.radius = static_cast<float>(gameMap.circumference) / kTwoPi;
  }
  if (n <= 4 && c % 30 == 0) {
    const float circumference = static_cast<float>(RingCircumference());
    const float r0 = R();
    for (int32_t k = 0; k < 3; ++k) {
      const float at = static_cast<float>(k) * circumference / 3 + r0 * circumference;
      SpawnObjectWith([at] { return new BOSS_MORVE_STONE(at, kShotsFrom, platform::crtRand() % 4); });
    }
  }
  if (n <= 2 && c % 120 == 0) {
    const float r0 = R();
    // The place is passed as a fraction, not multiplied by the circumference as for the stones.
    for (int32_t k = 0; k < 3; ++k) SpawnObject<BOSS_MORVE_BHSHOT2>(static_cast<float>(k) / 3 + r0, kCaptureHeight);
    StartEffectSound(kSePower);
  }
}

// Returns -1 when no guarded segment is left; opened and broken ones are passed over. On equal
// distances the lower index wins.
int32_t BOSS_MORVE::NearestGuardedSegment() const {
  int32_t nearest = -1;
  float best = 0;
  for (int32_t k = 0; k < kSegments; ++k) {
    const OBJ_STATUS* s = segments[static_cast<size_t>(k)].get();
    if (!s || s->state != kSegmentGuarded) continue;
    const float d = std::hypot(Fold(s->x - x), s->y - y);
    if (nearest < 0 || d < best) {
      nearest = k;
      best = d;
    }
  }
  return nearest;
}

// attackStep is 0 with no blade out, 1 while it is held and 2 once it is stuck. It aims anew on
// every call, so the dash follows a segment that moves. The index must not be negative, which the
// caller checks.
void BOSS_MORVE::StabTheSegment(int32_t t, int32_t n) {
  OBJ_STATUS* segment = segments[static_cast<size_t>(targetSegment)].get();
  const nobra::Sprite* target = segment ? SpriteAt(segment->mainSprite) : nullptr;
  // A lost target ends the attempt; the next cycle picks another.
  if (!segment || !target) {
    targetSegment = -1;
    return;
  }
  const float e = Fold(segment->x - x);
  facingLeft = e < 0 ? 1 : 0;
  moveAngle = std::atan2(e, segment->y - y);
  const float reach = std::hypot(e, segment->y - y);
  const float s = RingScale();

  if (t == kBladeFrame) {
    SpawnChargeFlare();
    int32_t index = 0;
    if (nobra::Sprite* blade = SpawnEffect(0, &index)) {
      const nobra::Vec3 at = ScreenPoint();
      nobra::CurrentPos = {at.x, at.y, kDepthBlade};
      nobra::InitSprite(*blade, kDefBrightSpear, 0, 1);
      SetSpriteAngle(*blade, RingAngle() + moveAngle);
      nobra::SetSpriteScale(*blade, nobra::Vec2{0, 2 * s}, nobra::Vec2{2 * s / 16, 0}, nobra::Vec2{2 * s, 2 * s});
      SetAdditive(*blade);
      bladeSprite = static_cast<uint32_t>(index);
    }
    StartEffectSound(kSeWind);
    state = kCharging;
    attackStep = 1;
  }
  nobra::Sprite* blade = SpriteAt(bladeSprite);
  if (blade && attackStep == 1) {
    blade->pos = ScreenPoint();
    blade->pos.z = kDepthBlade;
    SetSpriteAngle(*blade, RingAngle() + moveAngle + kPi);
    blade->scale = {2 * s, 2 * s};
    // A blade that has not struck by frame 360 is put away, and without one the segment stays
    // closed at 420.
    if (t == kBladeEnd) {
      FreeBlade();
      blade = nullptr;
    }
  }
  if (blade && attackStep == 2) {
    // Stuck in the segment, turning with it.
    const float m = std::hypot(target->pos.x, target->pos.y) / RingRadius();
    // bladeAngle was stored relative to the segment at the stab, so adding the segment's current
    // angle makes the blade turn with it.
    const float beta = bladeAngle + target->angle;
    blade->pos = {target->pos.x + 60 * m * std::sin(beta), target->pos.y + 60 * m * std::cos(beta), blade->pos.z};
    SetSpriteAngle(*blade, beta);
    blade->scale = {2 * m, 2 * m};
  }
  if (t == kOpenFrame && blade) {
    const float size = blade->scale.x;
    for (int32_t j = 0; j <= 30; ++j) {
      // Spreads 31 sparks along the blade, from about -107 to +53 times its size.
      const float along = static_cast<float>(j - 20) * 80 / 15 * size;
      const nobra::Vec3 at{blade->pos.x + along * blade->sinAngle, blade->pos.y + along * blade->cosAngle, 0};
      const float k = (1 + R()) * size;
      const float heading = R() * kTwoPi;
      BladeSpark(at, k, kDepthBurst, heading, (R() + 0.5f) * size);
    }
    FreeBlade();
    blade = nullptr;
    segment->state = kSegmentOpen;
    segment->counter = 0;
    attackStep = 0;
    StartEffectSound(kSeBreak);
  }
  if (t == kDashFrame) {
    state = kDashing;
    SetPicture(kDefDashing);
    moveSpeed = kDashSpeed;
    StartEffectSound(kSeDash);
  }
  // A dash step is 40, so a straight run cannot leap over the 41-pixel reach. Step 1 lets only one
  // stab happen in a cycle.
  if (t >= kDashFrame && reach < kStabReach && attackStep == 1) {
    // The stab: the blade, if it is still held, sticks where it struck.
    state = kStanding;
    SetPicture(kDefStanding);
    moveSpeed = -2;
    attackStep = 2;
    StartEffectSound(kSeCrash);
    const float size = blade ? blade->scale.x : 0;
    // Without a blade the segment's own angle stands in, and the size of 0 leaves the sparks
    // without extent.
    const float angle = blade ? blade->angle : target->angle;
    bladeAngle = angle - target->angle;
    const float distance = (10 * static_cast<float>(n) + 60) / 12 * size;
    // Sparks burst from two opposite points, each within 30 degrees either side of its direction.
    for (const float side : {0.0f, kPi}) {
      const nobra::Vec3 at{target->pos.x + std::sin(angle + side) * distance,
                           target->pos.y + std::cos(angle + side) * distance, 0};
      for (int32_t j = 0; j < 16; ++j) {
        const float k = (1 + R()) * 0.5f * size;
        const float heading = bladeAngle + target->angle + (R() - 0.5f) * kPi / 3 + side;
        BladeSpark(at, k, 0.401f, heading, (R() + 0.5f) * size);
      }
    }
  }
  // Ends the recoil after a stab, or the dash if it did not arrive.
  if (t == kBladeEnd) moveSpeed = 0;
}
