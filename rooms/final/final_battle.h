#pragma once
// Room 712's controller, the director of the final battle. It runs the
// battle on its stage byte (SAVE_DATA byte 88):
//   0  the six floors rise; the first to reach y 4220 stops them all;
//   1  the player is lifted 3010 pixels, the battle map 713 replaces the
//      room's map in place, the tree boss comes and its talk runs;
//   2  the fight against the tree boss, whose death sets 3;
//   3  the ring widens by 600 pixels (two a frame) around a talk, then the
//      final boss comes and carries the stage on;
//   4  the player is pulled toward y 1200, 5 and later not.
// The pull is on from the battle map's arrival to the final boss's coming
// and again through stage 4: 1 pixel a frame at about 949 pixels from y
// 1200, 10 at 3000.
//
// counter is the stage's frame count (it runs in stages 1 and 3 only) and
// state whether the pull is on. The floors are the ones room 711's
// controller would start: handed over in order, started at once.
#include <cstdint>

#include "rooms/final/floor_sequencers.h"

class CTLSTAGE_712 : public CTLSTAGE_711 {
 public:
  void Update() override;  // DirectFinalBattle

  static constexpr float kPullHeight = 1200;
  static constexpr int32_t kWideningFrames = 300;

 private:
  void WatchTheFloors();
  void RunStage1();
  void RunStage3();
  static void BeginBattleTalk(const char* script, const OBJ_STATUS& speaker);
};
