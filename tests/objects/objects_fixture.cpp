/*
 * Steps stage objects frame by frame in an empty ring room, with a new game's save data and the
 * player wherever a test puts him. SetUp rebuilds the shared globals, since the world, sprite
 * pool, map and save data outlive a single test. A test then places the player, spawns objects and
 * calls Frame, which updates the world, prepares the sprites and runs the contact pass last.
 * StillAttack is a strike that stays put and counts its contacts in answered.
 */
#include "tests/objects/objects_fixture.h"

#include "core/map/map_hooks.h"
#include "core/resources/define_sprites.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "engine/sprite_draw.h"
#include "tests/support/map_fixture.h"

namespace objectstest {

StillAttack::StillAttack(ATTACK_KIND attackKind, float worldX, float worldY, int32_t rehitInterval, float radius)
    : ATTACK_OBJ(1) {
  kind = attackKind;
  life = rehitInterval;
  power = 100;
  x = worldX;
  y = worldY;
  // Without a sprite the attack is left with no hit shape.
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, 0.5f};
  nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), 300, attackKind == kAttackStamp ? kWordStamp : kWordAttack, 0);
  nobra::SpritePool[mainSprite].scale = {radius * at.scale, radius * at.scale};
  // The transform is worked out at once, so the hit shape matches the position and scale before
  // the first frame.
  nobra::ComputeSpriteTransform(nobra::SpritePool[mainSprite], true);
}

void StillAttack::OnContact(OBJ_STATUS*, uint32_t, uint32_t) { ++answered; }

void ObjectsTest::SetUp() {
  ClearWorld();
  objectSlotHint = 0;
  effectSlotHint = 0;
  nobra::ResetSpritePool();
  nobra::ResetSpriteDefs();
  DefineSprites();
  ClearSaveData(SaveData);
  InitNewGameData(SaveData);
  soundOnceBits = 0;
  errorFlag = 0;
  {
    maptest::RecordedHooks noPictures;  // the room's pictures are not needed
    ASSERT_TRUE(maptest::LoadRecord(gameMap, maptest::EmptyRoom(50, 16)));
  }
  // Placing him projects a world point onto the ring, so the room has to be loaded first.
  PlacePlayer(TileCentre(2), TileCentre(2));  // far from every test's objects
}

void ObjectsTest::TearDown() {
  ClearWorld();
  ResetMapHooks();
}

void ObjectsTest::PlacePlayer(float x, float y) {
  ResetPlayer();
  p.x = p.hurtProbe.x = p.moveBox.x = x;
  p.y = p.hurtProbe.y = p.moveBox.y = y;
  const RingPoint at = ProjectToRing(x, y);
  for (int32_t sprite : {kPlayerPicture, kPlayerBody}) {
    nobra::Sprite& s = nobra::SpritePool[sprite];
    // The depth is kept, and only the screen position moves.
    s.pos = {at.screenX, at.screenY, s.pos.z};
    s.collisionWord = kWordPlayerBody;
    nobra::ComputeSpriteTransform(s, true);
  }
}

StillAttack* ObjectsTest::Attack(ATTACK_KIND kind, float x, float y, int32_t rehitInterval, float radius) {
  return SpawnObject<StillAttack>(kind, x, y, rehitInterval, radius);
}

void ObjectsTest::Frame() {
  soundOnceBits = 0;
  UpdateWorld();
  nobra::UpdateSprites();
  nobra::FillSpriteVertices(nobra::kSpriteCount);
  RunContactPass();
}

}  // namespace objectstest
