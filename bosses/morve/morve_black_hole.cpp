// The final boss's sun, black hole and black-hole shot.
#include "bosses/morve/morve_black_hole.h"

#include <algorithm>
#include <cmath>

#include "bosses/morve/morve.h"
#include "bosses/morve/morve_parts.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "platform/crt_random.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

using namespace morve;

namespace {

// Runs three kinds of objects drawn with pooled sprites on the ring: a sun that follows its boss
// and ends in a strike, a black hole fixed at the ring's centre, and shots that travel inward.
// Each keeps time with counter in Update, while TestContacts finds touches and OnContact, where
// there is one, changes the state the next Update acts on. The hole is driven by a hit count in
// the save data, which the boss's fight sets to 1 and the hole raises to 5. The hole also writes
// the fight's stage, which the shots read to know when to vanish.
nobra::Sprite& Pool(uint32_t index) { return nobra::SpritePool[index]; }

// Returns a reference into the save data, so a change through it is seen at once by the next call;
// a copy taken earlier goes stale.
uint8_t& BlackHoleHits() { return SaveData.byte(kSaveByteBlackHoleHits); }

constexpr uint32_t kWhiteOpaque = 0xffffffff;
constexpr uint32_t kWhiteClear = 0x00ffffff;

// ---- Sun --------------------------------------------------------------------

constexpr uint32_t kWordSun = 0x400c048c;  // 0x400, 0x80, shot, body; meets core shots, shots, bodies
// The low 16 bits say what a sprite belongs to and the high 16 what it meets: here 0x1 above is
// the player's body, and 0x8 below marks a shot.
constexpr uint32_t kWordStrike = 0x10028;  // a shot that meets the player's body
constexpr int32_t kSunFlash = 180;
constexpr int32_t kSunStrike = 270;
constexpr int32_t kSunEnd = 300;

// ---- Black hole ----------------------------------------------------------------

constexpr uint32_t kWordTarget = 0x20004;  // a body the player's attacks meet
constexpr uint32_t kWordGrip = 0x10228;    // shock and shot; meets the player's body
constexpr float kDepthHole = 0.7f;
constexpr float kDepthDisc = 0.19f;
constexpr int32_t kStarburstAt = 240;
constexpr int32_t kLayersAt = 300;
constexpr int32_t kImmuneUntil = 400;
// The starburst brings the count to 2, so three slashes (to 3, 4 and 5) reach this.
constexpr int32_t kLastHit = 5;
// Held for one frame at the end of a capture. Being above 7, it makes the shots vanish before the
// stage drops back.
constexpr uint8_t kStageCaptured = 8;
constexpr uint8_t kStageAfterCapture = 7;
constexpr uint8_t kStageWon = 10;
constexpr uint32_t kInputCaptured = 0x210000;  // no buttons, body untouchable

// Rows are used from the top, so their order decides which stream joins at which count.
struct Stream {
  int32_t def;
  float a, b;  // the ellipse the streaks start on
};
constexpr Stream kStreams[] = {
    {kDefMote, 5000, 5000}, {kDefGlowYellow, 4000, 3000}, {kDefGlowKind, 2000, 3500}, {kDefSpark, 2000, 2000}};

// first colours the layer behind the player, second the one in front. Components start at 2, so in
// a 120-frame fade to 0 they stay at 1 or more for the first 60.
struct LayerColours {
  nobra::ColorRGBA first, second;
};
// By the count of hits 2, 3 and 4.
constexpr LayerColours kLayers[] = {
    {{0, 2, 0, 1}, {2, 0, 2, 1}},
    {{2, 0, 0, 1}, {0, 2, 2, 1}},
    {{0, 0, 2, 1}, {2, 2, 0, 1}},
};

// ---- Black-hole shot --------------------------------------------------------------

constexpr uint32_t kWordShot = 0x10008;
constexpr float kRise = 16;
constexpr float kCentreReachSquared = 25000000;  // 5000 screen units from the centre
// A vanishing shot reuses counter as its clock: values from 100000 on count the frames since the
// vanishing began, in a range apart from the small counts of flight.
constexpr int32_t kVanishStart = 100000;
constexpr int32_t kVanishFrames = 30;

// A sprite of the pool at the ring's centre; 0 when none is free.
uint32_t StartCentreSprite(int32_t def, uint32_t word, uint32_t group, float depth, float scale) {
  const int32_t index = nobra::AllocSprite();
  if (index == 0) return 0;
  nobra::CurrentPos = {0, 0, depth};
  nobra::InitSpriteAt(index, def, word, group);
  nobra::Sprite& s = Pool(static_cast<uint32_t>(index));
  s.scale = {scale, scale};
  nobra::ComputeSpriteTransform(s, true);
  return static_cast<uint32_t>(index);
}

}  // namespace

