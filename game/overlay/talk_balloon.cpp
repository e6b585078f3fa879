/*
 * Lays out and draws one speech balloon per call, in screen pixels. DrawTalkBalloon projects the
 * speaking sprite, measures the whole line and passes both to BalloonGeometry, which keeps no
 * state and returns the box, tail and outline. Fill, outline, portrait and text are then drawn in
 * that order, each over the one before. RevealedLength decides how much of the text is drawn, not
 * how large the balloon is.
 */
#include "game/overlay/talk_balloon.h"

#include <cmath>
#include <string_view>

#include "core/story/story_text.h"
#include "engine/graphics.h"
#include "engine/sprite.h"

namespace {

constexpr float kCut = 20;
constexpr float kBalloonHeight = 128;
constexpr float kTextMargin = 150;
constexpr float kScreenLeft = 5;
constexpr float kScreenRight = 635;
constexpr float kTailHalfBase = 20;
constexpr float kTailGap = 10;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr int32_t kBalloonFont = 0;

}  // namespace

BalloonShape BalloonGeometry(float anchorX, float anchorY, float textWidth, bool hasTarget, float targetX,
                             float targetY) {
  BalloonShape b{};
  b.top = anchorY;
  b.bottom = anchorY + kBalloonHeight;
  float half = (textWidth + kTextMargin) / 2;
  b.left = anchorX - half;
  b.right = anchorX + half;
  // A box past the left limit is moved, not narrowed: anchorX 100 with textWidth 200 gives -75 to
  // 275, which becomes 5 to 355.
  if (b.left < kScreenLeft) {
    b.right += kScreenLeft - b.left;
    b.left = kScreenLeft;
  }
  // The right limit is applied last and wins, so a box wider than 630 ends at 635 and hangs over
  // on the left.
  if (b.right > kScreenRight) {
    b.left -= b.right - kScreenRight;
    b.right = kScreenRight;
  }

  const float l = b.left, t = b.top, r = b.right, bt = b.bottom;
  const float mid = (l + r) / 2, midY = (t + bt) / 2;
  // Which edge carries the tail: 0 top, 1 right, 2 bottom, 3 left, -1 none.
  int edge = -1;
  const bool onScreen = hasTarget && targetX >= 0 && targetX <= 640 && targetY >= 0 && targetY <= 480;
  if (onScreen) {
    // The target must lie more than 20 pixels beyond an edge. Above and below are tried first, so
    // a diagonal target gets a vertical tail; one inside the box or close to it gets none.
    if (anchorY > targetY + 20) {
      edge = 0;
      b.tailBase[0] = {mid - kTailHalfBase, t, 0};
      b.tailBase[1] = {mid + kTailHalfBase, t, 0};
    } else if (bt < targetY - 20) {
      edge = 2;
      b.tailBase[0] = {mid + kTailHalfBase, bt, 0};
      b.tailBase[1] = {mid - kTailHalfBase, bt, 0};
    } else if (l > targetX + 20) {
      edge = 3;
      b.tailBase[0] = {l, midY + kTailHalfBase, 0};
      b.tailBase[1] = {l, midY - kTailHalfBase, 0};
    } else if (r < targetX - 20) {
      edge = 1;
      b.tailBase[0] = {r, midY - kTailHalfBase, 0};
      b.tailBase[1] = {r, midY + kTailHalfBase, 0};
    }
  }
  if (edge >= 0) {
    b.tail = true;
    // The angle points from the target to the anchor, so the tip stops 10 pixels short of the
    // target: target (320, 100) and anchor (320, 200) give (320, 110).
    float angle = std::atan2(anchorX - targetX, anchorY - targetY);
    b.tailTip = {targetX + kTailGap * std::sin(angle), targetY + kTailGap * std::cos(angle), 0};
  }

  // Clockwise from the top edge's left end; edge k runs from corner 2k to
  // corner 2k + 1.
  const nobra::LinePoint corners[8] = {{l + kCut, t, 0},  {r - kCut, t, 0},  {r, t + kCut, 0},  {r, bt - kCut, 0},
                                       {r - kCut, bt, 0}, {l + kCut, bt, 0}, {l, bt - kCut, 0}, {l, t + kCut, 0}};
  uint32_t n = 0;
  for (int k = 0; k < 8; ++k) {
    b.outline[n++] = corners[k];
    // The tail goes in between the two corners of its edge, and tailBase runs in the same
    // clockwise direction; with its points swapped the outline would cross itself.
    if (k % 2 == 0 && k / 2 == edge) {
      b.outline[n++] = b.tailBase[0];
      b.outline[n++] = b.tailTip;
      b.outline[n++] = b.tailBase[1];
    }
  }
  b.outline[n++] = corners[0];
  b.outlineCount = n;
  return b;
}

