/*
 * Provides the arrival survey of the built map data, made at most once per process and shared
 * between processes through a text file. The file's name carries a hash of the survey's inputs, so
 * changed maps or a changed program lead to another file instead of a stale one. A lock file puts
 * the processes in line: each looks for the cache, and only one that finds none it can read makes
 * the survey and writes it. SurveyText and SurveyFromText must agree on the format, and any
 * mismatch while reading means a new survey.
 */
#include "tests/support/survey_cache.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "tests/support/map_fixture.h"
#include "tests/support/test_paths.h"

namespace maptest {

namespace {

constexpr const char* kHeader = "morvetalna arrival survey 1";

// Hexadecimal floating point gives back the exact double when read: 0.5 becomes 0x1p-1. Decimal
// text of limited length could round, and the coordinates also serve as map keys.
std::string Number(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", v);
  return text;
}

// The word goes through strtod because stream extraction of hexadecimal floats is not dependable.
// The whole word must be a number, so "12x" is refused.
bool ReadNumber(std::istream& in, double& v) {
  std::string word;
  if (!(in >> word)) return false;
  char* end = nullptr;
  v = std::strtod(word.c_str(), &end);
  return end != nullptr && *end == '\0' && end != word.c_str();
}

// The rest of the line after one blank, kept as it stands.
bool ReadRest(std::istream& in, std::string& rest) {
  if (in.get() != ' ') return false;
  std::getline(in, rest);
  return true;
}

void WriteGrounds(std::ostringstream& out, const std::vector<roomcheck::Ground>& grounds) {
  for (const roomcheck::Ground& g : grounds)
    out << "g " << Number(g.left) << ' ' << Number(g.right) << ' ' << Number(g.top) << '\n';
}

bool ReadGrounds(std::istream& in, size_t count, std::vector<roomcheck::Ground>& grounds) {
  // A count read from the file bounds nothing but this loop: each ground is read before it is kept.
  for (size_t i = 0; i < count; ++i) {
    std::string tag;
    roomcheck::Ground g;
    if (!(in >> tag) || tag != "g" || !ReadNumber(in, g.left) || !ReadNumber(in, g.right) || !ReadNumber(in, g.top))
      return false;
    grounds.push_back(g);
  }
  return true;
}

// FNV-1a over the bytes given.
struct Hash {
  uint64_t value = 1469598103934665603ull;
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
  }
  // The closing null is hashed too, so "ab" then "c" differs from "a" then "bc".
  void Add(const std::string& s) { Add(s.data(), s.size() + 1); }
};

// What the survey is made from: every map file, and the program holding the
// room set-ups and the survey's own code.
std::string SurveyKey(const std::filesystem::path& folder) {
  Hash h;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  // Directory order is unspecified; without sorting, the same files could give different keys.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    h.Add(file.filename().string());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    h.Add(bytes);
  }
  // Size, modification time and inode stand for the program, which saves reading all its bytes. If
  // stat fails, the key rests on the map files alone.
  struct stat self {};
  if (stat("/proc/self/exe", &self) == 0) {
    h.Add(&self.st_size, sizeof self.st_size);
    h.Add(&self.st_mtim, sizeof self.st_mtim);
    h.Add(&self.st_ino, sizeof self.st_ino);
  }
  // Sixteen hexadecimal digits and the closing null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h.value));
  return text;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Written beside and renamed over, so a reader never sees half a file.
void WriteFileWhole(const std::filesystem::path& path, const std::string& text) {
  // The process number keeps two writers off each other's part file. It lies in the same folder as
  // the target, since a rename cannot cross file systems.
  const std::filesystem::path part = path.string() + ".part" + std::to_string(getpid());
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing here brings out a late write error, such as a full disk, before the rename could
    // put a short file in place.
    if (!out.flush()) {
      std::filesystem::remove(part);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, path, ec);
  if (ec) std::filesystem::remove(part, ec);
}

roomcheck::ArrivalSurvey MakeOrReadSurvey() {
  const std::filesystem::path& folder = BuiltMapFolder();
  // Beside the data set, not in it: the data set holds only what the program reads.
  const std::filesystem::path dir = MORVETALNA_BUILD_DIR;
  const std::filesystem::path cache = dir / ("arrival-survey-" + SurveyKey(folder) + ".txt");

  // One process makes it while the others of the run wait for it.
  const int lock = open((dir / "arrival-survey.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // The cache is looked for only after this wait, so a process that waited finds the file just
  // made. If the lock file cannot be opened, work goes on without it, at worst making the survey
  // twice.
  if (lock >= 0) flock(lock, LOCK_EX);
  std::optional<roomcheck::ArrivalSurvey> survey;
  if (const std::optional<std::string> text = ReadFile(cache)) survey = SurveyFromText(*text);
  // An absent cache and an unreadable one are treated alike: the survey is made again and written
  // over it. If that write fails, this process still has its result.
  if (!survey) {
    survey = roomcheck::SurveyArrivals(folder);
    WriteFileWhole(cache, SurveyText(*survey));
  }
  // Closing the descriptor also gives up the lock, after the cache has been written.
  if (lock >= 0) close(lock);
  return *std::move(survey);
}

}  // namespace

// Each section starts with its name and count, so the reader knows how many records to expect. A
// change to the layout needs a change to kHeader, or old files would be read by the new rules.
std::string SurveyText(const roomcheck::ArrivalSurvey& survey) {
  std::ostringstream out;
  out << kHeader << '\n';
  out << "arrivals " << survey.arrivals.size() << '\n';
  for (const roomcheck::Arrival& a : survey.arrivals) {
    // The kind comes last because it is read as the rest of the line and may hold blanks, but no
    // line break.
    out << "a " << a.fromRoom << ' ' << Number(a.at.x) << ' ' << Number(a.at.y) << ' ' << a.toRoom << ' '
        << Number(a.tile.x) << ' ' << Number(a.tile.y) << ' ' << (a.keepsX ? 1 : 0) << ' ' << a.kind << '\n';
  }
  out << "floors " << survey.floors.size() << '\n';
  for (const auto& [room, grounds] : survey.floors) {
    out << "f " << room << ' ' << grounds.size() << '\n';
    WriteGrounds(out, grounds);
  }
  out << "on-arrival " << survey.floorsOnArrival.size() << '\n';
  for (const auto& [key, grounds] : survey.floorsOnArrival) {
    out << "o " << std::get<0>(key) << ' ' << Number(std::get<1>(key)) << ' ' << Number(std::get<2>(key)) << ' '
        << grounds.size() << '\n';
    WriteGrounds(out, grounds);
  }
  out << "never " << survey.rowsNeverMade.size() << '\n';
  for (const std::string& row : survey.rowsNeverMade) out << "r " << row << '\n';
  out << "end\n";
  return out.str();
}

// Gives a full survey or none: a wrong tag, number or count anywhere drops all that was read so
// far.
std::optional<roomcheck::ArrivalSurvey> SurveyFromText(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return std::nullopt;
  roomcheck::ArrivalSurvey survey;
  std::string tag;
  size_t count = 0;

  if (!(in >> tag >> count) || tag != "arrivals") return std::nullopt;
  for (size_t i = 0; i < count; ++i) {
    roomcheck::Arrival a;
    int keepsX = 0;
    if (!(in >> tag) || tag != "a" || !(in >> a.fromRoom) || !ReadNumber(in, a.at.x) || !ReadNumber(in, a.at.y) ||
        !(in >> a.toRoom) || !ReadNumber(in, a.tile.x) || !ReadNumber(in, a.tile.y) || !(in >> keepsX) ||
        !ReadRest(in, a.kind))
      return std::nullopt;
    a.keepsX = keepsX != 0;
    survey.arrivals.push_back(std::move(a));
  }

  if (!(in >> tag >> count) || tag != "floors") return std::nullopt;
  for (size_t i = 0; i < count; ++i) {
    int room = 0;
    size_t grounds = 0;
    // Indexing makes the room's entry before its grounds are read, so a room with a count of 0
    // keeps its empty list.
    if (!(in >> tag >> room >> grounds) || tag != "f" || !ReadGrounds(in, grounds, survey.floors[room]))
      return std::nullopt;
  }

  if (!(in >> tag >> count) || tag != "on-arrival") return std::nullopt;
  for (size_t i = 0; i < count; ++i) {
    int room = 0;
    double x = 0;
    double y = 0;
    size_t grounds = 0;
    // The key's x and y come back bit for bit, so a lookup with the coordinates of the original
    // arrival still matches.
    if (!(in >> tag >> room) || tag != "o" || !ReadNumber(in, x) || !ReadNumber(in, y) || !(in >> grounds) ||
        !ReadGrounds(in, grounds, survey.floorsOnArrival[{room, x, y}]))
      return std::nullopt;
  }

  if (!(in >> tag >> count) || tag != "never") return std::nullopt;
  for (size_t i = 0; i < count; ++i) {
    std::string row;
    if (!(in >> tag) || tag != "r" || !ReadRest(in, row)) return std::nullopt;
    survey.rowsNeverMade.push_back(std::move(row));
  }
  // The end mark shows that the text was not cut off after the last record.
  if (!(in >> tag) || tag != "end") return std::nullopt;
  return survey;
}

const roomcheck::ArrivalSurvey& BuiltDataSurvey() {
  // A function's static is initialised once even when several threads arrive together, and the
  // reference stays valid until the program ends.
  static const roomcheck::ArrivalSurvey survey = MakeOrReadSurvey();
  return survey;
}

}  // namespace maptest
