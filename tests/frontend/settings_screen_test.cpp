// FRAME SETTING: key and pad assignment from injected key and pad states,
// the volume preview and its cancel, and COMPLETE with and without a
// window-mode change, including a display reset that fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/savedata/config_data.h"
#include "engine/input.h"
#include "engine/sound.h"
#include "frontend/title/settings_screen.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "tests/frontend/title_fixture.h"
#include "tests/support/sound_log.h"

namespace {

using namespace test;

constexpr int kDikQ = 0x10;
constexpr int kDikP = 0x19;
constexpr int kDikC = 0x2E;
constexpr int kDikX = 0x2D;
constexpr int kAttack = 4, kJump = 5, kItem = 7;

class FrameSetting : public TitleTest {
 protected:
  // From the archive list's first row: FRAME SETTING opens on CANCEL.
  void open() {
    enterTitle();
    press({kDikUp, kDikUp, kDikAttack});
    ASSERT_EQ(titleMenuState, kTitleFrameSetting);
    ASSERT_EQ(titleMenuCursor, kSettingCancel);
  }
  void openKeyRows() {
    open();
    press({kDikUp, kDikAttack});
    ASSERT_EQ(titleMenuCursor, kSettingFirstKey);
  }
  // One frame with all these keys held.
  void holdTogether(const std::vector<int>& diks) {
    InputScript script;
    for (int dik : diks) script.hold(program.framesRun(), 1, dik);
    program.stepFrames(1, script);
    program.stepFrames(1);
  }
  // One frame with the pad in this state (keys released).
  void padFrame(const platform::input::PadState& pad) {
    platform::input::releaseAll();
    platform::input::setPad(pad);
    program.stepFrame();
    platform::input::setPad({});
    program.stepFrame();
  }
};

TEST_F(FrameSetting, KeysAreSwappedRefusedKeysIgnoredAndTheHighestCodeWins) {
  openKeyRows();
  SoundLog sounds;
  press({kDikX});
  EXPECT_EQ(configDraft.keyAssign[kAttack], kDikX);
  EXPECT_EQ(configDraft.keyAssign[kJump], kDikAttack) << "JUMP takes ATTACK's old key";
  EXPECT_EQ(nobra::KeyMap[kAttack], kDikX) << "the live map follows at once";
  EXPECT_EQ(sounds.starts(kSeCursor), 1);

  // UP and DOWN in one frame leave the cursor where it was.
  const CONFIG_DATA before = configDraft;
  holdTogether({0x01, 0xCB, 0xC8, 0xCD, 0xD0, 0x94, 0x3A, 0x70, 0x38, 0xB8, 0xDB, 0xDC, 0xDD});
  EXPECT_EQ(titleMenuCursor, kSettingFirstKey);
  EXPECT_EQ(configDraft, before);

  holdTogether({kDikP, kDikQ});
  EXPECT_EQ(configDraft.keyAssign[kAttack], kDikP);
  for (int i = kAttack; i <= 10; ++i) EXPECT_NE(configDraft.keyAssign[i], kDikQ) << i;
  EXPECT_EQ(ConfigData.keyAssign[kAttack], kDikAttack) << "the stored settings wait for COMPLETE";

  // DEFAULT answers to any action button: C is DASH.
  press({kDikUp, kDikUp, kDikC});
  ASSERT_EQ(titleMenuCursor, kSettingDefault);
  EXPECT_EQ(configDraft.keyAssign[kAttack], kDikAttack);
  EXPECT_EQ(configDraft.keyAssign[kJump], kDikX);
  EXPECT_EQ(nobra::KeyMap[kAttack], kDikAttack);
}

TEST_F(FrameSetting, PadButtonsAreSwappedAndStickDirectionsRefused) {
  openKeyRows();
  platform::input::PadState pad;
  pad.buttons[3] = 0x80;
  padFrame(pad);
  EXPECT_EQ(configDraft.padAssign[kAttack], kItem) << "pad button 3 is input 7";
  EXPECT_EQ(configDraft.padAssign[kItem], kAttack) << "ITEM had it and takes ATTACK's old input";

  platform::input::PadState stick;
  stick.axisX = -1000;
  padFrame(stick);
  EXPECT_EQ(configDraft.padAssign[kAttack], kItem);

  // OK (UP from the first key row) on a pad button: the live pad map is the
  // draft's again and the cursor goes to SE VOLUME.
  press({kDikUp});
  ASSERT_EQ(titleMenuCursor, kSettingOk);
  pad.buttons[3] = 0;
  pad.buttons[1] = 0x80;
  padFrame(pad);
  EXPECT_EQ(titleMenuCursor, kSettingSeVolume);
  EXPECT_EQ(nobra::PadMap[kItem], 1u << kAttack);
  EXPECT_EQ(nobra::PadMap[kAttack], 1u << kItem);
}

TEST_F(FrameSetting, HoldingRightRaisesTheVolumeAtOnceAndCancelRestoresIt) {
  ConfigData.bgmVolume = 20;
  open();
  press({kDikUp, kDikUp, kDikUp});
  ASSERT_EQ(titleMenuCursor, kSettingBgmVolume);
  InputScript script;
  script.hold(program.framesRun(), 60, test::kDikRight);
  program.stepFrames(60, script);
  EXPECT_EQ(configDraft.bgmVolume, 80);
  EXPECT_EQ(nobra::SoundGroupVolume[nobra::kSoundGroupMusic], nobra::VolumeFromPercent(80));

  press({kDikDown, kDikDown, kDikDown, kDikAttack});
  EXPECT_EQ(titleMenuState, kTitleArchiveList);
  EXPECT_EQ(ConfigData.bgmVolume, 20);
  EXPECT_EQ(nobra::SoundGroupVolume[nobra::kSoundGroupMusic], nobra::VolumeFromPercent(20));
}

// JUMP on any main row takes the cursor back to CANCEL, from where UP walks
// the rows in turn; the key rows are out of its reach.
TEST_F(FrameSetting, JumpOnEveryMainRowReturnsToCancel) {
  open();
  for (int row = kSettingLanguage; row <= kSettingComplete; ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    // From CANCEL: UP six times reaches LANGUAGE, a seventh COMPLETE.
    const int ups = row == kSettingComplete ? 7 : kSettingCancel - row;
    press(std::vector<int>(static_cast<size_t>(ups), test::kDikUp));
    ASSERT_EQ(titleMenuCursor, row);
    SoundLog sounds;
    press({kDikX});
    EXPECT_EQ(titleMenuCursor, kSettingCancel);
    EXPECT_EQ(sounds.starts(kSeCursor), 1);
    EXPECT_EQ(titleMenuState, kTitleFrameSetting);
  }
}

// LEFT and RIGHT on the three choice rows stop at the ends of their choices.
TEST_F(FrameSetting, ChoicesStopAtTheirEnds) {
  open();
  const struct {
    int row;
    int (*value)(const CONFIG_DATA&);
    int last;
  } rows[] = {
      {kSettingLanguage, [](const CONFIG_DATA& c) { return int{c.language}; }, 1},
      {kSettingWindowMode, [](const CONFIG_DATA& c) { return int{c.windowMode}; }, 4},
      {kSettingFrameRate, [](const CONFIG_DATA& c) { return int{c.frameRate}; }, 3},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << r.row);
    press({kDikX});
    press(std::vector<int>(static_cast<size_t>(kSettingCancel - r.row), test::kDikUp));
    ASSERT_EQ(titleMenuCursor, r.row);
    press(std::vector<int>(8, test::kDikLeft));
    EXPECT_EQ(r.value(configDraft), 0);
    press(std::vector<int>(8, test::kDikRight));
    EXPECT_EQ(r.value(configDraft), r.last);
  }
}

