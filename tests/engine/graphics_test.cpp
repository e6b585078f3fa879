// The graphics record over the headless device: what reaches the device,
// the sizes the tables and targets get, and how loading and reset fail.
#include "engine/graphics.h"

#include <gtest/gtest.h>

#include <variant>

#include "platform/clock.h"
#include "platform/image.h"
#include "tests/support/headless_platform.h"

namespace {

using namespace nobra;
namespace gfx = platform::gfx;
using gfx::RenderState;

// Encodes an opaque white picture, four bytes of 0xFF to the pixel. The cast comes first so that
// the product is worked out in `size_t`.
std::vector<uint8_t> pngOfSize(int width, int height) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0xFF);
  return platform::image::encodePng(width, height, rgba);
}

// Opens the window and the graphics service for each test but makes no device; tests that need one
// call `create` first. Tests that only exercise the state cache or the matrices go without.
class Graphics_ : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::window::create("Morvetalna", 640, 480, false));
    // The defaults come before the two counts, so they cannot overwrite them, and both are in
    // place when the service opens.
    InitGraphicsDefaults();
    Graphics.spriteDefCount = 1600;
    Graphics.spriteCount = 7500;
    ASSERT_TRUE(OpenGraphics());
  }
  // Runs after tests that have already released everything too, so it relies on a second release
  // doing nothing. The record is cleared last, which keeps the calls made while closing out of the
  // next test.
  void TearDown() override {
    ReleaseGraphics();
    platform::window::destroy();
    gfx::headless::clearRecord();
  }
  // Clears the record after creation, so a test sees just the calls it causes itself.
  void create(uint32_t width = 640, uint32_t height = 480) {
    ASSERT_EQ(CreateGraphicsDevice(0, 0x40, width, height), 0);
    gfx::headless::clearRecord();
  }
  test::HeadlessPlatform platform_;
};

TEST_F(Graphics_, CreationSizesTablesAndTargets) {
  struct Case {
    uint32_t width, height, depthSize;
  };
  // The depth size is a power of two that covers the longer side, with 1024 as the least: 640 is
  // raised to 1024, 1024 fits exactly and 1280 needs 2048.
  for (Case c : {Case{640, 480, 1024}, Case{1024, 768, 1024}, Case{1280, 960, 2048}}) {
    SCOPED_TRACE(c.width);
    // The release at the end of each round closes the service as well, so the next size has to
    // open it again.
    ASSERT_TRUE(OpenGraphics());
    create(c.width, c.height);
    EXPECT_EQ(Graphics.renderTargetSize, c.depthSize);
    ASSERT_EQ(Graphics.textureSlots.size(), 16u);
    ASSERT_EQ(Graphics.surfaces.size(), 3u);
    EXPECT_EQ(Graphics.surfaces[0], gfx::kBackBuffer);
    // Slots 1 and 2 own the render targets, and the surface of the same index is the same texture
    // handle. They stay 1024 square at all three screen sizes, while the depth size grows.
    for (uint32_t i : {1u, 2u}) {
      const TextureSlot& slot = Graphics.textureSlots[i];
      EXPECT_NE(slot.texture, 0u);
      EXPECT_EQ(Graphics.surfaces[i], slot.texture);
      EXPECT_EQ(slot.width, 1024u);
      EXPECT_EQ(slot.height, 1024u);
      int w = 0, h = 0;
      ASSERT_TRUE(gfx::textureSize(slot.texture, w, h));
      EXPECT_EQ(w, 1024);
    }
    EXPECT_EQ(Graphics.textureSlots[0].texture, 0u);
    EXPECT_EQ(Graphics.textureSlots[3].texture, 0u);
    ReleaseGraphics();
  }
}

TEST_F(Graphics_, DeviceCreationFailsWithoutTheService) {
  Graphics.direct3D = false;
  EXPECT_EQ(CreateGraphicsDevice(0, 0x40, 640, 480), E_FAIL);
}

