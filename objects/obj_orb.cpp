/*
 * Takes a collectable from launch to pickup through three states: it brakes, waits for the player,
 * then steers at him. The sprite's screen motion is the real movement; Update reads the world
 * position back from it and feeds it the next speed. Home picks direction and speed and calls
 * OnContact at close range, which pays out and starts Burst. The two public classes differ only in
 * the OrbKind they pass, including the function that shapes the homing speed.
 */
#include "objects/obj_orb.h"

#include <algorithm>
#include <cmath>

#include "core/map/map_data.h"
#include "core/world/effect_slot.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefSeinOrb = 307;
constexpr int32_t kDefLifeOrb = 304;
constexpr int32_t kDefBurstDot = 332;
constexpr uint32_t kWordOrb = 0x10010;  // a touchable thing; meets the body
constexpr float kDepth = 0.4f;
constexpr int32_t kRingPeriod = 16;
constexpr float kLaunchBrake = 0.4f;
constexpr float kHomingGain = 0.5f;
constexpr int32_t kBurstFrames = 30;

// A SEIN orb speeds up on its way but comes in at a tenth of the distance,
// never slower than 6.
float SeinOrbSpeed(float speed, float distance) {
  // Under 60 pixels the result is a flat 6. Farther out the speed is capped at a tenth of the
  // distance but may still be lower than 6. At 100 pixels a speed of 12 becomes 10; at 50 pixels
  // any speed becomes 6.
  speed = std::min(speed, distance / 10);
  return distance / 10 < 6 ? 6 : speed;
}

// The LIFE orb only speeds up.
float LifeOrbSpeed(float speed, float) { return std::max(speed, 8.0f); }

constexpr OrbKind kSeinOrb{kDefSeinOrb, true, 0, 5, SeinOrbSpeed};
constexpr OrbKind kLifeOrb{kDefLifeOrb, false, 4, 4, LifeOrbSpeed};

}  // namespace

EnergyOrb::EnergyOrb(float worldX, float worldY, float launchSpeed, const OrbKind& kind)
    : OBJ_STATUS(0), speed(launchSpeed), kind_(kind) {
  x = worldX;
  y = worldY;
  if (!AcquireMainSprite()) return;
  StartOnRing(mainSprite, kind.def, kWordOrb, 1, x, y, kDepth, 0, 1);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  SetSpriteAngle(s, RandUnit() * kTwoPi);
  nobra::ComputeSpriteTransform(s, true);
  if (!kind.light) return;
  lightSprite = AttachLight(mainSprite, -0.3f, 1);
  if (lightSprite != 0) nobra::SpritePool[lightSprite].color.a = 0.4f;
}

EnergyOrb::~EnergyOrb() { nobra::FreeSprite(static_cast<int32_t>(lightSprite)); }

OBJ_MAL::OBJ_MAL(float worldX, float worldY, float launchSpeed) : EnergyOrb(worldX, worldY, launchSpeed, kSeinOrb) {}

OBJ_MAL2::OBJ_MAL2(float worldX, float worldY, float launchSpeed) : EnergyOrb(worldX, worldY, launchSpeed, kLifeOrb) {}

void EnergyOrb::Update() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const PlanePoint at = gameMap.ScreenToWorld(s.pos.x, s.pos.y);
  x = at.x;
  y = at.y;
  const float radius = RingRadius();
  // o is the sprite's distance from the screen origin as a share of the ring radius. It turns
  // world sizes and speeds into screen ones; 1 is used when the radius is not positive.
  const float o = radius > 0 ? std::hypot(s.pos.x, s.pos.y) / radius : 1;
  s.scale = {o / 2, o / 2};
  s.scaleDelta = {0, 0};
  // Set before the states below change speed, so a new speed reaches the sprite one frame later.
  s.speed = speed * o;

  if (state == kOrbLaunched) {
    // A launch at 6 is spent after about 15 frames. Only this state brakes, so a launch well above
    // 12 would still drift while waiting.
    speed = speed > 0 ? speed - kLaunchBrake : 0;
    if (counter == kOrbLaunchFrames) state = kOrbWaiting;
    if (counter % kRingPeriod == 0) ShowRing();
  }
  // A player already near when the orb stops is noticed in that same frame.
  if (state == kOrbWaiting) {
    // The launch ends at counter 30, which is no multiple of 16, so the frame that passes through
    // both states does not show two rings.
    if (counter % kRingPeriod == 0) ShowRing();
    const OBJ_STATUS& probe = gamePlayer.hurtProbe;
    const float dx = WrapDeltaX(x, probe.x);
    const float dy = probe.y - y;
    if (dx * dx + dy * dy < kOrbNoticeDistance * kOrbNoticeDistance) {
      state = kOrbHoming;
      speed = 0;
      // The shared bit keeps a group of orbs from each starting the sound.
      if (!(soundOnceBits & kSoundOnceOrb)) {
        soundOnceBits |= kSoundOnceOrb;
        StartEffectSound(kSeOrbNotices);
      }
    }
  } else if (state == kOrbHoming) {
    Home(o);
  }
  counter += 1;
}

