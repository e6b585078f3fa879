#include "tools/sim/journey.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/savedata/save_manager.h"
#include "core/savedata/save_slot_file.h"
#include "core/scene/scene_state.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "frontend/title/name_entry.h"
#include "frontend/title/title_state.h"
#include "game/app/pause_menu.h"
#include "game/app/scenes.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "objects/obj_save.h"
#include "objects/obj_switch.h"
#include "objects/obj_warp.h"
#include "platform/files.h"
#include "platform/window.h"
#include "player/bomber_obj.h"
#include "player/my_status.h"
#include "tests/support/object_probe.h"
#include "tools/roomcheck/reach.h"
#include "tools/sim/journey_play.h"
#include "tools/sim/journey_shots.h"
#include "tools/sim/key_script.h"

namespace sim {

namespace {

using journey::Play;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::optional<double> Number(std::string_view word) {
  double value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> Whole(std::string_view word) {
  int value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Scene names a journey waits for, and the scenes each stands for.
struct SceneName {
  const char* name;
  int32_t first, last;
};
constexpr SceneName kSceneNames[] = {
    {"title", kSceneTitleSetup, kSceneTitleMenu},     {"game", kSceneGameFrame, kSceneGameFrame},
    {"pause", kScenePauseMenu, kScenePauseMenu},      {"game-over", kSceneGameOver, kSceneGameOver},
    {"ending", kSceneEndingSetup, kSceneFinalEnding},
};

const SceneName* FindScene(std::string_view name) {
  for (const SceneName& s : kSceneNames)
    if (name == s.name) return &s;
  return nullptr;
}

bool InScene(const SceneName& s) { return sceneId >= s.first && sceneId <= s.last; }

// The record fields a `set` may name besides the bytes.
struct FieldName {
  const char* name;
  void (*put)(SAVE_DATA&, int32_t);
  int32_t low, high;
};
constexpr FieldName kFieldNames[] = {
    {"life-max", [](SAVE_DATA& d, int32_t v) { d.lifeMaxHundreds = v; }, 1, 99},
    {"sein-max", [](SAVE_DATA& d, int32_t v) { d.seinMaxHundreds = v; }, 0, 99},
    {"weapon", [](SAVE_DATA& d, int32_t v) { d.selectedWeapon = v; }, 0, 4},
    {"item", [](SAVE_DATA& d, int32_t v) { d.selectedItem = v; }, 0, 4},
    {"observer-chapter", [](SAVE_DATA& d, int32_t v) { d.observerChapter = v; }, -1, 8},
    {"observer-stage", [](SAVE_DATA& d, int32_t v) { d.observerStage = static_cast<uint8_t>(v); }, 0, 6},
};

// His LIFE and SEIN as the game enters the archive; the record keeps
// neither (a load fills them), so a journey that goes on from another's end
// brings what that one left him.
constexpr int32_t kStartHigh = 9900;

// One `set` word: a byte ("55" is 1, "72=0"), a named field ("life-max=4") or
// his LIFE or SEIN on entering ("life=350", "sein=0").
struct Setting {
  int byte = -1;
  const FieldName* field = nullptr;
  bool life = false;
  bool sein = false;
  int value = 1;
};

std::optional<Setting> ParseSetting(std::string_view word, std::string& why) {
  Setting s;
  const size_t eq = word.find('=');
  const std::string_view name = word.substr(0, eq);
  if (eq != std::string_view::npos) {
    const std::optional<int> v = Whole(word.substr(eq + 1));
    if (!v) {
      why = "no value in " + std::string(word);
      return std::nullopt;
    }
    s.value = *v;
  }
  if (name == "life" || name == "sein") {
    // He enters alive; SEIN may be spent to nothing.
    const int low = name == "life" ? 1 : 0;
    if (eq == std::string_view::npos || s.value < low || s.value > kStartHigh) {
      why = std::string(name) + " takes a value from " + std::to_string(low) + " to " + std::to_string(kStartHigh);
      return std::nullopt;
    }
    (name == "life" ? s.life : s.sein) = true;
    return s;
  }
  for (const FieldName& f : kFieldNames)
    if (name == f.name) s.field = &f;
  if (s.field != nullptr) {
    if (eq == std::string_view::npos || s.value < s.field->low || s.value > s.field->high) {
      why = std::string(s.field->name) + " takes a value from " + std::to_string(s.field->low) + " to " +
            std::to_string(s.field->high);
      return std::nullopt;
    }
    return s;
  }
  const std::optional<int> b = Whole(name);
  if (!b || *b < 0 || *b >= kSaveDataByteCount) {
    why = std::string(word) + " is no byte of the game record (0-" + std::to_string(kSaveDataByteCount - 1) + ")";
    return std::nullopt;
  }
  if (s.value < 0 || s.value > 255) {
    why = "a byte holds 0-255, not " + std::to_string(s.value);
    return std::nullopt;
  }
  s.byte = *b;
  return s;
}

// Where a step may stand: before the program starts, as its start, or in the
// running game.
enum class Phase { kBefore, kStart, kPlaying };

struct VerbRule {
  const char* verb;
  Phase phase;
  int minArgs, maxArgs;  // maxArgs -1: any number
};
constexpr VerbRule kVerbs[] = {
    {"archive", Phase::kBefore, 4, 4}, {"set", Phase::kBefore, 1, -1},    {"new-game", Phase::kStart, 0, 1},
    {"load", Phase::kStart, 0, 1},     {"door", Phase::kPlaying, 1, 3},   {"warp", Phase::kPlaying, 1, 1},
    {"goto", Phase::kPlaying, 2, 2},   {"take", Phase::kPlaying, 1, 1},   {"save", Phase::kPlaying, 0, 0},
    {"win", Phase::kPlaying, 1, 1},    {"hold", Phase::kPlaying, 2, -1},  {"press", Phase::kPlaying, 1, -1},
    {"wait", Phase::kPlaying, 1, 1},   {"until", Phase::kPlaying, 1, -1}, {"expect", Phase::kPlaying, 2, 3},
    {"close", Phase::kPlaying, 0, 0},  {"strike", Phase::kPlaying, 2, 2}, {"use", Phase::kPlaying, 1, 1},
    {"weapon", Phase::kPlaying, 1, 1}, {"fight", Phase::kPlaying, 1, 2},  {"walk", Phase::kPlaying, 2, 4},
    {"spare", Phase::kPlaying, 1, 1},  {"watch", Phase::kPlaying, 0, 0},  {"title", Phase::kPlaying, 0, 0},
};

std::string ArgumentCount(const VerbRule& v) {
  if (v.maxArgs == 0) return "no values";
  if (v.maxArgs < 0) return std::to_string(v.minArgs) + (v.minArgs == 1 ? " value" : " values") + " or more";
  if (v.minArgs == v.maxArgs) return std::to_string(v.minArgs) + (v.minArgs == 1 ? " value" : " values");
  return std::to_string(v.minArgs) + " to " + std::to_string(v.maxArgs) + " values";
}

// The items on the ITEM button and the weapons on ATTACK, in the order
// their change buttons step through them.
constexpr const char* kItemNames[] = {"SEAL-BREAKER", "RECONSTRUCTOR", "SONNENSTRAHL", "FORCE-FIELD", "STONE-WILL"};
constexpr const char* kWeaponNames[] = {"SLASH", "KNIVES", "CROSS", "HELIANTHUS", "ZONDE"};

int IndexOf(std::span<const char* const> names, std::string_view name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) return static_cast<int>(i);
  return -1;
}

const VerbRule* FindVerb(std::string_view verb) {
  for (const VerbRule& v : kVerbs)
    if (verb == v.verb) return &v;
  return nullptr;
}

// The condition of an `until` or `expect`: its words up to `within` or
// `holding`, checked once the step's words are known.
bool CheckCondition(std::span<const std::string> words, bool expecting, std::string& why) {
  if (words.empty()) {
    why = "nothing to wait for";
    return false;
  }
  const std::string& what = words[0];
  const size_t n = words.size();
  auto numbers = [&](size_t from) {
    for (size_t i = from; i < n; ++i)
      if (!Whole(words[i])) {
        why = words[i] + " is no number";
        return false;
      }
    return true;
  };
  if (what == "room" && n == 2) return numbers(1);
  if (what == "byte" && (n == 3 || (n == 2 && !expecting))) {
    if (!numbers(1)) return false;
    const int b = *Whole(words[1]);
    if (b >= 0 && b < kSaveDataByteCount) return true;
    why = words[1] + " is no byte of the game record";
    return false;
  }
  if (what == "record" && n == 3) return numbers(1);
  if (what == "ending" && n == 2) return numbers(1);
  if (what == "scene" && n == 2) {
    if (FindScene(words[1])) return true;
    why = "no scene is called " + words[1];
    return false;
  }
  why = "cannot " + std::string(expecting ? "expect" : "wait for") + " " + what + " with " + std::to_string(n - 1) +
        " values";
  return false;
}

// An `until`'s words: the condition, then `within N` and `holding KEY...`.
struct UntilWords {
  std::span<const std::string> condition;
  int within = 3600;
  std::vector<int> keys;
};

bool SplitUntil(std::span<const std::string> args, UntilWords& out, std::string& why) {
  size_t end = 0;
  while (end < args.size() && args[end] != "within" && args[end] != "holding") ++end;
  out.condition = args.first(end);
  for (size_t i = end; i < args.size();) {
    if (args[i] == "within" && i + 1 < args.size() && Whole(args[i + 1]) && *Whole(args[i + 1]) > 0) {
      out.within = *Whole(args[i + 1]);
      i += 2;
    } else if (args[i] == "holding" && i + 1 < args.size()) {
      for (++i; i < args.size() && args[i] != "within"; ++i) {
        const int key = KeyOf(args[i]);
        if (key == 0) {
          why = "unknown key " + args[i];
          return false;
        }
        out.keys.push_back(key);
      }
    } else {
      why = "within takes a number of frames, holding one key or more";
      return false;
    }
  }
  return CheckCondition(out.condition, false, why);
}

bool CheckStep(const JourneyStep& s, std::string& why) {
  const std::vector<std::string>& a = s.args;
  auto allNumbers = [&](size_t from, size_t to) {
    for (size_t i = from; i < to && i < a.size(); ++i)
      if (!Number(a[i])) {
        why = a[i] + " is no number";
        return false;
      }
    return true;
  };
  auto keysFrom = [&](size_t from) {
    for (size_t i = from; i < a.size(); ++i)
      if (KeyOf(a[i]) == 0) {
        why = "unknown key " + a[i];
        return false;
      }
    return true;
  };
  if (s.verb == "archive" || s.verb == "new-game" || s.verb == "load") {
    if (!allNumbers(0, a.size())) return false;
    if (!a.empty() && (*Number(a[0]) < 0 || *Number(a[0]) >= kArchiveSlotCount || !Whole(a[0]))) {
      why = "archives are 0-3";
      return false;
    }
    return true;
  }
  if (s.verb == "set") {
    for (const std::string& w : a)
      if (!ParseSetting(w, why)) return false;
    return true;
  }
  if (s.verb == "door") {
    if (a.size() == 2) {
      why = "door takes a room, or a room and the tile it lands on";
      return false;
    }
    return allNumbers(0, a.size());
  }
  if (s.verb == "warp" || s.verb == "goto" || s.verb == "strike") return allNumbers(0, a.size());
  if (s.verb == "take" || s.verb == "spare") {
    if (Whole(a[0]) && *Whole(a[0]) >= 0 && *Whole(a[0]) < kPickupCount) return true;
    why = "pickups are 0-" + std::to_string(kPickupCount - 1);
    return false;
  }
  if (s.verb == "hold" || s.verb == "wait") {
    if (!Whole(a[0]) || *Whole(a[0]) < 0) {
      why = s.verb + " takes a number of frames";
      return false;
    }
    return keysFrom(1);
  }
  if (s.verb == "press") return keysFrom(0);
  if (s.verb == "use" && IndexOf(kItemNames, a[0]) < 0) {
    why = "no item is called " + a[0];
    return false;
  }
  if (s.verb == "weapon" && IndexOf(kWeaponNames, a[0]) < 0) {
    why = "no weapon is called " + a[0];
    return false;
  }
  if (s.verb == "until") {
    UntilWords u;
    return SplitUntil(a, u, why);
  }
  if (s.verb == "walk") {
    const bool toRoom = a[0] == "door" || a[0] == "warp";
    if (toRoom && !(a.size() == 2 || (a[0] == "door" && a.size() == 4))) {
      why = "walk door takes a room (and the tile it lands on), walk warp a room";
      return false;
    }
    if (!toRoom && a.size() != 2) {
      why = "walk takes door ROOM, warp ROOM or a tile";
      return false;
    }
    return allNumbers(toRoom ? 1 : 0, a.size());
  }
  if (s.verb == "fight" && a.size() == 2 && a[1] != "keep-life") {
    why = "fight takes a class and, at most, keep-life";
    return false;
  }
  if (s.verb == "expect") return CheckCondition(a, true, why);
  return true;
}

}  // namespace

std::string JourneyStep::text() const {
  std::string t = verb;
  for (const std::string& a : args) t += " " + a;
  return t;
}

bool ParseJourney(std::span<const char> text, Journey& journey, std::string& error) {
  journey.steps.clear();
  Phase reached = Phase::kBefore;
  bool archived = false;
  int closed = 0;
  int line = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = at;
    while (end < text.size() && text[end] != '\n') ++end;
    ++line;
    std::string_view content(text.data() + at, end - at);
    content = content.substr(0, content.find('#'));
    at = end + 1;

    JourneyStep step;
    step.line = line;
    for (size_t i = 0; i < content.size();) {
      while (i < content.size() && IsBlank(content[i])) ++i;
      size_t j = i;
      while (j < content.size() && !IsBlank(content[j])) ++j;
      if (j > i) (step.verb.empty() ? step.verb : step.args.emplace_back()) = std::string(content.substr(i, j - i));
      i = j;
    }
    if (step.verb.empty()) continue;

    auto refuse = [&](const std::string& why) {
      error = "line " + std::to_string(line) + ": " + why;
      return false;
    };
    const VerbRule* rule = FindVerb(step.verb);
    if (rule == nullptr) return refuse("unknown step " + step.verb);
    const int n = static_cast<int>(step.args.size());
    if (n < rule->minArgs || (rule->maxArgs >= 0 && n > rule->maxArgs))
      return refuse(step.verb + " takes " + ArgumentCount(*rule));
    if (rule->phase == Phase::kBefore && reached != Phase::kBefore)
      return refuse(step.verb + " comes before the game starts");
    // A game over, or a player's own return to the title, leaves the program
    // running: the next game starts from the title it shows.
    const bool atTitle = !journey.steps.empty() && journey.steps.back().verb == "title";
    if (rule->phase == Phase::kStart && reached != Phase::kBefore && !atTitle)
      return refuse("a game starts again only from the title: a title step first");
    if (rule->phase == Phase::kPlaying && reached == Phase::kBefore)
      return refuse(step.verb + " needs a game: start one with new-game or load first");
    // Back at the title there is no player to walk, fight or wait on until a
    // game is entered again.
    if (rule->phase == Phase::kPlaying && atTitle && step.verb != "close")
      return refuse(step.verb + " needs a game: back at the title, start one with new-game or load first");
    if (step.verb == "set" && !archived) return refuse("set needs an archive to write into");
    if (closed) return refuse("the program was closed on line " + std::to_string(closed));
    std::string why;
    if (!CheckStep(step, why)) return refuse(why);
    if (step.verb == "archive") archived = true;
    if (step.verb == "close") closed = line;
    if (rule->phase == Phase::kStart) reached = Phase::kPlaying;
    journey.steps.push_back(std::move(step));
  }
  if (reached == Phase::kBefore) {
    error = "the journey never starts a game (new-game or load)";
    return false;
  }
  return true;
}

SAVE_DATA JourneyArchive(int room, int tileX, int tileY) {
  SAVE_DATA data;
  ClearSaveData(data);
  std::memcpy(data.archiveName, "JOURNEY", 8);
  InitNewGameData(data);
  data.roomId = room;
  data.saveTileX = tileX;
  data.saveTileY = tileY;
  return data;
}

std::map<int, SAVE_DATA> JourneyArchives(const Journey& journey, int* lastSlot, std::map<int, Entering>* entering) {
  std::map<int, SAVE_DATA> archives;
  int last = 0;
  for (size_t i = 0; i < journey.steps.size() && (journey.steps[i].verb == "archive" || journey.steps[i].verb == "set");
       ++i) {
    const JourneyStep& s = journey.steps[i];
    if (s.verb == "archive") {
      last = *Whole(s.args[0]);
      archives[last] = JourneyArchive(*Whole(s.args[1]), *Whole(s.args[2]), *Whole(s.args[3]));
      continue;
    }
    SAVE_DATA& data = archives[last];
    std::string why;
    for (const std::string& w : s.args) {
      const Setting setting = *ParseSetting(w, why);
      if (setting.life || setting.sein) {
        if (entering) ((*entering)[last].*(setting.life ? &Entering::life : &Entering::sein)) = setting.value;
      } else if (setting.field != nullptr)
        setting.field->put(data, setting.value);
      else
        data.byte(setting.byte) = static_cast<uint8_t>(setting.value);
    }
  }
  if (lastSlot) *lastSlot = last;
  return archives;
}

namespace journey {

namespace {

bool PlayerIsHisOwn() {
  const StoryText& st = STORY_TEXT;
  const int32_t t = ROOM_CHANGE.timer;
  const bool changing = t > 0 || (t < 0 && t >= kEntryControlFrame);
  return sceneId == kSceneGameFrame && !changing && st.talkState == kTalkIdle && st.itemWindowFrames == 0 &&
         worldFrozen == 0 && (gamePlayer.scriptedInput & kScriptedButtons) == 0;
}

std::string Hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", v);
  return text;
}

// The shortest x distance round the current ring.
float RingDistance(float a, float b) { return std::fabs(gameMap.WrapDeltaX(a, b)); }

}  // namespace

bool Play::frame(std::span<const int> keys) {
  if (!why_.empty()) return false;
  if (keepAlive_) gamePlayer.life = gamePlayer.lifeMax;
  const int32_t lifeBefore = gamePlayer.life;
  const int32_t roomBefore = SaveData.roomId;
  const bool playing = sceneId == kSceneGameFrame;
  const MY_STATUS& p = gamePlayer;
  // Where he stands on the map, or on a floor that stands still (not a lift
  // under way, which no archive puts him on).
  const OBJ_STATUS* floor = p.RiddenFloor();
  const bool still = floor == nullptr || (floor->floorMove().x == 0 && floor->floorMove().y == 0);
  if (playing && ROOM_CHANGE.timer <= 0 && p.jumpState == kJumpReady && still) {
    stoodRoom_ = roomBefore;
    stoodX_ = static_cast<int>(std::floor(p.x / 40));
    stoodY_ = static_cast<int>(std::floor(p.y / 40));
  }
  if (!host_.frame(keys)) return fail("the program quit at frame " + std::to_string(frames_));
  ++frames_;
  if (playing && SaveData.roomId != roomBefore) {
    end_ = {.saved = false, .room = SaveData.roomId, .fromRoom = -1};
    if (stoodRoom_ == roomBefore) {
      end_.fromRoom = roomBefore;
      end_.tileX = stoodX_;
      end_.tileY = stoodY_;
    }
  }
  WatchRoomFloors();
  // Only a journey that watches them pays for watching them.
  if (watchShots_) RoomShots().see();
  if (playing && sceneId == kSceneGameFrame && SaveData.roomId == roomBefore && gamePlayer.life < lifeBefore)
    damage_ += lifeBefore - gamePlayer.life;
  if (sceneId == kSceneErrorBox) return fail("the game reached its error scene at frame " + std::to_string(frames_));
  if (sceneId == kSceneGameOver && !gameOverAllowed_)
    return fail("the player died in room " + std::to_string(SaveData.roomId) + " at frame " + std::to_string(frames_));
  return true;
}

bool Play::frames(int n, std::span<const int> keys) {
  for (int i = 0; i < n; ++i)
    if (!frame(keys)) return false;
  return true;
}

bool Play::until(const std::function<bool()>& done, int maxFrames, std::string_view what, std::span<const int> keys) {
  for (int i = 0; i < maxFrames; ++i) {
    if (!frame(keys)) return false;
    if (done()) return true;
  }
  return fail(std::string(what) + " did not come within " + std::to_string(maxFrames) + " frames");
}

bool Play::tap(int key) {
  const int keys[] = {key};
  return frame(keys) && frame();
}

bool Play::settle(int maxFrames, bool standing) {
  bool attack = false;
  for (int i = 0; i < maxFrames; ++i) {
    if (PlayerIsHisOwn() && (!standing || gamePlayer.jumpState == kJumpReady)) return true;
    // What he did ends the game (the escape's scripted exit has him, or the
    // ending has come): the next step waits for the ending.
    if (InScene(*FindScene("ending")) || escapeSequenceStep != 0) return true;
    // The item window closes on a new ATTACK once it has stood 50 frames.
    attack = !attack && STORY_TEXT.itemWindowFrames > 50;
    const int keys[] = {kAttack};
    if (!frame(attack ? std::span<const int>(keys) : std::span<const int>())) return false;
  }
  if (sceneId != kSceneGameFrame) return fail("the game left its rooms (scene " + std::to_string(sceneId) + ")");
  const StoryText& st = STORY_TEXT;
  return fail(std::string(standing ? "the player did not get his buttons back and stand"
                                   : "the player did not get his buttons back") +
              " within " + std::to_string(maxFrames) + " frames (talk state " + std::to_string(st.talkState) +
              ", item window " + std::to_string(st.itemWindowFrames) + ", frozen " + std::to_string(worldFrozen) +
              ", buttons 0x" + Hex(gamePlayer.scriptedInput) + ", jump state " + std::to_string(gamePlayer.jumpState) +
              ")");
}

bool Play::putDown(float tileX, float tileY) { return putDownAt(tileX * 40 + 20, tileY * 40 + 6); }

bool Play::putDownAt(float x, float y) {
  if (!settle()) return false;
  MY_STATUS& p = gamePlayer;
  p.x = p.hurtProbe.x = x;
  p.y = p.hurtProbe.y = y;
  p.velocityX = p.velocityY = 0;
  p.pushX = p.pushY = 0;
  p.platformSlot = -1;
  return frame() && settle(1200, true);
}

bool Play::fail(std::string why) {
  if (why_.empty()) why_ = std::move(why);
  return false;
}

void ForEachObjectNamed(std::string_view name, const std::function<void(OBJ_STATUS&)>& each) {
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (obj != nullptr && obj->alive != 0 && ClassNameOf(*obj) == name) each(*obj);
}

const std::string& ClassNameOf(const OBJ_STATUS& obj) {
  static std::map<std::type_index, std::string> names;
  const std::type_index type(typeid(obj));
  auto found = names.find(type);
  if (found == names.end()) found = names.emplace(type, test::ClassName(obj)).first;
  return found->second;
}

namespace {

// ---- Starting from the title.

bool AtArchiveList() { return sceneId == kSceneTitleMenu && titleMenuState == kTitleArchiveList; }

// Through the opening (or from the title a game went back to) to the
// title's archive list, onto `slot`, and into the game: a new game named by
// END in an empty archive, or the archive loaded. `firstTitle`: the first
// the run shows, whose first frame puts the cursor on the archive last
// played before it reads a key.
bool StartFromTitle(Play& play, int slot, bool newGame, bool firstTitle) {
  if (!play.until(AtArchiveList, 600, "the title's archive list")) return false;
  bool named = false;
  for (int i = 0; i < 200; ++i) {
    if (sceneId == kSceneEnterGame || sceneId == kSceneGameFrame) return play.settle();
    if (sceneId != kSceneTitleMenu) {
      if (!play.frame()) return false;
      continue;
    }
    int key = kAttack;
    switch (titleMenuState) {
      case kTitleArchiveList: {
        const int32_t cursor = firstTitle && sceneFrame == 0 ? SaveManager.lastArchive : titleMainCursor;
        if (cursor != slot)
          key = cursor < slot ? kDown : kUp;
        else if (newGame && !named && SaveManager.slots[slot].inUse != 0)
          return play.fail("archive " + std::to_string(slot) + " holds a game already");
        break;
      }
      case kTitleNameEntry:
        // Nothing typed: END names it as every unnamed archive is named.
        if (!newGame) return play.fail("archive " + std::to_string(slot) + " is empty");
        named = true;
        if (titleMenuCursor != kNameCellEnd) key = kLeft;
        break;
      case kTitleArchiveMenu:
        if (titleMenuCursor != kEntryLoad) key = kUp;
        break;
      default:
        return play.fail("the title went to its menu " + std::to_string(titleMenuState));
    }
    if (!play.tap(key)) return false;
  }
  return play.fail("the title did not enter the game");
}

// Back to the title as a player goes there from a game: the pause menu's
// RETURN TO TITLE, and YES.
bool ReturnToTitle(Play& play) {
  if (!play.settle() || !play.tap(KeyOf("PAUSE"))) return false;
  for (int i = 0; i < 8 && sceneId == kScenePauseMenu; ++i) {
    int key = kUp;
    if (pauseCursor == kPauseRowTitle || pauseCursor == kPauseRowYes) key = kAttack;
    if (pauseCursor == kPauseRowNo) key = kLeft;
    if (!play.tap(key)) return false;
  }
  return play.until(AtArchiveList, 600, "the title's archive list");
}

bool EnterWith(Play& play, const Entering& entering) {
  if (entering.life > gamePlayer.lifeMax)
    return play.fail("life " + std::to_string(entering.life) + " is above his LIFE max " +
                     std::to_string(gamePlayer.lifeMax));
  if (entering.sein > gamePlayer.seinMax)
    return play.fail("sein " + std::to_string(entering.sein) + " is above his SEIN max " +
                     std::to_string(gamePlayer.seinMax));
  if (entering.life >= 0) gamePlayer.life = entering.life;
  if (entering.sein >= 0) gamePlayer.sein = entering.sein;
  return true;
}

// ---- Doors, warps, pickups, save points.

std::string DoorList() {
  std::string list;
  ForEachObjectNamed("OBJ_DOOR", [&](OBJ_STATUS& obj) {
    const auto& d = static_cast<OBJ_DOOR&>(obj);
    list += (list.empty() ? "" : ", ") + std::to_string(d.destRoom) + (d.state == 0 ? " (shut)" : "");
  });
  return list.empty() ? "none" : list;
}

// He stands in the door's tile, his feet on the floor under it.
WalkGoal DoorSpot(const OBJ_DOOR& d) {
  return {static_cast<int>(std::floor(d.x / 40)), static_cast<int>(std::floor(d.y / 40)) + 1};
}

// Through the open door to the step's room: put down on the nearest when
// several lead there, or on foot to the nearest of them he can reach (the
// nearest may stand on a level his way does not lead to); then its key.
bool GoThroughDoor(Play& play, std::span<const std::string> args, bool onFoot, const std::string& what) {
  const int room = *Whole(args[0]);
  const bool byTile = args.size() == 3;
  std::vector<OBJ_DOOR*> open;
  bool shut = false;
  ForEachObjectNamed("OBJ_DOOR", [&](OBJ_STATUS& obj) {
    auto& d = static_cast<OBJ_DOOR&>(obj);
    if (d.destRoom != room) return;
    if (byTile && (d.destTileX != *Number(args[1]) || d.destTileY != *Number(args[2]))) return;
    if (d.state == 0) {
      shut = true;
      return;
    }
    open.push_back(&d);
  });
  if (open.empty())
    return play.fail(shut ? "the door to room " + std::to_string(room) + " is shut"
                          : "no door here leads to room " + std::to_string(room) + " (doors here: " + DoorList() + ")");
  const auto distance = [](const OBJ_DOOR* d) {
    return RingDistance(d->x, gamePlayer.x) + std::fabs(d->y - gamePlayer.y);
  };
  std::stable_sort(open.begin(), open.end(),
                   [&](const OBJ_DOOR* a, const OBJ_DOOR* b) { return distance(a) < distance(b); });
  OBJ_DOOR* best = open.front();
  if (onFoot) {
    std::vector<ObjRef> doors;
    std::vector<WalkGoal> goals;
    for (const OBJ_DOOR* d : open) {
      doors.push_back(ObjRef::Of(d));
      goals.push_back(DoorSpot(*d));
    }
    if (!WalkToAny(play, goals, what)) return false;
    // The one he stands at: the nearest now.
    best = nullptr;
    for (const ObjRef& r : doors)
      if (auto* d = r.getAs<OBJ_DOOR>(); d != nullptr && (best == nullptr || distance(d) < distance(best))) best = d;
    if (best == nullptr) return play.fail("the door went");
  }
  const ObjRef door = ObjRef::Of(best);
  const int key = best->kind != 0 ? kUp : kDown;
  const float doorX = best->x, doorY = best->y;
  // Put down, he may be struck off the door before its key takes him (what
  // was left of a fight): he is put down on it again.
  for (int attempt = 0; attempt < (onFoot ? 1 : 3) && ROOM_CHANGE.timer <= 0; ++attempt) {
    // The door stands on its tile's middle; he stands on the tile's floor.
    if (!onFoot && !play.putDownAt(doorX, doorY - 14)) return false;
    for (int i = 0; i < 30 && ROOM_CHANGE.timer <= 0; ++i) {
      OBJ_DOOR* d = door.getAs<OBJ_DOOR>();
      if (d == nullptr) return play.fail("the door went");
      if (d->state == 0) return play.fail("the door to room " + std::to_string(room) + " shut as he came");
      if (!play.tap(key)) return false;
    }
  }
  if (ROOM_CHANGE.timer <= 0) return play.fail("the door to room " + std::to_string(room) + " does not take him");
  return play.until([room] { return SaveData.roomId == room && ROOM_CHANGE.timer <= 0; }, kRoomChangeFrames + 5,
                    "room " + std::to_string(room));
}

// Walks under a warp and jumps for it, at most.
constexpr int kWarpTries = 4;

bool TouchWarp(Play& play, int room, bool onFoot, const std::string& what) {
  // Already come through it: a journey that starts where the one before
  // stood last before its warp is put down in its touch, and taken at once.
  if (SaveData.roomId == room && play.end().room == room) return play.settle();
  // The nearest warp there; on foot, the nearest with a floor under it (a
  // row of warps may hang over gaps in the walkway below them).
  const WarpBase* best = nullptr;
  const WarpBase* nearest = nullptr;
  std::vector<WalkGoal> under;
  for (const char* name : {"OBJ_WARP", "OBJ_WARP2"})
    ForEachObjectNamed(name, [&](OBJ_STATUS& obj) {
      auto& w = static_cast<WarpBase&>(obj);
      if (w.destRoom != room) return;
      if (nearest == nullptr || RingDistance(w.x, gamePlayer.x) < RingDistance(nearest->x, gamePlayer.x)) nearest = &w;
      if (best != nullptr && RingDistance(w.x, gamePlayer.x) >= RingDistance(best->x, gamePlayer.x)) return;
      std::vector<WalkGoal> spots;
      if (onFoot && (spots = StandingSpotsUnder(w.x, w.y, 6)).empty()) return;
      best = &w;
      under = std::move(spots);
    });
  if (nearest == nullptr) return play.fail("no warp here leads to room " + std::to_string(room));
  if (best == nullptr) return play.fail("no floor under the warp to room " + std::to_string(room));
  MY_STATUS& p = gamePlayer;
  if (!play.settle()) return false;
  // The walk under it may already have touched it on the way, and the room
  // may have changed by the time the walk ends.
  const int32_t from = SaveData.roomId;
  auto taken = [from] { return ROOM_CHANGE.timer > 0 || SaveData.roomId != from; };
  if (onFoot) {
    // Under it, and up into it when it floats above his reach; knocked
    // away under it (a snowball, a shot), he walks back and jumps again.
    for (int tries = 0; tries < kWarpTries && !taken(); ++tries) {
      if (!WalkIntoWarp(play, under, best->x, best->y, what)) return false;
      // Jumps up into it, a full one at a time.
      for (int f = 0; f < 3 * 60 && !taken(); ++f) {
        const int keys[] = {kJump};
        if (!play.frame(f % 60 < 14 ? std::span<const int>(keys) : std::span<const int>())) return false;
      }
    }
    if (!taken()) return play.fail("the warp to room " + std::to_string(room) + " does not take him");
  } else {
    // Into its touch circle, wherever it floats: a warp takes him as he is.
    p.x = p.hurtProbe.x = best->x;
    p.y = p.hurtProbe.y = best->y - 14;
    p.velocityX = p.velocityY = 0;
    if (!play.until(taken, 10, "the warp's room change")) return false;
  }
  return play.until([room] { return SaveData.roomId == room && ROOM_CHANGE.timer <= 0; }, kRoomChangeFrames + 5,
                    "room " + std::to_string(room));
}

const ItemPickup* FindPickup(int index) {
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (auto* item = dynamic_cast<ItemPickup*>(obj); item && item->alive != 0 && item->pickupIndex == index)
      return item;
  return nullptr;
}

// How far within his touch of a pickup the model's jump for it must pass;
// how near its middle, for a jump tried first.
constexpr float kTouchMargin = 8;
constexpr float kNearMiddle = 14;

// How far under a rock's bottom a pickup lies out of his touch from below:
// his head stops him 34 pixels under it, and his touch reaches some 29
// pixels above his middle.
constexpr float kUnderRock = 8;

// The rock he breaks that holds the pickup at (x, y), or whose bottom hides
// it from below: null when there is none.
MAP_CHIP* BreakableRockOver(float x, float y) {
  for (const float above : {0.0f, kUnderRock}) {
    MapHit hit;
    gameMap.QueryMapAtPoint(hit, x, y - above, CHIP_BREAKABLE);
    if (hit.chip != nullptr && (hit.chip->flags & CHIP_PLAYER) != 0) return hit.chip;
  }
  return nullptr;
}

// A pickup in the rock of a ledge he breaks (or just under it): he stands
// on the ledge, breaks it under him with a crouched slash and falls through
// it. False, with nothing failed, where he cannot stand on it.
bool BreakThroughTo(Play& play, int index, const MAP_CHIP& rock, const std::function<bool()>& taken) {
  const WalkGoal on[] = {{rock.column, rock.row}};
  if (!TryWalkToAny(play, on, 2)) return false;
  // Over the rock's middle, so that the slash meets it and he drops through.
  const float middle = static_cast<float>(rock.column * 40 + 20);
  for (int f = 0; f < 8 && !taken(); ++f) {
    const float dx = gameMap.WrapDeltaX(gamePlayer.x, middle);
    if (std::fabs(dx) <= roomcheck::kReachWalkSpeed / 2) break;
    const int step[] = {dx > 0 ? kRight : kLeft};
    if (!play.frame(step)) return false;
  }
  const int crouch[] = {kDown};
  const int slash[] = {kDown, kAttack};
  if (!play.frames(6, crouch) || !play.frame(slash)) return false;
  for (int f = 0; f < 60 && !taken(); ++f)
    if (!play.frame(crouch)) return false;
  return taken() || FindPickup(index) == nullptr;
}

// A pickup that something leaves behind (a fight, a search) may take a
// moment to come.
bool TakePickup(Play& play, int index) {
  auto taken = [index] { return SaveData.pickupTaken[index] != 0; };
  if (taken()) return play.settle();
  if (FindPickup(index) == nullptr &&
      !play.until([&] { return FindPickup(index) != nullptr || taken(); }, 600, "pickup " + std::to_string(index)))
    return false;
  const ItemPickup* found = FindPickup(index);
  if (found == nullptr) return play.settle();
  // On foot to under it; a jump for one that floats above his reach.
  char where[64];
  std::snprintf(where, sizeof where, "pickup %d at tile (%.1f, %.1f)", index, found->x / 40 - 0.5, found->y / 40 - 0.5);
  // In a rock he breaks: through it.
  if (const MAP_CHIP* rock = BreakableRockOver(found->x, found->y);
      rock != nullptr && BreakThroughTo(play, index, *rock, taken))
    return play.settle();
  if (!play.why().empty()) return false;
  if ((found = FindPickup(index)) == nullptr) return play.settle();
  // Under it, or on the floor it is sunk in the top of.
  const std::vector<WalkGoal> under = StandingSpotsUnder(found->x, found->y - 40, 7);
  if (!under.empty()) {
    if (!WalkToAny(play, under, std::string("to ") + where)) return false;
    // The walk ends on the middle of the pickup's column, up to half a tile
    // to its side, where the edge of his touch may pass it by at the top of
    // a jump: he steps under it first, as far as his box keeps within the
    // column (over its floor, and clear of what hangs beside it).
    for (int f = 0; f < 8 && !taken(); ++f) {
      const ItemPickup* item = FindPickup(index);
      if (item == nullptr) break;
      // Places across the column, from its left edge.
      const float column = std::floor(item->x / 40) * 40;
      const float lo = roomcheck::kReachHalfWidth, hi = 40 - roomcheck::kReachHalfWidth;
      const float at = gameMap.WrapDeltaX(column, gamePlayer.x);
      const float want = std::clamp(item->x - column, lo, hi);
      const float after = at + (want > at ? 1.0f : -1.0f) * roomcheck::kReachWalkSpeed;
      const bool within = at >= lo && at <= hi;
      if (within && (std::fabs(after - want) >= std::fabs(at - want) || after < lo || after > hi)) break;
      const float feet = gamePlayer.y;
      const int step[] = {want > at ? kRight : kLeft};
      if (!play.frame(step)) return false;
      if (gamePlayer.y != feet || gamePlayer.jumpState != kJumpReady) break;  // not off his floor
    }
    // One that floats below his middle, low over the floor he stands on
    // (fallen just over a ledge), he touches crouching, under it.
    if (const ItemPickup* low = FindPickup(index); low != nullptr && low->y > gamePlayer.y) {
      const int keys[] = {kDown};
      for (int f = 0; f < 20 && !taken(); ++f)
        if (!play.frame(keys)) return false;
    }
    for (int f = 0; f < 3 * 60 && !taken(); ++f) {
      const int keys[] = {kJump};
      if (!play.frame(f % 60 < 14 ? std::span<const int>(keys) : std::span<const int>())) return false;
    }
    if (taken()) return play.settle();
  }
  // Out of a straight jump's reach: a jump from a floor beside it, one
  // whose way passes his middle well within touch of it (his box and its
  // own, less a margin: a jump whose top only grazed that touch, 4 pixels
  // in, never took room 313's segment where the second swordsman left it
  // on seed 3, and he jumped for it until his tries ran out).
  // The touch is his body's circle and the pickup's, which reach less far
  // above him than his box: a jump whose way passes near its middle first,
  // where the model finds one.
  if (const ItemPickup* item = FindPickup(index);
      item != nullptr && !TryWalkToTouch(play, item->x, item->y, kNearMiddle, kNearMiddle, taken, 2) &&
      !play.why().empty())
    return false;
  if (!taken() && FindPickup(index) != nullptr) {
    const ItemPickup& item = *FindPickup(index);
    if (!WalkToTouch(play, item.x, item.y, roomcheck::kReachHalfWidth + item.halfWidth - kTouchMargin,
                     roomcheck::kReachHalfHeight + item.halfHeight - kTouchMargin, taken, std::string("to ") + where))
      return false;
  }
  return (taken() || play.fail(std::string(where) + " is not taken")) && play.settle();
}

// One slash at the world point (x, y), from a floor beside it (or under it)
// that he walks to: facing it, up and to the side at what is above him.
bool StrikeOnce(Play& play, float x, float y, const std::string& what) {
  std::vector<WalkGoal> spots;
  for (const float side : {-40.0f, 40.0f, 0.0f, -80.0f, 80.0f})
    for (const WalkGoal& g : StandingSpotsUnder(x + side, y, 3)) spots.push_back(g);
  // The nearest floor under it first.
  std::stable_sort(spots.begin(), spots.end(), [](const WalkGoal& a, const WalkGoal& b) { return a.row < b.row; });
  // A switch says whether the blow reached it: its timer runs.
  const OBJ_SWITCH* timed = nullptr;
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (auto* sw = dynamic_cast<OBJ_SWITCH*>(obj);
        sw && sw->alive != 0 && RingDistance(sw->x, x) < 20 && std::fabs(sw->y - y) < 20)
      timed = sw;
  // Too high over every floor for a slash from it: from the air.
  if (spots.empty()) {
    std::function<bool()> done;
    if (timed != nullptr) done = [timed] { return timed->timer() > 0; };
    return StrikeFromAir(play, x, y, done, what) && play.settle();
  }
  if (!WalkToAny(play, spots, what) || !play.settle(1200, true)) return false;
  const float dx = gameMap.WrapDeltaX(gamePlayer.x, x);
  const float dy = y - gamePlayer.y;
  const int side = dx > 0 ? kRight : kLeft;
  std::vector<int> first{kAttack};
  if (std::fabs(dx) > 20) first.push_back(side);
  if (dy < -30 || std::fabs(dx) <= 20) first.push_back(kUp);
  // Where that slash's circle misses the point and another's holds it (a
  // switch a little to one side of him and not far above: the plain slash
  // reaches past it), that one.
  const auto meets = [&](const std::vector<int>& keys) {
    const bool up = std::find(keys.begin(), keys.end(), kUp) != keys.end();
    const bool toSide = keys.size() > (up ? 2u : 1u);
    const roomcheck::SlashCircle& circle =
        up ? (toSide ? roomcheck::kReachSlashUpSide : roomcheck::kReachSlashUp) : roomcheck::kReachSlash;
    return roomcheck::SlashMeets(circle, dx > 0 ? 1 : -1, dx, dy);
  };
  if (!meets(first))
    for (const std::vector<int>& other :
         {std::vector<int>{kAttack, side}, std::vector<int>{kAttack, side, kUp}, std::vector<int>{kAttack, kUp}})
      if (meets(other)) {
        first = other;
        break;
      }
  std::vector<std::vector<int>> slashes{first};
  // Where the first slash missed a timed switch, the others that reach above
  // and beside him follow.
  if (timed != nullptr)
    for (const std::vector<int>& other :
         {std::vector<int>{kAttack, side}, std::vector<int>{kAttack, side, kUp}, std::vector<int>{kAttack, kUp}})
      if (other != first) slashes.push_back(other);
  for (const std::vector<int>& keys : slashes) {
    if (!play.frame(keys) || !play.frames(kStrikeFrames - 1) || !play.settle()) return false;
    if (timed == nullptr || timed->timer() > 0) return true;
  }
  return play.fail("the switch there does not turn on under his slashes");
}

// At an enemy, blow after blow until it falls (a wreck that stays counts):
// the step fails when it still stands after kBlowsAtAnEnemy of them.
constexpr int kBlowsAtAnEnemy = 12;
bool StrikeOnFoot(Play& play, float x, float y, const std::string& what) {
  ObjRef enemy;
  // A switch there is what the step strikes, whatever walks past it (room
  // 308's dark eyes pass its switch on their walk along the band).
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (auto* sw = dynamic_cast<OBJ_SWITCH*>(obj);
        sw && sw->alive != 0 && RingDistance(sw->x, x) < 20 && std::fabs(sw->y - y) < 20)
      return StrikeOnce(play, x, y, what);
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (obj != nullptr && obj->alive != 0 && obj->life > 0 && RingDistance(obj->x, x) < 20 &&
        std::fabs(obj->y - y) < 20 && ClassNameOf(*obj).starts_with("ENE_") &&
        ClassNameOf(*obj).find("_SHOT") == std::string::npos)
      enemy = ObjRef::Of(obj);
  if (!enemy) return StrikeOnce(play, x, y, what);
  const std::string name = ClassNameOf(*enemy.get());
  const auto fell = [&enemy] { return !enemy || enemy.get()->life <= 0; };
  for (int blow = 0; blow < kBlowsAtAnEnemy && !fell(); ++blow) {
    if (!StrikeOnce(play, x, y, what)) return false;
  }
  return fell() || play.fail(name + " there does not fall under " + std::to_string(kBlowsAtAnEnemy) + " slashes");
}

bool SaveHere(Play& play) {
  const OBJ_SAVE* best = nullptr;
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (auto* save = dynamic_cast<OBJ_SAVE*>(obj); save && save->alive != 0 && save->state != 0)
      if (best == nullptr || RingDistance(save->x, gamePlayer.x) < RingDistance(best->x, gamePlayer.x)) best = save;
  if (best == nullptr) return play.fail("no save point here");
  const int32_t tileX = best->tileX;
  // On foot to it: he stands in its tile, his feet on the floor under it.
  const WalkGoal goal{tileX, best->tileY + 1};
  if (!WalkToAny(play, std::span<const WalkGoal>(&goal, 1), "to the save point") || !play.settle(1200, true))
    return false;
  const uint64_t before = SaveManager.slots[currentArchive].playFrames;
  for (int i = 0; i < 10; ++i) {
    if (!play.tap(kDown)) return false;
    const SAVE_DATA& slot = SaveManager.slots[currentArchive];
    if (slot.playFrames != before && slot.roomId == SaveData.roomId && slot.saveTileX == tileX) {
      play.noteSaved();
      return play.settle();
    }
  }
  return play.fail("the save point does not save");
}

// The weapon or item chosen with its change button, pressed until it is on
// (the button skips what he does not own).
bool Choose(Play& play, const int32_t& selected, int wanted, int changeKey, const std::string& name) {
  if (!play.settle()) return false;
  for (int i = 0; i < 6 && selected != wanted; ++i)
    if (!play.tap(changeKey)) return false;
  return selected == wanted || play.fail("he does not own " + name);
}

}  // namespace

bool ChooseWeapon(Play& play, int weapon) {
  return Choose(play, SaveData.selectedWeapon, weapon, kWeaponChange, kWeaponNames[weapon]);
}

// A press a knock-back or an action swallows is pressed again.
bool UseItem(Play& play, int item, bool* started) {
  if (started) *started = false;
  if (!Choose(play, SaveData.selectedItem, item, kItemChange, kItemNames[item])) return false;
  for (int i = 0; i < 60; ++i) {
    const int keys[] = {kItem};
    if (!play.frame(keys)) return false;
    if (gamePlayer.actionFrames > 0 && (gamePlayer.moveFlags & kMoveAttacking) != 0) {
      if (started) *started = true;
      return play.frame();
    }
    if (!play.frame()) return false;
  }
  if (started) return true;
  char state[160];
  std::snprintf(state, sizeof state, " (action %d frames %d, moves 0x%x, jump state %d, buttons 0x%x)",
                gamePlayer.actionId, gamePlayer.actionFrames, gamePlayer.moveFlags, gamePlayer.jumpState,
                gamePlayer.scriptedInput);
  return play.fail(std::string(kItemNames[item]) + " would not start" + state);
}

namespace {

// SONNENSTRAHL gathers its light for two seconds before the blast, and a
// knock in that time ends it at no cost: he uses it again once he stands,
// until the blast comes. Any other item, once.
constexpr int kSonnenstrahl = 2;
constexpr int kSunBlastTries = 6;

bool UseUntilItActs(Play& play, int item) {
  if (item != kSonnenstrahl) return UseItem(play, item) && play.settle();
  for (int attempt = 0; attempt < kSunBlastTries; ++attempt) {
    if (!UseItem(play, item)) return false;
    for (int f = 0; f <= kSunBlastFrames; ++f) {
      const BOMBER_OBJ* blast = nullptr;
      for (OBJ_STATUS* obj : OBJ_TABLE)
        if (auto* b = dynamic_cast<BOMBER_OBJ*>(obj); b != nullptr && b->alive != 0) blast = b;
      if (blast == nullptr) break;
      if (blast->counter <= kSunBlastBlast) return play.settle();
      if (!play.frame()) return false;
    }
    if (!play.settle(1200, true)) return false;
  }
  return play.fail("a knock ended SONNENSTRAHL before its blast each time");
}

// ---- Waiting and checking.

bool Holds(std::span<const std::string> c) {
  const std::string& what = c[0];
  auto n = [&](size_t i) { return *Whole(c[i]); };
  if (what == "room") return SaveData.roomId == n(1);
  if (what == "byte") return c.size() == 2 ? SaveData.byte(n(1)) != 0 : SaveData.byte(n(1)) == n(2);
  if (what == "record") return n(1) >= 0 && n(1) < kRecordCount && SaveManager.records[n(1)] == n(2);
  if (what == "ending") return InScene(*FindScene("ending")) && endingRequest == n(1);
  return InScene(*FindScene(c[1]));
}

std::string Describe(std::span<const std::string> c) {
  std::string t;
  for (const std::string& w : c) t += (t.empty() ? "" : " ") + w;
  return t;
}

std::string StateOf(std::span<const std::string> c) {
  const std::string& what = c[0];
  if (what == "room") return "room " + std::to_string(SaveData.roomId);
  if (what == "byte") return "byte " + c[1] + " " + std::to_string(SaveData.byte(*Whole(c[1])));
  if (what == "record") {
    const int k = *Whole(c[1]);
    return k >= 0 && k < kRecordCount ? "record " + c[1] + " " + std::to_string(SaveManager.records[k])
                                      : "no record " + c[1];
  }
  return "scene " + std::to_string(sceneId) + ", ending " + std::to_string(endingRequest);
}

bool TakeStep(Play& play, const JourneyStep& s) {
  const std::vector<std::string>& a = s.args;
  if (s.verb == "door") return GoThroughDoor(play, a, false, "");
  if (s.verb == "warp") return TouchWarp(play, *Whole(a[0]), false, "");
  if (s.verb == "walk") {
    if (a[0] == "door")
      return GoThroughDoor(play, std::span<const std::string>(a).subspan(1), true, "to the door to room " + a[1]);
    if (a[0] == "warp") return TouchWarp(play, *Whole(a[1]), true, "to the warp to room " + a[1]);
    const WalkGoal goal{static_cast<int>(std::floor(*Number(a[0]))), static_cast<int>(std::floor(*Number(a[1]))) + 1};
    return WalkToAny(play, std::span<const WalkGoal>(&goal, 1), "to tile " + a[0] + " " + a[1]) && play.settle();
  }
  if (s.verb == "goto") return play.putDown(static_cast<float>(*Number(a[0])), static_cast<float>(*Number(a[1])));
  if (s.verb == "take") {
    play.unspare(*Whole(a[0]));
    return TakePickup(play, *Whole(a[0]));
  }
  if (s.verb == "spare") {
    play.spare(*Whole(a[0]));
    return true;
  }
  if (s.verb == "watch") {
    play.watchShots();
    return true;
  }
  if (s.verb == "save") return SaveHere(play);
  if (s.verb == "win") return WinFight(play, a[0]);
  if (s.verb == "strike")
    return StrikeOnFoot(play, static_cast<float>(*Number(a[0]) * 40 + 20), static_cast<float>(*Number(a[1]) * 40 + 20),
                        "to strike " + a[0] + " " + a[1]);
  if (s.verb == "wait") return play.frames(*Whole(a[0]));
  if (s.verb == "weapon") return ChooseWeapon(play, IndexOf(kWeaponNames, a[0]));
  if (s.verb == "use") return UseUntilItActs(play, IndexOf(kItemNames, a[0]));
  if (s.verb == "hold") {
    std::vector<int> keys;
    for (size_t i = 1; i < a.size(); ++i) keys.push_back(KeyOf(a[i]));
    return play.frames(*Whole(a[0]), keys);
  }
  if (s.verb == "press") {
    for (const std::string& k : a)
      if (!play.tap(KeyOf(k))) return false;
    return true;
  }
  if (s.verb == "until") {
    UntilWords u;
    std::string why;
    SplitUntil(a, u, why);
    if (Holds(u.condition)) return true;
    // Waiting for a scene or an ending, a game over may be the way there.
    play.allowGameOver(u.condition[0] == "scene" || u.condition[0] == "ending");
    const bool came = play.until([&] { return Holds(u.condition); }, u.within, Describe(u.condition), u.keys);
    play.allowGameOver(false);
    return came;
  }
  if (s.verb == "title") return ReturnToTitle(play);
  if (s.verb == "close") {
    // As the window's close button does: the program writes its files and
    // quits.
    platform::window::pushMessage({platform::window::Msg::Close, 0});
    for (int i = 0; i < 10; ++i)
      if (!play.host().frame({})) return true;
    return play.fail("the program does not close");
  }
  if (s.verb == "expect") {
    if (Holds(a)) return true;
    return play.fail("expected " + Describe(a) + ", found " + StateOf(a));
  }
  return play.fail("cannot take the step " + s.verb);
}

}  // namespace

}  // namespace journey

