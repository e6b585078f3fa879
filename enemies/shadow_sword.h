#pragma once
// The shadow sword sinks into the floor as an invisible line and lurks
// there, untouchable, rippling; when the player stands just above, it
// emerges with four identical images on five points of a half circle over
// him, and all five spin, grow and lunge at him. Only the real sword can be
// hit, and only during its strike; a hit sends it back into the floor.
#include <array>
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

// The blade of the sword or of an image: a segment without width, half
// length 50, on its owner's sprite. Its owner places and tests it.
class ENE_SHADOWSWORD_SHOT : public ESHOT_OBJ {
 public:
  ENE_SHADOWSWORD_SHOT();
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

// One image: hidden (1) until the sword strikes, striking (2) for 76
// frames, then vanishing (0) for 16. Attacks pass through it.
class ENE_SHADOWSWORD_SHADOW : public ESHOT_OBJ {
 public:
  static constexpr int32_t kVanishing = 0;
  static constexpr int32_t kHidden = 1;
  static constexpr int32_t kStriking = 2;

  ENE_SHADOWSWORD_SHADOW();
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
  // Starts vanishing unless it already does.
  void Vanish();

  ENE_SHADOWSWORD_SHOT blade;
  float speedFactor = 0;
};

class ENE_SHADOWSWORD : public WithHitTimers<ESHOT_OBJ> {
 public:
  enum Phase : int32_t { kSink = 0, kLurk = 1, kStrike = 2 };
  static constexpr int32_t kImageCount = 4;

  ENE_SHADOWSWORD(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  ENE_SHADOWSWORD_SHOT blade;
  std::array<ENE_SHADOWSWORD_SHADOW, kImageCount> images;
  float speedFactor = 0;
  int32_t phase = kSink;
  // Which of the five strike points (0-4) the sword took itself.
  int32_t chosenPoint = 0;

 private:
  void Sink(float s);
  void Lurk(float s);
  void Strike(float s);
  void Emerge(float s);
  void SetKnockback(float kx, float ky, int32_t stun);
  void TestSwordAndBlade();
};
