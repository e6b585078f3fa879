// Start-up over a data set or a system that lacks something: the program goes
// on where it can, and says what is missing and how to get it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/scene/scene_state.h"
#include "engine/text.h"
#include "game/app/scenes.h"
#include "platform/window.h"
#include "tests/support/font_config.h"
#include "tests/support/game_program.h"

namespace {

namespace fs = std::filesystem;

// Started where there is no data folder (a first start before the set was
// made, or from another folder): the box, and on stderr how to make one.
TEST(MissingData, NoDataFolderSaysHowToMakeOne) {
  test::GameProgram program;
  fs::rename(program.platform().dir() / "data", program.platform().dir() / "dat");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(program.start());
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string where = fs::absolute(program.platform().dir()).lexically_normal().string();
  EXPECT_NE(err.find("morvetalna: there is no data folder in " + where +
                     ", where the game looks for it; `morvetalna-data build .` there makes the stand-in set "
                     "(docs/data.md)\n"),
            std::string::npos)
      << err;
  ASSERT_EQ(platform::window::recordedBoxes().size(), 1u);
  EXPECT_EQ(platform::window::recordedBoxes()[0].text, "Creation of texture failed.");
}

// Sounds that are missing leave their slots silent, and are named.
TEST(MissingData, MissingMusicAndEffectsAreNamed) {
  test::GameProgram program;
  program.removeDataFile("bgm/title.ogg");
  program.removeDataFile("se/_cursor.wav");
  testing::internal::CaptureStderr();
  ASSERT_TRUE(program.start());
  EXPECT_TRUE(program.stepUntil([] { return sceneId == kSceneTitleMenu; }, 3000));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("morvetalna: cannot load data/se/_cursor.wav (missing)\n"), std::string::npos) << err;
  EXPECT_NE(err.find("morvetalna: cannot load data/bgm/title.ogg (missing)\n"), std::string::npos) << err;
}

// Without a Japanese face the game starts in Japanese all the same: the start
// says which font is missing and what to install, and "Now Loading" and the
// other texts draw with the face there is.
TEST(MissingData, NoJapaneseFontIsNamedAndTheTextsDrawWithWhatThereIs) {
  test::OwnFontConfig onlyLatin({test::LatinFace().file});
  test::GameProgram program;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(program.start());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("morvetalna: no installed font has the characters of the Japanese texts"), std::string::npos)
      << err;
  EXPECT_NE(err.find("install one (on Debian: apt install fonts-vlgothic)\n"), std::string::npos) << err;
  EXPECT_GT(nobra::MeasureFontText(0, u"Now Loading", {0, 0, 0, 0}).right, 50);
  EXPECT_GT(nobra::MeasureFontText(1, u"Now Loading", {0, 0, 0, 0}).right, 50);
}

}  // namespace
