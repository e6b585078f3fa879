#include "rooms/story_event.h"

#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "player/my_status.h"

namespace {

// Every room talk shows the player's face first and the listener's cell 9,
// with the player's balloon high on the left and the other low on the right.
constexpr int32_t kTalkPortrait = 9;
constexpr float kLine0X = 220, kLine0Y = 100;
constexpr float kLine1X = 420, kLine1Y = 300;

}  // namespace

void OpenRoomTalk(const char* script) {
  STORY_TEXT.LoadStoryScript(script);
  STORY_TEXT.BeginTalk(&gamePlayer, kTalkPortrait, kLine0X, kLine0Y, kLine1X, kLine1Y, kTalkInteractive);
}

RoomStoryController::RoomStoryController(const RoomStoryEvent& event) : OBJ_STATUS(0), event_(event) {}

void RoomStoryController::RunRoomEvent() {
  uint8_t& shown = SaveData.byte(kSaveByteStoryShownBits);
  if ((shown & event_.shownMask) != 0 || !Met(event_.precondition)) return;

  MY_STATUS& p = gamePlayer;
  // Held, he still falls and lands; he only cannot act.
  p.scriptedInput = event_.holdByStore ? kScriptedButtons : (p.scriptedInput | kScriptedButtons);
  if (p.jumpState == kJumpReady && p.animState == kAnimStand && counter == 0) counter = 1;
  if (counter == event_.talkAt) {
    // A talk that ends at once for want of its script still counts as shown.
    OpenRoomTalk(event_.script);
    shown |= event_.shownMask;
    p.scriptedInput = 0;
  }
  if (counter > 0) counter += 1;
}
