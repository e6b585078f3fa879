/*
 * Writes the load-failure line to standard error, passing explicit lengths because string views
 * need not end in a NUL.
 */
#include "engine/unusable_file.h"

#include <cstdio>

namespace nobra {

bool ReportUnusableFile(std::string_view path, std::string_view why) {
  std::fprintf(stderr, "morvetalna: cannot load %.*s (%.*s)\n", static_cast<int>(path.size()), path.data(),
               static_cast<int>(why.size()), why.data());
  return false;
}

}  // namespace nobra
