#pragma once
// Effects of the eye king and its shots that the second eye king's shots
// use as well: the shot burst, the green trail of a fan shot and the spark
// burst at the player's picture. Pieces that find no effect slot or sprite
// are skipped.
#include <cstdint>

class OBJ_STATUS;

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
