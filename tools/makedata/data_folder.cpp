/*
 * Puts a built data set into a folder and keeps the record by which a later run knows its own
 * files again. That record pairs a path relative to the data folder with a checksum, and
 * ForeignFiles compares it with what a walk of the folder finds. Paths are compared exactly, so
 * WriteDataSet first resolves each target to the spelling already on disk and records that. The
 * order list, files, cleanup, final list has to stay, because an interrupted run is understood
 * only through the list it left behind.
 */
#include "tools/makedata/data_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <span>
#include <sstream>

#include "platform/files.h"

namespace makedata {

namespace fs = std::filesystem;

namespace {

// Marks a file as a half-finished write. ForeignFiles passes over names with this ending and
// WriteDataSet deletes them, so no real output may end in it.
constexpr char kPartSuffix[] = ".morvetalna-data-part";
constexpr size_t kListedAtMost = 20;

// A path under the data folder as the list keeps it ("pic/char.png").
using Listed = std::multimap<std::string, uint64_t>;

// 64-bit FNV-1a. The sums are stored in the list between runs, so another hash would make the
// files of earlier builds count as foreign.
uint64_t Checksum(std::span<const uint8_t> bytes) {
  uint64_t h = 14695981039346656037u;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211u;
  return h;
}

// An empty file gives an empty vector and an unreadable one gives nothing; callers rely on the
// difference. The error flag has to be read before fclose ends the stream.
std::optional<std::vector<uint8_t>> ReadWhole(const fs::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return bytes;
}

// Without a readable list the result is empty, and then every regular file in the folder counts as
// foreign, apart from the list itself and unfinished parts. Lines that do not fit the format, the
// two header lines among them, are skipped.
Listed ReadList(const fs::path& folder) {
  Listed listed;
  const auto bytes = ReadWhole(folder / kMadeListName);
  if (!bytes) return listed;
  std::istringstream in(std::string(bytes->begin(), bytes->end()));
  std::string line;
  while (std::getline(in, line)) {
    // "<16 hex digits> <path>"
    if (line.size() < 18 || line[16] != ' ') continue;
    unsigned long long value = 0;
    if (std::sscanf(line.c_str(), "%16llx", &value) != 1) continue;
    // Only names inside the folder: the list is a file like any other.
    const fs::path path = fs::path(line.substr(17)).lexically_normal();
    // Normalising first brings hidden climbs to the front: a/../../x becomes ../x and is dropped.
    // This matters because WriteDataSet deletes files by these paths.
    if (path.empty() || path.is_absolute() || *path.begin() == "..") continue;
    listed.emplace(path.generic_string(), static_cast<uint64_t>(value));
  }
  return listed;
}

// A path may be listed with several sums after an interrupted build; matching one of them is
// enough.
bool IsListed(const Listed& listed, const std::string& path, uint64_t sum) {
  const auto [first, last] = listed.equal_range(path);
  return std::any_of(first, last, [sum](const auto& e) { return e.second == sum; });
}

// errno after a call that failed, never "Success".
int LastError() { return errno != 0 ? errno : EIO; }

// In under a temporary name, so that the old file stays whole until the new
// one is.
bool WriteWhole(const fs::path& path, std::span<const uint8_t> bytes, std::string& error) {
  // The part sits beside its target, so the rename stays within one folder and need not cross file
  // systems.
  const std::string part = path.string() + kPartSuffix;
  std::FILE* f = std::fopen(part.c_str(), "wb");
  int why = f == nullptr ? LastError() : 0;
  if (f != nullptr) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) why = LastError();
    // Buffered bytes may reach the disk only at fclose, so its result counts as a write error; an
    // earlier error is kept as the reason. The rename happens only if both went well.
    if (std::fclose(f) != 0 && why == 0) why = LastError();
    if (why == 0 && std::rename(part.c_str(), path.c_str()) != 0) why = LastError();
    if (why != 0) std::remove(part.c_str());
  }
  if (why != 0) error = "cannot write " + path.string() + ": " + std::strerror(why);
  return why == 0;
}

bool WriteList(const fs::path& folder, const Listed& listed, std::string& error) {
  std::string text =
      "# Files morvetalna-data made, with a checksum of each. It rebuilds these freely\n"
      "# and writes over no other file of this folder unless told to (--overwrite).\n";
  char sum[17];
  for (const auto& [path, value] : listed) {
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(value));
    text += std::string(sum) + " " + path + "\n";
  }
  return WriteWhole(folder / kMadeListName, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                    error);
}

// The path under `folder` of a relative path, each part that exists found in
// any case; the parts that do not keep the names given.
fs::path ResolveBelow(const fs::path& folder, const fs::path& relative) {
  fs::path at = folder;
  for (const fs::path& part : relative) {
    // Goes down one part at a time, because each lookup needs the real name of the folder above:
    // pic/char.png under a folder holding Pic becomes Pic/char.png.
    const auto found = platform::files::findInFolder(at, part.string());
    at = found ? *found : at / part;
  }
  return at;
}

// Both ForeignFiles and WriteDataSet build their names here, so the two can be compared as
// strings.
std::string UnderOut(const fs::path& folder, const std::string& listedPath) {
  return (folder.filename() / listedPath).generic_string();
}

}  // namespace

