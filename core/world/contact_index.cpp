#include "core/world/contact_index.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/sprite.h"
#include "engine/sprite_def_changes.h"

namespace {

// An axis-aligned box that holds a hit shape, widened so that two shapes the
// exact test calls overlapping always have overlapping boxes, rounding
// included. Two roundings count: a shape's place is stored to a float's
// precision, so the differences the test takes of far-off places are off by
// a few of their last digits (a ten-thousandth of the place is hundreds of
// times that); and the point-to-axis test loses digits to cancellation,
// about a two-thousandth of the shapes' own size (the axis, the radii) at
// worst. Padding by the place alone would make the shapes of a room laid out
// far from the origin (a ring's) hundreds of pixels wide.
struct Box {
  float x0, y0, x1, y1;
};

constexpr float kRoundingShare = 0.002f;
constexpr float kPlaceShare = 1.0e-4f;
constexpr float kRoundingFloor = 0.001f;
// Beyond this (or not finite) a shape's arithmetic is no longer trusted to
// follow its box: such a sprite counts as touching everything.
constexpr float kSaneLimit = 1.0e6f;

constexpr Box kEverywhere{-INFINITY, -INFINITY, INFINITY, INFINITY};

bool Sane(float v) { return std::fabs(v) <= kSaneLimit; }  // false for NaN too

Box BoxOf(const nobra::Sprite& s) {
  const float r = std::fabs(s.worldHitRadius);
  float x0, y0, x1, y1;
  if (s.def && s.def->capsule) {
    const float* c = s.worldCapsule;
    x0 = std::min(c[0], c[0] + c[2]);
    x1 = std::max(c[0], c[0] + c[2]);
    y0 = std::min(c[1], c[1] + c[3]);
    y1 = std::max(c[1], c[1] + c[3]);
  } else {
    x0 = x1 = s.world.m[3][0];
    y0 = y1 = s.world.m[3][1];
  }
  if (!Sane(x0) || !Sane(x1) || !Sane(y0) || !Sane(y1) || !Sane(r)) return kEverywhere;
  const float place = std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)});
  const float axis = (x1 - x0) + (y1 - y0);  // 0 for a point
  const float pad = r + kRoundingShare * (2 * axis + r) + kPlaceShare * place + kRoundingFloor;
  return {x0 - pad, y0 - pad, x1 + pad, y1 + pad};
}

// Written with & rather than && so that it compiles to no branch.
bool Overlap(const Box& a, const Box& b) { return (a.x0 <= b.x1) & (b.x0 <= a.x1) & (a.y0 <= b.y1) & (b.y0 <= a.y1); }

bool InPool(int64_t sprite) { return sprite > 0 && sprite < nobra::kSpriteCount; }

// The items of the cells, one cell after another, each field in an array
// of its own so that a walk tests four boxes at once. Each cell's run is
// filled up to a multiple of four with a box that meets nothing, so that no
// run has a tail to test one by one.
struct CellEntries {
  static constexpr int32_t kLanes = 4;
  std::vector<float> x0, y0, x1, y1;
  std::vector<int32_t> slot;

  void Reserve(size_t n) {
    for (auto* v : {&x0, &y0, &x1, &y1}) v->reserve(n);
    slot.reserve(n);
  }
  // n entries that meet nothing, to be overwritten by the items.
  void Reset(size_t n) {
    x0.assign(n, INFINITY);
    y0.assign(n, INFINITY);
    x1.assign(n, -INFINITY);
    y1.assign(n, -INFINITY);
    slot.assign(n, 0);
  }
  void Set(int32_t i, const Box& b, int32_t s) {
    const auto k = static_cast<size_t>(i);
    x0[k] = b.x0;
    y0[k] = b.y0;
    x1[k] = b.x1;
    y1[k] = b.y1;
    slot[k] = s;
  }
};

struct CellRange {
  int32_t c0, r0, c1, r1;
  int32_t Count() const { return (c1 - c0 + 1) * (r1 - r0 + 1); }
};

// One hit sprite entry of the table as the index last read it.
struct Item {
  Box box;
  CellRange cells;  // the grid cells its box covers
  int32_t slot;
  int32_t nextOfSprite;  // the sprite's next item, -1 at the end
};

