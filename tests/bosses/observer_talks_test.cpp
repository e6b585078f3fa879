// The observer as a story character: the talk when the player walks up, the
// told byte, the follow-up modes, the collapse listening and what the
// constructor leaves after the fight.
#include <gtest/gtest.h>

#include <string>

#include "bosses/observer/observer.h"
#include "bosses/observer/observer_conversation.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/collision_category.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "objects/item_pickups.h"
#include "player/my_status.h"
#include "tests/bosses/observer_fixture.h"
#include "tests/support/object_probe.h"

namespace observertest {
namespace {

// Compares only the end of the path, with the slash included, so that "k3.sty" does not match a
// path ending in "k23.sty". The size check comes first because the subtraction would wrap around
// on a shorter path.
bool Loaded(const char* script) {
  const std::string path = STORY_TEXT.path;
  const std::string name = std::string("/") + script;
  return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
}

class ObserverTalks : public ObserverTest {};

TEST_F(ObserverTalks, WalkingUpStartsTheLoadedTalkOnceAndMarksItTold) {
  SaveData.observerChapter = 1;
  // Pickup 19 is what turns the chapter 1 choice from k2 into k3. It must be set before the
  // observer is made, as the script is loaded by then.
  SaveData.pickupTaken[19] = 1;
  BOSS_OBSERVER* o = MakeObserver();
  ASSERT_NE(o, nullptr);
  ASSERT_TRUE(Loaded("k3.sty"));
  EXPECT_EQ(o->conversationId, 52);
  EXPECT_FLOAT_EQ(o->y, 22 * 40 + 7);

  // 60 to the side is too far and 30 is near enough, so the talking distance lies somewhere
  // between them.
  PlayerBeside(*o, 60);
  Step();
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle) << "not yet close enough";
  PlayerBeside(*o, 30);
  Step();
  EXPECT_EQ(STORY_TEXT.talkState, kTalkStart);
  EXPECT_EQ(STORY_TEXT.talkMode, kTalkInteractive);
  EXPECT_EQ(STORY_TEXT.speaker.get(), o);
  // The player on the right: his balloon right and low, the observer's left
  // and high.
  EXPECT_FLOAT_EQ(STORY_TEXT.balloonAnchor[0][0], 440);
  EXPECT_FLOAT_EQ(STORY_TEXT.balloonAnchor[0][1], 320);
  EXPECT_FLOAT_EQ(STORY_TEXT.balloonAnchor[1][0], 200);
  EXPECT_FLOAT_EQ(STORY_TEXT.balloonAnchor[1][1], 80);
  // The told byte is written in the step that starts the talk, not when the talk ends.
  EXPECT_EQ(SaveData.byte(kObserverToldBase + 52), 1);
  EXPECT_EQ(o->talkMode, kObserverSilent);
  EXPECT_EQ(nobra::SpritePool[o->mainSprite].collisionWord, 0u) << "not a fight";

  // The player still stands beside it and the talk is idle again, so only the silent mode keeps it
  // from starting over.
  STORY_TEXT.talkState = kTalkIdle;
  Step(30);
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle) << "one talk a visit";
}

TEST_F(ObserverTalks, TheFirstMeetingMarksNothingAndMovesToChapterOne) {
  BOSS_OBSERVER* o = MakeObserver();
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(Loaded("k1.sty"));
  // The constructor already stores the new chapter, before the player comes near.
  EXPECT_EQ(SaveData.observerChapter, 1);
  PlayerBeside(*o, -30);
  Step();
  EXPECT_EQ(STORY_TEXT.talkState, kTalkStart);
  EXPECT_FLOAT_EQ(STORY_TEXT.balloonAnchor[0][0], 200) << "player on the left";
  // The first meeting has conversation id 0, which must not mark even the first told byte.
  for (int b = kObserverToldBase; b < kObserverToldBase + 100; ++b) EXPECT_EQ(SaveData.byte(b), 0) << b;
}

// A conversation id, and the mode and collision word the observer must have once that talk has
// started. Only the two fights give it a word that attacks can hit.
struct FollowUp {
  int32_t conversation;
  uint8_t mode;
  uint32_t word;
};

