/*
 * Runs a 121-update timeline on one counter: motes gather at 0, a creature is spawned at 60 and
 * the object ends at 120, while a dark sprite fades in and out around the hatch. The constructor
 * stores the kind in state, and Update turns it into a burst picture that GatherMotes and Hatch
 * share; picture 0 marks a kind that makes nothing. Hatch leaves its result in power and hatched,
 * which stay readable for the 60 updates before the object ends.
 */
#include "enemies/ex_creater.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_frame.h"
#include "enemies/ex_green.h"
#include "enemies/ex_red.h"
#include "enemies/ex_yellow.h"
#include "engine/sprite.h"

namespace {

constexpr int32_t kDefDarkSpot = 324;
constexpr int32_t kLightBandFirst = 7001;
constexpr int32_t kLightBandEnd = 7301;
constexpr float kLightDepth = 0.1f;
constexpr int32_t kHatchAt = 60;
constexpr int32_t kGoneAt = 120;
constexpr int32_t kMotes = 8;
constexpr int32_t kMoteFrames = 60;
constexpr int32_t kFlashFrames = 16;
// Positive, so it can't be mistaken for the 0 before the hatch or for minus a table slot.
constexpr int32_t kNothingHatched = 1;

// The burst picture of the kind; 0 for a kind that hatches nothing.
int32_t BurstDefOf(int32_t kind) {
  switch (kind) {
    case kHatchRed:
      return 302;
    case kHatchGreen:
      return 304;
    case kHatchYellow:
      return 303;
    default:
      return 0;
  }
}

}  // namespace

ENE_EXCREATER::ENE_EXCREATER(float worldX, float worldY, int32_t kind) {
  x = worldX;
  y = worldY;
  life = -1;
  state = kind;
  const int32_t index = nobra::FindFreeSprite(kLightBandFirst, kLightBandEnd);
  if (index == 0) return;
  lightSprite = static_cast<uint32_t>(index);
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kLightDepth};
  nobra::InitSpriteAt(index, kDefDarkSpot, 0, 1);
  nobra::Sprite& s = nobra::SpritePool[index];
  s.scale = {4 * at.scale, 4 * at.scale};
  SetSpriteAngle(s, RandUnit() * kTwoPi);
  s.color = {0, 0, 0, 0};
}

ENE_EXCREATER::~ENE_EXCREATER() { nobra::FreeSprite(static_cast<int32_t>(lightSprite)); }

void ENE_EXCREATER::Update() {
  const int32_t c = counter;
  if (lightSprite != 0) {
    // Clear up to frame 5 (a negative alpha draws as nothing), darkest at 60.
    nobra::Sprite& s = nobra::SpritePool[lightSprite];
    const auto from = static_cast<float>(c - kHatchAt);
    s.fadeFrames = 0;
    // A parabola centred on the hatch: frame 5 gives (3000 - 3025) / 3000, just below 0, frame 60
    // gives 1, and frame 115 is below 0 again.
    s.color.a = (3000 - from * from) / 3000;
    s.targetColor = s.color;
    s.targetColor.a = 0;
  }
  const int32_t def = BurstDefOf(state);
  if (c == 0 && def != 0) GatherMotes(def);
  if (c == kHatchAt) Hatch(def);
  if (c == kGoneAt) alive = 0;
  counter += 1;
}

// Each mote drifts back toward the spot, covering half its way in 60
// frames, as it fades in.
void ENE_EXCREATER::GatherMotes(int32_t def) {
  const RingPoint at = ProjectToRing(x, y);
  for (int32_t n = 0; n < kMotes; ++n) {
    int32_t index = 0;
    nobra::Sprite* mote = SpawnEffect(kMoteFrames, &index);
    if (!mote) continue;
    nobra::InitSprite(*mote, def, 0, 1);
    const float d = RandUnit() * 60 * at.scale;
    const float t = RandUnit() * kTwoPi;
    mote->pos = {at.screenX + std::sin(t) * d, at.screenY + std::cos(t) * d, kDepthDebris};
    SetSpriteAngle(*mote, t);
    // Negative speed runs against the angle t the mote was pushed out along: one placed 60 away
    // moves 0.5 a frame and is 30 away after 60 frames.
    mote->speed = d / -120;
    nobra::SetSpriteColor(*mote, {1, 1, 1, 0}, 30, nobra::ColorRGBA{1, 1, 1, 1});
    SetAdditive(*mote);
    const float size = (RandUnit() + 0.5f) * at.scale;
    mote->scale = {size, size};
  }
}

void ENE_EXCREATER::Hatch(int32_t def) {
  // Set first so that both early returns, for an unknown kind and for a failed spawn, report that
  // nothing was made.
  power = kNothingHatched;
  if (def == 0) return;
  // Tile coordinates that put the creature exactly on this spot.
  const float tileX = (x - 20) / kTileSize;
  const float tileY = (y - 20) / kTileSize;
  OBJ_STATUS* made = nullptr;
  if (state == kHatchRed)
    made = SpawnObject<ENE_EXRED>(tileX, tileY);
  else if (state == kHatchGreen)
    made = SpawnObject<ENE_EXGREEN>(tileX, tileY);
  else
    made = SpawnObject<ENE_EXYELLOW>(tileX, tileY);
  const RingPoint at = ProjectToRing(x, y);
  if (const int32_t index = SpawnEffectSprite(kFlashFrames, def, 1, {at.screenX, at.screenY, kDepthEnemyShot})) {
    nobra::Sprite& f = nobra::SpritePool[index];
    const float size = 6 * at.scale;
    // Losing a sixteenth of its first size each frame, the flash reaches zero size as its 16
    // frames run out.
    nobra::SetSpriteScale(f, nobra::Vec2{size, size}, nobra::Vec2{-size / kFlashFrames, -size / kFlashFrames},
                          nobra::Vec2{0, 0});
    SetAdditive(f);
  }
  if (made == nullptr) return;
  hatched = ObjRef::Of(made);
  power = -made->tableSlot;
}