std::optional<fs::path> FindDataFolder(const fs::path& out) {
  std::optional<fs::path> folder = platform::files::findInFolder(out, "data");
  std::error_code ec;
  if (folder && !fs::is_directory(*folder, ec)) return std::nullopt;
  return folder;
}

std::vector<std::string> ForeignFiles(const fs::path& out) {
  std::vector<std::string> foreign;
  const std::optional<fs::path> folder = FindDataFolder(out);
  if (!folder) return foreign;
  const Listed listed = ReadList(*folder);
  std::error_code ec;
  // Linked folders are followed, so files reached through them are checked too. If the walk cannot
  // start, the loop is skipped and ec is reported below it.
  fs::recursive_directory_iterator it(*folder, fs::directory_options::follow_directory_symlink, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // A separate error code, so that one entry whose type cannot be read is skipped without ending
    // the walk.
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    const std::string path = it->path().lexically_relative(*folder).generic_string();
    if (path == kMadeListName || path.ends_with(kPartSuffix)) continue;
    const auto bytes = ReadWhole(it->path());
    if (!bytes || !IsListed(listed, path, Checksum(*bytes))) foreign.push_back(UnderOut(*folder, path));
  }
  // A part that cannot be looked into may hold anything.
  if (ec) foreign.push_back(folder->filename().generic_string() + " (cannot be read through: " + ec.message() + ")");
  std::sort(foreign.begin(), foreign.end());
  return foreign;
}

std::string RefusalOf(const fs::path& out, const std::vector<std::string>& foreign) {
  const fs::path folder = FindDataFolder(out).value_or(out / "data");
  std::string e = (out / folder.filename()).string() + " holds " + std::to_string(foreign.size()) +
                  (foreign.size() == 1 ? " file" : " files") + " this tool did not make (a data set of your own?):\n";
  for (size_t i = 0; i < foreign.size() && i < kListedAtMost; ++i) e += "  " + foreign[i] + "\n";
  // With 23 foreign files, 20 are named and this line adds "and 3 more".
  if (foreign.size() > kListedAtMost) e += "  and " + std::to_string(foreign.size() - kListedAtMost) + " more\n";
  return e + "nothing was written; to put the stand-in set over them all the same, add --overwrite";
}

WriteOutcome WriteDataSet(const fs::path& out, const std::vector<BuiltFile>& files, bool overwriteForeign) {
  WriteOutcome outcome;
  // Has to run before anything is written: afterwards the replaced files would match the new list,
  // and overwritten could not be filled.
  const std::vector<std::string> foreign = ForeignFiles(out);
  const fs::path folder = FindDataFolder(out).value_or(out / "data");
  if (!foreign.empty() && !overwriteForeign) {
    outcome.error = RefusalOf(out, foreign);
    return outcome;
  }

  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    outcome.error = "cannot make the folder " + folder.string() + ": " + ec.message();
    return outcome;
  }
  // Where each file goes, and the list of what the folder will hold.
  std::vector<fs::path> targets;
  Listed made;
  for (const BuiltFile& f : files) {
    // Takes off the leading folder, so data/pic/char.png becomes pic/char.png and also fits a data
    // folder spelled in another case.
    const fs::path relative = fs::path(f.path).lexically_relative("data");
    targets.push_back(ResolveBelow(folder, relative));
    made.emplace(targets.back().lexically_relative(folder).generic_string(), Checksum(f.bytes));
  }
  // While the writes are under way, both the old files and the new ones are
  // the tool's.
  const Listed before = ReadList(folder);
  // A multimap, so a file whose content changes is held with its old and its new sum. Whichever
  // version a stopped run leaves in place is then recognised.
  Listed during = before;
  during.insert(made.begin(), made.end());
  if (!WriteList(folder, during, outcome.error)) return outcome;

  for (size_t i = 0; i < files.size(); ++i) {
    fs::create_directories(targets[i].parent_path(), ec);
    if (ec) {
      outcome.error = "cannot make the folder " + targets[i].parent_path().string() + ": " + ec.message();
      return outcome;
    }
    // Returning here leaves the combined list on disk, which still covers the files written so far
    // and those not reached.
    if (!WriteWhole(targets[i], files[i].bytes, outcome.error)) return outcome;
  }
  const std::set<std::string> foreignSet(foreign.begin(), foreign.end());
  for (const auto& [path, sum] : made)
    if (foreignSet.contains(UnderOut(folder, path))) outcome.overwritten.push_back(UnderOut(folder, path));
  // Files of an earlier build that this one no longer makes go, if they are
  // still as the tool made them, and so do the parts a build cut short left.
  for (const auto& [path, sum] : before) {
    if (made.contains(path)) continue;
    // The content is compared again before deleting: a file changed since the earlier build no
    // longer has its listed sum and stays.
    const auto bytes = ReadWhole(folder / path);
    if (bytes && Checksum(*bytes) == sum) fs::remove(folder / path, ec);
  }
  // Collected first and deleted afterwards, so the folder does not change under the iterator.
  std::vector<fs::path> parts;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->path().filename().string().ends_with(kPartSuffix)) parts.push_back(it->path());
  for (const fs::path& part : parts) fs::remove(part, ec);
  // Written last, this drops the old sums and the paths no longer made. The outcome is ok only if
  // this write succeeds too.
  outcome.ok = WriteList(folder, made, outcome.error);
  return outcome;
}

}  // namespace makedata
