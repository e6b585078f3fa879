#pragma once
// Reads the live objects of one class (or its subclasses) from OBJ_TABLE, or
// all of them by class name.
#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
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

// Objects of class T that had not been seen before (by slot and serial).
template <class T>
int CountNew(std::set<uint64_t>& seen) {
  int n = 0;
  for (T* obj : FindObjects<T>()) {
    const uint64_t key = (uint64_t{static_cast<uint32_t>(obj->tableSlot)} << 32) | ObjectSlotSerial(obj->tableSlot);
    n += seen.insert(key).second;
  }
  return n;
}

// The name of an object's own class, as the code spells it ("OBJ_DOOR";
// a pickup of a fixed index shows as its own, "ITEM_SLIDING").
inline std::string ClassName(const OBJ_STATUS& obj) {
  const char* mangled = typeid(obj).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && plain != nullptr ? plain : mangled;
  std::free(plain);
  return name;
}

// The live objects by their own class name, with their numbers.
inline std::map<std::string, int> CountObjectsByClass() {
  std::map<std::string, int> counts;
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (obj != nullptr && obj->alive != 0) ++counts[ClassName(*obj)];
  return counts;
}

}  // namespace test
