#include "rooms/final/reactor_backdrop.h"

#include "core/map/map_data.h"
#include "core/resources/texture_slots.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"

namespace {

constexpr int32_t kDefPanel = 530;
constexpr float kPanelDepth = 0.79f;
constexpr float kColumnStep = 240;
constexpr float kRowStep = 320;
constexpr float kPanelGrey = 64 / 255.0f;

}  // namespace

// The panel picture: an 8 x 8 cut of the common picture stretched over the
// ring's projection of a 120 x 320 rectangle around the world origin, so it
// has the ring's shape at the ring's size.
void DefineReactorPanelSprite() {
  nobra::CurrentPos = {160, 192, 0};
  nobra::DefineSprite(kDefPanel, kSlotCommon, 8, 8, 0);
  nobra::SpriteDef& def = nobra::SpriteDefTable[kDefPanel];
  def.hitRadius = 0;
  def.capsuleHalfLen = 0;
  def.capsule = 0;
  const RingPoint origin = ProjectToRing(0, 0);
  constexpr PlanePoint kCorners[4] = {{-60, -160}, {60, -160}, {-60, 160}, {60, 160}};
  for (size_t k = 0; k < 4; ++k) {
    const RingPoint corner = ProjectToRing(kCorners[k].x, kCorners[k].y);
    def.vertices[k].x = corner.screenX - origin.screenX;
    def.vertices[k].y = -(corner.screenY - origin.screenY);
  }
}

float ReactorRowSpeed(int32_t row) {
  const float side = row % 2 == 1 ? 1.0f : -1.0f;
  return side * static_cast<float>(row + 9) * 0.08f;
}

CTLSTAGE_REACTERDRIVE::CTLSTAGE_REACTERDRIVE() {
  DefineReactorPanelSprite();
  for (int32_t c = 0; c < kColumns; ++c) {
    for (int32_t r = 0; r < kRows; ++r) {
      const auto n = static_cast<size_t>(c * kRows + r);
      panelPoints[n] = {static_cast<float>(c) * kColumnStep, static_cast<float>(r) * kRowStep};
      // Held by an effect that never runs out: the panel lives until the
      // room is left.
      int32_t index = 0;
      nobra::Sprite* s = SpawnEffect(0, &index);
      if (!s) continue;
      panelSprites[n] = static_cast<uint32_t>(index);
      const RingPoint at = ProjectToRing(panelPoints[n].x, panelPoints[n].y);
      nobra::CurrentPos = {at.screenX, at.screenY, kPanelDepth};
      nobra::InitSprite(*s, kDefPanel, 0, 1);
      SetSpriteAngle(*s, at.angle);
      s->scale = {at.scale, at.scale};
      s->color = {kPanelGrey, kPanelGrey, kPanelGrey, 1};
      // What lies behind times one plus the grey.
      s->srcBlend = nobra::kBlendDestColor;
      s->dstBlend = nobra::kBlendOne;
    }
  }
}

void CTLSTAGE_REACTERDRIVE::Update() {
  const float radius = RingRadius();
  for (int32_t c = 0; c < kColumns; ++c) {
    for (int32_t r = 0; r < kRows; ++r) {
      const auto n = static_cast<size_t>(c * kRows + r);
      // Not wrapped: the projection's angle wraps by itself.
      panelPoints[n].x += ReactorRowSpeed(r);
      if (panelSprites[n] == 0) continue;
      nobra::Sprite& s = nobra::SpritePool[panelSprites[n]];
      const RingPoint at = ProjectToRing(panelPoints[n].x, panelPoints[n].y);
      s.pos.x = at.screenX;
      s.pos.y = at.screenY;
      SetSpriteAngle(s, panelPoints[n].x / radius);
    }
  }
}
