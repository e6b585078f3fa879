// morvetalna-data: builds the stand-in data set and inspects data files.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "tools/makedata/data_build.h"
#include "tools/makedata/data_folder.h"
#include "tools/makedata/inspect.h"
#include "tools/roomcheck/door_graph.h"
#include "tools/roomcheck/room_arrivals.h"

namespace {

// The 2 becomes the exit status through `return Usage()`, which sets a mistyped command apart from
// the 1 of a command that ran and failed.
int Usage() {
  std::cerr << "usage: morvetalna-data build OUT [--assets DIR] [--overwrite]\n"
               "                                                   writes OUT/data/; --overwrite puts it over\n"
               "                                                   files there it did not make\n"
               "       morvetalna-data dump FILE [PICTURE_OUT]     shows what a data file holds\n"
               "       morvetalna-data check FILE...               tells whether files are well formed\n"
               "       morvetalna-data doors MAP_FOLDER            tells whether every room is reached and left\n";
  return 2;
}

// False with the reason when the path is not a file that can be read (a
// folder opens as a stream on Linux but fails on the first read).
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& why) {
  // With an error_code this test does not throw; for a missing path it is false, and the failed
  // open below then gives the reason.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    why = "a folder, not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot be read";
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) {
    why = "cannot be read";
    return false;
  }
  return true;
}

// Whether the folder holds the map of any room of the game, named in any case.
bool HoldsRoomMaps(const std::filesystem::path& folder) {
  // One match is enough, so a folder with only some of the rooms passes too.
  for (int room : roomcheck::GameRooms())
    if (platform::files::findInFolder(folder, std::to_string(room) + ".maq")) return true;
  return false;
}

// Works in the order options, target folder, build in memory, write. Each failure returns before
// the next step, so a build that fails never gets as far as WriteDataSet.
int Build(const std::vector<std::string>& args) {
  std::filesystem::path assets = MORVETALNA_ASSETS_DIR;
  bool overwrite = false;
  // args[0] is the command and args[1] the output folder, so the options start at 2.
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--overwrite") {
      overwrite = true;
    } else if (args[i] == "--assets" && i + 1 < args.size()) {
      // The increment consumes the folder name together with its option. An `--assets` that ends
      // the line has no name after it, fails the bounds test above and gets the usage text.
      assets = args[++i];
    } else {
      return Usage();
    }
  }
  const std::filesystem::path out = args[1];
  // Before the build's seconds of work: a folder holding someone else's
  // files is refused as it stands.
  if (const auto foreign = makedata::ForeignFiles(out); !overwrite && !foreign.empty()) {
    std::cerr << "morvetalna-data: " << makedata::RefusalOf(out, foreign) << "\n";
    return 1;
  }
  std::vector<makedata::BuiltFile> files;
  std::string error;
  // hardware_concurrency may return 0 when the number is not known; the build is then given one
  // thread.
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  if (!makedata::BuildDataSet(assets, files, error, threads)) {
    std::cerr << "morvetalna-data: " << error << "\n";
    return 1;
  }
  const makedata::WriteOutcome written = makedata::WriteDataSet(out, files, overwrite);
  if (!written.ok) {
    std::cerr << "morvetalna-data: " << written.error << "\n";
    return 1;
  }
  for (const std::string& f : written.overwritten) std::cout << "morvetalna-data: wrote over " << f << "\n";
  // The sum is in bytes and the division below drops the fraction, so 1535 bytes show as 1 KiB.
  size_t total = 0;
  for (const auto& f : files) total += f.bytes.size();
  std::cout << "morvetalna-data: " << files.size() << " files, " << total / 1024 << " KiB in "
            << makedata::FindDataFolder(out).value_or(out / "data").string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The program's own name is dropped, so args[0] is the command and the operands start at
  // args[1].
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  if (args[0] == "build" && args.size() >= 2) return Build(args);
  if (args[0] == "doors" && args.size() == 2) {
    if (!std::filesystem::is_directory(args[1])) {
      std::cerr << args[1] << ": no such folder\n";
      return 2;
    }
    if (!HoldsRoomMaps(args[1])) {
      std::cerr << args[1]
                << ": no room maps (<room>.maq) in this folder; the door graph needs a data set's map folder\n";
      return 1;
    }
    // Filled by the check below with the rooms it left out; the summary subtracts their number
    // from that of all game rooms, so it has to be printed after the call.
    std::vector<int> standIns;
    const std::vector<std::string> faults = roomcheck::DataSetDoorFaults(args[1], &standIns);
    for (const std::string& f : faults) std::cerr << f << "\n";
    std::cout << roomcheck::GameRooms().size() - standIns.size() << " rooms held to the door graph";
    if (!standIns.empty()) std::cout << ", " << standIns.size() << " still stand-ins left out";
    std::cout << (faults.empty() ? "; every room reached and left\n"
                                 : "; " + std::to_string(faults.size()) + " faults\n");
    return faults.empty() ? 0 : 1;
  }
  // Both commands share the reading loop: `dump` takes one file and perhaps a picture path,
  // `check` takes one file or more.
  if ((args[0] == "dump" && (args.size() == 2 || args.size() == 3)) || (args[0] == "check" && args.size() >= 2)) {
    int failures = 0;
    for (size_t i = 1; i < args.size(); ++i) {
      std::vector<uint8_t> bytes;
      std::string why;
      if (!ReadFile(args[i], bytes, why)) {
        std::cerr << args[i] << ": " << why << "\n";
        // During a `check`, a file that cannot be read counts as a failure, but the files after it
        // are still looked at.
        ++failures;
        continue;
      }
      std::string text;
      bool ok;
      if (args[0] == "dump") {
        ok = makedata::DumpFile(args[i], bytes, text, args.size() == 3 ? args[2] : "");
        std::cout << text;
        if (!ok) ++failures;
        // Leaves the loop once the dump is done, because args[2], when given, is where the picture
        // goes and not another input.
        break;
      }
      // `text` comes back as the summary or as the reason, and the result picks the stream: good
      // files on stdout, bad ones on stderr.
      ok = makedata::CheckFile(args[i], bytes, text);
      (ok ? std::cout : std::cerr) << args[i] << ": " << (ok ? "" : "bad: ") << text << "\n";
      failures += !ok;
    }
    // The count is folded to 0 or 1 because Linux keeps only the low 8 bits of an exit status: 256
    // bad files would otherwise report success.
    return failures ? 1 : 0;
  }
  return Usage();
}
