/*
 * Traces the blue round's beam afresh each frame and runs the charges it leaves behind. The beam
 * starts again at its core, steps along y, and every fourth step lays its one hit sprite over the
 * stretch just passed and tests it there, so contacts arrive in the middle of Update. OnContact
 * answers by setting state to 1, which makes the trace shorten the beam to the blocker and stop.
 * The visible beam is a row of one-frame copies, and the hit sprite itself ends the frame
 * transparent. Charges start from the beam's end, then live on their own countdown.
 */
#include "bosses/morvecore/morvecore_blue.h"

#include <cmath>

#include "bosses/morvecore/morvecore.h"
#include "bosses/morvecore/morvecore_parts.h"
#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "player/my_status.h"

using namespace morvecore;

namespace {

constexpr float kDepth = 0.4f;
constexpr int32_t kDefCapsule = 301;
constexpr int32_t kDefGlow = 306;
constexpr int32_t kDefSpark = 340;
// Holds both reaction bits below, 0x8000000 and 0x10000. OnContact clears them one by one during a
// trace, and Update writes the whole word back for the next.
constexpr uint32_t kWordBeam = 0x8010028;
constexpr uint32_t kReactsToBlocks = 0x8000000;
constexpr uint32_t kReactsToPlayer = 0x10000;
constexpr float kStep = 10;
constexpr int32_t kMaxSteps = 1000;
// Half of the 40 pixels that four steps of 10 cover, so successive tested stretches meet without a
// gap.
constexpr float kHalfSize = 20;
constexpr float kMargin = 0.00001f;

constexpr int32_t kSeBomb = 43;
constexpr uint32_t kOnceBomb = 0x400;
constexpr int32_t kBlasterFrames = 90;
// The countdown starts at 90. Counts 90 to 41 are the wait, 40 arms the charge and 11 ends it.
constexpr int32_t kBlasterLive = 40;
constexpr int32_t kBlasterLast = 11;

}  // namespace

// ---- BOSS_MORVECORE_B_SHOT --------------------------------------------------------

BOSS_MORVECORE_B_SHOT::BOSS_MORVECORE_B_SHOT(BOSS_MORVECORE_CORE* owner, int32_t beamDirection)
    : ESHOT_OBJ(1), core(ObjRef::Of(owner)), direction(beamDirection) {
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  if (owner) {
    x = owner->x;
    y = owner->y;
  }
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kDepth};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefCapsule, kWordBeam, 1);
  SetSpriteAngle(s, static_cast<float>(direction) * kPi / 2 + at.angle);
  s.scale = {16 * at.scale, 25 * at.scale};
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
  power = 4;
  knockbackX = 0;
  knockbackY = direction == 0 ? -2.0f : -4.0f;
  stunFrames = 4;
  counter = -60;
  halfWidth = halfHeight = kHalfSize;
}

float BOSS_MORVECORE_B_SHOT::RingAngleAt(float px, float) const {
  // Along the ring x is an arc length, so dividing by the radius gives the angle. The quarter
  // turns of direction are added on top, and the height plays no part.
  return static_cast<float>(direction) * kPi / 2 + px / RingRadius();
}

void BOSS_MORVECORE_B_SHOT::CopyWith(int32_t def, int32_t frames, float px, float py, float angle, float scaleX,
                                     float scaleY) const {
  nobra::Sprite* copy = SpawnEffectCopy(mainSprite, frames);
  if (!copy) return;
  nobra::SetSpriteDef(*copy, def);
  copy->pos = {px, py, kDepth};
  SetSpriteAngle(*copy, angle);
  copy->scale = {scaleX, scaleY};
}

void BOSS_MORVECORE_B_SHOT::PlaceCapsule(float s) {
  nobra::Sprite& capsule = nobra::SpritePool[mainSprite];
  const RingPoint at = ProjectToRing(x, y);
  capsule.pos = {at.screenX, at.screenY, kDepth};
  SetSpriteAngle(capsule, RingAngleAt(x, y));
  capsule.scale = {16 * s, 22 * s != 0 ? 22 * s : 16 * s};
  nobra::ComputeSpriteTransform(capsule, true);
}

