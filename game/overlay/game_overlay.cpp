/*
 * Draws the layer over the game picture and advances the counters that belong to it.
 * DrawGameOverlay goes from back to front: the banner, the black top band, the gauges and icons as
 * pooled sprites, the LIFE trail, the numbers, and last the item window and the talk. Gauge
 * lengths are written into the sprite definitions before the sprites are drawn. The banner, the
 * item window and the talk share STORY_TEXT, and an open item window or a talk holds the banner's
 * timer.
 */
#include "game/overlay/game_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/input/buttons.h"
#include "core/resources/texture_slots.h"
#include "core/savedata/config_data.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/session_globals.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/sprite_draw.h"
#include "engine/text.h"
#include "game/overlay/item_window_text.h"
#include "game/overlay/talk_step.h"
#include "player/my_status.h"

namespace {

namespace gfx = platform::gfx;

constexpr int32_t kMusicSlot = 1;
constexpr int32_t kJingleSlot = 30;
constexpr int32_t kItemWindowCaution = 52;
constexpr int32_t kItemWindowVersionEnd = -1;
constexpr int32_t kItemWindowMinFrames = 50;
// The window closes by itself at this count, without a button.
constexpr int32_t kItemWindowMaxFrames = 600;
constexpr int32_t kItemWindowFont = 1;

constexpr int32_t kHudFirst = 7402;
constexpr int32_t kHudEnd = 7426;
constexpr int32_t kItemIconFirst = 7409;
constexpr int32_t kWeaponIconFirst = 7414;
constexpr int32_t kBossGaugeSprites[3] = {7419, 7420, 7421};

// Icon sprites and the pickup byte that owns each (STONE WILL is item 4).
struct IconOwner {
  int32_t sprite;
  int32_t byte;
};
// Sprite 7414, the icon of weapon 0, has no owner here, so UpdateIcons never switches it on.
constexpr IconOwner kIconOwners[] = {{7415, 31}, {7416, 32}, {7417, 33}, {7418, 34}, {7409, 35},
                                     {7410, 36}, {7411, 37}, {7412, 38}, {7413, 30}};

// Changes the shared definition, so it must run before the sprites that use it are drawn. It also
// overwrites CurrentPos.
void Recut(int32_t def, float y, float width, float height) {
  nobra::CurrentPos = {640, y, 0};
  nobra::DefineSprite(def, kSlotCommon, std::max(width, 0.0f), height, 0);
}

// The timer counts down to 0, which means no banner. Letters appear from the left while it is
// high, and the whole text fades out over the last 32 counts.
void DrawBanner(bool paused) {
  StoryText& st = STORY_TEXT;
  const int32_t t = st.bannerTimer;
  if (t == 0) return;
  const int32_t n = static_cast<int32_t>(strnlen(st.bannerText, sizeof st.bannerText));
  const int32_t shown = BannerLettersShown(t, n);
  const float shadowAlpha = static_cast<float>(std::min(6 * t, 192));
  const float alpha = static_cast<float>(std::min(8 * t, 255));
  nobra::SetTextureFilter(gfx::kFilterPoint);
  for (int32_t i = 0; i < shown; ++i) {
    // Centres n letters of 8 pixels on the 640 pixel screen: ten letters start at x 280.
    const float x = static_cast<float>((80 - n) * 8 / 2 + 8 * i);
    // A letter appears at four times its final height and shrinks to scale 2 within 15 counts.
    // With n = 10, letter 0 first shows at t = 73 with 0.4 * 15 + 2 = 8 and reaches 2 at t = 58.
    const float scaleY = std::max(2.0f, 0.4f * static_cast<float>(t + i - n - 48) + 2.0f);
    const char letter[2] = {st.bannerText[i], '\0'};
    nobra::CurrentPos = {x + 2, 212, 0};
    nobra::DrawBitmapText(letter, static_cast<uint32_t>(shadowAlpha) << 24, true, 0, nobra::Vec2{1, scaleY});
    nobra::CurrentPos = {x, 210, 0};
    nobra::DrawBitmapText(letter, (static_cast<uint32_t>(alpha) << 24) | 0xFFFFFF, true, 0, nobra::Vec2{1, scaleY});
  }
  nobra::SetTextureFilter(gfx::kFilterLinear);
  if (!paused && st.itemWindowFrames == 0 && st.talkState == kTalkIdle) st.bannerTimer -= 1;
}

// Icons are only switched on here, never off: clearing a pickup byte does not hide its icon again.
void UpdateIcons() {
  for (const IconOwner& icon : kIconOwners)
    if (SaveData.byte(icon.byte)) nobra::SpritePool[icon.sprite].active = 1;
  // The selections come from the record, so they are clamped for the comparison with k below; the
  // record itself is not changed.
  const int32_t weapon = std::clamp(SaveData.selectedWeapon, 0, 4);
  const int32_t item = std::clamp(SaveData.selectedItem, 0, 4);
  for (int32_t k = 0; k < 5; ++k) {
    nobra::Sprite& w = nobra::SpritePool[kWeaponIconFirst + k];
    w.color.a = k == weapon ? 1.0f : 0.5f;
    w.fadeFrames = 0;
    nobra::Sprite& it = nobra::SpritePool[kItemIconFirst + k];
    it.color.a = k == item ? 1.0f : 0.5f;
    it.fadeFrames = 0;
  }
}

// Without a target the three sprites are hidden and the old cut of definition 409 stays, unseen.
void UpdateBossGauge(const MY_STATUS& player) {
  const OBJ_STATUS* boss = player.gaugeTarget.get();
  for (int32_t s : kBossGaugeSprites) nobra::SpritePool[s].active = boss ? 1 : 0;
  if (boss) Recut(409, 516, BossGaugeWidth(boss->life, player.gaugeFullHp), 12);
}

// The lost part of LIFE: red bands from the end of the current hundred,
// wrapping from x 120 back to x 40, darker by one step per pixel.
void DrawLifeTrail(int32_t life) {
  if (shownLife <= life) return;
  float remaining = static_cast<float>(shownLife - life) * 80 / 100;
  int32_t current = life % 100;
  // An exact hundred counts as a full gauge, so x starts at 120, the first pass has no length and
  // the trail begins at 40.
  if (current == 0) current = 100;
  float x = 40 + static_cast<float>(current) * 0.8f;
  float drawn = 0;
  auto red = [](float d) {
    float r = std::max(0.0f, 255 - d);
    return 0xFF000000u | (static_cast<uint32_t>(r) << 16);
  };
  // At most one band per hundred of LIFE, so the loop ends with the trail.
  for (int32_t band = 0; remaining > 0 && band < 1000; ++band) {
    // LIFE 150 with 230 shown leaves 64 pixels: 40 from x 80 to 120, then 24 from x 40 to 64. The
    // shade carries on across the wrap because drawn is not reset.
    float end = std::min(120.0f, x + remaining);
    float len = end - x;
    if (len > 0) {
      const nobra::ColorVertex v[4] = {{x, 15, 0, red(drawn)},
                                       {end, 15, 0, red(drawn + len)},
                                       {x, 25, 0, red(drawn)},
                                       {end, 25, 0, red(drawn + len)}};
      nobra::DrawColorStrip(v, 2);
      drawn += len;
      remaining -= len;
    }
    x = 40;
  }
}

void DrawFrameRate() {
  char text[32];
  std::snprintf(text, sizeof text, "FPS-%2.2f", static_cast<double>(nobra::MeasuredFps));
  nobra::SetTextureFilter(gfx::kFilterPoint);
  nobra::CurrentPos = {4, 460, 0};
  nobra::DrawBitmapText(text, 0xFFFFFFFF, false, 0);
}

void DrawEscapeCountdown() {
  if (!(escapeCountdown > 0)) return;
  char text[32];
  std::snprintf(text, sizeof text, "%.02f", static_cast<double>(escapeCountdown / 60));
  // Whole frames since the countdown began; they alone drive the animation, so it stands still
  // whenever the countdown does.
  const float e = std::trunc(kEscapeFrames - escapeCountdown);
  float y = 240, sx = 4, sy = 4;
  // For 16 frames the text narrows from scale 12 to 4 while its height grows from 0 to 4. It then
  // holds in the middle until frame 120, and by frame 180 has risen to y 120 at half the size. At
  // frame 150 it is at y 180 with scale 3.
  if (e < 16) {
    sx = ((16 - e) * 0.0625f * 2 + 1) * 4;
    sy = e * 0.0625f * 4;
  } else if (e < 120) {
  } else if (e < 180) {
    y = 240 - 2 * (e - 120);
    sx = sy = ((180 - e) / 60 + 1) * 2;
  } else {
    y = 120;
    sx = sy = 2;
  }
  nobra::SetTextureFilter(gfx::kFilterPoint);
  nobra::CurrentPos = {320, y, 0};
  nobra::DrawBitmapText(text, 0xFFFFFFFF, true, 0, nobra::Vec2{sx, sy});
}

// The music stops where it is while the window is open. A stream that was
// not playing is started instead (and a slot that does not stream stopped),
// as the window always restarts the music when it closes.
void HoldMusic() {
  const nobra::SoundSlot& music = nobra::SoundSlots[kMusicSlot];
  if (!music.player)
    nobra::StopSound(kMusicSlot);
  else if (nobra::IsSoundPlaying(kMusicSlot))
    nobra::PauseSound(kMusicSlot);
  else
    nobra::StartSound(kMusicSlot, true, false);
}

// A count of 0 means closed, and any other value is the age of the open window in frames. The
// drawing uses the age before it is advanced.
void RunItemWindow(bool paused) {
  StoryText& st = STORY_TEXT;
  const int32_t f = st.itemWindowFrames;
  if (f == 0) return;
  float top = 180, bottom = 300;
  // The box opens from the middle by 2 pixels a frame each way, and reaches 180 to 300 at frame
  // 30, when icon and text appear.
  if (f < 30) {
    top = static_cast<float>(240 - 2 * f);
    bottom = static_cast<float>(240 + 2 * f);
  }
  nobra::SetBlendPreset(0);
  nobra::FillScreenRect({160, static_cast<int32_t>(top), 480, static_cast<int32_t>(bottom)}, 0xA0000000);
  if (f >= 30) {
    if (int32_t icon = ItemWindowIcon(st.itemWindowIndex)) {
      nobra::CurrentPos = {320, 190, 0};
      nobra::DrawSpriteDefColored(icon, 0xFFFFFFFF);
    }
    std::u16string_view text = ItemWindowText(st.itemWindowIndex, ConfigData.language);
    if (!text.empty()) {
      nobra::TextRect size = nobra::MeasureFontText(kItemWindowFont, text, {0, 0, 0, 0});
      const int32_t w = size.right - size.left, h = size.bottom - size.top;
      nobra::BeginTextBatch();
      // The halves are rounded apart so that an odd size is kept: a width of 101 gives 270 to 371.
      nobra::DrawFontTextRect(kItemWindowFont, text, 0xFFFFFFFF,
                              {320 - w / 2, 240 - h / 2, 320 + (w + 1) / 2, 240 + (h + 1) / 2},
                              nobra::DT_CENTER | nobra::DT_NOCLIP);
      nobra::EndTextBatch();
    }
  }
  if (f == 1) {
    worldFrozen = 1;
    HoldMusic();
    if (st.itemWindowIndex != kItemWindowCaution) nobra::StartSound(kJingleSlot, false, false);
  }
  if (paused) return;
  // Counted before the test, so the earliest press that closes the window comes in the frame that
  // began with a count of 50. Earlier presses are ignored.
  st.itemWindowFrames += 1;
  if ((st.itemWindowFrames > kItemWindowMinFrames && (buttonsPressed & kButtonAttack)) ||
      st.itemWindowFrames >= kItemWindowMaxFrames) {
    if (st.itemWindowIndex == kItemWindowVersionEnd) endingRequest = 1;
    worldFrozen = 0;
    st.itemWindowFrames = 0;
    nobra::StopSound(kJingleSlot);
    nobra::StartSound(kMusicSlot, true, false);
  }
}

}  // namespace

