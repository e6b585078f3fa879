#pragma once
// The enemy frame: what every enemy class shares. No enemy derives from
// another; each is one class on one of three bases:
//   - bodies:        WithHitTimers<OBJ_STATUS>
//   - shots, blades: ESHOT_OBJ (WithHitTimers<ESHOT_OBJ> when it can be hit)
//   - frozen copies: WithHitTimers<OBJ_FLOORBASE> (moveX, moveY stay 0)
// WithHitTimers (core/world/hit_timers.h) gives the class its flashFrames and
// hitCooldown; the shared tests and reactions reach them through
// hitTimers(). A class with a timer pair per part keeps its own pairs and
// its own routines.
//
// A class's TestContacts calls one test of enemy_contacts.h (or of
// core/world/contact_tests.h), its OnContact one reaction, and its Update
// uses the operations of enemy_effects.h. The constructor takes its sprites
// from the pool; without a main sprite it sets alive = 0 and returns, and the
// world deletes it before it ever updates.
//
// Base fields as enemies use them: life = HP (death at life <= 0, tested at
// the start of Update), power = what touching it costs the other (20 for
// bodies), counter = the class's frame counter, state = the bits below plus
// class values. Objects an enemy spawns go through SpawnObject; one that
// follows its summoner holds an ObjRef to it and ends when the handle reads
// empty or the summoner shows its own end signal.
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/world_services.h"

// State bits shared by the enemy classes.
constexpr int32_t kStateFacingLeft = 0x1;
constexpr int32_t kStateFlashing = 0x2;
constexpr int32_t kStateBursting = 0x10;  // shots: bursting; wrecks: dying

constexpr int32_t kEnemyBodyPower = 20;

// Blades and spirits: they hurt the player (and pass his dash guard) but
// player attacks never reach them.
constexpr uint32_t kWordEnemyBlade = 0x8410028;
constexpr int32_t kHitFlashLength = 30;

// Depths of the pictures: smaller is nearer.
constexpr float kDepthEnemyBody = 0.6f;
constexpr float kDepthEnemyShot = 0.4f;
constexpr float kDepthDebris = 0.2f;

// Sprite definitions several classes share.
constexpr int32_t kDefHitPoint = 300;
constexpr int32_t kDefBurstParticle = 302;
constexpr int32_t kDefSnowDebris = 306;
constexpr int32_t kDefTankParticle = 307;
constexpr int32_t kDefDebris = 308;
constexpr int32_t kDefNeedleShot = 312;
constexpr int32_t kDefBurstRing = 322;
constexpr int32_t kDefEyeShot = 324;
constexpr int32_t kDefHalo = 335;

// Sound effects, with the soundOnceBits bit that lets each start once a
// frame (0: unguarded).
constexpr int32_t kSeShotFired = 20;
constexpr int32_t kSeShotBurst = 21;
constexpr int32_t kSeNeedleFired = 24;
constexpr int32_t kSeDeflect = 26;
constexpr int32_t kSeFlakFired = 46;
constexpr int32_t kSeFlakBurst = 43;
constexpr int32_t kSeWreckBurst = 15;
constexpr uint32_t kOnceShotFired = 0x1;
constexpr uint32_t kOnceNeedleFired = 0x2;
constexpr uint32_t kOnceShotBurst = 0x8;
constexpr uint32_t kOnceFlak = 0x400;
constexpr uint32_t kOnceDeflect = 0x1000;

// A shot's values: what it gives the player it hurts, its power and its
// box.
struct EnemyShotValues {
  Knockback knockback;
  int32_t life;
  int32_t power;
  float halfSize;
};
// Most shots: 20 with knock-back 8/-8 and 60 stunned frames.
constexpr EnemyShotValues kPlainShot{{8, -8, 60}, 1, 20, 10};
void SetUpEnemyShot(ESHOT_OBJ& shot, float worldX, float worldY, const EnemyShotValues& values);
