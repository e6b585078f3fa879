/*
 * Runs a figure on the Life board that talks once when the player comes near, and the seeds it
 * leaves there, which answer a slash with a glider. Save bytes decide which talk is given and
 * whether the figure appears at all; only the talk after the seed pickup makes it fade and place
 * the seeds. In the timed states counter is the frame within the state: it is set to 0 on entry,
 * Update acts on exact counts and adds one at its end. The board is looked up through its handle
 * at each use.
 */
#include "guardians/life/life_talks.h"

#include <cmath>

#include "core/resources/texture_slots.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "guardians/life/life_board.h"
#include "guardians/life/life_effects.h"
#include "objects/stage_sprites.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

constexpr int kSaveByteSeedPickup = kSaveBytePickupTaken + 42;
constexpr int kSaveByteLifeTalkHeard = 61;
constexpr int kSaveByteLifeSeedsPlaced = 73;

constexpr float kFigureDepth = 0.6f;
constexpr float kTalkReach = 40;
constexpr int32_t kFigurePortrait = 5;
constexpr int32_t kFigureLife = 300;
constexpr int32_t kFigurePower = 30;
constexpr float kFigureHalfSize = 40;
constexpr int32_t kGlowPeriod = 4;
constexpr int32_t kDefGlow = 306;
constexpr int32_t kDefSeedGlowStruck = 302;
constexpr float kGlowScale = 3;
constexpr int32_t kLeaveFadeFrames = 60;
constexpr int32_t kSeedsAt = 60;

struct SeedPlace {
  int32_t column, row, mode;
};
// The mode 2 seed at (56, 14) bears cells (55, 14), (54, 13), (54, 12), (55, 12) and (56, 12). A
// glider reaches two cells away from its seed, so a moved seed needs that much board on the
// glider's side.
constexpr SeedPlace kSeeds[] = {{56, 14, 2}, {16, 1, 3}};

constexpr int32_t kRingPeriod = 15;
constexpr int32_t kRingEffects = 32;
constexpr int32_t kRingFrames = 30;
constexpr int32_t kDefConvergingRing = 316;
constexpr int32_t kDefExpandingRing = 312;
constexpr int32_t kGliderFrame = 1;
constexpr int32_t kFinishedFrame = 32;

struct CellStep {
  int8_t dc, dr;
};
// Each glider's five cells relative to the seed's cell, by mode.
constexpr CellStep kGliderCells[4][5] = {
    {{1, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}},
    {{0, -1}, {1, -2}, {2, -2}, {2, -1}, {2, 0}},
    {{-1, 0}, {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}},
    {{0, 1}, {-1, 2}, {-2, 2}, {-2, 1}, {-2, 0}},
};

float RingScaleOf(uint32_t sprite) { return nobra::SpritePool[sprite].scale.x; }

// One ring effect m of 32 around the seed, a copy of its sprite.
nobra::Sprite* SpawnRingCopy(uint32_t sprite, int32_t def, int32_t m) {
  nobra::Sprite* e = SpawnEffectCopy(sprite, kRingFrames);
  if (!e) return nullptr;
  nobra::SetSpriteDef(*e, def);
  // The copies stand 11.25 degrees apart; m = 8 is a quarter turn.
  SetSpriteAngle(*e, static_cast<float>(m) * kTwoPi / kRingEffects);
  // Read before SetSpriteScale overwrites it. At s = 1 the copy starts 2 wide and 1 high and
  // changes by 1/30 a frame, so at the end of its 30 frames it is about 3 wide and flat.
  const float s = e->scale.x;
  nobra::SetSpriteScale(*e, nobra::Vec2{2 * s, s}, nobra::Vec2{s / kRingFrames, -s / kRingFrames},
                        nobra::Vec2{10 * s, 0});
  e->fadeFrames = 0;
  SetAdditive(*e);
  return e;
}

}  // namespace