class ObserverFollowUps : public ObserverTest, public ::testing::WithParamInterface<FollowUp> {};

TEST_P(ObserverFollowUps, TheConversationChoosesTheMode) {
  const FollowUp f = GetParam();
  // Any value but 0 will do: it shows that going into listening starts the count again.
  SaveData.observerListenFrames = 1234;
  BOSS_OBSERVER* o = MakeObserver();
  ASSERT_NE(o, nullptr);
  // Replacing the id after construction reaches each mode without building a record that would
  // choose that talk.
  o->conversationId = f.conversation;
  PlayerBeside(*o);
  Step();
  EXPECT_EQ(o->talkMode, f.mode);
  EXPECT_EQ(nobra::SpritePool[o->mainSprite].collisionWord, f.word);
  EXPECT_EQ(SaveData.byte(kObserverToldBase + f.conversation), 1);
  if (f.mode == kObserverListening) {
    EXPECT_EQ(SaveData.observerListenFrames, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ObserverFollowUps,
                         ::testing::Values(FollowUp{84, kObserverAwaitsSegment, 0},
                                           FollowUp{85, kObserverFight, kWordEventTarget},
                                           FollowUp{93, kObserverFightLate, kWordEventTarget},
                                           FollowUp{96, kObserverGivesZonde, 0}, FollowUp{28, kObserverListening, 0},
                                           FollowUp{60, kObserverSilent, 0}));

TEST_F(ObserverTalks, TheSegmentLineWaitsForSegment46AndLeavesTheStage) {
  SaveData.observerChapter = 6;
  SaveData.observerStage = 4;
  SaveData.byte(kObserverToldBase + 82) = 1;
  SaveData.byte(kObserverToldBase + 83) = 1;
  BOSS_OBSERVER* o = MakeObserver();
  ASSERT_NE(o, nullptr);
  ASSERT_TRUE(Loaded("k36.sty"));
  // Choosing k36 raised the stage from 4 to 5, and the constructor wrote that back to the record.
  EXPECT_EQ(SaveData.observerStage, 5);
  PlayerBeside(*o);
  Step();
  ASSERT_EQ(o->talkMode, kObserverAwaitsSegment);
  STORY_TEXT.talkState = kTalkIdle;
  Step(10);
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle) << "no segment yet";

  // The mode checks the pickup on each step, so the next talk loads and starts at once, without
  // the player walking up again.
  SaveData.pickupTaken[46] = 1;
  Step();
  EXPECT_TRUE(Loaded("k47.sty"));
  EXPECT_EQ(STORY_TEXT.talkState, kTalkStart);
  EXPECT_EQ(o->conversationId, 94);
  EXPECT_EQ(SaveData.byte(149), 1);
  EXPECT_EQ(o->talkMode, kObserverSilent);
  // The second choice starts from stage 5 and must leave it there.
  EXPECT_EQ(SaveData.observerStage, 5);
}

TEST_F(ObserverTalks, TheZondeIsHandedOverAboveItAndOfferedAgainOnLaterVisits) {
  BOSS_OBSERVER* o = MakeObserver();
  ASSERT_NE(o, nullptr);
  o->conversationId = 96;
  PlayerBeside(*o);
  Step();
  ASSERT_EQ(o->talkMode, kObserverGivesZonde);
  // The first step only sets the mode; the ZONDE appears on the step after it, 60 above the
  // observer.
  Step();
  EXPECT_EQ(o->talkMode, kObserverSilent);
  auto zondes = test::FindObjects<ITEM_ZONDE>();
  ASSERT_EQ(zondes.size(), 1u);
  EXPECT_FLOAT_EQ(zondes[0]->x, o->x);
  EXPECT_FLOAT_EQ(zondes[0]->y, o->y - 60);

  // The next visit, ZONDE not taken yet.
  ClearWorld();
  // No step follows, so the constructor itself must put the ZONDE down again, going by what the
  // first visit left in the record.
  BOSS_OBSERVER* again = MakeObserver();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->alive);
  EXPECT_EQ(test::CountObjects<ITEM_ZONDE>(), 1);
}