void BOSS_MORVECORE_B_SHOT::LeaveBlaster(float atY, OBJ_STATUS* carrier) {
  // The count is -60 to -1 during the warning, so the first charge comes at 4, then at 8, 12 and
  // so on. The drift is chosen against the beam: one running down (0) gets drift 0, toward -y, and
  // one running up gets 2, toward +y.
  if (coreVariant && counter > 0 && counter % 4 == 0)
    SpawnObject<BOSS_MORVECORE_B_BLASTER>(x, atY, counter, direction != 0 ? 2 : 0, carrier);
}

void BOSS_MORVECORE_B_SHOT::Update() {
  const auto* owner = core.getAs<BOSS_MORVECORE_CORE>();
  // Checked before anything is traced, because the core may have been ordered into another state
  // or be gone. The beam has no other end than this.
  if (!owner || (owner->coreState != 51 && owner->coreState != 52)) {
    alive = 0;
    return;
  }
  const float forward = Forward();
  x = owner->x;
  y = owner->y + kStep * forward;
  // The half height is left as the last stop made it: a beam that stopped
  // at a blocker tests the next frame's stretches in that band.
  state = 0;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.fadeFrames = 0;
  s.color.a = counter < 0 ? 0.3f : 1;
  // The last frame left this word at 0, and its contacts may have cleared reaction bits. Without
  // the rewrite the beam would meet nothing.
  s.collisionWord = kWordBeam;
  s.targetColor = {s.color.r, s.color.g, s.color.b, 0};
  const RingPoint muzzle = ProjectToRing(x, y);
  CopyWith(kDefGlow, 1, muzzle.screenX, muzzle.screenY, RingAngleAt(x, y), 8 * muzzle.scale, 8 * muzzle.scale);

  // With the core at y 0 and the beam running down, step 1 looks at 10 and step 4 at 40, where the
  // stretch 0 to 40 is tested about its centre 20. Step 8 tests 40 to 80 about 60. The step limit
  // ends a trace that meets nothing.
  for (int32_t n = 1; n < kMaxSteps; ++n) {
    MapHit wall;
    if (gameMap.QueryMapAtPoint(wall, x, y, CHIP_ENEMYSHOT).chip) {
      y += wall.pushOutY;
      LeaveBlaster(y, nullptr);
      const RingPoint tip = ProjectToRing(x, y);
      CopyWith(kDefGlow, 1, tip.screenX, tip.screenY, RingAngleAt(x, y), 8 * tip.scale, 8 * tip.scale);
      // Backs up 20 from the corrected wall edge, so the last capsule ends at the wall. It may
      // overlap the stretch tested before it, which does not hurt twice because a hit has already
      // cleared the player bit.
      y -= 2 * kStep * forward;
      const float sc = RingScaleAt(y);
      PlaceCapsule(sc);
      TestContacts();
      const nobra::Vec3 at = s.pos;
      CopyWith(kDefSpark, 1, at.x, at.y, s.angle, 10 * sc, 40 * sc / 27);
      break;
    }
    if (n % 4 == 0) {
      const float tipY = y;
      y -= 2 * kStep * forward;
      const float sc = RingScaleAt(y);
      PlaceCapsule(sc);
      TestContacts();
      // Set by OnContact from inside the TestContacts call above. From here y is the centre of the
      // stretch, not its tip, and StopAtBlocker relies on that.
      if (state == 1) {
        StopAtBlocker();
        break;
      }
      CopyWith(kDefSpark, 1, s.pos.x, s.pos.y, s.angle, 10 * sc, 40 * sc / 27);
      y = tipY;
    }
    y += kStep * forward;
  }
  EndTrace();
}

