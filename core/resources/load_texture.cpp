#include "core/resources/load_texture.h"

#include "core/resources/picture_container.h"
#include "engine/graphics.h"
#include "platform/files.h"

namespace {

constexpr int32_t kReservedSlots = 3;

}  // namespace

int32_t LoadTexture(int32_t slot, std::string_view path, int32_t mipLevels) {
  using namespace nobra;
  if (slot < kReservedSlots || slot >= static_cast<int32_t>(Graphics.textureSlots.size())) return E_FAIL;
  TextureSlot& target = Graphics.textureSlots[static_cast<size_t>(slot)];
  const uint32_t mips = mipLevels < 0 ? 1u : static_cast<uint32_t>(mipLevels);
  if (path.find(".spd") == std::string_view::npos) return LoadTextureFile(target, path, Graphics.colorKey, mips);

  // A container that is missing, shorter than its key or larger than the
  // picture buffer leaves the slot empty, as a failed load from memory would.
  ReleaseTexture(target);
  auto file = platform::files::readAll(path, kPictureBufferSize + kPictureKeySize);
  if (!file) return E_FAIL;
  auto image = UnpackPictureContainer(*file);
  if (!image) return E_FAIL;
  return LoadTextureMemory(target, image->data(), static_cast<uint32_t>(image->size()), Graphics.colorKey, mips);
}