TEST_F(ObserverTalks, AfterTheFightOnlyTheZondeStandsInItsPlace) {
  SaveData.observerChapter = kObserverChapterOver;
  SaveData.observerStage = 6;
  BOSS_OBSERVER* o = MakeObserver();
  ASSERT_NE(o, nullptr);
  // The constructor ends the observer at once, but its position is still set and the ZONDE takes
  // it, without the 60 of the hand-over.
  EXPECT_EQ(o->alive, 0);
  auto zondes = test::FindObjects<ITEM_ZONDE>();
  ASSERT_EQ(zondes.size(), 1u);
  EXPECT_FLOAT_EQ(zondes[0]->y, o->y);

  // Gone at once, it must not end the shaking of a collapse it never began.
  SCREEN_QUAKE = {8, -1};
  // The quake and the scripted input are set as if something else had begun them; the step that
  // removes the observer must leave both alone.
  gamePlayer.scriptedInput = kScriptedButtons;
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_OBSERVER>(), 0);
  EXPECT_EQ(SCREEN_QUAKE.frames, -1);
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);
}

TEST_F(ObserverTalks, ListeningSaysALineEvery480FramesUpToTheSixteenth) {
  SaveData.setBytePair(kSaveByteCollapseSealed, 1);
  // With the collapse talk already told, the constructor goes straight to listening. The player is
  // then placed 200 away, too far to start a talk by walking up.
  SaveData.byte(kObserverToldBase + kObserverCollapseTalk) = 1;
  escapeCountdown = 5000;
  BOSS_OBSERVER* o = MakeObserver();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->talkMode, kObserverListening) << "listening without a talk";
  PlayerBeside(*o, 200);
  Step();
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
  EXPECT_EQ(SaveData.observerListenFrames, 1u);

  struct Line {
    uint64_t before;
    const char* script;  // null: no talk begins
  };
  for (const Line& line : {Line{479, "k101.sty"}, Line{480, nullptr}, Line{7679, "k116.sty"}, Line{8159, nullptr}}) {
    STORY_TEXT.talkState = kTalkIdle;
    // Emptied so that a path left from the line before cannot pass for a newly loaded one.
    STORY_TEXT.path[0] = 0;
    SaveData.observerListenFrames = line.before;
    Step();
    if (!line.script) {
      EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle) << line.before;
      continue;
    }
    EXPECT_TRUE(Loaded(line.script)) << STORY_TEXT.path;
    EXPECT_EQ(STORY_TEXT.talkMode, kTalkAutomatic);
    // The collapse layout: the player's balloon high, the observer's low.
    EXPECT_FLOAT_EQ(STORY_TEXT.balloonAnchor[0][1], 80);
    EXPECT_FLOAT_EQ(STORY_TEXT.balloonAnchor[1][1], 320);
  }
}

TEST_F(ObserverTalks, Record17IsEarnedWhileTheListeningQuotientIs17) {
  SaveData.byte(kObserverToldBase + kObserverCollapseTalk) = 1;
  escapeCountdown = 5000;
  ASSERT_NE(MakeObserver(), nullptr);
  struct Case {
    uint64_t before;
    uint8_t recordsDisabled;
    uint8_t earned;
  };
  // Each step adds one before dividing by 480: 8159 gives 16, 8160 and 8639 give 17, and 8640
  // gives 18. The last case has quotient 17 too, but records are disabled, so nothing is earned.
  for (const Case& c : {Case{8158, 0, 0}, Case{8159, 0, 1}, Case{8638, 0, 1}, Case{8639, 0, 0}, Case{8300, 1, 0}}) {
    // Cleared for each case, since a record earned in the one before would otherwise still be
    // there.
    SaveManager.records[17] = 0;
    SaveData.byte(kSaveByteRecordsDisabled) = c.recordsDisabled;
    SaveData.observerListenFrames = c.before;
    Step();
    EXPECT_EQ(SaveManager.records[17], c.earned) << c.before;
  }
}

}  // namespace
}  // namespace observertest
