// The data tool's check that an ending's texts can be read over its picture:
// a picture's texels under each text place, at every scale of its zoom, for
// the text's colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/makedata/canvas.h"
#include "tools/makedata/ending_check.h"

namespace makedata {
namespace {

Canvas Plain(uint8_t grey) { return Canvas(1024, 768, {grey, grey, grey, 255}); }

TEST(EndingCheck, EachTextPlaceIsHeldToThePictureUnderIt) {
  // Ending 2 writes black; a dark band across the picture's foot lies only
  // under its number, which stands there once the picture has settled.
  Canvas darkFoot = Plain(230);
  darkFoot.FillRect(0, 712, 1024, 56, {40, 40, 60, 255});
  // Ending 1 writes white and flashes the picture half as bright again: a
  // grey that white reads on well enough reads on it no more at the peak.
  const Canvas grey = Plain(100);
  // A bright patch about ending 1's pivot (512, 174) comes under its title
  // and lines only as the picture zooms, and never under the closing's texts.
  Canvas brightMiddle = Plain(30);
  brightMiddle.FillRect(432, 94, 160, 160, {250, 240, 200, 255});
  struct Case {
    const char* what;
    int ending;
    const Canvas& picture;
    std::vector<std::string> places;
  };
  const Case cases[] = {
      {"light picture, black text", 2, Plain(230), {}},
      {"dark foot, black text", 2, darkFoot, {"the ending's number"}},
      {"dark picture, white text", 1, Plain(40), {}},
      {"grey picture, white text and its flash",
       1,
       grey,
       {"the title", "the side text", "the roll's lines", "the maker's line", "the ending's number"}},
      {"bright patch at the pivot, white text", 1, brightMiddle, {"the title", "the side text", "the roll's lines"}},
      {"grey just under 4.5 : 1, black text",
       2,
       Plain(116),
       {"the title", "the side text", "the roll's lines", "the maker's line", "the ending's number"}},
      {"grey just over 4.5 : 1, black text", 2, Plain(117), {}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> faults = EndingTextFaults(c.ending, c.picture);
    ASSERT_EQ(faults.size(), c.places.size()) << c.what << (faults.empty() ? "" : ": " + faults.front());
    for (size_t i = 0; i < faults.size(); ++i)
      EXPECT_NE(faults[i].find(c.places[i]), std::string::npos) << c.what << ": " << faults[i];
  }
  EXPECT_NE(EndingTextFaults(2, Plain(116)).front().find("reads 4.49 : 1"), std::string::npos);
  const std::vector<std::string> foot = EndingTextFaults(2, darkFoot);
  ASSERT_EQ(foot.size(), 1u);
  EXPECT_EQ(foot[0],
            "ending 2: the ending's number (40, 450 to 200, 476) reads 1.46 : 1 (dark text) over the darkest texel at "
            "(64, 720) of the picture, at scale 0.625 (at least 4.5 : 1)");
}

}  // namespace
}  // namespace makedata
