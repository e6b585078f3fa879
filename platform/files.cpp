#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

namespace platform::files {

namespace fs = std::filesystem;

namespace {

fs::path gRoot = ".";
int gRenameFailure = 0;
std::vector<std::string> gUnopenable;
uint64_t gWriteSizeLimit = 0;
int gStepsToKill = -1;

// A temporary's name: the file's, this mark, and kTempSuffixLength of the
// alphabet's characters. No player names a file so, and start-up removes
// only files named so: they can be nothing but what a killed write left.
constexpr std::string_view kTempMark = ".morvetalna-unfinished-";
constexpr size_t kTempSuffixLength = 8;
constexpr std::string_view kTempAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// As many links as the system itself follows before it calls it a loop.
constexpr int kMaxLinkHops = 40;

// Whether the "killed" program may still change the folder.
bool dead() { return gStepsToKill == 0; }
// One step that changes the folder was done; false when it was the last.
bool stepDone() {
  if (gStepsToKill > 0) --gStepsToKill;
  return gStepsToKill != 0;
}

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  return true;
}

// Splits a game path into components; nothing for an absolute path or one
// that climbs with "..".
std::optional<std::vector<std::string>> splitGamePath(std::string_view gamePath) {
  if (gamePath.empty() || gamePath.front() == '/' || gamePath.front() == '\\') return std::nullopt;
  std::vector<std::string> parts;
  std::string current;
  auto flush = [&]() -> bool {
    if (current.empty() || current == ".") {
      current.clear();
      return true;
    }
    if (current == "..") return false;
    parts.push_back(std::move(current));
    current.clear();
    return true;
  };
  for (char c : gamePath) {
    if (c == '\0') return std::nullopt;
    if (c == '/' || c == '\\') {
      if (!flush()) return std::nullopt;
    } else {
      current.push_back(c);
    }
  }
  if (!flush() || parts.empty()) return std::nullopt;
  return parts;
}

// The entry of `dir` whose name matches `name`: exact first, then by case.
std::optional<fs::path> findEntry(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  fs::path exact = dir / name;
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  fs::directory_iterator it(dir, ec);
  if (ec) return std::nullopt;
  for (const auto& entry : it) {
    if (equalsNoCase(entry.path().filename().string(), name)) return entry.path();
  }
  return std::nullopt;
}

std::optional<fs::path> resolveParts(const std::vector<std::string>& parts, size_t count) {
  fs::path current = gRoot;
  for (size_t i = 0; i < count; ++i) {
    auto next = findEntry(current, parts[i]);
    if (!next) return std::nullopt;
    current = *next;
  }
  return current;
}

bool openFails(std::string_view gamePath) {
  for (const std::string& name : gUnopenable) {
    if (equalsNoCase(name, gamePath)) return true;
  }
  return false;
}

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Where a write of `start` lands: links followed as opening the name for
// writing follows them, so that the player's link to a file elsewhere (a
// synced folder) stays a link and its file gets the new contents.
struct WritePlace {
  fs::path file;  // the file to replace, or to create
  bool exists = false;
  struct stat status {};  // the existing file's
  int error = 0;          // not 0: the place cannot be reached, for this reason
};

WritePlace followLinks(const fs::path& start) {
  WritePlace place;
  fs::path path = start;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      // A new file, or the one a link leads to that is not there yet.
      if (errno == ENOENT)
        place.file = path;
      else
        place.error = errno;
      return place;
    }
    if (!S_ISLNK(status.st_mode)) {
      place.file = path;
      place.exists = true;
      place.status = status;
      return place;
    }
    std::error_code ec;
    const fs::path to = fs::read_symlink(path, ec);
    if (ec) {
      place.error = ec.value();
      return place;
    }
    // Not normalised: ".." in a link is taken from where the link stands,
    // as the system takes it.
    path = to.is_absolute() ? to : folderOf(path) / to;
  }
  place.error = ELOOP;
  return place;
}

bool isTemporaryOf(std::string_view name, std::string_view fileName) {
  if (name.size() != fileName.size() + kTempMark.size() + kTempSuffixLength || !name.starts_with(fileName) ||
      name.substr(fileName.size(), kTempMark.size()) != kTempMark)
    return false;
  return std::ranges::all_of(name.substr(name.size() - kTempSuffixLength),
                             [](char c) { return kTempAlphabet.find(c) != std::string_view::npos; });
}

// Opens a temporary beside `file` that nothing else holds.
int createTemporary(const fs::path& file, mode_t mode, std::string& name) {
  static uint64_t counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // splitmix64 over the process, the time and a count: names that other
    // runs writing in the same folder do not make.
    uint64_t bits = (static_cast<uint64_t>(::getpid()) << 40) ^ ++counter ^
                    static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    bits = (bits ^ (bits >> 30)) * UINT64_C(0xbf58476d1ce4e5b9);
    bits = (bits ^ (bits >> 27)) * UINT64_C(0x94d049bb133111eb);
    bits ^= bits >> 31;
    name = file.string() + std::string(kTempMark);
    for (size_t i = 0; i < kTempSuffixLength; ++i, bits /= kTempAlphabet.size())
      name.push_back(kTempAlphabet[bits % kTempAlphabet.size()]);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

int removeTemporariesOf(const fs::path& file) {
  const std::string fileName = file.filename().string();
  int removed = 0;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folderOf(file), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    // The entry itself, not where a link of that name would lead.
    std::error_code statError;
    if (!isTemporaryOf(it->path().filename().string(), fileName) || !fs::is_regular_file(it->symlink_status(statError)))
      continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

}  // namespace

void ignoreFileSizeSignal() {
  struct sigaction current {};
  if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) std::signal(SIGXFSZ, SIG_IGN);
}

