#include "core/resources/load_texture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "core/resources/picture_container.h"
#include "engine/graphics.h"
#include "platform/image.h"
#include "tests/support/headless_graphics.h"
#include "tests/support/headless_platform.h"

namespace {

using nobra::E_FAIL;
using nobra::Graphics;

TEST(LoadTexture, PicturesContainersAndRefusedSlots) {
  test::HeadlessPlatform env;
  test::HeadlessGraphics graphics;
  ASSERT_TRUE(graphics.ok());
  const std::vector<uint8_t> rgba(30 * 20 * 4, 0xFF);
  const std::vector<uint8_t> png = platform::image::encodePng(30, 20, rgba);
  std::array<uint8_t, kPictureKeySize> key{};
  key[0] = 0x9C;
  env.writeFile("data/pic/chip1.png", png);
  env.writeFile("data/pic/common.spd", PackPictureContainer(png, key));
  env.writeFile("data/pic/short.spd", std::vector<uint8_t>(20, 0));

  EXPECT_GE(LoadTexture(4, "data/pic/chip1.png", 1), 0);
  EXPECT_EQ(Graphics.textureSlots[4].width, 30u);
  EXPECT_GE(LoadTexture(3, "data/pic/common.spd", 4), 0);
  EXPECT_EQ(Graphics.textureSlots[3].height, 20u);

  for (int slot : {0, 1, 2, 16, -1}) EXPECT_EQ(LoadTexture(slot, "data/pic/chip1.png", 1), E_FAIL) << slot;
  // A damaged or missing container leaves its slot empty.
  EXPECT_EQ(LoadTexture(3, "data/pic/short.spd", 1), E_FAIL);
  EXPECT_EQ(Graphics.textureSlots[3].texture, 0u);
  EXPECT_EQ(LoadTexture(4, "data/pic/none.spd", 1), E_FAIL);
  EXPECT_EQ(Graphics.textureSlots[4].texture, 0u);
}

// Prefetched pictures are decoded once, ahead of the device: a load of a
// prefetched path takes the decoded picture (here the files are gone by
// then), once; anything failed or left over goes back to reading.
TEST(LoadTexture, PrefetchedPicturesAreTakenOnce) {
  test::HeadlessPlatform env;
  test::HeadlessGraphics graphics;
  ASSERT_TRUE(graphics.ok());
  const std::vector<uint8_t> rgba(16 * 8 * 4, 0x80);
  const std::vector<uint8_t> png = platform::image::encodePng(16, 8, rgba);
  std::array<uint8_t, kPictureKeySize> key{};
  key[3] = 0x41;
  env.writeFile("data/pic/a.png", png);
  env.writeFile("data/pic/b.spd", PackPictureContainer(png, key));
  const std::array<const char*, 3> paths = {"data/pic/a.png", "data/pic/b.spd", "data/pic/missing.png"};
  PrefetchPictures(paths);
  WaitForPrefetchedPictures();
  std::filesystem::remove(env.dir() / "data/pic/a.png");
  std::filesystem::remove(env.dir() / "data/pic/b.spd");

  EXPECT_GE(LoadTexture(4, "data/pic/a.png", 1), 0);
  EXPECT_EQ(Graphics.textureSlots[4].width, 16u);
  EXPECT_EQ(LoadTexture(2, "data/pic/b.spd", 1), E_FAIL) << "a reserved slot is refused all the same";
  EXPECT_EQ(LoadTexture(5, "data/pic/b.spd", 1), E_FAIL) << "taken once: now it reads the missing file";
  EXPECT_EQ(LoadTexture(5, "data/pic/a.png", 1), E_FAIL);
  EXPECT_EQ(LoadTexture(6, "data/pic/missing.png", 1), E_FAIL);
  DiscardPrefetchedPictures();
}

// Start-up asks for the base pictures early and the loading asks again: the
// same list keeps what is decoded; another list starts over.
TEST(LoadTexture, AskingAgainForTheSamePicturesKeepsThem) {
  test::HeadlessPlatform env;
  test::HeadlessGraphics graphics;
  ASSERT_TRUE(graphics.ok());
  const std::vector<uint8_t> png = platform::image::encodePng(4, 4, std::vector<uint8_t>(4 * 4 * 4, 0x80));
  env.writeFile("data/pic/a.png", png);
  env.writeFile("data/pic/b.png", png);
  const std::array<const char*, 2> both = {"data/pic/a.png", "data/pic/b.png"};
  PrefetchPictures(both);
  WaitForPrefetchedPictures();
  std::filesystem::remove(env.dir() / "data/pic/a.png");
  std::filesystem::remove(env.dir() / "data/pic/b.png");

  PrefetchPictures(both);
  EXPECT_GE(LoadTexture(4, "data/pic/a.png", 1), 0);
  const std::array<const char*, 1> other = {"data/pic/b.png"};
  PrefetchPictures(other);
  EXPECT_EQ(LoadTexture(5, "data/pic/b.png", 1), E_FAIL) << "decoded anew from the removed file";
  DiscardPrefetchedPictures();
}

}  // namespace
