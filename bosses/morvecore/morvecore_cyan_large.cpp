/*
 * Drives a block 200 pixels square that drops to the floor and sends up shots on a hard landing,
 * and a short blast attached to another sprite. The block fades in, falls in state 1, rests in
 * state 2 and fades out in state 0, with a frame counter timing the fades. Blows do not damage it
 * but reset fallSpeed, which Land reads to tell a hard landing from a quiet one. A shot waits out
 * a negative counter, rises, and shrinks away once its life is 0. The block's tiles carry no
 * collision word; its main sprite and hit circles do.
 */
#include "bosses/morvecore/morvecore_cyan_large.h"

#include <cmath>

#include "bosses/morvecore/morvecore.h"
#include "bosses/morvecore/morvecore_cyan.h"
#include "bosses/morvecore/morvecore_parts.h"
#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "player/my_status.h"

using namespace morvecore;

namespace {

constexpr int32_t kDefHitCircle = 300;
constexpr int32_t kDefGlow = 306;
constexpr int32_t kDefSparkle = 309;
constexpr int32_t kDefShard = 316;
constexpr uint32_t kWordBlock = 0x11004;
constexpr uint32_t kWordCircle = 0x20004;
constexpr uint32_t kWordShot = 0x430028;
constexpr uint32_t kWordBlast = 0x10028;
constexpr float kDepth = 0.16f;
constexpr float kHalfSize = 100;
constexpr float kGravity = 0.4f;
constexpr float kHardLanding = 2;
constexpr int32_t kFading = 1000;
constexpr int32_t kFadeFrames = 16;

constexpr int32_t kSeFlame = 21;
constexpr int32_t kSeGuard = 26;
constexpr int32_t kSeBomb = 43;
constexpr int32_t kSeStep = 47;

constexpr nobra::ColorRGBA kClear{0, 0, 0, 0};
constexpr nobra::ColorRGBA kBlack{0, 0, 0, 1};
constexpr nobra::ColorRGBA kWhite{1, 1, 1, 1};
constexpr nobra::ColorRGBA kBlue{0, 0, 1, 1};

// The tile rows' heights from the top and the definitions of a row's first,
// middle and last tiles.
constexpr float kRowY[] = {10, 40, 80, 120, 160, 190};
// A row's three definitions follow one another, so the first column uses first, the last first + 2
// and all the columns between share first + 1.
int32_t TileDef(int32_t row, int32_t column) {
  const int32_t first = row == 0                                            ? kDefLargeTop
                        : row == BOSS_MORVECORE_C_OBERISK_L::kInnerRows + 1 ? kDefLargeBottom
                                                                            : kDefLargeInner;
  return first + (column == 0 ? 0 : column == BOSS_MORVECORE_C_OBERISK_L::kColumns - 1 ? 2 : 1);
}

// The sixteen hit circles round the outline, as offsets from the top centre.
constexpr PlanePoint kCircles[] = {
    {-80, 20}, {-40, 20}, {0, 20},   {40, 20},   {80, 20},   {-80, 180}, {-40, 180}, {0, 180},
    {40, 180}, {80, 180}, {-80, 60}, {-80, 100}, {-80, 140}, {80, 60},   {80, 100},  {80, 140},
};

// A child sprite of the block at a world offset from its top centre, its
// frame the ring's there.
uint32_t StartChild(uint32_t parent, int32_t def, uint32_t word, uint32_t group, PlanePoint offset) {
  // Index 0 means that no sprite was free, and it is passed on as the result, so a caller must
  // test for it before indexing the pool.
  const int32_t index = nobra::AllocSprite();
  if (index == 0) return 0;
  const RingPoint p = ProjectToRing(offset.x, offset.y);
  nobra::CurrentPos = {p.screenX, p.screenY - RingRadius(), 0};
  nobra::Sprite& s = nobra::SpritePool[index];
  nobra::InitSprite(s, def, word, group);
  SetSpriteAngle(s, p.angle);
  s.scale = {p.scale, p.scale};
  s.parent = static_cast<int32_t>(parent);
  return static_cast<uint32_t>(index);
}

bool InCyanRound(uint8_t state) { return StateWithin(state, 40, 46); }

}  // namespace

// ---- BOSS_MORVECORE_C_OBERISK_L --------------------------------------------------