constexpr int32_t kMaxCellsPerSide = 128;
constexpr int32_t kCellsPerItem = 4;
// Items over more cells than this are kept aside and tested with every walk.
constexpr int32_t kMaxCellsPerItem = 64;
// Changes a walk tests one by one before the whole index is built afresh.
constexpr int32_t kMaxMoved = 256;
constexpr int32_t kMaxChangedSlots = 128;
constexpr int32_t kSlotWords = (kObjectSlotCount + 63) / 64;

struct Index {
  bool enabled = true;
  bool live = false;
  bool stale = true;

  std::vector<Item> items;
  std::vector<int32_t> big;
  std::vector<int32_t> cellStart;
  CellEntries cellEntries;
  std::vector<int32_t> cellFill;
  float originX = 0, originY = 0, cellsPerUnit = 1;
  int32_t cols = 1, rows = 1;

  // Per sprite: its first item, valid where its stamp is the index's.
  std::array<int32_t, nobra::kSpriteCount> firstItem{};
  std::array<uint32_t, nobra::kSpriteCount> itemStamp{};
  std::array<uint32_t, nobra::kSpriteCount> movedStamp{};
  uint32_t stamp = 0;

  // Indexed sprites whose shape changed since the build: tested as they are
  // now with every walk (their old place in the grid only adds a look).
  std::vector<int32_t> moved;
  // Slots changed since the build: visited by every walk.
  std::array<uint64_t, kSlotWords> changedSlots{};
  int32_t changedSlotCount = 0;
  uint64_t syncedShapes = 0;
  uint64_t syncedDefs = 0;
};

// Made at compile time: a walk reaches it without a guard for its first
// use.
constinit Index theIndex;

Index& TheIndex() { return theIndex; }

[[maybe_unused]] int32_t CellOf(float v, float origin, float perUnit, int32_t count) {
  const float c = (v - origin) * perUnit;
  if (!(c >= 0)) return 0;  // NaN and -inf too
  if (c >= static_cast<float>(count)) return count - 1;
  return static_cast<int32_t>(c);  // the floor, c being positive
}

// Every build takes the cells of every item: the four sides at once, each as
// CellOf takes it (the larger of c and 0 is 0 for NaN, and a count of cells
// is a whole float).
CellRange CellsOf(const Index& x, const Box& b) {
#if defined(__SSE2__)
  const __m128 c = _mm_mul_ps(
      _mm_sub_ps(_mm_setr_ps(b.x0, b.y0, b.x1, b.y1), _mm_setr_ps(x.originX, x.originY, x.originX, x.originY)),
      _mm_set1_ps(x.cellsPerUnit));
  const auto lastCol = static_cast<float>(x.cols - 1), lastRow = static_cast<float>(x.rows - 1);
  const __m128i cell =
      _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(c, _mm_setzero_ps()), _mm_setr_ps(lastCol, lastRow, lastCol, lastRow)));
  alignas(16) int32_t out[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(out), cell);
  return {out[0], out[1], out[2], out[3]};
#else
  return {CellOf(b.x0, x.originX, x.cellsPerUnit, x.cols), CellOf(b.y0, x.originY, x.cellsPerUnit, x.rows),
          CellOf(b.x1, x.originX, x.cellsPerUnit, x.cols), CellOf(b.y1, x.originY, x.cellsPerUnit, x.rows)};
#endif
}

void NewStamp(Index& x) {
  if (++x.stamp == 0) {
    x.itemStamp.fill(0);
    x.movedStamp.fill(0);
    x.stamp = 1;
  }
}

void ReadTable(Index& x) {
  x.items.clear();
  ForEachFilledSlot([&x](int32_t slot) {
    const OBJ_STATUS* obj = OBJ_TABLE[static_cast<size_t>(slot)];
    for (uint32_t j = 0; j < obj->hitSpriteCount; ++j) {
      const uint32_t sprite = obj->hitSprites[j];
      if (!InPool(sprite)) continue;  // never hit
      const bool known = x.itemStamp[sprite] == x.stamp;
      x.items.push_back({BoxOf(nobra::SpritePool[sprite]), {}, slot, known ? x.firstItem[sprite] : -1});
      x.firstItem[sprite] = static_cast<int32_t>(x.items.size()) - 1;
      x.itemStamp[sprite] = x.stamp;
    }
  });
}

