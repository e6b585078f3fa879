#pragma once
// Builds the whole stand-in data set from the asset sources.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace makedata {

struct BuiltFile {
  std::string path;  // relative to the output folder, e.g. "data/se/_hit.wav"
  std::vector<uint8_t> bytes;
};

// Every file of the data set; false (and the reason) when an asset is
// missing or malformed. Work is spread over `threads` threads.
bool BuildDataSet(const std::filesystem::path& assets, std::vector<BuiltFile>& files, std::string& error,
                  unsigned threads);

// The 50-byte container key of a file, derived from its name so builds are
// repeatable.
std::vector<uint8_t> ContainerKey(const std::string& name);

// The story script names listed in assets/story_names.txt.
std::vector<std::string> ReadNameList(const std::filesystem::path& file);

}  // namespace makedata
