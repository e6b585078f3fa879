/*
 * Keeps one global record in step with the graphics device: it creates, resets and releases the
 * device, fills texture slots and sends render states. OpenGraphics comes first, then
 * CreateGraphicsDevice, which sizes the tables and makes the depth surface, sprite vertex buffer
 * and render targets; a reset drops those objects and makes them again. Blend states and texture
 * binds pass through caches in the record, so code that changes them on the device directly must
 * update the record too.
 */
#include "engine/graphics.h"

#include <algorithm>
#include <optional>

#include "engine/sprite_draw_device.h"
#include "engine/text.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/image.h"

namespace nobra {

namespace gfx = platform::gfx;

GraphicsSystem Graphics;

namespace {

constexpr int kResetAttempts = 5;
constexpr uint32_t kResetWaitMs = 100;

struct BlendPreset {
  uint32_t src, dst, op;
};
// Preset 0 mixes by source alpha, 1 adds, 2 uses the subtract op, 3 gives dst x (src + src alpha),
// and 4 gives src x (1 - dst) + dst: with both at 0.5 that is 0.25 + 0.5 = 0.75.
constexpr BlendPreset kBlendPresets[5] = {
    {gfx::kBlendSrcAlpha, gfx::kBlendInvSrcAlpha, gfx::kBlendOpAdd},
    {gfx::kBlendSrcAlpha, gfx::kBlendOne, gfx::kBlendOpAdd},
    {gfx::kBlendSrcAlpha, gfx::kBlendOne, gfx::kBlendOpSubtract},
    {gfx::kBlendDestColor, gfx::kBlendSrcAlpha, gfx::kBlendOpAdd},
    {gfx::kBlendInvDestColor, gfx::kBlendOne, gfx::kBlendOpAdd},
};

void releaseSlotTextures() {
  for (TextureSlot& slot : Graphics.textureSlots) ReleaseTexture(slot);
}

// Handles are zeroed once released, so this also works after a creation that stopped halfway.
void releaseDeviceObjects() {
  ReleaseSystemFonts();
  releaseSlotTextures();
  // Surfaces from 1 up carry the same handles as their texture slots, released just above;
  // releasing them here as well would free them twice.
  for (gfx::Surface& s : Graphics.surfaces) s = 0;
  if (Graphics.spriteVertexBuffer != 0) gfx::releaseVertexBuffer(Graphics.spriteVertexBuffer);
  Graphics.spriteVertexBuffer = 0;
  if (Graphics.depthSurface != 0) gfx::releaseDepthSurface(Graphics.depthSurface);
  Graphics.depthSurface = 0;
}

// The objects that hang off the device, made at creation and after a reset.
int32_t createDeviceObjects(uint32_t width, uint32_t height) {
  GraphicsSystem& g = Graphics;
  g.renderTargetSize = DepthSurfaceSize(width, height, g.renderTargetMin);
  g.depthSurface = gfx::createDepthSurface(static_cast<int>(g.renderTargetSize));
  if (g.depthSurface == 0) return E_FAIL;
  g.spriteVertexBuffer = gfx::createVertexBuffer(size_t{g.spriteCount} * kSpriteVertexBytes);
  if (g.spriteVertexBuffer == 0) return E_FAIL;
  if (g.surfaces.empty()) return E_FAIL;
  g.surfaces[0] = gfx::kBackBuffer;
  for (uint32_t i = 1; i < g.renderTargetCount; ++i) {
    // Target i lives in texture slot i, so 3 targets take slots 1 and 2 and leave slot 0 for a
    // picture. More targets than slots fails here instead of indexing past the table.
    if (i >= g.textureSlots.size()) return E_FAIL;
    TextureSlot& slot = g.textureSlots[i];
    const int side = static_cast<int>(g.renderTargetMin);
    slot.texture = gfx::createRenderTarget(side, side);
    if (slot.texture == 0) return E_FAIL;
    slot.width = slot.height = g.renderTargetMin;
    g.surfaces[i] = slot.texture;
  }
  return 0;
}

// The slot is written only after the texture exists, so a failure leaves it as the caller emptied
// it. The key goes into the pixels before upload, and the recorded size is the one the texture
// reports, not the image's.
int32_t createFromImage(TextureSlot& slot, platform::image::Image& image, uint32_t colorKey, uint32_t mipLevels) {
  platform::image::applyColorKey(image, colorKey);
  const gfx::Texture texture = gfx::createTexture(image.width, image.height, static_cast<int>(mipLevels), image.rgba);
  if (texture == 0) return E_FAIL;
  int width = 0, height = 0;
  gfx::textureSize(texture, width, height);
  slot.texture = texture;
  slot.width = static_cast<uint32_t>(width);
  slot.height = static_cast<uint32_t>(height);
  return 0;
}

int32_t loadTexture(TextureSlot& slot, std::span<const uint8_t> bytes, uint32_t colorKey, uint32_t mipLevels) {
  platform::image::Image image;
  if (!platform::image::decode(bytes, image)) return E_FAIL;
  return createFromImage(slot, image, colorKey, mipLevels);
}

}  // namespace

// Replaces the whole record, counts included, and releases nothing, so it belongs before the game
// sets its counts and before a device exists.
void InitGraphicsDefaults() { Graphics = GraphicsSystem{}; }

bool OpenGraphics() {
  Graphics.direct3D = gfx::open();
  return Graphics.direct3D;
}

// Doubles from 1 until the need is met: with a minimum of 1024, 640 x 480 gives 1024 and 1280 x
// 720 gives 2048. Without the cap at 2^31 one more shift would make size 0 and the loop would
// never end.
uint32_t DepthSurfaceSize(uint32_t width, uint32_t height, uint32_t minimum) {
  uint32_t need = std::max({width, height, minimum});
  uint32_t size = 1;
  while (size < need && size < (1u << 31)) size <<= 1;
  return size;
}

// Needs OpenGraphics first. If an object fails at the end, the device stays marked as present and
// the handles made so far stay in the record, where ReleaseGraphics finds them.
int32_t CreateGraphicsDevice(uint32_t format, uint32_t behaviorFlags, uint32_t width, uint32_t height) {
  (void)behaviorFlags;
  GraphicsSystem& g = Graphics;
  if (!g.direct3D) return E_FAIL;
  g.screenSize[0] = g.backBufferSize[0] = width;
  g.screenSize[1] = g.backBufferSize[1] = height;
  gfx::PresentParams params{static_cast<int>(width), static_cast<int>(height), format == 0};
  if (!gfx::createDevice(params)) return E_FAIL;
  g.device = true;
  // createDeviceObjects indexes these tables, so they are sized first. The old binding is cleared
  // because it may point into the replaced slot table.
  g.surfaces.assign(g.renderTargetCount, 0);
  g.textureSlots.assign(g.textureSlotCount, TextureSlot{});
  g.fonts.assign(g.fontCount, kNoFont);
  g.boundTexture = nullptr;
  SetSpriteDrawDevice(&GraphicsSpriteDrawDevice());
  return createDeviceObjects(width, height);
}

// Empties every slot in textureSlots but refills only the render targets; the caller must load its
// pictures again.
int32_t ResetGraphicsDevice(uint32_t format, uint32_t width, uint32_t height) {
  GraphicsSystem& g = Graphics;
  if (!g.device) return E_FAIL;
  releaseDeviceObjects();
  g.screenSize[0] = g.backBufferSize[0] = width;
  g.screenSize[1] = g.backBufferSize[1] = height;
  gfx::PresentParams params{static_cast<int>(width), static_cast<int>(height), format == 0};
  bool reset = false;
  // Each attempt takes at most one window message and sleeps 100 ms before trying, so five
  // failures cost at least half a second. A quit message ends the attempts at once.
  for (int attempt = 0; attempt < kResetAttempts && !reset; ++attempt) {
    platform::window::Message message;
    if (platform::window::peekMessage(message)) {
      if (message.kind == platform::window::Msg::Quit) return E_FAIL;
      if (g.dispatchMessage != nullptr) g.dispatchMessage(message);
    }
    platform::clock::sleepMs(kResetWaitMs);
    reset = gfx::resetDevice(params);
  }
  if (!reset) return E_FAIL;
  // A reset device is back at its default states; the caches must say so.
  g.blendCache = BlendCache{};
  g.boundTexture = nullptr;
  return createDeviceObjects(width, height);
}

void ReleaseGraphics() {
  GraphicsSystem& g = Graphics;
  if (!g.direct3D) return;
  releaseDeviceObjects();
  if (&GetSpriteDrawDevice() == &GraphicsSpriteDrawDevice()) SetSpriteDrawDevice(nullptr);
  gfx::releaseDevice();
  g.device = false;
  gfx::close();
  g.direct3D = false;
  g.surfaces = {};
  g.textureSlots = {};
  g.fonts = {};
  g.boundTexture = nullptr;
}

void DestroyGraphicsSystem() {
  ReleaseGraphics();
  ReleaseTexture(Graphics.fontSlot);
  CloseFontSystem();
}

int32_t LoadTextureFile(TextureSlot& slot, std::string_view path, uint32_t colorKey, uint32_t mipLevels) {
  ReleaseTexture(slot);
  std::optional<std::vector<uint8_t>> bytes = platform::files::readAll(path, kMaxPictureBytes);
  if (!bytes) return E_FAIL;
  return loadTexture(slot, *bytes, colorKey, mipLevels);
}

int32_t LoadTextureMemory(TextureSlot& slot, const void* data, uint32_t size, uint32_t colorKey, uint32_t mipLevels) {
  ReleaseTexture(slot);
  if (data == nullptr) return E_FAIL;
  return loadTexture(slot, {static_cast<const uint8_t*>(data), size}, colorKey, mipLevels);
}

bool DecodePicture(std::span<const uint8_t> bytes, DecodedPicture& out) {
  platform::image::Image image;
  if (!platform::image::decode(bytes, image)) return false;
  out.width = image.width;
  out.height = image.height;
  out.rgba = std::move(image.rgba);
  return true;
}

// The pixels are moved out even if texture creation then fails, so a second load needs a fresh
// decode.
int32_t LoadTextureDecoded(TextureSlot& slot, DecodedPicture& picture, uint32_t colorKey, uint32_t mipLevels) {
  ReleaseTexture(slot);
  platform::image::Image image;
  image.width = picture.width;
  image.height = picture.height;
  image.rgba = std::move(picture.rgba);
  return createFromImage(slot, image, colorKey, mipLevels);
}

void ReleaseTexture(TextureSlot& slot) {
  if (slot.texture != 0) gfx::releaseTexture(slot.texture);
  slot.texture = 0;
  // An empty slot has no size, so definitions cut from it afterwards (and
  // the ones cut before) show nothing instead of an untextured quad.
  slot.width = slot.height = 0;
  // The slot may be filled again: the next bind must reach the device.
  if (Graphics.boundTexture == &slot) Graphics.boundTexture = nullptr;
}

int32_t ClearScreen(uint32_t color) { return ClearTarget(gfx::kClearTarget | gfx::kClearZBuffer, color, 1.0f, 0); }

int32_t ClearScreenDefault() { return ClearTarget(gfx::kClearTarget, kDefaultClearColor, 1.0f, 0); }

// Only the device's view becomes identity; viewMatrix is kept, and the next Begin2D sends it
// again.
int32_t ResetViewTransform() {
  if (!Graphics.device) return E_FAIL;
  SetDeviceTransform(gfx::TransformKind::View, identityMatrix());
  return 0;
}

void GetViewMatrix(Matrix& out) { out = Graphics.viewMatrix; }

// Divides by screenSize, so neither side may be 0. At 640 wide in pixel space, x = 0.5 maps to -1
// and x = 640.5 to 1; otherwise the origin is the centre with y up, and x = 320 maps to 1.
Matrix& MakeScreenProjection(Matrix& out) {
  const float w = static_cast<float>(Graphics.screenSize[0]);
  const float h = static_cast<float>(Graphics.screenSize[1]);
  out = identityMatrix();
  out.m[0][0] = 2.0f / w;
  if (pixelSpace) {
    // Pixels, origin top-left, y down, shifted half a pixel so texels meet
    // pixels.
    out.m[1][1] = -2.0f / h;
    out.m[3][0] = -(w + 1.0f) / w;
    out.m[3][1] = (h + 1.0f) / h;
  } else {
    out.m[1][1] = 2.0f / h;
  }
  return out;
}

void SetBlendPreset(int preset) {
  if (preset < 0 || preset > 4) return;
  const BlendPreset& p = kBlendPresets[preset];
  SetBlendStates(p.src, p.dst, p.op);
}

// A src of 0 means blending off: op and factors are left alone, in the cache and on the device, so
// turning it back on sends only what differs.
void SetBlendStates(uint32_t src, uint32_t dst, uint32_t op) {
  BlendCache& c = Graphics.blendCache;
  if (src == 0) {
    if (c.alphaBlendOn) {
      gfx::setRenderState(gfx::RenderState::AlphaBlendEnable, 0);
      c.alphaBlendOn = 0;
    }
    return;
  }
  if (!c.alphaBlendOn) {
    gfx::setRenderState(gfx::RenderState::AlphaBlendEnable, 1);
    c.alphaBlendOn = 1;
  }
  if (c.cachedBlendOp != op) {
    gfx::setRenderState(gfx::RenderState::BlendOp, op);
    c.cachedBlendOp = op;
  }
  SetBlendFactors(src, dst);
}

void SetBlendFactors(uint32_t src, uint32_t dst) {
  BlendCache& c = Graphics.blendCache;
  if (c.cachedSrcBlend != src) {
    gfx::setRenderState(gfx::RenderState::SrcBlend, src);
    c.cachedSrcBlend = src;
  }
  if (c.cachedDstBlend != dst) {
    gfx::setRenderState(gfx::RenderState::DestBlend, dst);
    c.cachedDstBlend = dst;
  }
}

void SetAlphaBlendEnable(bool on) {
  gfx::setRenderState(gfx::RenderState::AlphaBlendEnable, on ? 1 : 0);
  Graphics.blendCache.alphaBlendOn = on ? 1 : 0;
}

// Compares slot addresses, not texture handles, so a refilled slot would look already bound if
// ReleaseTexture had not cleared boundTexture.
void BindTextureSlot(TextureSlot* slot) {
  if (Graphics.boundTexture == slot) return;
  gfx::setTexture(slot != nullptr ? slot->texture : 0);
  Graphics.boundTexture = slot;
}

void SetDeviceTransform(gfx::TransformKind kind, const Matrix& matrix) { gfx::setTransform(kind, matrix.data()); }

void SetTextureFilter(uint32_t filter) {
  gfx::setSamplerState(gfx::SamplerState::MagFilter, filter);
  gfx::setSamplerState(gfx::SamplerState::MinFilter, filter);
}

int32_t SetViewportDepth(float minZ, float maxZ) {
  if (!Graphics.device) return E_FAIL;
  gfx::setViewport({0, 0, static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight), minZ, maxZ});
  return 0;
}

