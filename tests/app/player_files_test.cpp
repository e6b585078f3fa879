// What the player set on his save and settings files, through a start, the
// writes at the end of the run and the next start: modes, links, and files
// named much like the temporaries of a write. Run as an ordinary user, since
// root's rights pass over a file's mode: under root the rows run in a child
// that takes the rights of "nobody".
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/savedata/config_data.h"
#include "core/savedata/save_manager.h"
#include "core/savedata/save_slot_file.h"
#include "core/savedata/save_startup.h"
#include "game/app/program.h"
#include "platform/files.h"
#include "platform/window.h"
#include "tests/support/headless_platform.h"

namespace {

namespace fs = std::filesystem;

// Used as user id and as group id when the child gives up root.
constexpr uid_t kNobody = 65534;

// The stream is a temporary that closes at the end of its statement, so the bytes are written
// before the mode is set. chmod pays no heed to the umask, so the file gets exactly `mode`, and a
// mode without write permission cannot hinder the writing.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  chmod(path.c_str(), mode);
}

// A new game's data with its room replaced, encoded as a slot file in memory; the room number is
// what Contents later reads back to tell an old archive from a rewritten one.
std::vector<uint8_t> Archive(int32_t room) {
  SAVE_DATA d;
  ClearSaveData(d);
  InitNewGameData(d);
  d.roomId = room;
  const auto file = EncodeSaveSlotFile(d, 11);
  return {file.begin(), file.end()};
}

// The body is packed behind the space left for the header, and the file is sealed last, once its
// contents are final.
std::vector<uint8_t> Management(uint16_t retries) {
  SAVE_MANAGER m;
  ClearSaveManager(m);
  m.version = kSaveVersion;
  m.retryCount = retries;
  std::vector<uint8_t> file(kSaveManagerFileSize);
  PackSaveManager(m, std::span(file).subspan<kSaveFileHeaderSize, kSaveManagerBodySize>());
  SealSaveFile(file, 12);
  return file;
}

// What a file holds, in the words of its kind.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const std::string name = path.filename().string();
  SAVE_MANAGER m;
  ClearSaveManager(m);
  SAVE_DATA d;
  CONFIG_DATA c;
  ResetConfig(c);
  // The name is matched by its beginning, so a write's temporary, which has its target's name plus
  // a suffix, is decoded like the target. A file that does not decode falls through to its size:
  // Management(777) with a 7 appended is listed as "54 bytes".
  if (name.starts_with(kSaveManagerFileName) && DecodeSaveManagerFile(bytes, m) == kReadOk)
    return "retries " + std::to_string(m.retryCount);
  if (name.starts_with("save") && DecodeSaveSlotFile(bytes, d) == kReadOk) return "room " + std::to_string(d.roomId);
  if (name.starts_with(kConfigFileName) && DecodeConfigFile(bytes, c) == kReadOk)
    return "volume " + std::to_string(c.bgmVolume);
  return std::to_string(bytes.size()) + " bytes";
}

// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky; a
// folder closed to everyone reads "0000".
std::string ModeOf(const struct stat& s) {
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", s.st_mode & 07777);
  return mode;
}

// Every entry below `dir` in name order, one a line: a link and where it
// leads, a folder and its mode, a file with its mode and contents. A folder
// that cannot be entered is looked into all the same (its owner opens it
// for the look). A write's temporary name is shown with "########" for its
// letters.
void List(const fs::path& dir, const fs::path& top, std::string& out) {
  struct stat self {};
  lstat(dir.c_str(), &self);
  // Without the owner's search bit the entries could be neither examined nor opened, so the folder
  // is opened for the listing. Its parent has by then put the real mode into the text.
  const bool closed = (self.st_mode & S_IXUSR) == 0;
  if (closed) chmod(dir.c_str(), 0700);
  std::vector<fs::path> entries;
  for (const auto& e : fs::directory_iterator(dir)) entries.push_back(e.path());
  // Directory iteration has no fixed order, and the listing is compared as text.
  std::sort(entries.begin(), entries.end());
  for (const fs::path& p : entries) {
    struct stat s {};
    // lstat looks at the link itself, so a link to nothing or to itself is listed like any other,
    // and a link to a folder is not followed.
    lstat(p.c_str(), &s);
    std::string name = p.lexically_relative(top).string();
    const size_t mark = name.rfind(".morvetalna-unfinished-");
    // The mark is 23 characters long and must be followed by exactly 8 more at the end of the
    // name; a name of another length stays as it is and would show up in the comparison.
    if (mark != std::string::npos && name.size() == mark + 23 + 8) name.replace(mark + 23, 8, "########");
    if (S_ISLNK(s.st_mode)) {
      std::string to = fs::read_symlink(p).string();
      // An absolute target holds the row's own folder, which differs from run to run, so that part
      // becomes "<dir>". Relative targets are listed as they were made.
      if (to.starts_with(top.string())) to = "<dir>" + to.substr(top.string().size());
      out += name + " -> " + to + "\n";
    } else if (S_ISDIR(s.st_mode)) {
      out += name + "/ " + ModeOf(s) + "\n";
      List(p, top, out);
    } else {
      out += name + " " + ModeOf(s) + " " + Contents(p) + "\n";
    }
  }
  // The mode goes back on so that the next start meets the same closed folder as the first did.
  if (closed) chmod(dir.c_str(), self.st_mode & 07777);
}

