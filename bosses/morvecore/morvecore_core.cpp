// BOSS_MORVECORE_CORE: one of the eighteen cores. It carries out the
// director's orders (coreState); COUNT is the base counter, back at 0 with
// every order and one more after each update.
#include <array>
#include <cmath>

#include "bosses/morvecore/morvecore.h"
#include "bosses/morvecore/morvecore_blue.h"
#include "bosses/morvecore/morvecore_cyan_large.h"
#include "bosses/morvecore/morvecore_green.h"
#include "bosses/morvecore/morvecore_magenta.h"
#include "bosses/morvecore/morvecore_parts.h"
#include "bosses/morvecore/morvecore_platforms.h"
#include "bosses/morvecore/morvecore_red_yellow.h"
#include "core/map/map_data.h"
#include "core/world/bombl_obj.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

using namespace morvecore;

namespace {

constexpr float kDepth = 0.6f;
constexpr uint32_t kWordLit = 0x20004;
constexpr int32_t kLife = 1000;
constexpr int32_t kPower = 30;
constexpr float kNear = 20;
constexpr int32_t kLeadCooldown = 120;

constexpr int32_t kDefGlow = 302;  // + colour
constexpr int32_t kDefLightPatch = 335;

constexpr int32_t kSeFlame = 21;
constexpr int32_t kSeCharge = 27;
constexpr int32_t kSeThunder = 36;
constexpr int32_t kSeFlash = 44;
constexpr int32_t kSeStep = 47;

constexpr nobra::ColorRGBA kBlack{0, 0, 0, 1};
constexpr nobra::ColorRGBA kWhite{1, 1, 1, 1};

}  // namespace

BOSS_MORVECORE_CORE::BOSS_MORVECORE_CORE(float tileX, float tileY, int32_t offset, BOSS_MORVECORE* owner)
    : WithHitTimers<OBJ_STATUS>(1), director(ObjRef::Of(owner)), definitionOffset(offset) {
  if (!AcquireMainSprite(true)) return;
  hitSprites[0] = mainSprite;
  x = tileX * kTileSize;
  y = tileY * kTileSize;
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kDepth};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // The collision word starts at 0, so a core cannot be struck until RunLead lights it. Offset 7
  // gives definition 377, the grey core.
  nobra::InitSprite(s, kDefCore + offset, 0, 1);
  SetSpriteAngle(s, at.angle);
  s.scale = {at.scale, at.scale};
  nobra::ComputeSpriteTransform(s, true);
  life = kLife;
  power = kPower;
  hitCooldown = 1;
  halfWidth = halfHeight = 20;
  // Made last, when the core's place and picture are set. A core that got no sprite has returned
  // above and has no platforms.
  for (int32_t k = 0; k < kPlatforms; ++k)
    floorSlots[static_cast<size_t>(k)] = ObjRef::Of(SpawnObject<BOSS_MORVECORE_FLOOR>(k, this));
}

BOSS_MORVECORE* BOSS_MORVECORE_CORE::Director() const { return director.getAs<BOSS_MORVECORE>(); }

void BOSS_MORVECORE_CORE::Order(uint8_t state) {
  // Ordering the state a core is already in still restarts it, since the steps taken at count 0
  // run again.
  coreState = state;
  counter = 0;
}

void BOSS_MORVECORE_CORE::Restart(uint8_t state) {
  Order(state);
  // Tells the end of Update to leave the count alone. Otherwise the new state would begin at 1 and
  // miss its steps for count 0.
  restarted_ = true;
}

void BOSS_MORVECORE_CORE::PlatformModeOf(int32_t k, uint8_t mode) {
  if (auto* floor = floorSlots[static_cast<size_t>(k)].getAs<BOSS_MORVECORE_FLOOR>()) floor->mode = mode;
}

void BOSS_MORVECORE_CORE::PlatformMode(uint8_t mode) {
  for (int32_t k = 0; k < kPlatforms; ++k) PlatformModeOf(k, mode);
}

void BOSS_MORVECORE_CORE::PlatformsFollowNearness() {
  // Both distances must be under 20, measured from the core's centre and along the shorter way
  // round the ring. Update refreshes them before any state runs.
  const bool near = std::fabs(playerDx_) < kNear && std::fabs(playerDy_) < kNear;
  PlatformMode(near ? kPlatformOut : kPlatformIn);
}

