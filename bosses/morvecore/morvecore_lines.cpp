/*
 * Draws and hit-tests the boss's lane lines. An Update first calls KeepsUp, which runs the fade,
 * then looks up its cores by number and only then places sprites; the core pointers are used for
 * that one update and not kept. counter climbs from -120 and life counts the fade, and both the
 * brightness and Live() are worked out from these two. state holds the colour, not a phase. One
 * kind leaves its capsule to the sprite tests, while the other two have no hit sprite and measure
 * a band against the player, using the position and extents their Update has stored.
 */
#include "bosses/morvecore/morvecore_lines.h"

#include <cmath>

#include "bosses/morvecore/morvecore.h"
#include "bosses/morvecore/morvecore_parts.h"
#include "core/map/map_data.h"
#include "core/world/bursts.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "player/my_status.h"

using namespace morvecore;

namespace {

constexpr int32_t kDefCapsule = 301;
constexpr int32_t kDefRedGlow = 336, kDefBlueGlow = 340;
constexpr int32_t kDefRedFlash = 302, kDefBlueFlash = 306;
constexpr float kDepth = 0.4f;
constexpr int32_t kWarning = -120;
constexpr int32_t kFadeFrames = 60;
constexpr uint8_t kKind = 0;  // red sparks
constexpr uint8_t kBlueKind = 4;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

// ---- What the lines share -------------------------------------------------------

MorvecoreLaneLine::MorvecoreLaneLine(uint32_t hitSpriteCount, uint8_t blue, BOSS_MORVECORE* owner, uint32_t word,
                                     int32_t linePower, Knockback knock)
    : ESHOT_OBJ(hitSpriteCount), director(ObjRef::Of(owner)) {
  if (!AcquireMainSprite()) return;
  // Lines that test their own band ask for no hit sprites, so there is no slot to fill.
  if (hitSpriteCount > 0) hitSprites[0] = mainSprite;
  nobra::CurrentPos = {0, 0, kDepth};
  nobra::InitSprite(nobra::SpritePool[mainSprite], kDefCapsule, word, 0);
  power = linePower;
  knockbackX = knock.x;
  knockbackY = knock.y;
  stunFrames = knock.stunFrames;
  // Starting below zero makes the warning part of the same count: the line is live from 0 on.
  counter = kWarning;
  state = blue;
}

MorvecoreLaneLine::~MorvecoreLaneLine() {
  // The glows are separate effect sprites owned by the line and would otherwise be left behind.
  for (OwnedSprite& glow : glows) glow.Free();
}

// life rises by one on each update outside states 70 and 71 and is not reset if the director comes
// back. Updates 1 to 59 still draw; the 60th ends the line, and the caller must return at once.
bool MorvecoreLaneLine::KeepsUp() {
  const uint8_t s = FightStateOf(director);
  if (s == 70 || s == 71) return true;
  life += 1;
  if (life < kFadeFrames) return true;
  alive = 0;
  return false;
}

BOSS_MORVECORE_CORE* MorvecoreLaneLine::CoreOf(int32_t number) const {
  const auto* d = director.getAs<BOSS_MORVECORE>();
  return d ? d->CoreNumber(number) : nullptr;
}

// Both pointers are written in any case, so they may be used only after true.
bool MorvecoreLaneLine::FindEnds(int32_t numberA, int32_t numberB, const BOSS_MORVECORE_CORE*& a,
                                 const BOSS_MORVECORE_CORE*& b) {
  a = CoreOf(numberA);
  b = CoreOf(numberB);
  if (a && b) return true;
  alive = 0;
  return false;
}

// The fade comes first, as it overrides the count. Otherwise alpha climbs to 0.2 over the first 60
// frames (0.1 at counter -90), holds there for 60 more and jumps to 1 when the line turns live.
float MorvecoreLaneLine::Alpha() const {
  if (life > 0) return static_cast<float>(kFadeFrames - life) / kFadeFrames;
  if (counter < -60) return static_cast<float>(counter - kWarning) / 60 * 0.2f;
  if (counter < 0) return 0.2f;
  return 1;
}

// Unlike the glow, the flashes climb evenly through the whole warning, reaching 0.5 at counter
// -60.
float MorvecoreLaneLine::FlashAlpha() const {
  if (life > 0) return static_cast<float>(kFadeFrames - life) / kFadeFrames;
  if (counter < 0) return static_cast<float>(counter - kWarning) / 120;
  return 1;
}

bool MorvecoreLaneLine::MeetsPlayer() const {
  const uint32_t own = nobra::SpritePool[mainSprite].collisionWord;
  const uint32_t player = nobra::SpritePool[kPlayerBody].collisionWord;
  // Each word holds two 16-bit halves. The line's high half must share a bit with the player's low
  // half, and its low half with the player's high half. For 0x410028 those are 0x41 and 0x28; the
  // blue words add the bit 0x20.
  return (player & (own >> 16)) != 0 && (player & (own << 16)) != 0;
}

void MorvecoreLaneLine::StartGlows() {
  for (OwnedSprite& glow : glows) {
    int32_t index = 0;
    nobra::Sprite* s = SpawnEffect(0, &index);
    // A glow without a sprite keeps index 0, and PlaceGlows passes over it, so the line only looks
    // thinner.
    if (!s) continue;
    nobra::CurrentPos = {0, 0, kDepth};
    nobra::InitSprite(*s, state ? kDefBlueGlow : kDefRedGlow, 0, 1);
    // Invisible until PlaceGlows has given it a place and an alpha.
    s->color.a = 0;
    s->targetColor = {s->color.r, s->color.g, s->color.b, 0};
    s->fadeFrames = 0;
    SetAdditive(*s);
    glow.Take(static_cast<uint32_t>(index));
  }
}

void MorvecoreLaneLine::PlaceCapsule(float ax, float ay, float bx, float by, float s) {
  nobra::Sprite& capsule = nobra::SpritePool[mainSprite];
  capsule.pos = {(ax + bx) / 2, (ay + by) / 2, kDepth};
  SetSpriteAngle(capsule, std::atan2(bx - ax, by - ay));
  const float half = Length(bx - ax, by - ay) / 2;
  // The y scale is half the distance between the ends; if they coincide, the radius replaces the
  // zero.
  capsule.scale = {4 * s, half != 0 ? half : 4 * s};
}

// The glows sit at the middles of eight equal parts, at odd sixteenths of the line. With ends 160
// pixels apart, k = 0 lies 150 from a and k = 7 lies 10 from a. Width is blended from the two end
// scales by the same weights, then multiplied by widthTimes.
void MorvecoreLaneLine::PlaceGlows(float ax, float ay, float bx, float by, float angle, float scaleA, float scaleB,
                                   float widthTimes) {
  const float length = Length(bx - ax, by - ay) / 200;
  const float alpha = Alpha();
  for (size_t k = 0; k < glows.size(); ++k) {
    nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(glows[k].index));
    if (!s || glows[k].index == 0) continue;
    // The subtraction is unsigned, so k must not go above 7; more glows need new weights.
    const auto n = static_cast<float>(15 - 2 * k), m = static_cast<float>(2 * k + 1);
    s->pos = {(n * bx + m * ax) / 16, (n * by + m * ay) / 16, kDepth};
    SetSpriteAngle(*s, angle);
    const float width = widthTimes * (n * scaleB + m * scaleA) / 16;
    s->scale = {width, length != 0 ? length : width};
    s->color.a = alpha;
    s->targetColor = {s->color.r, s->color.g, s->color.b, 0};
    s->fadeFrames = 0;
  }
}

