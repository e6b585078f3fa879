// The sixteen pickups: what taking each one gives and shows, which never
// appear, the dash levels and the all-pickups record.
#include "objects/item_pickups.h"

#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#include "player/player_equipment.h"
#include "player/player_selection.h"
#include "tests/objects/objects_fixture.h"
#include "tests/support/object_probe.h"

namespace {

// Starts each test with 10 of 100 SEIN, so that a refill to the maximum can be told from no
// change, and with full life at 200, so that a LIFE pickup must raise both life and its maximum to
// reach 300.
class Pickups : public objtest::StageObjects {
 protected:
  void SetUp() override {
    StageObjects::SetUp();
    gamePlayer.lifeMax = gamePlayer.life = 200;
    gamePlayer.seinMax = 100;
    gamePlayer.sein = 10;
  }
  // The player walks into the pickup.
  static void Take(ItemPickup* pickup) {
    // The contact test is called directly, with no world update after it. The dead pickup
    // therefore stays in the world, and its alive field can still be read.
    PutPlayerAt(pickup->x, pickup->y);
    pickup->TestContacts();
  }
};

TEST_F(Pickups, EachSetsItsByteGivesItsEffectAndShowsItsBannerAndWindow) {
  // The pickup is made through a function so that it is spawned after the case's own SetUp. One
  // built along with the table would be lost when SetUp clears the world.
  struct Case {
    std::function<ItemPickup*()> make;
    int32_t index;
    const char* banner;
    std::function<bool()> effect;
  };
  const auto seinFull = [] { return gamePlayer.sein == 100 && gamePlayer.seinMax == 100; };
  const auto weapon = [](int32_t w) { return [w] { return SaveData.selectedWeapon == w; }; };
  // Most pickups take a tile, and tile 10 has its centre at 10 * 40 + 20 = 420. ZONDE takes world
  // pixels and is given 420 outright, so the position check in the loop holds for every case.
  const Case cases[] = {
      {[] { return SpawnObject<ITEM_LIFE>(10.0f, 10.0f, 3); }, 3, "LIFE EXTEND",
       [] { return gamePlayer.lifeMax == 300 && gamePlayer.life == 300; }},
      {[] { return SpawnObject<ITEM_SEIN>(10.0f, 10.0f, 12); }, 12, "SEIN EXTEND",
       [] { return gamePlayer.seinMax == 200 && gamePlayer.sein == 200; }},
      {[] { return SpawnObject<ITEM_SLIDING>(10.0f, 10.0f); }, 19, "SLIDING",
       [] { return Equipped(kSaveByteEquipSlide); }},
      {[] { return SpawnObject<ITEM_GRAVITY>(10.0f, 10.0f); }, 20, "STAMP",
       [] { return Equipped(kSaveByteEquipStamp); }},
      {[] { return SpawnObject<ITEM_DASH>(10.0f, 10.0f, 22); }, 22, "DASH LEVEL1",
       [] { return Equipped(kSaveByteEquipDash1) && !Equipped(kSaveByteEquipDash2); }},
      {[] { return SpawnObject<ITEM_HOVER>(10.0f, 10.0f); }, 24, "HOVER", [] { return Equipped(kSaveByteEquipHover); }},
      {[] { return SpawnObject<ITEM_NEEDLE>(10.0f, 10.0f); }, 25, "ARMOR", seinFull},
      {[] { return SpawnObject<ITEM_KNIFE>(10.0f, 10.0f); }, 26, "KNIFE", weapon(kWeaponKnives)},
      {[] { return SpawnObject<ITEM_CROSS>(10.0f, 10.0f); }, 27, "CROSS", weapon(kWeaponCross)},
      {[] { return SpawnObject<ITEM_PLASMA>(10.0f, 10.0f); }, 28, "PLASMA", weapon(kWeaponPlasma)},
      {[] { return SpawnObject<ITEM_ZONDE>(420.0f, 420.0f); }, 29, "ZONDE", weapon(kWeaponZonde)},
      {[] { return SpawnObject<ITEM_BREAKER>(10.0f, 10.0f); }, 30, "BREAKER", seinFull},
      {[] { return SpawnObject<ITEM_RECOVER>(10.0f, 10.0f); }, 31, "RECOVER", seinFull},
      {[] { return SpawnObject<ITEM_BOMBER>(10.0f, 10.0f); }, 32, "SOL", seinFull},
      {[] { return SpawnObject<ITEM_FORCE>(10.0f, 10.0f); }, 33, "FORCE", seinFull},
      {[] { return SpawnObject<ITEM_SEGMENT>(10.0f, 10.0f, 45, 0); }, 45, "SEGMENT", [] { return true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.banner);
    // Each case starts from a new game, or the bytes, equipment and SEIN of the case before would
    // spoil its checks.
    SetUp();
    ItemPickup* pickup = c.make();
    EXPECT_FLOAT_EQ(pickup->x, 420);
    // ZONDE is not to be had in its first updates.
    for (int i = 0; i < 9; ++i) pickup->Update();
    Take(pickup);
    EXPECT_EQ(pickup->alive, 0);
    // The whole table is checked, so a pickup that also set another one's byte would fail.
    for (int32_t i = 0; i < kPickupCount; ++i) ASSERT_EQ(SaveData.pickupTaken[i], i == c.index ? 1 : 0) << i;
    EXPECT_TRUE(c.effect());
    EXPECT_EQ(Banner(), c.banner);
    // The banner's time grows with its text: "SEIN EXTEND" has 11 characters, which gives 11 + 64
    // = 75.
    EXPECT_EQ(STORY_TEXT.bannerTimer, static_cast<int32_t>(std::strlen(c.banner)) + 64);
    EXPECT_EQ(STORY_TEXT.itemWindowIndex, c.index);
    EXPECT_EQ(STORY_TEXT.itemWindowFrames, 1);
    ClearWorld();
  }
}

// What the object table shows (the runner's --objects, a journey's fights)
// is the game's own class name, not the shared template's.
TEST_F(Pickups, TheOneOfAKindPickupsCarryTheirOwnClassNames) {
  const std::pair<OBJ_STATUS*, const char*> made[] = {
      {SpawnObject<ITEM_SLIDING>(10.0f, 10.0f), "ITEM_SLIDING"},
      {SpawnObject<ITEM_BREAKER>(11.0f, 10.0f), "ITEM_BREAKER"},
      {SpawnObject<ITEM_RECOVER>(12.0f, 10.0f), "ITEM_RECOVER"},
      {SpawnObject<ITEM_FORCE>(13.0f, 10.0f), "ITEM_FORCE"},
  };
  for (const auto& [obj, name] : made) {
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(test::ClassName(*obj), name);
  }
}

TEST_F(Pickups, OneAlreadyTakenNeverShows) {
  // The bytes must be set before spawning, because a taken pickup is already dead when SpawnObject
  // returns.
  SaveData.pickupTaken[3] = 1;
  SaveData.pickupTaken[40] = 1;
  ITEM_LIFE* life = SpawnObject<ITEM_LIFE>(10.0f, 10.0f, 3);
  ITEM_SEGMENT* segment = SpawnObject<ITEM_SEGMENT>(12.0f, 10.0f, 40, 1);
  EXPECT_EQ(life->alive, 0);
  EXPECT_EQ(segment->alive, 0);
  EXPECT_EQ(segment->mainSprite, 0u) << "a taken segment takes no sprite";
  // The index is copied now because the update takes the dead pickup out of the object table, and
  // life must not be read after that.
  const int32_t lifeSprite = static_cast<int32_t>(life->mainSprite);
  // The world update runs before the first drawing of the frame.
  UpdateWorld();
  EXPECT_EQ(nobra::SpritePool[lifeSprite].active, 0);
  for (OBJ_STATUS* obj : OBJ_TABLE) EXPECT_EQ(obj, nullptr);
}

TEST_F(Pickups, TheDashLevelFollowsTheDashCount) {
  struct Case {
    const char* what;
    uint8_t timeStop, morvetalna;
    std::vector<int32_t> order;
    std::vector<const char*> banners;
  };
  // The level comes from the dash count and not from the index, so taking 23, 21, 22 still gives
  // levels 1, 2, 3. In the time stop the count is 0 at each pickup, so level 1 is shown twice. A
  // count of 10 matches no level, so the banner set beforehand stays.
  const Case cases[] = {
      {"in any order", 0, 0, {23, 21, 22}, {"DASH LEVEL1", "DASH LEVEL2", "DASH LEVEL3"}},
      {"in the time stop", 1, 0, {21, 22}, {"DASH LEVEL1", "DASH LEVEL1"}},
      {"wearing MORVETALNA", 0, 1, {21}, {"SEGMENT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    SaveData.byte(kSaveByteTimeStop) = c.timeStop;
    SaveData.byte(kSaveByteEquipMorvetalna) = c.morvetalna;
    // A known banner is put up first, so that a pickup showing none of its own can be noticed. Its
    // timer is 7 + 64 = 71 and does not run down, as no frame passes.
    ShowBanner("SEGMENT");
    for (size_t i = 0; i < c.order.size(); ++i) {
      // The count the player's update works out every frame.
      gamePlayer.dashCharges = TimeStopped() ? 0 : WearsMorvetalna() ? 10 : EquippedDashCharges();
      Take(SpawnObject<ITEM_DASH>(10.0f + static_cast<float>(i), 10.0f, c.order[i]));
      EXPECT_EQ(Banner(), c.banners[i]) << i;
      EXPECT_EQ(STORY_TEXT.bannerTimer, static_cast<int32_t>(std::strlen(c.banners[i])) + 64);
      EXPECT_EQ(SaveData.pickupTaken[c.order[i]], 1) << "owned whatever level it gave";
    }
    ClearWorld();
  }
  // The save data still holds the last case here, since ClearWorld removes only the objects.
  EXPECT_FALSE(Equipped(kSaveByteEquipDash1)) << "no level for a count of 10";
}

TEST_F(Pickups, TheAllPickupsRecordComesWithASegmentTakenLast) {
  struct Case {
    const char* what;
    int32_t missing;
    uint8_t recordsDisabled;
    bool record;
  };
  const Case cases[] = {
      {"a segment last", 44, 0, true},
      {"a LIFE last", 5, 0, false},
      {"records disabled", 44, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp also clears the save manager, so a record won in one case cannot show up in the next.
    SetUp();
    // Everything is marked as taken and one entry reopened, so the pickup taken below completes
    // the set.
    for (uint8_t& b : SaveData.pickupTaken) b = 1;
    SaveData.pickupTaken[c.missing] = 0;
    SaveData.byte(kSaveByteRecordsDisabled) = c.recordsDisabled;
    // Of the two missing indices used here, 44 is a segment and 5 a LIFE.
    if (c.missing >= 34)
      Take(SpawnObject<ITEM_SEGMENT>(10.0f, 10.0f, c.missing, 0));
    else
      Take(SpawnObject<ITEM_LIFE>(10.0f, 10.0f, c.missing));
    EXPECT_EQ(SaveManager.records[kRecordAllPickups], c.record ? 1 : 0);
    ClearWorld();
  }
}

TEST_F(Pickups, ASegmentFromAGiverWidensFromALineAndSparkles) {
  // The last argument tells the two apart: with 0 the segment has its full width at once, with 1
  // it starts with no width and three times the height.
  ITEM_SEGMENT* still = SpawnObject<ITEM_SEGMENT>(10.0f, 10.0f, 44, 0);
  ITEM_SEGMENT* given = SpawnObject<ITEM_SEGMENT>(14.0f, 10.0f, 39, 1);
  // These refer to the pool entries themselves, so they show the current scale after each frame.
  const nobra::Sprite& a = nobra::SpritePool[still->mainSprite];
  const nobra::Sprite& b = nobra::SpritePool[given->mainSprite];
  const float s = a.scale.y;
  EXPECT_FLOAT_EQ(a.scale.x, s);
  EXPECT_FLOAT_EQ(b.scale.x, 0);
  EXPECT_FLOAT_EQ(b.scale.y, 3 * gameMap.ProjectToRing(given->x, given->y).scale);
  // Zero means no sparkle yet, and only the first frame with one is kept.
  int firstSparkle = 0;
  for (int frame = 1; frame <= 16; ++frame) {
    nobra::UpdateSprites();
    UpdateWorld();
    if (firstSparkle == 0 && EffectsShowing(294) > 0) firstSparkle = frame;
  }
  // By frame 16 the width has grown from 0 and the height has shrunk from three times to the same
  // ring scale. The first sparkle comes in that very frame.
  const float full = gameMap.ProjectToRing(given->x, given->y).scale;
  EXPECT_NEAR(b.scale.x, full, 1e-4f);
  EXPECT_NEAR(b.scale.y, full, 1e-4f);
  EXPECT_EQ(firstSparkle, 16);
}

TEST_F(Pickups, ZondeCanBeTakenFromItsNinthUpdate) {
  ITEM_ZONDE* zonde = SpawnObject<ITEM_ZONDE>(433.0f, 407.0f);
  EXPECT_FLOAT_EQ(zonde->x, 433);  // world pixels, as its giver stood
  PutPlayerAt(zonde->x, zonde->y);
  // The player stands on it throughout, so only the number of updates holds the pickup back: eight
  // contact tests fail and the one after the ninth update takes it.
  for (int update = 1; update <= 8; ++update) {
    zonde->Update();
    zonde->TestContacts();
    ASSERT_EQ(zonde->alive, 1) << update;
  }
  zonde->Update();
  zonde->TestContacts();
  EXPECT_EQ(zonde->alive, 0);
  EXPECT_EQ(SaveData.pickupTaken[29], 1);
}

TEST_F(Pickups, IndicesOutsideTheTableAreRefused) {
  // In a debug build the block must die, and it does so in a child process, so nothing it does
  // reaches this one. With NDEBUG it runs right here, and the checks inside it count.
  EXPECT_DEBUG_DEATH(
      {
        ITEM_LIFE* bad = SpawnObject<ITEM_LIFE>(10.0f, 10.0f, kPickupCount);
        PutPlayerAt(bad->x, bad->y);
        bad->TestContacts();
        EXPECT_EQ(bad->alive, 0);
      },
      "");
  // This is the byte just past the pickup table, where an unchecked index of kPickupCount would
  // write.
  EXPECT_EQ(SaveData.byte(kSaveBytePickupTaken + kPickupCount), 0);
}

}  // namespace
