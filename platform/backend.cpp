/*
 * Keeps the backend choice in one process-wide variable, Real until selectBackend changes it;
 * reading the environment only returns a suggestion and stores nothing.
 */
#include "platform/backend.h"

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
Backend gBackend = Backend::Real;
}

void selectBackend(Backend backend) { gBackend = backend; }

Backend currentBackend() { return gBackend; }

Backend backendFromEnvironment() {
  const char* value = std::getenv("MORVETALNA_HEADLESS");
  if (value != nullptr && std::strcmp(value, "1") == 0) return Backend::Headless;
  return Backend::Real;
}

}  // namespace platform
