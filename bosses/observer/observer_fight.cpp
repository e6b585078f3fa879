// The observer's fight: it never attacks (the builders and the cannons of
// its arena do), it only takes the player's blows until its life is spent,
// then says its last words, fades away and leaves the ZONDE behind.
#include "bosses/observer/observer.h"
#include "bosses/observer/observer_conversation.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/contact_tests.h"
#include "engine/sprite.h"
#include "objects/item_pickups.h"

namespace {

constexpr int32_t kToldFirstFightEnd = 89;  // "k42.sty", the fight after "k37.sty"
constexpr int32_t kFadeFrames = 60;

}  // namespace

void BOSS_OBSERVER::Fight() {
  if (life > 0) return;
  if (counter == 0) {
    const bool first = talkMode == kObserverFight;
    Talk(first ? "k42.sty" : "k46b.sty", false, kTalkInteractive);
    if (first) {
      conversationId = kToldFirstFightEnd;
      SaveData.byte(kObserverToldBase + kToldFirstFightEnd) = 1;
    }
    SaveData.observerChapter = kObserverChapterOver;
    counter = 1;
    return;
  }
  // The frame after the talk.
  counter = 0;
  talkMode = kObserverDefeated;
}

void BOSS_OBSERVER::FadeAway() {
  flashFrames = 0;
  hitCooldown = 1;
  if (counter == 0)
    if (nobra::Sprite* body = nobra::GetSprite(static_cast<int32_t>(mainSprite))) {
      body->collisionWord = 0;
      nobra::FadeSpriteAlpha(*body, kFadeFrames, 1, 0);
    }
  if (counter == kFadeFrames) SpawnObject<ITEM_ZONDE>(x, y);
  counter += 1;
}

// The frame's hit rule, the stamp ignored; before the fight talk its word
// is 0 and nothing reaches it.
void BOSS_OBSERVER::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) { TakeFightHit(other, otherSprite); }

void BOSS_OBSERVER::TestContacts() {
  if (talkMode != kObserverDefeated) TestContactsAfterCooldown(*this);
}
