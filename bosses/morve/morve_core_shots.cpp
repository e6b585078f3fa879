// The fighter's core shot and core laser.
#include <cmath>

#include "bosses/morve/morve.h"
#include "bosses/morve/morve_fighter.h"
#include "bosses/morve/morve_parts.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "player/my_status.h"

using namespace morve;

namespace {

constexpr uint32_t kWordCoreShot = 0x54028;  // core shot, enemy shot; meets the player and enemy bodies
constexpr float kShotSpeed = 4;
// A quarter of a degree per frame: in 460 frames the shot turns by 115 degrees, on a circle of
// radius about 917.
constexpr float kShotTurn = kTwoPi / 1440;
constexpr int32_t kShotFlight = 460;
constexpr int32_t kShotEnd = 520;

constexpr int32_t kFlightFrames = 20;  // the laser reaches its target point after exactly these
constexpr int32_t kFlightEnd = 35;
// Far above any value reached in flight, so that counter alone tells whether End has done its
// first frame.
constexpr int32_t kEndingStart = 100000;
constexpr uint32_t kOnceLaserEnd = 0x400;
constexpr float kLaserThrow = 4;

nobra::Sprite& Pool(uint32_t index) { return nobra::SpritePool[index]; }

// A trail piece of the colour kind of the frame (302 + kind).
int32_t TrailDef(int32_t n) { return kDefGlowKind + n % 7; }

}  // namespace

// ---- Core shot -------------------------------------------------------------

BOSS_MORVE_NEM_CORESHOT::BOSS_MORVE_NEM_CORESHOT(float worldX, float worldY, float h) : ESHOT_OBJ(1), heading(h) {
  knockbackX = 4;
  knockbackY = 0;
  stunFrames = 60;
  power = 30;
  x = worldX;
  y = worldY;
  if (!AcquireMainSprite()) return;
  // The drawn sprite is also the one that hits, so its collision word is live from the first
  // frame.
  hitSprites[0] = mainSprite;
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kDepthShot};
  nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), kDefFlash, kWordCoreShot, 1);
  nobra::Sprite& s = Pool(mainSprite);
  SetSpriteAngle(s, at.angle + heading);
  s.scale = {4 * at.scale, 4 * at.scale};
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
}

void BOSS_MORVE_NEM_CORESHOT::Update() {
  const int32_t t = counter;
  nobra::Sprite& s = Pool(mainSprite);
  if (t < kShotFlight) {
    x += kShotSpeed * std::sin(heading);
    y += kShotSpeed * std::cos(heading);
    heading -= kShotTurn;
    const RingPoint at = ProjectToRing(x, y);
    s.pos = {at.screenX, at.screenY, kDepthShot};
    // x divided by the radius is the angle of the shot's place on the ring; adding it turns the
    // world heading into a screen angle.
    SetSpriteAngle(s, heading + x / RingRadius());
    s.scale = {3 * at.scale, 6 * at.scale};
  } else {
    s.collisionWord = 0;
    // Both axes are taken from x, so the long shape turns round at once and then shrinks by a
    // tenth a frame. Some 60 frames of that leave practically nothing.
    s.scale = {0.9f * s.scale.x, 0.9f * s.scale.x};
  }
  if (t == kShotEnd) alive = 0;
  if (t % 4 == 0) {
    if (nobra::Sprite* piece = SpawnEffectCopy(mainSprite, 32)) {
      // The copy takes the shot's place and size, then gets a colour of its own. The seven kinds
      // come round every 28 frames, and each piece shrinks evenly to nothing in its 32.
      nobra::SetSpriteDef(*piece, TrailDef(t / 4));
      nobra::SetSpriteScale(*piece, std::nullopt, nobra::Vec2{-piece->scale.x / 32, -piece->scale.y / 32},
                            nobra::Vec2{0, 0});
      nobra::FadeSpriteAlpha(*piece, 32, 1, 0);
      SetAdditive(*piece);
    }
  }
  counter += 1;
}

