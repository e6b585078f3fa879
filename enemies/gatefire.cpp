#include "enemies/gatefire.h"

#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"

namespace {

constexpr int32_t kDefCore = 214;
constexpr int32_t kDefNozzle = 215;
constexpr int32_t kDefParts[2] = {216, 217};
constexpr int32_t kCoreLife = 600;
constexpr int32_t kCycle = 60;
constexpr int32_t kWreckFrames = 64;
constexpr int32_t kWreckBurstPeriod = 8;
constexpr float kPartX = -12;
constexpr float kPartY = 24;
constexpr float kNozzleX = 7;
constexpr float kNozzleY = 26;
constexpr float kNozzleDepth = 0.01f;
constexpr float kKick = 14;  // how far a nozzle jumps back when it fires
constexpr float kPuffX = 25;

float SideSign(int32_t nozzle) { return nozzle == 0 ? -1.0f : 1.0f; }

uint32_t StartChild(uint32_t parent, int32_t def, uint32_t word, nobra::Vec3 local) {
  const int32_t index = nobra::AllocSprite();
  if (index == 0) return 0;
  nobra::CurrentPos = local;
  nobra::InitSpriteAt(index, def, word, 1);
  nobra::SpritePool[index].parent = static_cast<int32_t>(parent);
  return static_cast<uint32_t>(index);
}

void SetColour(uint32_t sprite, nobra::ColorRGBA colour) {
  nobra::Sprite& s = nobra::SpritePool[sprite];
  s.color = colour;
  s.fadeFrames = 0;
}

// Local x of a nozzle at a frame of the cycle, counted from its own shot:
// 14 back in three frames, then out again over the rest of the cycle.
float NozzleX(int32_t sinceShot) {
  if (sinceShot < 3) return kNozzleX - kKick * static_cast<float>(sinceShot) / 3;
  return kNozzleX + static_cast<float>(sinceShot - (kCycle - 1)) * kKick / 56;
}

}  // namespace

ENE_GATEFIRE::ENE_GATEFIRE(float tileX, float tileY, int32_t orientation_, float rate_)
    : OBJ_STATUS(3), rate(rate_), orientation(orientation_) {
  life = kCoreLife;
  power = kEnemyBodyPower;
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kTileSize / 2;
  const bool alongRing = orientation % 2 == 0;
  halfWidth = alongRing ? 38 : 19;
  halfHeight = alongRing ? 19 : 38;
  if (!StartEnemySprite(*this, kDefCore, kWordEnemy, kDepthEnemyBody)) return;
  for (int32_t n = 0; n < 2; ++n) {
    partSprites[n] = StartChild(mainSprite, kDefParts[n], kWordEnemy, {kPartX, SideSign(n) * kPartY, 0});
    nozzleSprites[n] = StartChild(mainSprite, kDefNozzle, 0, {kNozzleX, SideSign(n) * kNozzleY, kNozzleDepth});
    hitSprites[1 + n] = partSprites[n];
    if (!partSprites[n] || !nozzleSprites[n]) {
      alive = 0;
      return;
    }
  }
  PlaceCore();
  // The first ball leaves from where the nozzle was last drawn, so the
  // nozzles must have been placed once before the first update.
  for (uint32_t sprite : {mainSprite, partSprites[0], partSprites[1], nozzleSprites[0], nozzleSprites[1]})
    nobra::ComputeSpriteTransform(nobra::SpritePool[sprite], true);
}

ENE_GATEFIRE::~ENE_GATEFIRE() {
  for (uint32_t sprite : nozzleSprites) nobra::FreeSprite(static_cast<int32_t>(sprite));
}

void ENE_GATEFIRE::Update() {
  if (life <= 0) {
    RunWreckDeath();
    return;
  }
  RunFlashes();
  x += orientation % 2 == 0 ? rate : 0;
  y += orientation % 2 == 0 ? 0 : rate;
  const BoxMapHit wall = CollideBoxWithMap(*this, CHIP_ENEMY);
  if (wall.hit) {
    rate = -rate;
    if (orientation % 2 == 0)
      x += wall.pushOutX;
    else
      y += wall.pushOutY;
  }
  x = WrapIntoRing(x, static_cast<float>(RingCircumference()));
  PlaceCore();
  if (counter == 0) FireFrom(0);
  if (counter == kCycle / 2) FireFrom(1);
  MoveNozzles();
  counter = (counter + 1) % kCycle;
}