// ---- Every frame ----------------------------------------------------------------

void BOSS_MORVECORE_CORE::Update() {
  // Wrapped first because x may have been moved past the ring's end since the last update, and the
  // projection and the player's distance below are taken from it.
  x = WrapIntoRing(x, static_cast<float>(RingCircumference()));
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  picture.pos.x = at.screenX;
  picture.pos.y = at.screenY;
  SetSpriteAngle(picture, at.angle);
  picture.scale = {at.scale, at.scale};
  ringAngle_ = at.angle;
  ringScale_ = at.scale;
  playerDx_ = WrapDeltaX(x, gamePlayer.x);
  playerDy_ = gamePlayer.y - y;

  restarted_ = false;
  const int32_t tens = coreState / 10;
  const int32_t units = coreState % 10;
  // States 1 and 2 write the mode once and fall back to idle, so a later write to a single
  // platform stands. A state ending in 8 writes the mode again every frame.
  if (coreState == kCorePlatformsOut) {
    PlatformMode(kPlatformOut);
    coreState = kCoreIdle;
  } else if (coreState == kCorePlatformsIn) {
    PlatformMode(kPlatformIn);
    coreState = kCoreIdle;
  } else if (coreState == kCoreEndVariant) {
    RunEndVariant();
  } else if (coreState == kCoreEndPlain) {
    RunEndPlain();
  } else if (coreState >= 10 && coreState < 80) {
    // Units 7, 8 and 9 mean the same in every round, so they are taken out before the round is
    // looked at.
    if (units == 7) {
      RunFallOfLead();
    } else if (units == 8) {
      PlatformMode(kPlatformOut);
    } else if (units == 9) {
      PlatformsFollowNearness();
    } else if (tens == 7 && units <= 5) {
      RunLead(units, false);
    } else if (units == 0) {
      RunLead(tens - 1, true);
    } else {
      switch (coreState) {
        case 11:
        case 12:
        case 13:
        case 14:
          RunRed(units);
          break;
        case 21:
          RunYellowBombs(4);
          break;
        case 22:
          RunYellowBombs(0);
          break;
        case 23:
          if (counter == 0) SpawnObject<BOSS_MORVECORE_Y_SHOT>(x, y, gamePlayer.y > y ? 0 : 2, 2.0f);
          break;
        case 24:
          if (counter == 0) {
            StartEffectSound(kSeCharge);
            SpawnYellowRing(60);
          }
          break;
        case 31:
          // The emitters' lifetime is the count the director ordered with.
          for (int32_t j = 0; j < 2; ++j) {
            const float a = static_cast<float>(j) * kPi;
            SpawnObject<BOSS_MORVECORE_G_LADER>(x, y, std::sin(a), std::cos(a), counter, Director());
          }
          // Leaves 31 at once, so the pair is made a single time. The next update opens the
          // platforms and goes idle.
          coreState = kCorePlatformsOut;
          break;
        case 32:
        case 33:
          if (counter == 0) {
            SpawnObject<BOSS_MORVECORE_G_LADER2>(coreState == 32 ? 600 : 100000, this);
            PlatformMode(kPlatformOut);
          }
          break;
        case 41:
          SpawnObject<BOSS_MORVECORE_C_BOMB>(mainSprite);
          // Moves on in the same frame so that one order makes one bomb. In 49 the platforms
          // follow the player's nearness.
          coreState = 49;
          break;
        case 51:
        case 52:
          if (counter == 0) {
            // The beam watches only the core's state, not its count. A second order of 51 or 52
            // while a beam is running therefore adds another beam and does not replace the first.
            SpawnObject<BOSS_MORVECORE_B_SHOT>(this, coreState == 51 ? 0 : 2);
            for (int32_t k : coreState == 51 ? std::array<int32_t, 2>{0, 5} : std::array<int32_t, 2>{2, 3})
              PlatformModeOf(k, kPlatformOut);
          }
          break;
        case 61:
          RunMagentaSlash();
          break;
        default:
          break;
      }
    }
  }

  if (flashFrames > 0) {
    // Two frames of each colour by turns: 4 is white, 3 and 2 are black, 1 is white. It runs after
    // the state's own code, so while it lasts it overrides a colour set there.
    picture.color = (flashFrames & 0x2) ? kBlack : kWhite;
    picture.fadeFrames = 0;
    flashFrames -= 1;
  }
  if (!restarted_) counter += 1;
}