// ---- BOSS_MORVE_SOL ---------------------------------------------------------------

BOSS_MORVE_SOL::BOSS_MORVE_SOL(BOSS_MORVE* boss) : ESHOT_OBJ(2), owner(ObjRef::Of(boss)) {
  knockbackX = knockbackY = 0;
  stunFrames = 1;
  power = 40;
  if (!AcquireMainSprite()) return;
  // A starting place only: Update moves the sun onto the boss as long as he exists.
  x = gamePlayer.x;
  y = gamePlayer.y - 5;
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, 0};
  nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), kDefHitPoint, 0, 0);
  nobra::Sprite& anchor = Pool(mainSprite);
  SetSpriteAngle(anchor, at.angle);
  anchor.scale = {at.scale, at.scale};
  // Alpha 0 keeps the anchor unseen. It carries the ring position, angle and scale for the sprites
  // parented to it.
  nobra::SetSpriteColor(anchor, {1, 1, 1, 0}, 0, nobra::ColorRGBA{1, 1, 1, 0});
  nobra::ComputeSpriteTransform(anchor, true);

  const int32_t sun = nobra::AllocSprite();
  const int32_t hit = sun != 0 ? nobra::AllocSprite() : 0;
  if (hit == 0) {
    alive = 0;
    return;
  }
  hitSprites[0] = static_cast<uint32_t>(sun);
  hitSprites[1] = static_cast<uint32_t>(hit);
  nobra::CurrentPos = {0, 0, 0.2f};
  nobra::InitSpriteAt(sun, kDefLight, 0, 1);
  nobra::Sprite& disc = Pool(hitSprites[0]);
  disc.parent = static_cast<int32_t>(mainSprite);
  SetSpriteAngle(disc, at.angle);
  // Growing by 1/1200 a frame, the sun goes from 0.01 to 0.1 in 108 frames, within the 180 of
  // gathering.
  nobra::SetSpriteScale(disc, nobra::Vec2{0.01f, 0.01f}, nobra::Vec2{1.0f / 1200, 1.0f / 1200},
                        nobra::Vec2{0.1f, 0.1f});
  SetAdditive(disc);
  nobra::ComputeSpriteTransform(disc, true);
  nobra::CurrentPos = {0, 0, 0.2f};
  nobra::InitSpriteAt(hit, kDefHitPoint, 0, 0);
  // No size and no collision word yet: Update gives it a size from frame 180 and the word at 270.
  Pool(hitSprites[1]).scale = {0, 0};
  nobra::ComputeSpriteTransform(Pool(hitSprites[1]), true);
}

// The copy is a separate sprite that the sun must free itself, also when it is destroyed before
// frame 300.
BOSS_MORVE_SOL::~BOSS_MORVE_SOL() { nobra::FreeSprite(static_cast<int32_t>(shadeSprite)); }