TEST_F(Graphics_, ReleaseTwiceIsHarmless) {
  create();
  ReleaseGraphics();
  EXPECT_FALSE(Graphics.direct3D);
  EXPECT_FALSE(gfx::deviceExists());
  EXPECT_TRUE(Graphics.textureSlots.empty());
  EXPECT_EQ(gfx::headless::liveTextureCount(), 0);
  ReleaseGraphics();
  // Puts the record back to its state before any opening, so the following release meets empty
  // tables and no device.
  InitGraphicsDefaults();  // never opened: nothing to do
  ReleaseGraphics();
  DestroyGraphicsSystem();
  EXPECT_EQ(Graphics.fontSlot.texture, 0u);
}

// One step of a blend sequence: a preset, SetBlendStates or the sprite
// pass's factor pair.
struct Preset {
  int n;
};
struct States {
  uint32_t src, dst, op;
};
struct Factors {
  uint32_t src, dst;
};
using Step = std::variant<Preset, States, Factors>;

// `sent` is the exact list of device calls, in order, that `steps` must cause once `setup` has
// filled the cache.
struct BlendCase {
  const char* name;
  std::vector<Step> setup;  // sent before the record starts
  std::vector<Step> steps;
  std::vector<gfx::headless::StateCall> sent;
};

// `get_if` gives null for the alternatives a step does not hold, so one of the three calls is
// made.
void run(const Step& step) {
  if (auto* p = std::get_if<Preset>(&step)) SetBlendPreset(p->n);
  if (auto* s = std::get_if<States>(&step)) SetBlendStates(s->src, s->dst, s->op);
  if (auto* f = std::get_if<Factors>(&step)) SetBlendFactors(f->src, f->dst);
}

TEST_F(Graphics_, BlendCacheSendsOnlyWhatChanges) {
  using enum RenderState;
  // A fresh cache has blending off, destination 1 and operation 1, so those values are not sent
  // from a fresh start. Switching off keeps the remembered factors: after preset 0 (source 5,
  // destination 6), States{0, 2, 1} sends the switch alone and does not note the 2, so preset 0
  // needs nothing but the switch to return. Going to preset 2 instead, source 5 still matches and
  // just operation and destination follow.
  const std::vector<BlendCase> cases = {
      {"preset 0 from the defaults", {}, {Preset{0}}, {{AlphaBlendEnable, 1}, {SrcBlend, 5}, {DestBlend, 6}}},
      {"the same preset again", {Preset{0}}, {Preset{0}}, {}},
      {"preset 0 to 1 changes the destination", {Preset{0}}, {Preset{1}}, {{DestBlend, 2}}},
      {"preset 1 to 2 changes the operation", {Preset{1}}, {Preset{2}}, {{BlendOp, 2}}},
      {"preset 3 to 4", {Preset{3}}, {Preset{4}}, {{SrcBlend, 10}, {DestBlend, 2}}},
      {"source 0 switches off, a preset back on",
       {Preset{0}},
       {States{0, 2, 1}, Preset{0}},
       {{AlphaBlendEnable, 0}, {AlphaBlendEnable, 1}}},
      {"source 0 while off sends nothing", {}, {States{0, 6, 1}}, {}},
      {"off then another preset sends what differs",
       {Preset{0}},
       {States{0, 0, 0}, Preset{2}},
       {{AlphaBlendEnable, 0}, {AlphaBlendEnable, 1}, {BlendOp, 2}, {DestBlend, 2}}},
      {"sprite factors never touch the operation",
       {Preset{2}},
       {Factors{1, 3}, Factors{1, 3}},
       {{SrcBlend, 1}, {DestBlend, 3}}},
      {"raw pair through SetBlendStates",
       {},
       {States{9, 2, 1}},
       {{AlphaBlendEnable, 1}, {SrcBlend, 9}, {DestBlend, 2}}},
      {"a factor equal to the device default is not sent",
       {},
       {States{9, 1, 1}},
       {{AlphaBlendEnable, 1}, {SrcBlend, 9}}},
      {"a preset out of range does nothing", {Preset{0}}, {Preset{5}, Preset{-1}}, {}},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a blank cache; what an earlier case sent to the device plays no part
    // in the comparison.
    Graphics.blendCache = BlendCache{};
    for (const Step& s : c.setup) run(s);
    gfx::headless::clearRecord();
    for (const Step& s : c.steps) run(s);
    const auto& sent = gfx::headless::stateCalls();
    // Stops here on a different count, since the loop below indexes both lists by the length of
    // one.
    ASSERT_EQ(sent.size(), c.sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i].state, c.sent[i].state) << i;
      EXPECT_EQ(sent[i].value, c.sent[i].value) << i;
    }
  }
}

