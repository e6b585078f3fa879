#pragma once
// The engine's graphics record and the device around it.
//
// One global GraphicsSystem, `Graphics`, holds every table and device object;
// callers pass slot indices, never objects. The game sets the counts before
// CreateGraphicsDevice; the tables keep their sizes until ReleaseGraphics, and
// indices into them are the caller's to get right. Results are the device's
// 32-bit codes: negative = failure, E_FAIL where the engine finds the fault.
// Main thread only.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/current_pos.h"
#include "engine/matrix.h"
#include "engine/sprite_vertex.h"
#include "platform/gfx.h"
#include "platform/window.h"

namespace nobra {

constexpr int32_t E_FAIL = static_cast<int32_t>(0x80004005);

constexpr uint32_t kSpriteVertexFormat = 0x142;
constexpr uint32_t kSpriteVertexBytes = 4 * sizeof(SpriteVertex);  // per sprite

constexpr uint32_t kDefaultClearColor = 0xFF000040;
constexpr uint32_t kScreenWidth = 640;
constexpr uint32_t kScreenHeight = 480;

struct TextureSlot {
  platform::gfx::Texture texture = 0;  // 0 = empty
  uint32_t width = 0;
  uint32_t height = 0;
};

// The values last sent for ALPHABLENDENABLE, SRCBLEND, DESTBLEND, BLENDOP.
struct BlendCache {
  uint8_t alphaBlendOn = 0;
  uint32_t cachedSrcBlend = platform::gfx::kBlendOne;
  uint32_t cachedDstBlend = platform::gfx::kBlendZero;
  uint32_t cachedBlendOp = platform::gfx::kBlendOpAdd;
};

constexpr int32_t kNoFont = -1;

// The line object's settings (SetLineWidth).
struct LineDrawer {
  float width = 1.0f;
  bool antialias = false;
};

struct GraphicsSystem {
  uint32_t textureSlotCount = 16;
  uint32_t spriteDefCount = 256;
  uint32_t spriteCount = 256;
  uint32_t fontCount = 4;
  uint32_t renderTargetCount = 3;  // surface 0 is the back buffer

  TextureSlot fontSlot;
  float fontCell[2] = {};
  float fontAdvance = 0.0f;
  float fontHeight = 0.0f;

  uint32_t screenSize[2] = {kScreenWidth, kScreenHeight};
  uint32_t backBufferSize[2] = {};
  uint32_t renderTargetMin = 1024;
  uint32_t renderTargetSize = 1024;  // the depth surface's side
  uint32_t colorKey = 0;

  Matrix viewMatrix = identityMatrix();

  bool direct3D = false;  // the graphics service is open (OpenGraphics)
  bool device = false;
  LineDrawer lineDrawer;
  std::vector<int32_t> fonts;  // fontCount system fonts; kNoFont = none
  std::vector<platform::gfx::Surface> surfaces;
  platform::gfx::VertexBuffer spriteVertexBuffer = 0;
  uint32_t depthSurface = 0;
  std::vector<TextureSlot> textureSlots;

  TextureSlot* boundTexture = nullptr;
  BlendCache blendCache;

  // The game's window procedure, for the message a reset attempt takes.
  void (*dispatchMessage)(const platform::window::Message&) = nullptr;
};

extern GraphicsSystem Graphics;

void InitGraphicsDefaults();
// Opens the graphics service (sets `direct3D`); false when there is no window.
bool OpenGraphics();
// format 0 = windowed (the back buffer takes the desktop's format).
int32_t CreateGraphicsDevice(uint32_t format, uint32_t behaviorFlags, uint32_t width, uint32_t height);
int32_t ResetGraphicsDevice(uint32_t format, uint32_t width, uint32_t height);
void ReleaseGraphics();
// At exit, after the last frame: ReleaseGraphics, then the font picture.
void DestroyGraphicsSystem();

// The largest picture file read (a guard against reading any file whole).
constexpr uint64_t kMaxPictureBytes = 64u << 20;

// Paths are game paths (platform::files); mipLevels 0 = full chain.
int32_t LoadTextureFile(TextureSlot& slot, std::string_view path, uint32_t colorKey, uint32_t mipLevels);
int32_t LoadTextureMemory(TextureSlot& slot, const void* data, uint32_t size, uint32_t colorKey, uint32_t mipLevels);
void ReleaseTexture(TextureSlot& slot);

// A picture decoded ahead of its texture, so that decoding can run on other
// threads while the device stays on the main one. DecodePicture touches no
// engine state and may run on any thread.
struct DecodedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};
bool DecodePicture(std::span<const uint8_t> bytes, DecodedPicture& out);
// LoadTextureMemory for a picture already decoded (the colour key is applied
// here); the picture's pixels are consumed.
int32_t LoadTextureDecoded(TextureSlot& slot, DecodedPicture& picture, uint32_t colorKey, uint32_t mipLevels);

int32_t ClearScreen(uint32_t color);
int32_t ClearScreenDefault();
int32_t ResetViewTransform();
void GetViewMatrix(Matrix& out);
Matrix& MakeScreenProjection(Matrix& out);
void SetBlendPreset(int preset);
void SetBlendStates(uint32_t src, uint32_t dst, uint32_t op);
void SetTextureFilter(uint32_t filter);
int32_t SetViewportDepth(float minZ, float maxZ);
int32_t Begin2D(uint32_t magFilter, uint32_t minFilter);

// Smallest power of two >= max(width, height, minimum).
uint32_t DepthSurfaceSize(uint32_t width, uint32_t height, uint32_t minimum);

// Through the blend cache: the sprite passes' factor pair, sent without
// touching ALPHABLENDENABLE or BLENDOP.
void SetBlendFactors(uint32_t src, uint32_t dst);
// ALPHABLENDENABLE sent directly, the cache kept in step.
void SetAlphaBlendEnable(bool on);
// Binds the slot's texture (nullptr or an empty slot: none) unless it is
// `boundTexture` already.
void BindTextureSlot(TextureSlot* slot);
void SetDeviceTransform(platform::gfx::TransformKind kind, const Matrix& matrix);

// Device calls the scenes make directly.
void BeginScene();
void EndScene();
// Never reports a lost device.
int32_t Present();
// Surface index into `surfaces` (0 = back buffer); the viewport becomes the
// whole target.
int32_t SetRenderTarget(uint32_t surface);
int32_t ClearTarget(uint32_t flags, uint32_t color, float z, uint32_t stencil);

}  // namespace nobra
