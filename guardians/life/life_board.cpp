/*
 * Runs a cellular automaton whose live cells are objects that can hurt the player. A start
 * pattern, built in or read from a file, becomes plain flags first and is then copied onto the
 * cells. Generations and writers set a cell's flag and state together, and the cell's own Update
 * acts on that state by taking or freeing a sprite. The board updates its cells right after a
 * generation, so births and deaths reach the sprites in the same update.
 */
#include "guardians/life/life_board.h"

#include <algorithm>
#include <cstdio>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/contact_tests.h"
#include "engine/sprite.h"
#include "guardians/life/life_effects.h"
#include "objects/stage_sprites.h"
#include "platform/files.h"
#include "player/my_status.h"

namespace {

constexpr uint32_t kWordLifeCell = 0x10228;  // enemy shot, dash-proof, shock; reacts to the body
constexpr float kCellDepth = 0.4f;
constexpr float kCellHitScale = 17;
constexpr int32_t kCellGlowPeriod = 4;
constexpr int32_t kDefCellGlow = 306;
constexpr int32_t kDefCellGlowHarmless = 307;
constexpr float kKnockX = 4;
constexpr float kKnockFromBelow = -8;
constexpr float kKnockFromAbove = -3;
constexpr int32_t kStunFrames = 4;

bool BoardHarmless() { return SaveData.byte(kSaveBytePickupTaken + 43) != 0; }

struct CellAt {
  uint8_t column, row;
};

// 48 block cells in columns 0-1 and 53-54, then the eight gliders.
constexpr CellAt kGliders[] = {
    {4, 4},   {5, 5},   {5, 6},   {6, 4},   {6, 5},   {14, 9},  {14, 11}, {15, 9},  {15, 10}, {16, 10},
    {17, 4},  {17, 6},  {18, 5},  {18, 6},  {19, 5},  {20, 1},  {20, 2},  {20, 3},  {21, 3},  {22, 2},
    {30, 14}, {31, 12}, {31, 13}, {32, 13}, {32, 14}, {36, 9},  {36, 10}, {36, 11}, {37, 9},  {38, 10},
    {39, 2},  {39, 3},  {39, 4},  {40, 4},  {41, 3},  {48, 10}, {48, 11}, {49, 10}, {49, 12}, {50, 10},
};
constexpr uint8_t kBlockColumns[] = {0, 53};
// Each block is two rows high with one empty row before the next. A cell in that gap has four live
// neighbours, or two just beside the blocks, so nothing is born there while the blocks are left
// alone.
constexpr uint8_t kBlockRows[] = {0, 3, 6, 9, 12, 15};

void SetKnockback(ESHOT_OBJ& obj) {
  obj.power = 1;
  obj.knockbackX = kKnockX;
  obj.knockbackY = kKnockFromBelow;
  obj.stunFrames = kStunFrames;
}

}  // namespace

void ReadLifePattern(std::span<const uint8_t> file, LifeCellFlags& alive) {
  alive.fill(0);
  if (file.size() < kLifePatternHeaderBytes) return;
  const size_t held = std::min(file.size(), kLifePatternBufferBytes);
  // These are unsigned bytes, so no column or row can be negative and the loop needs to check
  // upper bounds only. A zero width or height leaves the board empty.
  const int32_t w = file[0], h = file[1], c0 = file[2], r0 = file[3];
  const std::span<const uint8_t> bits = file.subspan(kLifePatternHeaderBytes, held - kLifePatternHeaderBytes);
  const size_t bitCount = bits.size() * 8;
  size_t k = 0;
  for (int32_t r = r0; r < r0 + h; ++r) {
    for (int32_t c = c0; c < c0 + w; ++c, ++k) {
      // Everything from here on lies past the bytes read: dead.
      if (k >= bitCount) return;
      // For example, k = 10 reads bit 2 of byte 1.
      if (c < kLifeColumns && r < kLifeRows) alive[LifeCellIndex(c, r)] = (bits[k / 8] >> (k % 8)) & 1;
    }
  }
}

bool ReadLifePatternFile(std::string_view gamePath, LifeCellFlags& alive) {
  alive.fill(0);
  std::FILE* f = platform::files::openRead(gamePath);
  if (!f) return false;
  // Only what the buffer holds is read; the rest of a long file is ignored.
  std::array<uint8_t, kLifePatternBufferBytes> buffer{};
  // A short read is no error: only the bytes that arrived are passed on.
  const size_t read = std::fread(buffer.data(), 1, buffer.size(), f);
  std::fclose(f);
  ReadLifePattern(std::span(buffer.data(), read), alive);
  return true;
}

void FillBuiltInLifePattern(LifeCellFlags& alive) {
  alive.fill(0);
  for (uint8_t c : kBlockColumns)
    for (uint8_t r : kBlockRows)
      for (int32_t dc = 0; dc < 2; ++dc)
        for (int32_t dr = 0; dr < 2; ++dr) alive[LifeCellIndex(c + dc, r + dr)] = 1;
  for (CellAt g : kGliders) alive[LifeCellIndex(g.column, g.row)] = 1;
}

OBJ_LIFEGAME_CELL::OBJ_LIFEGAME_CELL() : ESHOT_OBJ(1) {
  // Cells start dead, so a board whose constructor returns early has nothing to draw or touch.
  alive = 0;
  SetKnockback(*this);
}

