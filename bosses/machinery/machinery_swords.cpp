/*
 * Carries out the attacks that a sword's swing sets off. A swing object is a short-lived hit area
 * frozen at one pose of the sweep; a swing shot is an orb that charges, arms and then flies; a
 * thrown sword first draws its path, then returns to its start and sweeps the same path armed. The
 * double slash cuts the captured screen into four pieces, lights the cuts and slides the pieces
 * apart until its sword is spent or gone. Counters drive the phases, and the state word tells
 * whether a shot is armed or spent.
 */
#include "bosses/machinery/machinery_swords.h"

#include <algorithm>
#include <cmath>

#include "bosses/machinery/machinery_parts.h"
#include "core/resources/texture_slots.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "player/my_status.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;

constexpr float kEffectDepth = 0.2f;

// Swing.
constexpr uint32_t kWordSwing = 0x10008;  // an enemy shot that only the player's body meets
constexpr int32_t kSwingUpdates = 3;
constexpr int32_t kSwingAfterimageFrames = 30;
constexpr ColorRGBA kSwingTint{0.502f, 0.502f, 1, 1};

// Swing shot.
constexpr uint32_t kWordSwingShot = 0x430028;
constexpr int32_t kSwingShotLife = 50;
constexpr int32_t kSwingShotTrailFrames = 8;
// Set once the harmless opening phase is over: the orb's charge or the thrown sword's path
// drawing.
constexpr int32_t kArmed = 1;

// Thrown sword.
constexpr uint32_t kWordThrownArmed = 0x84300a8;  // a breaker, dash-proof enemy shot
// Taken twice a frame, so the sword covers 100 units a frame; the 8 path frames draw 16 segments
// over 800 units, all times the ring scale.
constexpr float kThrowStep = 50;
constexpr int32_t kPathFrames = 8;
constexpr int32_t kPathSegmentFrames = 60;
constexpr int32_t kSweepTrailFrames = 30;
constexpr int32_t kSweepSparks = 11;
constexpr int32_t kSparkFrames = 90;
constexpr ColorRGBA kSweepTrailFrom{0.502f, 0.502f, 1, 0.502f};
constexpr ColorRGBA kSweepTrailTo{0.125f, 0.125f, 1, 0};

// Double slash.
constexpr int32_t kDefCutSegment = 341;
constexpr int32_t kCutFrames = 5;
constexpr int32_t kSlideStart = 40;
constexpr int32_t kSlideEnd = 60;
constexpr float kPieceDepth = 0.1f;
constexpr float kSegmentDepth = -0.01f;
constexpr int32_t kWhiteFlashFrames = 16;
constexpr uint32_t kWhiteFlashFrom = 0x80ffffff;
constexpr uint32_t kWhiteFlashTo = 0x00ffffff;
constexpr Vec2 kScreenCentre{320, 240};

// Leaves power to the caller, as the swing uses 30 and the thrown sword 20.
void SetSwordKnockback(ESHOT_OBJ& shot) {
  shot.knockbackX = 12;
  shot.knockbackY = -8;
  shot.stunFrames = 60;
}

}  // namespace

// ---- Swing.

BOSS_MACHINERY_SWORDMAN_SWORD_SWING::BOSS_MACHINERY_SWORDMAN_SWORD_SWING(uint32_t swordSprite) : ESHOT_OBJ(1) {
  power = 30;
  SetSwordKnockback(*this);
  if (!AcquireMainSprite()) return;
  nobra::Sprite& pivot = nobra::SpritePool[mainSprite];
  // The sword moves on to its next pose within the same frame, so this pose has to be copied now;
  // the hit area hangs from the copy, not from the sword.
  nobra::CopySprite(pivot, static_cast<int32_t>(swordSprite));
  nobra::SetSpriteDef(pivot, kDefPoint);
  pivot.color.a = 0;
  pivot.targetColor = pivot.color;
  pivot.fadeFrames = 0;
  // WorldUnderSprite below needs the world position of this pose, so the transform cannot wait for
  // the usual pass.
  nobra::ComputeSpriteTransform(pivot, true);
  const SpritePlace at = WorldUnderSprite(mainSprite);
  x = at.world.x;
  y = at.world.y;

  if (!TakeHiddenHitSprite(*this, kDefCapsule, kWordSwing, {0, 100, 0}, {12, 70}, mainSprite)) return;
  // The hit area is a child of the pivot, so its transform comes after the pivot's.
  nobra::ComputeSpriteTransform(nobra::SpritePool[hitSprites[0]], true);

  if (nobra::Sprite* after = SpawnEffectCopy(swordSprite, kSwingAfterimageFrames)) {
    ColorRGBA gone = kSwingTint;
    gone.a = 0;
    nobra::SetSpriteColor(*after, kSwingTint, kSwingAfterimageFrames, gone);
    SetAdditive(*after);
    after->pos.z += 0.001f;
  }
}