// The beam ends at the blocker's near edge: the point of the capsule's axis
// nearest the blocker's centre, less its radius.
void BOSS_MORVECORE_B_SHOT::StopAtBlocker() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const float sx = s.worldCapsule[0], sy = s.worldCapsule[1];
  const float dx = s.worldCapsule[2], dy = s.worldCapsule[3];
  const nobra::Sprite* b = nobra::GetSprite(static_cast<int32_t>(blockerSprite));
  const float bx = b ? b->world.m[3][0] : sx, by = b ? b->world.m[3][1] : sy;
  const float rb = b ? b->worldHitRadius : 0;
  const float along = dx * dx + dy * dy;
  // Projects the blocker's centre onto the capsule's axis, given as a start point and a vector. A
  // capsule without length gives 0, its start point, and a blocker whose sprite is gone also
  // resolves to the start.
  const float t = along > 0 ? ((bx - sx) * dx + (by - sy) * dy) / along : 0;
  const float px = sx + t * dx, py = sy + t * dy;
  const float radius = RingRadius();
  const float growth = RingGrowth();
  // Undoes the ring projection, in which the distance from the centre is radius * growth^(y / 40).
  // The squared distance saves a root, hence 20 instead of 40. A point at radius * growth gives 20
  // * 2 = 40.
  const float yp = 20 * std::log((px * px + py * py) / (radius * radius)) / std::log(growth);
  const float sp = std::pow(growth, yp / 40);
  // The hit radius is in screen units, so it is divided by the scale at that height before it is
  // used as world pixels. The sign picks the side facing the core.
  const float ys = direction == 0 ? yp - rb / sp : yp + rb / sp;

  LeaveBlaster(ys, blocker.get());
  const RingPoint end = ProjectToRing(x, ys);
  CopyWith(kDefGlow, 1, end.screenX, end.screenY, RingAngleAt(x, ys), 8 * end.scale, 8 * end.scale);
  // Moves from the stretch's centre to its start. For a stretch of 40 to 80 running down, y goes
  // from 60 to 40. With the blocker's edge at 70 the last piece then covers 40 to 70, so y becomes
  // 55 and halfHeight 15.
  y -= 2 * kStep * Forward();
  const RingPoint start = ProjectToRing(x, y);
  const float spanX = end.screenX - start.screenX, spanY = end.screenY - start.screenY;
  const float span = std::sqrt(spanX * spanX + spanY * spanY);
  s.pos = {(start.screenX + end.screenX) / 2, (start.screenY + end.screenY) / 2, kDepth};
  s.scale = {16 * end.scale, span / 2 != 0 ? span / 2 : 16 * end.scale};
  nobra::ComputeSpriteTransform(s, true);
  CopyWith(kDefSpark, 1, s.pos.x, s.pos.y, s.angle, 10 * end.scale, span / 25);
  // TestContacts skips the player's box while state is 1, so it must be 0 again for the shortened
  // piece to hurt. The block bit is already cleared.
  state = 0;
  y = (ys + y) / 2;
  halfHeight = std::fabs(y - ys);
  TestContacts();
}

// The contact pass leaves the beam alone: it has tested itself.
void BOSS_MORVECORE_B_SHOT::EndTrace() {
  state = 2;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.color.a = 0;
  s.fadeFrames = 0;
  s.collisionWord = 0;
  s.targetColor = {s.color.r, s.color.g, s.color.b, 0};
  counter += 1;
}

void BOSS_MORVECORE_B_SHOT::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (categories & kCatShotBlock) {
    // Kept for StopAtBlocker: the sprite gives the place where the beam ends, the object becomes
    // the carrier of a charge left there.
    blockerSprite = otherSprite;
    blocker = ObjRef::Of(other);
    state = 1;
    s.collisionWord &= ~kReactsToBlocks;
  }
  if (categories & kCatPlayerBody) s.collisionWord &= ~kReactsToPlayer;
}

