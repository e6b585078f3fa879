#pragma once
// Installed faces for a requested face name, through fontconfig.
//
// The name is matched the way the desktop matches it (aliases, language,
// then the generic sans face), but a face is offered only when its character
// map has every character of the probe: a name that no installed face
// carries must not end on a face that draws boxes. Where no face has them
// all, the faces that have some can be asked for, to draw what they can.
#include <string>
#include <string_view>
#include <vector>

namespace platform::font {

struct FaceCandidate {
  std::string file;
  int index = 0;
  int covered = 0;  // characters of the probe its character map has
};

class FontResolver {
 public:
  FontResolver();
  ~FontResolver();
  FontResolver(const FontResolver&) = delete;
  FontResolver& operator=(const FontResolver&) = delete;

  bool ready() const { return config_ != nullptr; }

  // Scalable regular faces covering the probe, nearest to the name first.
  // lang is an RFC 3066 tag ("ja") or empty. With `whole` false, faces that
  // have any of the probe's characters, those that have most first.
  std::vector<FaceCandidate> candidates(std::string_view familyUtf8, std::u32string_view probe, std::string_view lang,
                                        bool whole = true) const;

 private:
  void* config_ = nullptr;  // FcConfig
};

}  // namespace platform::font
