// BOSS_MORVE's phase 5, the collapse: 2161 scripted frames in which the boss
// stops fighting, its own fighters turn on it, its last orb ring breaks and
// its life drains, the background shatters and falls into the black hole,
// the six ring segments appear and a new background fades in. Nothing cuts
// it short; its life only moves the gauge.
#include <cmath>

#include "bosses/morve/morve.h"
#include "bosses/morve/morve_black_hole.h"
#include "bosses/morve/morve_fighter.h"
#include "bosses/morve/morve_parts.h"
#include "bosses/morve/morve_pieces.h"
#include "bosses/morve/morve_segment.h"
#include "core/map/map_data.h"
#include "core/resources/load_texture.h"
#include "core/resources/texture_slots.h"
#include "core/resources/unusable_file.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "player/my_status.h"

using namespace morve;

namespace {

constexpr int32_t kBackgroundSprite = 1;
constexpr const char* kNewBackground = "data/pic/bg13.png";
constexpr uint32_t kWordCoreShotsOnly = 0x40000004;
constexpr uint32_t kNoContacts = 0x200000;

constexpr int32_t kBarFrame = 120;
constexpr int32_t kBarFillEnd = 150;
// The first bar depends on the fighters alive in count at frame 120: five of them give 1320 + 550
// = 1870.
constexpr int32_t kBarBase = 1320;
constexpr int32_t kBarPerFighter = 110;
constexpr int32_t kFillFrames = 30;
constexpr int32_t kTurnedFightersFrame = 200;
constexpr int32_t kTurnedFighters = 12;
constexpr float kTurnedBelow = 200;
constexpr float kTurnedStagger = 50;
constexpr int32_t kCameraGlide = 500;
constexpr float kCameraBelow = 150;
constexpr int32_t kFreeFrame = 1060;
constexpr float kDrawBelow = 50;
constexpr int32_t kDrainedFrame = 370;
constexpr int32_t kRingBreakFrame = 700;
constexpr int32_t kLastBarFrame = 760;
constexpr int32_t kLastBarFillEnd = 790;
constexpr int32_t kLastBar = 2500;
constexpr int32_t kSunFrame = 800;
constexpr int32_t kDrainFrom = 980;
constexpr int32_t kDrainTo = 1099;
constexpr int32_t kDrainPerFrame = 20;
constexpr int32_t kShatterFrame = 1100;
constexpr float kCollapseHeight = 1200;
constexpr float kCollapseCamera = 1350;
constexpr uint32_t kBlack = 0xff000000;
constexpr int32_t kCrackFrame = 1420;
constexpr int32_t kCrackWebEnd = 1457;
constexpr int32_t kBlackHoleFrame = 1500;
constexpr int32_t kSinkEnd = 1859;
constexpr float kSinkPerFrame = 0.6f;
constexpr int32_t kRiseFrom = 1861;
constexpr int32_t kRiseTo = 1979;
constexpr float kRisePerFrame = 1.8f;
constexpr int32_t kSegmentsFrame = 1980;
constexpr int32_t kNewBackgroundFrame = 2040;
constexpr int32_t kGaugeGoneFrame = 2041;
constexpr int32_t kLastFrame = 2160;
constexpr int32_t kBackgroundFade = 60;
// One full turn takes 1500 frames.
constexpr float kBackgroundTurn = 6.2831855f / 1500;

constexpr int32_t kTalkAdvance[] = {240, 400, 560};
constexpr float kSpeakerHeight = 260;

// The next line of an automatic talk.
void AdvanceTalk() { STORY_TEXT.talkState = (STORY_TEXT.talkState / 240) * 240 + 240; }

// Brings a distance along the ring to the shorter way round, so that the camera does not travel
// across the seam the long way.
float Fold(float d) { return WrapRingDelta(0, d, RingCircumference()); }

void FadeBackground(nobra::ColorRGBA from, nobra::ColorRGBA to) {
  nobra::SetSpriteColorAt(kBackgroundSprite, from, kBackgroundFade, to);
}

}  // namespace