TEST_F(Graphics_, ScreenProjection) {
  Matrix m;
  MakeScreenProjection(m);
  // Centred mode has its origin in the middle of the screen: x from -320 to 320 becomes -1 to 1,
  // with y pointing up.
  Matrix centred = identityMatrix();
  centred.m[0][0] = 2.0f / 640;
  centred.m[1][1] = 2.0f / 480;
  EXPECT_EQ(m, centred);

  pixelSpace = 1;
  MakeScreenProjection(m);
  // Pixel mode turns y downwards and moves the origin to the top left. For x = 0.5 the sum is
  // 1/640 - 641/640 = -1, and for x = 640.5 it is 1281/640 - 641/640 = 1.
  Matrix pixels = centred;
  pixels.m[1][1] = -2.0f / 480;
  pixels.m[3][0] = -641.0f / 640;
  pixels.m[3][1] = 481.0f / 480;
  EXPECT_EQ(m, pixels);
  // Pixel (0.5, 0.5) is the centre of the top-left pixel: the corner of
  // clip space on the original device, whose pixel centres are integers.
  Vec3 corner = transformCoord({0.5f, 0.5f, 0.0f}, m);
  EXPECT_FLOAT_EQ(corner.x, -1.0f);
  EXPECT_FLOAT_EQ(corner.y, 1.0f);
}

TEST_F(Graphics_, Begin2DSetsThePixelMode) {
  create();
  Graphics.viewMatrix = translationMatrix(3, 4, 0);
  EXPECT_EQ(Begin2D(2, 2), 0);
  EXPECT_EQ(pixelSpace, 1);
  bool alphaTest = false, greater = false;
  // Searches the whole record, so the test does not depend on the order in which `Begin2D` sends
  // its states. If a state is sent twice, the last value counts.
  for (const auto& call : gfx::headless::stateCalls()) {
    if (call.state == RenderState::AlphaTestEnable) alphaTest = call.value == 1;
    if (call.state == RenderState::AlphaFunc) greater = call.value == gfx::kCmpGreater;
  }
  EXPECT_TRUE(alphaTest);
  EXPECT_TRUE(greater);

  // A quad at pixel (10, 20) goes through view and projection.
  SpriteVertex quad[4] = {{10, 20, 0, 0xFFFFFFFF, 0, 0},
                          {20, 20, 0, 0xFFFFFFFF, 1, 0},
                          {10, 30, 0, 0xFFFFFFFF, 0, 1},
                          {20, 30, 0, 0xFFFFFFFF, 1, 1}};
  gfx::setVertexFormat(gfx::VertexFormat::XyzDiffuseTex1);
  gfx::drawPrimitiveUP(gfx::Primitive::TriangleStrip, 2, quad, sizeof(SpriteVertex));
  ASSERT_EQ(gfx::headless::drawCalls().size(), 1u);
  const auto& draw = gfx::headless::drawCalls()[0];
  EXPECT_EQ(draw.magFilter, 2u);
  EXPECT_TRUE(draw.alphaTest);
  EXPECT_EQ(draw.texture, 0u);
  ASSERT_EQ(draw.vertices.size(), 4u);
  // The record keeps vertices as they were submitted: x is still 20, not 23 as the view's shift of
  // 3 would make it.
  EXPECT_EQ(draw.vertices[3].x, 20.0f);
}

