#include "core/resources/picture_container.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

namespace {

std::array<uint8_t, kPictureKeySize> makeKey() {
  std::array<uint8_t, kPictureKeySize> key;
  std::iota(key.begin(), key.end(), uint8_t{1});
  key[0] = 0x81;  // top bit set: it comes round into byte 49 at each step
  key[1] = 0x80;  // top bit lost at the first step
  return key;
}

TEST(PictureContainer, KeyStepsBeforeByteZeroAndAtEveryFiftieth) {
  auto key = makeKey();
  std::vector<uint8_t> body(100, 0);
  ScramblePictureBody(body, key);
  // First step: every byte doubled, byte 0's top bit into byte 49.
  EXPECT_EQ(body[0], 0x02);
  EXPECT_EQ(body[1], 0x00);
  EXPECT_EQ(body[2], 0x06);
  EXPECT_EQ(body[49], static_cast<uint8_t>((50 << 1) | 1));
  // Second step, before byte 50: byte 0 was 0x02, so nothing comes round.
  EXPECT_EQ(body[50], 0x04);
  EXPECT_EQ(body[52], 0x0C);
  EXPECT_EQ(body[99], static_cast<uint8_t>(((50 << 1) | 1) << 1));
}

TEST(PictureContainer, RoundTripAndRefusals) {
  auto key = makeKey();
  std::vector<uint8_t> image(333);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7 + 3);
  auto file = PackPictureContainer(image, key);
  ASSERT_EQ(file.size(), image.size() + 50);
  EXPECT_NE(std::vector<uint8_t>(file.begin() + 50, file.end()), image);
  auto back = UnpackPictureContainer(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, image);

  EXPECT_FALSE(UnpackPictureContainer(std::span(file).first(49))) << "shorter than its key";
  auto empty = UnpackPictureContainer(std::span(file).first(50));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  std::vector<uint8_t> huge(50 + kPictureBufferSize + 1);
  EXPECT_FALSE(UnpackPictureContainer(huge)) << "larger than the picture buffer";
  huge.pop_back();
  EXPECT_TRUE(UnpackPictureContainer(huge));
}

}  // namespace
