/*
 * Keeps creatures hatching around the player and runs the lift floors and light trails that go
 * with them. Each controller's Update calls CreatureSwarm::Step with a weight, where a larger
 * positive one means rarer hatching, and a function that picks the kind. A trail comes from a
 * template sprite made once and copied at every fourth count. Lift floors are held by ObjRef and
 * looked up at each use, since they may have ended.
 */
#include "rooms/final/creature_spawners.h"

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/ex_creater.h"
#include "engine/sprite.h"
#include "objects/obj_exfloor.h"
#include "objects/obj_glassroad.h"
#include "player/my_status.h"

namespace {

constexpr float kSpawnReach = 300;  // the square around the player a hatcher lands in
constexpr int32_t kDefTemplate = 300;
constexpr int32_t kDefTrail = 319;
constexpr int32_t kTrailPeriod = 4;
constexpr int32_t kTrailFrames = 16;
constexpr int32_t kLightBandFirst = 7001;
constexpr int32_t kLightBandEnd = 7301;
constexpr float kTrailTurn = 0.5235988f;  // 30 degrees
constexpr float kTrailSize = 8;

constexpr float kWeight704 = 50;
constexpr float kWeight706 = 150;

constexpr int32_t kLiftArmed = 0;
constexpr int32_t kLiftStarted = 1;

bool Within(float v, float low, float high) { return v >= low && v <= high; }

int32_t YellowOnly() { return kHatchYellow; }
int32_t RedOnly() { return kHatchRed; }

void StartFloor(OBJ_STATUS& floor) { floor.state = kExFloorStart; }

}  // namespace

void CreatureSwarm::Step(float weight, int32_t (*kind)()) {
  // Entries that still named something at the start count, even those
  // whose creature has just ended.
  int32_t named = 0;
  for (ObjRef& entry : entries) {
    if (!entry.holdsSlot()) continue;
    ++named;
    if (!entry) {
      entry.reset();
    } else if (const ENE_EXCREATER* hatcher = entry.getAs<ENE_EXCREATER>(); hatcher && hatcher->hatchReport() < 0) {
      entry = hatcher->hatched;
    }
  }
  // Entries reset above were still counted, so a swarm that was full waits for the next Step
  // before it can hatch again.
  if (named == kCapacity) return;
  // With weight 50 an empty swarm hatches with chance 1/50 a step, and one of 10 with 1/60. Weight
  // 0 gives chance 0, which the test below turns away even for a random 0.
  const float chance = weight > 0 ? 1.0f / (static_cast<float>(named) + weight) : 0;
  if (chance <= RandUnit()) return;
  ObjRef* open = nullptr;
  for (ObjRef& entry : entries) {
    if (!entry.holdsSlot()) {
      open = &entry;
      break;
    }
  }
  if (open == nullptr) return;
  const float px = gamePlayer.x;
  const float py = gamePlayer.y;
  ENE_EXCREATER* hatcher = SpawnObjectWith([px, py, kind] {
    // Kind, y and x are drawn in separate statements, which fixes the order in which they use
    // random numbers; as constructor arguments their order would be open.
    const int32_t k = kind();
    const float y = py + (RandUnit() - 0.5f) * kSpawnReach;
    const float x = px + (RandUnit() - 0.5f) * kSpawnReach;
    return new ENE_EXCREATER(x, y, k);
  });
  if (hatcher != nullptr && hatcher->alive) *open = ObjRef::Of(hatcher);
}

// One third goes to yellow and the rest is split in half, so each kind has a chance of about 1/3.
int32_t AnyCreatureKind() {
  if (0.33333334f > RandUnit()) return kHatchYellow;
  return 0.5f > RandUnit() ? kHatchRed : kHatchGreen;
}

uint32_t SpawnTrail::MakeTemplate(float worldX, float worldY) {
  const int32_t index = nobra::AllocSprite();
  if (index == 0) return 0;
  const RingPoint at = ProjectToRing(worldX, worldY);
  nobra::CurrentPos = {at.screenX, at.screenY, 0.1f};
  // Never drawn itself: only copied.
  nobra::InitSpriteAt(index, kDefTemplate, 0, 0);
  nobra::Sprite& s = nobra::SpritePool[index];
  SetSpriteAngle(s, at.angle + kTrailTurn);
  s.scale = {kTrailSize * at.scale, kTrailSize * at.scale};
  nobra::SetSpriteColor(s, {0, 0, 0, 1}, 0);
  return static_cast<uint32_t>(index);
}