BOSS_MORVECORE_C_OBERISK_L::BOSS_MORVECORE_C_OBERISK_L(float topX, float topY, BOSS_MORVECORE* owner, int32_t fadeAt)
    : WithHitTimers<OBJ_FLOORBASE>(16), director(ObjRef::Of(owner)), baseX(topX), baseY(topY), lifetime(fadeAt) {
  if (!AcquireMainSprite()) return;
  const RingPoint at = ProjectToRing(baseX, baseY);
  nobra::CurrentPos = {at.screenX, at.screenY, kDepth};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefHitCircle, kWordBlock, 0);
  SetSpriteAngle(s, at.angle);
  s.scale = {at.scale, at.scale};
  nobra::ComputeSpriteTransform(s, true);
  power = 50;
  halfWidth = halfHeight = kHalfSize;
  x = baseX;
  y = baseY + kHalfSize;
  // The row heights are 30 apart at both ends and 40 between, which fits edge rows of 20 pixels
  // round inner rows of 40, 200 in all. Columns run from -80 in steps of 40. tileSprites is filled
  // row by row, and kRowY needs an entry for each row.
  for (int32_t r = 0; r < kInnerRows + 2; ++r) {
    for (int32_t c = 0; c < kColumns; ++c) {
      const uint32_t tile =
          StartChild(mainSprite, TileDef(r, c), 0, 1, {40 * static_cast<float>(c) - 80, kRowY[static_cast<size_t>(r)]});
      tileSprites[static_cast<size_t>(r * kColumns + c)] = tile;
      if (tile == 0) {
        alive = 0;
        return;
      }
      // This fade takes the first 16 of the 32 frames that counter is given below. Update turns
      // the tiles from black to white at -16, and the fall begins at 0.
      nobra::SetSpriteColor(nobra::SpritePool[tile], kClear, kFadeFrames, kBlack);
    }
  }
  for (size_t i = 0; i < std::size(kCircles); ++i) {
    const uint32_t circle = StartChild(mainSprite, kDefHitCircle, kWordCircle, 0, kCircles[i]);
    hitSprites[i] = circle;
    if (circle == 0) {
      alive = 0;
      return;
    }
    nobra::Sprite& c = nobra::SpritePool[circle];
    // The factor matches how far the centres lie inside the edge: the circle at (-80, 20) is 20
    // from the left side at -100 and 20 below the top.
    c.scale = {20 * c.scale.x, 20 * c.scale.y};
  }
  counter = -32;
}

// The tiles are kept in an array of their own beside hitSprites, so they are given back here.
// Entries of 0 are skipped because the constructor can stop before all tiles exist.
BOSS_MORVECORE_C_OBERISK_L::~BOSS_MORVECORE_C_OBERISK_L() {
  for (uint32_t tile : tileSprites)
    if (tile != 0) nobra::FreeSprite(static_cast<int32_t>(tile));
}

void BOSS_MORVECORE_C_OBERISK_L::FadeTiles(nobra::ColorRGBA from, nobra::ColorRGBA to) {
  for (uint32_t tile : tileSprites)
    if (tile != 0) nobra::SetSpriteColor(nobra::SpritePool[tile], from, kFadeFrames, to);
}

void BOSS_MORVECORE_C_OBERISK_L::Land() {
  const BoxMapHit floor = CollideBoxWithMap(*this, CHIP_ENEMY);
  if (!floor.hit) return;
  baseY += floor.pushOutY;
  // Speed grows by 0.4 a frame from zero, so a blow that stops the block just before it touches
  // down leaves it below 2. It then lands with no sound, shots or quake.
  if (fallSpeed >= kHardLanding) {
    StartEffectSound(kSeStep);
    if (!coreVariant) {
      const float bottom = baseY + 2 * halfHeight;
      // Shots start in pairs 100, 140, 180 and 220 pixels from the centre, with delays of 0, -8,
      // -16 and -24. The first pair rises at the block's sides and the others follow outward,
      // eight frames apart.
      for (int32_t k = 0; k < 8; k += 2) {
        const float out = static_cast<float>(5 + k) * 20;
        SpawnObject<BOSS_MORVECORE_C_OBERISK_L_SHOT>(baseX + out, bottom, -4 * k);
        SpawnObject<BOSS_MORVECORE_C_OBERISK_L_SHOT>(baseX - out, bottom, -4 * k);
      }
    }
    SCREEN_QUAKE = {3.0f, 30};
  }
  fallSpeed = 0;
  // State 2 ends both gravity and the floor test, so a landed block stays where it is for the rest
  // of its life.
  state = 2;
}

