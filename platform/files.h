#pragma once
// Files under the game's working folder.
//
// Rules: game paths are relative to root() and may use '/' or '\\'. Every
// component is matched without regard to ASCII case, as on the file system the
// game was made for ("DATA\\Pic\\Font.PNG" finds "data/pic/font.png"); an
// exact match wins when several names differ only in case. Paths are UTF-8.
// A game path that is absolute or climbs out with ".." is refused: file names
// come from data files and settings, and must not reach outside the folder.
// Writes go to a temporary file renamed over the old one, so a crash never
// leaves a file half-written. Each write makes its own temporary name, so a
// file or folder left behind by a killed run never stands in the way. A write
// past the process's file-size limit fails like one to a full disk ("File too
// large"); it does not end the program.
//
// A write keeps what the player set on the file it replaces, as writing into
// the file would: one he cannot write is refused and left as it is, the new
// file has the old one's mode (a new one what the umask gives), and a name
// that is a link is written where the link leads, the link kept.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::files {

// A write past the process's file-size limit (ulimit -f) raises SIGXFSZ,
// whose default kills the program with its progress: a save write would leave
// its temporary file, and a line on a standard error sent to a file would end
// the game before any save. Ignored, such a write fails with EFBIG and takes
// the path a full disk takes. A handler someone else installed is left alone.
// Called at the program's start and before every write.
void ignoreFileSizeSignal();

// The folder game paths are relative to (default: the working directory).
void setRoot(const std::filesystem::path& root);
const std::filesystem::path& root();

// The existing file or folder a game path names, or nothing.
std::optional<std::filesystem::path> resolve(std::string_view gamePath);

// Where a file of that name is to be written: the existing file if there is
// one, else the name in the resolved parent folder. Nothing when the parent
// folder does not exist or the path is refused.
std::optional<std::filesystem::path> resolveForWrite(std::string_view gamePath);

// The entry of a folder (any folder, not only under root()) named `name`
// in any case, by the rule above; nothing when there is none. For tools that
// read a data set where it lies.
std::optional<std::filesystem::path> findInFolder(const std::filesystem::path& folder, std::string_view name);

bool exists(std::string_view gamePath);
std::optional<uint64_t> fileSize(std::string_view gamePath);

// What a game path names, links followed as opening it does.
enum class Presence {
  Missing,      // nothing, or a link that leads to nothing
  File,         // a plain file
  NotAFile,     // a folder, a device, a pipe
  Unreachable,  // there, but what it leads to cannot be looked at: a link
                // into a folder that cannot be entered, a loop of links
};
Presence presence(std::string_view gamePath);

// The whole file, or nothing when it is missing, unreadable or larger than
// maxBytes.
std::optional<std::vector<uint8_t>> readAll(std::string_view gamePath, uint64_t maxBytes = UINT64_C(1) << 30);

// fopen-style access for readers that stream (music); nullptr when missing.
std::FILE* openRead(std::string_view gamePath);

// What a write came to: done, or why not in words fit for the player
// ("Is a directory", "No space left on device").
struct WriteResult {
  bool ok = false;
  std::string reason;
  explicit operator bool() const { return ok; }
};

// The old file stays as it was unless the whole new one is in place. A file
// that cannot be opened for writing (read-only, a folder, not a plain file)
// is refused with the reason opening it gives ("Permission denied").
WriteResult writeAtomic(std::string_view gamePath, std::span<const uint8_t> bytes);
bool remove(std::string_view gamePath);

// Removes what writes of these files left behind when the program was
// killed between writing a temporary file and renaming it: plain files named
// as only a write names its temporary ("<name>.morvetalna-unfinished-" and
// eight letters or digits), beside the name and, for a link, beside the file
// it leads to. Called once at start-up, before any write. Gives the number
// removed.
int removeStaleTemporaries(std::span<const char* const> gamePaths);

// Test hook: while non-zero, every rename of a write fails with this errno
// (the disk that fills up, the folder that turns read-only). 0: off.
void failRenames(int errorNumber);

// Test hook: while the list is not empty, these game paths cannot be opened
// for reading (readAll, openRead) though they exist and their size can be
// read, as for a file of mode 000 to a user without root rights. Tests may run
// as root, which reads such a file all the same. Empty: off.
void failOpens(std::vector<std::string> gamePaths);

// Test hook: while non-zero, a write of more bytes than this fails as one
// past the process's file-size limit (ulimit -f) does, with EFBIG, and
// leaves no temporary file. 0: off.
void limitWriteSize(uint64_t bytes);

// Test hook: the program is "killed" after this many more steps that change
// the folder (a temporary file written, a rename, a removal): the step that
// reaches 0 is the last one done (a temporary file stays behind as a kill
// leaves it), and from then on every write and removal fails and changes
// nothing. Negative: off.
void killAfterSteps(int steps);

}  // namespace platform::files
