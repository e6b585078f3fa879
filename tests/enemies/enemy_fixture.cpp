/*
 * Builds the state an enemy test starts from and steps it frame by frame. SetUp empties the global
 * tables, defines the sprites, loads the walled room and parks the player; tests then spawn
 * enemies and attacks and call Step. Each frame ends with the contact pass, after objects, sprites
 * and transforms are up to date, so a hit shows at once while the struck object's own update
 * answers it a frame later. World, map, player and sprite pool are globals shared by the tests, so
 * SetUp must reset them.
 */
#include "tests/enemies/enemy_fixture.h"

#include "core/input/buttons.h"
#include "core/map/map_data.h"
#include "core/map/map_hooks.h"
#include "core/resources/define_sprites.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "player/my_status.h"
#include "rooms/cell_objects.h"
#include "tests/support/map_fixture.h"

namespace enemytest {

namespace {

constexpr int32_t kDefHitPoint = 300;

void LoadWalledRoom(const CellObject* object = nullptr) {
  MapFileRecord room = maptest::EmptyRoom(kColumns, kRows);
  const MapCell solid{0, 1, 1, 0};
  for (int32_t c = 0; c < kColumns; ++c)
    for (int32_t r = kFloorRow; r < kRows; ++r)
      if (c < kPitColumn - 1 || c > kPitColumn + 1) maptest::CellAt(room, c, r) = solid;
  for (int32_t r = 6; r < kFloorRow; ++r) {
    maptest::CellAt(room, kLeftWall, r) = solid;
    maptest::CellAt(room, kRightWall, r) = solid;
  }
  maptest::CellAt(room, kBlockColumn, kBlockRow) = solid;
  maptest::RecordedHooks noPictures;
  // Code and creation hook must both be in place before LoadRecord reads the room. The code is cut
  // to eight bits, so 256 would become 0.
  if (object) {
    maptest::CellAt(room, object->column, object->row).object = static_cast<uint8_t>(object->code);
    mapHooks.createCellObject = CreateCellObject;
  }
  // A failed ASSERT here leaves only this helper; the calling SetUp or test runs on.
  ASSERT_TRUE(maptest::LoadRecord(gameMap, room));
}

void ComputeTransforms() {
  for (nobra::Sprite& s : nobra::SpritePool)
    if (s.active) nobra::ComputeSpriteTransform(s, true);
}

}  // namespace

// Returns 0 when the pool has no free sprite, so index 0 never names a real one. The radius is in
// world units and shrinks or grows with the ring's scale: 20 at a scale of 0.5 gives 10.
uint32_t MakeHitSprite(float worldX, float worldY, uint32_t word, float radius) {
  const int32_t index = nobra::AllocSprite();
  if (index == 0) return 0;
  const RingPoint at = gameMap.ProjectToRing(worldX, worldY);
  nobra::CurrentPos = {at.screenX, at.screenY, 0};
  nobra::InitSpriteAt(index, kDefHitPoint, word, 0);
  nobra::SpritePool[index].scale = {radius * at.scale, radius * at.scale};
  // Computed last, so that the hit shape includes the scale, and at once, so that contacts can be
  // tested without a Step.
  nobra::ComputeSpriteTransform(nobra::SpritePool[index], true);
  return static_cast<uint32_t>(index);
}

TestAttack::TestAttack(int32_t attackKind, int32_t attackPower, int32_t rehit, float worldX, float worldY, float radius)
    : ATTACK_OBJ(1) {
  kind = attackKind;
  power = attackPower;
  // An attack's life holds its re-hit delay, which the struck body takes over as its hitCooldown.
  life = rehit;
  x = worldX;
  y = worldY;
  mainSprite = hitSprites[0] =
      MakeHitSprite(worldX, worldY, attackKind == kAttackStamp ? kWordStamp : kWordAttack, radius);
  if (mainSprite == 0) alive = 0;
}

void EnemyTest::SetUp() {
  ClearWorld();
  objectSlotHint = 0;
  effectSlotHint = 0;
  soundOnceBits = 0;
  errorFlag = 0;
  nobra::ResetSpritePool();
  nobra::ResetSpriteDefs();
  DefineSprites();
  LoadWalledRoom();
  ClearSaveData(SaveData);
  InitNewGameData(SaveData);
  ResetPlayer();
  buttonsHeld = buttonsPressed = 0;
  // Out of everyone's way until a test puts him somewhere.
  PutPlayerBody(kColumns * 20, -400);
}

void EnemyTest::ReloadRoomWith(CellObject object) { LoadWalledRoom(&object); }

void EnemyTest::TearDown() {
  ClearWorld();
  ResetMapHooks();
  PlayerObject = nullptr;
}

void EnemyTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Lets sounds limited to one start a frame be heard again in the new frame.
    soundOnceBits = 0;
    UpdateWorld();
    nobra::UpdateSprites();
    ComputeTransforms();
    RunContactPass();
  }
}

void EnemyTest::StepWithPlayer(int frames) {
  for (int i = 0; i < frames; ++i) {
    soundOnceBits = 0;
    gamePlayer.Update();
    UpdateWorld();
    nobra::UpdateSprites();
    ComputeTransforms();
    RunContactPass();
  }
}

void EnemyTest::PutPlayerBody(float worldX, float worldY) {
  MY_STATUS& p = gamePlayer;
  // Hurt probe and move box keep their own positions and have to move along with him. Life and the
  // invulnerability and guard counts stay as they were.
  p.x = p.hurtProbe.x = p.moveBox.x = worldX;
  p.y = p.hurtProbe.y = p.moveBox.y = worldY;
  const RingPoint at = gameMap.ProjectToRing(worldX, worldY);
  nobra::Sprite& body = nobra::SpritePool[kPlayerBody];
  body.parent = 0;
  body.pos = {at.screenX, at.screenY, 10};
  body.collisionWord = kWordPlayerBody;
  nobra::ComputeSpriteTransform(body, true);
}

void EnemyTest::PlacePlayer(float worldX, float worldY) {
  PutPlayerBody(worldX, worldY);
  gamePlayer.jumpState = kJumpWaitRelease;
  gamePlayer.velocityY = 0;
  gamePlayer.platformSlot = -1;
}

int EnemyTest::Objects() const {
  int n = 0;
  // Counts occupied slots without looking at alive, so an ended object still counts until its slot
  // is emptied.
  for (OBJ_STATUS* o : OBJ_TABLE) n += o != nullptr;
  return n;
}

int EnemyTest::UsedEffects() const {
  int n = 0;
  for (const EffectSlot& s : EFFECT_SLOT) n += s.used;
  return n;
}

}  // namespace enemytest