int32_t RevealedLength(int32_t revealFrames, int32_t lineLength) {
  // For a line of 5, frames 0, 2 and 8 give 1, 2 and 5 characters; an empty line gives 0, so the
  // result never exceeds the length.
  int32_t shown = revealFrames / 2;
  return shown >= lineLength ? lineLength : shown + 1;
}

void DrawTalkBalloon(int32_t targetSprite, int32_t line, bool showAll) {
  if (line < 0 || line > 1) return;
  const auto& units = STORY_TEXT.lines[line];
  std::u16string_view text(units.data());

  bool hasTarget = false;
  float sx = 0, sy = 0;
  if (targetSprite > 0 && targetSprite < nobra::kSpriteCount) {
    // The sprite's last position counts even when it is no longer active:
    // a speaker that just vanished still gets the tail while on screen.
    const nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(targetSprite)];
    nobra::Vec4 p = nobra::transform(s.pos, nobra::Graphics.viewMatrix);
    sx = p.x;
    sy = p.y;
    hasTarget = true;
  }

  // Measured in full even while partly revealed, so the balloon keeps its size as the characters
  // appear.
  nobra::TextRect measured = nobra::MeasureFontText(kBalloonFont, text, {0, 0, 0, 0});
  const float* anchor = STORY_TEXT.balloonAnchor[line];
  BalloonShape b =
      BalloonGeometry(anchor[0], anchor[1], static_cast<float>(measured.right - measured.left), hasTarget, sx, sy);

  nobra::ResetViewTransform();
  const float l = b.left, t = b.top, r = b.right, bt = b.bottom;
  // The octagon as a zigzag strip.
  const nobra::ColorVertex body[8] = {{l + kCut, t, 0, kWhite},  {r - kCut, t, 0, kWhite},  {l, t + kCut, 0, kWhite},
                                      {r, t + kCut, 0, kWhite},  {l, bt - kCut, 0, kWhite}, {r, bt - kCut, 0, kWhite},
                                      {l + kCut, bt, 0, kWhite}, {r - kCut, bt, 0, kWhite}};
  nobra::DrawColorStrip(body, 6);
  if (b.tail) {
    const nobra::ColorVertex tail[3] = {{b.tailBase[0].x, b.tailBase[0].y, 0, kWhite},
                                        {b.tailBase[1].x, b.tailBase[1].y, 0, kWhite},
                                        {b.tailTip.x, b.tailTip.y, 0, kWhite}};
    nobra::DrawColorStrip(tail, 1);
  }
  nobra::SetLineWidth(3);
  nobra::DrawPolyline(b.outline.data(), b.outlineCount, kBlack);

  nobra::CurrentPos = {l, t, 0};
  nobra::DrawSpriteDefColored(line == 0 ? kDefPlayerPortrait : kDefSpeakerPortrait, kWhite);

  int32_t length = static_cast<int32_t>(text.size());
  int32_t shown = showAll ? length : RevealedLength(STORY_TEXT.revealFrames, length);
  // Of the 150 pixels added to the text width, 120 lie left of the text and 30 right of it.
  nobra::CurrentPos = {l + 120, t + 10, 0};
  nobra::BeginTextBatch();
  nobra::DrawFontText(kBalloonFont, text.substr(0, static_cast<size_t>(shown)), kBlack);
  nobra::EndTextBatch();
  nobra::ResetViewTransform();
}
