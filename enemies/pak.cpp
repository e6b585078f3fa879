#include "enemies/pak.h"

#include <cmath>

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
#include "engine/sprite.h"

namespace {

constexpr int32_t kDefPakBody = 205;
constexpr int32_t kDefPakTurret = 206;
constexpr int32_t kDefPakBarrel = 207;
constexpr int32_t kPakLife = 300;
constexpr int32_t kFirstCount = 120;  // the first burst comes 120 counted frames after it is built
constexpr int32_t kCycle = 240;
constexpr int32_t kShotGap = 20;  // needles at 0, 20 and 40 of each cycle
constexpr int32_t kShotsPerBurst = 3;
constexpr int32_t kRecoilFrames = 60;
constexpr float kTurretDepthStep = 0.01f;   // the turret in front of the body
constexpr float kBarrelDepthStep = 0.005f;  // the barrel just behind the turret
constexpr nobra::Vec3 kMuzzleFlashAt{0, 30, -0.2f};
constexpr nobra::Vec3 kMuzzlePuffAt{0, 30, 0.1f - kDepthEnemyBody};

// 10 with a short knock-back.
constexpr EnemyShotValues kNeedle{{4, -4, 20}, 1, 10, 5};
constexpr int32_t kNeedleFrames = 300;
constexpr float kNeedleSpeed = 8;
constexpr int32_t kNeedleAfterimageFrames = 10;
constexpr ShotBurst kNeedleBurst{kDefBurstParticle, kOnceShotBurst, false, 4, ShotBurst::Picture::kShrink};

// Values, the body on its tile and the turret and barrel on it; false, with
// the object ended, when any sprite is missing. The turret starts turned as
// the body is.
bool BuildPak(OBJ_STATUS& pak, float tileX, float tileY, uint32_t word, float halfSize, uint32_t& turret,
              uint32_t& barrel) {
  pak.life = kPakLife;
  pak.power = kEnemyBodyPower;
  pak.x = tileX * kTileSize + kTileSize / 2;
  pak.y = tileY * kTileSize + kTileSize / 2;
  pak.halfWidth = pak.halfHeight = halfSize;
  if (!StartEnemySprite(pak, kDefPakBody, word, kDepthEnemyBody)) return false;
  const nobra::Sprite& body = nobra::SpritePool[pak.mainSprite];

  turret = static_cast<uint32_t>(nobra::AllocSprite());
  if (turret == 0) {
    pak.alive = 0;
    return false;
  }
  nobra::CurrentPos = {body.pos.x, body.pos.y, body.pos.z - kTurretDepthStep};
  nobra::Sprite& t = nobra::SpritePool[turret];
  nobra::InitSprite(t, kDefPakTurret, 0, 1);
  SetSpriteAngle(t, body.angle);
  t.scale = body.scale;

  barrel = static_cast<uint32_t>(nobra::AllocSprite());
  if (barrel == 0) {
    pak.alive = 0;
    return false;
  }
  nobra::CurrentPos = {0, 0, kBarrelDepthStep};
  nobra::InitSpriteAt(static_cast<int32_t>(barrel), kDefPakBarrel, 0, 1);
  nobra::SpritePool[barrel].parent = static_cast<int32_t>(turret);
  return true;
}

// Local y of the barrel k frames into a shot: kicked back 8 in two frames,
// eased forward over sixteen, at rest for the last two.
float RecoilOffset(int32_t k) {
  if (k < 2) return -4.0f * static_cast<float>(k + 1);
  if (k < 18) return static_cast<float>(k - 2) * 0.5f - 8;
  return 0;
}

}  // namespace

ENE_PAK::ENE_PAK(float tileX, float tileY) : WithHitTimers<OBJ_STATUS>(1) {
  counter = kFirstCount;
  BuildPak(*this, tileX, tileY, kWordEnemy, 20, turretSprite, barrelSprite);
}

ENE_PAK::~ENE_PAK() {
  nobra::FreeSprite(static_cast<int32_t>(barrelSprite));
  nobra::FreeSprite(static_cast<int32_t>(turretSprite));
}