// Its first contact stops it; it still meets everything else of that pass.
void BOSS_MORVE_NEM_CORESHOT::OnContact(OBJ_STATUS*, uint32_t, uint32_t) {
  // Moving counter to the end of the flight uses the same ending as a shot that ran out. The test
  // keeps a later contact from starting that ending again.
  if (counter < kShotFlight) counter = kShotFlight;
}

void BOSS_MORVE_NEM_CORESHOT::TestContacts() { TestContactsPushPlayer(*this); }

// ---- Core laser ------------------------------------------------------------

BOSS_MORVE_NEM_CORELASER::BOSS_MORVE_NEM_CORELASER(BOSS_MORVE_NEM* owner, bool player, BOSS_MORVE* boss, int32_t delay)
    : ESHOT_OBJ(1), fighter(ObjRef::Of(owner)), atPlayer(player), target(ObjRef::Of(boss)) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  power = 20;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  nobra::CurrentPos = {0, 0, kDepthShot};
  nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), kDefHitPoint, 0, 0);
  nobra::Sprite& s = Pool(mainSprite);
  s.scale = {0, 0};
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
  // While life is at least 1 the laser only aims; it is a countdown here, not strength.
  life = delay;

  const nobra::Vec3 t = TargetPoint();
  int32_t marker = 0;
  nobra::Sprite* m = SpawnEffect(0, &marker);
  if (!m) {
    // Without a marker the laser is given up before it ever fires.
    alive = 0;
    return;
  }
  markerSprite = static_cast<uint32_t>(marker);
  nobra::CurrentPos = {t.x, t.y, kDepthLight};
  nobra::InitSprite(*m, kDefTargetMark, 0, 1);
  SetSpriteAngle(*m, std::atan2(t.x, t.y));
  const float k = PlaneScale(t);
  nobra::SetSpriteScale(*m, nobra::Vec2{2 * k, 2 * k}, nobra::Vec2{-k / 8, -k / 8}, nobra::Vec2{k, k});
  nobra::FadeSpriteAlpha(*m, 8, 0, 1);
  SetAdditive(*m);
  StartEffectSound(kSeZonde);
}

// The marker is a separate sprite owned by the laser, so it goes with it however the laser ends.
BOSS_MORVE_NEM_CORELASER::~BOSS_MORVE_NEM_CORELASER() { nobra::FreeSprite(static_cast<int32_t>(markerSprite)); }

nobra::Vec3 BOSS_MORVE_NEM_CORELASER::TargetPoint() {
  if (atPlayer) {
    lastTarget_ = PlayerPicturePoint();
  } else if (const OBJ_STATUS* boss = target.get()) {
    const nobra::Sprite& s = Pool(boss->mainSprite);
    lastTarget_ = {s.pos.x, s.pos.y, 0};
  }
  return lastTarget_;
}

void BOSS_MORVE_NEM_CORELASER::Update() {
  // The laser aims until life is 0, flies while state is kFlying, and ends in any other state.
  // Fire does not set state, so it must already be kFlying when the countdown is over.
  if (life >= 1)
    Aim();
  else if (state == kFlying)
    Fly();
  else
    End();
}

// The marker slides from the fighter onto the target, spinning, and then
// stays on it until the laser fires.
void BOSS_MORVE_NEM_CORELASER::Aim() {
  const OBJ_STATUS* owner = fighter.get();
  // If the fighter is lost before the shot, the laser goes too. Fire relies on this test, as it
  // uses the fighter without checking it again.
  if (!owner || owner->life < 1) {
    alive = 0;
    return;
  }
  const nobra::Vec3 t = TargetPoint();
  const nobra::Sprite& f = Pool(owner->mainSprite);
  const float m = PlaneScale(t);
  const float a = std::atan2(t.x, t.y);
  if (nobra::Sprite* marker = nobra::GetSprite(static_cast<int32_t>(markerSprite))) {
    const int32_t c = counter;
    if (c < 8) {
      const auto w = static_cast<float>(c);
      // A weighted mean over eight frames: at c 4 the marker is halfway and its scale is 3 * m, on
      // the way from 4 * m to 2 * m.
      marker->pos = {((8 - w) * f.pos.x + w * t.x) / 8, ((8 - w) * f.pos.y + w * t.y) / 8, marker->pos.z};
      const float k = m * (8 - w) / 4 + 2 * m;
      marker->scale = {k, k};
      SetSpriteAngle(*marker, w * kTwoPi / 16 + a);
    } else {
      marker->pos = {t.x, t.y, marker->pos.z};
      marker->scale = {2 * m, 2 * m};
      SetSpriteAngle(*marker, a);
    }
  }
  life -= 1;
  counter += 1;
  if (life == 0) Fire(t);
}

