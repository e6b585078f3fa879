/*
 * Tracks the player with a shrinking ring of sparkles, catches him on touch and keeps him in an
 * ice block until it breaks into free pieces. One counter drives both stages: Close counts up to
 * the catch, and OnContact switches the state and rewinds it below zero so that Hold starts after
 * a delay. Hold's frame 0 sends the boss into its smash, whose blow returns through OnContact,
 * stores the flight of the pieces and pushes the counter past the limit. The boss's fall ends
 * either stage by the same jump. The frost cracks are separate objects that only draw.
 */
#include "bosses/eternal2/eternal2_coffin.h"

#include <cmath>

#include "bosses/eternal2/eternal2.h"
#include "bosses/eternal2/eternal2_parts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "platform/crt_random.h"
#include "player/my_status.h"

namespace {

constexpr float kDepth = 0.59f;
constexpr float kRingDepth = 0.4f;
constexpr uint32_t kWordCatching = 0x00010028;
constexpr uint32_t kWordBlock = 0x00800080;
constexpr float kCatchRadius = 80;
// Ends 20 frames before kCloseFrame: the ring's centre stops following him at counter 120 and
// nothing catches before 140, so he has those frames to get out of the circle of 80.
constexpr int32_t kFollowFrames = 120;
constexpr int32_t kCaughtDelay = -8;
constexpr int32_t kDriftFrames = 60;
constexpr float kDriftTarget = 200;
// Counter values far beyond kMissFrame and kHoldFrames: Close then ends without a block, while
// Hold skips its set-up at 0 and its drift and goes straight to the shattering.
constexpr int32_t kShatterNow = 10000;
constexpr int32_t kSmashedNow = 1000;
constexpr int32_t kSeFreeze = 51;

constexpr int32_t kCrackEnd = 25;
constexpr float kCrackBranch = 50 * kPi / 180;

nobra::Sprite* SpriteAt(uint32_t index) { return nobra::GetSprite(static_cast<int32_t>(index)); }

}  // namespace

BOSS_ETERNAL2_KOLTSO::BOSS_ETERNAL2_KOLTSO(ObjRef owner) : BOSS_ETERNAL2_ICEHIT(1), boss(owner) {
  knockbackX = 0;
  knockbackY = 8;
  stunFrames = 10;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  x = gamePlayer.x;
  y = gamePlayer.y;
  // Which way the ring turns.
  life = platform::crtRand() % 2;
  mass = kMass;
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::CurrentPos = {at.screenX, at.screenY, kDepth};
  nobra::InitSprite(s, kDefInvisibleCircle, 0, 0);
  SetSpriteAngle(s, at.angle);
  s.scale = {at.scale, at.scale};
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
}

BOSS_ETERNAL2_KOLTSO::~BOSS_ETERNAL2_KOLTSO() { DeleteIceAttack(); }

void BOSS_ETERNAL2_KOLTSO::Update() {
  if (Eternal2State(boss) == kEternal2Dead) counter = kShatterNow;
  if (holding())
    Hold();
  else
    Close();
}

void BOSS_ETERNAL2_KOLTSO::Sparkle() const {
  for (int32_t i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * kPi / 3 + ringAngle;
    const RingPoint at = ProjectToRing(x + ringRadius * std::sin(a), y + ringRadius * std::cos(a));
    int32_t index = 0;
    if (!SpawnEffect(60, &index)) continue;
    nobra::CurrentPos = {at.screenX, at.screenY, kDepthDebris};
    nobra::Sprite& p = nobra::SpritePool[index];
    nobra::InitSprite(p, RandUnit() < 0.5f ? kDefSparkle : kDefSparkle2, 0, 1);
    // Sized by the ring scale of its own point, far from the centre's on a
    // wide ring.
    const float k = (RandUnit() * 0.5f + 0.5f) * at.scale;
    p.scale = {k, k};
    nobra::FadeSpriteAlpha(p, 30, 1, 0);
    SetSpriteAngle(p, RandUnit() * kTwoPi);
    SetAdditive(p);
    const float b = RandUnit() * kTwoPi;
    const float v = RandUnit() * 0.8f;
    p.vel = {std::sin(b) * v, std::cos(b) * v, 0};
  }
}