// The core at the ring projection, turned by its orientation; 0 and 3 are
// mirrored, and the parts and nozzles follow as its children.
void ENE_GATEFIRE::PlaceCore() {
  nobra::Sprite& core = nobra::SpritePool[mainSprite];
  const RingPoint at = ProjectToRing(x, y);
  core.pos = {at.screenX, at.screenY, kDepthEnemyBody};
  SetSpriteAngle(core, at.angle + static_cast<float>(orientation) * kPi / 2 - kPi / 2);
  const bool mirrored = orientation == 0 || orientation == 3;
  core.scale = {at.scale, mirrored ? -at.scale : at.scale};
}

void ENE_GATEFIRE::RunFlashes() {
  if (flashFrames[0] != 0) {
    TintHitFlash(mainSprite, flashFrames[0]);
    flashFrames[0] -= 1;
  }
  for (int32_t n = 0; n < 2; ++n) {
    int32_t& flash = flashFrames[1 + n];
    if (flash == 0) continue;
    // A part flashes blue where the core would flash red.
    SetColour(partSprites[n], (flash & 0x2) ? nobra::ColorRGBA{0, 0, 1, 1} : nobra::ColorRGBA{1, 1, 1, 1});
    TintHitFlash(nozzleSprites[n], flash);
    flash -= 1;
  }
}

void ENE_GATEFIRE::FireFrom(int32_t nozzle) {
  const nobra::Sprite& from = nobra::SpritePool[nozzleSprites[nozzle]];
  const float heading = nobra::SpritePool[mainSprite].angle + kPi / 2;
  SpawnObject<ENE_GATEFIRE_SHOT>(from.world.m[3][0], from.world.m[3][1], heading);
  SpawnMuzzlePuff(mainSprite, kPuffX, SideSign(nozzle) * kNozzleY, 128 / 255.0f);
}

void ENE_GATEFIRE::MoveNozzles() {
  nobra::SpritePool[nozzleSprites[0]].pos.x = NozzleX(counter);
  nobra::SpritePool[nozzleSprites[1]].pos.x = NozzleX((counter + kCycle / 2) % kCycle);
}

// Bursts every 8 frames while the core, parts and nozzles fade to black;
// nothing touches it meanwhile.
void ENE_GATEFIRE::RunWreckDeath() {
  if (!(state & kStateBursting)) {
    counter = 0;
    state |= kStateBursting;
  }
  if (counter % kWreckBurstPeriod == 0) SpawnWreckBurst(*this);
  counter += 1;
  hitCooldown.fill(1);
  flashFrames.fill(0);
  if (counter == 1)
    for (uint32_t sprite : {mainSprite, partSprites[0], partSprites[1], nozzleSprites[0], nozzleSprites[1]})
      nobra::SetSpriteColorAt(static_cast<int32_t>(sprite), {1, 1, 1, 1}, kWreckFrames, nobra::ColorRGBA{0, 0, 0, 1});
  if (counter == kWreckFrames) alive = 0;
}

void ENE_GATEFIRE::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  if (!other) return;
  int32_t i = 0;
  while (i < 3 && hitSprites[i] != ownSprite) ++i;
  if (i == 3) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & kCatPlayerBody) {
    life -= other->power;
    flashFrames[i] = kHitFlashLength;
  }
  if (!(categories & kCatPlayerAttack) || hitCooldown[i] != 0) return;
  flashFrames[i] = kHitFlashLength;
  hitCooldown[i] = other->life;
  if (i == 0)
    life -= other->power * DamageTimes(DamageRule::kLotus, other->attackKind());
  else
    StartGuardedSound(kSeDeflect, kOnceDeflect);
}

// Each part keeps its own cooldown, so one attack may strike the core and a
// part in the same frame.
void ENE_GATEFIRE::TestContacts() {
  for (int32_t i = 0; i < 3; ++i) {
    if (hitCooldown[i] != 0) {
      hitCooldown[i] -= 1;
      continue;
    }
    TestSpriteAgainstPlayer(*this, hitSprites[i], ContactReply::Both);
    TestSpriteAgainstObjects(*this, hitSprites[i], ContactReply::Both);
  }
}
