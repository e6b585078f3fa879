// The room definitions of the core fight, cut from the enemy picture (and a
// few from the common one) each time the director is built.
#include <array>

#include "bosses/morvecore/morvecore.h"
#include "core/map/map_data.h"
#include "core/resources/texture_slots.h"
#include "guardians/fight_frame.h"

namespace morvecore {
namespace {

struct Cut {
  int32_t def;
  int32_t slot;
  float x, y;
  float width, height;
  float originX, originY;  // from the cell's top-left corner
  float hitRadius;
};

constexpr int32_t E = kSlotEnemy;
constexpr int32_t C = kSlotCommon;

void Define(const Cut& c) {
  DefineRoomSprite({c.def, c.x, c.y, c.width, c.height, c.hitRadius, 0, c.originX, c.originY, c.slot});
}

// A strip piece of the obelisks (40 x 20) and a block of the large one
// (40 x 40), bent so that they follow the ring wherever they hang.
constexpr std::array<PlanePoint, 4> kStripCorners{{{-20, -10}, {20, -10}, {-20, 10}, {20, 10}}};
constexpr std::array<PlanePoint, 4> kBlockCorners{{{-20, -20}, {20, -20}, {-20, 20}, {20, 20}}};

}  // namespace

void DefineMorvecoreSprites() {
  for (int32_t k = 0; k < 8; ++k) Define({kDefCore + k, E, 100.0f * static_cast<float>(k), 800, 100, 100, 51, 50, 30});
  Define({kDefPlatform, E, 200, 180, 60, 40, 30, 20, 12});
  Define({kDefSpokeMark, C, 353, 129, 62, 62, 31, 41, 0});
  Define({kDefWheelHub, E, 40, 120, 40, 40, 20, 20, 10});
  Define({kDefShotMarker, C, 512, 64, 64, 64, 32, 32, 0});
  Define({kDefObeliskTopPlain, E, 20, 920, 40, 20, 20, 10, 10});
  Define({kDefObeliskOdd, E, 20, 940, 40, 20, 20, 10, 15});
  Define({kDefObeliskEven, E, 20, 960, 40, 20, 20, 10, 15});
  Define({kDefObeliskBottom, E, 20, 980, 40, 20, 20, 10, 10});
  Define({kDefObeliskTop, E, 80, 920, 40, 20, 20, 10, 10});
  Define({kDefObeliskLast, E, 80, 980, 40, 20, 20, 10, 10});
  for (int32_t k = 0; k < 3; ++k) {
    const float x = 200 + 40.0f * static_cast<float>(k);
    Define({kDefLargeTop + k, E, x, 920, 40, 20, 20, 10, 10});
    Define({kDefLargeBottom + k, E, x, 980, 40, 20, 20, 10, 10});
    Define({kDefLargeInner + k, E, x, 940, 40, 40, 20, 20, 20});
  }
  for (int32_t def = kDefObeliskTopPlain; def < kDefLargeInner; ++def) gameMap.BendSpriteDef(def, kStripCorners);
  for (int32_t k = 0; k < 3; ++k) gameMap.BendSpriteDef(kDefLargeInner + k, kBlockCorners);
  Define({kDefBlockChip, E, 20, 1000, 20, 20, 10, 10, 0});
  Define({kDefBloodSplash, C, 513, 769, 126, 126, 63, 63, 15});
}

}  // namespace morvecore