void BOSS_MORVE_SOL::Update() {
  const int32_t t = counter;
  // When the boss is gone the sun stays at the last position it took from him.
  if (const OBJ_STATUS* boss = owner.get()) {
    x = boss->x;
    y = boss->y;
  }
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& anchor = Pool(mainSprite);
  anchor.pos = {at.screenX, at.screenY, 0};
  anchor.scale = {at.scale, at.scale};
  SetSpriteAngle(anchor, at.angle);
  nobra::Sprite& sun = Pool(hitSprites[0]);
  nobra::Sprite& hit = Pool(hitSprites[1]);

  if (t == 0 || t == 100) StartEffectSound(kSePower);
  if (t < kSunFlash) {
    // Motes drift in from all round and gather into the sun.
    for (int32_t n = 0; n < 10; ++n) {
      nobra::Sprite* mote = SpawnEffect(60);
      if (!mote) continue;
      const float a = R() * kTwoPi;
      const float e = R() * 90;
      nobra::CurrentPos = {std::sin(a) * e, std::cos(a) * e, 0.2f};
      nobra::InitSprite(*mote, kDefBlastGlow, 0, 1);
      mote->parent = static_cast<int32_t>(mainSprite);
      SetSpriteAngle(*mote, a);
      mote->speed = 0;
      // The pull is proportional to the starting distance e, so near and far motes cover the same
      // share of their way in their 60 frames.
      mote->speedDelta = -1.5f * e / 3600;
      mote->speedTarget = -e;
      const float f = (R() + 0.4f) * 0.4f;
      mote->scale = {f, 2 * f};
      nobra::FadeSpriteAlpha(*mote, 5, 0, 1);
      SetAdditive(*mote);
    }
  }
  if (t == kSunFlash) {
    StartEffectSound(kSeFlash);
    // The word was 0 until now, so the gathering light touched nothing.
    sun.collisionWord = kWordSun;
    sun.pos = {0, 0, 0.99f};
    nobra::SetSpriteColor(sun, {0, 0.251f, 1, 1}, 0);
    nobra::SetSpriteBlend(sun, 2);
    int32_t shade = 0;
    if (nobra::Sprite* copy = SpawnEffectCopy(hitSprites[0], 0, &shade)) {
      shadeSprite = static_cast<uint32_t>(shade);
      copy->pos = {0, 0, 0.01f};
      // With a white source these factors give 1 - destination, which inverts whatever has been
      // drawn beneath.
      copy->srcBlend = nobra::kBlendInvDestColor;
      copy->dstBlend = nobra::kBlendInvSrcColor;
      nobra::SetSpriteColor(*copy, {1, 1, 1, 1}, 0);
    }
    nobra::CurrentPos = {0, 0, kDepthLight};
    if (const uint32_t halo = StartLightBandSprite(kDefHalo)) {
      nobra::Sprite& h = Pool(halo);
      h.parent = static_cast<int32_t>(mainSprite);
      // From 10 to 100 at 1 a frame takes 90 frames, the halo's whole lifetime.
      nobra::SetSpriteScale(h, nobra::Vec2{10, 10}, nobra::Vec2{1, 1}, nobra::Vec2{100, 100});
      SetAdditive(h);
      nobra::SetSpriteColor(h, {0, 0, 0, 0}, 60, nobra::ColorRGBA{0, 0, 0, 1});
      h.lifetime = 90;
    }
  }
  if (t >= kSunFlash) {
    const auto d = static_cast<float>(t - 200);
    // A cubic that starts at nothing, lingers near 4 and then rushes outward: 0 at frame 180, 4 at
    // 200, 112 at 260 and 504 at 300.
    const float size = (d * d * d / 8000 + 1) * 4;
    sun.scale = {size, size};
    // Stops the growth set in the constructor, whose limit of 0.1 would fight the size written
    // here.
    sun.scaleDelta = {0, 0};
    if (nobra::Sprite* shade = nobra::GetSprite(static_cast<int32_t>(shadeSprite))) shade->scale = sun.scale;
    // The strike cannot be escaped: its circle sits on the player.
    const nobra::Sprite& body = Pool(kPlayerHitSprite);
    // This sprite has no parent, so the world position of the player's body can be written
    // straight into it.
    hit.pos = {body.world.m[3][0], body.world.m[3][1], hit.pos.z};
    const float k = gamePlayer.ringScale * 60;
    hit.scale = {k, k};
  }
  if (t == 260) nobra::SetSpriteColor(sun, sun.color, 10, nobra::ColorRGBA{1, 1, 1, 1});
  if (t == kSunStrike) hit.collisionWord = kWordStrike;
  if (t == kSunEnd) {
    SCREEN_FADE = {180, 180, kWhiteOpaque, kWhiteClear, 1};
    sun.drawGroup = 0;
    nobra::FreeSprite(static_cast<int32_t>(shadeSprite));
    // Cleared so that the destructor does not free an index that may belong to another sprite by
    // then.
    shadeSprite = 0;
    hit.collisionWord = 0;
    alive = 0;
  }
  counter += 1;
}

