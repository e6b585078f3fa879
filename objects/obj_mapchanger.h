#pragma once
// Room changers: invisible controllers that a sun blast sets going and that
// change the room 60 frames later, once: the chip picture to set 7, the
// background to picture 7, or one door shut or opened. Nothing of it is
// saved; the room is built as before on the next visit, and leaving before
// the 60 frames run out cancels the change.
#include <cstdint>

#include "core/world/obj_table.h"
#include "objects/sun_blast_target.h"

class OBJ_DOOR;

// States.
constexpr int32_t kChangerWaiting = 0;
constexpr int32_t kChangerStruck = 1;
constexpr int32_t kChangerDone = 2;
constexpr int32_t kChangerDelayFrames = 60;
constexpr int32_t kChangedChipSet = 7;
constexpr int32_t kChangedBackground = 7;

// What the three share: the delay after the blast, then Change() once.
class RoomChanger : public SunBlastTarget {
 public:
  void Update() override;

 protected:
  virtual void Change() = 0;
};

class OBJ_MAPCHANGER_CHIP : public RoomChanger {
 public:
  explicit OBJ_MAPCHANGER_CHIP(int32_t ignored);
  void TestContacts() override;

 protected:
  void Change() override;
};

class OBJ_MAPCHANGER_BG : public RoomChanger {
 public:
  explicit OBJ_MAPCHANGER_BG(int32_t ignored);
  void TestContacts() override;

 protected:
  void Change() override;
};

class OBJ_DOORCHANGER : public RoomChanger {
 public:
  // mode 0 shuts the door, 1 opens it. A door that is gone by then (or
  // none) is left alone.
  OBJ_DOORCHANGER(OBJ_DOOR* door, int32_t mode);
  void TestContacts() override;

  int32_t mode() const { return life; }

  ObjRef door;

 protected:
  void Change() override;
};
