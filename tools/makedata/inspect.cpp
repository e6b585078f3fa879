#include "tools/makedata/inspect.h"
#include "tools/makedata/save_dump.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "core/map/map_file.h"
#include "core/resources/base_textures.h"
#include "core/resources/picture_container.h"
#include "core/resources/texture_slots.h"
#include "engine/ogg_decoder.h"
#include "tools/makedata/canvas.h"
#include "tools/makedata/ending_check.h"
#include "tools/makedata/life_board.h"
#include "tools/makedata/room_map_file.h"
#include "tools/makedata/room_text.h"
#include "tools/makedata/sheet_check.h"
#include "tools/makedata/story_build.h"
#include "tools/makedata/wave_file.h"
#include "tools/roomcheck/look_alikes.h"
#include "tools/roomcheck/object_cells.h"
#include "tools/roomcheck/reach_rule.h"
#include "tools/roomcheck/room_arrivals.h"

namespace makedata {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

struct MemoryStream {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
};

size_t ReadMemory(void* ptr, size_t size, size_t count, void* source) {
  auto* m = static_cast<MemoryStream*>(source);
  const size_t n = std::min(size * count, m->bytes.size() - m->pos);
  std::memcpy(ptr, m->bytes.data() + m->pos, n);
  m->pos += n;
  return size ? n / size : 0;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemoryStream*>(source);
  const auto size = static_cast<ogg_int64_t>(m->bytes.size());
  ogg_int64_t to = whence == SEEK_SET   ? offset
                   : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos) + offset
                                        : size + offset;
  if (to < 0 || to > size) return -1;
  m->pos = static_cast<size_t>(to);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->pos); }

// The check reads what the music decoder reads: the links it may go on
// into, or the first link alone when the library refuses the chain.
std::span<const uint8_t> OggRun(std::span<const uint8_t> bytes, bool wholeChain) {
  if (bytes.empty()) return bytes;
  std::FILE* file = fmemopen(const_cast<uint8_t*>(bytes.data()), bytes.size(), "rb");
  if (file == nullptr) return {};
  const nobra::OggLinks links = nobra::ScanOggLinks(file);
  std::fclose(file);
  const int64_t length = wholeChain ? links.allLinks : links.firstLink;
  return bytes.first(static_cast<size_t>(std::clamp<int64_t>(length, 0, static_cast<int64_t>(bytes.size()))));
}

bool CheckOgg(std::span<const uint8_t> file, std::string& message) {
  OggVorbis_File vf;
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  MemoryStream whole{OggRun(file, true)};
  MemoryStream first{OggRun(file, false)};
  std::span<const uint8_t> bytes = whole.bytes;
  if (ov_open_callbacks(&whole, &vf, nullptr, 0, callbacks) != 0) {
    bytes = first.bytes;
    if (first.bytes.size() == whole.bytes.size() || ov_open_callbacks(&first, &vf, nullptr, 0, callbacks) != 0) {
      message = "not an Ogg Vorbis stream";
      return false;
    }
  }
  const vorbis_info* info = ov_info(&vf, -1);
  const double seconds = ov_time_total(&vf, -1);
  long total = 0;
  char buffer[8192];
  int section = 0;
  bool ok = true;
  for (;;) {
    const long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (n == 0) break;
    if (n < 0) {
      ok = false;
      break;
    }
    total += n;
  }
  message = ok ? "Ogg Vorbis, " + std::to_string(info->channels) + " channels, " + std::to_string(info->rate) +
                     " Hz, " + std::to_string(seconds) + " s"
               : "Ogg Vorbis stream with a damaged packet";
  if (bytes.size() < file.size())
    message += ", " + std::to_string(file.size() - bytes.size()) + " bytes after the links it plays never played";
  ov_clear(&vf);
  return ok && total > 0;
}

const char* MapFileProblem(MapFileStatus status) {
  switch (status) {
    case MapFileStatus::kOk:
      return "";
    case MapFileStatus::kTooShort:
      return "shorter than its key";
    case MapFileStatus::kTooLong:
      return "body longer than 81920 bytes";
    case MapFileStatus::kBadSize:
      return "columns or rows outside 1..128, or no whole header";
    case MapFileStatus::kMissingCells:
      return "body ends before the last cell";
    case MapFileStatus::kTooManyChips:
      return "more than 4000 chips in a layer";
  }
  return "unknown problem";
}

