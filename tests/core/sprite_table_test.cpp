/*
 * Checks the start-up sprite table at two levels. The SpriteTable tests read the rows themselves,
 * expanded into single entries by StartupEntries(), for unique indices, rectangles within their
 * sheets and animation chains that stay inside the table. The StartupSprites tests run
 * DefineChipSprites() and DefineSprites() and read the results from nobra::SpriteDefTable, after
 * SetUp() has given the device pictures of the sheet sizes by which texture coordinates are
 * divided.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "core/resources/base_textures.h"
#include "core/resources/define_sprites.h"
#include "core/resources/sprite_table.h"
#include "engine/sprite_def.h"
#include "tests/engine/recording_sprite_device.h"

namespace {

std::vector<SpriteTableEntry> StartupEntries() {
  std::vector<SpriteTableEntry> entries;
  for (const SpriteTableRow& row : StartupSpriteTable())
    for (int k = 0; k < row.count; ++k) entries.push_back(SpriteTableRowEntry(row, k));
  return entries;
}

// Both ends of a range count. Indices 1 to 99 are the chip cells from DefineChipSprites(), the
// rest come from DefineSprites(), and gaps such as 100 and 144 must stay undefined.
bool InStartupRanges(int i) {
  static const int ranges[][2] = {{1, 99},    {101, 143}, {145, 188}, {201, 207}, {210, 237},
                                  {241, 267}, {271, 280}, {283, 295}, {300, 309}, {312, 319},
                                  {322, 369}, {401, 433}, {471, 471}, {501, 503}, {515, 526}};
  for (const auto& r : ranges)
    if (i >= r[0] && i <= r[1]) return true;
  return false;
}

struct Rect {
  int x, y, w, h;
};
// Strict comparisons let neighbours share an edge: a cell at x 0 with width 40 does not overlap
// one at x 40, as 40 < 40 is false.
bool Overlap(Rect a, Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }
bool Same(Rect a, Rect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
Rect RectOf(const SpriteTableEntry& e) { return {e.x, e.y, e.w, e.h}; }

// The definitions as the game makes them, against pictures of the sheet sizes.
class StartupSprites : public test::SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    for (const SheetSize& s : SheetSizes())
      device.slots[s.slot] = {static_cast<uint32_t>(s.width), static_cast<uint32_t>(s.height)};
  }
};

// Cells are 40 pixels wide in ten columns, so chip 37 is column 7 of row 3, with its corner at
// 280, 120. Vertex 0 is the top-left corner and vertex 3 the bottom-right; v grows downward on the
// picture while y grows upward, hence -40.
TEST_F(StartupSprites, ChipDefinitionsAreTheCellsOfTheChipPicture) {
  ASSERT_TRUE(DefineChipSprites());
  const nobra::SpriteDef& def = nobra::SpriteDefTable[37];
  EXPECT_EQ(def.texture, 4);
  EXPECT_FLOAT_EQ(def.vertices[0].u, 280.0f / 400);
  EXPECT_FLOAT_EQ(def.vertices[0].v, 120.0f / 400);
  EXPECT_FLOAT_EQ(def.vertices[3].u, 320.0f / 400);
  EXPECT_FLOAT_EQ(def.vertices[3].v, 160.0f / 400);
  EXPECT_FLOAT_EQ(def.vertices[0].x, 0);
  EXPECT_FLOAT_EQ(def.vertices[3].x, 40);
  EXPECT_FLOAT_EQ(def.vertices[3].y, -40);
  EXPECT_EQ(def.frameTime, 0);
  EXPECT_EQ(def.hitRadius, 0);
  // The first and last cells: chip 1 is column 1 of row 0, chip 99 the last cell.
  EXPECT_FLOAT_EQ(nobra::SpriteDefTable[1].vertices[0].u, 40.0f / 400);
  EXPECT_FLOAT_EQ(nobra::SpriteDefTable[99].vertices[3].u, 1);
  EXPECT_FLOAT_EQ(nobra::SpriteDefTable[99].vertices[3].v, 1);
}

TEST_F(StartupSprites, NoChipDefinitionsWithoutAChipPicture) {
  // A size of 0 by 0 stands for a picture that is not there. The chips must then be refused as a
  // whole, with vertexCount 0 marking an entry as undefined.
  device.slots[4] = {0, 0};
  EXPECT_FALSE(DefineChipSprites());
  for (int i = 1; i <= 99; ++i) EXPECT_EQ(nobra::SpriteDefTable[i].vertexCount, 0) << i;
}

TEST_F(StartupSprites, TellingRows) {
  struct Row {
    int index, slot, x, y, w, h, pivotX, pivotY, frameTime, nextDef;
    float radius, halfLen;
    int capsule;
  };
  // Entries 300 and 301 have an empty rectangle and differ from each other in the capsule flag
  // alone; they still get four vertices, all at one point.
  const Row rows[] = {
      {101, 5, 0, 0, 40, 80, 20, 40, 0, 0, 0, 0, 0},       {102, 5, 0, 80, 80, 80, 40, 40, 6, 103, 0, 0, 0},
      {140, 7, 0, 0, 160, 160, 60, 80, 7, 141, 0, 0, 0},   {201, 6, 0, 0, 80, 80, 40, 40, 8, 202, 20, 20, 0},
      {232, 6, 700, 120, 40, 80, 13, 45, 0, 0, 13, 20, 1}, {300, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0},
      {301, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},           {350, 3, 512, 192, 64, 64, 32, 32, 4, 351, 15, 0, 0},
      {501, 1, 0, 0, 640, 480, 0, 0, 0, 0, 0, 0, 0},       {503, 8, 256, 512, 256, 256, 128, 128, 0, 0, 0, 0, 0},
      {471, 9, 0, 0, 320, 480, 0, 0, 0, 0, 0, 0, 0},       {502, 1, 0, 0, 640, 480, 320, 240, 0, 0, 0, 0, 0},
      {401, 3, 0, 896, 640, 32, 0, 0, 0, 0, 0, 0, 0},      {294, 3, 640, 544, 40, 40, 20, 20, 0, 0, 20, 0, 0},
  };
  DefineSprites();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    const nobra::SpriteDef& def = nobra::SpriteDefTable[r.index];
    auto size = SheetSizeOf(r.slot);
    ASSERT_TRUE(size);
    EXPECT_EQ(def.texture, r.slot);
    EXPECT_EQ(def.vertexCount, 4);
    EXPECT_FLOAT_EQ(def.vertices[0].u, static_cast<float>(r.x) / size->width);
    EXPECT_FLOAT_EQ(def.vertices[0].v, static_cast<float>(r.y) / size->height);
    EXPECT_FLOAT_EQ(def.vertices[3].u, static_cast<float>(r.x + r.w) / size->width);
    EXPECT_FLOAT_EQ(def.vertices[3].v, static_cast<float>(r.y + r.h) / size->height);
    // The pivot shift puts the top-left corner at (-pivotX, pivotY).
    EXPECT_FLOAT_EQ(def.vertices[0].x, -r.pivotX);
    EXPECT_FLOAT_EQ(def.vertices[0].y, r.pivotY);
    // Entry 232, 40 by 80 with its pivot at 13, 45, ends at x 40 - 13 = 27 and y 45 - 80 = -35.
    EXPECT_FLOAT_EQ(def.vertices[3].x, r.w - r.pivotX);
    EXPECT_FLOAT_EQ(def.vertices[3].y, r.pivotY - r.h);
    EXPECT_EQ(def.frameTime, r.frameTime);
    EXPECT_EQ(def.nextDef, r.nextDef);
    EXPECT_FLOAT_EQ(def.hitRadius, r.radius);
    EXPECT_FLOAT_EQ(def.capsuleHalfLen, r.halfLen);
    EXPECT_EQ(def.capsule, r.capsule);
  }
}

// Comparing two truth values for each index fails both on a missing entry and on one defined
// inside a gap.
TEST_F(StartupSprites, ExactlyTheStartUpEntriesAreDefined) {
  ASSERT_TRUE(DefineChipSprites());
  DefineSprites();
  for (int i = 0; i < nobra::kSpriteDefCount; ++i)
    EXPECT_EQ(nobra::SpriteDefTable[i].vertexCount == 4, InStartupRanges(i)) << "entry " << i;
}

// Two rows producing one index would fill the same table slot, which a check for defined entries
// cannot notice.
TEST(SpriteTable, EveryEntryIsMadeOnce) {
  std::map<int, int> seen;
  for (const SpriteTableEntry& e : StartupEntries()) ++seen[e.index];
  for (int k = 0; k < kChipCellRow.count; ++k) ++seen[SpriteTableRowEntry(kChipCellRow, k).index];
  for (const auto& [index, times] : seen) EXPECT_EQ(times, 1) << "entry " << index;
}

TEST(SpriteTable, EveryRectangleLiesInsideItsSheet) {
  std::vector<SpriteTableEntry> entries = StartupEntries();
  for (int k = 0; k < kChipCellRow.count; ++k) entries.push_back(SpriteTableRowEntry(kChipCellRow, k));
  for (const SpriteTableEntry& e : entries) {
    SCOPED_TRACE(e.index);
    auto size = SheetSizeOf(e.slot);
    ASSERT_TRUE(size) << "slot " << int{e.slot};
    EXPECT_GE(e.x, 0);
    EXPECT_GE(e.y, 0);
    EXPECT_GE(e.w, 0);
    EXPECT_GE(e.h, 0);
    EXPECT_LE(e.x + e.w, size->width);
    EXPECT_LE(e.y + e.h, size->height);
  }
  for (const SheetRect& r : RunTimeCuts()) {
    SCOPED_TRACE(r.what);
    auto size = SheetSizeOf(r.slot);
    ASSERT_TRUE(size);
    EXPECT_LE(r.x + r.w, size->width);
    EXPECT_LE(r.y + r.h, size->height);
  }
}

TEST(SpriteTable, CellsDoNotCutIntoEachOtherOrIntoRunTimeCuts) {
  // Entries either share one picture exactly or stay apart, so each cell
  // can be drawn on its own. The gauge pieces live in the strips the
  // overlay re-cuts.
  const std::set<int> gaugePieces = {402, 403, 404, 405, 406, 407, 409, 410};
  std::vector<SpriteTableEntry> entries = StartupEntries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const SpriteTableEntry& a = entries[i];
    // Under the comparisons in Overlap() an empty rectangle strictly inside a cell would count as
    // cutting into it, so empty ones are passed over.
    if (a.w == 0 || a.h == 0 || a.slot == 1) continue;
    for (size_t j = i + 1; j < entries.size(); ++j) {
      const SpriteTableEntry& b = entries[j];
      if (b.slot != a.slot || b.w == 0 || b.h == 0) continue;
      EXPECT_TRUE(Same(RectOf(a), RectOf(b)) || !Overlap(RectOf(a), RectOf(b)))
          << "entries " << a.index << " and " << b.index;
    }
    // Gauge pieces are exempt only from the cuts below; by now they have been compared with the
    // other entries.
    if (gaugePieces.count(a.index)) continue;
    for (const SheetRect& r : RunTimeCuts()) {
      if (r.slot != a.slot) continue;
      EXPECT_FALSE(Overlap(RectOf(a), {r.x, r.y, r.w, r.h})) << a.index << " and " << r.what;
    }
  }
}

TEST(SpriteTable, AnimationsEndOrLoopInsideDefinedEntries) {
  std::map<int, SpriteTableEntry> byIndex;
  for (const SpriteTableEntry& e : StartupEntries()) byIndex[e.index] = e;
  for (const auto& [index, first] : byIndex) {
    if (first.frameTime == 0) continue;
    std::set<int> visited;
    int at = index;
    // Stops at a still frame, or when insert() reports an entry already visited, which is how a
    // loop such as the walk's 109 back to 102 ends. The check on the new index must come before
    // the next at(), which throws for an unknown key.
    while (byIndex.at(at).frameTime > 0 && visited.insert(at).second) {
      at = byIndex.at(at).nextDef;
      ASSERT_TRUE(byIndex.count(at)) << "chain from " << index << " reaches undefined entry " << at;
    }
  }
}

// A slash has three timed frames of 7, 3 and 3, then rests on its fourth entry, whose frameTime 0
// ends the chain: 140, 141, 142, 143. The spark steps from 350 to 357 one by one.
TEST(SpriteTable, ChainsOfTheSlashesAndTheBombSpark) {
  std::map<int, SpriteTableEntry> byIndex;
  for (const SpriteTableEntry& e : StartupEntries()) byIndex[e.index] = e;
  for (int first : {140, 145, 149, 153, 157, 167}) {
    SCOPED_TRACE(first);
    EXPECT_EQ(byIndex[first].frameTime, 7);
    EXPECT_EQ(byIndex[first + 1].frameTime, 3);
    EXPECT_EQ(byIndex[first + 2].frameTime, 3);
    EXPECT_EQ(byIndex[first + 2].nextDef, first + 3);
    EXPECT_EQ(byIndex[first + 3].frameTime, 0);
  }
  for (int i = 350; i < 357; ++i) EXPECT_EQ(byIndex[i].nextDef, i + 1);
  EXPECT_EQ(byIndex[357].frameTime, 0);
  EXPECT_EQ(byIndex[109].nextDef, 102);  // the walk loops
  EXPECT_EQ(byIndex[204].nextDef, 201);  // so does the eye
}

}  // namespace
