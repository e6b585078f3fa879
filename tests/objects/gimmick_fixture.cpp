/*
 * Builds rooms from rows of text and drives the player and the objects in them frame by frame.
 * SetUp loads the open room and places the player; a test may then load other rows, after which it
 * must call Place again, add Strike and Target objects, and advance with Step or Run. Step
 * computes the sprites' vertices before the contact pass, so contacts are judged on where things
 * stand in that same frame. The held buttons carry over from one Step to the next until Place
 * clears them.
 */
#include "tests/objects/gimmick_fixture.h"

#include "core/input/buttons.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "engine/sprite_draw.h"
#include "tests/support/map_fixture.h"

namespace gimmicktest {

namespace {

uint32_t HitCircle(uint32_t word, float worldX, float worldY, float radius) {
  const int32_t index = nobra::AllocSprite();
  nobra::InitSpriteAt(index, 300, word, 1);
  const RingPoint at = ProjectToRing(worldX, worldY);
  nobra::Sprite& s = nobra::SpritePool[index];
  s.pos = {at.screenX, at.screenY, 0.5f};
  // The radius is scaled by the ring's projection at that point, so the circle keeps its size in
  // world units wherever it lies.
  s.scale = {radius * at.scale, radius * at.scale};
  nobra::ComputeSpriteTransform(s, true);
  return static_cast<uint32_t>(index);
}

}  // namespace

RoomRows OpenRoom() {
  RoomRows rows(12, std::string(30, '.'));
  rows[10] = rows[11] = std::string(30, '#');
  return rows;
}

Strike::Strike(ATTACK_KIND k, float worldX, float worldY, float radius, int32_t frames) : ATTACK_OBJ(1) {
  kind = k;
  framesToLive = frames;
  life = 10;
  power = 100;
  x = worldX;
  y = worldY;
  mainSprite = hitSprites[0] = HitCircle(k == kAttackStamp ? kWordStamp : kWordAttack, worldX, worldY, radius);
}

void Strike::Update() {
  // With a count of 1 the first update leaves the strike alive for that frame's contact pass, and
  // the second ends it.
  if (framesToLive-- <= 0) alive = 0;
}

Target::Target(uint32_t word, float worldX, float worldY, float radius) : OBJ_STATUS(1) {
  x = worldX;
  y = worldY;
  mainSprite = hitSprites[0] = HitCircle(word, worldX, worldY, radius);
}

void GimmickTest::SetUp() {
  StageObjects::SetUp();
  SCREEN_QUAKE = {};
  CAMERA_TARGET = {};
  darknessOn = 0;
  errorFlag = 0;
  LoadRoom(OpenRoom());
  Place(TileX(2), kStandY);
}

void GimmickTest::LoadRoom(const RoomRows& rows) {
  for (const std::string& row : rows) ASSERT_EQ(row.size(), rows[0].size());
  maptest::RecordedHooks noPictures;  // the room's pictures are not needed
  ASSERT_TRUE(maptest::LoadRecord(gameMap, maptest::RoomFromRows(rows)));
}

void GimmickTest::Place(float x, float y) {
  ResetPlayer();
  p.x = p.hurtProbe.x = p.moveBox.x = x;
  p.y = p.hurtProbe.y = p.moveBox.y = y;
  p.jumpState = kJumpWaitRelease;
  p.velocityY = 0;
  p.platformSlot = -1;
  previousHeld_ = 0;
  // Sprites where the player stands, before any object tests against them.
  p.Update();
  nobra::FillSpriteVertices(nobra::kSpriteCount);
}

void GimmickTest::Step(uint32_t held) {
  buttonsHeld = held;
  // A button counts as pressed only in the first of several steps that hold it. A second press
  // needs a step without it in between.
  buttonsPressed = held & ~previousHeld_;
  previousHeld_ = held;
  soundOnceBits = 0;
  p.Update();
  UpdateWorld();
  nobra::UpdateSprites();
  nobra::FillSpriteVertices(nobra::kSpriteCount);
  RunContactPass();
  SaveData.playFrames += 1;
}

void GimmickTest::Run(int frames, uint32_t held) {
  for (int i = 0; i < frames; ++i) Step(held);
}

}  // namespace gimmicktest