// From the fighter to the target's place now, along a curve: a random turn
// of up to 75 degrees, a sideways drift that undoes it and a speed that
// starts backward, so that after 20 frames it stands exactly on the point.
void BOSS_MORVE_NEM_CORELASER::Fire(nobra::Vec3 t) {
  counter = 0;
  StartEffectSound(kSeLasers);
  const PlanePoint w = ScreenToWorld(t.x, t.y);
  x = w.x;
  y = w.y;
  const nobra::Vec3 f = Pool(fighter.get()->mainSprite).pos;
  const float d = std::hypot(t.x - f.x, t.y - f.y);
  const float q = std::atan2(t.x - f.x, t.y - f.y);
  const float turn = (R() - 0.5f) * kTwoPi * 150 / 360;
  const float e = PlaneScale(f);
  const float g = q + turn;
  nobra::Sprite& s = Pool(mainSprite);
  s.pos = {f.x, f.y, kDepthShot};
  SetSpriteAngle(s, g);
  const float drift = std::sin(turn) * d / kFlightFrames;
  // Seen from heading g, the target lies cos(turn) * d ahead and sin(turn) * d to the side at g -
  // 90 degrees. The drift covers the sideways part in 20 even steps.
  s.vel = {std::sin(g - kPi / 2) * drift, std::cos(g - kPi / 2) * drift, 0};
  s.speed = -24 * e;
  // The speed of step n is -24 * e + n * speedDelta, and 190 is the sum of 0 to 19, so the 20
  // steps add up to cos(turn) * d. With e 1, d 300 and no turn the gain is 780 / 190, about 4.1:
  // the speed goes from -24 to 54 and the sum is 300.
  s.speedDelta = (std::cos(turn) * d + 480 * e) / 190;
  // Set far out of reach, so that it does not cap the speed during the 20 steps the sum above
  // counts on.
  s.speedTarget = 1000 * e;
  s.scale = {4 * e, 4 * e};
  // Until now the sprite had word 0, so nothing could meet the laser while it was aiming.
  s.collisionWord = kWordCoreShot;
  nobra::ComputeSpriteTransform(s, true);
  lastScreenX = f.x;
  lastScreenY = f.y;
  firedScale_ = e;
}

void BOSS_MORVE_NEM_CORELASER::Fly() {
  const int32_t c = counter;
  nobra::Sprite& s = Pool(mainSprite);
  const nobra::Vec3 p = s.pos;
  const PlanePoint w = ScreenToWorld(p.x, p.y);
  x = w.x;
  y = w.y;
  const float m = PlaneScale(p);
  s.scale = {20 * m, 20 * m};
  if (c > kFlightFrames) {
    // From here on the laser keeps one speed in world terms.
    s.speedDelta = 0;
    s.speedTarget = 0;
    const float e = PlaneScale({lastScreenX, lastScreenY, 0});
    // The scale of the plane changes from place to place, so the screen speed is multiplied by the
    // ratio of the new scale to that of the last frame.
    if (e > 0) s.speed *= m / e;
  }
  const float dx = p.x - lastScreenX;
  const float dy = p.y - lastScreenY;
  const float length = std::hypot(dx, dy);
  if (nobra::Sprite* piece = SpawnGlow(16, TrailDef(c), {p.x, p.y, p.z})) {
    SetSpriteAngle(*piece, std::atan2(dx, dy));
    // The piece is stretched by the way covered since the last frame, which closes the trail at
    // high speed. Without movement it gets a plain size instead of a length of 0.
    piece->scale = {2 * m, length > 0 ? length / 4 : 2 * m};
    nobra::FadeSpriteAlpha(*piece, 16, 1, 0);
  }
  // The laser is at the target point now, and the marker has done its work.
  if (c == kFlightFrames) FadeMarkerOut();
  if (c == kFlightEnd) state = kEnding;
  counter += 1;
  // Stored last, since both the speed correction and the trail above need the point of the frame
  // before.
  lastScreenX = p.x;
  lastScreenY = p.y;
}