void EnergyOrb::ShowRing() {
  nobra::Sprite* ring = SpawnChildEffect(
      {.frames = kRingPeriod, .def = kind_.def, .parent = mainSprite, .scale = {1, 1}, .fadeFrames = kRingPeriod});
  if (ring) nobra::SetSpriteScale(*ring, std::nullopt, nobra::Vec2{0.2f, 0.2f}, nobra::Vec2{3, 3});
}

void EnergyOrb::Home(float o) {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
  SetSpriteAngle(s, std::atan2(picture.pos.x - s.pos.x, picture.pos.y - s.pos.y));
  const OBJ_STATUS& probe = gamePlayer.hurtProbe;
  const float d = std::hypot(WrapDeltaX(x, probe.x), probe.y - y);
  speed = kind_.homingSpeed(speed + kHomingGain, d);
  // Stretched along its flight; the light keeps round.
  float length = std::min(speed * o, d * o / 10);
  // The length is 0 when the orb sits exactly on the probe, and the light's scale below divides by
  // it.
  if (length == 0) length = o / 4;
  s.scale = {o / 4, length};
  // Cancels the parent's stretch: with o = 1 and length 8 the orb is 0.25 by 8, and 4 by 1/8
  // brings the light back to 1 by 1.
  if (lightSprite != 0) nobra::SpritePool[lightSprite].scale = {4, o / length};
  if (d < kOrbCollectDistance) OnContact(&gamePlayer, mainSprite, kPlayerBody);
}

void EnergyOrb::OnContact(OBJ_STATUS*, uint32_t, uint32_t) {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.speed = 0;
  s.speedDelta = 0;
  MY_STATUS& p = gamePlayer;
  if (kind_.life != 0) p.life = std::min(p.lifeMax, p.life + kind_.life);
  // The gain stops at the maximum: 98 SEIN of 100 plus 5 gives 100.
  p.sein = std::min(p.seinMax, p.sein + kind_.sein);
  alive = 0;
  Burst();
}

// The orb swells away, a glow fades round it and, for the SEIN orb, a dot
// turned toward the player and a light in the dark.
void EnergyOrb::Burst() {
  const nobra::Sprite& orb = nobra::SpritePool[mainSprite];
  const float k = orb.scale.x;
  auto piece = [this](int32_t def, float angle, float scale) -> nobra::Sprite* {
    nobra::Sprite* e = SpawnSpriteCopy(kBurstFrames, mainSprite, def);
    if (!e) return nullptr;
    e->collisionWord = 0;
    SetSpriteAngle(*e, angle);
    e->scale = {scale, scale};
    return e;
  };
  // Starts at 4k and loses a thirtieth of that each frame, so it shrinks to nothing just as its 30
  // frames end.
  if (nobra::Sprite* e = piece(kind_.def, orb.angle, 4 * k))
    nobra::SetSpriteScale(*e, std::nullopt, nobra::Vec2{-4 * k / kBurstFrames, -4 * k / kBurstFrames},
                          nobra::Vec2{0, 0});
  if (nobra::Sprite* e = piece(kDefLight, orb.angle, 8 * k)) nobra::FadeSpriteAlpha(*e, kBurstFrames, 1, 0);
  if (!kind_.light) return;
  const float towardPlayer = nobra::SpritePool[kPlayerPicture].angle + kPi / 6;
  if (nobra::Sprite* e = piece(kDefBurstDot, towardPlayer, 4 * k)) nobra::FadeSpriteAlpha(*e, kBurstFrames, 1, 0);

  const int32_t light = nobra::FindFreeSprite(kLightSpriteFirst, kLightSpriteEnd);
  if (light == 0) return;
  nobra::CurrentPos = orb.pos;
  nobra::InitSpriteAt(light, kDefLight, 0, 1);
  nobra::Sprite& l = nobra::SpritePool[static_cast<size_t>(light)];
  l.lifetime = kBurstFrames;
  l.scale = {8 * k, 8 * k};
  SetAdditive(l);
  nobra::FadeSpriteAlpha(l, kBurstFrames, 1, 0);
}