// The grid spans the items' boxes with cells about as large as an average
// item, so that most items fall in one to four cells; but with no more cells
// than a few per item, since each build clears and sums every cell (a room
// with a few dozen small shapes spread over the screen would otherwise lay
// the largest grid of all).
void PlanGrid(Index& x) {
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY, sizes = 0;
  int32_t n = 0;
  for (const Item& it : x.items) {
    if (std::isinf(it.box.x0)) continue;
    minX = std::min(minX, it.box.x0);
    minY = std::min(minY, it.box.y0);
    maxX = std::max(maxX, it.box.x1);
    maxY = std::max(maxY, it.box.y1);
    sizes += std::max(it.box.x1 - it.box.x0, it.box.y1 - it.box.y0);
    ++n;
  }
  if (n == 0) {
    x.originX = x.originY = 0;
    x.cellsPerUnit = 1;
    x.cols = x.rows = 1;
    return;
  }
  const float span = std::max({maxX - minX, maxY - minY, 1.0f});
  const float area = std::max(maxX - minX, 1.0f) * std::max(maxY - minY, 1.0f);
  const float cell = std::max({sizes / static_cast<float>(n), span / kMaxCellsPerSide,
                               std::sqrt(area / static_cast<float>(kCellsPerItem * n))});
  x.originX = minX;
  x.originY = minY;
  x.cellsPerUnit = 1 / cell;
  x.cols = std::clamp(static_cast<int32_t>((maxX - minX) / cell) + 1, 1, kMaxCellsPerSide);
  x.rows = std::clamp(static_cast<int32_t>((maxY - minY) / cell) + 1, 1, kMaxCellsPerSide);
}

void FillGrid(Index& x) {
  const size_t cells = static_cast<size_t>(x.cols) * static_cast<size_t>(x.rows);
  x.cellStart.assign(cells + 1, 0);
  x.big.clear();
  for (Item& it : x.items) {
    it.cells = CellsOf(x, it.box);
    const CellRange& r = it.cells;
    if (std::isinf(it.box.x0) || r.Count() > kMaxCellsPerItem) continue;
    for (int32_t row = r.r0; row <= r.r1; ++row)
      for (int32_t col = r.c0; col <= r.c1; ++col) ++x.cellStart[static_cast<size_t>(row * x.cols + col) + 1];
  }
  // Counts are never negative: rounding up to the lanes is a mask (most
  // cells are empty, and this runs over all of them every build).
  constexpr uint32_t kLanes = CellEntries::kLanes;
  static_assert((kLanes & (kLanes - 1)) == 0);
  int32_t* start = x.cellStart.data();
  for (size_t c = 0; c < cells; ++c)
    start[c + 1] = start[c] + static_cast<int32_t>((static_cast<uint32_t>(start[c + 1]) + kLanes - 1) & ~(kLanes - 1));
  x.cellEntries.Reset(static_cast<size_t>(x.cellStart[cells]));
  x.cellFill.assign(x.cellStart.begin(), x.cellStart.end() - 1);
  for (int32_t i = 0; i < static_cast<int32_t>(x.items.size()); ++i) {
    const Item& it = x.items[static_cast<size_t>(i)];
    const CellRange& r = it.cells;
    if (std::isinf(it.box.x0) || r.Count() > kMaxCellsPerItem) {
      x.big.push_back(i);
      continue;
    }
    for (int32_t row = r.r0; row <= r.r1; ++row)
      for (int32_t col = r.c0; col <= r.c1; ++col)
        x.cellEntries.Set(x.cellFill[static_cast<size_t>(row * x.cols + col)]++, it.box, it.slot);
  }
}