TEST_F(Graphics_, PictureLoadsAtItsExactSize) {
  create();
  // Neither side is a power of two, so a size rounded up on loading would show in the slot.
  const std::vector<uint8_t> png = pngOfSize(300, 200);
  platform_.writeFile("data/pic/wide.png", png);
  TextureSlot& fromFile = Graphics.textureSlots[3];
  // The name differs from the written file in case and in its separators, and must still find it.
  ASSERT_EQ(LoadTextureFile(fromFile, "DATA\\Pic\\Wide.PNG", 0, 1), 0);
  EXPECT_NE(fromFile.texture, 0u);
  EXPECT_EQ(fromFile.width, 300u);
  EXPECT_EQ(fromFile.height, 200u);

  TextureSlot& fromMemory = Graphics.textureSlots[4];
  ASSERT_EQ(LoadTextureMemory(fromMemory, png.data(), static_cast<uint32_t>(png.size()), 0, 0), 0);
  EXPECT_EQ(fromMemory.width, 300u);
  EXPECT_EQ(fromMemory.height, 200u);

  // Loading again into a slot replaces its texture.
  ASSERT_EQ(LoadTextureMemory(fromMemory, png.data(), static_cast<uint32_t>(png.size()), 0, 0), 0);
  // Two render targets and the pictures in slots 3 and 4. Had the reload kept the old texture
  // alive, there would be five.
  EXPECT_EQ(gfx::headless::liveTextureCount(), 2 + 2);
}

TEST_F(Graphics_, BadPictureLeavesTheSlotEmpty) {
  create();
  std::vector<uint8_t> png = pngOfSize(16, 16);
  const std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  const std::vector<uint8_t> garbage(200, 0x5A);
  std::vector<uint8_t> hugeHeader = png;  // the IHDR width says 2^31 - 1
  // A PNG has 8 bytes of signature, then 8 for the length and type of the first chunk, so the
  // width fills bytes 16 to 19, highest byte first.
  hugeHeader[16] = 0x7F;
  hugeHeader[17] = hugeHeader[18] = hugeHeader[19] = 0xFF;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  for (const Case& c : {Case{"truncated", truncated}, Case{"not a picture", garbage}, Case{"empty", {}},
                        Case{"absurd size", hugeHeader}}) {
    SCOPED_TRACE(c.name);
    TextureSlot& slot = Graphics.textureSlots[5];
    // A good picture goes in first, so the failing load has to empty a filled slot rather than
    // leave an empty one alone.
    ASSERT_EQ(LoadTextureMemory(slot, png.data(), static_cast<uint32_t>(png.size()), 0, 1), 0);
    EXPECT_EQ(LoadTextureMemory(slot, c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), 0, 1), E_FAIL);
    EXPECT_EQ(slot.texture, 0u);
    EXPECT_EQ(slot.width + slot.height, 0u) << "the old picture's size goes with it";
    platform_.writeFile("bad.png", c.bytes);
    EXPECT_EQ(LoadTextureFile(slot, "bad.png", 0, 1), E_FAIL);
    EXPECT_EQ(slot.texture, 0u);
  }
  EXPECT_EQ(LoadTextureFile(Graphics.textureSlots[6], "missing.png", 0, 1), E_FAIL);
  EXPECT_EQ(Graphics.textureSlots[6].texture, 0u);
  // A null pointer is refused even when the length claims there are bytes.
  EXPECT_EQ(LoadTextureMemory(Graphics.textureSlots[6], nullptr, 10, 0, 1), E_FAIL);
}

