#pragma once
// Reads the live objects of one class (or its subclasses) from OBJ_TABLE.
#include <vector>

#include "core/world/obj_table.h"

namespace test {

// In table order; objects that ended themselves this frame (alive 0) are
// left out.
template <class T>
std::vector<T*> FindObjects() {
  std::vector<T*> found;
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (obj != nullptr && obj->alive != 0)
      if (T* t = dynamic_cast<T*>(obj)) found.push_back(t);
  return found;
}

template <class T>
int CountObjects() {
  int n = 0;
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (obj != nullptr && obj->alive != 0 && dynamic_cast<T*>(obj) != nullptr) ++n;
  return n;
}

}  // namespace test