void SpawnTrail::Emit(uint32_t templateSprite, int32_t trailCounter) {
  if (trailCounter % kTrailPeriod != 0 || templateSprite == 0) return;
  const int32_t index = nobra::FindFreeSprite(kLightBandFirst, kLightBandEnd);
  if (index == 0) return;
  nobra::Sprite& copy = nobra::SpritePool[index];
  nobra::CopySprite(copy, static_cast<int32_t>(templateSprite));
  nobra::SetSpriteDef(copy, kDefTrail);
  copy.drawGroup = 1;
  // A copy of size 8 widens by 2 and loses 0.5 in height a frame, so its height reaches 0 in the
  // 16 frames it lives.
  copy.scaleDelta = {copy.scale.x * 0.25f, copy.scale.y * -0.0625f};
  copy.scaleTarget = {copy.scale.x * 100, 0};
  copy.lifetime = kTrailFrames;
}

CTLSTAGE_704::CTLSTAGE_704(float tileX, float tileY) {
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kTileSize / 2;
  mainSprite = SpawnTrail::MakeTemplate(x, y);
}

void CTLSTAGE_704::Update() {
  SpawnTrail::Emit(mainSprite, counter);
  swarm.Step(kWeight704, AnyCreatureKind);
  counter += 1;
}

void CTLSTAGE_705::Update() { swarm.Step(kWeight704, AnyCreatureKind); }

CTLSTAGE_706::CTLSTAGE_706(OBJ_STATUS* liftFloor, int32_t glassRoadSlot)
    : liftFloor(ObjRef::Of(liftFloor)),
      glassRoadSlot(glassRoadSlot),
      glassRoad(glassRoadSlot >= 0 ? FindGlassRoadController(glassRoadSlot) : ObjRef()) {}

void CTLSTAGE_706::Update() {
  if (glassRoadSlot >= 0) {
    if (OBJ_STATUS* floor = liftFloor.get()) {
      if (counter == kLiftArmed && Within(gamePlayer.x, kZoneLeft, kZoneRight) &&
          Within(gamePlayer.y, kZoneTop, kZoneBottom)) {
        StartFloor(*floor);
        counter = kLiftStarted;
      }
      // At the top it stops and the zone is armed again.
      if (counter == kLiftStarted && floor->y <= kStopY) {
        floor->state = kExFloorStop;
        counter = kLiftArmed;
      }
    }
    if (const OBJ_STATUS* road = glassRoad.get(); road && road->state == kGlassBreaking)
      SaveData.byte(kSaveByteExGlassRoadDone) = 1;
  }
  swarm.Step(kWeight706, YellowOnly);
}

CTLSTAGE_707::CTLSTAGE_707(OBJ_STATUS* liftFloor) : liftFloor(ObjRef::Of(liftFloor)) {
  x = gamePlayer.x;
  y = gamePlayer.y;
  mainSprite = SpawnTrail::MakeTemplate(x, y);
}

void CTLSTAGE_707::Update() {
  // life counts for the trail because counter holds the lift's state.
  SpawnTrail::Emit(mainSprite, life);
  life += 1;
  if (counter == kLiftArmed && Within(gamePlayer.x, kZoneLeft, kZoneRight) &&
      Within(gamePlayer.y, kZoneTop, kZoneBottom)) {
    if (OBJ_STATUS* floor = liftFloor.get()) StartFloor(*floor);
    // Update does not arm it again, so this lift is started once.
    counter = kLiftStarted;
  }
  swarm.Step(Room707SpawnWeight(gamePlayer.y), RedOnly);
}

// The lower the player is, the rarer the hatching: for an empty swarm 1/10 a step above y 1000,
// 1/150 from 1800, and none from 2200 down.
float Room707SpawnWeight(float playerY) {
  if (playerY < 1000) return 10;
  if (playerY < 1400) return 30;
  if (playerY < 1800) return 90;
  if (playerY < 2200) return 150;
  return 0;
}
