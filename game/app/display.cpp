/*
 * Opens, resets and closes the game's window and drawing device. SetClientSize turns a window mode
 * into clientWidth and clientHeight, which size both the window and the back buffer, while the
 * logical screen keeps one fixed size. CreateMainWindow has to run before InitDirect3D, which uses
 * the size it left behind. ResetDisplay applies a new mode to the open window and device, and
 * ReleaseDisplay takes everything down.
 */
#include "game/app/display.h"

#include "game/app/window_icon.h"

#include "core/map/map_data.h"
#include "core/resources/base_textures.h"
#include "core/savedata/config_data.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/text.h"

int32_t clientWidth = 640;
int32_t clientHeight = 480;

namespace {

constexpr WindowModeSize kWindowModes[kWindowModeCount] = {
    {640, 480, true}, {640, 480, false}, {800, 600, false}, {1024, 768, false}, {1280, 960, false},
};
constexpr int32_t kFallbackWindowMode = 1;

// Bottom edge of the loading line: the last rows of the logical screen.
constexpr int32_t kNowLoadingBottom = 475;

constexpr uint32_t kFormatX8R8G8B8 = 22;
constexpr uint32_t kHardwareVertexProcessing = 0x40;
constexpr uint32_t kSoftwareVertexProcessing = 0x20;

// The game's table sizes, in place before the device exists.
void SetGameCapacities() {
  nobra::GraphicsSystem& g = nobra::Graphics;
  g.textureSlotCount = 16;
  g.spriteDefCount = 1600;
  g.spriteCount = 7500;
  g.fontCount = 4;
  g.renderTargetCount = 3;  // back buffer and two render-target textures
  g.renderTargetMin = 1024;
}

void SetLogicalScreen() {
  nobra::Graphics.screenSize[0] = nobra::kScreenWidth;
  nobra::Graphics.screenSize[1] = nobra::kScreenHeight;
}

void SetClientSize(int32_t mode) {
  WindowModeSize size = WindowModeOf(mode);
  clientWidth = size.width;
  clientHeight = size.height;
}

uint32_t BackBufferFormat(int32_t mode) { return WindowModeOf(mode).fullScreen ? kFormatX8R8G8B8 : 0; }

}  // namespace

// A mode outside 0 to 4, such as -1 or 7, becomes 1, the 640 by 480 window.
WindowModeSize WindowModeOf(int32_t mode) {
  if (mode < 0 || mode >= kWindowModeCount) mode = kFallbackWindowMode;
  return kWindowModes[mode];
}

int32_t CreateMainWindow(int32_t mode) {
  SetClientSize(mode);
  // The platform window is made with an exact client area, centred on the
  // desktop's work area, so no frame measuring is needed.
  if (!platform::window::create("Morvetalna", clientWidth, clientHeight, WindowModeOf(mode).fullScreen))
    return nobra::E_FAIL;
  platform::window::setIcons(LargeWindowIcon(), SmallWindowIcon());
  return 0;
}

int32_t InitDirect3D() {
  // Table sizes are set only while there is no device, so a call with one open leaves them alone.
  if (!nobra::Graphics.device) SetGameCapacities();
  nobra::Graphics.dispatchMessage = WndProc;
  if (!nobra::OpenGraphics()) return nobra::E_FAIL;
  const int32_t mode = ConfigData.windowMode;
  const uint32_t format = BackBufferFormat(mode);
  const uint32_t w = static_cast<uint32_t>(clientWidth), h = static_cast<uint32_t>(clientHeight);
  // The software attempt runs only when the hardware one returns a negative code; start-up fails
  // here when both do.
  if (nobra::CreateGraphicsDevice(format, kHardwareVertexProcessing, w, h) < 0 &&
      nobra::CreateGraphicsDevice(format, kSoftwareVertexProcessing, w, h) < 0)
    return nobra::E_FAIL;
  if (WindowModeOf(mode).fullScreen) platform::window::showCursor(false);
  SetLogicalScreen();
  nobra::CreateFonts(ConfigData.language);
  if (!gameMap.CreateVertexBuffer()) return nobra::E_FAIL;
  return 0;
}

bool ResetDisplay(int32_t mode) {
  if (nobra::Graphics.blendCache.alphaBlendOn) nobra::SetAlphaBlendEnable(false);
  nobra::ShutdownInput();
  nobra::InitPad();
  nobra::InitKeyboard();
  // The pad and keyboard have just been started afresh, so the key settings are applied again.
  ApplyKeyConfig(ConfigData);

  SetClientSize(mode);
  const bool fullScreen = WindowModeOf(mode).fullScreen;
  // The back buffer follows the window, so the window takes its new size
  // before the device is reset.
  platform::window::setMode(clientWidth, clientHeight, fullScreen);
  platform::window::showCursor(!fullScreen);
  // Device buffers do not survive a reset.
  gameMap.ReleaseVertexBuffer();
  if (nobra::ResetGraphicsDevice(BackBufferFormat(mode), static_cast<uint32_t>(clientWidth),
                                 static_cast<uint32_t>(clientHeight)) < 0)
    return false;

  // From here on the state around the new back buffer is rebuilt: vertex buffer, base textures,
  // blending, line width and fonts.
  SetLogicalScreen();
  gameMap.CreateVertexBuffer();
  if (LoadBaseTextures() < 0) return false;
  nobra::SetAlphaBlendEnable(true);
  nobra::SetLineWidth(1.0f);
  nobra::CreateFonts(ConfigData.language);
  return true;
}

void WndProc(const platform::window::Message& message) {
  using platform::window::Msg;
  // Close only destroys the window; the quit is posted when the Destroy message arrives.
  if (message.kind == Msg::Destroy) platform::window::postQuit(0);
  if (message.kind == Msg::Close) platform::window::destroy();
}

// Draws and presents a complete frame of its own, so it belongs outside any other BeginScene and
// EndScene pair.
void DrawNowLoading() {
  namespace gfx = platform::gfx;
  if (!nobra::Graphics.surfaces.empty()) nobra::SetRenderTarget(0);
  nobra::ClearTarget(gfx::kClearTarget | gfx::kClearZBuffer, 0, 1.0f, 0);
  nobra::BeginScene();
  nobra::BeginTextBatch();
  nobra::Begin2D(gfx::kFilterLinear, gfx::kFilterLinear);
  nobra::SetAlphaBlendEnable(true);
  nobra::SetBlendStates(gfx::kBlendSrcAlpha, gfx::kBlendInvSrcAlpha, gfx::kBlendOpAdd);
  // The rectangle has no size: DT_BOTTOM rests the text on row 475 and DT_NOCLIP lets it extend
  // beyond the empty area.
  const nobra::TextRect rect = {5, kNowLoadingBottom, 5, kNowLoadingBottom};
  nobra::DrawFontTextRect(0, u"Now Loading", 0xFFFFFFFF, rect, nobra::DT_NOCLIP | nobra::DT_BOTTOM);
  nobra::EndTextBatch();
  nobra::Graphics.boundTexture = nullptr;
  nobra::EndScene();
  nobra::Present();
}

void ReleaseDisplay() {
  // The vertex buffer and fonts go before the graphics system they were made with. The window goes
  // last, and only if it is still open, since WndProc may have destroyed it already.
  gameMap.ReleaseVertexBuffer();
  nobra::ReleaseSystemFonts();
  nobra::DestroyGraphicsSystem();
  if (platform::window::isOpen()) platform::window::destroy();
}