// Both sprites are tested from the start; their collision words, 0 until frames 180 and 270,
// decide when a touch counts.
void BOSS_MORVE_SOL::TestContacts() {
  for (uint32_t i = 0; i < hitSpriteCount; ++i) {
    TestSpriteAgainstPlayer(*this, hitSprites[i], ContactReply::Theirs);
    TestSpriteAgainstObjects(*this, hitSprites[i], ContactReply::Theirs);
  }
}

// ---- BOSS_MORVE_BLACKHOLE -----------------------------------------------------------

BOSS_MORVE_BLACKHOLE::BOSS_MORVE_BLACKHOLE(BOSS_MORVE* boss) : WithHitTimers<ESHOT_OBJ>(2), owner(ObjRef::Of(boss)) {
  knockbackX = knockbackY = 0;
  stunFrames = 120;
  // The main sprite has word 0 and serves as parent and size reference. The next two do the
  // touching: hitSprites[0] takes the player's slashes and hitSprites[1], five times as large, is
  // the grip.
  mainSprite = StartCentreSprite(kDefHitPoint, 0, 1, kDepthHole, 500);
  hitSprites[0] = StartCentreSprite(kDefHitPoint, kWordTarget, 0, kDepthHole, 1000);
  hitSprites[1] = StartCentreSprite(kDefHitPoint, kWordGrip, 0, kDepthHole, 5000);
  discSprite = StartCentreSprite(kDefDisc, 0, 1, kDepthDisc, 200);
  ringSprite = StartCentreSprite(kDefBurstRing, 0, 1, kDepthDisc, 80);
  if (mainSprite == 0 || hitSprites[0] == 0 || hitSprites[1] == 0 || discSprite == 0 || ringSprite == 0) {
    alive = 0;
    errorFlag = 1;
    return;
  }
  for (const uint32_t index : {discSprite, ringSprite}) {
    nobra::Sprite& s = Pool(index);
    SetSpriteAngle(s, kPi / 6);
    // Both stay invisible until the hit count leaves 0 and Flicker starts fading them.
    s.color.a = 0;
    SetAdditive(s);
  }
}

// The disc and the ring are not children of the anchor: they go with it here,
// or they would outlive the fight into the endings. A capture the world cut
// short gives the player his buttons back.
BOSS_MORVE_BLACKHOLE::~BOSS_MORVE_BLACKHOLE() {
  nobra::FreeSprite(static_cast<int32_t>(discSprite));
  nobra::FreeSprite(static_cast<int32_t>(ringSprite));
  if (state == kCaptured && gamePlayer.scriptedInput == kInputCaptured) gamePlayer.scriptedInput = 0;
}

