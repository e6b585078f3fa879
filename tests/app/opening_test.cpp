// The opening splash: its fades, its two ways out, what it draws.
#include <gtest/gtest.h>

#include <vector>

#include "core/resources/texture_slots.h"
#include "engine/graphics.h"
#include "engine/sprite_draw_device.h"
#include "game/app/scenes.h"
#include "platform/gfx.h"
#include "tests/support/game_program.h"

namespace {

constexpr int kDikEscape = 1;

TEST(OpeningCover, FadesInStandsAndFadesOut) {
  struct Case {
    int32_t frame;
    int32_t alpha;  // -1: no cover
  };
  // The values fit a linear fade of 60 frames each way, rounded down: frame 59 has (60 - 59) * 255
  // / 60 = 4, frame 150 has 30 * 255 / 60 = 127. Frame 120 gives 0, a cover that is fully clear,
  // which is a different answer from -1.
  const Case cases[] = {{0, 255}, {59, 4}, {60, -1}, {119, -1}, {120, 0}, {150, 127}, {180, 255}};
  for (const Case& c : cases) EXPECT_EQ(OpeningCoverAlpha(c.frame), c.alpha) << "frame " << c.frame;
}

TEST(Opening, HandsOverToTheTitleAfterItsLastFrame) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  EXPECT_EQ(sceneId, kSceneOpening);
  // Frames 0 to 180 belong to the opening: after 180 steps sceneFrame is 180 and the scene still
  // stands; the 181st step hands over and sets the count back to 0.
  program.stepFrames(180);
  EXPECT_EQ(sceneId, kSceneOpening);
  EXPECT_EQ(sceneFrame, 180);
  program.stepFrame();
  EXPECT_EQ(sceneId, kSceneTitleSetup);
  EXPECT_EQ(sceneFrame, 0);
}

TEST(Opening, EscapeHeldQuitsWithoutTheTitle) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.stepFrames(10);
  test::InputScript escape;
  escape.hold(10, 1, kDikEscape);
  program.stepFrames(1, escape);
  EXPECT_EQ(sceneId, kSceneQuit);
  // The step that leaves for the quit scene does not add to sceneFrame, which the ten steps before
  // had brought to 10.
  EXPECT_EQ(sceneFrame, 10);
  // The quit scene destroys the window; the loop ends on the quit message.
  program.stepFrames(3);
  EXPECT_FALSE(program.running());
  EXPECT_EQ(program.exitCode(), 0);
}

// Sees the direct draws of sprite definitions.
class LogoRecorder : public nobra::SpriteDrawDevice {
 public:
  explicit LogoRecorder(nobra::SpriteDrawDevice& inner) : inner_(inner) {}
  // Passed on to the inner device, which knows the slot sizes; the other calls are recorded or
  // dropped and draw nothing.
  void TextureSlotSize(int32_t slot, uint32_t* w, uint32_t* h) override { inner_.TextureSlotSize(slot, w, h); }
  void BindTexture(int32_t slot) override { boundSlot = slot; }
  void SetBlendFactors(uint32_t, uint32_t) override {}
  void SetWorldTransform(const nobra::Matrix& world) override { lastWorld = world; }
  void BeginSpritePass() override {}
  void DrawSpriteStrip(int32_t) override {}
  void DrawVertexStrip(const nobra::SpriteVertex* vertices, int32_t count) override {
    // The vertices are copied, as the caller's array need not outlive the call.
    strips.push_back({boundSlot, lastWorld, std::vector<nobra::SpriteVertex>(vertices, vertices + count)});
  }

  struct Strip {
    int32_t slot;
    nobra::Matrix world;
    std::vector<nobra::SpriteVertex> vertices;
  };
  std::vector<Strip> strips;

 private:
  nobra::SpriteDrawDevice& inner_;
  int32_t boundSlot = -1;
  nobra::Matrix lastWorld{};
};

TEST(Opening, DrawsTheLogoInWhiteAtTheCentreEveryFrame) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  nobra::SpriteDrawDevice& device = nobra::GetSpriteDrawDevice();
  LogoRecorder recorder(device);
  nobra::SetSpriteDrawDevice(&recorder);
  for (int frame = 0; frame < 3; ++frame) {
    // Both records are emptied before the step, so the counts below are those of one frame.
    recorder.strips.clear();
    platform::gfx::headless::clearRecord();
    program.stepFrame();
    ASSERT_EQ(recorder.strips.size(), 1u) << "frame " << frame;
    const LogoRecorder::Strip& logo = recorder.strips[0];
    EXPECT_EQ(logo.slot, kSlotTitle);
    // Row 3 of the matrix holds the translation; (320, 240) is the middle of a 640 x 480 picture.
    EXPECT_FLOAT_EQ(logo.world.m[3][0], 320);
    EXPECT_FLOAT_EQ(logo.world.m[3][1], 240);
    ASSERT_EQ(logo.vertices.size(), 4u);
    for (const nobra::SpriteVertex& v : logo.vertices) EXPECT_EQ(v.color, 0xFFFFFFFFu);
    EXPECT_EQ(platform::gfx::headless::presentCount(), 1);
  }
  nobra::SetSpriteDrawDevice(&device);
}

}  // namespace
