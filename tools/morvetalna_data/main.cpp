// morvetalna-data: looks into the program's data files.
//   morvetalna-data dump FILE    the fields of a settings or save file
//   morvetalna-data check FILE   exit status 0 when the file is intact
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/morvetalna_data/save_dump.h"

namespace {

int usage() {
  std::cerr << "usage: morvetalna-data dump FILE\n"
               "       morvetalna-data check FILE\n"
               "FILE: \"_config.sav\", \"_saveb.sav\" or \"save0.sav\" to \"save3.sav\"\n";
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return usage();
  std::string verb = argv[1];
  if (verb != "dump" && verb != "check") return usage();
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::cerr << argv[2] << ": cannot be opened\n";
    return 1;
  }
  // Nothing we read is near this size; more only means the file is not ours.
  constexpr size_t kMaxRead = 1 << 20;
  std::vector<uint8_t> bytes;
  char c;
  while (bytes.size() <= kMaxRead && in.get(c)) bytes.push_back(static_cast<uint8_t>(c));

  std::string error;
  auto text = datatool::dumpSaveFile(datatool::saveKindOf(argv[2], bytes.size()), bytes, &error);
  if (!text) {
    std::cerr << argv[2] << ": damaged: " << error << '\n';
    return 1;
  }
  if (verb == "dump") {
    std::cout << *text;
  } else {
    std::cout << argv[2] << ": ok\n";
  }
  return 0;
}
