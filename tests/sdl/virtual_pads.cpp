/*
 * Turns a pad description into an SDL virtual joystick and, where SDL has a layout for a USB
 * device with the same ids, registers that layout under the virtual device's own GUID.
 */
#include "tests/sdl/virtual_pads.h"

#include <string>

namespace test {

int attachModel(const PadModel& model) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
  desc.naxes = static_cast<Uint16>(model.axes);
  desc.nbuttons = static_cast<Uint16>(model.buttons);
  desc.nhats = static_cast<Uint16>(model.hats);
  desc.vendor_id = model.vendor;
  desc.product_id = model.product;
  desc.name = model.name;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) return index;
  SDL_JoystickGUID usb{};
  usb.data[0] = 0x03;  // the USB bus
  // The ids go in low byte first: vendor 0x045E becomes 0x5E, then 0x04.
  usb.data[4] = static_cast<Uint8>(model.vendor & 0xFF);
  usb.data[5] = static_cast<Uint8>(model.vendor >> 8);
  usb.data[8] = static_cast<Uint8>(model.product & 0xFF);
  usb.data[9] = static_cast<Uint8>(model.product >> 8);
  if (char* mapping = SDL_GameControllerMappingForGUID(usb)) {
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    std::string own(mapping);
    SDL_free(mapping);
    // A mapping starts with its GUID, up to the first comma; the rest is kept.
    own.replace(0, own.find(','), guid);
    SDL_GameControllerAddMapping(own.c_str());
  }
  return index;
}

}  // namespace test
