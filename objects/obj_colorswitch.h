#pragma once
// Colour switches. An invisible controller holds a cycle of colour kinds and
// the current one; every accepted hit on any of its switches moves it on by
// one, wrapping, and each of its gates is open exactly while the current
// state is the gate's own.
//
// Rooms build the controller first and give its switches and gates its
// OBJ_TABLE slot. A switch or gate whose slot does not hold a live
// controller with at least one colour (or whose open state is not one of
// the controller's) is inert: it shows nothing, reacts to nothing and
// blocks nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"
#include "objects/barrier.h"
#include "objects/obj_hittarget.h"

constexpr int32_t kColourShiftFrames = 20;

class OBJ_SWITCH2_CTR : public OBJ_STATUS {
 public:
  explicit OBJ_SWITCH2_CTR(std::span<const int32_t> colourKinds);
  void Update() override;

  // 20 right after the state moved on, counting down to 0: the switches'
  // rings slide inward meanwhile.
  int32_t& shiftFrames() { return life; }
  int32_t shiftFrames() const { return life; }
  int32_t colourCount() const { return static_cast<int32_t>(colours.size()); }
  int32_t colourOf(int32_t s) const { return colours[static_cast<size_t>(s)]; }
  // Moves on to the next state and starts the slide.
  void Advance();

  std::vector<int32_t> colours;
};

// The controller in slot, when it is one that switches and gates can follow.
ObjRef FindColourController(int32_t slot);

class OBJ_SWITCH2 : public OBJ_HITTARGET {
 public:
  OBJ_SWITCH2(float tileX, float tileY, int32_t controllerIndex);
  ~OBJ_SWITCH2() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;

  int32_t controllerIndex;
  ObjRef controller;
  uint32_t haloSprite = 0;
  uint32_t lightSprite = 0;

 private:
  void ShowRings(const OBJ_SWITCH2_CTR& ctr, int32_t c);
};

class OBJ_GATE2 : public Barrier {
 public:
  OBJ_GATE2(float tileX, float tileY, int32_t controllerIndex, int32_t openState);
  void Update() override;
  void TestContacts() override;

  // Inert gates count as open.
  bool open() const;

  int32_t controllerIndex;
  int32_t openState;
  ObjRef controller;
};