LifeCellPoint LifeCellCentre(const ObjRef& board, float column, float row) {
  // The fallback goes in first and is replaced when the handle still yields a board. Both are the
  // board's corner, so half a cell is added to reach the middle.
  float bx = LifeBoardX(kLifeBoardTileX);
  float by = LifeBoardY(kLifeBoardTileY);
  if (const OBJ_LIFEGAME* b = board.getAs<OBJ_LIFEGAME>()) {
    bx = b->x;
    by = b->y;
  }
  return {bx + column * kLifeCellSize + kLifeCellSize / 2, by + row * kLifeCellSize + kLifeCellSize / 2};
}

void WriteLifeGlider(OBJ_LIFEGAME& board, int32_t column, int32_t row, int32_t mode) {
  // The table has four rows, so the mode is checked before it serves as an index.
  if (mode < 0 || mode > 3) return;
  for (CellStep d : kGliderCells[mode]) board.BirthCell(column + d.dc, row + d.dr);
}

// ---- The figure.

void DefineLifeFigureSprite() {
  // DefineSprite cuts from CurrentPos, so this comes first. Definition 370 is also the shadow
  // gate's first body frame, which is why the constructor cuts the picture again each time.
  nobra::CurrentPos = {500, 180, 0};
  nobra::DefineSprite(kDefLifeFigure, kSlotEnemy, 80, 80, 0);
  nobra::SetSpriteDefPivot(40, 50, kDefLifeFigure);
  nobra::SpriteDefTable[kDefLifeFigure].hitRadius = 20;
}

ENE_LIFEGAME::ENE_LIFEGAME(float cellColumn, float cellRow, ObjRef boardRef) : OBJ_STATUS(1), board(boardRef) {
  DefineLifeFigureSprite();

  const LifeCellPoint at = LifeCellCentre(board, cellColumn, cellRow);
  x = at.x;
  y = at.y;
  life = kFigureLife;
  power = kFigurePower;
  halfWidth = halfHeight = kFigureHalfSize;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  StartSpriteOnRing(mainSprite, kDefLifeFigure, 0, x, y, kFigureDepth);

  if (SaveData.byte(kSaveByteLifeSeedsPlaced)) {
    alive = 0;
    PlaceSeeds();
  }
}

void ENE_LIFEGAME::Update() {
  PlaceSpriteOnRing(mainSprite, x, y, kFigureDepth);
  // The short way round the ring, so a talk also starts across the seam where x wraps.
  const float dx = WrapDeltaX(x, gamePlayer.x);
  if (state == kStateWaiting && std::fabs(dx) < kTalkReach && std::fabs(y - gamePlayer.y) < kTalkReach) StartTalk(dx);

  if ((state != kStateLeaving || counter < kLeaveFadeFrames) && counter % kGlowPeriod == 0)
    SpawnLifeGlow(mainSprite, kDefGlow, kGlowScale * RingScaleOf(mainSprite));
  if (state == kStateLeaving) {
    // StartTalk sets counter to 0 and the same Update ends by making it 1, so the fade begins on
    // the following frame.
    if (counter == 1) nobra::FadeSpriteAlphaAt(static_cast<int32_t>(mainSprite), kLeaveFadeFrames, 1, 0);
    if (counter == kSeedsAt) PlaceSeeds();
  }
  counter += 1;
}

// The last talk that applies: the seed pickup taken, the machinery beaten,
// the first talk heard, or the first talk.
void ENE_LIFEGAME::StartTalk(float dx) {
  state = kStateTalked;
  const char* script = "l1.sty";
  // Tested from the latest event back to the earliest, because the earlier bytes stay set: with
  // the first-talk byte tested first, l2 would hide l3 and l4.
  if (SaveData.byte(kSaveByteSeedPickup)) {
    script = "l4.sty";
    counter = 0;
    state = kStateLeaving;
    // Written when the talk starts, not when the seeds appear 60 frames later, so a player who
    // leaves during the fade still finds them on coming back.
    SaveData.byte(kSaveByteLifeSeedsPlaced) = 1;
  } else if (SaveData.byte(kSaveByteMachineryBeaten)) {
    script = "l3.sty";
  } else if (SaveData.byte(kSaveByteLifeTalkHeard)) {
    script = "l2.sty";
  } else {
    SaveData.byte(kSaveByteLifeTalkHeard) = 1;
  }
  STORY_TEXT.LoadStoryScript(script);
  if (dx < 0)
    STORY_TEXT.BeginTalk(this, kFigurePortrait, 200, 80, 440, 300, kTalkInteractive);
  else
    STORY_TEXT.BeginTalk(this, kFigurePortrait, 440, 80, 200, 300, kTalkInteractive);
}

