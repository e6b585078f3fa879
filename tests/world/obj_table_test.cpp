/*
 * Exercises the search for a free object slot and the handles that refer to slots. Tests steer the
 * search by writing objectSlotHint, and empty a slot by clearing alive and then running
 * UpdateWorld. Objects go in through SpawnObject, which runs their constructor while the slot is
 * already taken. The fixture starts each test with an empty table and the hint at 0, so the first
 * spawn lands in slot 0.
 */
#include <new>

#include "tests/world/world_fixture.h"

namespace worldtest {
namespace {

TEST_F(World, FullTableGivesNullAndRestartsTheHint) {
  FillObjectTable();
  EXPECT_EQ(objectSlotHint, 2000u) << "after slot 1999 the hint is past the end";
  // Starts as neither -1 nor a likely leftover, so the check below proves that the failed search
  // wrote it.
  int32_t slot = 7;
  EXPECT_EQ(FindFreeObjectSlot(&slot), nullptr);
  EXPECT_EQ(slot, -1);
  EXPECT_EQ(objectSlotHint, 0u);

  const int before = probeLog.destroyed;
  EXPECT_EQ(SpawnObject<Probe>(), nullptr) << "nothing is constructed for a full table";
  EXPECT_EQ(probeLog.destroyed, before);
}

TEST_F(World, FreedSlotIsFoundByTheWrappedScan) {
  FillObjectTable();
  // Clearing alive does not free the slot by itself: UpdateWorld deletes the object and empties
  // its entry.
  OBJ_TABLE[5]->alive = 0;
  UpdateWorld();
  // Slots 1500 to 1999 are full, so the scan wraps to 0, stops at 5 and leaves the hint at 5 + 1 =
  // 6.
  objectSlotHint = 1500;
  int32_t slot = -1;
  EXPECT_EQ(FindFreeObjectSlot(&slot), &OBJ_TABLE[5]);
  EXPECT_EQ(slot, 5);
  EXPECT_EQ(objectSlotHint, 6u);
}

TEST_F(World, HintAtTheEndScansFromZero) {
  objectSlotHint = 2000;
  int32_t slot = -1;
  EXPECT_NE(FindFreeObjectSlot(&slot), nullptr);
  EXPECT_EQ(slot, 0);
  objectSlotHint = 0xffffffffu;  // anything past the end behaves the same
  EXPECT_NE(FindFreeObjectSlot(&slot), nullptr);
  EXPECT_EQ(slot, 0);
}

// A parent that spawns a child from its constructor.
class Parent : public Probe {
 public:
  Parent() { child = SpawnObject<Probe>(); }
  Probe* child;
};

TEST_F(World, ChildOfAConstructorNeverTakesItsParentsSlot) {
  FillObjectTable();
  for (int i : {10, 11}) {
    OBJ_TABLE[i]->alive = 0;
  }
  UpdateWorld();

  objectSlotHint = 11;  // the child's search would wrap round to the parent's
  Parent* p = SpawnObject<Parent>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->tableSlot, 11);
  ASSERT_NE(p->child, nullptr);
  EXPECT_EQ(p->child->tableSlot, 10);
  EXPECT_EQ(OBJ_TABLE[11], p);

  p->alive = 0;
  p->child->alive = 0;
  UpdateWorld();
  objectSlotHint = 11;
  // With 11 taken by this probe, the lone parent gets 10 and its child must be refused rather than
  // handed that same slot.
  ASSERT_EQ(SpawnObject<Probe>()->tableSlot, 11) << "only slot 10 is left";
  Parent* lone = SpawnObject<Parent>();
  ASSERT_NE(lone, nullptr);
  EXPECT_EQ(lone->tableSlot, 10);
  EXPECT_EQ(lone->child, nullptr) << "the table is full for the child";
}

// An object whose memory cannot be had, by either form of new.
class Unallocatable : public Probe {
 public:
  static void* operator new(size_t) { throw std::bad_alloc(); }
  static void* operator new(size_t, const std::nothrow_t&) noexcept { return nullptr; }
  static void operator delete(void* p) { ::operator delete(p); }
};

TEST_F(World, AnObjectWithoutMemoryLeavesItsSlotFree) {
  objectSlotHint = 40;
  EXPECT_EQ(SpawnObject<Unallocatable>(), nullptr);
  EXPECT_EQ(OBJ_TABLE[40], nullptr);
  // Points the search at 40 again, whatever the failed spawn did to the hint.
  objectSlotHint = 40;
  Probe* next = SpawnObject<Probe>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->tableSlot, 40) << "the slot is not held";
}

class SelfRef : public Probe {
 public:
  SelfRef() { self = ObjRef::Of(this); }
  ObjRef self;
};

TEST_F(World, ObjRefReadsEmptyOnceItsObjectIsGone) {
  Probe* a = SpawnObject<Probe>();
  ObjRef ref = ObjRef::Of(a);
  EXPECT_EQ(ref.get(), a);
  EXPECT_EQ(ref.getAs<Probe>(), a);
  EXPECT_EQ(ref.getAs<SelfRef>(), nullptr) << "a checked downcast";

  a->alive = 0;
  EXPECT_EQ(ref.get(), nullptr) << "dead but not yet deleted";
  UpdateWorld();
  EXPECT_EQ(ref.get(), nullptr);

  // Sends the search back to the slot where the first probe lived, so the old handle and the new
  // one differ by more than their slot number.
  objectSlotHint = 0;
  Probe* b = SpawnObject<Probe>();
  ASSERT_EQ(b->tableSlot, 0) << "the slot is reused";
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(ObjRef::Of(b).get(), b);
  // Kept as a key, the handle of the slot's next object is not the old one's.
  EXPECT_NE(ObjRef::Of(b), ref);
  EXPECT_EQ(ObjRef::Of(b), ObjRef::Of(b));

  ObjRef cleared = ObjRef::Of(b);
  ClearWorld();
  EXPECT_FALSE(cleared);
  EXPECT_FALSE(ObjRef());
  Probe outside;
  EXPECT_FALSE(ObjRef::Of(&outside)) << "objects outside the table have no handle";
}

TEST_F(World, ObjRefTakenInTheConstructorHoldsAfterPlacement) {
  SelfRef* s = SpawnObject<SelfRef>();
  EXPECT_EQ(s->self.get(), s);
}

}  // namespace
}  // namespace worldtest