void MorvecoreLaneLine::SpawnEndFlash(float px, float py, float scale, float alpha) const {
  nobra::Sprite* s = SpawnAttachedEffect(2, state ? kDefBlueFlash : kDefRedFlash, 0, {px, py, kDepth});
  if (!s) return;
  s->scale = {scale, scale};
  s->color.a = alpha;
}

// ---- BOSS_MORVECORE_LINER ---------------------------------------------------------

BOSS_MORVECORE_LINER::BOSS_MORVECORE_LINER(uint8_t blue, int32_t a, int32_t b, BOSS_MORVECORE* owner)
    : MorvecoreLaneLine(1, blue, owner, blue ? 0x410028 : 0x410008, 15, {2, -8, 30}), coreA(a), coreB(b) {
  // Without a main sprite there is nothing to light up, so no effect slots are taken.
  if (!alive) return;
  StartGlows();
}

void BOSS_MORVECORE_LINER::Update() {
  const BOSS_MORVECORE_CORE* a = nullptr;
  const BOSS_MORVECORE_CORE* b = nullptr;
  if (!KeepsUp() || !FindEnds(coreA, coreB, a, b)) return;
  const nobra::Vec3 pa = nobra::SpritePool[a->mainSprite].pos;
  const nobra::Vec3 pb = nobra::SpritePool[b->mainSprite].pos;
  // The whole line takes its thickness from core A's distance to the centre.
  const float s = Length(pa.x, pa.y) / RingRadius();
  PlaceCapsule(pa.x, pa.y, pb.x, pb.y, s);
  // Read after PlaceCapsule, which has just turned the sprite along the line; the glows share that
  // angle.
  const float angle = nobra::SpritePool[mainSprite].angle;
  PlaceGlows(pa.x, pa.y, pb.x, pb.y, angle, s, s, 2);
  if (counter % 4 == 0) SpawnEndFlash(pa.x, pa.y, s, FlashAlpha());
  const nobra::Vec3 mid = nobra::SpritePool[mainSprite].pos;
  // The line is a straight chord on the screen plane, so its middle has to be converted back to
  // get a world position.
  const PlanePoint at = ScreenToWorld(mid.x, mid.y);
  x = at.x;
  y = at.y;
  counter += 1;
}

