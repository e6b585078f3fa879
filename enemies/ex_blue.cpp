/*
 * Drives a turret that attacks cannot destroy, since OnContact never touches life. The constructor
 * keeps the shot kind in state, so the shared state bits are not used here, and the firing phase
 * in counter. A struck turret gets a negative flashFrames, which Update counts back up to 0 while
 * the glow, or without one the body, flickers. Fire runs last, from the place just moved to.
 */
#include "enemies/ex_blue.h"

#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/ex_enemy_parts.h"
#include "engine/sprite.h"

namespace {

constexpr int32_t kDefBlue = 516;
constexpr int32_t kDefGlow = 366;
constexpr int32_t kDefFlash = 306;
constexpr int32_t kBlueLife = 200;
constexpr int32_t kFirePeriod = 60;
constexpr int32_t kFlashFrames = 16;
constexpr float kFlashSize = 3.5f;

}  // namespace

ENE_EXBLUE::ENE_EXBLUE(float tileX, float tileY, float vx, float vy, float direction, int32_t firstCounter,
                       int32_t shotKind)
    : WithHitTimers<OBJ_STATUS>(1), vx(vx), vy(vy), shotDirection(direction) {
  // Update adds 1 before it tests, so a first counter of 45 fires on the 15th update and 0 on the
  // 60th.
  counter = firstCounter;
  state = shotKind;
  if (!StartExBody(*this, tileX, tileY, kDefBlue, kWordEnemy, kBlueLife)) return;
  const int32_t glow = nobra::AllocSprite();
  if (glow == 0) return;
  glowSprite = static_cast<uint32_t>(glow);
  // InitSpriteAt takes its place from CurrentPos, so this comes first; with the body as parent the
  // glow lies 0.01 in front of it.
  nobra::CurrentPos = {0, 0, -0.01f};
  nobra::InitSpriteAt(glow, kDefGlow, 0, 1);
  nobra::Sprite& g = nobra::SpritePool[glow];
  g.parent = static_cast<int32_t>(mainSprite);
  nobra::SetSpriteColor(g, {1, 1, 1, 0.3f}, 0, nobra::ColorRGBA{1, 1, 1, 0.3f});
  g.scale = {1.5f, 1.5f};
  SetAdditive(g);
}

ENE_EXBLUE::~ENE_EXBLUE() { nobra::FreeSprite(static_cast<int32_t>(glowSprite)); }

void ENE_EXBLUE::Update() {
  // It is not pushed out of what it meets: the turned velocity carries it
  // back.
  x += vx;
  if (CollideBoxWithMap(*this, CHIP_ENEMY).hit) vx = -vx;
  y += vy;
  if (CollideBoxWithMap(*this, CHIP_ENEMY).hit) vy = -vy;
  PlaceExBody(*this);
  if (flashFrames < 0) {
    if (glowSprite != 0) {
      // Ends additive, as the glow was made.
      nobra::Sprite& g = nobra::SpritePool[glowSprite];
      // Bit 1 of the negative count changes every two frames: set at -30 and -29, clear at -28 and
      // -27, set again at -2 and -1.
      if (flashFrames & 0x2) {
        SetAdditive(g);
      } else {
        // This pair leaves the background times one minus the glow, so it darkens where the
        // additive pair brightens.
        g.srcBlend = nobra::kBlendZero;
        g.dstBlend = nobra::kBlendInvSrcColor;
      }
    } else {
      TintDeflectFlash(mainSprite, flashFrames);
    }
    flashFrames += 1;
  }
  counter += 1;
  if (counter % kFirePeriod == 0) Fire();
}

// The shot, then two flashes on the barrel whether the table had room for
// the shot or not.
void ENE_EXBLUE::Fire() {
  if (state != 0)
    SpawnObject<ENE_EXBLUE_SHOT2>(x, y, shotDirection);
  else
    SpawnObject<ENE_EXBLUE_SHOT>(x, y, shotDirection);
  const auto flash = [this] {
    const int32_t index = SpawnEffectSprite(kFlashFrames, kDefFlash, 1, {0, 0, -0.2f});
    // The cast gives both returns one type, as the lambda's deduced return type demands.
    if (index == 0) return static_cast<nobra::Sprite*>(nullptr);
    nobra::Sprite& f = nobra::SpritePool[index];
    f.parent = static_cast<int32_t>(mainSprite);
    SetAdditive(f);
    return &f;
  };
  if (nobra::Sprite* f = flash())
    nobra::SetSpriteScale(*f, nobra::Vec2{kFlashSize, kFlashSize},
                          nobra::Vec2{-kFlashSize / kFlashFrames, -kFlashSize / kFlashFrames}, nobra::Vec2{0, 0});
  if (nobra::Sprite* f = flash()) {
    nobra::FadeSpriteAlpha(*f, kFlashFrames, 0.5f, 0);
    nobra::SetSpriteScale(*f, nobra::Vec2{kFlashSize, kFlashSize}, nobra::Vec2{0.7f, 0.7f}, nobra::Vec2{10, 10});
  }
}

// Attacks only ring it: the glow flickers for 30 frames and the guard sound
// plays once a frame however many strike.
void ENE_EXBLUE::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other || !(Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack) || hitCooldown != 0) return;
  // The attack's own life becomes the cooldown; until that is 0 again, further attacks return
  // above and do not restart the flicker.
  hitCooldown = other->life;
  flashFrames = -kHitFlashLength;
  StartGuardedSound(kSeDeflect, kOnceDeflect);
}

void ENE_EXBLUE::TestContacts() { TestContactsPlayerAlways(*this); }
