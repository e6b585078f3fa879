#include "engine/sprite_draw.h"

#include <algorithm>
#include <bit>
#include <span>
#include <utility>

#include "engine/sprite_draw_device.h"

namespace nobra {
namespace {

std::array<int32_t, kSpriteCount> sortList;
std::array<uint64_t, kSpriteCount> sortKeys;
std::array<uint64_t, kSpriteCount> sortScratch;
std::array<int32_t, kSpriteCount> sortList2;
std::array<int32_t, kSpriteCount> runStrips;

// One key per sprite that orders as CompareSpriteDepth does: larger z first,
// then smaller index. Sorting plain keys side by side is several times
// faster than sorting indices with a comparison that reads two sprite
// records each time (a crowded room sorts thousands each pass).
uint64_t DepthKey(int32_t index) {
  // +0 for -0, which compares equal to it.
  const float z = SpritePool[index].world.m[3][2] + 0.0f;
  uint32_t bits = std::bit_cast<uint32_t>(z);
  // Floats as unsigned numbers that order as the floats do, then turned
  // round so that larger z comes first.
  bits = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
  return (uint64_t{~bits} << 32) | static_cast<uint32_t>(index);
}

// The depth half of a sprite's key: smaller for larger z.
uint32_t DepthOrder(int32_t index) { return static_cast<uint32_t>(DepthKey(index) >> 32); }

// Most passes hold sprites at a few depths only (a room's effects, enemies
// and shots each stand at one; a crowded room's whole world, a few dozen):
// then one pass finds the depths and one moves every sprite to its depth's
// place, keeping index order within it. False, with the list untouched,
// when it holds more depths than this.
constexpr int32_t kFewDepths = 64;
// The depths met so far, found by a table of twice as many places.
constexpr uint32_t kDepthPlaces = 128;
static_assert(kFewDepths < 256 && (kDepthPlaces & (kDepthPlaces - 1)) == 0 && kDepthPlaces >= 2 * kFewDepths);
bool SortFewDepths(int32_t* list, int32_t n) {
  uint32_t order[kFewDepths];
  int32_t start[kFewDepths] = {};
  uint8_t depthAt[kDepthPlaces] = {};  // 1 + the depth's number; 0: none
  int32_t distinct = 0, last = 0;
  auto* bucket = reinterpret_cast<uint8_t*>(sortScratch.data());
  for (int32_t k = 0; k < n; ++k) {
    const uint32_t d = DepthOrder(list[k]);
    if (distinct == 0 || order[last] != d) {
      uint32_t at = (d * 0x9E3779B1u) >> 25;
      while (depthAt[at] != 0 && order[depthAt[at] - 1] != d) at = (at + 1) & (kDepthPlaces - 1);
      if (depthAt[at] == 0) {
        if (distinct == kFewDepths) return false;
        order[distinct++] = d;
        depthAt[at] = static_cast<uint8_t>(distinct);
      }
      last = depthAt[at] - 1;
    }
    bucket[k] = static_cast<uint8_t>(last);
    ++start[last];
  }
  if (distinct <= 1) return true;
  // Each depth's first place: after every depth that sorts before it.
  int32_t byOrder[kFewDepths];
  for (int32_t j = 0; j < distinct; ++j) byOrder[j] = j;
  std::sort(byOrder, byOrder + distinct, [&order](int32_t a, int32_t b) { return order[a] < order[b]; });
  int32_t place[kFewDepths];
  int32_t at = 0;
  for (int32_t j = 0; j < distinct; ++j) {
    place[byOrder[j]] = at;
    at += start[byOrder[j]];
  }
  int32_t* sorted = sortList2.data();
  for (int32_t k = 0; k < n; ++k) sorted[place[bucket[k]]++] = list[k];
  std::copy(sorted, sorted + n, list);
  return true;
}

// Sorts the list (in index order, as collected) by depth: a stable radix
// sort on the depth half of the keys, a byte at a time, leaves equal depths
// in index order. Bytes that every key shares are passed over (most sprites
// of a room stand at a few depths).
void SortByDepth(int32_t* list, int32_t n) {
  if (SortFewDepths(list, n)) return;
  uint64_t* keys = sortKeys.data();
  uint64_t* other = sortScratch.data();
  uint32_t counts[4][256] = {};
  for (int32_t k = 0; k < n; ++k) {
    keys[k] = DepthKey(list[k]);
    for (int pass = 0; pass < 4; ++pass) ++counts[pass][(keys[k] >> (32 + 8 * pass)) & 0xFF];
  }
  for (int pass = 0; pass < 4; ++pass) {
    const int shift = 32 + 8 * pass;
    uint32_t* count = counts[pass];
    if (n == 0 || count[(keys[0] >> shift) & 0xFF] == static_cast<uint32_t>(n)) continue;
    uint32_t at = 0;
    for (uint32_t& c : std::span(count, 256)) at += std::exchange(c, at);
    for (int32_t k = 0; k < n; ++k) other[count[(keys[k] >> shift) & 0xFF]++] = keys[k];
    std::swap(keys, other);
  }
  for (int32_t k = 0; k < n; ++k) list[k] = static_cast<int32_t>(keys[k] & 0xFFFFFFFFu);
}

bool HasQuad(const Sprite& s) { return s.def && s.def->vertexCount != 0; }

// A definition cut from a slot whose picture failed to load shows nothing
// (the device would fill it white).
bool HasPicture(const SpriteDef& def) {
  uint32_t width = 0, height = 0;
  TextureSlotSize(def.texture, &width, &height);
  return width != 0 && height != 0;
}

void DrawPass(int32_t first, int32_t end, bool masked, uint32_t mask) {
  int32_t n = CollectSpriteDrawList(first, end, masked, mask, depthSort != 0, sortList.data());
  SpriteDrawDevice& device = GetSpriteDrawDevice();
  device.BeginSpritePass();
  // The vertex fill placed every vertex in the world already.
  device.SetWorldTransform(identityMatrix());
  // Runs of sprites share their picture and blend: each is asked for and
  // set once a run, and the run's strips go to the device together.
  bool asked = false, set = false, hasPicture = false;
  int32_t askedSlot = 0, boundSlot = 0;
  uint32_t src = 0, dst = 0;
  int32_t run = 0;
  auto drawRun = [&] {
    if (run > 0) device.DrawSpriteStrips(std::span<const int32_t>(runStrips.data(), static_cast<size_t>(run)));
    run = 0;
  };
  for (int32_t k = 0; k < n; ++k) {
    const Sprite& s = SpritePool[sortList[k]];
    if (!asked || s.def->texture != askedSlot) {
      askedSlot = s.def->texture;
      hasPicture = HasPicture(*s.def);
      asked = true;
    }
    if (!hasPicture) continue;
    if (!set || s.srcBlend != src || s.dstBlend != dst) {
      drawRun();
      src = s.srcBlend;
      dst = s.dstBlend;
      device.SetBlendFactors(src, dst);
    }
    if (!set || askedSlot != boundSlot) {
      drawRun();
      boundSlot = askedSlot;
      device.BindTexture(boundSlot);
    }
    set = true;
    runStrips[static_cast<size_t>(run++)] = 4 * sortList[k];
  }
  drawRun();
}

}  // namespace

int CompareSpriteDepth(int32_t a, int32_t b) {
  float za = SpritePool[a].world.m[3][2], zb = SpritePool[b].world.m[3][2];
  if (za != zb) return za > zb ? -1 : 1;
  return a < b ? -1 : (a > b ? 1 : 0);
}

int32_t CollectSpriteDrawList(int32_t first, int32_t end, bool masked, uint32_t mask, bool sort, int32_t* out) {
  first = std::max(first, 1);
  end = std::min(end, kSpriteCount);
  int32_t n = 0;
  ForEachActiveSprite(first, end, [&](int32_t i) {
    const Sprite& s = SpritePool[i];
    if (!HasQuad(s)) return;
    if (masked ? (s.drawGroup & mask) == 0 : (sort && s.drawGroup == 0)) return;
    out[n++] = i;
  });
  if (sort) SortByDepth(out, n);
  return n;
}

bool ApplySpriteStates(const Sprite& s) {
  if (!s.active) return false;
  SpriteDrawDevice& device = GetSpriteDrawDevice();
  device.SetBlendFactors(s.srcBlend, s.dstBlend);
  device.SetWorldTransform(s.world);
  if (s.def) device.BindTexture(s.def->texture);
  return true;
}

void DrawSprites(int32_t first, int32_t end) { DrawPass(first, end, false, 0); }

void DrawSpritesMasked(int32_t first, int32_t end, uint32_t mask) { DrawPass(first, end, true, mask); }

}  // namespace nobra
