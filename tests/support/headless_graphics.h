#pragma once
// The engine's graphics device on the headless backend for one test: a
// 640 x 480 window and device with the default tables, an empty draw record.
// Needs a HeadlessPlatform alive around it. The destructor releases the
// device and the window.
namespace test {

class HeadlessGraphics {
 public:
  HeadlessGraphics();
  ~HeadlessGraphics();
  HeadlessGraphics(const HeadlessGraphics&) = delete;
  HeadlessGraphics& operator=(const HeadlessGraphics&) = delete;

  // False when the device could not be made (the test should stop).
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

}  // namespace test