// Depth testing is off, so later draws cover earlier ones; culling is off, so quads mirrored by a
// negative scale still show. The alpha test drops pixels whose alpha is 0.
int32_t Begin2D(uint32_t magFilter, uint32_t minFilter) {
  if (!Graphics.device) return E_FAIL;
  gfx::setRenderState(gfx::RenderState::FogEnable, 0);
  gfx::setRenderState(gfx::RenderState::Lighting, 0);
  gfx::setSamplerState(gfx::SamplerState::MagFilter, magFilter);
  gfx::setSamplerState(gfx::SamplerState::MinFilter, minFilter);
  // Texture stage 0 always gives texture x vertex colour on this device.
  gfx::setRenderState(gfx::RenderState::ZEnable, 0);
  gfx::setRenderState(gfx::RenderState::CullMode, gfx::kCullNone);
  // Greater-than alpha comparison is always available.
  gfx::setRenderState(gfx::RenderState::AlphaRef, 0);
  gfx::setRenderState(gfx::RenderState::AlphaTestEnable, 1);
  gfx::setRenderState(gfx::RenderState::AlphaFunc, gfx::kCmpGreater);
  SetDeviceTransform(gfx::TransformKind::View, Graphics.viewMatrix);
  // Must be set before the projection is built, because MakeScreenProjection reads it; it stays
  // set after this call.
  pixelSpace = 1;
  Matrix projection;
  SetDeviceTransform(gfx::TransformKind::Projection, MakeScreenProjection(projection));
  return 0;
}

void BeginScene() { gfx::beginScene(); }
void EndScene() { gfx::endScene(); }

int32_t Present() { return gfx::present() ? 0 : E_FAIL; }

// A zero handle marks a target not made or already released; the current target then stays in
// place.
int32_t SetRenderTarget(uint32_t surface) {
  if (surface >= Graphics.surfaces.size() || Graphics.surfaces[surface] == 0) return E_FAIL;
  gfx::setRenderTarget(Graphics.surfaces[surface]);
  return 0;
}

int32_t ClearTarget(uint32_t flags, uint32_t color, float z, uint32_t stencil) {
  if (!Graphics.device) return E_FAIL;
  gfx::clear(flags, color, z, stencil);
  return 0;
}

}  // namespace nobra