void BOSS_MORVE_NEM_CORELASER::FadeMarkerOut() {
  nobra::Sprite* marker = nobra::GetSprite(static_cast<int32_t>(markerSprite));
  if (!marker || !marker->active) return;
  nobra::FadeSpriteAlpha(*marker, 16, 1, 0);
  const float k = marker->scale.x;
  // Fading and growing to double size both take 16 frames.
  nobra::SetSpriteScale(*marker, nobra::Vec2{k, k}, nobra::Vec2{k / 16, k / 16}, nobra::Vec2{2 * k, 2 * k});
}

void BOSS_MORVE_NEM_CORELASER::End() {
  if (counter < kEndingStart) {
    // Fly fades the marker at 20 and leaves counter at 21. A value up to 20 therefore means the
    // flight was cut short and the marker is still at full strength.
    if (counter <= kFlightFrames) FadeMarkerOut();
    counter = kEndingStart;
    StartGuardedSound(kSeBomb, kOnceLaserEnd);
    nobra::Sprite& s = Pool(mainSprite);
    // Alpha 0 is set both as the colour now and as its goal, so no fade can bring the sprite back.
    nobra::SetSpriteColor(s, {s.color.r, s.color.g, s.color.b, 0}, 0,
                          nobra::ColorRGBA{s.color.r, s.color.g, s.color.b, 0});
    s.speed = s.speedDelta = s.speedTarget = 0;
    s.vel = {0, 0, 0};
    s.collisionWord = 0;
    s.scale = {2 * s.scale.x, 2 * s.scale.x};
    if (nobra::Sprite* flash = SpawnEffectCopy(mainSprite, 60)) {
      nobra::SetSpriteDef(*flash, kDefFlash);
      // The laser itself is never drawn; its flash is.
      flash->drawGroup = 1;
      nobra::FadeSpriteAlpha(*flash, 60, 1, 0);
      // This uses the scale doubled just above: a laser of 20 becomes 40, and its flash starts at
      // 12 and shrinks to 0 in 60 frames.
      const float k = 0.3f * s.scale.x;
      nobra::SetSpriteScale(*flash, nobra::Vec2{k, k}, nobra::Vec2{-k / 60, -k / 60}, nobra::Vec2{0, 0});
      SetAdditive(*flash);
    }
  }
  if (counter == kEndingStart + 10) state = kEndingLate;
  // The laser outlives its hit by 60 frames, as long as the flash lasts.
  if (counter == kEndingStart + 60) alive = 0;
  counter += 1;
}

void BOSS_MORVE_NEM_CORELASER::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  MarkContacted(*this, other, ownSprite, otherSprite);
}

// The player is pushed along the laser's heading in world terms, within 5
// degrees either way.
void BOSS_MORVE_NEM_CORELASER::TestContacts() {
  if (state != kFlying) return;
  const uint32_t own = hitSprites[0];
  if (TestSpriteAgainstPlayer(*this, own, ContactReply::Both) && PlayerObject) {
    // This takes the ring angle off again, the reverse of what BOSS_MORVE_NEM_CORESHOT does to get
    // a screen angle from its heading.
    const float e = (R() - 0.5f) * kTwoPi / 36 + (Pool(own).angle - x / RingRadius());
    PlayerObject->Throw(kLaserThrow * std::sin(e), kLaserThrow * std::cos(e));
  }
  TestSpriteAgainstObjects(*this, own, ContactReply::Both);
}
