/*
 * Runs a Life automaton on the ring whose live cells are hazards, together with the flying seeds
 * that plant it. Seeds, the opening wave and the generations all go through MarkCell, which sets a
 * cell's live flag and leaves a command in its state; the cell's own Update then turns the command
 * into sprites. The board steps its rules before it updates the cells, so what a step orders is
 * carried out in the same frame. Contacts clear the live flag directly, and the next snapshot
 * counts that cell as dead.
 */
#include "bosses/machinery/machinery_grid.h"

#include <cmath>

#include "bosses/machinery/machinery_parts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "guardians/life/life_effects.h"
#include "objects/stage_sprites.h"

namespace {

constexpr uint32_t kWordCell = 0x430028;  // enemy shot and dash-proof; reacts to body, attacks, stamp
constexpr float kCellDepth = 0.4f;
constexpr float kCellHitScale = 5;
constexpr int32_t kCellPower = 10;
constexpr int32_t kParticleFrames = 8;
constexpr int32_t kGlowPeriod = 4;
// Turns the hit sprite's scale into the glow's: a scale of 5 gives 1.5.
constexpr float kGlowScale = 1.5f / 5;

constexpr float kSeedSpeed = 2;
constexpr int32_t kSeedTrail = 6;
constexpr int32_t kSeedTrailFrames = 20;
constexpr int32_t kSeedTrailDefs = 6;

}  // namespace

// ---- Cell.

BOSS_MACHINERY_LIFEGAME_CELL::BOSS_MACHINERY_LIFEGAME_CELL() : ESHOT_OBJ(1) {
  // Must start at 0: the snapshot reads this flag, and a cell left at 1 would count as live from
  // the first step.
  alive = 0;
  power = kCellPower;
  knockbackX = 4;
  knockbackY = -8;
  stunFrames = 10;
}

void BOSS_MACHINERY_LIFEGAME_CELL::Update() {
  // The command is carried out whatever the live flag says; a cell that has just died still needs
  // its update to give its sprite back.
  switch (state) {
    case kCellBorn:
      Born();
      break;
    case kCellLiving:
      if (mainSprite != 0 && counter % kGlowPeriod == 0)
        SpawnLifeGlow(mainSprite, kDefGlowBlue, nobra::SpritePool[mainSprite].scale.x * kGlowScale);
      counter += 1;
      break;
    case kCellDies:
      nobra::FreeSprite(static_cast<int32_t>(mainSprite));
      // 0 stands for no sprite. Without the reset the cell would go on testing contacts with, and
      // later free again, a slot that may belong to something else.
      mainSprite = 0;
      state = kCellNoCommand;
      break;
    case kCellFlash:
      // The cell stays flagged live but gets no sprite here: the wave needs just the flag to
      // spread further.
      SpawnParticle();
      counter = 0;
      StartGuardedSound(kSeBlockFlash, kOnceBlockFlash);
      state = kCellNoCommand;
      break;
    default:
      break;
  }
  // Copied after the command, since birth and death change the sprite.
  hitSprites[0] = mainSprite;
}

// A cell born while the pool is full lives on in the automaton without a
// sprite: it shows nothing and touches nothing until it is born again.
void BOSS_MACHINERY_LIFEGAME_CELL::Born() {
  // A cell may still own a sprite here: if it is killed and then marked born before its next
  // update, the birth overwrites kCellDies and the old sprite is freed at this point instead.
  nobra::FreeSprite(static_cast<int32_t>(mainSprite));
  mainSprite = static_cast<uint32_t>(nobra::AllocSprite());
  if (mainSprite != 0) {
    StartOnRing(mainSprite, kDefPoint, kWordCell, 1, x, y, kCellDepth, 0, kCellHitScale);
    nobra::Sprite& s = nobra::SpritePool[mainSprite];
    s.color.a = 0;
    s.targetColor = s.color;
  }
  counter = 0;
  state = kCellLiving;
  SpawnParticle();
}

void BOSS_MACHINERY_LIFEGAME_CELL::SpawnParticle() const {
  nobra::Sprite* p = SpawnRingEffect(kParticleFrames, kDefGridParticle, x, y, kCellDepth);
  if (!p) return;
  nobra::FadeSpriteAlpha(*p, kParticleFrames, 1, 0);
  SetAdditive(*p);
}

void BOSS_MACHINERY_LIFEGAME_CELL::OnContact(OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  if (!(Categories(CollisionWordOf(otherSprite)) & (kCatPlayerBody | kCatPlayerAttack))) return;
  alive = 0;
  state = kCellDies;
}

