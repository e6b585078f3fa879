#pragma once
// The seventh round's lane lines, strung by the director between its cores:
// each first shows a faint warning for 120 frames (counter -120..-1), then
// hurts while the director stays in states 70 and 71, then fades out over
// 60 frames (life counts the fade) and ends. A blue line also hits a player
// who is dashing.
//
// BOSS_MORVECORE_LINER runs straight between two cores' pictures, hit-tested
// as one capsule and drawn as eight glowing segments. BOSS_MORVECORE_LINER2
// runs from a core to a fixed height of the ring world, hit-tested as the
// vertical band at the core's x. BOSS_MORVECORE_TLINER crackles along the
// ring from one core to the next on its right, hit-tested as a band 10
// pixels either side of core A's height, across the ring's seam too.
//
// Cores are named by core number (row * 6 + column) and looked up through
// the director every frame; a line whose core is missing ends.
#include <array>
#include <cstdint>

#include "bosses/morvecore/morvecore_parts.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

class BOSS_MORVECORE;
class BOSS_MORVECORE_CORE;

// What the three kinds share: the director, the fade and the glow.
class MorvecoreLaneLine : public ESHOT_OBJ {
 public:
  ~MorvecoreLaneLine() override;

 protected:
  MorvecoreLaneLine(uint32_t hitSpriteCount, uint8_t blue, BOSS_MORVECORE* director, uint32_t word, int32_t power,
                    Knockback knockback);
  // The fade rule, first in every update: false once the line has ended.
  bool KeepsUp();
  BOSS_MORVECORE_CORE* CoreOf(int32_t number) const;
  // The cores at both ends; without either the line ends (false).
  bool FindEnds(int32_t numberA, int32_t numberB, const BOSS_MORVECORE_CORE*& a, const BOSS_MORVECORE_CORE*& b);
  // The alpha of the glow and the warning.
  float Alpha() const;
  // Alpha of the flashes at the ends.
  float FlashAlpha() const;
  bool Live() const { return counter >= 0 && life <= 0; }
  // The player's body reacts to this line (the words meet crosswise).
  bool MeetsPlayer() const;
  void StartGlows();
  // The eight segments along the line from a to b (k = 0 nearest b).
  void PlaceGlows(float ax, float ay, float bx, float by, float angle, float scaleA, float scaleB, float lengthDivisor);
  void SpawnEndFlash(float px, float py, float scale, float alpha) const;
  // The capsule from a to b with radius 4 s.
  void PlaceCapsule(float ax, float ay, float bx, float by, float s);

  ObjRef director;
  std::array<morvecore::OwnedSprite, 8> glows;
};

class BOSS_MORVECORE_LINER : public MorvecoreLaneLine {
 public:
  BOSS_MORVECORE_LINER(uint8_t blue, int32_t coreA, int32_t coreB, BOSS_MORVECORE* director);
  void Update() override;
  void TestContacts() override;

  int32_t coreA, coreB;
};

class BOSS_MORVECORE_LINER2 : public MorvecoreLaneLine {
 public:
  BOSS_MORVECORE_LINER2(uint8_t blue, int32_t core, float offsetX, float targetY, BOSS_MORVECORE* director);
  void Update() override;
  void TestContacts() override;

  int32_t core;
  float offsetX, targetY;
};

class BOSS_MORVECORE_TLINER : public MorvecoreLaneLine {
 public:
  BOSS_MORVECORE_TLINER(uint8_t blue, int32_t coreA, int32_t coreB, BOSS_MORVECORE* director);
  ~BOSS_MORVECORE_TLINER() override;
  void Update() override;
  void TestContacts() override;

  int32_t coreA, coreB;
  // The newest spark line's anchor, hung on the main sprite. Its effect
  // slot ends it by itself; the line frees it only while it is still that
  // anchor and still hung on the line.
  morvecore::OwnedSprite sparkAnchor;
};
