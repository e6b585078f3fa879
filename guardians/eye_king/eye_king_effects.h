#pragma once
// What the eye king and its shots share with the second eye king: the shot
// burst, the green trail of a fan shot, the spark burst at the player's
// picture, the charge's flash and particle burst, the strafe of the fan
// phases and the fan shot's hit rule. Pieces that find no effect slot or
// sprite are skipped.
#include <cstdint>

class OBJ_STATUS;
class ESHOT_OBJ;
namespace nobra {
struct Sprite;
}

// One frame of a bursting shot (state bit 0x10): its motion stops, ten
// particles and sound 21 on the first frame, the picture fades out and the
// shot ends 30 frames later.
void PopEyeKingShot(OBJ_STATUS& shot);

// The fan shot's trail for its frame counter: a green ring growing round
// the shot every 4th frame and a fading copy behind it every 2nd.
void SpawnEyeKingShotTrail(uint32_t shotSprite, int32_t counter);

// `count` sparks and a ring flying out of the player's picture.
void SpawnPlayerSparkBurst(int32_t count);

// The world point under a sprite of the ring plane, and the ring scale
// there (its distance from the ring centre over the ring's radius).
struct RingPlaneSpot {
  float x, y;
  float scale;
};
RingPlaneSpot SpotOfSprite(uint32_t sprite);

// The shot's world point read back from its sprite; the ring scale there, or
// 0 with the shot ended once it has left the map's rows (only walls stop
// these shots, and one sent toward the ring's centre would never arrive).
float FollowRingSprite(ESHOT_OBJ& shot);

// The fan shot's hit rule: the player's body costs it his power and pops it;
// an attack costs it the attack's power and pops it once its life is spent.
// True when the shot should pop.
bool FanShotHit(OBJ_STATUS& shot, const OBJ_STATUS* other, uint32_t otherSprite);

// The fan phases: a strafe every `kEyeStrafePeriod` frames, braking to rest
// over its first half, the fan firing in its second half.
constexpr int32_t kEyeStrafePeriod = 80;
// The new x speed at the phase counter `c`; `phaseLength` marks the first
// strafe of the phase, which stops short of the player while the others
// pass him.
float EyeStrafeSpeed(int32_t c, int32_t phaseLength, float playerDx, float xSpeed);
// Whether a pair of fan shots leaves at `c`, and how far either side of the
// aim they go.
bool EyeFanFires(int32_t c);
float EyeFanSpread(int32_t c);

// The charge's start: a shrinking glow and a widening ring hung on the eye's
// sprite `parent`, and 64 shot particles flying out of `at`'s position at
// the eye picture's `size`.
void SpawnChargeFlash(uint32_t parent);
void SpawnChargeBurst(const nobra::Sprite& at, float size);