void BOSS_ETERNAL2_KOLTSO::Close() {
  const int32_t c = counter;
  // Six degrees a frame, so the 120 turning frames make two full turns. life holds only the drawn
  // direction, 0 giving the negative one, and is no hit count here.
  const float turn = (life != 0 ? 1.0f : -1.0f) * kPi / 30;
  if (c < kFollowFrames) {
    x = gamePlayer.x;
    y = gamePlayer.y;
  }
  // The radius runs from 380 at counter 0 to 85 at 59, rests at 80 until 99, swells to 118 at 119
  // and then falls by 6 a frame, from 120 down to 6 at 139.
  if (c < 60) {
    ringRadius = static_cast<float>(60 - c) * 5 + 80;
    ringAngle += turn;
  } else if (c < 100) {
    ringRadius = 80;
    ringAngle += turn;
  } else if (c < 120) {
    ringRadius = static_cast<float>(c - 100) * 2 + 80;
    ringAngle += turn;
  } else if (c < kCloseFrame) {
    ringRadius = static_cast<float>(kCloseFrame - c) * 6;
  }
  if (c < kCloseFrame) Sparkle();
  if (c == kCloseFrame) {
    // Closed: a circle of 80 that catches the player it touches.
    if (nobra::Sprite* s = SpriteAt(mainSprite)) {
      const RingPoint at = ProjectToRing(x, y);
      s->pos = {at.screenX, at.screenY, s->pos.z};
      SetSpriteAngle(*s, at.angle);
      s->scale = {kCatchRadius * at.scale, kCatchRadius * at.scale};
      s->collisionWord = kWordCatching;
      nobra::ComputeSpriteTransform(*s, true);
    }
    for (int32_t i = 0; i < 6; ++i)
      SpawnObject<BOSS_ETERNAL2_KOLTSO_EFFECT>(x, y, static_cast<float>(i) * kPi / 3 + RingAngleAt(x), 0);
    StartEffectSound(kSeFreeze);
  }
  counter += 1;
  // Missed (or its boss fell while it closed).
  if (counter >= kMissFrame) alive = 0;
}

void BOSS_ETERNAL2_KOLTSO::PlaceSprite() {
  nobra::Sprite* s = SpriteAt(mainSprite);
  if (!s) return;
  const RingPoint at = ProjectToRing(x, y);
  s->pos = {at.screenX, at.screenY, s->pos.z};
  SetSpriteAngle(*s, at.angle);
  // Drops the 80-fold scale of the catching circle, so the block set at counter 0 is drawn at
  // plain ring size. Before that frame both ring refs are empty and PlaceIceRing leaves at once.
  s->scale = {at.scale, at.scale};
  nobra::ComputeSpriteTransform(*s, true);
  const PlanePoint centre = PointOfSprite(*s, 0, 0);
  PlaceIceRing(rings[0], centre.x, centre.y, s->angle + kPi / 4);
  PlaceIceRing(rings[1], centre.x, centre.y, s->angle - kPi / 4);
}

void BOSS_ETERNAL2_KOLTSO::Hold() {
  // Reached eight frames after the touch. The player's place is taken again here, since he could
  // still move during the delay: Hold neither pins him nor locks his buttons before counter 0.
  if (counter == 0) {
    x = gamePlayer.x;
    y = gamePlayer.y;
    gamePlayer.scriptedInput = kScriptedButtons;
    if (nobra::Sprite* s = SpriteAt(mainSprite)) {
      nobra::SetSpriteDef(*s, RandUnit() < 0.5f ? kDefE2IceBlock : kDefE2IceBlockMirrored);
      s->drawGroup = 1;
      s->collisionWord = kWordBlock;
    }
    if (auto* b = boss.getAs<BOSS_ETERNAL2>()) b->SwitchToSmash();
    // Toward the height 200, slowing: about a third of the way.
    vy = (y - kDriftTarget) / -30;
    if (const nobra::Sprite* s = SpriteAt(mainSprite)) {
      const PlanePoint centre = PointOfSprite(*s, 0, 0);
      for (size_t i = 0; i < rings.size(); ++i)
        rings[i] = ObjRef::Of(SpawnObject<BOSS_ETERNAL2_ICERING>(
            centre.x, centre.y, s->angle + (i == 0 ? kPi / 4 : -kPi / 4), 120.0f, 20.0f));
    }
  }
  if (counter >= 0) PinPlayer(x, y);
  // From y 320 the first step is (320 - 200) / -30 = -4; shrinking by a tenth each frame, the
  // steps add up to about -40 and the block rests near 280.
  if (counter < kDriftFrames) {
    y += vy;
    vy *= 0.9f;
  }
  PlaceSprite();
  counter += 1;
  if (counter >= kHoldFrames) {
    ShatterInto(x, y, vx, vy, mass, boss);
    for (ObjRef& ring : rings) EndIceRing(ring);
    alive = 0;
  }
}

