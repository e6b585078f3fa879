#pragma once
// The broad phase of the contact tests: which OBJ_TABLE slots may hold a hit
// sprite whose shape overlaps a given sprite's, so that a test walks those
// few slots instead of all 2000 (a crowded room would otherwise make
// millions of pair tests a frame).
//
// A walk through it is the full walk with only those slots left out where
// no hit test could succeed: the slots still come in index order, the
// caller still tests every hit sprite of a slot it is given, and whatever a
// reaction does (moving or starting sprites, spawning objects, changing hit
// sprite entries, clearing the world) is seen by the rest of the walk. So
// reactions, their order and everything that follows from them (random
// numbers drawn, saves) are those of the full walk.
//
// The index is live through the world update's pass over the objects (some
// objects test their own contacts as they move, several times a frame) and
// through the contact pass. It is built by the first walk of each from the
// hit shapes of the moment and kept in step with the pool's shape-change
// notes (sprite.h), the table's slot-change notes (obj_status.h) and the
// count of definition changes (sprite_def_changes.h). Outside those, and
// while switched off, every walk is the full walk. It relies on the hit
// shape fields being written only through the pool's functions.
#include <array>
#include <cstdint>
#include <type_traits>

#include "core/world/obj_table.h"
#include "engine/sprite.h"
#include "engine/sprite_def_changes.h"

namespace contact_index_detail {
// Moves with every change of the index's state a walk must look at: a slot
// noted, the index going live, stale or off. A walk that sees it, the hit
// shape notes and the definition count where they were goes on without
// looking further.
extern uint64_t epoch;
}  // namespace contact_index_detail

// The index is live between these (the scope of the world update's object
// pass and of RunContactPass); each scope starts it afresh.
class ContactIndexScope {
 public:
  ContactIndexScope();
  ~ContactIndexScope();
  ContactIndexScope(const ContactIndexScope&) = delete;
  ContactIndexScope& operator=(const ContactIndexScope&) = delete;
};

// On by default; off makes every walk the full walk, to compare the two.
void SetContactIndexEnabled(bool enabled);
bool ContactIndexEnabled();

// The slots, in index order, that one walk for one own sprite visits. The
// own sprite's shape is read afresh whenever anything has changed since the
// last look, so a reaction that moves it is seen by the slots after.
class ContactSlotSieve {
 public:
  explicit ContactSlotSieve(uint32_t ownSprite);
  // The next slot after `after` to visit, -1 at the end.
  int32_t Next(int32_t after) {
    if (!full_ && nobra::HitShapeChangeCount() == seenShapes_ && nobra::SpriteDefChangeCount() == seenDefs_ &&
        contact_index_detail::epoch == seenEpoch_)
      return Scan(after);
    return NextAfterChange(after);
  }

 private:
  static constexpr int32_t kWords = (kObjectSlotCount + 63) / 64;
  static_assert(kWords <= 32, "one bit of words_ per word of bits_");
  void Fill(int32_t after);
  void Mark(int32_t slot);
  int32_t NextAfterChange(int32_t after);
  // The next marked slot after `after`, -1 at the end.
  int32_t Scan(int32_t after) const {
    const int32_t from = after + 1;
    if (from >= kObjectSlotCount) return -1;
    const int32_t first = from / 64;
    if (words_ & (1u << first)) {
      const uint64_t bits = bits_[static_cast<size_t>(first)] & (~uint64_t{0} << (from % 64));
      if (bits != 0) return first * 64 + __builtin_ctzll(bits);
    }
    for (uint32_t rest = first + 1 < 32 ? words_ & (~0u << (first + 1)) : 0; rest != 0; rest &= rest - 1) {
      const int32_t w = __builtin_ctz(rest);
      if (const uint64_t bits = bits_[static_cast<size_t>(w)]; bits != 0) return w * 64 + __builtin_ctzll(bits);
    }
    return -1;
  }

  uint32_t own_;
  bool full_ = false;
  uint64_t seenShapes_ = 0;
  uint64_t seenDefs_ = 0;
  uint64_t seenEpoch_ = 0;
  // The slots to visit: bits_[w] holds slots 64w .. 64w + 63 where bit w of
  // words_ is set, and none where it is clear (the word is then not read),
  // so that a walk costs what it marks, not the table's length.
  uint32_t words_ = 0;
  std::array<uint64_t, kWords> bits_;
};

// Calls visit(slot) for every slot the walk for ownSprite visits. visit may
// return bool: false ends the walk.
template <class Fn>
void ForEachSlotNear(uint32_t ownSprite, Fn&& visit) {
  ContactSlotSieve sieve(ownSprite);
  for (int32_t slot = sieve.Next(-1); slot >= 0; slot = sieve.Next(slot)) {
    if constexpr (std::is_same_v<decltype(visit(slot)), bool>) {
      if (!visit(slot)) return;
    } else {
      visit(slot);
    }
  }
}
