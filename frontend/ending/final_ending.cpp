// Scene 11, the final ending: 9900 frames keyed to sceneFrame. Stars over a
// tall picture that scrolls past, two figures drifting down it trailing
// sparks, the ending script, the switch to a second picture that folds up
// like a screen switched off, two more pictures with a comet between them,
// the typed closing titles and a fade to black.
#include <array>
#include <cmath>
#include <numbers>

#include "core/input/buttons.h"
#include "core/resources/load_texture.h"
#include "core/resources/texture_slots.h"
#include "core/scene/scene_state.h"
#include "core/story/story_text.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "engine/graphics.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "frontend/ending/ending_scenes.h"
#include "frontend/ending/ending_text.h"
#include "frontend/ending/final_titles.h"
#include "platform/crt_random.h"

namespace {

namespace gfx = platform::gfx;
using nobra::Sprite;

constexpr float kPi = std::numbers::pi_v<float>;

// Frames from here to kLastFrame advance by one per call, and RunTimeline matches exact values, so
// a skipped frame would lose its event.
constexpr int32_t kFirstFrame = -480;
constexpr int32_t kMusicStart = -60;
constexpr int32_t kRollStart = 360;
constexpr int32_t kRollEnd = 7900;
constexpr int32_t kBlackFadeStart = 9120;
constexpr int32_t kLastFrame = 9420;

constexpr int32_t kMusicSlot = 1;
constexpr int32_t kSoundStatic = 49;
constexpr int32_t kSoundSwitchOff = 10;
constexpr int32_t kSlotSecondPicture = kSlotBackgroundGlow;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kFlashColor = 0xFF202020;
constexpr int32_t kAdditive = 1;

// Sprites of the pool.
constexpr int32_t kPicture = 1;
constexpr int32_t kStill = 2;
constexpr int32_t kStripParent = 3;
constexpr int32_t kFigureA = 10;
constexpr int32_t kFigureB = 11;
constexpr int32_t kOverlayA = 12;
constexpr int32_t kOverlayB = 13;
constexpr int32_t kGlow = 20;
constexpr int32_t kGlowCopy = 21;
// Indices from 100 up serve in turn as sparks, strips and comet; StartAt takes an index without
// asking whether a spark holds it.
constexpr int32_t kComet = 100;
constexpr int32_t kCometHead = 101;
constexpr int32_t kStripFirst = 100;
constexpr int32_t kStripCount = 480;
constexpr int32_t kSparkFirst = 100;
constexpr int32_t kSparkEnd = 2100;
constexpr int32_t kStarFirst = 2100;
constexpr int32_t kStarEnd = 6600;

// Sprite definitions: the start-up ones this scene borrows, and its own.
constexpr int32_t kDefStartPose = 113;
constexpr int32_t kDefInvisible = 300;
constexpr int32_t kDefSpark = 306;
constexpr int32_t kDefComet = 309;
constexpr int32_t kDefStar = 331;
constexpr int32_t kDefCometHead = 334;
constexpr int32_t kDefFigureB = 371;
constexpr int32_t kDefOverlayB = 381;
constexpr int32_t kDefOverlayA = 391;
constexpr int32_t kDefGlow = 393;
constexpr int32_t kDefPicture = 510;
constexpr int32_t kDefStill = 511;
constexpr int32_t kDefStripFirst = 530;

// The figures' frames, cut at set-up over the boss definitions 370-399.
struct FigureDef {
  int32_t def;
  int8_t slot;
  float x, y, w, h;  // the rectangle in the picture
  float px, py;      // the pivot inside it
  int32_t frameTime;
  // Frames chain through this field: 371-374 loop at 8 each and 391-392 at 6, while 370 and 393
  // have time 0 and next 0.
  int32_t next;
  float hitRadius;
  float capsuleHalfLen;
};
constexpr std::array<FigureDef, 12> kFigureDefs = {{
    {370, kSlotEnemy, 420, 920, 40, 80, 20, 40, 0, 0, 20, 20},
    {371, kSlotEnemy, 460, 920, 40, 80, 20, 40, 8, 372, 20, 20},
    {372, kSlotEnemy, 500, 920, 40, 80, 20, 40, 8, 373, 20, 20},
    {373, kSlotEnemy, 540, 920, 40, 80, 20, 40, 8, 374, 20, 20},
    {374, kSlotEnemy, 580, 920, 40, 80, 20, 40, 8, 371, 20, 20},
    {381, kSlotChar, 40, 770, 40, 100, 20, 50, 8, 382, 20, 20},
    {382, kSlotChar, 80, 770, 40, 100, 20, 50, 8, 383, 20, 20},
    {383, kSlotChar, 120, 770, 40, 100, 20, 50, 8, 384, 20, 20},
    {384, kSlotChar, 160, 770, 40, 100, 20, 50, 8, 381, 20, 20},
    {391, kSlotChar, 30, 670, 60, 100, 30, 50, 6, 392, 0, 0},
    {392, kSlotChar, 110, 670, 60, 100, 30, 50, 6, 391, 0, 0},
    {393, kSlotCommon, 513, 597, 126, 126, 63, 63, 0, 0, 46, 0},
}};

Sprite& Pool(int32_t index) { return nobra::SpritePool[static_cast<size_t>(index)]; }
float Rnd() { return static_cast<float>(platform::crtRand()) / platform::kCrtRandMax; }

// Sine and cosine are stored beside the angle, so an angle changed without them would leave the
// record at odds.
void SetAngle(Sprite& s, float angle) {
  s.angle = angle;
  s.sinAngle = std::sin(angle);
  s.cosAngle = std::cos(angle);
}

// Overwrites the global CurrentPos, which InitSpriteAt takes as the position. A drawGroup of 0
// starts a sprite that is updated but not drawn.
void StartAt(int32_t index, int32_t def, nobra::Vec3 at, uint32_t drawGroup = 1) {
  nobra::CurrentPos = at;
  nobra::InitSpriteAt(index, def, 0, drawGroup);
}

// Every star is redrawn from the start until it lands on the screen's
// width; stars near the axis of the disc they are drawn from fall faster and
// stand in front.
void StartStars() {
  for (int32_t i = kStarFirst; i < kStarEnd; ++i) {
    int32_t def = 0;
    float k = 0, x = 0;
    do {
      def = Rnd() < 0.2f ? kDefStar : kDefSpark;
      const float r = Rnd();
      const float u = r * r;
      const float t = Rnd() * 2 * kPi;
      // k runs from 0.1 to 10.1, with 5.1 where cos t is 0, so the depth test below picks the half
      // with a positive cosine.
      k = (u * std::cos(t) + 1) * 5 + 0.1f;
      // u * sin t must lie within a quarter of 0 to pass: 0.25 gives x = 640, -0.25 gives 0.
      x = 1280 * u * std::sin(t) + 320;
    } while (x < 0 || x > 640);
    const float y = Rnd() * 1280;
    StartAt(i, def, {x, y, k > 5.1f ? 0.4f : 0.6f});
    Sprite& s = Pool(i);
    SetAngle(s, kPi / 8);
    s.vel = {0, -Rnd() * k, 0};
    nobra::SetSpriteBlend(s, kAdditive);
    const float scale = (Rnd() + 0.5f) * k * 0.2f;
    s.scale = {scale, scale};
    nobra::FadeSpriteAlpha(s, platform::crtRand() % 24 + 6, 1, 0);
  }
}

// A figure stands in the picture's frame (scaled 3), at a screen point of
// the picture's first position.
void StartFigure(int32_t index, int32_t def, float screenX, float screenY) {
  // Undoes the picture's place and scale, so the picture must be set up first: with it at (0,
  // 2700), figure A's (200, 600) becomes (66.7, -700). The depth offset brings the figure to 0.5,
  // and its own scale of 0.3 shows as 0.9.
  const nobra::Vec3 p = Pool(kPicture).pos;
  StartAt(index, def, {(screenX - p.x) / 3, (screenY - p.y) / 3, 0.5f - p.z});
  Sprite& s = Pool(index);
  s.color.a = 0.6f;
  s.scale = {0.3f, 0.3f};
  s.parent = kPicture;
}

void StartOverlay(int32_t index, int32_t def, int32_t figure) {
  StartAt(index, def, {0, 0, 0.01f});
  Sprite& s = Pool(index);
  nobra::SetSpriteBlend(s, kAdditive);
  s.parent = figure;
}

void StartFigures() {
  StartFigure(kFigureA, kDefStartPose, 200, 600);
  StartOverlay(kOverlayA, kDefOverlayA, kFigureA);
  StartFigure(kFigureB, kDefFigureB, 440, 540);
  // Started at -480, this fade ends near frame 4920, well before the burst at 6300.
  nobra::FadeSpriteAlpha(Pool(kFigureB), 5400, 0.6f, 0);
  StartOverlay(kOverlayB, kDefOverlayB, kFigureB);
}

void StartGlow(int32_t figure) {
  StartAt(kGlow, kDefGlow, {0, 0, -0.01f});
  Sprite& s = Pool(kGlow);
  s.parent = figure;
  nobra::SetSpriteBlend(s, kAdditive);
  // 180 steps of 7/1800 reach 0.7, so a glow begun at 6120 is full at 6300 and one begun at 6960
  // at 7140, where the timeline goes on.
  nobra::SetSpriteScale(s, nobra::Vec2{0, 0}, nobra::Vec2{7.0f / 1800, 7.0f / 1800}, nobra::Vec2{0.7f, 0.7f});
}

void ScaleTween(int32_t index, float from, float by, float to) {
  nobra::SetSpriteScaleAt(index, nobra::Vec2{from, from}, nobra::Vec2{by, by}, nobra::Vec2{to, to});
}

// A figure's speed runs toward the picture's scroll, a third of it in the
// picture's frame, less a little so that it sinks down the screen.
void SinkWithPicture(int32_t figure, float lag) {
  Sprite& s = Pool(figure);
  // Needs the scroll set at frame 0: -293/900 over -3 gives v = 0.1085, and a lag of 0.003 gives a
  // target of about 0.1055. The step is the distance to v over 1200 frames.
  const float v = Pool(kPicture).vel.y / -3;
  s.speedDelta = (v - s.speed) / 1200;
  s.speedTarget = v - lag;
}

// A copy of the figure's record, left behind as a fading spark.
void Spark(int32_t figure, bool secondForm) {
  const Sprite& source = Pool(figure);
  if (!source.active) return;
  // One spark every 4 frames with 360 to live keeps about 90 per figure in use; one a frame keeps
  // about 360, well inside the 2000 indices.
  const int32_t index = nobra::FindFreeSprite(kSparkFirst, kSparkEnd);
  if (index == 0) return;
  Sprite& s = Pool(index);
  // The copy brings the parent, depth and angle along; what must differ is set below. Speed goes
  // to 0 so that the spark stays behind.
  s = source;
  nobra::SetSpriteDef(s, kDefSpark);
  const float scale = Rnd() * 0.2f;
  s.scale = {scale, scale};
  s.pos.x += (Rnd() - 0.5f) * 8 - (figure == kFigureA ? 1.0f : 0.0f);
  s.pos.z += 0.01f;
  s.speed = 0;
  s.speedDelta = 0;
  nobra::FadeSpriteAlpha(s, 360, 1, 0);
  s.lifetime = 360;
  nobra::SetSpriteBlend(s, kAdditive);
  if (secondForm) {
    // The second form is shed while figure A is hidden, and the copied drawGroup of 0 would hide
    // the spark as well.
    s.drawGroup = 1;
    // Between -0.075 and -0.025, so these sparks all drift the same way along x; the first form
    // spreads to both sides.
    const float vx = (Rnd() - 1.5f) * 0.05f;
    s.vel = {vx, Rnd() * -0.05f, 0};
  } else {
    s.pos.y -= 8;
    const float vx = (Rnd() - 0.5f) * 0.05f;
    s.vel = {vx, Rnd() * -0.03f, 0};
  }
}

// Figure B bursts into 128 motes that fly out, slow, turn back and shrink.
void BurstFigureB() {
  // In the picture's frame, as figure B is its child; the motes get the same parent below so that
  // this position holds.
  const nobra::Vec3 at = Pool(kFigureB).pos;
  for (int n = 0; n < 128; ++n) {
    const int32_t index = nobra::FindFreeSprite(kSparkFirst, kSparkEnd);
    if (index == 0) continue;
    StartAt(index, kDefSpark, {at.x, at.y, at.z - 0.1f});
    Sprite& s = Pool(index);
    const float scale = (Rnd() * 8 + 1) * 0.1f;
    // Shrinks by 1/480 of its size a frame and so reaches 0 as the 480-frame lifetime ends.
    ScaleTween(index, scale, -scale / 480, 0);
    SetAngle(s, (Rnd() - 0.5f) * 2 * kPi / 6);
    const float r = Rnd() * 0.1f;
    s.speed = 2.5f * r;
    // Speed falls from 2.5r by r/40 a frame: it is 0 after 100 frames and settles at -2r after
    // 180.
    s.speedDelta = -r / 40;
    s.speedTarget = -2 * r;
    const float p = Rnd() * 2 * kPi;
    const float m = (Rnd() + 2) * 0.05f;
    s.vel = {m * std::sin(p), m * std::cos(p), 0};
    nobra::SetSpriteBlend(s, kAdditive);
    s.lifetime = 480;
    s.parent = kPicture;
  }
}

// The sprite stays active: it still moves, carries its children and can be copied.
void Hide(int32_t index) { Pool(index).drawGroup = 0; }

// The screen as it stands is cut from the second picture, whole and as 480
// one-pixel rows that are then waved and rolled.
void StartStrips() {
  // The picture must be at scale 1 here, as it is from 7560. Its pivot (100, 900) stands at p, so
  // screen (0, 0) shows picture point (100 - p.x, 900 - p.y); the scrolling up to 8000 puts p near
  // (-240, 356), which cuts 640 x 480 from (340, 544).
  const nobra::Vec3 p = Pool(kPicture).pos;
  const float left = 100 - p.x, top = 900 - p.y;
  nobra::CurrentPos = {left, top, 0};
  nobra::DefineSprite(kDefStill, kSlotSecondPicture, 640, 480, 0);
  // Depth 0.89 is in front of the picture's 0.9 and the strips at 0.91 are behind it, so the
  // strips appear only once the picture is hidden at 8060.
  StartAt(kStill, kDefStill, {0, 0, 0.89f}, 0);
  StartAt(kStripParent, kDefInvisible, {320, 240, 0.91f}, 0);
  for (int32_t i = 0; i < kStripCount; ++i) {
    nobra::CurrentPos = {left, top + static_cast<float>(i), 0};
    nobra::DefineSprite(kDefStripFirst + i, kSlotSecondPicture, 640, 1, 0);
    StartAt(kStripFirst + i, kDefStripFirst + i, {-320, static_cast<float>(i) - 240, 0});
    Sprite& s = Pool(kStripFirst + i);
    s.parent = kStripParent;
    // Repeats every 6 rows: 0.5, 0.93, 0.93, 0.5, 0.07, 0.07, which gives faint and strong bands.
    s.color.a = (std::sin(static_cast<float>(i) * 2 * kPi / 6) + 1) / 2;
  }
}

void MoveStrips(int32_t f) {
  for (int32_t i = 0; i < kStripCount; ++i) {
    Sprite& s = Pool(kStripFirst + i);
    // Once the strips have gone with their parent, their indices may hold
    // sparks, which are not to be moved.
    if (!s.active || s.defIndex != kDefStripFirst + i) continue;
    // A fixed wave, 80 rows long and 120 to either side; only y changes with the frame.
    s.pos.x = 120 * std::sin(static_cast<float>(i) * 2 * kPi / 80) - 320;
    // Raises y by one a frame and wraps; strip 0 is at 60 on frame 8000 and reaches 239 before it
    // returns to -240.
    s.pos.y = static_cast<float>((i + f - 7700) % 480) - 240;
  }
}

void SwitchOff() {
  Hide(kStill);
  Sprite& s = Pool(kStripParent);
  // Height falls to 0 in 6 steps while width grows tenfold in 9, and the 16-frame lifetime then
  // ends the parent, taking the strips with it.
  nobra::SetSpriteScale(s, nobra::Vec2{1, 1}, nobra::Vec2{1, -1.0f / 6}, nobra::Vec2{10, 0});
  s.lifetime = 16;
  nobra::StartSound(kSoundSwitchOff, false, false);
}

void ShowThirdPicture() {
  LoadTexture(kSlotBackground, "data/pic/ed6c.spd", 4);
  nobra::CurrentPos = {0, 0, 0};
  nobra::DefineSprite(kDefPicture, kSlotBackground, -1, -1, 0);
  StartAt(kPicture, kDefPicture, {0, 0, 0.8f});
  Pool(kPicture).scale = {0.625f, 0.625f};
  nobra::FadeSpriteAlpha(Pool(kPicture), 300, 0, 1);
}

constexpr nobra::ColorRGBA kCometBlue = {0.251f, 0.251f, 1.0f, 1.0f};
constexpr nobra::ColorRGBA kCometRed = {1.0f, 0.251f, 0.251f, 1.0f};
constexpr nobra::ColorRGBA kCometRedClear = {1.0f, 0.251f, 0.251f, 0.0f};

void StartComet() {
  // Frees the star range, from which the comet's trail and flashes take their sprites.
  for (int32_t i = kStarFirst; i < kStarEnd; ++i) Pool(i).active = 0;
  StartAt(kComet, kDefComet, {482, -20, 0.5f});
  Sprite& comet = Pool(kComet);
  comet.speed = 4;
  // Brings the speed to about 13 by frame 8690, when the comet ends, so the target of 1000 is not
  // reached.
  comet.speedDelta = 0.2282051f;
  comet.speedTarget = 1000;
  comet.scale = {3, 3};
  nobra::SetSpriteBlend(comet, kAdditive);
  StartAt(kCometHead, kDefCometHead, {0, 0, 0});
  Sprite& head = Pool(kCometHead);
  SetAngle(head, kPi / 8);
  nobra::SetSpriteBlend(head, kAdditive);
  head.parent = kComet;
}

// A still copy of the comet in a free index of the range, or nullptr.
Sprite* CopyComet(int32_t first, int32_t end, int32_t def) {
  const int32_t index = nobra::FindFreeSprite(first, end);
  if (index == 0) return nullptr;
  Sprite& s = Pool(index);
  s = Pool(kComet);
  nobra::SetSpriteDef(s, def);
  s.speed = 0;
  s.speedDelta = 0;
  return &s;
}

void CometTrail() {
  if (Sprite* s = CopyComet(kStarFirst, kStarEnd, kDefComet)) {
    nobra::SetSpriteScale(*s, nobra::Vec2{3, 3}, nobra::Vec2{-0.1875f, -0.1875f}, nobra::Vec2{0, 0});
    s->lifetime = 16;
    nobra::SetSpriteColor(*s, kCometBlue, 16, kCometRed);
  }
  for (int n = 0; n < 2; ++n) {
    const int32_t def = Rnd() < 0.1f ? kDefCometHead : kDefComet;
    Sprite* s = CopyComet(kStarFirst, kStarEnd, def);
    if (s == nullptr) continue;
    SetAngle(*s, kPi / 8);
    s->pos.x += (Rnd() - 0.5f) * 20;
    s->vel = {0, (Rnd() + 0.5f) * -0.5f, 0};
    s->lifetime = 300;
    const float scale = (Rnd() + 0.5f) * 0.5f;
    s->scale = {scale, scale};
    nobra::SetSpriteColor(*s, kCometBlue, 300, kCometRedClear);
  }
}

void CometFlashes() {
  for (int n = 0; n < 4; ++n) {
    Sprite* s = CopyComet(kStarFirst, kStarEnd, kDefComet);
    if (s == nullptr) continue;
    SetAngle(*s, kPi / 8);
    // Growth of 0.4, 0.6, 0.8 and 1.0 over 120, 100, 80 and 60 frames takes the copies from 4 to
    // 52, 64, 68 and 64; the lifetime ends them long before 10000.
    const float grow = 0.4f + 0.2f * static_cast<float>(n);
    nobra::SetSpriteScale(*s, nobra::Vec2{4, 4}, nobra::Vec2{grow, grow}, nobra::Vec2{10000, 10000});
    const int32_t frames = 120 - 20 * n;
    s->lifetime = frames;
    nobra::SetSpriteColor(*s, kCometBlue, frames, kCometRedClear);
  }
  // Last, because the copies above take their record, the active flag included, from it.
  Pool(kComet).active = 0;
}

// A fading star lights up again and fades three times as slowly.
void TwinkleStars() {
  nobra::ForEachActiveSprite(kStarFirst, kStarEnd, [](int32_t i) {
    Sprite& s = Pool(i);
    if (s.color.a > 0.34f) return;
    s.color.a = 1;
    s.fadeFrames *= 3;
  });
}

void SetPictureVelocity(float x, float y) { Pool(kPicture).vel = {x, y, 0}; }

void RunTimeline(int32_t f) {
  switch (f) {
    case kFirstFrame:
      StartStars();
      StartFigures();
      break;
    case kMusicStart:
      nobra::StartSound(kMusicSlot, true, false);
      break;
    case 0: {
      constexpr float kScroll = -293.0f / 900;
      SetPictureVelocity(0, kScroll);
      nobra::ForEachActiveSprite(kStarFirst, kStarEnd, [](int32_t i) { Pool(i).vel.y += kScroll; });
      Pool(kFigureA).speed = 0.01f;
      Pool(kFigureA).vel.x = 0.005f;
      Pool(kFigureB).speed = 0.01f;
      Pool(kFigureB).vel.x = -0.005f;
      break;
    }
    case 300:
      SinkWithPicture(kFigureB, 0.003f);
      break;
    case 400:
      SinkWithPicture(kFigureA, 0.005f);
      break;
    case 4200:
      Pool(kFigureA).vel.x = 0;
      Pool(kFigureB).vel.x = 0;
      break;
    case 6120:
      StartGlow(kFigureB);
      break;
    case 6300:
      Pool(kGlow).active = 0;
      Hide(kFigureB);
      Hide(kOverlayB);
      BurstFigureB();
      break;
    case 6480:
      Pool(kFigureA).vel.x = 0.1f;
      break;
    case 6510:
      Pool(kFigureA).vel.x = 0;
      break;
    case 6960:
      StartGlow(kFigureA);
      break;
    case 7140: {
      Hide(kFigureA);
      Hide(kOverlayA);
      ScaleTween(kGlow, 0.7f, -0.05f, 0.4f);
      Sprite& a = Pool(kFigureA);
      // Comes to rest by 7260, where the figure is turned and starts anew.
      a.speedDelta = -a.speed / 120;
      a.speedTarget = 0;
      break;
    }
    case 7200:
      SetPictureVelocity(0, 0);
      break;
    case 7260: {
      Sprite& a = Pool(kFigureA);
      SetAngle(a, 3 * kPi / 8);
      a.spin = kPi / 1800;
      a.speed = 0;
      // From 0 to 5 takes 800 frames, which ends at 8060, as the picture is hidden.
      a.speedDelta = 0.00625f;
      a.speedTarget = 5;
      ScaleTween(kGlow, 0.4f, -1.0f / 120, 0.2f);
      break;
    }
    case 7320:
      SetPictureVelocity(-0.8f, 0);
      break;
    case 7380: {
      const Sprite& a = Pool(kFigureA);
      Sprite& glow = Pool(kGlowCopy);
      glow = Pool(kGlow);
      nobra::SetSpriteDef(glow, kDefStar);
      glow.scale = {2, 2};
      // Angle and spin cancel the parent's, so the star holds pi/8 on the screen while figure A
      // turns.
      SetAngle(glow, kPi / 8 - a.angle);
      glow.spin = -a.spin;
      nobra::FadeSpriteAlpha(glow, 30, 0, 1);
      break;
    }
    case 7440:
      SetPictureVelocity(-0.4f, 0);
      break;
    case 7800:
      SetPictureVelocity(0, 0);
      break;
    case 8000:
      StartStrips();
      break;
    case 8060:
      Hide(kPicture);
      nobra::StartSound(kSoundStatic, false, false);
      break;
    case 8068:
      // The still covers the strips until 8120, when it is hidden and they show again.
      Pool(kStill).drawGroup = 1;
      nobra::StopSound(kSoundStatic);
      break;
    case 8120:
      Hide(kStill);
      nobra::StartSound(kSoundStatic, false, false);
      break;
    case 8160:
      SwitchOff();
      break;
    case 8300:
      ShowThirdPicture();
      break;
    case 8650:
      StartComet();
      break;
    case 8690:
      // The picture sprite shows whatever its slot holds.
      LoadTexture(kSlotBackground, "data/pic/ed6d.spd", 4);
      CometFlashes();
      break;
    default:
      break;
  }
  if (f >= 7440 && f <= 7560) {
    // 3 at 7440, 2 at 7500 and 1 at 7560; the figures are children of the picture and shrink with
    // it.
    const float scale = 3 - static_cast<float>(f - 7440) * 2 / 120;
    Pool(kPicture).scale = {scale, scale};
  }
  if (f >= 8000 && f <= 8199) MoveStrips(f);
  if (f >= 8650 && f < 8690) CometTrail();

  // From 7200 no star lights up again, so their last fades run out.
  if (f < 7200) TwinkleStars();
  if (f < 7140 && f % 4 == 0) Spark(kFigureA, false);
  if (f > 7140) Spark(kFigureA, true);
  if (f < 6300 && f % 4 == 0) Spark(kFigureB, false);
}

// The title is drawn from frame 1, at alpha 2, and is full at 128; before the roll's end it fades
// from 254 at 7773 to 2 at 7899.
int32_t TitleAlpha(int32_t f) {
  if (f <= -128 || f >= kRollEnd) return -1;
  if (f < kRollStart) return f <= 0 ? 0 : std::min(2 * f, 255);
  return std::min(2 * (kRollEnd - f), 255);
}

void RunTexts(int32_t f, bool draw) {
  const int32_t titleAlpha = TitleAlpha(f);
  if (draw && titleAlpha > 0) ending::DrawTitle(kWhite, titleAlpha);
  if (f >= kRollStart && f < kRollEnd) {
    // At the script's end nothing is read and the roll stays empty.
    ending::RollBlock(draw, {kWhite, true});
    ending::Flash(kFlashColor);
  }
  if (f == kRollEnd) ending::TurnBackFlash();
  if (f >= kTypedTitleStart) {
    // talkState, also the block roll's clock, carries the typed title's state here, and it steps
    // in undrawn frames too.
    STORY_TEXT.talkState = StepTypedTitle(f, STORY_TEXT.talkState);
    TypedTitleBuffer line;
    if (draw && f >= kTypedTitleFirstDrawn)
      ending::DrawText(ending::kTitleFont, 65, 360, ShownTypedTitle(f, STORY_TEXT.talkState, line), kWhite, 255);
  }
}

}  // namespace