// Sized once for the largest room, so that no frame allocates.
void Reserve(Index& x) {
  constexpr size_t kCells = kMaxCellsPerSide * kMaxCellsPerSide + 1;
  constexpr size_t kItems = nobra::kSpriteCount;
  x.cellStart.reserve(kCells);
  x.cellFill.reserve(kCells);
  x.items.reserve(kItems);
  x.big.reserve(kItems);
  x.cellEntries.Reserve(4 * kItems + (CellEntries::kLanes - 1) * kCells);
  x.moved.reserve(kMaxMoved + 1);
}

void Build(Index& x) {
  if (x.cellStart.capacity() == 0) Reserve(x);
  NewStamp(x);
  // Notes from before the build are in what it reads.
  nobra::ForEachHitShapeChange([](int32_t) {});
  x.syncedShapes = nobra::HitShapeChangeCount();
  x.syncedDefs = nobra::SpriteDefChangeCount();
  x.changedSlots.fill(0);
  x.changedSlotCount = 0;
  x.moved.clear();
  ReadTable(x);
  PlanGrid(x);
  FillGrid(x);
  x.stale = false;
}

// Brings the index up to date with the notes since it last looked.
void Sync(Index& x) {
  if (x.stale || nobra::SpriteDefChangeCount() != x.syncedDefs) return Build(x);
  if (nobra::HitShapeChangeCount() == x.syncedShapes) return;
  nobra::ForEachHitShapeChange([&x](int32_t sprite) {
    if (x.itemStamp[sprite] != x.stamp || x.movedStamp[sprite] == x.stamp) return;
    x.movedStamp[sprite] = x.stamp;
    x.moved.push_back(sprite);
  });
  x.syncedShapes = nobra::HitShapeChangeCount();
  if (static_cast<int32_t>(x.moved.size()) > kMaxMoved) Build(x);
}

// Marks the slots of the entries [from, to) whose boxes meet own: four at a
// time, the boxes met picked out of a mask, with no branch on each test
// (whether two boxes meet is a coin toss to the processor).
template <class MarkFn>
void MarkMet(const CellEntries& e, int32_t from, int32_t to, const Box& own, MarkFn&& mark) {
#if defined(__SSE2__)
  const __m128 ox0 = _mm_set1_ps(own.x0), oy0 = _mm_set1_ps(own.y0);
  const __m128 ox1 = _mm_set1_ps(own.x1), oy1 = _mm_set1_ps(own.y1);
  for (int32_t i = from; i < to; i += CellEntries::kLanes) {
    const auto k = static_cast<size_t>(i);
    const __m128 meet =
        _mm_and_ps(_mm_and_ps(_mm_cmple_ps(_mm_loadu_ps(&e.x0[k]), ox1), _mm_cmple_ps(ox0, _mm_loadu_ps(&e.x1[k]))),
                   _mm_and_ps(_mm_cmple_ps(_mm_loadu_ps(&e.y0[k]), oy1), _mm_cmple_ps(oy0, _mm_loadu_ps(&e.y1[k]))));
    for (auto lanes = static_cast<uint32_t>(_mm_movemask_ps(meet)); lanes != 0; lanes &= lanes - 1)
      mark(e.slot[k + static_cast<size_t>(__builtin_ctz(lanes))]);
  }
#else
  for (int32_t i = from; i < to; ++i) {
    const auto k = static_cast<size_t>(i);
    if (Overlap({e.x0[k], e.y0[k], e.x1[k], e.y1[k]}, own)) mark(e.slot[k]);
  }
#endif
}

}  // namespace

uint64_t contact_index_detail::epoch = 0;

void NoteObjectSlotChange(int32_t slot) {
  if (slot < 0 || slot >= kObjectSlotCount) return;
  Index& x = TheIndex();
  ++contact_index_detail::epoch;
  if (!x.live || x.stale) return;
  uint64_t& word = x.changedSlots[static_cast<size_t>(slot) / 64];
  const uint64_t bit = uint64_t{1} << (slot % 64);
  if (word & bit) return;
  word |= bit;
  if (++x.changedSlotCount > kMaxChangedSlots) x.stale = true;
}

ContactIndexScope::ContactIndexScope() {
  Index& x = TheIndex();
  x.live = x.enabled;
  x.stale = true;
  ++contact_index_detail::epoch;
}

