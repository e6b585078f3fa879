// Stand-ins for the text module's operations until it lands: they draw
// nothing. Deleted when the text module is merged.
#include <string_view>

#include "engine/text.h"

namespace nobra {

int32_t CreateFonts(int32_t) { return 0; }
void ReleaseSystemFonts() {}
void BeginTextBatch() {}
void EndTextBatch() {}

int32_t DrawBitmapText(std::string_view, uint32_t, bool, float, std::optional<Vec2>) { return 0; }
void DrawFontText(int32_t, std::u16string_view, uint32_t) {}
void DrawFontTextRect(int32_t, std::u16string_view, uint32_t, TextRect, uint32_t) {}
void FillScreenRect(TextRect, uint32_t) {}
void FillWorldRect(TextRect, uint32_t) {}
void DrawColorStrip(const ColorVertex*, uint32_t) {}
void DrawPolyline(const LinePoint*, uint32_t, uint32_t) {}
void SetLineWidth(float) {}

}  // namespace nobra