void setRoot(const fs::path& root) { gRoot = root; }
const fs::path& root() { return gRoot; }

std::optional<fs::path> resolve(std::string_view gamePath) {
  auto parts = splitGamePath(gamePath);
  if (!parts) return std::nullopt;
  return resolveParts(*parts, parts->size());
}

std::optional<fs::path> resolveForWrite(std::string_view gamePath) {
  auto parts = splitGamePath(gamePath);
  if (!parts) return std::nullopt;
  auto parent = resolveParts(*parts, parts->size() - 1);
  if (!parent) return std::nullopt;
  std::error_code ec;
  if (!fs::is_directory(*parent, ec)) return std::nullopt;
  if (auto existing = findEntry(*parent, parts->back())) return existing;
  return *parent / parts->back();
}

std::optional<fs::path> findInFolder(const fs::path& folder, std::string_view name) {
  return findEntry(folder, std::string(name));
}

bool exists(std::string_view gamePath) { return resolve(gamePath).has_value(); }

Presence presence(std::string_view gamePath) {
  auto path = resolve(gamePath);
  if (!path) return Presence::Missing;
  struct stat status {};
  if (::stat(path->c_str(), &status) != 0)
    return errno == ENOENT || errno == ENOTDIR ? Presence::Missing : Presence::Unreachable;
  return S_ISREG(status.st_mode) ? Presence::File : Presence::NotAFile;
}

std::optional<uint64_t> fileSize(std::string_view gamePath) {
  auto path = resolve(gamePath);
  if (!path) return std::nullopt;
  std::error_code ec;
  auto size = fs::file_size(*path, ec);
  if (ec) return std::nullopt;
  return size;
}

std::optional<std::vector<uint8_t>> readAll(std::string_view gamePath, uint64_t maxBytes) {
  auto path = resolve(gamePath);
  if (!path) return std::nullopt;
  std::error_code ec;
  if (!fs::is_regular_file(*path, ec) || openFails(gamePath)) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0 || static_cast<uint64_t>(size) > maxBytes) return std::nullopt;
  in.seekg(0, std::ios::beg);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

std::FILE* openRead(std::string_view gamePath) {
  auto path = resolve(gamePath);
  if (!path) return nullptr;
  std::error_code ec;
  if (!fs::is_regular_file(*path, ec) || openFails(gamePath)) return nullptr;
  return std::fopen(path->c_str(), "rb");
}

WriteResult writeAtomic(std::string_view gamePath, std::span<const uint8_t> bytes) {
  auto target = resolveForWrite(gamePath);
  if (!target) return {false, "no such folder, or a name outside the game's folder"};
  auto failed = [](int error) { return WriteResult{false, std::strerror(error)}; };
  if (dead()) return failed(EIO);
  if (gWriteSizeLimit != 0 && bytes.size() > gWriteSizeLimit) return failed(EFBIG);
  ignoreFileSizeSignal();

  const WritePlace place = followLinks(*target);
  if (place.error != 0) return failed(place.error);
  if (place.exists) {
    if (S_ISDIR(place.status.st_mode)) return failed(EISDIR);
    if (!S_ISREG(place.status.st_mode)) return {false, "not a plain file"};
    // Asks what writing into the file would: the player's read-only mark, a
    // read-only file system. Nothing is truncated.
    const int probe = ::open(place.file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe < 0) return failed(errno);
    ::close(probe);
  }
  // A new file gets what the umask (or the folder's default rights) leaves of
  // 0666; a replaced one its own mode, private until then.
  std::string temp;
  const int fd = createTemporary(place.file, place.exists ? 0600 : 0666, temp);
  if (fd < 0) return failed(errno);
  int error = place.exists && fchmod(fd, place.status.st_mode & 07777) != 0 ? errno : 0;
  for (size_t done = 0; done < bytes.size() && error == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += static_cast<size_t>(n);
  }
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  // Killed with the temporary file written: it stays, the target is as it was.
  if (error == 0 && !stepDone()) return failed(EIO);
  if (error == 0 && gRenameFailure != 0) error = gRenameFailure;
  if (error == 0 && std::rename(temp.c_str(), place.file.c_str()) != 0) error = errno;
  if (error == 0) stepDone();
  if (error != 0) {
    ::unlink(temp.c_str());
    return failed(error);
  }
  // The rename itself lives in the folder: flushed too, so that a power cut
  // keeps either the old file or the new one.
  const int dir = ::open(folderOf(place.file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    ::close(dir);
  }
  return {true, {}};
}

bool remove(std::string_view gamePath) {
  if (dead()) return false;
  auto path = resolve(gamePath);
  if (!path) return false;
  std::error_code ec;
  const bool removed = fs::remove(*path, ec) && !ec;
  if (removed) stepDone();
  return removed;
}

int removeStaleTemporaries(std::span<const char* const> gamePaths) {
  int removed = 0;
  for (const char* gamePath : gamePaths) {
    const auto target = resolveForWrite(gamePath);
    if (!target) continue;
    removed += removeTemporariesOf(*target);
    const WritePlace place = followLinks(*target);
    if (place.error == 0 && place.file != *target) removed += removeTemporariesOf(place.file);
  }
  return removed;
}

void failRenames(int errorNumber) { gRenameFailure = errorNumber; }

void failOpens(std::vector<std::string> gamePaths) { gUnopenable = std::move(gamePaths); }

void limitWriteSize(uint64_t bytes) { gWriteSizeLimit = bytes; }

void killAfterSteps(int steps) { gStepsToKill = steps < 0 ? -1 : steps; }

}  // namespace platform::files
