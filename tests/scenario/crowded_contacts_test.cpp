// Crowded rooms played twice from the same start, once with the contact
// index and once with the full walk of the object table: every frame must
// end in the same world, down to the random stream. Room 100 with a crowd of
// eyes tests the contact pass; the core fight's blue round, whose beams test
// their contacts step by step as they move, tests the world update.
#include <gtest/gtest.h>

#include <cstring>
#include <typeinfo>
#include <vector>

#include "bosses/morvecore/morvecore.h"
#include "bosses/morvecore/morvecore_blue.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/contact_index.h"
#include "core/world/obj_table.h"
#include "enemies/eye.h"
#include "engine/sprite.h"
#include "game/app/scenes.h"
#include "platform/crt_random.h"
#include "player/my_status.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/game_program.h"
#include "tests/support/keys.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kFrames = 300;
constexpr int kEyes = 400;

struct Digest {
  uint64_t h = 1469598103934665603ull;
  template <class T>
  void add(const T& v) {
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
  }
};

// Every object's class and fields, every live sprite's place and shape, the
// player and the random stream.
uint64_t WorldDigest() {
  Digest d;
  for (int32_t slot = 0; slot < kObjectSlotCount; ++slot) {
    const OBJ_STATUS* o = OBJ_TABLE[static_cast<size_t>(slot)];
    if (!o) continue;
    d.add(slot);
    d.add(typeid(*o).hash_code());
    for (auto v : {o->life, o->power, o->counter, o->state}) d.add(v);
    d.add(o->alive);
    d.add(o->x);
    d.add(o->y);
  }
  nobra::ForEachActiveSprite(1, nobra::kSpriteCount, [&](int32_t i) {
    const nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(i)];
    d.add(i);
    d.add(s.pos.x);
    d.add(s.pos.y);
    d.add(s.defIndex);
    d.add(s.collisionWord);
  });
  d.add(gamePlayer.x);
  d.add(gamePlayer.y);
  d.add(gamePlayer.life);
  d.add(platform::crtRandState());
  return d.h;
}

struct Play {
  std::vector<uint64_t> digests;
  int eyesLeft = 0;
  int playerHits = 0;
};

Play PlayCrowdedRoom(bool indexed) {
  Play play;
  test::GameProgram program;
  if (!program.start()) return play;
  program.enterNewGame();
  if (!program.stepThroughEntry()) return play;
  SetContactIndexEnabled(indexed);

  // Eyes round the whole ring on the rows above the start floor.
  for (int i = 0; i < kEyes; ++i) {
    const float column = static_cast<float>(i % gameMap.columns);
    const float row = static_cast<float>(36 - (i / gameMap.columns) % 12);
    SpawnObject<ENE_EYE>(column, row, i % 2);
  }
  test::InputScript script;
  const int now = program.framesRun();
  for (int k = 0; k < kFrames; k += 80) {
    script.hold(now + k, 40, test::kDikLeft);
    script.hold(now + k + 40, 40, test::kDikRight);
  }
  for (int k = 0; k < kFrames; k += 9) script.hold(now + k, 1, test::kDikAttack);
  for (int k = 0; k < kFrames; k += 50) script.hold(now + k, 8, test::kDikJump);

  for (int frame = 0; frame < kFrames; ++frame) {
    // A fan of attacks of every kind round the player, over the eyes that
    // come at him.
    if (frame % 10 == 0) {
      for (int k = -4; k <= 4; ++k) {
        test::SpawnAttack({.kind = static_cast<ATTACK_KIND>(1 + (k + 4 + frame / 10) % 8),
                           .x = gamePlayer.x + static_cast<float>(k) * 40,
                           .y = gamePlayer.y - static_cast<float>(k * k) * 10,
                           .frames = 6,
                           .power = 1000});
      }
    }
    const int32_t life = gamePlayer.life = gamePlayer.lifeMax = 100000;
    if (program.stepFrames(1, script) != 1 || sceneId != kSceneGameFrame) break;
    play.playerHits += gamePlayer.life < life;
    play.digests.push_back(WorldDigest());
  }
  play.eyesLeft = test::CountObjects<ENE_EYE>();
  SetContactIndexEnabled(true);
  return play;
}

struct BeamPlay {
  std::vector<uint64_t> digests;
  int beamFrames = 0;
  int playerHits = 0;
};

// The variant fight brought straight to its blue round in room 504, the
// player running to and fro under the beams.
BeamPlay PlayBlueRound(bool indexed) {
  constexpr int kBlueIntro = 50;
  constexpr int kBeamFrames = 320;
  BeamPlay play;
  test::GameProgram program;
  if (!program.start()) return play;
  program.enterNewGame(504, 2, 16);
  SaveData.byte(kSaveBytePowerOn) = 1;
  // The room's own director, sent to the blue round in the frame the room
  // is loaded, before its wait has turned the cores.
  constexpr int kEntryFrames = 47;
  BOSS_MORVECORE* director = nullptr;
  const auto made = [&director] {
    const std::vector<BOSS_MORVECORE*> found = test::FindObjects<BOSS_MORVECORE>();
    director = found.size() == 1 ? found[0] : nullptr;
    return director != nullptr;
  };
  const int entering = program.framesRun();
  if (!program.stepUntil(made, kEntryFrames)) return play;
  director->fightState = kBlueIntro;
  program.stepFrames(kEntryFrames - (program.framesRun() - entering));
  if (sceneId != kSceneGameFrame) return play;
  SetContactIndexEnabled(indexed);
  test::InputScript script;
  const int now = program.framesRun();
  for (int k = 0; k < kBeamFrames; k += 60) {
    script.hold(now + k, 30, test::kDikLeft);
    script.hold(now + k + 30, 30, test::kDikRight);
  }
  for (int frame = 0; frame < kBeamFrames; ++frame) {
    const int32_t life = gamePlayer.life = gamePlayer.lifeMax = 100000;
    if (program.stepFrames(1, script) != 1 || sceneId != kSceneGameFrame) break;
    play.playerHits += gamePlayer.life < life;
    play.beamFrames += test::CountObjects<BOSS_MORVECORE_B_SHOT>() > 0;
    play.digests.push_back(WorldDigest());
  }
  SetContactIndexEnabled(true);
  return play;
}

TEST(CrowdedContacts, TheIndexedPassPlaysFrameForFrameAsTheFullWalk) {
  const Play full = PlayCrowdedRoom(false);
  const Play indexed = PlayCrowdedRoom(true);
  ASSERT_EQ(full.digests.size(), static_cast<size_t>(kFrames));
  ASSERT_EQ(indexed.digests.size(), full.digests.size());
  for (size_t f = 0; f < full.digests.size(); ++f) ASSERT_EQ(indexed.digests[f], full.digests[f]) << "frame " << f;
  // The crowd really fought.
  EXPECT_LT(full.eyesLeft, kEyes - 20);
  EXPECT_GT(full.playerHits, 0);
  EXPECT_EQ(indexed.eyesLeft, full.eyesLeft);
}

TEST(CrowdedContacts, BeamsTestingThemselvesInTheUpdatePlayAsWithTheFullWalk) {
  const BeamPlay full = PlayBlueRound(false);
  const BeamPlay indexed = PlayBlueRound(true);
  ASSERT_FALSE(full.digests.empty());
  ASSERT_EQ(indexed.digests.size(), full.digests.size());
  for (size_t f = 0; f < full.digests.size(); ++f) ASSERT_EQ(indexed.digests[f], full.digests[f]) << "frame " << f;
  EXPECT_GT(full.beamFrames, 100);
  EXPECT_GT(full.playerHits, 0);
}

}  // namespace