void DefineFinalEndingFigures() {
  for (const FigureDef& d : kFigureDefs) {
    nobra::CurrentPos = {d.x, d.y, 0};
    nobra::DefineSprite(d.def, d.slot, d.w, d.h, 0);
    nobra::SetSpriteDefPivot(d.px, d.py, d.def);
    nobra::SpriteDef& def = nobra::SpriteDefTable[static_cast<size_t>(d.def)];
    def.frameTime = d.frameTime;
    def.nextDef = d.next;
    def.hitRadius = d.hitRadius;
    def.capsuleHalfLen = d.capsuleHalfLen;
  }
}

// Expects the script loaded and the pool emptied, as RunEndingSetup does beforehand.
void SetUpFinalEnding() {
  DefineFinalEndingFigures();
  SCREEN_FADE = {360, 360, 0xFFFFFFFF, 0x00FFFFFF, 0};
  sceneFrame = kFirstFrame;
  endingFlashPhase = 0;
  if (LoadTexture(kSlotBackground, "data/pic/ed6.spd", 4) >= 0) {
    nobra::CurrentPos = {0, 0, 0};
    nobra::DefineSprite(kDefPicture, kSlotBackground, 1024, 1024, 0);
    nobra::SetSpriteDefPivot(100, 900, kDefPicture);
    // With scale 3 and pivot (100, 900), this puts the picture's top edge at y = 0 and its left
    // edge at -300.
    StartAt(kPicture, kDefPicture, {0, 2700, 0.9f});
    Pool(kPicture).scale = {3, 3};
  }
  LoadTexture(kSlotSecondPicture, "data/pic/ed6b.spd", 4);
  nobra::LoadSound(kMusicSlot, "data/bgm/end2.ogg", 0, nobra::kSoundGroupMusic, true, 0.0);
}

int32_t RunFinalEnding() {
  if (buttonsHeld & kButtonEsc) return kSceneQuit;
  // Timeline, sprites, roll and fade advance on each call; only the drawing depends on this.
  const bool draw = drawThisFrame != 0;
  const int32_t f = sceneFrame;
  if (draw) {
    nobra::ClearTarget(gfx::kClearTarget | gfx::kClearZBuffer, 0, 1.0f, 0);
    nobra::BeginScene();
  }
  // Before the sprite pass, so that what a frame starts or changes is updated and drawn in that
  // same frame.
  RunTimeline(f);
  ending::SpritePass(draw);
  RunTexts(f, draw);
  // 300 frames from 9120 end at 9420, the last frame.
  if (f == kBlackFadeStart) SCREEN_FADE = {300, 300, 0x00000000, ending::kOpaqueBlack, 0};
  if (f == kLastFrame) {
    // The device's scene is closed even though nothing more is drawn.
    if (draw) nobra::EndScene();
    return kSceneTitleSetup;
  }
  DrawScreenFade(true, draw);
  sceneFrame += 1;
  if (draw) {
    nobra::EndScene();
    nobra::Present();
  }
  return errorFlag != 0 ? kSceneErrorBox : kSceneFinalEnding;
}