// The player's body takes the hit without telling the cell, so walking into
// a cell hurts and leaves it standing.
void BOSS_MACHINERY_LIFEGAME_CELL::TestContacts() {
  if (alive != 1 || mainSprite == 0) return;
  TestSpriteAgainstPlayer(*this, mainSprite, ContactReply::Theirs);
  TestSpriteAgainstObjects(*this, mainSprite, ContactReply::Both);
}

// ---- Board.

BOSS_MACHINERY_LIFEGAME::BOSS_MACHINERY_LIFEGAME() {
  x = 0;
  y = kGridTop;
  state = kGridIdle;
  for (int32_t c = 0; c < kGridColumns; ++c) {
    for (int32_t r = 0; r < kGridRows; ++r) {
      BOSS_MACHINERY_LIFEGAME_CELL& k = cell(c, r);
      // Positions are cell centres: column 0, row 0 lies at (10, 90) and column 95, row 21 at
      // (1910, 510).
      k.x = x + kGridCellSize * static_cast<float>(c) + kGridCellSize / 2;
      k.y = y + kGridCellSize * static_cast<float>(r) + kGridCellSize / 2;
    }
  }
  // Its only sprite keeps it in the contact pass, which tests the cells.
  if (!AcquireMainSprite()) return;
  nobra::CurrentPos = {0, 0, 0};
  nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), kDefPoint, 0, 1);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.color.a = 0;
  s.targetColor = s.color;
}

void BOSS_MACHINERY_LIFEGAME::MarkCell(int32_t column, int32_t row, int32_t command) {
  // Columns are not wrapped here; a writer that crosses the seam must wrap them first.
  if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) return;
  BOSS_MACHINERY_LIFEGAME_CELL& k = cell(column, row);
  k.alive = 1;
  k.state = command;
}

void BOSS_MACHINERY_LIFEGAME::Update() {
  // An idle board leaves commands waiting in the cells. A frozen one passes both branches below,
  // so its rules stop while its cells still glow and carry out deaths.
  if (state == kGridIdle) return;
  if (state == kGridSpreading) {
    if (counter % 2 == 0) {
      Spread();
      if (counter == kGridSpreadFrames) {
        state = kGridRunning;
        counter = 0;
        // Life starts from an empty board. The flashes ordered by the last spread still show,
        // because their commands are kept and run at the end of this update.
        for (BOSS_MACHINERY_LIFEGAME_CELL& k : cells) k.alive = 0;
      }
    }
    counter += 1;
  } else if (state == kGridRunning) {
    // The counter leaves the spreading step at 1, so the first generation comes in the tenth
    // update after it and the next ones 30 apart.
    if (counter == kGridGenerationFrame) RunGeneration();
    counter += 1;
    if (counter == kGridGenerationPeriod) counter = 0;
  }
  for (BOSS_MACHINERY_LIFEGAME_CELL& k : cells) k.Update();
}

void BOSS_MACHINERY_LIFEGAME::TakeSnapshot() {
  snapshot_.Take([this](int32_t c, int32_t r) { return cell(c, r).alive; }, true);
}

// Cells woken in this step spread no further before the next snapshot.
void BOSS_MACHINERY_LIFEGAME::Spread() {
  TakeSnapshot();
  for (int32_t c = 0; c < kGridColumns; ++c)
    for (int32_t r = 0; r < kGridRows; ++r)
      if (!cell(c, r).alive && snapshot_.AnyOrthogonal(c, r)) MarkCell(c, r, kCellFlash);
}

void BOSS_MACHINERY_LIFEGAME::RunGeneration() {
  // The rule must read the old generation while the flags change; otherwise a birth in column 0
  // would already count as a neighbour for column 1.
  TakeSnapshot();
  for (int32_t c = 0; c < kGridColumns; ++c) {
    for (int32_t r = 0; r < kGridRows; ++r) {
      BOSS_MACHINERY_LIFEGAME_CELL& k = cell(c, r);
      // A dead cell with 3 neighbours is born, a live one with 2 or 3 gets no command and keeps
      // its sprite, and a live one with 1 or 4 dies.
      switch (LifeRule(k.alive != 0, snapshot_.Neighbours(c, r))) {
        case LifeChange::kBirth:
          MarkCell(c, r, kCellBorn);
          break;
        case LifeChange::kDeath:
          k.alive = 0;
          k.state = kCellDies;
          break;
        case LifeChange::kNone:
          break;
      }
    }
  }
}