// LIFE 250 gives two full blocks (16 pixels) and a current hundred of 40 pixels. LIFE 300 also
// gives 16, but with the current hundred full at 80, because an exact hundred is not counted as a
// block.
GaugeWidths ComputeGaugeWidths(int32_t life, int32_t lifeMax, int32_t sein, int32_t seinMax) {
  GaugeWidths g{};
  g.lifeCapacity = static_cast<float>(std::max(0, 8 * ((lifeMax - 1) / 100)));
  g.lifeFull = static_cast<float>(8 * std::clamp((life + 99) / 100 - 1, 0, 10));
  if (life > 0) {
    int32_t current = life % 100;
    if (current == 0) current = 100;
    g.lifeCurrent = static_cast<float>(current) * 80 / 100;
  }
  // The capacity grows in whole hundreds while the filling is continuous: 250 of both gives 16 and
  // 20 pixels.
  g.seinCapacity = static_cast<float>(std::max(0, 8 * (seinMax / 100)));
  g.sein = std::max(0.0f, static_cast<float>(sein) * 8 / 100);
  return g;
}

float BossGaugeWidth(int32_t life, int32_t fullLife) {
  // Guards the division; a boss with 150 of 600 gets 20 pixels.
  if (fullLife <= 0) return 0;
  return std::max(0.0f, static_cast<float>(life) * 80 / static_cast<float>(fullLife));
}

