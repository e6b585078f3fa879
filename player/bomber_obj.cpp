/*
 * Runs the sun blast on one countdown: the constructor takes two sprites, an unseen anchor that
 * follows the player and the sun attached to it, and Update compares the counter with fixed values
 * to gather light, strike, mark chips and leave an afterglow. The player record is both input and
 * output: its position is read each frame, its actionFrames can end the gathering, and its sein
 * pays at the blast. Whoever spawns the object must have actionFrames set by the first Update, or
 * that update ends it.
 */
#include "player/bomber_obj.h"

#include <algorithm>
#include <cmath>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "player/item_effects.h"
#include "player/my_status.h"
#include "player/player_sounds.h"
#include "player/weapon_starts.h"

namespace {

constexpr int32_t kSePower = 27;
constexpr int32_t kSeFlash = 44;
constexpr int32_t kSunBlastCost = 100;
constexpr int32_t kRehit = 4;
constexpr int32_t kPowerGathering = 30;
constexpr int32_t kPowerBlast = 300;
constexpr int32_t kPowerFall = 40;
constexpr int32_t kPowerLast = 10;
constexpr float kRaise = 5;  // the sequence stands this far above the player's centre

constexpr int32_t kDefParticle = 308;
constexpr int32_t kDefColumn = 335;
constexpr int32_t kDefSun = 359;
constexpr int32_t kParticlesPerFrame = 10;

// Light falling inward from up to 90 pixels around the player.
constexpr InwardFall kGathering{60, kDefParticle, 90, 0.2f, 3600, 0.4f, 2, 5};

// Every breakable and seal chip of the room, wherever it lies.
void MarkEveryChip() {
  // Does not stop at the first chip, and replaces the kind of a seal that is already marked; only
  // the low 16 flag bits survive. With kind 7 a breakable chip's timer becomes (7 << 16) + 65535 =
  // 524287.
  for (int32_t i = 0; i < gameMap.frontCount; ++i) {
    MAP_CHIP& chip = gameMap.frontChips[static_cast<size_t>(i)];
    if (chip.flags & CHIP_BREAKABLE) chip.timer = static_cast<int32_t>((kAttackSunBlast << 16) + 0xffff);
    if (chip.flags & CHIP_SEAL) chip.flags = (static_cast<uint32_t>(kAttackSunBlast) << 16) | (chip.flags & 0xffffu);
  }
}

}  // namespace

BOMBER_OBJ::BOMBER_OBJ() : ATTACK_OBJ(1) {
  const MY_STATUS& p = gamePlayer;
  life = kRehit;
  power = kPowerGathering;
  counter = kSunBlastFrames;
  x = p.x;
  y = p.y - kRaise;
  kind = kAttackSunBlast;
  nobra::Sprite* m = StartMainSprite(*this, 0, 1, 0);
  if (!m) return;
  m->color.a = 0;

  const int32_t sunIndex = nobra::AllocSprite();
  if (sunIndex == 0) {
    alive = 0;
    return;
  }
  // Slot 0 gets the sun rather than the main sprite, which here only carries the position, so it
  // is the sun that strikes.
  hitSprites[0] = static_cast<uint32_t>(sunIndex);
  nobra::Sprite& sun = nobra::SpritePool[static_cast<size_t>(sunIndex)];
  nobra::CurrentPos = {0, 0, 0.2f};
  nobra::InitSprite(sun, kDefSun, 0, 1);
  sun.parent = static_cast<int32_t>(mainSprite);
  SetSpriteAngle(sun, m->angle);
  nobra::SetSpriteScale(sun, nobra::Vec2{0.01f, 0.01f}, nobra::Vec2{1.0f / 1200, 1.0f / 1200}, nobra::Vec2{0.1f, 0.1f});
  SetAdditive(sun);
}

void BOMBER_OBJ::Update() {
  MY_STATUS& p = gamePlayer;
  const int32_t c = counter;
  const auto main = static_cast<int32_t>(mainSprite);
  nobra::Sprite& m = nobra::SpritePool[mainSprite];
  nobra::Sprite& s = nobra::SpritePool[hitSprites[0]];
  x = p.x;
  y = p.y - kRaise;
  PlaceOnRing(m, x, y, 0);

  // Only a knock-back ends the action this early; nothing has been spent.
  if (c > kSunBlastBlast && p.actionFrames == 0) alive = 0;

  if (c == kSunBlastFrames) {
    PlayPlayerSound(kSePower);
    SpawnGatheringColumn(main);  // its light keeps the column's blend
  }
  // Runs at counters 180 to 121, 60 frames with 10 particles each, so up to 600 are started; the
  // last ones live 60 frames and end about when the blast begins.
  if (c > kSunBlastGatherEnd) SpawnInwardFall(main, kParticlesPerFrame, kGathering);

  if (c == kSunBlastBlast) {
    PlayPlayerSound(kSeFlash);
    // The disc darkens what lies behind it by its own colour (red shows as
    // cyan); its copy inverts the screen under it.
    s.collisionWord = kWordAttack;
    s.pos = {0, 0, 0.99f};
    nobra::SetSpriteColor(s, {192.0f / 255.0f, 0, 0, 1}, 0);
    s.srcBlend = nobra::kBlendZero;
    s.dstBlend = nobra::kBlendInvSrcColor;
    nobra::SetSpriteScale(s, nobra::Vec2{0.1f, 0.1f}, nobra::Vec2{1, 1}, nobra::Vec2{100, 100});
    // Copied after the new scale is set, so that the copy grows together with the disc; its own
    // colour and blend have to follow the copying, which would overwrite them.
    if (nobra::Sprite* copy = SpawnEffectCopy(60, static_cast<int32_t>(hitSprites[0]))) {
      copy->pos.z = 0.01f;
      nobra::SetSpriteColor(*copy, {1, 1, 1, 1}, 0);
      copy->srcBlend = nobra::kBlendInvDestColor;
      copy->dstBlend = nobra::kBlendInvSrcColor;
    }
    p.sein = std::max(0, p.sein - kSunBlastCost);
    power = kPowerBlast;
    if (nobra::Sprite* light = SpawnAttachedLight(kDefColumn, main, {0, 0, 0.1f - m.pos.z})) {
      light->scale = {10, 10};
      nobra::FadeSpriteAlpha(*light, 60, kHalfBright, 0);
      light->lifetime = 120;
    }
  }
  // From 300 the power goes 260, 220, 180, 140, 100, 60, 20 and then stays at 10. A value of 50 or
  // more can lose 40 without dropping below 10.
  if (c < kSunBlastBlast) power = power >= 50 ? std::min(power - kPowerFall, kPowerBlast) : kPowerLast;
  if (c == kSunBlastMarkChips) MarkEveryChip();
  // In the disc's blend, white takes away all the colour behind it instead of only part of the
  // red.
  if (c == kSunBlastWhiten) nobra::SetSpriteColor(s, s.color, 20, nobra::ColorRGBA{1, 1, 1, 1});
  if (c == 1) {
    // A separate effect, so it outlives the object by its 60 frames and stays where the player
    // last stood. The main sprite's alpha is 0, so the fade must set its own start of 1.
    if (nobra::Sprite* after = SpawnEffectCopy(60, main)) {
      nobra::SetSpriteDef(*after, kDefSun);
      after->pos.z = 0.1f;
      after->scale = {100 * m.scale.x, 100 * m.scale.y};
      nobra::FadeSpriteAlpha(*after, 60, 1, 0);
      SetAdditive(*after);
    }
    alive = 0;
  }
  --counter;
}

void SpawnSunBlast() { SpawnObject<BOMBER_OBJ>(); }
