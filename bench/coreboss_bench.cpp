// The core fight in room 504 (the variant, with the tower's power on),
// played to two of its rounds: the seventh, against all six coloured cores at
// once (the most sprites and effects of the fight), and the blue round (the
// most objects: twelve beams that test their contacts as they move, and the
// blasters they leave). Each earlier lead is struck down as soon as it lights;
// the timed round's leads are left alone, so the round holds. Goals: the tick
// under 1 ms; the frame at 1280 x 960 under 4 ms and under 100 GL draws.
#include "bench/scene_bench.h"
#include "bosses/morvecore/morvecore.h"
#include "bosses/morvecore/morvecore_blue.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "objects/obj_door.h"

namespace {

constexpr uint32_t kWordLit = 0x20004;  // a coloured core that can be struck
constexpr int kMaxFightFrames = 12000;
constexpr uint8_t kSeventhFight = 71;
constexpr uint8_t kBlueFight = 51;

ObjRef director;

BOSS_MORVECORE* Director() { return director.getAs<BOSS_MORVECORE>(); }

// The director and its doors as room 504's set-up makes them, then the fight
// played until the director stands in the state: the player walks in and
// wakes it, every talk is read on, and each lead that lights outside the
// state's round is struck down.
void PlayTo(uint8_t target) {
  SaveData.byte(kSaveBytePowerOn) = 1;
  auto* made = SpawnObject<BOSS_MORVECORE>();
  if (!made) bench::Fail("no room for the core fight");
  made->entryDoor() = ObjRef::Of(SpawnObject<OBJ_DOOR>(0.0f, 16.0f, uint8_t{0}, 503, 15.0f, 4.0f, 80, uint8_t{1}));
  made->exitDoor() = ObjRef::Of(SpawnObject<OBJ_DOOR>(18.0f, 16.0f, uint8_t{0}, 518, 2.0f, 5.0f, 117, uint8_t{0}));
  director = ObjRef::Of(made);

  const uint8_t draw = drawThisFrame;
  drawThisFrame = 0;
  bool answer = false;
  for (int frame = 0; frame < kMaxFightFrames; ++frame) {
    BOSS_MORVECORE* d = Director();
    if (!d) bench::Fail("the core fight ended");
    if (d->fightState == target) break;
    gamePlayer.life = gamePlayer.lifeMax = 100000;
    answer = STORY_TEXT.talkState != kTalkIdle && !answer;
    buttonsPressed = answer ? kButtonAttack : 0;
    buttonsHeld = (frame < 120 ? kButtonRight : 0) | buttonsPressed;
    if (d->fightState / 10 != target / 10)
      for (int32_t k = 0; k < morvecore::kColumns; ++k)
        if (BOSS_MORVECORE_CORE* core = d->Core(0, k);
            core && core->life > 0 && nobra::SpritePool[core->mainSprite].collisionWord == kWordLit)
          core->life = 0;
    if (RunGameFrame() != kSceneGameFrame) bench::Fail("the fight left the game frame");
  }
  buttonsHeld = buttonsPressed = 0;
  drawThisFrame = draw;
}

int CountBeams() {
  int n = 0;
  for (const OBJ_STATUS* obj : OBJ_TABLE) n += obj != nullptr && dynamic_cast<const BOSS_MORVECORE_B_SHOT*>(obj);
  return n;
}

std::string NotIn(uint8_t state) {
  const BOSS_MORVECORE* d = Director();
  if (!d) return "no core fight";
  if (d->fightState != state) return "the fight is in state " + std::to_string(d->fightState);
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  bench::Scene seventh{"coreboss_bench", "the core fight's seventh round, all six cores at once", 504, 2, 16};
  seventh.setUp = [] { PlayTo(kSeventhFight); };
  seventh.check = [] { return NotIn(kSeventhFight); };
  bench::Scene blue{"coreboss_bench", "the core fight's blue round, twelve beams and their blasters", 504, 2, 16};
  blue.setUp = [] { PlayTo(kBlueFight); };
  blue.check = [] {
    if (std::string why = NotIn(kBlueFight); !why.empty()) return why;
    return CountBeams() < 6 ? "only " + std::to_string(CountBeams()) + " beams" : std::string();
  };
  const bench::Halves halves = bench::HalvesFrom(argc, argv);
  bench::RunSceneBench(seventh, halves);
  bench::RunSceneBench(blue, halves);
  return 0;
}