void BOSS_MACHINERY_SWORDMAN_SWORD_SWING::Update() {
  // The counter reads 0, 1 and 2 over the object's life, so the third update ends it.
  if (counter == kSwingUpdates - 1) alive = 0;
  counter += 1;
}

void BOSS_MACHINERY_SWORDMAN_SWORD_SWING::TestContacts() {
  if (state == kSpent) return;
  for (uint32_t i = 0; i < hitSpriteCount; ++i) TestSpriteAgainstPlayer(*this, hitSprites[i], ContactReply::Both);
}

// ---- Swing shot.

BOSS_MACHINERY_SWORDMAN_SWORD_SWINGSHOT::BOSS_MACHINERY_SWORDMAN_SWORD_SWINGSHOT(float screenX, float screenY,
                                                                                 float angle)
    : ESHOT_OBJ(1) {
  life = kSwingShotLife;
  power = 20;
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  halfWidth = halfHeight = 5;
  if (!StartPlaneShot(*this, screenX, screenY, angle, 0, kDefGlowOrb, kWordSwingShot)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // The ring scale at the spawn point: its distance from the origin over the ring's radius.
  const float k = std::sqrt(screenX * screenX + screenY * screenY) / RingRadius();
  // It shrinks as it charges.
  nobra::SetSpriteScale(s, Vec2{8 * k, 8 * k}, Vec2{-8 * k / 120, -8 * k / 120}, Vec2{0, 0});
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
}

void BOSS_MACHINERY_SWORDMAN_SWORD_SWINGSHOT::Update() {
  if (state == kSpent) {
    // Whatever spent the orb, a wall, the player's body or an attack, it bursts here on the
    // following update.
    BurstSpentShot(mainSprite, kDefGlowOrb, 2.0f / 30);
    alive = 0;
    return;
  }
  const float k = FollowMainSprite(*this);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // The test is strict: the orb is armed on frame kChargeFrames itself and starts to fly one frame
  // later.
  if (counter > kChargeFrames) {
    s.scale = {k, 4 * k};
    s.scaleDelta = {0, 0};
    s.speed = 3 * k;
    // Speed is set anew from the ring scale on each frame, so no gradual change may act on it in
    // between.
    s.speedDelta = s.speedTarget = 0;
    if (CollideBoxWithMap(*this, 0x8).hit) state = kSpent;
    if (nobra::Sprite* trail = SpawnStillCopy(mainSprite, kSwingShotTrailFrames, 1)) {
      nobra::SetSpriteScale(*trail, Vec2{k, 4 * k}, Vec2{k / 4, -k / 2}, Vec2{10 * k, 0});
    }
  }
  if (counter == kChargeFrames) state = kArmed;
  if (counter == kLastFrame) alive = 0;
  counter += 1;
}

void BOSS_MACHINERY_SWORDMAN_SWORD_SWINGSHOT::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  // The player's body spends the orb at once, whatever life is left.
  if (categories & kCatPlayerBody) state = kSpent;
  if ((categories & kCatPlayerAttack) && other) {
    // Life starts at 50, so an attack of power 30 leaves 20 and a second one spends the orb.
    life -= other->power;
    if (life < 1) state = kSpent;
  }
}

void BOSS_MACHINERY_SWORDMAN_SWORD_SWINGSHOT::TestContacts() { TestContactsArmedUnlessDead(*this); }

// ---- Thrown sword.

