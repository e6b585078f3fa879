#pragma once
// What a walk has seen of the enemies about him (journey_walk.cpp): which
// move, having been seen in another place since he first saw them, and how
// his blows have fared against each he slashed on the way; one that long
// takes no harm from them he leaves alone. Kept by slot and serial: an
// enemy that comes into a slot, or into memory, that another left inherits
// nothing of it.
#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "core/world/obj_table.h"

namespace sim::journey {

class EnemyMarks {
 public:
  // Looked at where it stands now; whether it moves: seen elsewhere at some
  // look since the first, or `always` (a tank sits still between its jumps,
  // in the middle of a floor).
  bool seeMoving(const OBJ_STATUS& obj, bool always);
  // Slashed at without harm so long that he has left it alone.
  bool givenUp(const OBJ_STATUS& obj) const;
  // A blow of his at it is under way: its life now is what the blows are
  // measured against, from its first.
  void striking(const OBJ_STATUS& obj);
  // The blow is over and it stands: harmed, or one more blow without harm.
  void struck(const OBJ_STATUS& obj);
  // It fell: nothing more is read of it.
  void forget(const ObjRef& enemy);

  // Blows without harm after which he leaves one alone.
  static constexpr int kUnharmedBlows = 24;

 private:
  struct Struck {
    int32_t lastHarmedLife = 0;  // its life after the last blow that harmed it
    int unharmedBlows = 0;
    bool givenUp = false;
  };
  std::map<ObjRef, Struck> struck_;
  std::map<ObjRef, std::pair<float, float>> seenAt_;
  std::set<ObjRef> moving_;
};

}  // namespace sim::journey
