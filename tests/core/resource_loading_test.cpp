#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resources/base_textures.h"
#include "core/resources/sound_effects.h"
#include "engine/sprite_def.h"
#include "tests/core/fake_resource_services.h"
#include "tests/engine/recording_sprite_device.h"

namespace {

class ResourceLoading : public test::SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    test::fakeServices() = {};
    resourceServices = test::FakeResourceServiceTable();
    device.slots[4] = {400, 400};
  }
  void TearDown() override {
    resourceServices = EngineResourceServices();
    SpriteTest::TearDown();
  }
  std::vector<std::string>& log() { return test::fakeServices().log; }
};

const std::vector<std::string> kAllTextureLoads = {
    "font 8 8x16",
    "texture 8 data/pic/title.png 1",
    "texture 3 data/pic/common.spd 4",
    "texture 5 data/pic/char.png 1",
    "texture 6 data/pic/enemy.png 4",
    "texture 7 data/pic/mshot2.png 1",
    "texture 9 data/pic/face.png 1",
    "texture 4 data/pic/chip1.png 1",
};

TEST_F(ResourceLoading, BaseTexturesLoadInOrderAndCutTheChips) {
  EXPECT_EQ(LoadBaseTextures(), 0);
  EXPECT_EQ(log(), kAllTextureLoads);
  EXPECT_EQ(nobra::SpriteDefTable[37].vertexCount, 4);
}

TEST_F(ResourceLoading, FailuresOfRequiredPicturesStopAtOnce) {
  struct Case {
    const char* failing;
    int32_t result;
    size_t loads;  // calls made, the font included
  };
  const Case cases[] = {
      {"data/pic/title.png", 1, 2},
      {"data/pic/mshot2.png", 1, 6},
      {"data/pic/face.png", 0, 8},   // optional
      {"data/pic/chip1.png", 0, 8},  // optional
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    test::fakeServices() = {};
    test::fakeServices().failingPaths = {c.failing};
    EXPECT_EQ(LoadBaseTextures(), c.result);
    EXPECT_EQ(log().size(), c.loads);
  }
}

TEST_F(ResourceLoading, FontFailureIsReturnedBeforeAnyPicture) {
  test::fakeServices().fontFailure = 7;
  EXPECT_EQ(LoadBaseTextures(), 7);
  EXPECT_EQ(log().size(), 1u);
  EXPECT_EQ(nobra::SpriteDefTable[37].vertexCount, 0);
}

TEST_F(ResourceLoading, AnEmptyChipSlotLeavesTheChipsUndefined) {
  device.slots[4] = {0, 0};
  EXPECT_EQ(LoadBaseTextures(), 0);
  for (int i = 1; i <= 99; ++i) EXPECT_EQ(nobra::SpriteDefTable[i].vertexCount, 0) << i;
}

TEST_F(ResourceLoading, SoundEffectsFillSlots10To53ButNot38) {
  EXPECT_TRUE(LoadSoundEffects(80, 60));
  ASSERT_GE(log().size(), 3u);
  EXPECT_EQ(log()[0], "init sound");
  EXPECT_EQ(log()[1], "group 0 80");
  EXPECT_EQ(log()[2], "group 1 60");
  std::vector<std::string> sounds(log().begin() + 3, log().end());
  ASSERT_EQ(sounds.size(), 44u);  // 43 effects and one volume offset
  EXPECT_EQ(sounds[0], "sound 10 data/se/_cursor.wav 16 1 0 0");
  EXPECT_EQ(sounds[3], "sound 13 data/se/_sky.wav 4 1 0 0");
  EXPECT_EQ(sounds[28], "sound 39 data/se/_recover.wav 16 1 0 0");
  EXPECT_EQ(sounds[32], "sound 43 data/se/_bomb.wav 64 1 0 0");
  EXPECT_EQ(sounds[33], "offset 43 -387");
  EXPECT_EQ(sounds[43], "sound 53 data/se/_quake.wav 16 1 0 0");
  int previous = 0;
  for (const SoundEffect& e : SoundEffects()) {
    EXPECT_GT(e.slot, previous);
    EXPECT_NE(e.slot, 38);
    EXPECT_TRUE(e.duplicates == 4 || e.duplicates == 16 || e.duplicates == 64);
    previous = e.slot;
  }
  EXPECT_EQ(previous, 53);
}

}  // namespace