void BOSS_MORVECORE_B_SHOT::TestContacts() {
  if (state == 2 || mainSprite == 0) return;
  TestSpriteAgainstObjects(*this, hitSprites[0], ContactReply::TheirsFirst);
  // A blocked stretch may reach past the blocker, so the player is not tested against it until it
  // has been shortened. During the warning the sprite test above still runs, so the faint beam
  // stops at blockers too.
  if (state == 1 || counter < 0) return;
  const uint32_t own = nobra::SpritePool[mainSprite].collisionWord;
  const uint32_t player = nobra::SpritePool[kPlayerPictureSprite].collisionWord;
  // The upper half of a word names what it reacts to and the lower half what it is. Both sides
  // must agree, so once OnContact has cleared the player bit this ends the test for the frame.
  if (!(player & (own >> 16)) || !(player & (own << 16))) return;
  const OBJ_STATUS& box = gamePlayer.moveBox;
  if (std::fabs(WrapDeltaX(x, box.x)) < halfWidth + box.halfWidth - kMargin &&
      std::fabs(y - box.y) < halfHeight + box.halfHeight - kMargin) {
    OnContact(&gamePlayer, mainSprite, kPlayerBody);
    gamePlayer.TakeHit(this, kPlayerBody, mainSprite);
  }
}

// ---- BOSS_MORVECORE_B_BLASTER -----------------------------------------------------

BOSS_MORVECORE_B_BLASTER::BOSS_MORVECORE_B_BLASTER(float worldX, float worldY, int32_t step, int32_t drift,
                                                   OBJ_STATUS* carrierObject)
    : ESHOT_OBJ(1), carrier(ObjRef::Of(carrierObject)), direction(drift) {
  if (!AcquireMainSprite()) return;
  x = worldX;
  y = worldY;
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kDepth};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefGlow, 0, 1);
  SetSpriteAngle(s, static_cast<float>(step) * kTwoPi / 60 + at.angle);
  s.scale = {4 * at.scale, 4 * at.scale};
  s.color.a = 0.5f;
  SetAdditive(s);
  power = 3;
  knockbackX = 1;
  knockbackY = -4;
  stunFrames = 4;
  counter = kBlasterFrames;
  halfWidth = halfHeight = 5;

  HangHitCircle(*this, 0, 1, 3);
}

void BOSS_MORVECORE_B_BLASTER::Update() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const int32_t c = counter;
  if (c >= kBlasterLive) {
    // Adds the carrier's own movement to the charge. If the carrier is gone, or there was none,
    // the charge stays where it is.
    if (const OBJ_STATUS* ride = carrier.get()) {
      const FloorMove move = ride->floorMove();
      x += move.x;
      y += move.y;
      const RingPoint at = ProjectToRing(x, y);
      s.pos.x = at.screenX;
      s.pos.y = at.screenY;
      s.scale = {4 * at.scale, 4 * at.scale};
    }
    if (c == kBlasterLive) {
      StartGuardedSound(kSeBomb, kOnceBomb);
      s.color.a = 1;
      s.targetColor = {s.color.r, s.color.g, s.color.b, 0};
      s.fadeFrames = 0;
      state = 1;
      nobra::SpritePool[hitSprites[0]].collisionWord = 0x410008;
    }
  } else {
    if (direction == 0) y -= 2;
    if (direction == 1) x -= 2;
    if (direction == 2) y += 2;
    if (direction == 3) x += 2;
    const RingPoint at = ProjectToRing(x, y);
    s.pos.x = at.screenX;
    s.pos.y = at.screenY;
    // Follows the countdown: 0.2 * 39 = 7.8 on the first drifting frame and 0.2 * 11 = 2.2 on the
    // last, times the ring's scale, with twice that for the height.
    const float k = 0.2f * static_cast<float>(c) * at.scale;
    s.scale = {k, 2 * k != 0 ? 2 * k : k};
  }
  if (c == kBlasterLast) alive = 0;
  counter -= 1;
}

void BOSS_MORVECORE_B_BLASTER::TestContacts() { TestContactsWhenArmed(*this); }
