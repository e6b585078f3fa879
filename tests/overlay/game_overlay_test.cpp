/*
 * Checks the overlay drawn over the running game: gauges, screen fade, banner, LIFE trail and item
 * window. Widths, colours and texts come from functions called with plain numbers. Timed behaviour
 * goes through shared globals instead: a test sets STORY_TEXT, shownLife or the buttons, calls
 * DrawGameOverlay once per frame and reads the globals back. The second argument of that call
 * means paused and holds the timers still.
 */
#include "game/overlay/game_overlay.h"
#include "game/overlay/item_window_text.h"

#include "tests/overlay/overlay_fixture.h"
#include "tests/support/sound_log.h"

namespace overlaytest {
namespace {

// One hundred LIFE is 8 wide as a small cell and 80 wide in the current bar. For 250 of 400,
// (400-1)/100 = 3 cells give 24, (250-1)/100 = 2 give 16, and the remaining 50 give 40. Taking one
// off first leaves LIFE 300 with two cells and a full bar, not three cells and an empty one. SEIN
// scales directly: 150 * 8 / 100 = 12.
TEST(Gauges, WidthsFollowLifeAndSein) {
  struct Case {
    int32_t life, lifeMax, sein, seinMax;
    GaugeWidths expected;
  };
  const Case cases[] = {
      {250, 400, 150, 300, {24, 16, 40, 24, 12}},
      {300, 400, 0, 100, {24, 16, 80, 8, 0}},   // a full current hundred
      {240, 400, -20, 0, {24, 16, 32, 0, 0}},   // SEIN below 0 draws nothing
      {0, 100, 100, 100, {0, 0, 0, 8, 8}},      // no LIFE, no current bar
      {1500, 1500, 0, 0, {112, 80, 80, 0, 0}},  // full cells stop at ten
      {-30, 0, 0, 0, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.life << "/" << c.lifeMax);
    GaugeWidths g = ComputeGaugeWidths(c.life, c.lifeMax, c.sein, c.seinMax);
    EXPECT_EQ(g.lifeCapacity, c.expected.lifeCapacity);
    EXPECT_EQ(g.lifeFull, c.expected.lifeFull);
    EXPECT_EQ(g.lifeCurrent, c.expected.lifeCurrent);
    EXPECT_EQ(g.seinCapacity, c.expected.seinCapacity);
    EXPECT_EQ(g.sein, c.expected.sein);
  }
  // A full boss bar is 80 wide, so half the LIFE gives 40.
  EXPECT_EQ(BossGaugeWidth(50, 100), 40);
  EXPECT_EQ(BossGaugeWidth(-5, 100), 0);
  EXPECT_EQ(BossGaugeWidth(50, 0), 0) << "a boss without a full LIFE shows no bar";
}

TEST(ScreenFadeColor, RunsFromStartToEndColour) {
  ScreenFade fade{30, 30, 0xFF000000, 0x00000000, 0};
  EXPECT_EQ(ScreenFadeColor(fade), 0xFF000000u);
  fade.fadeLeft = 1;
  // The start colour is weighted by fadeLeft / fadeTotal: 255 * 1 / 30 = 8.5, cut to 0x08.
  EXPECT_EQ(ScreenFadeColor(fade), 0x08000000u) << "a thirtieth of black";
  fade = {15, 15, 0, 0xFF000000, 0};
  EXPECT_EQ(ScreenFadeColor(fade), 0u);
  fade.fadeTotal = 0;
  EXPECT_EQ(ScreenFadeColor(fade), 0u) << "no division by zero";
}

TEST_F(Overlay, FadeCountsDownOnlyWhenAsked) {
  SCREEN_FADE = {15, 15, 0, 0xFF000000, 0};
  DrawScreenFade(false, true);
  EXPECT_EQ(SCREEN_FADE.fadeLeft, 15);
  DrawScreenFade(true, true);
  EXPECT_EQ(SCREEN_FADE.fadeLeft, 14);
}

TEST_F(Overlay, BannerLastsItsLengthPlus64FramesAndStandsStillWhenPaused) {
  ShowBanner("SAVE COMPLETE");
  // 13 letters plus 64 frames; one more letter shows per frame until the timer is down to 64.
  EXPECT_EQ(STORY_TEXT.bannerTimer, 77);
  EXPECT_EQ(BannerLettersShown(77, 13), 0);
  EXPECT_EQ(BannerLettersShown(76, 13), 1);
  EXPECT_EQ(BannerLettersShown(64, 13), 13);
  EXPECT_EQ(BannerLettersShown(1, 13), 13);
  DrawGameOverlay(gamePlayer, true);
  EXPECT_EQ(STORY_TEXT.bannerTimer, 77);
  int frames = 0;
  while (STORY_TEXT.bannerTimer != 0 && frames < 1000) {
    DrawGameOverlay(gamePlayer, false);
    ++frames;
  }
  EXPECT_EQ(frames, 77);

  ShowBanner(std::string(100, 'A'));
  EXPECT_EQ(std::string(STORY_TEXT.bannerText).size(), 63u);
  EXPECT_EQ(STORY_TEXT.bannerTimer, 63 + 64);
}

TEST_F(Overlay, LifeTrailRunsDownOnePointAFrame) {
  gamePlayer.life = 240;
  DrawGameOverlay(gamePlayer, false);
  EXPECT_EQ(shownLife, 299);
  DrawGameOverlay(gamePlayer, true);
  EXPECT_EQ(shownLife, 299);
  // 59 of these frames bring 299 down to 240; the other 41 show that the trail stops at the real
  // LIFE.
  for (int i = 0; i < 100; ++i) DrawGameOverlay(gamePlayer, false);
  EXPECT_EQ(shownLife, 240);
}

TEST_F(Overlay, ItemWindowOpensFrozenAndClosesOnAttackAfter50Frames) {
  test::SoundLog sounds;
  OpenItemWindow(26);
  DrawGameOverlay(gamePlayer, false);
  EXPECT_EQ(worldFrozen, 1);
  EXPECT_EQ(sounds.starts(30), 1);
  // ATTACK stays set through the loop, so the window has to ignore it until the counter reaches
  // 50.
  buttonsPressed = kButtonAttack;
  while (STORY_TEXT.itemWindowFrames < 50) DrawGameOverlay(gamePlayer, false);
  EXPECT_NE(STORY_TEXT.itemWindowFrames, 0) << "ATTACK does not close it in its first 50 frames";
  DrawGameOverlay(gamePlayer, false);
  EXPECT_EQ(STORY_TEXT.itemWindowFrames, 0);
  EXPECT_EQ(worldFrozen, 0);
  EXPECT_EQ(endingRequest, 0);
  EXPECT_EQ(sounds.starts(1), 1) << "the music is started again when it closes";
}

TEST_F(Overlay, ItemWindowClosesItselfAt600Frames) {
  struct Case {
    int32_t index;
    int32_t ending;
    int jingles;
  };
  for (const Case& c : {Case{-1, 1, 1}, Case{52, 0, 0}, Case{77, 0, 1}}) {
    SCOPED_TRACE(c.index);
    test::SoundLog sounds;
    endingRequest = 0;
    OpenItemWindow(c.index);
    int frames = 0;
    while (STORY_TEXT.itemWindowFrames != 0 && frames < 1000) {
      DrawGameOverlay(gamePlayer, frames % 2 == 1 && frames < 20);  // paused frames do not count
      ++frames;
    }
    // Passes 1, 3, 5 up to 19 are paused, which makes 10 that do not count beside the 599 that do.
    EXPECT_EQ(frames, 599 + 10);
    EXPECT_EQ(endingRequest, c.ending);
    EXPECT_EQ(sounds.starts(30), c.jingles);
  }
}

TEST(ItemWindowText, BothLanguagesAndSegmentNames) {
  EXPECT_EQ(ItemWindowText(35, 1), u"SEGMENT\n\nEngraved Epitaph\n\"EYE KING\"");
  EXPECT_EQ(ItemWindowText(35, 0), u"SEGMENT\n\n刻まれた断章\n\"目玉王\"");
  EXPECT_EQ(ItemWindowText(5, 1), u"LIFE EXTEND\n\nLIFE maximum rises.");
  EXPECT_EQ(ItemWindowIcon(5), 275);
  EXPECT_EQ(ItemWindowIcon(49), 294);
  EXPECT_EQ(ItemWindowIcon(52), 0);
  EXPECT_TRUE(ItemWindowText(50, 1).empty());
  EXPECT_TRUE(ItemWindowText(1000, 0).empty());
}

}  // namespace
}  // namespace overlaytest