void BOSS_MORVECORE_C_OBERISK_L::Update() {
  if (counter == -kFadeFrames) FadeTiles(kBlack, kWhite);
  if (counter == 0) state = 1;
  if (state == 1) {
    fallSpeed += kGravity;
    baseY += fallSpeed;
    // Land tests the box round y, so y has to follow baseY first. It is worked out again further
    // down because Land may push baseY back up.
    y = baseY + kHalfSize;
    Land();
  }
  moveX = 0;
  moveY = fallSpeed;
  const RingPoint at = ProjectToRing(baseX, baseY);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.pos.x = at.screenX;
  s.pos.y = at.screenY;
  s.scale = {at.scale, at.scale};
  counter += 1;
  y = baseY + kHalfSize;
  // lifetime is counted from the start of the fall, where counter is 0. It should stay below 1000,
  // since a counter that gets there by itself starts the fade too.
  if (counter == lifetime) counter = kFading;
  if (counter < kFading && !InCyanRound(FightStateOf(director))) counter = kFading;
  // State 0 stops the fall's gravity, the crushing and the contact tests together. The tiles then
  // go from white to black until 1016 and from black to clear until 1032, when the block ends.
  if (counter == kFading) {
    state = 0;
    FadeTiles(kWhite, kBlack);
  }
  if (counter == kFading + kFadeFrames) FadeTiles(kBlack, kClear);
  if (counter == kFading + 2 * kFadeFrames || OutsideMapRows(baseY)) alive = 0;
  if (hitCooldown != 0) hitCooldown -= 1;
  // The flash is held to states 1 and 2 so that it cannot overwrite the colours of a fade. The
  // block above has already set state 0 in the frame a fade begins, so that frame is covered as
  // well.
  if (flashFrames != 0 && (state == 1 || state == 2)) {
    for (uint32_t tile : tileSprites) {
      if (tile == 0) continue;
      nobra::Sprite& t = nobra::SpritePool[tile];
      t.fadeFrames = 0;
      t.color = (flashFrames & 0x2) ? kBlue : kWhite;
    }
    flashFrames -= 1;
  }
}

// Unbreakable: a blow only flashes it, clinks and stops its fall.
void BOSS_MORVECORE_C_OBERISK_L::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!TakeCoreHit(*this, other, otherSprite)) return;
  StartEffectSound(kSeGuard);
  // While the block is in state 1 gravity builds up again from zero on the next Update, so
  // repeated blows slow its descent. In state 2 the speed is already 0.
  fallSpeed = 0;
}

void BOSS_MORVECORE_C_OBERISK_L::TestContacts() {
  if (state == 0) return;
  CrushPlayer(*this);
  TestObjectsUntilStruck(*this, hitCooldown);
}

// ---- BOSS_MORVECORE_C_OBERISK_L_SHOT ---------------------------------------------

BOSS_MORVECORE_C_OBERISK_L_SHOT::BOSS_MORVECORE_C_OBERISK_L_SHOT(float shotX, float shotY, int32_t delay)
    : ESHOT_OBJ(1) {
  x = shotX;
  y = shotY;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, 0.4f};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefSparkle, 0, 1);
  SetSpriteAngle(s, at.angle);
  s.scale = {2 * at.scale, 2 * at.scale};
  // Alpha 0 here and the collision word of 0 above keep a delayed shot unseen and harmless while
  // it waits; Update changes both at counter 0.
  s.color = {0.251f, 1.0f, 0.502f, 0};
  s.fadeFrames = 0;
  SetAdditive(s);
  life = 1;
  power = 30;
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  counter = delay;
  StartEffectSound(kSeFlame);
}