void OBJ_LIFEGAME_CELL::Update() {
  switch (state) {
    case kLifeCellBorn: {
      // BirthCell can strike a cell that still has a sprite; without this the old slot would be
      // lost when mainSprite is overwritten.
      nobra::FreeSprite(static_cast<int32_t>(mainSprite));
      mainSprite = static_cast<uint32_t>(nobra::AllocSprite());
      if (mainSprite != 0) {
        // The collision word is chosen once, at birth, while the glow below reads the save byte
        // each time it is spawned.
        StartOnRing(mainSprite, kDefHitCircle, BoardHarmless() ? 0 : kWordLifeCell, 1, x, y, kCellDepth, 0,
                    kCellHitScale);
        // The hit sprite itself is invisible; the glow is what is seen.
        nobra::SpritePool[mainSprite].color.a = 0;
      }
      counter = 0;
      state = kLifeCellLive;
      break;
    }
    case kLifeCellLive:
      // A cell that got no sprite at its birth shows nothing.
      if (mainSprite != 0 && counter % kCellGlowPeriod == 0) {
        const nobra::Sprite& s = nobra::SpritePool[mainSprite];
        SpawnLifeGlow(mainSprite, BoardHarmless() ? kDefCellGlowHarmless : kDefCellGlow, s.scale.x / 15 * 3);
      }
      counter += 1;
      break;
    case kLifeCellDied:
      nobra::FreeSprite(static_cast<int32_t>(mainSprite));
      // Cleared so that no later glow or contact test uses a slot that may by then belong to
      // another sprite.
      mainSprite = 0;
      state = kLifeCellIdle;
      break;
    default:
      break;
  }
  hitSprites[0] = mainSprite;
}

void OBJ_LIFEGAME_CELL::TestContacts() {
  if (alive != 1 || mainSprite == 0) return;
  // y grows downward: a cell lower than the player's box throws him with -8, any other with -3. It
  // is chosen at each test because the player moves.
  knockbackY = y > gamePlayer.moveBox.y ? kKnockFromBelow : kKnockFromAbove;
  TestSpriteAgainstPlayer(*this, mainSprite, ContactReply::Theirs);
}

OBJ_LIFEGAME::OBJ_LIFEGAME(float tileX, float tileY) : ESHOT_OBJ(0) {
  x = LifeBoardX(tileX);
  y = LifeBoardY(tileY);
  SetKnockback(*this);
  // Without its sprite the contact pass would never test the cells.
  if (!AcquireMainSprite(true)) return;
  nobra::CurrentPos = {0, 0, 0};
  nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), kDefHitCircle, kWordLifeCell, 1);
  nobra::SpritePool[mainSprite].color.a = 0;

  if (SaveData.byte(kSaveByteTimeStop)) {
    // The result can be ignored: if the file does not open, the flags are all 0 and the board
    // starts empty.
    LoadLifePattern(kLifePatternPath);
  } else {
    LifeCellFlags start;
    FillBuiltInLifePattern(start);
    ApplyFlags(start);
  }
  for (int32_t c = 0; c < kLifeColumns; ++c) {
    for (int32_t r = 0; r < kLifeRows; ++r) {
      OBJ_LIFEGAME_CELL& k = cell(c, r);
      k.x = CellX(c);
      k.y = CellY(r);
      // ApplyFlags sets the flag alone; without this state the starting cells would live on
      // without sprites.
      if (k.alive) k.state = kLifeCellBorn;
    }
  }
}

void OBJ_LIFEGAME::ApplyFlags(const LifeCellFlags& alive) {
  for (int32_t i = 0; i < kLifeCellCount; ++i) cells[i].alive = alive[i];
}

bool OBJ_LIFEGAME::LoadLifePattern(std::string_view gamePath) {
  LifeCellFlags flags;
  const bool opened = ReadLifePatternFile(gamePath, flags);
  ApplyFlags(flags);
  return opened;
}

void OBJ_LIFEGAME::Update() {
  if (SaveData.playFrames % kLifeGenerationPeriod == 0) RunGeneration();
  for (OBJ_LIFEGAME_CELL& k : cells) k.Update();
}

void OBJ_LIFEGAME::RunGeneration() {
  // Neighbours are counted from this copy, so a cell changed early in the loop does not alter the
  // count of a later one.
  snapshot.Take([this](int32_t c, int32_t r) { return cell(c, r).alive; }, false);
  for (int32_t c = 0; c < kLifeColumns; ++c) {
    for (int32_t r = 0; r < kLifeRows; ++r) {
      OBJ_LIFEGAME_CELL& k = cell(c, r);
      switch (LifeRule(k.alive != 0, snapshot.Neighbours(c, r))) {
        case LifeChange::kBirth:
          k.alive = 1;
          k.state = kLifeCellBorn;
          break;
        case LifeChange::kDeath:
          k.alive = 0;
          k.state = kLifeCellDied;
          break;
        case LifeChange::kNone:
          break;
      }
    }
  }
}

void OBJ_LIFEGAME::BirthCell(int32_t column, int32_t row) {
  // cell() checks nothing: column 0, row 17 would land on column 1, row 0.
  if (column < 0 || column >= kLifeColumns || row < 0 || row >= kLifeRows) return;
  OBJ_LIFEGAME_CELL& k = cell(column, row);
  k.alive = 1;
  k.state = kLifeCellBorn;
}

void OBJ_LIFEGAME::TestContacts() {
  for (OBJ_LIFEGAME_CELL& k : cells) k.TestContacts();
}
