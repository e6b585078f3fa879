// EYE_KING_SHOT5: the heavy beam of the barrage. It stands invisible and
// harmless where it was fired for 30 frames, then shows and shoots off,
// through walls, for 30 more; it strikes the player at most once.
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "guardians/eye_king/eye_king_effects.h"
#include "guardians/eye_king/eye_king_shots.h"

namespace {

constexpr int32_t kDefBeam = 316;
constexpr uint32_t kWordBeam = 0x410008;  // not reached by player attacks
constexpr int32_t kArmFrame = 30;
constexpr int32_t kEndFrame = 60;
constexpr int32_t kSeBeamFired = 28;
constexpr int32_t kSeBeamHit = 29;
constexpr int32_t kAfterimageFrames = 16;
// This is shorter than the 16 frames asked for the copy, so the trail has faded out before that
// time is up.
constexpr int32_t kAfterimageFade = 10;
constexpr int32_t kSparkCount = 30;

}  // namespace

EYE_KING_SHOT5::EYE_KING_SHOT5(float worldX, float worldY, float angle) : ESHOT_OBJ(1) {
  SetUpEyeKingShot(*this, {15, -20, 30, 0, 70}, worldX, worldY);
  // The collision word stays 0 until Update sets kWordBeam on the arm frame; before that the
  // sprite carries no category bits for a test to match.
  if (!StartEnemySprite(*this, kDefBeam, 0, kDepthEnemyShot)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  SetSpriteAngle(s, angle);
  s.scale = {8 * s.scale.x, 24 * s.scale.y};
  s.color.a = 0;
  SetAdditive(s);
  StartEffectSound(kSeBeamFired);
}

void EYE_KING_SHOT5::Update() {
  // The counter alone ends the beam: the life lost in OnContact is not read here, so a hit does
  // not cut the flight short.
  if (counter == kEndFrame) {
    alive = 0;
    return;
  }
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (counter == kArmFrame) {
    s.color.a = 0.3f;
    s.fadeFrames = 0;
    s.collisionWord = kWordBeam;
  }
  // The test is strict because on frame 30 the beam only shows; its speed is set from frame 31 on.
  // Frames 31 to 59 give 29 steps of 40 pixels, 1160 in all before the ring scale.
  if (counter > kArmFrame) {
    const RingPlaneSpot spot = SpotOfSprite(mainSprite);
    x = spot.x;
    y = spot.y;
    s.scale = {6 * spot.scale, 48 * spot.scale};
    s.speed = 40 * spot.scale;
    const int32_t copy = SpawnAfterimage(mainSprite, kAfterimageFrames);
    if (copy) {
      constexpr nobra::ColorRGBA kFrom{128 / 255.0f, 128 / 255.0f, 1, 1};
      nobra::SetSpriteColor(nobra::SpritePool[copy], kFrom, kAfterimageFade,
                            nobra::ColorRGBA{kFrom.r, kFrom.g, kFrom.b, 0});
    }
  }
  counter += 1;
}

void EYE_KING_SHOT5::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  // Contacts other than the player's body are dropped, and the null test has to stand before the
  // read of other's power below.
  if (!other || !(Categories(CollisionWordOf(otherSprite)) & kCatPlayerBody)) return;
  life -= other->power;
  // Tested no more; it flies on to its end.
  state |= kStateBursting;
  StartEffectSound(kSeBeamHit);
  SCREEN_QUAKE = {3, 32};
  SCREEN_FADE = {8, 8, 0x40FFFFFF, 0x00FFFFFF, 1};
  SpawnPlayerSparkBurst(kSparkCount);
}

void EYE_KING_SHOT5::TestContacts() { TestShotContacts(*this); }
