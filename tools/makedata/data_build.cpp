/*
 * Loads the fonts and the music list, queues one closure for each picture, sound and track,
 * compiles story scripts and room maps on the calling thread, then runs the queue on a pool and
 * returns the files as paths with bytes, sorted by path. The sources are checked before the pool
 * starts, so a bad script or map fails the build before any queued drawing or synthesis. Some
 * closures hold references to fonts and the fault list in BuildDataSet's frame, so they have to
 * finish before it returns.
 */
#include "tools/makedata/data_build.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/resources/picture_container.h"
#include "tools/makedata/canvas.h"
#include "tools/makedata/effects.h"
#include "tools/makedata/glyph_font.h"
#include "tools/makedata/life_board.h"
#include "tools/makedata/music.h"
#include "tools/makedata/room_map_file.h"
#include "tools/makedata/room_text.h"
#include "tools/makedata/sheet_check.h"
#include "tools/makedata/sheet_layout.h"
#include "tools/makedata/sheets.h"
#include "tools/makedata/story_build.h"
#include "tools/makedata/wave_file.h"

namespace makedata {

namespace fs = std::filesystem;

namespace {

constexpr int kChipSets = 10;
constexpr int kGalleryPictures = 31;

// A file that cannot be opened reads as an empty string, with no error of its own. For
// story_names.txt that ends in an empty name list, which BuildDataSet reports.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The name is the whole output path, such as data/pic/ed1.spd, and it decides the key, so moving
// or renaming an output changes its packed form. The fixed-size span needs kPictureKeySize bytes
// behind it, which is what ContainerKey allocates.
std::vector<uint8_t> Pack(const std::string& name, const Canvas& canvas) {
  const auto png = EncodePng(canvas);
  const auto key = ContainerKey(name);
  return PackPictureContainer(png, std::span<const uint8_t, kPictureKeySize>(key.data(), kPictureKeySize));
}

}  // namespace

std::vector<uint8_t> ContainerKey(const std::string& name) {
  std::vector<uint8_t> key(kPictureKeySize);
  // An FNV-1a hash of the name seeds a linear congruential generator, and each step of that gives
  // one key byte. Bits 16 to 23 are taken because the low bits of such a generator repeat after a
  // few steps; the lowest one just alternates.
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  for (auto& k : key) {
    h = h * 1103515245u + 12345u;
    k = static_cast<uint8_t>(h >> 16);
  }
  return key;
}

// Names are split on white space, so a line may hold several, and a # cuts off the rest of its
// line: "a b # c" gives a and b. A carriage return counts as white space and drops out. Order and
// duplicates are kept.
std::vector<std::string> ReadNameList(const fs::path& file) {
  std::vector<std::string> names;
  std::istringstream in(ReadText(file));
  std::string line;
  while (std::getline(in, line)) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    std::string name;
    while (fields >> name) names.push_back(name);
  }
  return names;
}