// The frame rate takes effect as soon as it is chosen and stays when the
// cursor moves on; CANCEL brings back the stored one.
TEST_F(FrameSetting, TheFrameRateIsPreviewedUntilCancel) {
  ConfigData.frameRate = 1;
  frameRateSetting = 1;
  open();
  press({test::kDikUp, test::kDikUp, test::kDikUp, test::kDikUp});
  ASSERT_EQ(titleMenuCursor, kSettingFrameRate);
  press({test::kDikRight});
  EXPECT_EQ(frameRateSetting, 2u);
  press({test::kDikDown, test::kDikDown});
  EXPECT_EQ(frameRateSetting, 2u) << "the preview stays";
  EXPECT_EQ(ConfigData.frameRate, 1);
  press({test::kDikDown, test::kDikDown, test::kDikAttack});
  ASSERT_EQ(titleMenuState, kTitleArchiveList);
  EXPECT_EQ(frameRateSetting, 1u);
}

struct CompleteCase {
  const char* what;
  int modeSteps;  // RIGHT presses on WINDOW MODE, from mode 1
  bool resetFails;
  int32_t scene;
  int32_t storedMode;
  bool resetTried;
};

class Complete : public FrameSetting, public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(Complete, WritesTheSettingsAndKeepsAModeThatStarts) {
  const CompleteCase& c = GetParam();
  ASSERT_EQ(ConfigData.windowMode, 1);
  open();
  // LANGUAGE to ENGLISH, the window mode, then UP twice to COMPLETE.
  press({kDikUp, kDikUp, kDikUp, kDikUp, kDikUp, kDikUp, test::kDikRight, kDikDown});
  press(std::vector<int>(static_cast<size_t>(c.modeSteps), test::kDikRight));
  press({kDikUp, kDikUp});
  ASSERT_EQ(titleMenuCursor, kSettingComplete);