void BOSS_MACHINERY_LIFEGAME::TestContacts() {
  for (BOSS_MACHINERY_LIFEGAME_CELL& k : cells) k.TestContacts();
}

// ---- Seed.

BOSS_MACHINERY_LIFEGAME_CREATER::BOSS_MACHINERY_LIFEGAME_CREATER(float screenX, float screenY, float angle, float spin,
                                                                 ObjRef board)
    : ESHOT_OBJ(0), grid(board) {
  state = 254;
  if (!AcquireMainSprite()) return;
  nobra::CurrentPos = {screenX, screenY, kShotDepth};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefPoint, 0, 1);
  SetSpriteAngle(s, angle);
  s.spin = spin;
  const float k = std::sqrt(screenX * screenX + screenY * screenY) / RingRadius();
  s.scale = {k, k};
  s.color.a = 0;
  s.targetColor = s.color;
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
  const PlanePoint at = ScreenToWorld(screenX, screenY);
  x = at.x;
  y = at.y;
  StartGuardedSound(kSePower, kOncePower);
}

void BOSS_MACHINERY_LIFEGAME_CREATER::Update() {
  nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(mainSprite));
  const float k = s ? std::sqrt(s->pos.x * s->pos.x + s->pos.y * s->pos.y) / RingRadius() : 0;
  if (s) {
    s->scale = {k, k};
    // Scaled like the picture: half way to the centre k is 0.5 and the seed covers 1 unit of the
    // plane a frame.
    s->speed = kSeedSpeed * k;
    s->speedDelta = s->speedTarget = 0;
  }
  if (counter % 2 == 0) SpawnAfterimages(k);
  // Comes before the marking, so that the cells marked are those under the seed's current place.
  FollowMainSprite(*this);
  if (auto* board = grid.getAs<BOSS_MACHINERY_LIFEGAME>(); board && board->state != kGridFrozen) MarkCells(*board);
  if (counter == kLifeFrames) alive = 0;
  counter += 1;
}

void BOSS_MACHINERY_LIFEGAME_CREATER::SpawnAfterimages(float k) const {
  for (int32_t i = 0; i < kSeedTrail; ++i) {
    nobra::Sprite* a = SpawnEffectCopy(mainSprite, kSeedTrailFrames);
    if (!a) continue;
    // The six trail pictures follow one another from kDefGlowRed and shift by one every 4 frames:
    // at counter 8, copy 5 takes (2 + 5) % 6 = 1.
    nobra::SetSpriteDef(*a, (counter / 4 + i) % kSeedTrailDefs + kDefGlowRed);
    nobra::FadeSpriteAlpha(*a, kSeedTrailFrames, 1, 0);
    a->speed = a->speedDelta = a->speedTarget = 0;
    const float n = static_cast<float>(i);
    // The copies go from short and wide to thin and long: 4k/3 by k/2 for the first, k/2 by 3k for
    // the sixth.
    a->scale = {4 * k / (n + 3), (n + 1) * k / 2};
  }
}

void BOSS_MACHINERY_LIFEGAME_CREATER::MarkCells(BOSS_MACHINERY_LIFEGAME& board) const {
  // A seed at the ring's very centre has no height.
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const float xw = WrapIntoRing(x, static_cast<float>(RingCircumference()));
  const float rowAt = std::floor((y - kGridTop) / kGridCellSize);
  // Rows -1 and 22 pass because their 3 x 3 square still touches row 0 or 21. Testing the float
  // first also keeps a far-off height out of the integer conversion.
  if (rowAt < -1 || rowAt > kGridRows) return;
  const int32_t row0 = static_cast<int32_t>(rowAt);
  const int32_t column0 = static_cast<int32_t>(std::floor(xw / kGridCellSize));
  for (int32_t i = -1; i <= 1; ++i) {
    for (int32_t j = -1; j <= 1; ++j) {
      const int32_t row = row0 + j;
      if (row < 0 || row >= kGridRows) continue;
      int32_t column = column0 + i;
      // Joins the board's ends: column -1 becomes 95 and column 96 becomes 0.
      column = column < 0 ? kGridColumns - 1 : column % kGridColumns;
      // A live cell is left alone; marking it again would replace its sprite and restart its
      // counter.
      if (!board.cell(column, row).alive) board.MarkCell(column, row, kCellBorn);
    }
  }
}

void BOSS_MACHINERY_LIFEGAME_CREATER::TestContacts() { TestContactsUnlessDead(*this); }
