#include "core/resources/load_texture.h"

#include <optional>
#include <vector>

#include "core/resources/picture_container.h"
#include "engine/graphics.h"
#include "platform/files.h"

namespace {

constexpr int32_t kReservedSlots = 3;

}  // namespace

int32_t LoadTexture(int32_t slot, std::string_view path, int32_t mipLevels) {
  using namespace nobra;
  const bool slotInRange = slot >= 0 && slot < static_cast<int32_t>(Graphics.textureSlots.size());
  const uint32_t mips = mipLevels < 0 ? 1u : static_cast<uint32_t>(mipLevels);
  if (path.find(".spd") == std::string_view::npos) {
    if (slot < kReservedSlots || !slotInRange) return E_FAIL;
    return LoadTextureFile(Graphics.textureSlots[static_cast<size_t>(slot)], path, Graphics.colorKey, mips);
  }

  // A container is read and unscrambled before its slot is looked at, so a
  // reserved slot costs the same reading as any other.
  std::optional<std::vector<uint8_t>> image;
  if (auto file = platform::files::readAll(path, kPictureBufferSize + kPictureKeySize))
    image = UnpackPictureContainer(*file);
  if (slot < kReservedSlots || !slotInRange) return E_FAIL;
  // A container that is missing, shorter than its key or larger than the
  // picture buffer leaves the slot empty, as a failed load from memory would.
  TextureSlot& target = Graphics.textureSlots[static_cast<size_t>(slot)];
  ReleaseTexture(target);
  if (!image) return E_FAIL;
  return LoadTextureMemory(target, image->data(), static_cast<uint32_t>(image->size()), Graphics.colorKey, mips);
}
