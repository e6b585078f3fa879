// The final boss's shattered background and its ending: the 950 wedges cut
// from the background so that they first show it whole, their fall into the
// centre, a piece whose sprite went with its parent left alone, the ending's
// sparkles growing and twinkling, and the game marked cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bosses/morve/morve.h"
#include "bosses/morve/morve_pieces.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "tests/bosses/morve_arena.h"

namespace {

using bosstest::MorveTest;

class MorvePiecesTest : public MorveTest {
 protected:
  void SetUp() override {
    MorveTest::SetUp();
    boss = SpawnBoss();
    ASSERT_NE(boss, nullptr);
    // The cut hangs its pieces under pool sprite 1, so the background has to sit in that slot
    // before a test cuts it.
    nobra::Sprite& background = nobra::SpritePool[1];
    nobra::CurrentPos = {0, 0, 0};
    nobra::InitSprite(background, 0, 0, 2);
    background.color = {0.5f, 1, 1, 1};
    // Red is 0x80 and blue 0xff, so the tint shows per channel: red becomes 0.5 * 128 / 255, about
    // 0.25, while blue stays 1.
    darknessColor = 0xff8080ff;
  }

  int Pieces() const {
    int n = 0;
    for (uint32_t s : boss->pieceSprite) n += s != 0;
    return n;
  }