// The record of a room map file, or the reason it is refused.
std::optional<MapFileRecord> ReadRoomMap(std::span<const uint8_t> bytes, std::string& message) {
  MapFileRecord record;
  if (const MapFileStatus status = ReadMapFile(bytes, record); status != MapFileStatus::kOk) {
    message = std::string("room map: ") + MapFileProblem(status);
    return std::nullopt;
  }
  int front = 0, back = 0;
  for (const MapCell& c : record.cells) {
    front += c.front != 0 || c.type != 0;
    back += c.back != 0;
  }
  message = "room map " + std::to_string(record.columns) + " x " + std::to_string(record.rows) + ", chip set " +
            std::to_string(record.chipSet) + ", " + std::to_string(front) + " front and " + std::to_string(back) +
            " back chips";
  return record;
}

// The room a map file is named for ("507.maq"), or -1.
int RoomOfMapPath(const std::string& path) {
  const std::string stem = std::filesystem::path(path).stem().string();
  if (stem.empty() || stem.size() > 4 || !std::all_of(stem.begin(), stem.end(), ::isdigit)) return -1;
  const int room = std::stoi(stem);
  const std::vector<int> rooms = roomcheck::GameRooms();
  return std::find(rooms.begin(), rooms.end(), room) != rooms.end() ? room : -1;
}

// The ways in a room's map is held to, from the rooms' set-ups run on the
// maps of its folder. Checking one map builds only the rooms that may lead
// into its room, a few of the game's; a second room of the same folder (a
// data set checked in one run) has every room built, once, for the rest.
const roomcheck::ArrivalSurvey& SurveyFor(const std::filesystem::path& folder, int room) {
  struct FolderSurveys {
    int room = -1;
    roomcheck::ArrivalSurvey intoRoom;
    std::optional<roomcheck::ArrivalSurvey> all;
  };
  static std::map<std::filesystem::path, FolderSurveys> surveys;
  FolderSurveys& s = surveys[folder];
  if (s.all) return *s.all;
  if (s.room < 0) {
    s.intoRoom = roomcheck::SurveyArrivals(folder, room);
    s.room = room;
  }
  if (s.room == room) return s.intoRoom;
  s.all = roomcheck::SurveyArrivals(folder);
  return *s.all;
}

// A room's map must let the player stand wherever a door, warp or save point
// of the game puts him in it. The ways in come from the rooms' set-ups, run
// on the maps of the same folder (rows may follow the ring's size).
bool CheckArrivals(const std::string& path, int room, const MapFileRecord& map, MapCheck depth, std::string& message) {
  const roomcheck::ArrivalSurvey& survey = SurveyFor(std::filesystem::path(path).parent_path(), room);
  const std::vector<std::string> faults = roomcheck::RoomMapFaults(room, map, survey);
  if (!faults.empty()) {
    message += "; where the player cannot stand:";
    for (const std::string& f : faults) message += "\n  " + f;
    return false;
  }
  const size_t ways = roomcheck::ArrivalsInto(survey.arrivals, room).size();
  message += ", " + std::to_string(ways) + (ways == 1 ? " way" : " ways") + " in";
  if (depth == MapCheck::kStanding) return true;
  // Standing where he lands is not enough: from there he must get on foot
  // to every way out.
  const std::vector<std::string> unreached = roomcheck::RoomReachFaults(room, map, survey);
  if (!unreached.empty()) {
    message += "; what a player on foot cannot reach:";
    for (const std::string& f : unreached) message += "\n  " + f;
  }
  // Nor is a room whose enemies, switches and candles the map buries.
  const std::vector<std::string> buried = roomcheck::ObjectCellFaults(room, map, survey);
  if (!buried.empty()) {
    message += "; what the map keeps from acting:";
    for (const std::string& f : buried) message += "\n  " + f;
  }
  return unreached.empty() && buried.empty();
}

// Any map, a room's or not, must show where the player may stand: no cell
// that holds him is drawn like one that lets him fall, and no block a blow
// opens looks closed while it stands open.
bool CheckLooks(const MapFileRecord& map, std::string& message) {
  const std::vector<std::string> alike = roomcheck::LookAlikeFaults(map);
  const std::vector<std::string> unseen = roomcheck::UnseenOpeningFaults(map);
  if (!alike.empty()) message += "; where he cannot tell a floor from a fall:";
  for (const std::string& f : alike) message += "\n  " + f;
  if (!unseen.empty()) message += "; where he cannot see a block stand open:";
  for (const std::string& f : unseen) message += "\n  " + f;
  return alike.empty() && unseen.empty();
}

