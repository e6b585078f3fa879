/*
 * Sets up window, defaults, graphics and device in that order and undoes them in reverse. ok_
 * turns true only when window, graphics and device all succeed.
 */
#include "tests/support/headless_graphics.h"

#include "engine/graphics.h"
#include "platform/window.h"

namespace test {

HeadlessGraphics::HeadlessGraphics() {
  if (!platform::window::create("Morvetalna", 640, 480, false)) return;
  nobra::InitGraphicsDefaults();
  ok_ = nobra::OpenGraphics() && nobra::CreateGraphicsDevice(0, 0x40, 640, 480) == 0;
  platform::gfx::headless::clearRecord();
}

HeadlessGraphics::~HeadlessGraphics() {
  nobra::ReleaseGraphics();
  platform::window::destroy();
  platform::gfx::headless::clearRecord();
}

}  // namespace test
