#pragma once
// The tree boss's shots: the core's curving shot with its trail, fired in
// rings of eight, and one shot per branch colour: the red beam held along
// the line from the core through its node, the long blue beam that hurts
// only in the middle of its life and only where the player stands across
// it, the green dart that dashes three times (twice at the player) and can
// be struck down, and the large slow yellow orb.
//
// Each winds down when its owner signals death (state 255): the core, or for
// the red and blue beams their node. An owner that is gone counts the same.
#include <array>
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

class BOSS_NEM;
class BOSS_NEM_CHILD;

// The contact test of the green and yellow shots: the player thrown off at
// speed 4 after his hit, then every object.
void TestContactsNudgePlayer(OBJ_STATUS& self);

class BOSS_NEM_CORESHOT : public ESHOT_OBJ {
 public:
  BOSS_NEM_CORESHOT(float worldX, float worldY, float heading, uint8_t turnLeft, BOSS_NEM* core);

  void Update() override;
  void TestContacts() override;

  static constexpr int32_t kTrailCount = 15;
  static constexpr int32_t kFlightEnd = 660;
  static constexpr int32_t kLifeEnd = 720;

  ObjRef core;
  float heading;
  uint8_t turnLeft;
};

class BOSS_NEM_REDSHOT : public ESHOT_OBJ {
 public:
  explicit BOSS_NEM_REDSHOT(BOSS_NEM_CHILD* node);

  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  static constexpr int32_t kArmedFrame = 60;
  static constexpr int32_t kFadeFrame = 360;
  static constexpr int32_t kLifeEnd = 420;

  ObjRef node;

 private:
  // The picture on the node, turned so that its local +y points at the
  // core; its hit rod hangs beyond the node, away from the core.
  void Place();
  float size_ = 0;
};

class BOSS_NEM_BLUESHOT : public ESHOT_OBJ {
 public:
  BOSS_NEM_BLUESHOT(float planeX, float planeY, float direction, BOSS_NEM_CHILD* node);
  ~BOSS_NEM_BLUESHOT() override;

  void Update() override;
  void TestContacts() override;

  static constexpr int32_t kSegmentCount = 24;
  static constexpr int32_t kArmedFrame = 60;
  static constexpr int32_t kShrinkFrame = 200;
  static constexpr int32_t kLifeEnd = 230;

  ObjRef node;
  float startX = 0;
  float startY = 0;
  float dirSin = 0;
  float dirCos = 0;
  float length = 0;
  float heading = 0;
  std::array<uint32_t, kSegmentCount> segmentSprites{};

 private:
  void LayOut(const OBJ_STATUS& owner);
  void Widen();
  void HurtNearestPoint();
  void Shrink();
};

class BOSS_NEM_GREENSHOT : public ESHOT_OBJ {
 public:
  BOSS_NEM_GREENSHOT(float planeX, float planeY, float direction, BOSS_NEM* core);
  ~BOSS_NEM_GREENSHOT() override;

  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  static constexpr int32_t kEchoCount = 4;
  static constexpr int32_t kFadeFrame = 220;
  static constexpr int32_t kLifeEnd = 236;

  ObjRef core;
  float heading;
  std::array<uint32_t, kEchoCount> trailSprites{};

 private:
  void Dash();
  void FollowWithEchoes();
};

class BOSS_NEM_YELLOWSHOT : public ESHOT_OBJ {
 public:
  BOSS_NEM_YELLOWSHOT(float worldX, float worldY, float direction, BOSS_NEM* core);

  void Update() override;
  void TestContacts() override;

  static constexpr int32_t kLifeEnd = 600;

  ObjRef core;
  float heading;
};
