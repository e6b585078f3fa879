#include "core/world/obj_table.h"

#include <algorithm>

std::array<OBJ_STATUS*, kObjectSlotCount> OBJ_TABLE{};
uint32_t objectSlotHint = 0;

namespace {

std::array<uint32_t, kObjectSlotCount> serials{};
// Reserved between ReserveObjectSlot and PlaceObject.
std::array<uint8_t, kObjectSlotCount> reserved{};
int32_t pendingSlot = -1;

bool IsFree(uint32_t i) { return OBJ_TABLE[i] == nullptr && !reserved[i]; }

bool InTable(int32_t slot) { return slot >= 0 && slot < kObjectSlotCount; }

// The first free slot of [from, to), or -1. A crowded table is mostly
// filled: the empty slots are looked for first, and only they are asked
// whether they are reserved.
int32_t FirstFree(uint32_t from, uint32_t to) {
  const auto end = OBJ_TABLE.begin() + to;
  for (auto at = OBJ_TABLE.begin() + from; at < end; ++at) {
    at = std::find(at, end, nullptr);
    if (at == end) break;
    const auto i = static_cast<uint32_t>(at - OBJ_TABLE.begin());
    if (IsFree(i)) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace

OBJ_STATUS** FindFreeObjectSlot(int32_t* outSlot) {
  const uint32_t hint = std::min<uint32_t>(objectSlotHint, kObjectSlotCount);
  int32_t found = FirstFree(hint, kObjectSlotCount);
  if (found < 0) found = FirstFree(0, hint);
  if (outSlot) *outSlot = found;
  if (found < 0) {
    objectSlotHint = 0;
    return nullptr;
  }
  objectSlotHint = static_cast<uint32_t>(found) + 1;
  return &OBJ_TABLE[found];
}

int32_t ReserveObjectSlot() {
  int32_t slot = -1;
  if (!FindFreeObjectSlot(&slot)) return -1;
  reserved[slot] = 1;
  pendingSlot = slot;
  return slot;
}

void PlaceObject(int32_t slot, OBJ_STATUS* obj) {
  if (!InTable(slot)) return;
  reserved[slot] = 0;
  if (pendingSlot == slot) pendingSlot = -1;
  OBJ_TABLE[slot] = obj;
  ++serials[slot];
  NoteObjectSlotChange(slot);
  if (obj) obj->tableSlot = slot;
}

void DeleteObjectInSlot(int32_t slot) {
  if (!InTable(slot) || !OBJ_TABLE[slot]) return;
  OBJ_STATUS* obj = OBJ_TABLE[slot];
  // Emptied first, so that references the destructor follows read empty.
  OBJ_TABLE[slot] = nullptr;
  ++serials[slot];
  NoteObjectSlotChange(slot);
  obj->DeleteSelf();
}

uint32_t ObjectSlotSerial(int32_t slot) { return InTable(slot) ? serials[slot] : 0; }

int32_t TakePendingObjectSlot() { return std::exchange(pendingSlot, -1); }

ObjRef ObjRef::Of(const OBJ_STATUS* obj) {
  ObjRef ref;
  if (!obj || !InTable(obj->tableSlot)) return ref;
  int32_t slot = obj->tableSlot;
  if (OBJ_TABLE[slot] == obj) {
    ref.slot_ = slot;
    ref.serial_ = serials[slot];
  } else if (reserved[slot]) {
    // Still in its constructor: the serial PlaceObject is about to give.
    ref.slot_ = slot;
    ref.serial_ = serials[slot] + 1;
  }
  return ref;
}

OBJ_STATUS* ObjRef::get() const {
  if (!InTable(slot_) || serials[slot_] != serial_) return nullptr;
  OBJ_STATUS* obj = OBJ_TABLE[slot_];
  return obj && obj->alive ? obj : nullptr;
}