// ---- Leading a round ----------------------------------------------------------

void BOSS_MORVECORE_CORE::RunLead(int32_t colour, bool tinted) {
  // Sparks gather on counts 0 to 119, then comes a pause, and at 180 the core lights up and can be
  // struck. From 181 it glows until its state changes.
  if (counter == 0) PlatformMode(kPlatformOut);
  if (counter < 120) SpawnChargeSparks(colour);
  if (counter == 180) {
    StartEffectSound(kSeFlash);
    // An attached effect's depth is relative to the picture, so kDepth is subtracted to place the
    // ring at 0.2 overall.
    SpawnRing(kDefLightPatch, 0.2f - kDepth, 0.1f, 3, 300, 60, PaleTintOf(colour, 2));
    SpawnObject<BOSS_MORVECORE_FLASH>(this);
    if (coreVariant) {
      SpawnObject<BOSS_MORVECORE_SHIELD>(this);
      SpawnShardsEx(32, colour, x, 40, x, static_cast<float>(gameMap.rows * kTileSize - kTileSize), 2.0f, 1.5f, 0.42f,
                    40);
      StartEffectSound(kSeThunder);
    }
    nobra::SpritePool[mainSprite].collisionWord = kWordLit;
    // TestContacts counts this down and tests nothing meanwhile, so a coloured round's lead stays
    // unhurt for 120 more passes after lighting up. Leads of the seventh round do not get this
    // delay.
    if (tinted) hitCooldown = kLeadCooldown;
  }
  if (counter > 180) {
    if (tinted) {
      const uint32_t tint = TintOf(colour);
      SCREEN_FADE = {8, 8, tint, tint & 0x00ffffff, 1};
    }
    SpawnDriftingSparks(colour);
    SpawnDriftingSparks(colour);
    if (counter % 8 == 0) SpawnRing(kDefGreyCore, 0.01f, 1, 0.1f, 10, 30, LightTintOf(colour, 1));
  }
  // A lead of the seventh round goes down by itself, and all six share state 77. A coloured
  // round's lead does not look at its life here and waits for an order.
  if (!tinted && life <= 0) Restart(static_cast<uint8_t>(77));
}

// The charge: sparks appearing all round the core and falling into it.
void BOSS_MORVECORE_CORE::SpawnChargeSparks(int32_t colour) {
  for (int32_t n = 0; n < 8; ++n) {
    const float r = RandUnit() * 120;
    const float a = RandUnit() * kTwoPi;
    nobra::Sprite* s =
        SpawnAttachedEffect(60, kDefGlow + colour, mainSprite, {r * std::sin(a), r * std::cos(a), 0.01f});
    if (!s) continue;
    SetSpriteAngle(*s, a);
    s->speed = 0;
    // The pull grows with the distance, so near and far sparks close in at the same relative pace:
    // 0.05 for r = 120, 0.025 for r = 60.
    s->speedDelta = -1.5f * r / 3600;
    s->speedTarget = -r;
    const float k = (RandUnit() + 0.4f) * 0.4f;
    s->scale = {k, 2 * k};
    nobra::FadeSpriteAlpha(*s, 5, 0, 1);
  }
}

void BOSS_MORVECORE_CORE::SpawnDriftingSparks(int32_t colour) {
  nobra::Sprite* s = SpawnAttachedEffect(60, kDefGlow + colour, mainSprite, {0, 0, 0.01f});
  if (!s) return;
  const float v = RandUnit() * 4;
  SetSpriteAngle(*s, RandUnit() * kTwoPi);
  s->speed = v;
  s->speedDelta = -v * 1.5f / 3600;
  s->speedTarget = 0;
  const float k = RandUnit() + 0.4f;
  s->scale = {k, 2 * k};
  nobra::FadeSpriteAlpha(*s, 60, 2, 0);
}