  const int resetsBefore = platform::gfx::headless::resetCount();
  if (c.resetFails) platform::gfx::headless::failResets(100);
  EXPECT_EQ(frameHolding(kDikAttack), c.scene);
  platform::gfx::headless::failResets(0);
  EXPECT_EQ(platform::gfx::headless::resetCount() > resetsBefore, c.resetTried);

  CONFIG_DATA stored{};
  ASSERT_EQ(ReadConfig(stored), 0);
  EXPECT_EQ(stored.windowMode, c.storedMode);
  EXPECT_EQ(stored.language, 1) << "the other settings are stored either way";
  EXPECT_EQ(ConfigData.windowMode, c.storedMode);

  // The settings written again when the program ends keep that mode.
  for (int frame = 0; frame < 10 && program.running(); ++frame) frameHolding(kDikEsc);
  ASSERT_FALSE(program.running());
  ASSERT_EQ(ReadConfig(stored), 0);
  EXPECT_EQ(stored.windowMode, c.storedMode);
}

INSTANTIATE_TEST_SUITE_P(Modes, Complete,
                         ::testing::Values(CompleteCase{"same_mode", 0, false, kSceneTitleMenu, 1, false},
                                           CompleteCase{"new_mode", 2, false, kSceneTitleMenu, 3, true},
                                           CompleteCase{"failed_reset", 2, true, kSceneErrorBox, 1, true}),
                         [](const ::testing::TestParamInfo<CompleteCase>& info) {
                           return std::string(info.param.what);
                         });

TEST(KeyNameTable, NamesEveryCode) {
  EXPECT_STREQ(KEY_NAME_TABLE[0x2C].data(), " Z");
  EXPECT_STREQ(KEY_NAME_TABLE[0].data(), "ID-0");
  EXPECT_STREQ(KEY_NAME_TABLE[84].data(), "ID-84");
  EXPECT_STREQ(KEY_NAME_TABLE[255].data(), "ID-255");
  EXPECT_STREQ(KEY_NAME_TABLE[156].data(), "NUM ENT");
}

}  // namespace
