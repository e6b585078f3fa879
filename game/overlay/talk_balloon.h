#pragma once
// Speech balloons: an octagon 128 pixels high around a message line, with a
// tail toward the sprite that speaks and the speaker's portrait at its
// top-left. Screen pixels of the 640 x 480 view.
#include <array>
#include <cstdint>

#include "engine/text.h"

constexpr int32_t kBalloonMaxPoints = 12;

struct BalloonShape {
  float left, top, right, bottom;
  bool tail;
  nobra::LinePoint tailBase[2];
  nobra::LinePoint tailTip;
  // The closed outline: 9 points, 12 with the tail set into its edge.
  std::array<nobra::LinePoint, kBalloonMaxPoints> outline;
  uint32_t outlineCount;
};

// anchor: the line's balloonAnchor; textWidth: the measured text;
// target: the speaking sprite on the screen, or none.
BalloonShape BalloonGeometry(float anchorX, float anchorY, float textWidth, bool hasTarget, float targetX,
                             float targetY);

// Characters of a line shown after `revealFrames`: one more every second
// frame, starting with one, the whole line once it is reached.
int32_t RevealedLength(int32_t revealFrames, int32_t lineLength);

// Draws message line 0 or 1 at the sprite of the pool given (an index that
// names no active sprite gives no tail).
void DrawTalkBalloon(int32_t targetSprite, int32_t line, bool showAll);
