/*
 * Runs stage objects through complete frames against a parked player and motionless attacks. SetUp
 * puts the player out of the way, then a test spawns its objects and calls Frame. The update and
 * sprite steps come before the contact pass, so hits are judged on the positions of the same
 * frame. Targets that accept a hit call back into StillAttack, which counts them.
 */
#include "tests/objects/world_frame_fixture.h"

#include "core/world/collision_category.h"
#include "core/world/world_services.h"
#include "engine/sprite_draw.h"

namespace objectstest {

StillAttack::StillAttack(ATTACK_KIND attackKind, float worldX, float worldY, int32_t rehitInterval, float radius)
    : ATTACK_OBJ(1) {
  kind = attackKind;
  life = rehitInterval;
  power = 100;
  x = worldX;
  y = worldY;
  // Without a sprite the attack still exists but has no hit sprite to strike with.
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, 0.5f};
  nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), 300, attackKind == kAttackStamp ? kWordStamp : kWordAttack, 0);
  nobra::SpritePool[mainSprite].scale = {radius * at.scale, radius * at.scale};
  nobra::ComputeSpriteTransform(nobra::SpritePool[mainSprite], true);
}

void StillAttack::OnContact(OBJ_STATUS*, uint32_t, uint32_t) { ++answered; }

void ObjectsTest::SetUp() {
  StageObjects::SetUp();
  soundOnceBits = 0;
  errorFlag = 0;
  PlacePlayer(TileCentre(2), TileCentre(2));  // far from every test's objects
}

void ObjectsTest::PlacePlayer(float x, float y) {
  ResetPlayer();
  PutPlayerAt(x, y);
  p.moveBox.x = x;
  p.moveBox.y = y;
  nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
  picture.pos = nobra::SpritePool[kPlayerBody].pos;
  picture.collisionWord = kWordPlayerBody;
  nobra::ComputeSpriteTransform(picture, true);
}

StillAttack* ObjectsTest::Attack(ATTACK_KIND kind, float x, float y, int32_t rehitInterval, float radius) {
  return SpawnObject<StillAttack>(kind, x, y, rehitInterval, radius);
}

void ObjectsTest::Frame() {
  // Cleared each frame so that a sound limited to one start per frame can start again in the next.
  soundOnceBits = 0;
  UpdateWorld();
  nobra::UpdateSprites();
  nobra::FillSpriteVertices(nobra::kSpriteCount);
  RunContactPass();
}

}  // namespace objectstest
