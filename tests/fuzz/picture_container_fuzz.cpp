// A picture container (".spd"): unscrambled into the picture buffer's size,
// then decoded and colour-keyed as the texture loader does.
#include <cstdint>
#include <span>

#include "core/resources/picture_container.h"
#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto image = UnpackPictureContainer(std::span(data, size));
  if (!image) return 0;
  platform::image::Image picture;
  if (platform::image::decode(*image, picture)) platform::image::applyColorKey(picture, 0xFF000000);
  return 0;
}
