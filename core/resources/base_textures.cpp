#include "core/resources/base_textures.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "core/resources/load_texture.h"
#include "core/resources/resource_services.h"
#include "core/resources/sprite_table.h"
#include "core/resources/texture_slots.h"
#include "engine/sprite_def.h"
#include "engine/sprite_draw_device.h"
#include "engine/text.h"
#include "platform/files.h"

namespace {

constexpr BaseTexture kBaseTextures[] = {
    {kSlotTitle, "data/pic/title.png", 1, true}, {kSlotCommon, "data/pic/common.spd", 4, true},
    {kSlotChar, "data/pic/char.png", 1, true},   {kSlotEnemy, "data/pic/enemy.png", 4, true},
    {kSlotShot, "data/pic/mshot2.png", 1, true}, {kSlotFace, "data/pic/face.png", 1, false},
    {kSlotChip, "data/pic/chip1.png", 1, false},
};

}  // namespace

std::span<const BaseTexture> BaseTextures() { return kBaseTextures; }

bool DefineChipSprites() {
  uint32_t width = 0, height = 0;
  nobra::TextureSlotSize(kSlotChip, &width, &height);
  if (width == 0 || height == 0) return false;
  const SpriteTableRow& row = kChipCellRow;
  nobra::DefaultCellSize = {static_cast<float>(row.w), static_cast<float>(row.h)};
  for (int k = 0; k < row.count; ++k) {
    SpriteTableEntry e = SpriteTableRowEntry(row, k);
    nobra::CurrentPos = {static_cast<float>(e.x), static_cast<float>(e.y), 0};
    nobra::DefineSprite(e.index, e.slot, 0, 0, 0);
  }
  return true;
}

namespace {

// The start-up box only says that a texture failed; this says which.
int32_t ReportFailedPicture(const char* path, int32_t failure) {
  std::fprintf(stderr, "morvetalna: cannot load %s (missing, unreadable or not a picture)\n", path);
  return failure;
}

// A first start where the data set was never made, or from another folder.
void ReportNoDataFolder() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::absolute(platform::files::root(), ec).lexically_normal();
  std::fprintf(stderr,
               "morvetalna: there is no data folder in %s, where the game looks for it; `morvetalna-data build .` "
               "there makes the stand-in set (docs/data.md)\n",
               folder.c_str());
}

}  // namespace

void PrefetchBaseTextures() {
  std::array<const char*, std::size(kBaseTextures)> paths;
  for (size_t i = 0; i < paths.size(); ++i) paths[i] = kBaseTextures[i].path;
  PrefetchPictures(paths);
}

int32_t LoadBaseTextures() {
  // Decoding is most of the time spent here; the pictures decode side by
  // side (from start-up on, when it asked early) while loading into the
  // slots keeps its order.
  PrefetchBaseTextures();
  int32_t result = resourceServices.loadBitmapFont(8, nobra::Vec2{8, 16});
  if (result != 0) {
    ReportFailedPicture(nobra::kBitmapFontPath, result);
    if (!platform::files::exists("data")) ReportNoDataFolder();
  }
  for (const BaseTexture& t : kBaseTextures) {
    if (result != 0) break;
    int32_t failure = resourceServices.loadTexture(t.slot, t.path, t.mipLevels);
    if (failure && t.required) result = ReportFailedPicture(t.path, failure);
  }
  DiscardPrefetchedPictures();
  if (result == 0) DefineChipSprites();
  return result;
}