std::string Listing(const fs::path& dir) {
  std::string out;
  List(dir, dir, out);
  return out;
}

// One line for each box, with the line breaks inside its text turned into '|'. Reading also clears
// the record, so each call returns just the boxes shown since the last one.
std::string Boxes() {
  std::string out;
  for (const auto& box : platform::window::recordedBoxes()) {
    std::string text = box.title + " | " + box.text;
    std::replace(text.begin(), text.end(), '\n', '|');
    out += text + "\n";
  }
  platform::window::clearRecorded();
  return out;
}

// The start-up's steps for these files.
void Start(SAVE_MANAGER& manager, CONFIG_DATA& config) {
  // Clearing comes before the loading, as the rows with a killed write expect: their temporary is
  // gone from the listing after the next start.
  RemoveLeftoversOfKilledWrites();
  LoadConfigAtStartup(config);
  LoadSavesAtStartup(manager);
}

// One case: how the files are set up and what should be seen after each stage. The last two
// members have defaults, so a row names them only when it shows boxes at the second start or needs
// another umask.
struct Row {
  const char* what;
  std::function<void(const fs::path&)> setUp;  // as the player, under his umask
  std::string startBoxes;
  std::string afterWrite;  // the writes at the end of the run
  std::string writeBoxes;
  std::string exitCode;  // or "killed" after the write's first step
  std::string afterNextStart;
  std::string nextStartBoxes = {};
  mode_t umask = 022;
};

// Must follow the layout of the text Play builds to the character, since the two are compared
// whole; the exit code has no line break of its own, so the next heading begins with one.
std::string Expected(const Row& r) {
  return "start:\n" + r.startBoxes + "after the write:\n" + r.afterWrite + r.writeBoxes + "exit " + r.exitCode +
         "\nafter the next start:\n" + r.afterNextStart + r.nextStartBoxes;
}

// The row played: a start, one game over more and the music at 50 (and a
// step further in every archive in use), the writes of the end of the run,
// the next start.
std::string Play(const Row& r, const fs::path& dir) {
  // Set before the folder is made, so that setUp and the writes all run under it. The umask
  // belongs to the process and the rows share one, hence the reset at the end.
  umask(r.umask);
  fs::create_directory(dir);
  // A folder for each row keeps the files of one from being seen by the next.
  platform::files::setRoot(dir);
  r.setUp(dir);
  SAVE_MANAGER manager;
  CONFIG_DATA config;
  Start(manager, config);
  std::string out = "start:\n" + Boxes();
  // Every value is moved on so that the listing tells a written file from a kept one: retries 777
  // become 778 and room 101 becomes 102, while a run without a management file ends with retries
  // 1.
  manager.retryCount += 1;
  for (SAVE_DATA& slot : manager.slots)
    if (slot.inUse != 0) slot.roomId += 1;
  config.bgmVolume = 50;
  const bool killed = r.exitCode == "killed";
  if (killed) platform::files::killAfterSteps(1);
  const bool written = WriteSavesAndConfig(manager, config);
  // Lifted before the listing and the second start, which has to be able to remove the leftover.
  platform::files::killAfterSteps(-1);
  out += "after the write:\n" + Listing(dir);
  // A killed run shows nothing more: the boxes of its "dead" writes are not.
  const std::string boxes = Boxes();
  // The boxes were fetched above for a killed run too, which emptied the record; otherwise they
  // would be counted among those of the next start. A failed write turns the exit code 0 into the
  // 3 the rows expect.
  if (!killed) out += boxes + "exit " + std::to_string(ExitCodeAfterShutDown(0, written));
  if (killed) out += "exit killed";
  Start(manager, config);
  out += "\nafter the next start:\n" + Listing(dir) + Boxes();
  umask(022);
  return out;
}

constexpr char kKept[] = ": it could not be opened at start-up, so it is kept as it is";

