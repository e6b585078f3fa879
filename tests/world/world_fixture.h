#pragma once
// A clean world for each test: empty tables with their hints at 0, a fresh
// sprite pool, an empty room of 50 x 16 tiles (a ring of 2000 pixels), and a probe object class
// that records what happens to it.
#include <gtest/gtest.h>

#include <vector>

#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "tests/support/headless_platform.h"
#include "tests/support/map_fixture.h"
#include "tests/support/sound_log.h"

namespace worldtest {

// Definition with a hit circle of radius 10 (at scale 1).
constexpr int32_t kDefHit = 1;

struct Contact {
  OBJ_STATUS* other;
  uint32_t own;
  uint32_t theirs;
};

// Everything the probes did, in order.
struct Log {
  int destroyed = 0;
  int updates = 0;
  std::vector<float> xAtDeath;
};
inline Log probeLog;

class Probe : public OBJ_STATUS {
 public:
  explicit Probe(uint32_t hits = 0) : OBJ_STATUS(hits) {}
  ~Probe() override {
    ++probeLog.destroyed;
    probeLog.xAtDeath.push_back(x);
  }
  void Update() override {
    ++probeLog.updates;
    ++updates;
    if (endInUpdate) alive = 0;
  }
  void OnContact(OBJ_STATUS* other, uint32_t own, uint32_t theirs) override {
    contacts.push_back({other, own, theirs});
  }
  int32_t* hitCooldown() override { return &cooldown; }

  bool endInUpdate = false;
  int updates = 0;
  int32_t cooldown = 0;
  std::vector<Contact> contacts;
};

// A sprite of definition kDefHit at (x, y) with its hit shape computed.
inline int32_t MakeHitSprite(float x, float y, uint32_t word) {
  int32_t i = nobra::AllocSprite();
  nobra::CurrentPos = {x, y, 0};
  nobra::InitSpriteAt(i, kDefHit, word, 1);
  nobra::ComputeSpriteTransform(nobra::SpritePool[i], true);
  return i;
}

class World : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearWorld();
    nobra::ResetSpritePool();
    nobra::ResetSpriteDefs();
    nobra::SpriteDefTable[kDefHit].hitRadius = 10;
    {
      maptest::RecordedHooks noPictures;  // the room's pictures are not needed
      ASSERT_TRUE(maptest::LoadRecord(gameMap, maptest::EmptyRoom(50, 16)));
    }
    objectSlotHint = 0;
    effectSlotHint = 0;
    soundOnceBits = 0;
    probeLog = {};
  }
  void TearDown() override { ClearWorld(); }

  int UsedEffects() const {
    int n = 0;
    for (const EffectSlot& s : EFFECT_SLOT) n += s.used;
    return n;
  }
  int Objects() const {
    int n = 0;
    for (OBJ_STATUS* o : OBJ_TABLE) n += o != nullptr;
    return n;
  }
  void FillObjectTable() {
    for (int i = 0; i < kObjectSlotCount; ++i) ASSERT_NE(SpawnObject<Probe>(), nullptr);
  }

  test::HeadlessPlatform env;
  test::SoundLog sounds;
};

}  // namespace worldtest