// A start-up picture ("data/pic/common.spd") is also held to the sprite
// table: its size, the layout of the cells cut from it, a named picture for
// every cell, the story characters' colour on the peaceful characters and,
// for the common picture, the colours of the colour kinds. Faults go into
// `message`.
bool CheckStartupPicture(const std::string& name, const Canvas& c, std::string& message) {
  for (const BaseTexture& t : BaseTextures()) {
    if (t.path == nullptr || Lower(std::filesystem::path(t.path).filename().string()) != name) continue;
    const std::optional<SheetSize> size = SheetSizeOf(t.slot);
    if (!size) return true;
    std::vector<std::string> faults;
    if (c.width != size->width || c.height != size->height)
      faults.push_back("the game cuts it as " + std::to_string(size->width) + " x " + std::to_string(size->height));
    for (const std::string& f : SheetLayoutFaults())
      if (f.starts_with("picture " + std::to_string(t.slot) + ":")) faults.push_back(f);
    for (const std::string& f : UnnamedCellFaults())
      if (f.starts_with("picture " + std::to_string(t.slot) + ":")) faults.push_back(f);
    if (t.slot == kSlotCommon)
      for (const std::string& f : ColourKindFaults(c)) faults.push_back(f);
    for (const std::string& f : PeacefulCellFaults(t.slot, c)) faults.push_back(f);
    for (const std::string& f : faults) message += "\n  " + f;
    return faults.empty();
  }
  return true;
}

// The picture of an ending of the roll ("ed2.spd") is held to the texts the
// ending writes over it.
bool CheckEndingPicture(const std::string& name, const Canvas& c, std::string& message) {
  const std::optional<int> ending = RolledEndingOfPicture(name);
  if (!ending) return true;
  const std::vector<std::string> faults = EndingTextFaults(*ending, c);
  for (const std::string& f : faults) message += "\n  " + f;
  return faults.empty();
}

}  // namespace

bool IsSaveFile(const std::string& path) { return Lower(std::filesystem::path(path).extension().string()) == ".sav"; }

FileKind KindOfPath(const std::string& path) {
  const std::string lower = Lower(path);
  const std::string ext = std::filesystem::path(lower).extension().string();
  if (ext == ".png") return FileKind::kPicture;
  if (ext == ".spd") return FileKind::kContainer;
  if (ext == ".lbd") return FileKind::kLifePattern;
  if (ext == ".wav") return FileKind::kWave;
  if (ext == ".ogg") return FileKind::kOgg;
  if (ext == ".maq") return FileKind::kRoomMap;
  const std::string folder = std::filesystem::path(lower).parent_path().filename().string();
  if (ext == ".sty" || folder == "story" || folder == "story_e") return FileKind::kStory;
  return FileKind::kUnknown;
}