TEST_F(Graphics_, ReleasingTheBoundSlotForgetsTheBinding) {
  create();
  const std::vector<uint8_t> png = pngOfSize(8, 8);
  TextureSlot& slot = Graphics.textureSlots[3];
  ASSERT_EQ(LoadTextureMemory(slot, png.data(), static_cast<uint32_t>(png.size()), 0, 1), 0);
  BindTextureSlot(&slot);
  // The binding is remembered as a pointer to the slot, not to its texture. After this reload the
  // slot holds a new texture that has not been bound, so the remembered pointer must be dropped.
  ASSERT_EQ(LoadTextureMemory(slot, png.data(), static_cast<uint32_t>(png.size()), 0, 1), 0);
  EXPECT_EQ(Graphics.boundTexture, nullptr);
}

TEST_F(Graphics_, ResetEmptiesEverySlotAndRemakesTheTargets) {
  create();
  const std::vector<uint8_t> png = pngOfSize(8, 8);
  ASSERT_EQ(LoadTextureMemory(Graphics.textureSlots[3], png.data(), static_cast<uint32_t>(png.size()), 0, 1), 0);
  // Switches blending on, so that the cleared cache after the reset is a real change.
  SetBlendPreset(1);
  ASSERT_EQ(ResetGraphicsDevice(0, 1280, 960), 0);
  // Pictures are not brought back by a reset and have to be loaded again; the two render targets
  // are made anew, which leaves two live textures.
  EXPECT_EQ(Graphics.textureSlots[3].texture, 0u);
  EXPECT_NE(Graphics.textureSlots[1].texture, 0u);
  EXPECT_EQ(Graphics.textureSlots[1].width, 1024u);
  EXPECT_EQ(Graphics.renderTargetSize, 2048u);
  EXPECT_EQ(Graphics.backBufferSize[0], 1280u);
  EXPECT_EQ(Graphics.blendCache.alphaBlendOn, 0);
  EXPECT_EQ(gfx::headless::resetCount(), 1);
  EXPECT_EQ(gfx::headless::liveTextureCount(), 2);
}

TEST_F(Graphics_, ResetRetriesFiveTimesAndStopsAtQuit) {
  create();
  // Starting at 0 makes the later reading the whole time spent on the retries: 500 ms when the
  // fifth attempt succeeds.
  platform::clock::setMs(0);
  gfx::headless::failResets(4);
  EXPECT_EQ(ResetGraphicsDevice(0, 640, 480), 0);
  EXPECT_EQ(gfx::headless::resetCount(), 5);
  EXPECT_EQ(platform::clock::nowMs(), 500u);

  gfx::headless::clearRecord();
  // With all five attempts failing the call gives up; a count of 5 shows there is no sixth.
  gfx::headless::failResets(5);
  EXPECT_EQ(ResetGraphicsDevice(0, 640, 480), E_FAIL);
  EXPECT_EQ(gfx::headless::resetCount(), 5);

  gfx::headless::clearRecord();
  gfx::headless::failResets(1);
  // Static, so the lambda can count without capturing anything.
  static int dispatched = 0;
  Graphics.dispatchMessage = [](const platform::window::Message&) { ++dispatched; };
  // An ordinary message waits along with the quit. It is still dispatched during the retries, and
  // the count of 1 shows that the quit is not passed on.
  platform::window::pushMessage({platform::window::Msg::Other, 0});
  platform::window::postQuit(0);
  EXPECT_EQ(ResetGraphicsDevice(0, 640, 480), E_FAIL);
  EXPECT_EQ(dispatched, 1);
  EXPECT_EQ(gfx::headless::resetCount(), 1);  // the quit came at the second attempt
}

TEST(GraphicsDepthSize, PowerOfTwoAtLeastTheMinimum) {
  // The longer side decides: 1025 by 10 just misses 1024 and doubles to 2048. With no size and no
  // minimum the result is 1, the smallest power of two, not 0.
  EXPECT_EQ(DepthSurfaceSize(640, 480, 1024), 1024u);
  EXPECT_EQ(DepthSurfaceSize(1025, 10, 1024), 2048u);
  EXPECT_EQ(DepthSurfaceSize(1280, 960, 1024), 2048u);
  EXPECT_EQ(DepthSurfaceSize(0, 0, 0), 1u);
}

}  // namespace