void BOSS_MORVECORE_LINER::TestContacts() {
  if (!Live()) return;
  TestSpriteAgainstPlayer(*this, hitSprites[0], ContactReply::Both);
  TestSpriteAgainstObjects(*this, hitSprites[0], ContactReply::TheirsFirst);
}

// ---- BOSS_MORVECORE_LINER2 --------------------------------------------------------

BOSS_MORVECORE_LINER2::BOSS_MORVECORE_LINER2(uint8_t blue, int32_t c, float farOffsetX, float farY,
                                             BOSS_MORVECORE* owner)
    : MorvecoreLaneLine(0, blue, owner, blue ? 0x410028 : 0x410008, 15, {2, -8, 30}),
      core(c),
      offsetX(farOffsetX),
      targetY(farY) {
  if (!alive) return;
  StartGlows();
}

void BOSS_MORVECORE_LINER2::Update() {
  if (!KeepsUp()) return;
  const BOSS_MORVECORE_CORE* c = CoreOf(core);
  if (!c) {
    alive = 0;
    return;
  }
  x = c->x;
  y = c->y;
  const nobra::Vec3 p = nobra::SpritePool[c->mainSprite].pos;
  const float sc = Length(p.x, p.y) / RingRadius();
  const RingPoint q = ProjectToRing(c->x + offsetX, targetY);
  // Not a half height here but the signed distance from the core to the far end, negative when
  // targetY is smaller than the core's y.
  halfHeight = targetY - y;
  PlaceCapsule(p.x, p.y, q.screenX, q.screenY, sc);
  const float angle = nobra::SpritePool[mainSprite].angle;
  PlaceGlows(p.x, p.y, q.screenX, q.screenY, angle, sc, q.scale, 4);
  if (counter % 4 == 0) {
    const float alpha = FlashAlpha();
    SpawnEndFlash(p.x, p.y, 2 * sc, alpha);
    SpawnEndFlash(q.screenX, q.screenY, 2 * q.scale, alpha);
  }
  counter += 1;
}

