/*
 * Asks for a room change when the player touches a circle, and draws two kinds of such exits. The
 * base class places the touch sprite, stores the destination and offers the pulse and the request;
 * the subclasses decide when contact counts and at which x the player arrives. TestContacts leaves
 * the touch test to ContactPlayer, and OnContact fills the shared ROOM_CHANGE record. The room
 * itself is not changed here.
 */
#include "objects/obj_warp.h"

#include <cmath>

#include "core/world/collision_category.h"
#include "core/world/room_change.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "objects/player_contact.h"
#include "objects/seal_sparks.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefTouchCircle = 300;
constexpr int32_t kDefDarkRing = 309;
constexpr int32_t kDefWarp2Glow = 307;
constexpr float kWarpDepth = 0.6f;
constexpr int32_t kPulseFrames = 32;
constexpr int32_t kParticleFrames = 120;
constexpr float kParticleDepth = 0.98f;

// The seal of a sealed warp: small, turning once in two seconds.
constexpr SealLook kWarpSeal{.depth = 0.4f,
                             .endOffset = 20,
                             .circleX = 20,
                             .circleY = 5,
                             .turnFrames = 120,
                             .endBoltFrames = 30,
                             .endBoltFaint = 0.0125f,
                             .ringSize = 1};

}  // namespace

WarpBase::WarpBase(float tileX, float tileY, int32_t destRoom, float destTileX, float destTileY, int32_t state,
                   float hitScale)
    : OBJ_STATUS(1), destRoom(destRoom), destTileX(destTileX), destTileY(destTileY), hitScale(hitScale) {
  x = tileX * 40 + 20;
  y = tileY * 40 + 20;
  halfWidth = halfHeight = 10;
  this->state = state;
  mainSprite = static_cast<uint32_t>(nobra::AllocSprite());
  hitSprites[0] = mainSprite;
  if (mainSprite == 0) {
    this->state = 0;
    return;
  }
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefTouchCircle, kWordTouch, 1);
  PlaceOnRing(s, x, y, kWarpDepth, hitScale);
  nobra::ComputeSpriteTransform(s, true);
}

void WarpBase::RequestRoomChange(float playerX) const {
  // Overwrites the whole request, its frame count included. Destination row 5 gives y = 206.
  ROOM_CHANGE = {kRoomChangeFrames, destRoom, playerX, destTileY * 40 + 6};
}

nobra::Sprite* WarpBase::SpawnPulse(int32_t defIndex) const {
  nobra::Sprite* s = SpawnSpriteCopy(kPulseFrames, mainSprite, defIndex);
  if (!s) return nullptr;
  const float m = nobra::SpritePool[mainSprite].scale.x;
  // Grows from 0.1m by 0.01m a frame, so it ends near 0.42m after 32 frames, well inside the limit
  // of m.
  nobra::SetSpriteScale(*s, nobra::Vec2{m / 10, m / 10}, nobra::Vec2{m / 100, m / 100}, nobra::Vec2{m, m});
  return s;
}

OBJ_WARP::OBJ_WARP(float tileX, float tileY, int32_t destRoom, float destTileX, float destTileY, int32_t sealed,
                   float hitScale)
    : WarpBase(tileX, tileY, destRoom, destTileX, destTileY, sealed, hitScale) {}

void OBJ_WARP::Update() {
  counter += 1;
  // Any nonzero state means sealed: only the seal is drawn. TestContacts reads the same field, so
  // the picture and the contact rule agree.
  if (state != 0) {
    ShowSeal(kWarpSeal, x, y, counter, true, true);
    return;
  }
  // One pulse every 8 frames, each living 32, keeps about four in view.
  if (counter % 8 != 0) return;
  if (nobra::Sprite* pulse = SpawnPulse(kDefDarkRing))
    nobra::SetSpriteColor(*pulse, {0, 0, 0, 1}, kPulseFrames, nobra::ColorRGBA{0, 0, 0, 0});
}

void OBJ_WARP::OnContact(OBJ_STATUS*, uint32_t, uint32_t) { RequestRoomChange(destTileX * 40 + 20); }

void OBJ_WARP::TestContacts() {
  if (state == 0) ContactPlayer(*this, mainSprite);
}

OBJ_WARP2::OBJ_WARP2(float tileX, float tileY, int32_t destRoom, float destTileX, float destTileY, int32_t mode,
                     float hitScale)
    : WarpBase(tileX, tileY, destRoom, destTileX, destTileY, mode, hitScale) {}

void OBJ_WARP2::Update() {
  counter += 1;
  if (counter % 8 == 0) {
    if (nobra::Sprite* pulse = SpawnPulse(kDefWarp2Glow)) {
      // The slow creep in depth keeps pulses born 8 frames apart from sharing one depth.
      pulse->vel = {0, 0, -0.0001f};
      nobra::FadeSpriteAlpha(*pulse, kPulseFrames, 1, 0);
    }
  }
  if (state != 0) return;
  nobra::Sprite* p = SpawnRingEffect(kParticleFrames, kDefWarp2Glow, x, y, kParticleDepth);
  if (!p) return;
  const float s = p->scale.x;
  // The draws in this order keep a run's particles the same for a seed.
  const float r1 = RandUnit();
  const float r2 = RandUnit();
  const float r3 = RandUnit();
  const float r4 = RandUnit();
  const float r5 = RandUnit();
  // Runs from 0.15 to 0.75 of the spawn scale as r1 goes from 0 to 1.
  const float size = (1 + 4 * r1) * s * 0.15f;
  p->scale = {size, size};
  SetSpriteAngle(*p, kTwoPi * r2);
  p->speed = 2 * r3 * s;
  // The particle's own speed is used up after 30 frames and then reverses. At frame 120 it is -3
  // times the start, so the limit of -4 times is not reached.
  p->speedDelta = -p->speed / 30;
  p->speedTarget = -4 * p->speed;
  const float a = kTwoPi * r4;
  const float k = (r5 + 2) / 2;
  p->vel = {std::sin(a) * k, std::cos(a) * k, 0};
  nobra::FadeSpriteAlpha(*p, kParticleFrames, 1, 0);
  SetAdditive(*p);
}

void OBJ_WARP2::OnContact(OBJ_STATUS*, uint32_t, uint32_t) {
  // Here destTileX sets the arrival: column 3 gives x = 140. In the keep-x mode it goes unused.
  if (state != kWarp2KeepX) {
    RequestRoomChange(destTileX * 40 + 20);
    return;
  }
  // Through a tile coordinate and back, unsnapped: the player's own x.
  const float tile = (gamePlayer.x - 20) / 40;
  RequestRoomChange(tile * 40 + 20);
}

// Tested in every state, unlike OBJ_WARP: here state selects the particles and the arrival rule,
// not a seal.
void OBJ_WARP2::TestContacts() { ContactPlayer(*this, mainSprite); }