bool JourneyRunner::run(const Journey& journey) {
  error_.clear();
  fights_.clear();
  end_ = {};
  Play play(host_, frames_);

  // The archives, written as the game writes them, before it starts.
  int lastArchive = 0;
  std::map<int, Entering> entering;
  const std::map<int, SAVE_DATA> archives = JourneyArchives(journey, &lastArchive, &entering);
  size_t i = 0;
  while (i < journey.steps.size() && (journey.steps[i].verb == "archive" || journey.steps[i].verb == "set")) ++i;
  for (const auto& [slot, data] : archives) {
    const std::string name = "save" + std::to_string(slot) + ".sav";
    const auto file = EncodeSaveSlotFile(data, 1000 + slot);
    if (!platform::files::writeAtomic(name, file).ok) {
      error_ = "cannot write " + name;
      return false;
    }
  }

  if (!host_.start()) {
    error_ = "the program did not start";
    return false;
  }
  bool started = false;
  for (; i < journey.steps.size(); ++i) {
    const JourneyStep& s = journey.steps[i];
    bool done = true;
    if (s.verb == "new-game" || s.verb == "load") {
      const int slot = s.args.empty() ? (s.verb == "load" ? lastArchive : 0) : *Whole(s.args[0]);
      done = journey::StartFromTitle(play, slot, s.verb == "new-game", !started);
      started = true;
      if (done && entering.count(slot) != 0) done = journey::EnterWith(play, entering.at(slot));
    } else if (s.verb == "fight") {
      FightReport& report = fights_.emplace_back();
      done = journey::FightWithKeys(play, s.args[0], s.args.size() == 2, report);
    } else {
      done = journey::TakeStep(play, s);
    }
    end_ = play.end();
    if (!done) {
      error_ = "line " + std::to_string(s.line) + " (" + s.text() + "): " + play.why();
      return false;
    }
    if (onStepDone) onStepDone(s, frames_);
  }
  return true;
}

}  // namespace sim