// The band is the vertical segment at the core's x: the far end's offset
// takes no part.
void BOSS_MORVECORE_LINER2::TestContacts() {
  if (!Live() || !MeetsPlayer()) return;
  const MY_STATUS& p = gamePlayer;
  const float dx = WrapDeltaX(x, p.hurtProbe.x);
  const float dy = p.hurtProbe.y - y;
  // The sign of halfHeight picks the side. With the core at y 300 and targetY 100 it is -200, so a
  // player at 250 (dy = -50) is within and one at 320 is not.
  const bool within = halfHeight > 0 ? dy > 0 && dy < halfHeight : dy > halfHeight && dy < 0;
  if (std::fabs(dx) < halfWidth + p.hurtProbe.halfWidth && within) gamePlayer.TakeHit(this, kPlayerBody, mainSprite);
}

// ---- BOSS_MORVECORE_TLINER --------------------------------------------------------

BOSS_MORVECORE_TLINER::BOSS_MORVECORE_TLINER(uint8_t blue, int32_t a, int32_t b, BOSS_MORVECORE* owner)
    : MorvecoreLaneLine(0, blue, owner, blue ? 0x10028 : 0x10008, 20, {8, -8, 60}), coreA(a), coreB(b) {
  // The band's reach above and below core A's height.
  halfHeight = 10;
}

BOSS_MORVECORE_TLINER::~BOSS_MORVECORE_TLINER() {
  const nobra::Sprite* anchor = nobra::GetSprite(static_cast<int32_t>(sparkAnchor.index));
  // The index may name a sprite that has been reused, so the parent is checked before freeing.
  if (anchor && anchor->parent == static_cast<int32_t>(mainSprite)) sparkAnchor.Free();
}

void BOSS_MORVECORE_TLINER::Update() {
  const BOSS_MORVECORE_CORE* a = nullptr;
  const BOSS_MORVECORE_CORE* b = nullptr;
  if (!KeepsUp() || !FindEnds(coreA, coreB, a, b)) return;
  x = a->x;
  y = a->y;
  const RingPoint at = ProjectToRing(a->x, a->y);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // The sparks hang on this sprite, so its place, turn and scale carry them along with core A.
  s.pos = {at.screenX, at.screenY, kDepth};
  SetSpriteAngle(s, at.angle);
  s.scale = {at.scale, at.scale};
  if (counter % 4 == 0) {
    // Thin during the warning, three times as wide when live, and narrowing in the fade: 1.5 at
    // life 30.
    const float width = life > 0 ? 3.0f * static_cast<float>(kFadeFrames - life) / kFadeFrames : counter < 0 ? 1 : 3;
    const int32_t anchor =
        SpawnShardsEx(24, state ? kBlueKind : kKind, 0, 0, b->x - a->x, b->y - a->y, width, 1.4f, 0, 5);
    if (anchor != 0) {
      nobra::Sprite& line = nobra::SpritePool[static_cast<size_t>(anchor)];
      line.pos = {0, 0, 0};
      line.parent = static_cast<int32_t>(mainSprite);
      // Only the newest anchor is remembered; a new one takes its place every fourth frame.
      sparkAnchor.Take(static_cast<uint32_t>(anchor));
    }
    SpawnEndFlash(at.screenX, at.screenY, 2 * at.scale, 1);
  }
  // The full signed distance from A to B, not half of it. If B lies to the left it is negative,
  // and the test below cannot succeed.
  halfWidth = WrapDeltaX(a->x, b->x);
  counter += 1;
}

// Only a player to the right of core A and short of core B.
void BOSS_MORVECORE_TLINER::TestContacts() {
  if (!Live() || !MeetsPlayer()) return;
  const float d = WrapDeltaX(x, gamePlayer.hurtProbe.x);
  // With B 200 pixels to the right, a player 150 along is hit, while one at -10 or 210 is not.
  if (d > 0 && d < halfWidth && std::fabs(gamePlayer.y - y) < halfHeight)
    gamePlayer.TakeHit(this, kPlayerBody, mainSprite);
}
