#pragma once
// Stand-ins for the engine services the resource tables load through
// (core/resources/resource_services.h): they log every call and fail the
// loads the test names. Install them with
// `resourceServices = FakeResourceServiceTable()`.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/resources/resource_services.h"

namespace test {

struct FakeResourceServices {
  std::vector<std::string> log;
  std::set<std::string> failingPaths;  // LoadTexture gives 1 for these
  int32_t fontFailure = 0;
};

FakeResourceServices& fakeServices();
ResourceServices FakeResourceServiceTable();

}  // namespace test
