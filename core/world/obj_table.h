#pragma once
// OBJ_TABLE: the 2000 objects of the room, and the searches for a free slot.
//
// Slots are searched from a rotating hint, wrapping once. Spawn through
// SpawnObject: it reserves the slot before the constructor runs, so objects
// a constructor creates never take their parent's slot. Each slot carries a
// serial number that changes whenever it is filled or emptied; ObjRef uses
// it to tell a live object from a deleted or replaced one.
#include <array>
#include <compare>
#include <cstdint>
#include <new>
#include <utility>

#include "core/world/obj_status.h"

constexpr int32_t kObjectSlotCount = 2000;

extern std::array<OBJ_STATUS*, kObjectSlotCount> OBJ_TABLE;
extern uint32_t objectSlotHint;

// Calls fn(slot) for every slot of OBJ_TABLE that holds an object, in index
// order, reading each slot when the walk reaches it (an object placed ahead
// of the walk is met). Runs of empty slots are passed over eight at a time.
template <class Fn>
void ForEachFilledSlot(Fn&& fn) {
  constexpr int32_t kRun = 8;
  static_assert(kObjectSlotCount % kRun == 0);
  for (int32_t base = 0; base < kObjectSlotCount; base += kRun) {
    uintptr_t any = 0;
    for (int32_t k = 0; k < kRun; ++k) any |= reinterpret_cast<uintptr_t>(OBJ_TABLE[static_cast<size_t>(base + k)]);
    if (any == 0) continue;
    for (int32_t k = 0; k < kRun; ++k)
      if (OBJ_TABLE[static_cast<size_t>(base + k)] != nullptr) fn(base + k);
  }
}

// A free slot from the hint on, wrapping once; null and hint 0 when the
// table is full. outSlot receives the index or -1.
OBJ_STATUS** FindFreeObjectSlot(int32_t* outSlot = nullptr);

// Low-level spawning: reserve a free slot, construct, then place. Between
// the two the slot counts as taken.
int32_t ReserveObjectSlot();
void PlaceObject(int32_t slot, OBJ_STATUS* obj);
// Empties a slot and deletes its object (the world's passes only).
void DeleteObjectInSlot(int32_t slot);
uint32_t ObjectSlotSerial(int32_t slot);

// Read by OBJ_STATUS's constructor: the slot being constructed into, or -1.
int32_t TakePendingObjectSlot();

// New T(args...) in a free slot; null (and nothing constructed) when the
// table is full. Memory that cannot be had gives null too, and the slot is
// free again.
template <class T, class... Args>
T* SpawnObject(Args&&... args) {
  int32_t slot = ReserveObjectSlot();
  if (slot < 0) return nullptr;
  T* obj = new (std::nothrow) T(std::forward<Args>(args)...);
  PlaceObject(slot, obj);
  return obj;
}

// The same for a spawner whose arguments draw from the random stream: make()
// (which returns the new object) runs only once a slot is reserved, so a
// full table leaves the stream as it was.
template <class Make>
auto SpawnObjectWith(Make make) -> decltype(make()) {
  int32_t slot = ReserveObjectSlot();
  if (slot < 0) return nullptr;
  auto* obj = make();
  PlaceObject(slot, obj);
  return obj;
}

// A checked handle to an object of OBJ_TABLE. Reads as empty once the
// object is dead (alive 0), deleted, or its slot holds another object.
class ObjRef {
 public:
  ObjRef() = default;
  static ObjRef Of(const OBJ_STATUS* obj);

  OBJ_STATUS* get() const;
  // The object when it is a T, else null.
  template <class T>
  T* getAs() const {
    return dynamic_cast<T*>(get());
  }
  explicit operator bool() const { return get() != nullptr; }
  // Whether it was ever pointed at an object, which may have ended since.
  bool holdsSlot() const { return slot_ >= 0; }
  void reset() { *this = ObjRef(); }
  // By slot, then serial: an identity that a new object in a freed slot
  // (or at a freed address) never shares with the one before, for keying
  // what is remembered of an object.
  auto operator<=>(const ObjRef&) const = default;

 private:
  int32_t slot_ = -1;
  uint32_t serial_ = 0;
};