void ENE_PAK::Update() {
  if (life <= 0) {
    SpawnDeathBurst(*this, kDefDebris);
    return;
  }
  // The barrel follows the player's body even while the hit flash holds the
  // cycle.
  nobra::Sprite& turret = nobra::SpritePool[turretSprite];
  const nobra::Sprite& body = nobra::SpritePool[mainSprite];
  const nobra::Sprite& player = nobra::SpritePool[kPlayerHitSprite];
  SetSpriteAngle(turret, std::atan2(player.pos.x - body.pos.x, player.pos.y - body.pos.y));

  if (RunHitFlash(*this, mainSprite)) return;
  const int32_t inCycle = counter % kCycle;
  if (inCycle % kShotGap == 0 && inCycle < kShotGap * kShotsPerBurst) Fire();
  if (inCycle < kRecoilFrames) Recoil();
  counter += 1;
}

void ENE_PAK::Fire() {
  SpawnObject<ENE_PAK_SHOT>(x, y, nobra::SpritePool[turretSprite].angle);
  // The flash shows even when the table had no room for the needle.
  SpawnMuzzleFlash(turretSprite, kDefBurstParticle, kMuzzleFlashAt, kMuzzlePuffAt);
}

void ENE_PAK::Recoil() {
  nobra::SpritePool[barrelSprite].pos = {0, RecoilOffset(counter % kShotGap), kBarrelDepthStep};
}

void ENE_PAK::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeTurretHit(*this, other, ownSprite, otherSprite);
}

void ENE_PAK::TestContacts() { TestContactsAfterCooldown2(*this); }

ENE_PAK_SHOT::ENE_PAK_SHOT(float worldX, float worldY, float angle) : ESHOT_OBJ(1) {
  SetUpEnemyShot(*this, worldX, worldY, kNeedle);
  if (!StartEnemySprite(*this, kDefNeedleShot, kWordEnemyShot, kDepthEnemyShot)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const float k = s.scale.x;
  SetSpriteAngle(s, angle);
  s.scale = {0.5f * k, 2 * k};
  s.speed = kNeedleSpeed * k;
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
  StartGuardedSound(kSeNeedleFired, kOnceNeedleFired);
}

void ENE_PAK_SHOT::Update() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // The ring scale where the needle is: it flies on the screen, not on the
  // map.
  const float k = std::hypot(s.pos.x, s.pos.y) / RingRadius();
  if (state & kStateBursting) {
    PopShot(*this, kNeedleBurst, k);
    return;
  }
  if (counter == kNeedleFrames) {
    alive = 0;
    return;
  }
  const PlanePoint under = ScreenToWorld(s.pos.x, s.pos.y);
  x = WrapIntoRing(under.x, static_cast<float>(RingCircumference()));
  y = under.y;
  if (CollideBoxWithMap(*this, CHIP_ENEMYSHOT).hit) state = kStateBursting;
  s.scale = {0.5f * k, 2 * k};
  s.speed = kNeedleSpeed * k;
  s.speedDelta = 0;
  s.speedTarget = 0;
  SpawnAfterimage(mainSprite, kNeedleAfterimageFrames);
  counter += 1;
}

void ENE_PAK_SHOT::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeShotHit(*this, other, ownSprite, otherSprite);
}

void ENE_PAK_SHOT::TestContacts() { TestShotContacts(*this); }

ENE_PAK_STOP::ENE_PAK_STOP(float tileX, float tileY) : WithHitTimers<OBJ_FLOORBASE>(1) {
  BuildPak(*this, tileX, tileY, kWordStopFloor, 12, turretSprite, barrelSprite);
}

ENE_PAK_STOP::~ENE_PAK_STOP() {
  nobra::FreeSprite(static_cast<int32_t>(barrelSprite));
  nobra::FreeSprite(static_cast<int32_t>(turretSprite));
}

void ENE_PAK_STOP::Update() {
  if (life <= 0) {
    SpawnDeathBurst(*this, kDefDebris);
    return;
  }
  RunHitFlash(*this, mainSprite);
}

void ENE_PAK_STOP::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  TakeFrozenCopyHit(*this, other, otherSprite, DamageRule::kLotus);
}

void ENE_PAK_STOP::TestContacts() { TestFloorObjectContactsAfterCooldown(*this); }
