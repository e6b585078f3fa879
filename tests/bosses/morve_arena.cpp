/*
 * Sets up a plain ring map for the final fight and lets its tests place the player, make the boss
 * and strike him. SetUp loads the map before it places the player, because PutPlayer takes the
 * sizes of his sprites from the map's ring projection. SpawnBoss and Strike run one frame apiece,
 * which a test counting frames has to include.
 */
#include "tests/bosses/morve_arena.h"

#include <string>
#include <vector>

#include "bosses/morve/morve_parts.h"
#include "core/map/map_data.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/support/map_fixture.h"

namespace bosstest {

void MorveTest::SetUp() {
  EnemyTest::SetUp();
  std::vector<std::string> rows;
  for (int32_t r = 0; r < kMorveRows; ++r)
    rows.emplace_back(kMorveColumns, r == kMorvePlatformRow ? '-' : r == kMorveRows - 1 ? '#' : '.');
  maptest::RecordedHooks noPictures;
  ASSERT_TRUE(maptest::LoadRecord(gameMap, maptest::RoomFromRows(rows)));
  morve::SetFinalFightStage(3);
  // The boss cuts them when it is made; its attacks are tested without it.
  morve::DefineMorveSprites();
  PutPlayer(kMorvePlayerX, kMorveStandingY);
}

void MorveTest::PutPlayer(float worldX, float worldY) {
  PutPlayerBody(worldX, worldY);
  // Sized by the ring as the player's own update sizes them.
  const RingPoint at = gameMap.ProjectToRing(worldX, worldY);
  nobra::Sprite& body = nobra::SpritePool[kPlayerBody];
  body.scale = {13 * at.scale, 13 * at.scale};
  nobra::ComputeSpriteTransform(body, true);
  nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
  picture.active = 1;
  picture.pos = body.pos;
  picture.scale = {at.scale, at.scale};
  gamePlayer.ringAngle = at.angle;
  gamePlayer.ringScale = at.scale;
}

BOSS_MORVE* MorveTest::SpawnBoss(float worldX, float worldY) {
  auto* boss = SpawnObject<BOSS_MORVE>();
  EXPECT_NE(boss, nullptr);
  if (!boss) return nullptr;
  // The phase is replaced before the frame below runs, so that frame places the boss without
  // starting a phase.
  boss->fightPhase = kNoPhase;
  boss->x = worldX;
  boss->y = worldY;
  Step();
  return boss;
}

// Life is read before the blow and again after one frame, so a fall from 100 to 90 returns 10 and
// an unharmed boss returns 0.
int32_t MorveTest::Strike(BOSS_MORVE& boss, int32_t kind, int32_t power, int32_t rehit) {
  boss.hitCooldown = 0;
  const int32_t before = boss.life;
  auto* attack = SpawnObject<enemytest::TestAttack>(kind, power, rehit, boss.x, boss.y);
  Step();
  if (attack) attack->alive = 0;
  return before - boss.life;
}

}  // namespace bosstest
