// A room map file as the room loader takes it: unscrambled, checked, built
// into the game's map (pictures are not loaded) with the objects its cells
// place, then probed as movers do and run for a few frames, the objects
// updated and touching, with every other chip struck.
#include <algorithm>
#include <cstdint>
#include <span>

#include "core/map/map_data.h"
#include "core/map/map_file.h"
#include "core/map/map_hooks.h"
#include "core/world/world.h"
#include "rooms/cell_objects.h"
#include "tests/fuzz/fuzz_platform.h"

namespace {

constexpr int32_t kStruck = 0xffff;
constexpr uint32_t kKindBreaker = 3;

bool NoPicture(int32_t, const char*, int32_t) { return true; }
void NoLayer() {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::UseHeadlessBackends();
  static const bool once = [] {
    ResetMapHooks();
    mapHooks.loadTexture = NoPicture;
    mapHooks.showBackground = NoLayer;
    mapHooks.hideBackground = NoLayer;
    mapHooks.setUpChipSet10 = NoLayer;
    mapHooks.createCellObject = CreateCellObject;
    return true;
  }();
  (void)once;

  MAP_DATA& map = gameMap;
  ClearWorld();
  int32_t length = 0;
  if (UnscrambleMapFile(std::span(data, size), map.body, length) != MapFileStatus::kOk) return 0;
  map.bodyLength = length;
  map.loadedChipSet = -1;
  if (!map.LoadRoomFromBody()) return 0;

  const float width = static_cast<float>(map.circumference);
  const float height = static_cast<float>(map.rows * 40);
  MapHit hit;
  for (int i = -1; i <= 8; ++i) {
    const float x = width * static_cast<float>(i) / 7.0f, y = height * static_cast<float>(i) / 7.0f;
    map.QueryMapAtPoint(hit, x, y, 0xFFFF);
    map.QueryMapAtPoint(hit, x, height - y, CHIP_PLAYER);
    map.CollideBoxWithMap(hit, {x, y, 14, 22}, CHIP_PLAYER | CHIP_DAMAGE);
    map.CollideBoxWithMap(hit, {x, height - y, 60, 60}, 0xFFFF);
    map.WrapDeltaX(x, width - y);
  }
  for (int32_t i = 0; i < map.frontCount; i += 2) {
    map.frontChips[i].timer = kStruck;
    map.frontChips[i].flags |= kKindBreaker << 16;
  }
  for (int frame = 0; frame < 16; ++frame) {
    map.UpdateChips();
    UpdateWorld();
    RunContactPass();
  }
  ClearWorld();
  return 0;
}