// The hit count picks the behaviour. At 0 the hole cannot be struck; from 1 on reactionTimer runs,
// giving the starburst at 240, the colour layers at 300 and, for counts 2 to 4, an open target
// from 400. Since a counted hit sets the timer back to 240, each cycle shields the hole for 160
// frames.
void BOSS_MORVE_BLACKHOLE::Update() {
  const int32_t hits = BlackHoleHits();
  if (hits != 0) {
    Flicker();
    if (reactionTimer == kStarburstAt) {
      // Raises only a count of 1. After a counted slash the timer passes 240 again with the count
      // already at 3 or 4, which must stand.
      if (BlackHoleHits() < 2) BlackHoleHits() = 2;
      Starburst();
    }
    // Read again because the starburst may just have raised it from 1 to 2, and the shield below
    // must hold from this very frame.
    const int32_t count = BlackHoleHits();
    if (count >= 2 && count <= 4) {
      if (reactionTimer == kLayersAt) {
        ColourLayers(count);
        StartEffectSound(kSeWind);
      }
      // The decrement at the end of Update leaves 1, so OnContact finds a cooldown that is not 0.
      // Once this stops at 400, it runs out in that same frame.
      if (reactionTimer < kImmuneUntil) hitCooldown = 2;
    }
    reactionTimer += 1;
  } else {
    hitCooldown = 2;
  }
  if (counter % 8 == 0) ShadowWave();
  if (FinalFightStage() < kStageWon) {
    if (counter % 5 == 0) Inflow();
    Streams(BlackHoleHits());
    if (state == kCaptured) RunCapture();
  }
  counter += 1;
  if (hitCooldown != 0) hitCooldown -= 1;
}

// Whenever the disc's fade has run out it fades anew toward a random alpha
// over a random time, the ring with it at half.
void BOSS_MORVE_BLACKHOLE::Flicker() {
  nobra::Sprite& disc = Pool(discSprite);
  if (disc.fadeFrames > 0) return;
  // Gives 40 to 159 frames.
  const int32_t frames = static_cast<int32_t>(platform::crtRand() % 120) + 40;
  const float r = R();
  nobra::FadeSpriteAlpha(disc, frames, disc.color.a, r);
  nobra::Sprite& ring = Pool(ringSprite);
  // The ring starts from half the disc's alpha and shares its duration, so testing the disc's fade
  // alone covers both.
  nobra::FadeSpriteAlpha(ring, frames, disc.color.a / 2, r / 2);
}

void BOSS_MORVE_BLACKHOLE::Starburst() {
  for (int32_t k = 0; k < 64; ++k) {
    nobra::CurrentPos = {0, 0, 0};
    const uint32_t ray = StartLightBandSprite(kDefSparkLine);
    // With no sprite free for this ray, the remaining ones are not tried.
    if (ray == 0) break;
    nobra::Sprite& s = Pool(ray);
    s.parent = static_cast<int32_t>(mainSprite);
    SetSpriteAngle(s, static_cast<float>(k) * kTwoPi / 64);
    // The length falls from 4 to 0 in 30 frames, just as the speed falls from 10 to 0, so a ray
    // fades to nothing where it stops.
    nobra::SetSpriteScale(s, nobra::Vec2{1, 4}, nobra::Vec2{1.0f / 30, -2.0f / 15}, nobra::Vec2{20, 0});
    s.color.a = 0.5f;
    s.speed = 10;
    s.speedDelta = -1.0f / 3;
    s.speedTarget = 0;
    SetAdditive(s);
  }
  StartEffectSound(kSeReflect);
}

