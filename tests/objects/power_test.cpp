// The power switch and the electric walls: which strikes toggle the power and
// how often, the dark zone it fades, and which walls retract under which
// strikes.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/input/buttons.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/world.h"
#include "objects/obj_darkzone.h"
#include "objects/obj_eleswitch.h"
#include "objects/obj_elewall.h"
#include "tests/objects/gimmick_fixture.h"

namespace gimmicktest {
namespace {

uint8_t Power() { return SaveData.byte(kSaveBytePowerOn); }

bool Answered(const Strike& strike, const OBJ_STATUS* by) {
  return std::find(strike.answeredBy.begin(), strike.answeredBy.end(), by) != strike.answeredBy.end();
}

// A strike that stays on the switch: the first contact pass toggles, the
// next 40 only count the cooldown down, the 41st toggles again.
TEST_F(GimmickTest, ASlashTogglesThePowerOncePerFortyFrames) {
  OBJ_DARKZONE* zone = SpawnObject<OBJ_DARKZONE>();
  OBJ_ELESWITCH* power = SpawnObject<OBJ_ELESWITCH>(8.0f, 7.0f, ObjRef::Of(zone));
  ASSERT_TRUE(zone && power && power->alive);
  EXPECT_EQ(power->state, 0);
  Strike* slash = SpawnObject<Strike>(kAttackSlash, TileX(8), TileY(7), 10.0f, 100);

  Step();
  EXPECT_EQ(Power(), 1);
  EXPECT_EQ(SaveData.byte(92), 1) << "the switch was used";
  EXPECT_EQ(power->state, 1);
  EXPECT_EQ(zone->state, OBJ_DARKZONE::kFadingToLight);
  EXPECT_TRUE(Answered(*slash, power));

  Run(40);
  EXPECT_EQ(Power(), 1) << "cooling down";
  Step();
  EXPECT_EQ(Power(), 0);
  EXPECT_EQ(zone->state, OBJ_DARKZONE::kFadingToDark);
}

TEST_F(GimmickTest, OnlySlashesKnivesAndTheSmallerBurstsToggleThePower) {
  struct Case {
    ATTACK_KIND kind;
    bool toggles;
  };
  for (const Case& c :
       {Case{kAttackSlash, true}, Case{kAttackStamp, false}, Case{kAttackSealBreaker, false}, Case{kAttackKnife, true},
        Case{kAttackCross, false}, Case{kAttackPlasmaBeam, false}, Case{kAttackSunBlast, false},
        Case{kAttackCrossCompanion, true}, Case{kAttackPlasmaBurst, true}}) {
    SCOPED_TRACE(c.kind);
    ClearWorld();
    SaveData.byte(kSaveBytePowerOn) = 0;
    SpawnObject<OBJ_ELESWITCH>(8.0f, 7.0f, ObjRef());
    SpawnObject<Strike>(c.kind, TileX(8), TileY(7));
    Step();
    EXPECT_EQ(Power(), c.toggles ? 1 : 0);
  }
}

// The room may have built no dark zone, or the one it named may be gone.
TEST_F(GimmickTest, ASwitchWithoutItsDarkZoneStillTogglesThePower) {
  for (bool built : {false, true}) {
    SCOPED_TRACE(built);
    ClearWorld();
    SaveData.byte(kSaveBytePowerOn) = 0;
    ObjRef zone;
    if (built) {
      OBJ_DARKZONE* gone = SpawnObject<OBJ_DARKZONE>();
      zone = ObjRef::Of(gone);
      gone->alive = 0;
      UpdateWorld();
    }
    SpawnObject<OBJ_ELESWITCH>(8.0f, 7.0f, zone);
    SpawnObject<Strike>(kAttackSlash, TileX(8), TileY(7));
    Step();
    EXPECT_EQ(Power(), 1);
  }
}

// A wall hanging from tile (12, 7) down to the floor's top in three
// segments: the player walking right from column 8 is stopped by it until
// it has retracted into its head.
TEST_F(GimmickTest, ElectricWallsRetractOnlyWhenLiveAndStruckOnTheHead) {
  constexpr float kHeadX = TileX(12);
  constexpr float kHeadY = TileY(7);
  struct Case {
    const char* what;
    bool power;
    uint8_t alwaysOn;
    ATTACK_KIND kind;
    float strikeY;
    bool retracts;
  };
  const Case cases[] = {
      {"slash on a live head", true, 0, kAttackSlash, kHeadY, true},
      {"seal breaker", true, 0, kAttackSealBreaker, kHeadY, true},
      {"stamp", true, 0, kAttackStamp, kHeadY, false},
      {"slash on a segment", true, 0, kAttackSlash, kHeadY + 50, false},
      {"dead wall", false, 0, kAttackSlash, kHeadY, false},
      {"always-on and a slash", false, 1, kAttackSlash, kHeadY, false},
      {"always-on and knives", true, 1, kAttackKnife, kHeadY, false},
      {"always-on and the plasma beam", false, 1, kAttackPlasmaBeam, kHeadY, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    SaveData.byte(kSaveBytePowerOn) = c.power;
    OBJ_ELEWALL* wall = SpawnObject<OBJ_ELEWALL>(12.0f, 7.0f, 0, 3, c.alwaysOn);
    ASSERT_TRUE(wall && wall->alive);
    EXPECT_EQ(wall->y, kHeadY + 30);
    EXPECT_EQ(wall->halfHeight, 50);
    Place(TileX(8), kStandY);
    Strike* strike = SpawnObject<Strike>(c.kind, kHeadX, c.strikeY);
    Step();
    EXPECT_EQ(wall->state == OBJ_ELEWALL::kRetracting, c.retracts);
    EXPECT_EQ(Answered(*strike, wall), c.retracts);

    Run(30, kButtonRight);
    if (c.retracts) {
      EXPECT_EQ(wall->state, OBJ_ELEWALL::kRetracted);
      EXPECT_EQ(wall->y, kHeadY);
      EXPECT_EQ(wall->halfHeight, 20);
      Run(20, kButtonRight);
      EXPECT_GT(p.x, kHeadX + 40) << "under the head";
    } else {
      EXPECT_EQ(wall->halfHeight, 50);
      EXPECT_EQ(p.x, kHeadX - 20 - 10) << "against the wall";
    }
  }
}

}  // namespace
}  // namespace gimmicktest