int32_t BannerLettersShown(int32_t timer, int32_t length) {
  // Letter i shows while timer - 64 < length - i.
  return std::clamp(length - (timer - 64), 0, length);
}

void DrawGameOverlay(MY_STATUS& player, bool paused) {
  StoryText& st = STORY_TEXT;
  nobra::ResetViewTransform();
  nobra::SetAlphaBlendEnable(true);
  nobra::SetBlendStates(gfx::kBlendSrcAlpha, gfx::kBlendInvSrcAlpha, gfx::kBlendOpAdd);

  DrawBanner(paused);
  nobra::FillScreenRect({0, 0, 640, 50}, 0xFF000000);

  // Gained LIFE shows at once, while lost LIFE runs down by one a frame, so a loss of 80 leaves a
  // trail for 80 frames.
  shownLife = std::max(shownLife, player.life);
  const bool interactiveTalk = st.talkState != kTalkIdle && st.talkMode == kTalkInteractive;
  if (!paused && st.itemWindowFrames == 0 && !interactiveTalk && shownLife > player.life) shownLife -= 1;

  const GaugeWidths g = ComputeGaugeWidths(player.life, player.lifeMax, player.sein, player.seinMax);
  Recut(406, 512, g.lifeCapacity, 4);
  Recut(403, 512, g.lifeFull, 4);
  Recut(402, 516, g.lifeCurrent, 12);
  Recut(407, 528, g.seinCapacity, 16);
  Recut(404, 528, g.sein, 16);

  UpdateIcons();
  UpdateBossGauge(player);
  nobra::SetTextureFilter(gfx::kFilterLinear);
  nobra::DrawSprites(kHudFirst, kHudEnd);

  DrawLifeTrail(player.life);
  DrawFrameRate();
  DrawEscapeCountdown();
  // The banner-style numbers above leave point filtering set, which must not reach the window and
  // the talk.
  nobra::SetTextureFilter(gfx::kFilterLinear);
  RunItemWindow(paused);
  RunTalkStep(player, paused);
}