void BOSS_MORVE::RunCollapse() {
  // The whole scene is a script over this one value. Most steps wait for an exact frame, so
  // counter must rise by one per call; a skipped value would lose its step for good. Steps that
  // share a frame run in the order they stand in here.
  const int32_t c = counter;
  MY_STATUS& p = gamePlayer;
  const bool turnedAway = facingLeft != 0;

  if (c == 0) {
    moveSpeed = 0;
    aimAtPlayer = 0;
    // Angles are measured from the y axis, so these two point straight along the ring, one each
    // way.
    moveAngle = turnedAway ? -kPi / 2 : kPi / 2;
    state = kStanding;
    SetFinalFightStage(5);
    SetPicture(kDefStanding);
    nobra::SpritePool[hitSprites[0]].collisionWord = kWordCoreShotsOnly;
  }
  if (c == kBarFrame) {
    fullLife = kBarBase + kBarPerFighter * fighterCount;
    p.gaugeFullHp = fullLife;
  }
  // The product comes before the division because these are integers: dividing first would give 0
  // until the last frame. With 1870 the bar shows 62 at frame 121 and the full 1870 at 150.
  if (c >= kBarFrame && c <= kBarFillEnd) life = (c - kBarFrame) * fullLife / kFillFrames;
  if (c == kTurnedFightersFrame) {
    SetFinalFightStage(6);
    const float circumference = static_cast<float>(RingCircumference());
    for (int32_t i = 0; i < kTurnedFighters; ++i) {
      // The odd multiples of a 24th put the twelve at even gaps of a 12th of the ring, starting
      // half a gap from the player, so none appears at his own x. Every second one stands 50
      // further from the boss's height.
      const float k = static_cast<float>(2 * i + 1);
      Summon(p.x + k * circumference / 24, y + kTurnedBelow + (i % 2 == 1 ? kTurnedStagger : 0));
    }
  }
  if (c == 60) TalkBesideTheBoss("b75a.sty", kSpeakerHeight, kTalkAutomatic);
  for (const int32_t at : kTalkAdvance)
    if (c == at) AdvanceTalk();
  if (c == 730) TalkBesideTheBoss("b75b.sty", kSpeakerHeight, kTalkAutomatic);
  if (c == 900) TalkBesideTheBoss("b75c.sty", kSpeakerHeight, kTalkAutomatic);
  if (c == 1000) STORY_TEXT.talkState = kTalkIdle;

  // The view glides onto the boss.
  if (c == 0) PointCamera(CAMERA_VIEW.cameraX, CAMERA_VIEW.cameraY, -1);
  if (c < kCameraGlide) {
    const float left = static_cast<float>(kCameraGlide - c);
    // Dividing what is left by the frames left gives even steps and still follows a goal that
    // moves. A gap of 1000 closes by 2 a frame, and at frame 499 the divisor is 1, so the view
    // lands exactly.
    CAMERA_TARGET.targetX += Fold(x - CAMERA_TARGET.targetX) / left;
    CAMERA_TARGET.targetY += (y + kCameraBelow - CAMERA_TARGET.targetY) / left;
  }
  if (c == 0) p.scriptedInput = kNoContacts;
  if (c == kFreeFrame) p.scriptedInput = 0;
  if (c >= 1) {
    // The player is drawn to the boss and to 50 pixels below it.
    const float below = y + kDrawBelow - p.y;
    // The pull grows with the square of the distance, and one factor without fabs keeps its sign.
    // A dx of 300 pulls with 3, a height difference of 200 with 2.
    p.pushX = -dx() * std::fabs(dx()) / 30000;
    p.pushY = std::fabs(below) * below / 20000;
  }
  if (c == kDrainedFrame) {
    hitCooldown = 0;
    aimAtPlayer = 0;
    state = kStanding;
    moveAngle = turnedAway ? -kPi / 2 : kPi / 2;
    SetPicture(kDefDrained);
    moveSpeed = 0;
  }
  if (c == kSunFrame) SpawnObject<BOSS_MORVE_SOL>(this);
  // These 120 frames take up to 2400, so a full last bar of 2500 comes down to 100 unless other
  // damage was done. The test holds life at 0 instead of letting it go negative.
  if (c >= kDrainFrom && c <= kDrainTo) life = life > kDrainPerFrame ? life - kDrainPerFrame : 0;
  if (c == kRingBreakFrame) BreakOrbRing(0);
  if (c == kLastBarFrame) {
    fullLife = kLastBar;
    p.gaugeFullHp = kLastBar;
  }
  // Refills the gauge once more in 30 frames, whatever was left of the first bar.
  if (c >= kLastBarFrame && c <= kLastBarFillEnd) life = (c - kLastBarFrame) * kLastBar / kFillFrames;

  if (c == kShatterFrame) {
    SetPicture(kDefRaised);
    // Stage 7 also removes every BOSS_MORVE_CHAIN, which ends itself at any stage above 6.
    SetFinalFightStage(7);
    // Both keep their distance as the boss is set at the battle's height.
    p.y += kCollapseHeight - y;
    y = kCollapseHeight;
    // The camera keeps the 150 it held from the boss during the glide, so the jump in height does
    // not show in the framing.
    CAMERA_TARGET.targetY = kCollapseCamera;
    SaveData.byte(kSaveByteRingBackground) = 0;
    CutBackground(*this);
    darknessColor = kBlack;
  }
  if (c == 1220) TalkBesideTheBoss("b75d.sty", kSpeakerHeight, kTalkAutomatic);
  if (c == kCrackFrame) {
    StartEffectSound(kSeReflect);
    SpawnCrackCross();
  }
  // Runs on 38 frames, the first being the one that spawned the cross, and hands over the scene's
  // own frame number.
  if (c >= kCrackFrame && c <= kCrackWebEnd) SpawnCrackWeb(c);
  if (c == kBlackHoleFrame) {
    STORY_TEXT.talkState = kTalkIdle;
    SpawnObject<BOSS_MORVE_BLACKHOLE>(this);
    StartEffectSound(kSeCrash);
    // The pieces are loosened before the first StepFallingPieces, which runs from this same frame
    // to the end of the scene.
    SetPiecesLoose(*this);
  }
  if (c >= kBlackHoleFrame) StepFallingPieces(*this);
  // Over 360 frames the picture shifts by 216; the way back below runs three times as fast.
  if (c >= kBlackHoleFrame && c <= kSinkEnd) CAMERA_VIEW.screenOffsetY += kSinkPerFrame;
  if (c == 1860) TalkBesideTheBoss("b75e.sty", kSpeakerHeight, kTalkInteractive);
  if (c >= kRiseFrom && c <= kRiseTo) CAMERA_VIEW.screenOffsetY -= kRisePerFrame;
  if (c == kSegmentsFrame) {
    for (int32_t k = 0; k < kSegments; ++k)
      segments[static_cast<size_t>(k)] = ObjRef::Of(SpawnObject<BOSS_MORVE_SEGMENT>(k));
    // Index 0 is a real segment, so -1 stands for none.
    targetSegment = -1;
    bladeSprite = 0;
    bladeAngle = 0;
  }
  if (c == kNewBackgroundFrame) TalkBesideTheBoss("b75f.sty", kSpeakerHeight, kTalkInteractive);
  if (c == kGaugeGoneFrame) HideGauge();
  if (c >= kGaugeGoneFrame && c < kLastFrame) {
    // The same kind of glide as at the start, this time from the boss to the player, arriving at
    // frame 2159.
    const float left = static_cast<float>(kLastFrame - c);
    CAMERA_TARGET.targetX += Fold(p.x - CAMERA_TARGET.targetX) / left;
    CAMERA_TARGET.targetY += (p.y - CAMERA_TARGET.targetY) / left;
  }
  // The fade takes 60 frames and is fully black at 2040, the frame in which the picture is
  // exchanged, so the change itself is not seen.
  if (c == kSegmentsFrame) FadeBackground({1, 1, 1, 1}, {0, 0, 0, 1});
  if (c == kNewBackgroundFrame) {
    if (LoadTexture(kSlotBackground, kNewBackground, 1) < 0) {
      ReportUnusableFile(kNewBackground);
      nobra::FreeSprite(kBackgroundSprite);
    }
    SetPicture(kDefStanding);
    nobra::SpritePool[kBackgroundSprite].spin = kBackgroundTurn;
    FadeBackground({0, 0, 0, 1}, {1, 1, 1, 1});
  }
  if (c == kLastFrame) {
    CAMERA_TARGET.panFrames = 0;
    fightPhase = 6;
    // This method never advances counter itself; -1 lets the step that follows bring the next
    // phase to 0.
    counter = -1;
  }
}
