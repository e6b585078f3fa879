#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/savedata/import_mark.h"

// The input as the mark "_import.txt": a mark that parses is written back
// as the same text, so a start and the next read it alike.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<ImportMark> mark = ParseImportMark(std::span(data, size));
  if (!mark) return 0;
  const std::string text = FormatImportMark(*mark);
  const std::optional<ImportMark> again =
      ParseImportMark(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  if (!again || !(*again == *mark)) std::abort();
  return 0;
}