// A ring on the picture growing from `start` by `growth` a frame up to
// `end`, fading from `colour` to clear over its frames; depth is local to
// the picture.
void BOSS_MORVECORE_CORE::SpawnRing(int32_t def, float depth, float start, float growth, float end, int32_t frames,
                                    nobra::ColorRGBA colour) {
  nobra::Sprite* s = SpawnAttachedEffect(frames, def, mainSprite, {0, 0, depth});
  if (!s) return;
  nobra::SetSpriteScale(*s, nobra::Vec2{start, start}, nobra::Vec2{growth, growth}, nobra::Vec2{end, end});
  nobra::SetSpriteColor(*s, colour, frames, nobra::ColorRGBA{colour.r, colour.g, colour.b, 0});
}

// ---- The fall of a lead -----------------------------------------------------------

void BOSS_MORVECORE_CORE::RunFallOfLead() {
  if (counter == 0) {
    // Switched off on the first frame, so a falling core takes no further hits while it explodes.
    nobra::SpritePool[mainSprite].collisionWord = 0;
    PlatformMode(kPlatformIn);
  }
  // Gives six explosions, at counts 0, 15, 30, 45, 60 and 75, scattered up to 80 pixels to each
  // side of the core.
  if (counter < 90 && counter % 15 == 0) {
    const float by = y + (RandUnit() - 0.5f) * 160;
    const float bx = x + (RandUnit() - 0.5f) * 160;
    SpawnObject<BOMBL_OBJ>(bx, by);
  }
  // Turns the fall into the same round's state 9: 17 becomes 19 and 77 becomes 79.
  if (counter == 89) Restart(static_cast<uint8_t>(coreState + 2));
}

// ---- The rounds' attacks ------------------------------------------------------------

// Red: a pair of flames on every even count, back to back, their drift
// swaying slowly; the weak states (odd) throw small slow ones and turn
// strong after 120 frames, the strong throw large fast ones with a roar;
// 13 and 14 burn blue.
void BOSS_MORVECORE_CORE::RunRed(int32_t step) {
  const bool strong = step % 2 == 0;
  if (counter % 2 == 0) {
    const auto c = static_cast<float>(counter);
    const float d = Dir();
    for (int32_t j = 0; j < 2; ++j) {
      const float turn = ringAngle_ + static_cast<float>(j) * kPi;
      // One full turn in 30 counts. As flames come on even counts only, each pair is 24 degrees on
      // from the last.
      const float facing = kTwoPi * c / 30 * d + turn;
      // The sine takes 1200 counts for a full swing and reaches a whole turn to either side. At
      // count 100 it is 0.5, which adds half a turn. The ring angle in `turn` keeps the pattern
      // fixed to the core as the ring carries it round.
      const float drift = kTwoPi * std::sin(kTwoPi * c / 1200) * d + turn + kPi / 2;
      SpawnObject<BOSS_MORVECORE_R_FLAME>(x, y, facing, strong ? 12.0f : 2.0f, strong ? 20.0f : 4.0f, drift,
                                          step >= 3 ? 1 : 0);
    }
    if (strong) StartEffectSound(kSeFlame);
  }
  // Step 1 goes to 12 and step 3 to 14, so the colour is kept. The count starts over and the
  // spiral with it. The strong steps have no end of their own and last until the next order.
  if (!strong && counter == 120) Restart(static_cast<uint8_t>(step + 11));
  PlatformsFollowNearness();
}

void BOSS_MORVECORE_CORE::RunYellowBombs(int32_t kind) {
  if (counter == 60) {
    // The bombs start from the picture's place on the screen, not from the world x and y that the
    // other attacks are given.
    const nobra::Vec3 at = nobra::SpritePool[mainSprite].pos;
    for (int32_t n = 0; n < (coreVariant ? 8 : 4); ++n) {
      const float angle = RandUnit() * kTwoPi;
      const float speed = (RandUnit() + 0.1f) * 6;
      SpawnObject<BOSS_MORVECORE_Y_BOMBER>(at.x, at.y, angle, speed, kind);
    }
  }
  if (counter == 0) {
    PlatformMode(kPlatformOut);
    StartEffectSound(kSeStep);
  }
  // The platforms are out from count 0 to 89, so they are standing when the bombs leave at 60. The
  // ring at 179 is the last thing this state does, and then it waits for an order.
  if (counter == 90) {
    PlatformMode(kPlatformIn);
    StartEffectSound(kSeStep);
  }
  if (counter == 179) {
    StartEffectSound(kSeCharge);
    SpawnYellowRing(120);
  }
}