void BOSS_ETERNAL2_KOLTSO::ShatterInto(float worldX, float worldY, float vx, float vy, float mass, const ObjRef& boss) {
  float rem = mass;
  while (rem > 0) {
    const float a = ((RandUnit() - 0.5f) * 0.4f + 1) * mass / 8;
    // A rest under 300 is not left as a sliver but joined to this piece. With draws of 0.5 and
    // mass 3600 each cut is 450, the eighth takes the last 450, and the first one's theta is 3375
    // / 3600 of a turn, the middle of its slice.
    const bool last = rem - a < 300;
    const float area = last ? rem : a;
    const float theta = (last ? rem / 2 : rem - a / 2) * kTwoPi / mass;
    // Lighter pieces fly faster: an area of 450 at a draw of 0.5 gives 1000 / 450 = 2.2. The two
    // jitters, up to 15 degrees each way, bend x and y separately.
    const float v = (RandUnit() + 0.5f) * 1000 / area;
    const float j1 = (RandUnit() - 0.5f) * kTwoPi / 12;
    const float j2 = (RandUnit() - 0.5f) * kTwoPi / 12;
    SpawnObject<BOSS_ETERNAL2_ICE>(worldX + 20 * std::sin(theta), worldY + 20 * std::cos(theta), boss,
                                   vx + v * std::sin(theta + j2), vy + v * std::cos(theta + j1), std::sqrt(area), 0);
    if (last) break;
    rem -= a;
  }
}

void BOSS_ETERNAL2_KOLTSO::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t w = CollisionWordOf(otherSprite);
  if (w & kCatPlayerBody) {
    state = kHolding;
    counter = kCaughtDelay;
  }
  if ((w & kCatIce) && (other->state & kIceHeavyBreaker)) {
    // Its pieces fly on along the smash's flight.
    const nobra::Sprite* picture = SpriteAt(other->mainSprite);
    const float g = (picture ? picture->angle : 0) - RingAngleAt(other->x);
    // 1.2 * 1000 / 3600 is a third of a pixel a frame. The counter's jump also passes
    // kDriftFrames, so Hold leaves this vy alone before handing it to ShatterInto.
    const float v = 1.2f * 1000 / mass;
    vx = std::sin(g) * v;
    vy = std::cos(g) * v;
    counter = kSmashedNow;
  }
}

// Its own reaction, then the player's hit: no damage, a short knock-back.
void BOSS_ETERNAL2_KOLTSO::TestContacts() { TestContactsAlways(*this); }

BOSS_ETERNAL2_KOLTSO_EFFECT::BOSS_ETERNAL2_KOLTSO_EFFECT(float worldX, float worldY, float heading,
                                                         int32_t startCounter)
    : direction(heading) {
  if (!AcquireMainSprite()) return;
  x = worldX;
  y = worldY;
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::CurrentPos = {at.screenX, at.screenY, kRingDepth};
  nobra::InitSprite(s, kDefInvisibleCircle, 0, 0);
  SetSpriteAngle(s, at.angle + direction);
  s.scale = {at.scale, at.scale};
  nobra::ComputeSpriteTransform(s, true);
  counter = startCounter;
}

void BOSS_ETERNAL2_KOLTSO_EFFECT::Update() {
  // The head slows from 10 pixels a frame.
  const float step = static_cast<float>(50 - counter) * 10 / 50;
  x += step * std::sin(direction);
  y += step * std::cos(direction);
  const RingPoint at = ProjectToRing(x, y);
  const float s = at.scale;
  // Effects laid at counter c last 85 - c frames, so the whole crack vanishes together however
  // late a part was drawn; branches take over the parent's counter and stay in step.
  const int32_t frames = 85 - counter;
  for (int32_t k = 0; k < 3; ++k) {
    const float ox = (RandUnit() - 0.5f) * 10 * s;
    const float oy = (RandUnit() - 0.5f) * 10 * s;
    int32_t index = 0;
    if (!SpawnEffect(frames, &index)) continue;
    nobra::CurrentPos = {at.screenX + ox, at.screenY + oy, kDepthDebris};
    nobra::Sprite& p = nobra::SpritePool[index];
    const int32_t def = k == 0 ? kDefSparkle : k == 1 ? kDefSparkle2 : kDefEyeShot;
    nobra::InitSprite(p, def, 0, 1);
    if (k < 2) {
      SetSpriteAngle(p, 20 * kPi / 180);
      const float size = (RandUnit() * 0.5f + 0.5f) * s;
      p.scale = {size, size};
      nobra::FadeSpriteAlpha(p, frames, 1, 0);
    } else {
      SetSpriteAngle(p, RandUnit() * kTwoPi);
      const float size = (RandUnit() * 0.5f + 0.7f) * s;
      p.scale = {size, size};
      nobra::SetSpriteColor(p, {0.502f, 0.502f, 1, 0.2f}, frames, nobra::ColorRGBA{0.502f, 0.502f, 1, 0});
    }
    SetAdditive(p);
  }
  counter += 1;
  if (counter >= kCrackEnd) alive = 0;
  // Tested after the increment and passed on as it stands, so a branch born at 5 splits only once
  // more, at 15. One crack becomes 3, then 9, and the six of a closing ring up to 54.
  if (counter == 5 || counter == 15) {
    SpawnObject<BOSS_ETERNAL2_KOLTSO_EFFECT>(x, y, direction - kCrackBranch, counter);
    SpawnObject<BOSS_ETERNAL2_KOLTSO_EFFECT>(x, y, direction + kCrackBranch, counter);
  }
}