BOSS_MACHINERY_S_SWORD::BOSS_MACHINERY_S_SWORD(float screenX, float screenY, float angle)
    : ESHOT_OBJ(1), startX(screenX), startY(screenY), unit(gamePlayer.ringScale) {
  power = 20;
  SetSwordKnockback(*this);
  // The collision word stays 0 while the path is drawn; Update writes the real one on kArmFrame.
  if (!StartPlaneShot(*this, screenX, screenY, angle, 0, kDefCapsule, 0)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.scale = {8 * unit, 30 * unit};
  s.color.a = 0;
  s.targetColor = s.color;
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
  StartGuardedSound(kSeBlockFlash, kOnceBlockFlash);
}

void BOSS_MACHINERY_S_SWORD::Update() {
  // Drawing the path moves the invisible sprite itself, two steps a frame.
  if (counter < kPathFrames) {
    for (int32_t j = 0; j < 2; ++j) {
      DrawPathSegment();
      Advance();
    }
  }
  if (counter == kArmFrame) {
    nobra::Sprite& s = nobra::SpritePool[mainSprite];
    // The path drawing left the sprite at the far end, so it goes back to the start before the
    // armed sweep.
    s.pos.x = startX;
    s.pos.y = startY;
    s.collisionWord = kWordThrownArmed;
    StartGuardedSound(kSeCrash, kOnceCrash);
    state = kArmed;
  }
  if (counter >= kArmFrame && counter <= kLastFrame) {
    for (int32_t j = 0; j < 2; ++j) {
      SweepStep(j);
      Advance();
      // Contacts are tested after each 50-unit step, with a fresh transform, because a single test
      // per frame would look only at the end of a 100-unit move.
      nobra::ComputeSpriteTransform(nobra::SpritePool[mainSprite], true);
      TestContacts();
    }
  }
  if (counter == kLastFrame) alive = 0;
  counter += 1;
}

void BOSS_MACHINERY_S_SWORD::Advance() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // The unit was read from the player's ring scale at construction and stays fixed, so the armed
  // sweep takes the same steps as the drawn path.
  s.pos.x += s.sinAngle * kThrowStep * unit;
  s.pos.y += s.cosAngle * kThrowStep * unit;
}

void BOSS_MACHINERY_S_SWORD::DrawPathSegment() const {
  nobra::Sprite* segment = SpawnEffectCopy(mainSprite, kPathSegmentFrames);
  if (!segment) return;
  nobra::SetSpriteDef(*segment, kDefGlowBlue);
  segment->scale = {unit, 12 * unit};
  segment->color.a = 1;
  segment->fadeFrames = 0;
}

void BOSS_MACHINERY_S_SWORD::SweepStep(int32_t j) const {
  if (nobra::Sprite* flash = SpawnEffectCopy(mainSprite, 1)) {
    nobra::SetSpriteDef(*flash, kDefGlowBlue);
    flash->scale = {6 * unit, 12 * unit};
    // The second step of a frame is the brighter one: 0.3 for j = 0 and 0.5 for j = 1, which puts
    // the stronger light at the head.
    flash->color.a = 0.3f + 0.2f * static_cast<float>(j);
    flash->fadeFrames = 0;
  }
  if (nobra::Sprite* trail = SpawnEffectCopy(mainSprite, kSweepTrailFrames)) {
    nobra::SetSpriteDef(*trail, kDefGlowBlue);
    trail->scale = {3 * unit, 12 * unit};
    nobra::SetSpriteColor(*trail, kSweepTrailFrom, kSweepTrailFrames, kSweepTrailTo);
  }
  const nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const nobra::Vec3 at{s.pos.x + 5 * s.sinAngle, s.pos.y + 5 * s.cosAngle, kEffectDepth};
  for (int32_t i = 0; i < kSweepSparks; ++i) {
    const int32_t index = SpawnEffectSprite(kSparkFrames, kDefGlowBlue, 1, at);
    // Index 0 means that no sprite was given; the spark is left out and the rest go on.
    if (!index) continue;
    nobra::Sprite& spark = nobra::SpritePool[index];
    const float size = (1 + RandUnit()) * 0.2f * unit;
    spark.scale = {size, size};
    SetSpriteAngle(spark, RandUnit() * kTwoPi);
    // One factor sets speed, slowing and final speed together, so sparks differ in pace but not in
    // the shape of their motion: r = 1.5 gives 12, -1.5 and 0.75.
    const float r = 1 + RandUnit();
    spark.speed = r * 8;
    spark.speedDelta = -r;
    spark.speedTarget = r * 0.5f;
    spark.spin = (RandUnit() - 0.5f) * kTwoPi / 360;
    nobra::SetSpriteColor(spark, {1, 1, 1, 1}, kSparkFrames, ColorRGBA{0, 0, 1, 0});
    SetAdditive(spark);
  }
}