// Two layers over the player, one that darkens what lies behind and one
// that inverts what lies in front, in the colours of the count.
void BOSS_MORVE_BLACKHOLE::ColourLayers(int32_t hits) {
  // Needs hits from 2 to 4, as Update ensures; anything else would read outside the three rows.
  const LayerColours& c = kLayers[hits - 2];
  // The power makes the size very sensitive to the ring's growth: 1 gives 80, while 1.05 gives
  // about 346.
  const float size = 80 * std::pow(RingGrowth(), 30.0f);
  const struct {
    float depth;
    uint32_t src, dst;
    nobra::ColorRGBA colour;
  } layers[] = {{0.49f, nobra::kBlendZero, nobra::kBlendInvSrcColor, c.first},
                {-0.49f, nobra::kBlendInvDestColor, nobra::kBlendInvSrcColor, c.second}};
  for (const auto& l : layers) {
    nobra::Sprite* s = SpawnGlow(120, kDefColourLayer, {0, 0, l.depth}, kPlayerPictureSprite);
    if (!s) continue;
    s->scale = {size, size};
    s->srcBlend = l.src;
    s->dstBlend = l.dst;
    // Fading to black removes the layer: with a source of 0 both blends leave the destination
    // unchanged. Alpha plays no part in these factors.
    nobra::SetSpriteColor(*s, l.colour, 120, nobra::ColorRGBA{0, 0, 0, 1});
  }
}

void BOSS_MORVE_BLACKHOLE::ShadowWave() {
  nobra::Sprite* wave = SpawnEffectCopy(mainSprite, 20);
  if (!wave) return;
  nobra::SetSpriteDef(*wave, kDefFlash);
  nobra::SetSpriteColor(*wave, {0, 0, 0, 1}, 20, nobra::ColorRGBA{0, 0, 0, 0});
  wave->pos.z = 0.25f;
  // All sizes scale with the anchor's 500: the wave starts at 950 and grows by 100 a frame, to
  // about 2950 in its 20 frames, far below the limit of 20000.
  const float k = Pool(mainSprite).scale.x;
  nobra::SetSpriteScale(*wave, nobra::Vec2{1.9f * k, 1.9f * k}, nobra::Vec2{0.2f * k, 0.2f * k},
                        nobra::Vec2{40 * k, 40 * k});
}

void BOSS_MORVE_BLACKHOLE::Inflow() {
  for (int32_t k = 0; k < 8; ++k) {
    // The eight spokes turn 3 degrees a frame, so 15 between calls five frames apart; every third
    // call falls on the same spokes again, 45 degrees on.
    const float b = static_cast<float>(k) * kTwoPi / 8 + static_cast<float>(counter) * kTwoPi / 120;
    nobra::Sprite* mote = SpawnGlow(64, kDefMote, {std::sin(b) * 500, std::cos(b) * 500, 0.02f}, mainSprite);
    if (!mote) continue;
    SetSpriteAngle(*mote, b);
    nobra::SetSpriteScale(*mote, nobra::Vec2{20, 20}, nobra::Vec2{-19.0f / 64, -17.0f / 64}, nobra::Vec2{0, 0});
    nobra::FadeSpriteAlpha(*mote, 64, 0.01f, 0.2f);
    // 64 frames at 7.8125 make exactly 500, so a mote dies on reaching the centre.
    mote->speed = -7.8125f;
  }
}

// One stream always, one more with each hit counted from the second on.
void BOSS_MORVE_BLACKHOLE::Streams(int32_t hits) {
  // Counts 0 and 1 both give one stream, and the upper bound keeps the index within the four rows
  // of kStreams.
  const int32_t streams = std::clamp(hits, 1, 4);
  for (int32_t n = 0; n < streams; ++n) {
    const Stream& stream = kStreams[n];
    for (int32_t k = 0; k < 8; ++k) {
      // The spokes turn 1/128 of a circle a frame. Over a streak's 16 frames that is 1/8, the gap
      // between spokes, so the live streaks close the whole ring.
      const float a = static_cast<float>(k) * kTwoPi / 8 + static_cast<float>(counter) * kTwoPi / 128;
      nobra::Sprite* streak = SpawnGlow(16, stream.def, {std::sin(a) * stream.a, std::cos(a) * stream.b, 0.25f});
      if (!streak) continue;
      SetSpriteAngle(*streak, a);
      nobra::SetSpriteScale(*streak, nobra::Vec2{80, 24}, nobra::Vec2{0, -2}, nobra::Vec2{80, 8});
    }
  }
}

