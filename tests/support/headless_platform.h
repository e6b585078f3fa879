#pragma once
// Boots the platform services on their headless backends for one test:
// a fresh temporary folder as the game's working folder, the clock at zero,
// the random stream seeded with 1, no keys held, no recorded boxes. The
// destructor removes the folder.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace test {

class HeadlessPlatform {
 public:
  HeadlessPlatform();
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  const std::filesystem::path& dir() const { return dir_; }

  // Writes a file (creating its folders) under the working folder.
  void writeFile(std::string_view relativePath, std::span<const uint8_t> bytes) const;
  void writeFile(std::string_view relativePath, std::string_view text) const;
  std::vector<uint8_t> readFile(std::string_view relativePath) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path previousRoot_;
};

// Keys held per frame, by DIK code: frame n of the script holds exactly the
// keys listed for it (frames past the end hold nothing).
class InputScript {
 public:
  InputScript& hold(int firstFrame, int frameCount, int dik);
  // Each key pressed for one frame, every second frame from firstFrame on
  // (a menu sees each as a new press). Returns the frame after the last.
  int pressInTurn(int firstFrame, const std::vector<int>& diks);
  void apply(int frame) const;
  int length() const { return static_cast<int>(frames_.size()); }

 private:
  std::vector<std::vector<int>> frames_;
};

}  // namespace test
