// The map's hooks as the game installs them: objects, effects, sounds, the
// save record, and the pictures and background sprites of a room.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/map/chip_behaviours.h"
#include "core/map/map_hooks.h"
#include "core/savedata/save_data.h"
#include "core/world/blockchip_obj.h"
#include "engine/graphics.h"
#include "platform/image.h"
#include "tests/engine/recording_sprite_device.h"
#include "tests/support/headless_graphics.h"
#include "tests/world/world_fixture.h"

namespace {

using maptest::CellAt;
using maptest::EmptyRoom;
using maptest::FrontChipAt;
using MapHooksInTheWorld = worldtest::World;

int BlockChips() {
  int n = 0;
  // Empty entries add 0, since dynamic_cast of a null pointer gives null.
  for (OBJ_STATUS* o : OBJ_TABLE) n += dynamic_cast<BLOCKCHIP_OBJ*>(o) != nullptr;
  return n;
}

int EffectsOf(int32_t def) {
  int n = 0;
  // used is tested first, so the sprite index of a free slot is not looked up.
  for (const EffectSlot& e : EFFECT_SLOT) n += e.used && nobra::SpritePool[e.sprite].defIndex == def;
  return n;
}

TEST_F(MapHooksInTheWorld, StruckChipsBurstIntoBlockChipsWithOneSoundAFrame) {
  MapFileRecord room = EmptyRoom(50, 16);
  CellAt(room, 4, 2) = {0, 11, 3, 0};
  CellAt(room, 5, 2) = {0, 11, 3, 0};
  ASSERT_TRUE(maptest::LoadRecord(gameMap, room));
  // Both chips are struck before the one update, so 2 x 8 pieces appear but one sound starts: the
  // first burst sets its bit in soundOnceBits, and the second finds it set.
  FrontChipAt(gameMap, 4, 2)->timer = 0xffff;
  FrontChipAt(gameMap, 5, 2)->timer = 0xffff;
  gameMap.UpdateChips();
  EXPECT_EQ(BlockChips(), 16);
  EXPECT_EQ(sounds.starts(kSeChipBurst), 1);
  EXPECT_EQ(soundOnceBits, kSoundOnceChipBurst);

  soundOnceBits = 0;  // the next frame
  mapHooks.playSoundOnce(kSeChipBurst, kSoundOnceChipBurst);
  // Breaking sets the seal bit, so the spark after it is dropped. The burst above has a bit of its
  // own and does not silence the seals.
  mapHooks.playSoundOnce(kSeSealBreak, kSoundOnceSeal);
  mapHooks.playSoundOnce(kSeSealSpark, kSoundOnceSeal);
  EXPECT_EQ(sounds.starts(kSeChipBurst), 2);
  EXPECT_EQ(sounds.starts(kSeSealBreak), 1);
  EXPECT_EQ(sounds.starts(kSeSealSpark), 0) << "the seal sounds share their bit";
}

TEST_F(MapHooksInTheWorld, SealSparksSparklesAndTheEventByte) {
  MapFileRecord room = EmptyRoom(50, 16);
  CellAt(room, 10, 3) = {0, 12, 4, 0};
  ASSERT_TRUE(maptest::LoadRecord(gameMap, room));
  MAP_CHIP& seal = *FrontChipAt(gameMap, 10, 3);
  // The event byte is raised to 2 from 0, but a value already there, such as 5, has to stay.
  for (uint8_t before : {uint8_t{0}, uint8_t{5}}) {
    SCOPED_TRACE(before);
    // Without these two resets, effects of the first round would add to the counts of the second,
    // and its spark would be silent.
    ClearWorld();
    soundOnceBits = 0;
    SaveData.byte(kSealEventByte) = before;
    // Clears any kind left in the upper half before kind 1 goes in, and keeps the chip's own flags
    // in the lower half.
    seal.flags = (seal.flags & 0xffffu) | (1u << 16);  // struck by a kind that cannot break it
    // 16 is beyond the 13-frame gap between sparks and also a multiple of 4, so the spark and the
    // sparkle come in the same update.
    seal.timer = 16;
    gameMap.UpdateChips();
    EXPECT_EQ(EffectsOf(306), 31) << "an explosion";
    EXPECT_EQ(EffectsOf(336), 1) << "one sparkle";
    EXPECT_EQ(SaveData.byte(kSealEventByte), before == 0 ? 2 : before);
  }
  EXPECT_EQ(sounds.starts(kSeSealSpark), 2);
  // SaveData is global and outlives the test, so the 5 must not stay behind.
  SaveData.byte(kSealEventByte) = 0;

  // The centre of cell (10, 3): 10 * 40 + 20 = 420 and 3 * 40 + 20 = 140. The effects looked at
  // below are those of the second round.
  const RingPoint centre = gameMap.ProjectToRing(420, 140);
  for (const EffectSlot& e : EFFECT_SLOT) {
    const nobra::Sprite& s = nobra::SpritePool[e.sprite];
    if (!e.used || s.defIndex != 336) continue;
    EXPECT_EQ(e.framesLeft, 8);
    EXPECT_FLOAT_EQ(s.pos.x, centre.screenX);
    EXPECT_FLOAT_EQ(s.pos.z, 0.2f);
    EXPECT_FLOAT_EQ(s.scale.x, 4 * centre.scale);
    EXPECT_FLOAT_EQ(s.scale.y, 1.5f * centre.scale);
    EXPECT_FLOAT_EQ(s.angle, centre.angle);
    EXPECT_EQ(s.dstBlend, nobra::kBlendOne);
    // As many frames as the effect has left to live, so the fade to half alpha ends when the
    // sparkle does.
    EXPECT_EQ(s.fadeFrames, 8);
    EXPECT_FLOAT_EQ(s.targetColor.a, 0.5f);
  }
}

TEST_F(MapHooksInTheWorld, BrokenSealFallsApartIntoDebris) {
  MapFileRecord room = EmptyRoom(50, 16);
  CellAt(room, 10, 3) = {0, 12, 4, 0};
  ASSERT_TRUE(maptest::LoadRecord(gameMap, room));
  MAP_CHIP& seal = *FrontChipAt(gameMap, 10, 3);
  // Kind 7 can be or-ed in without clearing first, because the upper half is 0 in a chip just
  // loaded.
  seal.flags |= 7u << 16;
  seal.timer = 1;  // no sparkle this frame
  gameMap.UpdateChips();
  EXPECT_EQ(EffectsOf(326), 14);
  EXPECT_EQ(sounds.starts(kSeSealBreak), 1);
  for (const EffectSlot& e : EFFECT_SLOT) {
    const nobra::Sprite& s = nobra::SpritePool[e.sprite];
    // With neither spark nor sparkle in this frame, the debris is what fills the used slots, so
    // these values hold for whichever of them comes up.
    if (!e.used) continue;
    EXPECT_EQ(e.framesLeft, 64);
    EXPECT_FLOAT_EQ(s.pos.z, 0.41f);
    EXPECT_EQ(s.scale.x, s.scale.y);
    EXPECT_EQ(s.fadeFrames, 64);
    EXPECT_EQ(s.targetColor.a, 0.0f);
  }
}

// Rooms loaded through the game's own picture loader into a headless device.
class RoomPictures : public ::testing::Test {
 protected:
  // The device, the emptied pools and the picture files have to be ready before a test loads a
  // room, as the load fills texture slots, sprites and definitions. The recording device gives
  // slot 4 a size of 400 and slots 10 to 12 a size of 1024, although the files hold 8 x 8 pixels.
  void SetUp() override {
    ASSERT_TRUE(graphics_.ok());
    nobra::ResetSpritePool();
    nobra::ResetSpriteDefs();
    device.slots[4] = {400, 400};
    device.slots[10] = device.slots[11] = device.slots[12] = {1024, 1024};
    nobra::SetSpriteDrawDevice(&device);
    for (const char* name : {"chip1", "chip10", "bg1", "bg10", "bg11", "bg11b"}) Picture(name);
  }
  void TearDown() override {
    // The device is a member and dies with the fixture, so the global pointer to it has to be
    // cleared first.
    nobra::SetSpriteDrawDevice(nullptr);
    nobra::ResetSpritePool();
  }
  void Picture(const std::string& name) {
    const std::vector<uint8_t> rgba(8 * 8 * 4, 0x80);
    platform_.writeFile("data/pic/" + name + ".png", platform::image::encodePng(8, 8, rgba));
  }
  static bool Loaded(int slot) { return nobra::Graphics.textureSlots[static_cast<size_t>(slot)].texture != 0; }