// Pulled in, held in the dark, drained and thrown out.
void BOSS_MORVE_BLACKHOLE::RunCapture() {
  // life counts the frames since OnContact seized the player and set it to 0. The steps below test
  // exact values, so it must advance by one on each call.
  const int32_t c = life;
  // RunBlackHoleFight leaves the push alone while the buttons are seized, so this value stands.
  if (c < 60) gamePlayer.pushY = -1;
  if (c == 0) {
    gamePlayer.scriptedInput = kInputCaptured;
    if (nobra::Sprite* dark = SpawnGlow(120, kDefFlash, {0, 0, 0.51f})) {
      nobra::SetSpriteBlend(*dark, 0);
      nobra::SetSpriteColor(*dark, {0, 0, 0, 1}, 0);
      nobra::SetSpriteScale(*dark, nobra::Vec2{0, 0}, nobra::Vec2{200, 200}, nobra::Vec2{5000, 5000});
    }
  }
  if (c == 60) {
    // The first darkness lives until frame 120. This one fades in by frame 90 and lasts until 180,
    // so the view stays black through the drain.
    if (nobra::Sprite* dark = SpawnGlow(120, kDefFlash, {0, 0, 0.21f})) {
      nobra::SetSpriteBlend(*dark, 0);
      dark->scale = {5000, 5000};
      nobra::SetSpriteColor(*dark, {0, 0, 0, 0}, 30, nobra::ColorRGBA{0, 0, 0, 1});
    }
  }
  // Nine blows, at 120, 124 and so on to 152, take 90 life; the 50 at frame 180 make it 140.
  if (c >= 120 && c <= 152 && c % 4 == 0) {
    const nobra::Vec3 p = PlayerPicturePoint();
    SpawnSparkExplosion(p.x, p.y, 2 * gamePlayer.ringScale);
    StartEffectSound(kSeNeedle);
    gamePlayer.life -= 10;
  }
  if (c == 180) {
    gamePlayer.invulnFrames = 120;
    gamePlayer.life -= 50;
    gamePlayer.knockTimer = -1;
    gamePlayer.velocityY = 10;
    StartEffectSound(kSeCrash);
    SCREEN_FADE = {60, 60, kWhiteOpaque, kWhiteClear, 1};
    SetFinalFightStage(kStageCaptured);
  }
  // One frame at stage 8 is enough, because a shot that has seen it keeps its vanishing state.
  if (c == 181) SetFinalFightStage(kStageAfterCapture);
  if (c == 240) {
    state = 0;
    gamePlayer.scriptedInput = 0;
  }
  life = c + 1;
}

// Only its own reaction runs: a counted hit answers the attack itself.
void BOSS_MORVE_BLACKHOLE::TestContacts() {
  for (uint32_t i = 0; i < hitSpriteCount; ++i) {
    TestSpriteAgainstPlayer(*this, hitSprites[i], ContactReply::Own);
    TestSpriteAgainstObjects(*this, hitSprites[i], ContactReply::Own);
  }
}

// Since contacts are tested with Own, the other side reacts only where this method calls its
// OnContact. Contacts that do not count, such as a slash during the cooldown, therefore get no
// answer.
void BOSS_MORVE_BLACKHOLE::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & kCatPlayerBody) {
    state = kCaptured;
    life = 0;
    other->OnContact(this, otherSprite, ownSprite);
  }
  if ((categories & kCatPlayerAttack) && hitCooldown == 0 && BlackHoleHits() > 1 &&
      other->attackKind() == kAttackSlash) {
    // The cooldown lasts as long as the slash has left to live, so one swing is not counted twice.
    hitCooldown = other->life;
    BlackHoleHits() += 1;
    if (BlackHoleHits() < kLastHit) {
      // Update replays the starburst, layers and shield from here, without the 120-frame wait that
      // came before the first.
      reactionTimer = kStarburstAt;
    } else {
      SetFinalFightStage(kStageWon);
      // Word 0 takes the target out of the contact tests, so the count stops at 5.
      Pool(hitSprites[0]).collisionWord = 0;
    }
    other->OnContact(this, otherSprite, ownSprite);
  }
}