void ENE_LIFEGAME::PlaceSeeds() const {
  for (SeedPlace p : kSeeds) SpawnObject<ENE_LIFEGAME_CREATER>(p.column, p.row, board, p.mode);
}

// ---- The seeds.

ENE_LIFEGAME_CREATER::ENE_LIFEGAME_CREATER(int32_t column, int32_t row, ObjRef boardRef, int32_t glider)
    : OBJ_STATUS(1), cellColumn(column), cellRow(row), board(boardRef), mode(glider) {
  const LifeCellPoint at = LifeCellCentre(board, static_cast<float>(column), static_cast<float>(row));
  x = at.x;
  y = at.y;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  StartSpriteOnRing(mainSprite, kDefHitCircle, kWordEventTarget, x, y, kFigureDepth);
}

void ENE_LIFEGAME_CREATER::Update() {
  PlaceSpriteOnRing(mainSprite, x, y, kFigureDepth);
  const float s = RingScaleOf(mainSprite);
  if (state == kStatePulsing) {
    if (counter % kRingPeriod == 0) SpawnConvergingRing();
    if (counter % kGlowPeriod == 0) SpawnLifeGlow(mainSprite, kDefGlow, kGlowScale * s);
  } else if (state == kStateFinishing) {
    // OnContact sets counter to 0, so the glider comes on the second finishing frame. The 30-frame
    // ring started here is over before frame 32 returns the seed to pulsing.
    if (counter == kGliderFrame) {
      if (OBJ_LIFEGAME* b = board.getAs<OBJ_LIFEGAME>()) WriteLifeGlider(*b, cellColumn, cellRow, mode);
      SpawnExpandingRing();
    }
    if (counter % kGlowPeriod == 0) SpawnLifeGlow(mainSprite, kDefSeedGlowStruck, kGlowScale * s);
    if (counter == kFinishedFrame) {
      state = kStatePulsing;
      // The increment below makes this 1, so the next converging ring comes at 15.
      counter = 0;
    }
  }
  counter += 1;
}

void ENE_LIFEGAME_CREATER::SpawnConvergingRing() const {
  for (int32_t m = 0; m < kRingEffects; ++m) {
    nobra::Sprite* e = SpawnRingCopy(mainSprite, kDefConvergingRing, m);
    if (!e) continue;
    const float s = RingScaleOf(mainSprite);
    // Starts 45 * s out and moves inward at 3 * s, losing 0.1 * s a frame: it stops after 30
    // frames, having covered about 45 * s, just as it closes on the seed.
    e->pos.x += 45 * s * e->sinAngle;
    e->pos.y += 45 * s * e->cosAngle;
    e->color.a = 0.2f;
    e->speed = -3 * s;
    e->speedDelta = 0.1f * s;
    e->speedTarget = 0;
  }
}

void ENE_LIFEGAME_CREATER::SpawnExpandingRing() const {
  for (int32_t m = 0; m < kRingEffects; ++m) {
    nobra::Sprite* e = SpawnRingCopy(mainSprite, kDefExpandingRing, m);
    if (!e) continue;
    const float s = RingScaleOf(mainSprite);
    e->color.a = 0.5f;
    // Slows from 4 * s to 0 over its 30 frames, so the ring ends about 60 * s from the seed.
    e->speed = 4 * s;
    e->speedDelta = -4 * s / kRingFrames;
    e->speedTarget = 0;
  }
}

void ENE_LIFEGAME_CREATER::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other || !(CollisionWordOf(otherSprite) & kCatPlayerAttack)) return;
  if (other->attackKind() != kAttackSlash) return;
  state = kStateFinishing;
  counter = 0;
}

void ENE_LIFEGAME_CREATER::TestContacts() {
  // With its own tests off while finishing, a slash that still overlaps the seed cannot set
  // counter back to 0 and put off the glider.
  if (state != kStateFinishing) TestContactsAlways(*this);
}