void BOSS_MACHINERY_S_SWORD::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  DieOnPlayerContact(*this, other, ownSprite, otherSprite);
}

void BOSS_MACHINERY_S_SWORD::TestContacts() { TestContactsArmedUnlessDead(*this); }

// ---- Double slash.

BOSS_MACHINERY_S_DSLASH::BOSS_MACHINERY_S_DSLASH(ObjRef ownSword) : ESHOT_OBJ(0), sword(ownSword) {
  if (AcquireMainSprite()) {
    nobra::CurrentPos = {0, 0, 0};
    nobra::Sprite& s = nobra::SpritePool[mainSprite];
    nobra::InitSprite(s, kDefPoint, 0, 1);
    s.color.a = 0;
    s.targetColor = s.color;
    nobra::ComputeSpriteTransform(s, true);
  }
  // Life is no hit count here: its 0 or 1 picks the direction in SlidePieces.
  life = static_cast<int32_t>(platform::crtRand() % 2);
  StartGuardedSound(kSeBlockFlash, kOnceBlockFlash);
  // These offsets shift the ends of the cuts, which still cross at the screen's centre. A cutX of
  // 100 runs one cut from (220, 0) to (420, 480); a cutY of 75 runs the other from (0, 165) to
  // (640, 315).
  cutX = (RandUnit() - 0.5f) * 400;
  cutY = (RandUnit() - 0.5f) * 300;
  // A slash that got no sprite still cuts the screen for the frame before
  // the world removes it; its destructor mends it.
  captureTarget = 1;
  CutPieces();
}

BOSS_MACHINERY_S_DSLASH::~BOSS_MACHINERY_S_DSLASH() {
  // Pieces and lights sit at fixed pool indices rather than in the object's own sprites, so they
  // must be freed here, and this range has to cover every index that CutPieces and LightCuts use.
  for (int32_t i = kFirstPiece; i < kLayerEnd; ++i) nobra::FreeSprite(i);
  captureTarget = 0;
  SCREEN_FADE = {kWhiteFlashFrames, kWhiteFlashFrames, kWhiteFlashFrom, kWhiteFlashTo, 1};
}

// Each piece is the quad of the captured screen between the cuts, placed
// where it was in the screen layer's pixels.
void BOSS_MACHINERY_S_DSLASH::CutPieces() const {
  const float dx = cutX, dy = cutY;
  // The rows are the top left, top right, bottom left and bottom right pieces, and each row lists
  // its corners in the same order. LightCuts and SlidePieces rely on this numbering.
  const Vec2 corners[4][4] = {
      {{0, 0}, {320 - dx, 0}, {0, 240 - dy}, {320, 240}},
      {{320 - dx, 0}, {640, 0}, {320, 240}, {640, 240 + dy}},
      {{0, 240 - dy}, {320, 240}, {0, 480}, {320 + dx, 480}},
      {{320, 240}, {640, 240 + dy}, {320 + dx, 480}, {640, 480}},
  };
  for (int32_t k = 0; k < 4; ++k) {
    const auto& c = corners[k];
    nobra::SpriteDef& def = nobra::SpriteDefTable[static_cast<size_t>(kFirstPieceDef + k)];
    nobra::SetSpriteDefQuad(def, kSlotScreenCopy, c[0], c[1], c[2], c[3]);
    // Moving the vertices by the first corner lets all four pieces share position (0, 0), so a
    // slide offset of zero means in place. Y is subtracted because vertex y runs opposite to the
    // corners' y.
    for (nobra::SpriteVertex& v : def.vertices) {
      v.x += c[0].x;
      v.y -= c[0].y;
    }
    nobra::CurrentPos = {0, 0, kPieceDepth};
    nobra::InitSpriteAt(kFirstPiece + k, kFirstPieceDef + k, 0, 1);
  }
}