  test::HeadlessPlatform platform_;
  test::HeadlessGraphics graphics_;
  test::RecordingSpriteDevice device;
  std::unique_ptr<MAP_DATA> map = std::make_unique<MAP_DATA>();
};

// The same kind of room is loaded with good pictures, with a bad background and with a bad chip
// picture. The order counts, as the later steps overwrite the files and start from a sprite 1 that
// was set up.
TEST_F(RoomPictures, ChipAndBackgroundPicturesAndSpriteOne) {
  ASSERT_TRUE(maptest::LoadRecord(*map, EmptyRoom(64, 4, 1)));
  EXPECT_TRUE(Loaded(4));
  EXPECT_TRUE(Loaded(10));
  // Chip set 1 fills one background slot; 11 and 12 are filled by set 10.
  EXPECT_FALSE(Loaded(11));
  const nobra::Sprite& background = nobra::SpritePool[1];
  EXPECT_TRUE(background.active);
  EXPECT_EQ(background.defIndex, 504);
  EXPECT_EQ(background.drawGroup, 2u);
  EXPECT_EQ(background.collisionWord, 0u);
  EXPECT_EQ(background.pos.z, 1.0f);
  const nobra::SpriteDef& picture = nobra::SpriteDefTable[504];
  EXPECT_EQ(picture.texture, 10);
  EXPECT_EQ(picture.vertices[0].x, -512);
  EXPECT_EQ(picture.vertices[0].y, 512);
  EXPECT_EQ(picture.vertices[3].u, 1.0f);
  // A definition that bends with the ring now holds its ring-plane corners:
  // the inner corner of a 40-pixel floor is pulled in toward the centre.
  const nobra::SpriteDef& floor = nobra::SpriteDefTable[358];
  // Unbent, half of 40 pixels would put this corner at -20 and 20.
  EXPECT_NEAR(floor.vertices[0].x, -19.078, 0.001);
  EXPECT_NEAR(floor.vertices[0].y, 19.107, 0.001);

  // A damaged or empty background frees sprite 1; the room still loads, and
  // standard error names the picture.
  for (const std::string_view bytes : {std::string_view("damaged"), std::string_view()}) {
    platform_.writeFile("data/pic/bg1.png", bytes);
    // The capture covers both loads and has to be closed within the round, since googletest allows
    // one capture of standard error at a time.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(map->LoadBackgroundTexture(1));
    EXPECT_FALSE(nobra::SpritePool[1].active);
    ASSERT_TRUE(maptest::LoadRecord(*map, EmptyRoom(64, 4, 1)));
    EXPECT_FALSE(nobra::SpritePool[1].active);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot load data/pic/bg1.png"), std::string::npos) << bytes.size() << " bytes: " << err;
  }

  // A missing chip picture refuses the room.
  platform_.writeFile("data/pic/chip1.png", std::string_view("damaged"));
  // Makes the map forget its chip set. Otherwise set 1 could count as loaded already, and the
  // damaged file would not be read.
  map->loadedChipSet = -1;
  EXPECT_FALSE(maptest::LoadRecord(*map, EmptyRoom(64, 4, 1)));
}

TEST_F(RoomPictures, ChipSet10SetsUpItsLayers) {
  // Set before the load, because the corners of definition 507 are worked out from these offsets
  // while the room is loaded.
  CAMERA_VIEW.screenOffsetX = 320;
  CAMERA_VIEW.screenOffsetY = 260;
  ASSERT_TRUE(maptest::LoadRecord(*map, EmptyRoom(64, 4, 10)));
  EXPECT_TRUE(Loaded(11));
  EXPECT_TRUE(Loaded(12));
  struct Layer {
    int32_t sprite, def;
    float depth;
    uint32_t src, dst;
  };
  using namespace nobra;
  // Zero with source colour multiplies what is behind by the picture, one with one adds to it, and
  // the pair with inverse alpha mixes the two. The depths differ, so the layers keep a fixed
  // order, and they stay below the 1.0 of the plain background.
  const Layer layers[] = {
      {1, 504, 0.91f, kBlendZero, kBlendSrcColor},
      {2, 505, 0.95f, kBlendSrcAlpha, kBlendInvSrcAlpha},
      {3, 506, 0.94f, kBlendSrcAlpha, kBlendOne},
      {5, 507, 0.92f, kBlendOne, kBlendOne},
  };
  for (const Layer& l : layers) {
    SCOPED_TRACE(l.sprite);
    const Sprite& s = SpritePool[static_cast<size_t>(l.sprite)];
    EXPECT_TRUE(s.active);
    EXPECT_EQ(s.defIndex, l.def);
    EXPECT_EQ(s.drawGroup, 2u);
    EXPECT_EQ(s.collisionWord, 0u);
    EXPECT_FLOAT_EQ(s.pos.z, l.depth);
    EXPECT_EQ(s.srcBlend, l.src);
    EXPECT_EQ(s.dstBlend, l.dst);
  }
  // Texture coordinates of 64 reach far past 1, so with wrapping the picture repeats across the
  // layer instead of being stretched over it.
  const SpriteDef& tile = SpriteDefTable[506];
  EXPECT_EQ(tile.texture, 12);
  EXPECT_EQ(tile.vertices[3].x, 512);
  EXPECT_EQ(tile.vertices[3].y, -512);
  EXPECT_EQ(tile.vertices[3].u, 64);
  EXPECT_EQ(tile.vertices[3].v, 64);
  const SpriteDef& echo = SpriteDefTable[507];
  EXPECT_EQ(echo.texture, 1);
  // A 640 x 480 area measured from the offset (320, 260), with y growing upward: left 0 - 320, top
  // 260, right 640 - 320 = 320, bottom 260 - 480 = -220.
  EXPECT_EQ(echo.vertices[0].x, -320);
  EXPECT_EQ(echo.vertices[0].y, 260);
  EXPECT_EQ(echo.vertices[3].x, 320);
  EXPECT_EQ(echo.vertices[3].y, -220);
  // 640 pixels of a texture 1024 wide, so u ends at 0.625 and not at 1.
  EXPECT_FLOAT_EQ(echo.vertices[3].u, 640.0f / 1024);
}

}  // namespace