bool CheckFile(const std::string& path, std::span<const uint8_t> bytes, std::string& message, MapCheck depth) {
  const std::string name = std::filesystem::path(path).filename().string();
  if (IsSaveFile(path)) {
    std::string error;
    bool ok = datatool::dumpSaveFile(datatool::saveKindOf(path, bytes.size()), bytes, &error).has_value();
    message = ok ? "intact" : "damaged: " + error;
    return ok;
  }
  switch (KindOfPath(path)) {
    case FileKind::kPicture: {
      auto c = DecodePng(bytes);
      message = c ? "PNG " + std::to_string(c->width) + " x " + std::to_string(c->height) : "PNG does not decode";
      return c.has_value() && CheckStartupPicture(Lower(name), *c, message);
    }
    case FileKind::kContainer: {
      auto image = UnpackPictureContainer(bytes);
      if (!image) {
        message = "container shorter than its key or larger than the picture buffer";
        return false;
      }
      auto c = DecodePng(*image);
      message = c ? "container of a PNG " + std::to_string(c->width) + " x " + std::to_string(c->height)
                  : "container whose picture does not decode";
      return c.has_value() && CheckStartupPicture(Lower(name), *c, message) &&
             CheckEndingPicture(Lower(name), *c, message);
    }
    case FileKind::kStory: {
      std::string why;
      auto text = DecodeStoryScript(Lower(name), bytes, &why);
      if (!text) {
        message = "story script: " + why;
        return false;
      }
      // A NUL inside the text (or a plain file read as masked) ends it early.
      if (text->size() + 2 != bytes.size() / 2) {
        message = "story script ends early at unit " + std::to_string(text->size() + 1);
        return false;
      }
      message = "story script, " + std::to_string(text->size()) + " units" +
                (IsMaskedStoryName(Lower(name)) ? ", masked" : "");
      return true;
    }
    case FileKind::kLifePattern: {
      std::string why;
      auto p = ReadLifePatternFile(bytes, &why);
      message = p ? "Life pattern " + std::to_string(p->width) + " x " + std::to_string(p->height) + " at (" +
                        std::to_string(p->column) + ", " + std::to_string(p->row) + ")"
                  : "Life pattern: " + why;
      return p.has_value();
    }
    case FileKind::kWave: {
      std::string why;
      auto w = ReadWaveFile(bytes, &why);
      message = w ? "WAVE PCM" + std::to_string(w->bitsPerSample) + ", " + std::to_string(w->channels) + " channels, " +
                        std::to_string(w->sampleRate) + " Hz, " +
                        std::to_string(w->samples.size() / static_cast<size_t>(w->channels)) + " frames"
                  : "WAVE: " + why;
      return w.has_value();
    }
    case FileKind::kOgg:
      return CheckOgg(bytes, message);
    case FileKind::kRoomMap: {
      const std::optional<MapFileRecord> map = ReadRoomMap(bytes, message);
      if (!map) return false;
      const int room = RoomOfMapPath(path);
      const bool ways = room < 0 || CheckArrivals(path, room, *map, depth, message);
      const bool looks = CheckLooks(*map, message);
      return ways && looks;
    }
    case FileKind::kUnknown:
      break;
  }
  message = "unknown kind of file";
  return false;
}

bool DumpFile(const std::string& path, std::span<const uint8_t> bytes, std::string& text,
              const std::string& pictureOut) {
  if (IsSaveFile(path)) {
    std::string error;
    auto fields = datatool::dumpSaveFile(datatool::saveKindOf(path, bytes.size()), bytes, &error);
    text = fields ? *fields : "damaged: " + error + "\n";
    return fields.has_value();
  }
  std::string summary;
  // A map shows as it stands, whether or not the ways into it hold.
  const bool ok = KindOfPath(path) == FileKind::kRoomMap ? ReadRoomMap(bytes, summary).has_value()
                                                         : CheckFile(path, bytes, summary);
  text = summary + "\n";
  if (!ok) return false;
  const std::string name = Lower(std::filesystem::path(path).filename().string());
  switch (KindOfPath(path)) {
    case FileKind::kStory:
      text += Utf16ToUtf8(*DecodeStoryScript(name, bytes)) + "\n";
      break;
    case FileKind::kLifePattern: {
      auto p = ReadLifePatternFile(bytes);
      for (int r = 0; r < p->height; ++r) {
        for (int c = 0; c < p->width; ++c) text += p->cells[static_cast<size_t>(r * p->width + c)] ? '#' : '.';
        text += '\n';
      }
      break;
    }
    case FileKind::kRoomMap: {
      std::string summary;
      text += FormatRoomText(ToRoomMap(*ReadRoomMap(bytes, summary)));
      break;
    }
    case FileKind::kContainer:
      if (!pictureOut.empty()) {
        const auto image = UnpackPictureContainer(bytes);
        std::FILE* out = std::fopen(pictureOut.c_str(), "wb");
        int why = out == nullptr ? errno : 0;
        if (out != nullptr) {
          if (std::fwrite(image->data(), 1, image->size(), out) != image->size()) why = errno != 0 ? errno : EIO;
          if (std::fclose(out) != 0 && why == 0) why = errno != 0 ? errno : EIO;
        }
        if (why != 0) {
          text += "cannot write " + pictureOut + ": " + std::strerror(why) + "\n";
          return false;
        }
        text += "picture written to " + pictureOut + "\n";
      }
      break;
    default:
      break;
  }
  return true;
}

}  // namespace makedata