void BOSS_MORVECORE_C_OBERISK_L_SHOT::Update() {
  constexpr int32_t kSpent = 10000;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // life marks the phase: 1 while the shot waits or rises, 0 once a contact, a wall or the map's
  // edge has spent it.
  if (life > 0) {
    if (counter == 0) {
      StartEffectSound(kSeFlame);
      s.color.a = 1;
      s.fadeFrames = 0;
      s.collisionWord = kWordShot;
    }
    // The shot starts level with the block's bottom, at the floor. By the time the wall test below
    // begins, at counter 11, it has taken 12 steps and is 48 pixels up.
    if (counter >= 0) y -= 4;
    const RingPoint at = ProjectToRing(x, y);
    s.pos = {at.screenX, at.screenY, 0.4f};
    SetSpriteAngle(s, at.angle + kPi);
    if (counter > 0) {
      s.scale = {2 * at.scale, 2 * at.scale};
      if (counter % 4 == 0) {
        if (nobra::Sprite* after = SpawnEffectCopy(mainSprite, 30)) {
          nobra::FadeSpriteAlpha(*after, 30, 1, 0);
          // Each copy is turned by up to a quarter turn either way and given a small speed of its
          // own, so the trail scatters instead of following the shot.
          SetSpriteAngle(*after, after->angle + (RandUnit() - 0.5f) * kPi);
          after->speed = RandUnit() * at.scale;
          after->speedDelta = after->speedTarget = 0;
        }
      }
    }
    // A wall in its first 11 frames does not stop it; the map's edge does.
    if ((counter >= 11 && MapPointHits(x, y, CHIP_ENEMYSHOT)) || OutsideMapRows(y)) life = 0;
    counter += 1;
    return;
  }
  // Moving counter to 10000 makes this run once and gives the ending its own clock. The scale
  // starts at twice at.scale and loses a fifteenth of at.scale each frame, so it reaches zero
  // after 30 frames, as the shot ends.
  if (counter < kSpent) {
    counter = kSpent;
    StartEffectSound(kSeFlame);
    s.collisionWord = 0;
    const RingPoint at = ProjectToRing(x, y);
    s.pos = {at.screenX, at.screenY, 0.4f};
    SetSpriteAngle(s, at.angle);
    nobra::SetSpriteScale(s, nobra::Vec2{2 * at.scale, 2 * at.scale}, nobra::Vec2{-at.scale / 15, -at.scale / 15},
                          nobra::Vec2{0, 0});
  }
  if (counter == kSpent + 30) alive = 0;
  counter += 1;
}

void BOSS_MORVECORE_C_OBERISK_L_SHOT::OnContact(OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  if (Categories(CollisionWordOf(otherSprite)) & (kCatPlayerBody | kCatPlayerAttack)) life = 0;
}

void BOSS_MORVECORE_C_OBERISK_L_SHOT::TestContacts() {
  // Neither a waiting shot nor a spent one is tested. Without the life check, a shot spent by a
  // contact could be tested again before Update clears its collision word.
  if (life >= 1 && counter >= 0) TestContactsAlways(*this);
}

// ---- BOSS_MORVECORE_C_BOMB -------------------------------------------------------

BOSS_MORVECORE_C_BOMB::BOSS_MORVECORE_C_BOMB(uint32_t parent) : ESHOT_OBJ(1) {
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  // The position is an offset from the parent, so the blast stays on the sprite it is attached to,
  // slightly apart from it in depth.
  nobra::CurrentPos = {0, 0, -0.1f};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefHitCircle, kWordBlast, 0);
  s.scale = {120, 120};
  s.parent = static_cast<int32_t>(parent);
  // It pushes the player away from the core it sits on.
  if (const nobra::Sprite* core = nobra::GetSprite(static_cast<int32_t>(parent)); core && parent != 0) {
    // The world position is taken once, from where the core is now; Update does not refresh it.
    const PlanePoint at = ScreenToWorld(core->pos.x, core->pos.y);
    x = at.x;
    y = at.y;
  }
  if (nobra::Sprite* glow = SpawnAttachedEffect(30, kDefGlow, parent, {0, 0, 0}))
    nobra::SetSpriteScale(*glow, nobra::Vec2{60, 60}, nobra::Vec2{-1, -1}, nobra::Vec2{0, 0});
  for (int32_t j = 0; j < 32; ++j) {
    nobra::Sprite* spark = SpawnAttachedEffect(30, kDefShard, parent, {0, 0, 0});
    if (!spark) continue;
    // The sparks leave 11.25 degrees apart. Speed 8 falls by about 0.267 a frame and is used up
    // after 30 frames. Meanwhile the first scale grows from 4 to 10 in about 23 frames and the
    // second shrinks from 2 to 0, so each spark stretches into a thinning streak.
    SetSpriteAngle(*spark, static_cast<float>(j) * kTwoPi / 32);
    nobra::SetSpriteScale(*spark, nobra::Vec2{4, 2}, nobra::Vec2{0.26666668f, -0.06666667f}, nobra::Vec2{10, 0});
    spark->speed = 8;
    spark->speedDelta = -0.26666668f;
    spark->speedTarget = -0.1f;
  }
  power = 30;
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  StartEffectSound(kSeBomb);
}

void BOSS_MORVECORE_C_BOMB::Update() {
  // counter runs downward here. The blast loses its collision word at -10, yet the object stays
  // until -29, close to the 30 frames given to its glow and sparks.
  if (counter == -10) nobra::SpritePool[mainSprite].collisionWord = 0;
  if (counter == -29) alive = 0;
  counter -= 1;
}

void BOSS_MORVECORE_C_BOMB::TestContacts() { TestContactsAlways(*this); }
