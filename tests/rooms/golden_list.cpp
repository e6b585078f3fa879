/*
 * Writes the factory calls recorded for a room as text and holds that text to a stored file, byte
 * for byte. Objects are named by their call index, and the links follow the calls. An existing
 * golden file is never overwritten: a difference goes to a second file beside it.
 */
#include "tests/rooms/golden_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "tests/support/test_paths.h"

namespace roomtest {

namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = fs::path(MORVETALNA_SOURCE_DIR) / "tests/rooms/golden";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::string GoldenList(const RecordingFactory& factory) {
  std::ostringstream s;
  // The default six digits would print 4.712389 as 4.71239 and hide small changes.
  s << std::setprecision(10);
  for (size_t n = 0; n < factory.made.size(); ++n) {
    const Made& m = factory.made[n];
    s << '#' << n << ' ' << m.cls;
    for (double v : m.values) s << ' ' << v;
    if (m.passed >= 0) s << " <- #" << m.passed;
    if (m.heldDoor >= 0) s << " door #" << m.heldDoor;
    if (!m.switchList.empty()) {
      s << " switches";
      for (int c : m.switchList) {
        if (c < 0)
          s << " null";
        else
          s << " #" << c;
      }
    }
    if (m.slot < 0) s << " (not made)";
    s << '\n';
  }
  for (size_t k = 0; k < factory.linked.size(); ++k)
    s << "#" << factory.linked[k].first << " field " << factory.linkedFields[k] << " <- #" << factory.linked[k].second
      << '\n';
  return s.str();
}

void ExpectGoldenList(const std::string& name, const std::string& list) {
  const fs::path path = kGoldenDir / (name + ".txt");
  const fs::path actualPath = kGoldenDir / (name + ".actual.txt");
  if (!fs::exists(path)) {
    std::ofstream(path, std::ios::binary) << list;
    ADD_FAILURE() << "no golden list: wrote " << path << "; look at it and commit it";
    return;
  }
  if (ReadFile(path) == list) {
    // Clears what an earlier mismatch left behind; remove does nothing when there is no such file.
    fs::remove(actualPath);
    return;
  }
  std::ofstream(actualPath, std::ios::binary) << list;
  ADD_FAILURE() << name << ": the objects differ from the golden list; wrote " << actualPath;
}

}  // namespace roomtest