// Plays the table of rows in a child process that sends back one text per row through a pipe, then
// compares the texts in the parent, where the test framework can report them.
TEST(PlayerFiles, WhatThePlayerSetOnHisFilesIsKept) {
  const std::string defaults = "_config.sav 0644 volume 50\n";
  const std::string written = defaults + "_saveb.sav 0644 retries 1\n";
  const std::vector<Row> rows = {
      {"a save the player made read-only", [](const fs::path& d) { WriteBytes(d / "save3.sav", Archive(101), 0444); },
       "", written + "save3.sav 0444 room 101\n",
       "save3.sav:WriteError | The save data could not be written.|save3.sav: Permission denied\n", "3",
       written + "save3.sav 0444 room 101\n"},
      {"a save at 600", [](const fs::path& d) { WriteBytes(d / "_saveb.sav", Management(777), 0600); }, "",
       defaults + "_saveb.sav 0600 retries 778\n", "", "0", defaults + "_saveb.sav 0600 retries 778\n"},
      {"new files under umask 077", [](const fs::path&) {}, "",
       "_config.sav 0600 volume 50\n_saveb.sav 0600 retries 1\n", "", "0",
       "_config.sav 0600 volume 50\n_saveb.sav 0600 retries 1\n", "", 077},
      {"a save linked to a file elsewhere",
       [](const fs::path& d) {
         // This link's target is absolute, unlike those of the later rows, so the listing shows it
         // with "<dir>". The write should go through the link and leave both the link and the
         // target's 0640 in place.
         fs::create_directory(d / "synced");
         WriteBytes(d / "synced/save0.sav", Archive(101), 0640);
         fs::create_symlink(d / "synced/save0.sav", d / "save0.sav");
       },
       "", written + "save0.sav -> <dir>/synced/save0.sav\nsynced/ 0755\nsynced/save0.sav 0640 room 102\n", "", "0",
       written + "save0.sav -> <dir>/synced/save0.sav\nsynced/ 0755\nsynced/save0.sav 0640 room 102\n"},
      {"a management file linked into a folder that cannot be entered",
       [](const fs::path& d) {
         fs::create_directory(d / "locked");
         WriteBytes(d / "locked/_saveb.sav", Management(777));
         fs::create_symlink("locked/_saveb.sav", d / "_saveb.sav");
         // Closed last, since after this the player himself can no longer create the file inside.
         chmod((d / "locked").c_str(), 0);
       },
       "_saveb.sav:OpenError | The management file cannot be opened.\n",
       defaults + "_saveb.sav -> locked/_saveb.sav\nlocked/ 0000\nlocked/_saveb.sav 0644 retries 777\n",
       "_saveb.sav:WriteError | The save data could not be written.|_saveb.sav" + std::string(kKept) + "\n", "3",
       defaults + "_saveb.sav -> locked/_saveb.sav\nlocked/ 0000\nlocked/_saveb.sav 0644 retries 777\n",
       "_saveb.sav:OpenError | The management file cannot be opened.\n"},
      {"a settings file that is a loop of links",
       [](const fs::path& d) { fs::create_symlink("_config.sav", d / "_config.sav"); }, "",
       "_config.sav -> _config.sav\n_saveb.sav 0644 retries 1\n",
       "_config.sav:WriteError | The settings could not be written.|_config.sav" + std::string(kKept) + "\n", "3",
       "_config.sav -> _config.sav\n_saveb.sav 0644 retries 1\n"},
      {"a management file linked to nothing yet",
       [](const fs::path& d) {
         fs::create_directory(d / "synced");
         // The target's folder exists but the file does not, so the first write creates the file
         // there and the link stays a link; in the next row the folder is missing too and the
         // write fails.
         fs::create_symlink("synced/_saveb.sav", d / "_saveb.sav");
       },
       "", defaults + "_saveb.sav -> synced/_saveb.sav\nsynced/ 0755\nsynced/_saveb.sav 0644 retries 1\n", "", "0",
       defaults + "_saveb.sav -> synced/_saveb.sav\nsynced/ 0755\nsynced/_saveb.sav 0644 retries 1\n"},
      {"a management file linked into a folder that is not there",
       [](const fs::path& d) { fs::create_symlink("gone/_saveb.sav", d / "_saveb.sav"); }, "",
       defaults + "_saveb.sav -> gone/_saveb.sav\n",
       "_saveb.sav:WriteError | The save data could not be written.|_saveb.sav: No such file or directory\n", "3",
       defaults + "_saveb.sav -> gone/_saveb.sav\n"},
      {"the player's own files named like leftovers",
       [](const fs::path& d) {
         // These names have ".tmp-" after the save's name and not the mark of a write's temporary,
         // so the start must leave them alone.
         WriteBytes(d / "save0.sav.tmp-backup", Archive(101));
         WriteBytes(d / "_saveb.sav.tmp-2024-1", Management(777));
       },
       "", written + "_saveb.sav.tmp-2024-1 0644 retries 777\nsave0.sav.tmp-backup 0644 room 101\n", "", "0",
       written + "_saveb.sav.tmp-2024-1 0644 retries 777\nsave0.sav.tmp-backup 0644 room 101\n"},
      {"a write killed after its temporary", [](const fs::path& d) { WriteBytes(d / "_saveb.sav", Management(777)); },
       "", "_saveb.sav 0644 retries 777\n_saveb.sav.morvetalna-unfinished-######## 0644 retries 778\n", "", "killed",
       "_saveb.sav 0644 retries 777\n"},
      {"a write through a link killed after its temporary",
       [](const fs::path& d) {
         fs::create_directory(d / "synced");
         WriteBytes(d / "synced/save0.sav", Archive(101), 0600);
         // The expected listing has the temporary beside the link's target, in synced/, with the
         // target's mode 0600; the next start has to find it there through the link.
         fs::create_symlink("synced/save0.sav", d / "save0.sav");
       },
       "",
       "save0.sav -> synced/save0.sav\nsynced/ 0755\nsynced/save0.sav 0600 room 101\n"
       "synced/save0.sav.morvetalna-unfinished-######## 0600 room 102\n",
       "", "killed", "save0.sav -> synced/save0.sav\nsynced/ 0755\nsynced/save0.sav 0600 room 101\n"},
      {"a management file with a zero byte past its record",
       [](const fs::path& d) {
         std::vector<uint8_t> file = Management(777);
         // A trailing zero is accepted and the file is rewritten, with retries 778; the next row
         // differs just in the value of the extra byte, and there the file is refused and kept.
         file.push_back(0);
         WriteBytes(d / "_saveb.sav", file);
       },
       "", defaults + "_saveb.sav 0644 retries 778\n", "", "0", defaults + "_saveb.sav 0644 retries 778\n"},
      {"a management file with other bytes past its record",
       [](const fs::path& d) {
         std::vector<uint8_t> file = Management(777);
         file.push_back(7);
         WriteBytes(d / "_saveb.sav", file);
       },
       "_saveb.sav:SizeError | The management file is too long to be read.\n", defaults + "_saveb.sav 0644 54 bytes\n",
       "_saveb.sav:WriteError | The save data could not be written.|_saveb.sav: it was too long to be read at "
       "start-up, so it is kept as it is\n",
       "3", defaults + "_saveb.sav 0644 54 bytes\n",
       "_saveb.sav:SizeError | The management file is too long to be read.\n"},
  };

  test::HeadlessPlatform platform;
  const bool root = geteuid() == 0;
  if (root) {
    // The child makes the rows' folders in here after it has given up root, so the directory must
    // belong to its new user.
    ASSERT_EQ(chown(platform.dir().c_str(), kNobody, kNobody), 0);
  }
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  // Giving up root cannot be undone within a process, so it is done in a child and the parent
  // keeps its rights.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDERR_FILENO);  // the writes' lines; the boxes tell the same
    // The order matters: once setuid has succeeded, the process no longer has the right to change
    // its groups. Without root the whole test is skipped by the first operand.
    if (root && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
    for (size_t i = 0; i < rows.size(); ++i) {
      // The texts contain line breaks, so a zero byte ends each one.
      const std::string seen = Play(rows[i], platform.dir() / ("row" + std::to_string(i))) + '\0';
      if (write(pipeEnds[1], seen.data(), seen.size()) != static_cast<ssize_t>(seen.size())) _exit(3);
    }
    // _exit leaves without running destructors or exit handlers, so the child does not clean up
    // the platform object that the parent still uses.
    _exit(0);
  }
  // While the parent held a write end of its own, the read below would never come to the end of
  // the data.
  close(pipeEnds[1]);
  std::string all;
  std::array<char, 4096> buffer;
  // Read to the end before waiting: a child with more to say than the pipe holds blocks in write
  // until someone reads, and waiting first would leave both stuck.
  for (ssize_t n; (n = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) all.append(buffer.data(), n);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Exit status 2 means the rights could not be given up, 3 that a text was not written whole.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the rows' child: status " << status;
  std::vector<std::string> seen;
  for (size_t start = 0, end; (end = all.find('\0', start)) != std::string::npos; start = end + 1)
    seen.push_back(all.substr(start, end - start));
  // Stops here when texts are missing, as the loop below indexes both lists by row.
  ASSERT_EQ(seen.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(seen[i], Expected(rows[i])) << rows[i].what;
  // The rows' folders belong to the player; root can remove them all the same.
  for (size_t i = 0; i < rows.size(); ++i)
    chmod((platform.dir() / ("row" + std::to_string(i)) / "locked").c_str(), 0700);
}

}  // namespace