ContactIndexScope::~ContactIndexScope() {
  TheIndex().live = false;
  ++contact_index_detail::epoch;
}

void SetContactIndexEnabled(bool enabled) {
  Index& x = TheIndex();
  x.enabled = enabled;
  if (!enabled) x.live = false;
  ++contact_index_detail::epoch;
}

bool ContactIndexEnabled() { return TheIndex().enabled; }

ContactSlotSieve::ContactSlotSieve(uint32_t ownSprite) : own_(ownSprite) {
  full_ = !TheIndex().live;
  if (!full_) Fill(-1);
}

void ContactSlotSieve::Mark(int32_t slot) {
  const int32_t w = slot / 64;
  const uint64_t bit = uint64_t{1} << (slot % 64);
  if (words_ & (1u << w)) {
    bits_[static_cast<size_t>(w)] |= bit;
  } else {
    bits_[static_cast<size_t>(w)] = bit;
    words_ |= 1u << w;
  }
}

void ContactSlotSieve::Fill(int32_t after) {
  Index& x = TheIndex();
  Sync(x);
  seenShapes_ = nobra::HitShapeChangeCount();
  seenDefs_ = nobra::SpriteDefChangeCount();
  seenEpoch_ = contact_index_detail::epoch;
  words_ = 0;
  // An own sprite outside the pool hits nothing.
  if (!InPool(own_)) return;
  // An own sprite that is itself an item and has not moved since the build
  // has the box and cells the build worked out; any other is read now.
  Box own;
  CellRange r;
  if (x.itemStamp[own_] == x.stamp && x.movedStamp[own_] != x.stamp) {
    const Item& it = x.items[static_cast<size_t>(x.firstItem[own_])];
    own = it.box;
    r = it.cells;
  } else {
    own = BoxOf(nobra::SpritePool[own_]);
    r = CellsOf(x, own);
  }
  if (std::isinf(own.x0)) {
    full_ = true;
    return;
  }
  for (int32_t row = r.r0; row <= r.r1; ++row)
    for (int32_t col = r.c0; col <= r.c1; ++col) {
      const size_t cell = static_cast<size_t>(row * x.cols + col);
      MarkMet(x.cellEntries, x.cellStart[cell], x.cellStart[cell + 1], own, [this](int32_t slot) { Mark(slot); });
    }
  for (int32_t i : x.big)
    if (Overlap(x.items[static_cast<size_t>(i)].box, own)) Mark(x.items[static_cast<size_t>(i)].slot);
  for (int32_t sprite : x.moved) {
    if (!Overlap(BoxOf(nobra::SpritePool[static_cast<size_t>(sprite)]), own)) continue;
    for (int32_t i = x.firstItem[static_cast<size_t>(sprite)]; i >= 0; i = x.items[static_cast<size_t>(i)].nextOfSprite)
      Mark(x.items[static_cast<size_t>(i)].slot);
  }
  if (x.changedSlotCount > 0) {
    for (int32_t w = 0; w < kWords; ++w) {
      const uint64_t changed = x.changedSlots[static_cast<size_t>(w)];
      if (changed == 0) continue;
      if (!(words_ & (1u << w))) bits_[static_cast<size_t>(w)] = 0;
      bits_[static_cast<size_t>(w)] |= changed;
      words_ |= 1u << w;
    }
  }
  // Slots up to `after` are behind the walk.
  if (after >= 0) {
    const int32_t last = after / 64;
    words_ &= last + 1 < 32 ? ~0u << (last + 1) | (1u << last) : 1u << last;
    if (after % 64 == 63)
      words_ &= ~(1u << last);
    else if (words_ & (1u << last))
      bits_[static_cast<size_t>(last)] &= ~uint64_t{0} << (after % 64 + 1);
  }
}

int32_t ContactSlotSieve::NextAfterChange(int32_t after) {
  if (full_) return after + 1 < kObjectSlotCount ? after + 1 : -1;
  // A disabled or ended index (a reaction left the pass) falls back to the
  // full walk from here on.
  if (!TheIndex().live) {
    full_ = true;
    return NextAfterChange(after);
  }
  Fill(after);
  if (full_) return NextAfterChange(after);
  return Scan(after);
}