// The yellow round's ring, pale yellow, fading over its frames.
void BOSS_MORVECORE_CORE::SpawnYellowRing(int32_t frames) {
  constexpr int32_t kYellow = 1;
  SpawnRing(kDefLightPatch, 0.7f - kDepth, 0.1f, 3, 300, frames, PaleTintOf(kYellow, 1));
}

void BOSS_MORVECORE_CORE::RunMagentaSlash() {
  if (counter == 0) {
    PlatformMode(kPlatformOut);
    StartEffectSound(kSeStep);
  }
  if (counter == 60) SpawnObject<BOSS_MORVECORE_M_SLASH>(x, y, Director());
  if (counter == 90) {
    StartEffectSound(kSeStep);
    // The slash was launched 30 frames earlier. In 69 the platforms follow the player's nearness,
    // where until now they were held out.
    Restart(69);
  }
}

// ---- The end ---------------------------------------------------------------------

void BOSS_MORVECORE_CORE::RunEndVariant() {
  // A hit flash still running would overwrite the colour at the end of Update and cancel the fade
  // to black, so it is dropped every frame.
  flashFrames = 0;
  nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  const RingPoint at = ProjectToRing(x, y);
  const float jx = (RandUnit() - 0.5f) * 20 * at.scale;
  const float jy = (RandUnit() - 0.5f) * 20 * at.scale;
  // Replaces the position Update has just set, so the shake of up to 10 pixels, scaled with the
  // ring, starts from the true place each frame and does not build up.
  picture.pos.x = at.screenX + jx;
  picture.pos.y = at.screenY + jy;
  if (counter == 0) {
    PlatformMode(kPlatformShake);
    nobra::SetSpriteColor(picture, kWhite, 60, kBlack);
  }
  // One chance in 32 a frame, which makes about eight explosions over the 257 frames of this
  // state.
  if (RandUnit() < 0.03125f) SpawnObject<BOMBL_OBJ>(x, y);
  if (counter % 4 == 0) SpawnWreckBurst(*this, 40);
  if (counter == 256) {
    SpawnObject<BOMBL_OBJ>(x, y);
    SpawnBurstRing({picture.pos.x, picture.pos.y, kDepthDebris}, 5 * at.scale, 10);
    // 210 matches no branch of Update, so from now on the core only keeps its place on the ring.
    // Each platform gets its own random ringBlend, so they do not all behave alike.
    coreState = kCoreEnded;
    for (int32_t k = 0; k < kPlatforms; ++k) {
      if (auto* floor = floorSlots[static_cast<size_t>(k)].getAs<BOSS_MORVECORE_FLOOR>()) {
        floor->mode = kPlatformHeld;
        floor->ringBlend = RandUnit() * 0.2f;
      }
    }
  }
}

void BOSS_MORVECORE_CORE::RunEndPlain() {
  flashFrames = 0;
  nobra::SetSpriteColor(nobra::SpritePool[mainSprite], kWhite, 60, kBlack);
  // Set in the same frame, so the fade is started once and can run its 60 frames.
  coreState = kCoreEnded;
  PlatformMode(kPlatformHeld);
}

// ---- Hits -----------------------------------------------------------------------

void BOSS_MORVECORE_CORE::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  // When the shared hit check refuses the contact, life stays untouched.
  if (!TakeCoreHit(*this, other, otherSprite)) return;
  // The seal breaker does half in the variant fight, rounded toward zero.
  const bool halved = coreVariant && other->attackKind() == kAttackSealBreaker;
  // Whole-number division: a power of 15 takes 7. Life may drop below zero, which is why RunLead
  // asks for zero or less.
  life -= halved ? other->power / 2 : other->power;
}

void BOSS_MORVECORE_CORE::TestContacts() {
  // The pass that brings the count down to 0 still returns, and testing resumes on the next one.
  if (hitCooldown != 0) {
    hitCooldown -= 1;
    return;
  }
  TestObjectsUntilStruck(*this, hitCooldown);
}
