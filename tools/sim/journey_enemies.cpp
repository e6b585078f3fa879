/*
 * Remembers where each enemy was last seen and how blows fared against it; striking() sets the
 * life that struck() measures against.
 */
#include "tools/sim/journey_enemies.h"

#include "core/world/obj_status.h"

namespace sim::journey {

bool EnemyMarks::seeMoving(const OBJ_STATUS& obj, bool always) {
  const ObjRef ref = ObjRef::Of(&obj);
  const auto [seen, first] = seenAt_.try_emplace(ref, std::pair{obj.x, obj.y});
  // Once marked as moving, an enemy stays so until forget(), even if it stops.
  if (always || (!first && (seen->second.first != obj.x || seen->second.second != obj.y))) moving_.insert(ref);
  seen->second = {obj.x, obj.y};
  return moving_.contains(ref);
}

bool EnemyMarks::givenUp(const OBJ_STATUS& obj) const {
  const auto it = struck_.find(ObjRef::Of(&obj));
  return it != struck_.end() && it->second.givenUp;
}

void EnemyMarks::striking(const OBJ_STATUS& obj) { struck_.try_emplace(ObjRef::Of(&obj), Struck{obj.life}); }

void EnemyMarks::struck(const OBJ_STATUS& obj) {
  Struck& s = struck_.try_emplace(ObjRef::Of(&obj), Struck{obj.life}).first->second;
  // The mark only falls: after 100 to 90, a heal to 95 and a blow to 92 counts as unharmed.
  if (obj.life < s.lastHarmedLife) {
    s.lastHarmedLife = obj.life;
    s.unharmedBlows = 0;
  } else if (++s.unharmedBlows >= kUnharmedBlows) {
    // Stays set even if a later blow harms it.
    s.givenUp = true;
  }
}

void EnemyMarks::forget(const ObjRef& enemy) {
  struck_.erase(enemy);
  seenAt_.erase(enemy);
  moving_.erase(enemy);
}

}  // namespace sim::journey
