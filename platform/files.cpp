#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kTempSuffixLength = 6;  // mkstemp's XXXXXX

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

  // mkstemp opens a name nobody holds, whatever earlier runs left behind.
  std::string temp = target->string() + ".tmp-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return failed(errno);
  int error = fchmod(fd, 0644) == 0 ? 0 : errno;  // mkstemp makes it private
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
  if (error == 0 && std::rename(temp.c_str(), target->c_str()) != 0) error = errno;
  if (error == 0) stepDone();
  if (error != 0) {
    ::unlink(temp.c_str());
    return failed(error);
  }
  // The rename itself lives in the folder: flushed too, so that a power cut
  // keeps either the old file or the new one.
  const int dir = ::open(target->parent_path().c_str(), O_RDONLY | O_DIRECTORY);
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
    const std::string prefix = target->filename().string() + std::string(kTempMark);
    std::error_code ec;
    for (auto it = fs::directory_iterator(target->parent_path(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      const std::string name = it->path().filename().string();
      std::error_code statError;
      if (name.size() != prefix.size() + kTempSuffixLength || name.compare(0, prefix.size(), prefix) != 0 ||
          !it->is_regular_file(statError))
        continue;
      std::error_code removeError;
      if (fs::remove(it->path(), removeError)) ++removed;
    }
  }
  return removed;
}

void failRenames(int errorNumber) { gRenameFailure = errorNumber; }

void failOpens(std::vector<std::string> gamePaths) { gUnopenable = std::move(gamePaths); }

void limitWriteSize(uint64_t bytes) { gWriteSizeLimit = bytes; }

void killAfterSteps(int steps) { gStepsToKill = steps < 0 ? -1 : steps; }

}  // namespace platform::files