  BOSS_MORVE* boss = nullptr;
};

TEST_F(MorvePiecesTest, TheCutShowsTheBackgroundWholeInItsColourUnderTheDarkness) {
  morve::CutBackground(*boss);
  ASSERT_EQ(Pieces(), morve::kPieceCount);
  EXPECT_NEAR(morve::PieceRingRadius(19), 466, 1);
  // Wedge i = 50 k + j: turned back by its sprite, each corner lies where
  // the picture has it, seen from the wedge's middle.
  for (const int32_t i : {0, 49, 50 * 7 + 13, morve::kPieceCount - 1}) {
    // Piece 363 is wedge 13 of ring 7, and piece 949 is wedge 49 of ring 18. Pieces 0 and 49 lie
    // on either side of the angle where a ring closes.
    const int32_t k = i / 50;
    const int32_t j = i % 50;
    const nobra::Sprite& piece = nobra::SpritePool[boss->pieceSprite[static_cast<size_t>(i)]];
    EXPECT_EQ(piece.parent, 1);
    EXPECT_EQ(piece.drawGroup, 2u);
    EXPECT_FLOAT_EQ(piece.color.r, 0.5f * 128 / 255);
    EXPECT_FLOAT_EQ(piece.color.b, 1);
    const nobra::SpriteDef& def = nobra::SpriteDefTable[static_cast<size_t>(morve::kDefFirstPiece + i)];
    const float a0 = static_cast<float>(j) * kTwoPi / 50;
    const float r0 = morve::PieceRingRadius(k);
    // Angles start at the y axis, hence sine for x and cosine for y. The 512s cancel, which leaves
    // the corner's offset from the piece's position: with j = 0, cornerX is -piece.pos.x.
    const float cornerX = 512 + r0 * std::sin(a0) - (512 + piece.pos.x);
    const float cornerY = 512 + r0 * std::cos(a0) - (512 + piece.pos.y);
    const nobra::SpriteVertex& v = def.vertices[0];
    const float c = std::cos(piece.angle);
    const float s = std::sin(piece.angle);
    EXPECT_NEAR(v.x * c - v.y * s, cornerX, 1e-3f) << i;
    // The vertices count y the opposite way from the sprite positions, so the turned corner is
    // compared with the negated offset.
    EXPECT_NEAR(v.y * c + v.x * s, -cornerY, 1e-3f) << i;
    EXPECT_NEAR(boss->pieceDistance[static_cast<size_t>(i)], std::hypot(piece.pos.x, piece.pos.y), 1e-3f);
  }
}

TEST_F(MorvePiecesTest, LoosePiecesShrinkTowardTheCentreAndEnd20PixelsFromIt) {
  morve::CutBackground(*boss);
  morve::SetPiecesLoose(*boss);
  const size_t inner = 3;  // ring 0, about 24 pixels out
  const size_t outer = morve::kPieceCount - 7;
  const float outerDistance = boss->pieceDistance[outer];
  int frames = 0;
  // A piece that ends has its entry set to 0. The cap of 600 keeps one that never arrives from
  // hanging the test.
  while (boss->pieceSprite[inner] != 0 && frames < 600) {
    morve::StepFallingPieces(*boss);
    nobra::UpdateSprites();
    ++frames;
  }
  EXPECT_LT(frames, 600) << "the inner piece reached 20 pixels and ended";
  const nobra::Sprite& far = nobra::SpritePool[boss->pieceSprite[outer]];
  const float d = std::hypot(far.pos.x, far.pos.y);
  EXPECT_LT(d, outerDistance);
  // No sprite update follows this step, so the scale is compared with the very position it was
  // computed from: at half its first distance a piece has scale 0.5.
  morve::StepFallingPieces(*boss);
  EXPECT_NEAR(far.scale.x, d / outerDistance, 1e-4f) << "its size follows its distance";
}

TEST_F(MorvePiecesTest, APieceWhoseSpriteWentWithItsParentIsNeverWrittenAgain) {
  morve::CutBackground(*boss);
  morve::SetPiecesLoose(*boss);
  const size_t i = 400;
  const int32_t index = static_cast<int32_t>(boss->pieceSprite[i]);
  // Gone with sprite 1, then handed to someone else.
  nobra::SpritePool[index].active = 0;
  // The boss's entry still holds this index and the sprite is active again, so a test for an
  // active sprite alone would take it for the piece. At about 22 pixels from the centre, a scale
  // written by mistake would fall well below 1.
  nobra::CurrentPos = {10, 20, 0};
  nobra::InitSprite(nobra::SpritePool[index], 300, 0, 1);
  morve::StepFallingPieces(*boss);
  EXPECT_EQ(boss->pieceSprite[i], 0u);
  EXPECT_EQ(nobra::SpritePool[index].scale.x, 1) << "the new owner's sprite is untouched";
  EXPECT_EQ(nobra::SpritePool[index].vel.x, 0);
}

TEST_F(MorvePiecesTest, EndingSparklesGrowOver480FramesAndTwinkleInTurn) {
  // The sparkles reuse the pieces' tables, with pieceTilt holding each one's full size, so the
  // entries are emptied first.
  morve::ForgetPieces(*boss);
  for (int32_t c = 0; c < 3; ++c) morve::SpawnEndingSparkles(*boss, c);
  ASSERT_NE(boss->pieceSprite[5], 0u);
  const float full = boss->pieceTilt[5];  // born at frame 1
  for (const int32_t c : {241, 243, 481, 483, 900}) {
    morve::PulseEndingSparkles(*boss, c);
    const float grown = static_cast<float>(std::min(c - 1, 480)) * full / 480;
    // At c = 241 sparkle 5 is half grown and 246 % 4 = 2 doubles it, giving its full size. At 243
    // the remainder is 0, which halves it. From 481 on the growth stays at 480 / 480.
    const float beat = (c + 5) % 4 >= 2 ? 2.0f : 0.5f;
    EXPECT_FLOAT_EQ(nobra::SpritePool[boss->pieceSprite[5]].scale.x, grown * beat) << c;
  }
  // Sparkles of one frame twinkle out of step: i and i + 2.
  EXPECT_NE(nobra::SpritePool[boss->pieceSprite[5]].scale.x / boss->pieceTilt[5],
            nobra::SpritePool[boss->pieceSprite[7]].scale.x / boss->pieceTilt[7]);
}

// The ending from its first frame to the one that hands the game over.
TEST_F(MorveTest, TheEndingMarksTheGameClearedAndGrantsRecord8ByPlayTime) {
  struct Case {
    uint64_t playFrames;
    uint8_t recordsDisabled;
    uint8_t record;
  };
  // The time limit is inclusive: 432000 frames earn the record, one more does not, and disabled
  // records win over a short time.
  for (const Case& c : {Case{432000, 0, 1}, Case{432001, 0, 0}, Case{1000, 1, 0}}) {
    SCOPED_TRACE(c.playFrames);
    SaveManager.records[8] = 0;
    SaveData.playFrames = c.playFrames;
    SaveData.byte(kSaveByteRecordsDisabled) = c.recordsDisabled;
    SaveData.byte(kSaveByteGameCleared) = 0;
    currentArchive = 2;
    // Copied after the cleared byte is zeroed, so a 1 found in the slot later can only come from
    // the ending's own save.
    SaveManager.slots[2] = SaveData;
    endingRequest = 0;
    SCREEN_FADE = {};
    BOSS_MORVE* boss = SpawnBoss();
    ASSERT_NE(boss, nullptr);
    boss->fightPhase = 7;
    boss->counter = 0;
    // This step handles count 0 and the next 479 reach count 479. The fade starts at 480 and the
    // hand-over comes 300 frames later, at 780.
    Step(1);
    EXPECT_EQ(gamePlayer.scriptedInput, 0x210000u) << "standing aside";
    EXPECT_EQ(SaveManager.records[8], c.record);
    Step(479);
    EXPECT_EQ(SCREEN_FADE.fadeLeft, 0);
    Step(1);
    EXPECT_EQ(SCREEN_FADE.fadeTotal, 301) << "to white from frame 480";
    Step(299);
    EXPECT_EQ(endingRequest, 0);
    Step(1);
    EXPECT_EQ(endingRequest, 6);
    EXPECT_EQ(SaveData.byte(kSaveByteGameCleared), 1);
    EXPECT_EQ(SaveManager.slots[2].byte(kSaveByteGameCleared), 1);
    boss->alive = 0;
    Step(1);
  }
}

}  // namespace