// ---- BOSS_MORVE_BHSHOT1 ---------------------------------------------------------------

BOSS_MORVE_BHSHOT1::BOSS_MORVE_BHSHOT1(float worldX, float worldY, uint8_t lateFlag) : ESHOT_OBJ(1) {
  knockbackX = knockbackY = 0;
  stunFrames = 60;
  life = 1;
  power = 20;
  x = worldX;
  y = worldY;
  state = lateFlag;
  halfWidth = halfHeight = 5;
  if (!AcquireMainSprite()) return;
  // The picture is also the hit sprite, so moving or scaling one changes the other.
  hitSprites[0] = mainSprite;
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kDepthShot};
  nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), kDefNeedle, kWordShot, 1);
  nobra::Sprite& s = Pool(mainSprite);
  SetSpriteAngle(s, at.angle + kPi);
  s.scale = {at.scale, at.scale};
  // Early shots are faint, but their collision word and power are the same.
  if (lateFlag == 0) nobra::SetSpriteColor(s, {1, 1, 1, 0.2f}, 0, nobra::ColorRGBA{1, 1, 1, 0});
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
  if (nobra::Sprite* ring = SpawnEffectCopy(mainSprite, 30)) {
    ring->speed = ring->speedDelta = 0;
    // Growing by a tenth of its size a frame, the ring reaches four times the shot's scale in its
    // 30 frames.
    nobra::SetSpriteScale(*ring, nobra::Vec2{at.scale, at.scale}, nobra::Vec2{at.scale / 10, at.scale / 10},
                          nobra::Vec2{10 * at.scale, 10 * at.scale});
    nobra::FadeSpriteAlpha(*ring, 30, 1, 0);
  }
}

void BOSS_MORVE_BHSHOT1::Update() {
  nobra::Sprite& s = Pool(mainSprite);
  // The position comes from the world matrix, so it is the one last computed, before this call
  // moves the shot.
  const float wx = s.world.m[3][0];
  const float wy = s.world.m[3][1];
  // Once set, the state is not taken back, so a stage above 7 that lasts one frame clears the
  // shots in flight.
  if (wx * wx + wy * wy <= kCentreReachSquared || FinalFightStage() > 7) state = kVanishing;
  if (state == kVanishing) {
    if (counter < kVanishStart) counter = kVanishStart;
    y -= 4;
    const RingPoint at = ProjectToRing(x, y);
    s.pos = {at.screenX, at.screenY, s.pos.z};
    // Runs from 30 to 0: at counter 100015 the shot has half its width and height left, and at
    // 100030 it has no size and dies.
    const auto left = static_cast<float>(kVanishStart + kVanishFrames - counter);
    s.scale = {left * at.scale / kVanishFrames, 4 * left * at.scale / kVanishFrames};
    if (counter == kVanishStart + kVanishFrames) alive = 0;
    counter += 1;
    return;
  }
  y -= kRise;
  const RingPoint at = ProjectToRing(x, y);
  s.pos = {at.screenX, at.screenY, s.pos.z};
  SetSpriteAngle(s, at.angle);
  s.scale = {at.scale, 4 * at.scale};
  if (nobra::Sprite* trail = SpawnEffectCopy(mainSprite, 10)) nobra::FadeSpriteAlpha(*trail, 10, 0.3f, 0);
  counter += 1;
}

// Only marks the shot; the next Update starts the shrinking.
void BOSS_MORVE_BHSHOT1::OnContact(OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  if (Categories(CollisionWordOf(otherSprite)) & (kCatPlayerBody | kCatBossStrike)) state = kVanishing;
}

void BOSS_MORVE_BHSHOT1::TestContacts() { TestContactsAlways(*this); }
