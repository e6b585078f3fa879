// A picture file: its header, then the whole decode and the colour key.
#include <cstdint>
#include <span>

#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span bytes(data, size);
  int width = 0, height = 0;
  platform::image::readInfo(bytes, width, height);
  platform::image::Image picture;
  if (platform::image::decode(bytes, picture)) platform::image::applyColorKey(picture, 0xFFFF00FF);
  return 0;
}