bool BuildDataSet(const fs::path& assets, std::vector<BuiltFile>& files, std::string& error, unsigned threads) {
  const std::string fontPath = FindMonospaceFont();
  auto glyphs = GlyphFont::Load(fontPath, 13);
  auto labels = GlyphFont::Load(fontPath, 10);
  auto captions = GlyphFont::Load(fontPath, 24);
  if (!glyphs || !labels || !captions) {
    error = "cannot load a monospaced font (DejaVu Sans Mono) from '" + fontPath + "'";
    return false;
  }
  std::string musicError;
  auto tracks = ParseMusicList(ReadText(assets / "music.txt"), &musicError);
  // A list that parses but holds no track fails too; the parser may leave no message then, hence
  // the "no tracks" text.
  if (!tracks || tracks->empty()) {
    error = "assets/music.txt: " + (musicError.empty() ? std::string("no tracks") : musicError);
    return false;
  }

  // Each job makes one file; they run in parallel and are sorted afterwards.
  std::vector<std::pair<std::string, std::function<std::vector<uint8_t>()>>> jobs;
  // Only stores the closure; nothing runs until the workers start. Loop variables such as n and
  // spec are therefore captured by copy, since they have changed or gone by then.
  auto job = [&jobs](std::string path, std::function<std::vector<uint8_t>()> make) {
    jobs.emplace_back(std::move(path), std::move(make));
  };

  job("data/pic/font.png", [&] { return EncodePng(DrawFontPicture(*glyphs)); });
  const FigureFonts fonts{*labels, *captions};
  // A sheet with a cell the tool cannot name, or a peaceful character in
  // the enemies' colour, is not made.
  std::mutex sheetMutex;
  // Begins with the faults known without drawing; the sheet jobs add theirs under sheetMutex.
  // Either kind fails the build, but only once the pool has ended.
  std::vector<std::string> sheetFaults = UnnamedCellFaults();
  for (const SheetSpec& spec : StartupSheets())
    job(spec.path, [&fonts, &sheetMutex, &sheetFaults, spec] {
      Canvas c = DrawSheet(spec, fonts);
      const std::vector<std::string> faults = PeacefulCellFaults(c, spec.cells);
      if (!faults.empty()) {
        const std::lock_guard lock(sheetMutex);
        for (const std::string& f : faults) sheetFaults.push_back(spec.path + ": " + f);
        // An empty result also marks a failed job, but the fault list is looked at first and gives
        // the fuller message.
        return std::vector<uint8_t>{};
      }
      return spec.path.ends_with(".spd") ? Pack(spec.path, c) : EncodePng(c);
    });
  for (int n = 1; n <= kChipSets; ++n) {
    job("data/pic/chip" + std::to_string(n) + ".png", [&, n] { return EncodePng(DrawChipSet(n, *labels)); });
    job("data/pic/bg" + std::to_string(n) + ".png", [n] { return EncodePng(DrawBackground(n)); });
  }
  job("data/pic/bg11.png", [] { return EncodePng(DrawBackground(11)); });
  job("data/pic/bg13.png", [] { return EncodePng(DrawBackground(13)); });
  job("data/pic/bg11b.png", [] {
    // Tiled 64 times each way over the chip-set-10 backdrop: a star field tile.
    Canvas c(64, 64, {0, 0, 0, 0});
    c.FillCircle(12, 20, 1.5, {200, 220, 255, 200});
    c.FillCircle(44, 8, 1, {255, 255, 255, 160});
    c.FillCircle(36, 48, 2, {180, 200, 255, 220});
    return EncodePng(c);
  });
  for (int n = 1; n <= 5; ++n) {
    const std::string path = "data/pic/ed" + std::to_string(n) + ".spd";
    job(path, [&, n, path] { return Pack(path, DrawEndingPicture(n)); });
  }
  job("data/pic/ed6.spd", [&] { return Pack("data/pic/ed6.spd", DrawScenePicture(1024, 1024, 0.6)); });
  for (const char* variant : {"b", "c", "d"}) {
    const std::string path = std::string("data/pic/ed6") + variant + ".spd";
    // The letter shifts the last argument: b gives 0.6, c 0.7 and d 0.8.
    job(path, [&, path, variant] { return Pack(path, DrawScenePicture(1024, 1024, 0.6 + 0.1 * (variant[0] - 'b'))); });
  }
  // Screen-shaped, wide and tall by turns, so the gallery's fit shows.
  for (int n = 0; n < kGalleryPictures; ++n) {
    const std::string path = "data/gallery/" + std::to_string(n) + ".spd";
    constexpr int kSizes[3][2] = {{640, 480}, {960, 400}, {480, 720}};
    // The sizes repeat every three pictures: n = 4 is 960 by 400, with 0.148 as its last argument.
    const int w = kSizes[n % 3][0], h = kSizes[n % 3][1];
    job(path, [&, n, path, w, h] { return Pack(path, DrawScenePicture(w, h, 0.037 * n)); });
  }
  for (const EffectName& e : EffectNames())
    job("data/se/" + std::string(e.name), [e] { return MakeWaveFile(MakeEffect(e.name)); });
  for (const MusicTrack& t : *tracks)
    job("data/bgm/" + t.name, [t] { return EncodeOggVorbis(RenderMusic(t), 2, kMusicRate, 0.0f); });
  job("data/map/l3.lbd", [] { return MakeLifePatternFile(StandInLifePattern()); });

  // Story scripts: every name of the list, in both languages.
  std::vector<std::string> errors;
  const auto names = ReadNameList(assets / "story_names.txt");
  if (names.empty()) {
    error = "assets/story_names.txt lists no scripts";
    return false;
  }
  // Faults are gathered over both folders, so one run names each script that is missing or does
  // not compile.
  for (const char* folder : {"story", "story_e"})
    for (const std::string& name : names) {
      const fs::path source = assets / folder / (name + ".txt");
      if (!fs::exists(source)) {
        errors.push_back(source.string() + " is missing");
        continue;
      }
      std::string why;
      auto bytes = CompileStoryScript(name, ReadText(source), &why);
      if (!bytes)
        errors.push_back(std::string(folder) + "/" + why);
      else
        files.push_back({std::string("data/") + folder + "/" + name, std::move(*bytes)});
    }
  if (!errors.empty()) {
    for (const auto& e : errors) error += e + "\n";
    return false;
  }

  // Room maps: every assets/rooms/<id>.txt.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(assets / "rooms", ec)) {
    if (entry.path().extension() != ".txt") continue;
    const std::string stem = entry.path().stem().string();
    // At most four digits, so std::stoi below can neither throw nor overflow. The output keeps the
    // stem as written: 012.txt becomes 012.maq, compiled with id 12.
    if (stem.empty() || stem.size() > 4 || stem.find_first_not_of("0123456789") != std::string::npos) {
      errors.push_back(entry.path().string() + ": the name is not a room id");
      continue;
    }
    std::string why;
    auto map = ParseRoomText(ReadText(entry.path()), &why);
    if (!map)
      errors.push_back(entry.path().string() + ": " + why);
    else
      files.push_back({"data/map/" + stem + ".maq", CompileRoomMap(std::stoi(stem), *map)});
  }
  // A rooms folder that cannot be opened makes the loop run zero times, so the failure shows only
  // here.
  if (ec) errors.push_back((assets / "rooms").string() + ": " + ec.message());
  if (!errors.empty()) {
    for (const auto& e : errors) error += e + "\n";
    return false;
  }

  // One slot for each job, sized up front: a worker writes only the slots whose index it drew from
  // next, so the results need no lock.
  std::vector<std::vector<uint8_t>> results(jobs.size());
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) results[i] = jobs[i].second();
  };
  std::vector<std::thread> pool;
  // The calling thread works as well, so the count starts at 1: threads = 4 starts three more,
  // while 0 or 1 starts none.
  for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
  worker();
  // Past this point no worker is left, so sheetFaults and results are read without the mutex.
  for (auto& t : pool) t.join();
  if (!sheetFaults.empty()) {
    for (const auto& f : sheetFaults) error += f + "\n";
    return false;
  }
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (results[i].empty()) {
      error = "could not make " + jobs[i].first;
      return false;
    }
    files.push_back({jobs[i].first, std::move(results[i])});
  }
  // Scripts and maps were added before the job results; sorting gives one order whatever the
  // source of a file and the order of the directory listing.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  return true;
}

}  // namespace makedata