void BOSS_MACHINERY_S_DSLASH::Update() {
  const OBJ_STATUS* owner = sword.get();
  // Testing the state first makes this happen once; otherwise the counter would be reset on every
  // update and never reach kEndFrames.
  if (state != kSpent && (!owner || owner->state == kSpent)) {
    state = kSpent;
    counter = 0;
  }
  if (state == kSpent) {
    counter += 1;
    if (counter == kEndFrames) alive = 0;
    return;
  }
  if (counter < kCutFrames) LightCuts();
  if (counter == kSlideStart) StartEffectSound(kSeScreenFlash);
  // Both ends are included: the offset is 0 on frame 40 and reaches its full size on frame 60, and
  // the pieces then stay where they are.
  if (counter >= kSlideStart && counter <= kSlideEnd) SlidePieces();
  counter += 1;
}

// Frame c lights the points (2c + 1) / 11 and (2c + 2) / 11 of the way out
// along each half of each cut, on the pieces on both sides of it.
void BOSS_MACHINERY_S_DSLASH::LightCuts() const {
  const Vec2 top{320 - cutX, 0}, bottom{320 + cutX, 480};
  const Vec2 left{0, 240 - cutY}, right{640, 240 + cutY};
  const int32_t c = counter;
  for (int32_t i = 0; i < 4; ++i) {
    // Piece i touches one half of each cut: the upper half for i below 2, the left half for even
    // i. Every half borders two pieces, so it is lit once on either side.
    const Vec2 ends[2] = {i < 2 ? top : bottom, i % 2 == 0 ? left : right};
    for (int32_t half = 0; half < 2; ++half) {
      const Vec2 e = ends[half];
      const Vec2 v{e.x - kScreenCentre.x, e.y - kScreenCentre.y};
      const float length = std::sqrt(v.x * v.x + v.y * v.y);
      const float width = half == 0 ? 1.0f : 0.6f;
      const float stretch = half == 0 ? 264.0f : 140.0f;
      for (int32_t j = 0; j < 2; ++j) {
        // Each frame owns 16 indices, 4 to a piece and 2 to a half, so none collide: c = 2, i = 3,
        // half = 1, j = 1 gives offset 2 + 32 + 12 + 1 = 47, and the five frames fill offsets 0 to
        // 79.
        const int32_t index = kFirstSegment + 2 * half + 16 * c + 4 * i + j;
        // The weights a and b add up to 11: c = 0, j = 0 gives 1 and 10, close to the centre, and
        // c = 4, j = 1 gives 10 and 1, close to the edge.
        const float a = static_cast<float>(2 * c + 1 + j);
        const float b = static_cast<float>(10 - 2 * c - j);
        nobra::CurrentPos = {(a * e.x + b * kScreenCentre.x) / 11, (a * e.y + b * kScreenCentre.y) / 11, kSegmentDepth};
        nobra::InitSpriteAt(index, kDefCutSegment, 0, 1);
        nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(index)];
        SetSpriteAngle(s, std::atan2(v.x, v.y));
        SetAdditive(s);
        s.scale = {width, length != 0 ? length / stretch : width};
        // As a child of its piece the light moves along when the piece slides.
        s.parent = kFirstPiece + i;
      }
    }
  }
}

// The pieces part along the cuts, 10 sigma units at the end of the slide;
// the life word picks the direction.
void BOSS_MACHINERY_S_DSLASH::SlidePieces() const {
  const float sigma = life == 0 ? 1.0f : -1.0f;
  // Computed from the counter rather than added up: 0 on frame 40, 5 on frame 50 and 10 on frame
  // 60, times sigma.
  const float f = sigma * static_cast<float>(counter - kSlideStart) / 2;
  const float dx = cutX, dy = cutY;
  // Each offset is the sum of a move of f along one cut, (1, dy / 320), and one along the other,
  // (dx / 240, 1), with signs by piece. For dx = 120, dy = 80 and f = 10 the first piece moves by
  // (10 - 5, 2.5 - 10) = (5, -7.5).
  const Vec2 offsets[4] = {
      {f - f * dx / 240, f * dy / 320 - f},
      {f + f * dx / 240, f + f * dy / 320},
      {-f - f * dx / 240, -f - f * dy / 320},
      {f * dx / 240 - f, f - f * dy / 320},
  };
  for (int32_t k = 0; k < 4; ++k) nobra::SpritePool[kFirstPiece + k].pos = {offsets[k].x, offsets[k].y, kPieceDepth};
}
