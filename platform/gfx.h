#pragma once
// The graphics device the engine draws through: the operations of the 3D
// device the game was written against, over OpenGL 3.3 core.
//
// Rules:
// - Numbers are the device's own: blend factors 1-10 (ZERO .. INVDESTCOLOR),
//   blend operations 1-5 (ADD, SUBTRACT = source - destination, REVSUBTRACT,
//   MIN, MAX), filters 0-2 (none, point, linear), primitive types 4 and 5.
// - Matrices are row-vector 4x4 (point = row (x, y, z, 1) x matrix),
//   16 floats row after row; clip z runs 0..1.
// - Pixel centres sit on integer coordinates, as on the original device.
// - The back buffer has a fixed logical size (640 x 480) whatever the window:
//   viewports, pre-transformed vertices and clears are in logical pixels, and
//   the logical screen is scaled onto the drawable (letterboxed when the
//   drawable is not 4:3). Render-target textures are drawn in their own
//   pixels, with the top row at v = 0 like every other texture.
// - Texture addressing is always wrap; textures sample with stage 0 set to
//   texture x vertex colour; with no texture (or an untextured vertex format)
//   the vertex colour alone is drawn.
// - Consecutive draws with the same state are merged; order is kept.
//
// Headless: nothing is drawn; state calls, draws and batches are recorded for
// tests (see namespace headless).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::gfx {

using Texture = uint32_t;       // 0 = none
using VertexBuffer = uint32_t;  // 0 = none
using Surface = uint32_t;       // a render-target texture, or kBackBuffer
constexpr Surface kBackBuffer = 0xFFFFFFFFu;

constexpr int kLogicalWidth = 640;
constexpr int kLogicalHeight = 480;

// Blend factors.
enum : uint32_t {
  kBlendZero = 1,
  kBlendOne = 2,
  kBlendSrcColor = 3,
  kBlendInvSrcColor = 4,
  kBlendSrcAlpha = 5,
  kBlendInvSrcAlpha = 6,
  kBlendDestAlpha = 7,
  kBlendInvDestAlpha = 8,
  kBlendDestColor = 9,
  kBlendInvDestColor = 10,
};
// Blend operations.
enum : uint32_t { kBlendOpAdd = 1, kBlendOpSubtract = 2, kBlendOpRevSubtract = 3, kBlendOpMin = 4, kBlendOpMax = 5 };
// Filters.
enum : uint32_t { kFilterNone = 0, kFilterPoint = 1, kFilterLinear = 2 };
// Comparison functions (alpha test).
enum : uint32_t {
  kCmpNever = 1,
  kCmpLess,
  kCmpEqual,
  kCmpLessEqual,
  kCmpGreater,
  kCmpNotEqual,
  kCmpGreaterEqual,
  kCmpAlways
};
constexpr uint32_t kCullNone = 1;
// Clear flags.
enum : uint32_t { kClearTarget = 1, kClearZBuffer = 2, kClearStencil = 4 };

enum class RenderState : uint32_t {
  ZEnable,
  FogEnable,
  Lighting,
  CullMode,
  AlphaTestEnable,
  AlphaRef,
  AlphaFunc,
  AlphaBlendEnable,
  SrcBlend,
  DestBlend,
  BlendOp,
};
enum class SamplerState : uint32_t { MagFilter, MinFilter, MipFilter };
enum class TransformKind : uint32_t { World, View, Projection };
enum class Primitive : uint32_t { TriangleList = 4, TriangleStrip = 5 };

// The vertex layouts, by their format codes.
enum class VertexFormat : uint32_t {
  XyzDiffuseTex1 = 0x142,  // VertexTex
  XyzDiffuse = 0x42,       // VertexColor
  XyzrhwDiffuse = 0x44,    // VertexScreen: already in target pixels
};
// Colours are ARGB, alpha in the top byte.
struct VertexTex {
  float x, y, z;
  uint32_t color;
  float u, v;
};
struct VertexColor {
  float x, y, z;
  uint32_t color;
};
struct VertexScreen {
  float x, y, z, rhw;
  uint32_t color;
};
static_assert(sizeof(VertexTex) == 24 && sizeof(VertexColor) == 16 && sizeof(VertexScreen) == 20);

struct Viewport {
  int x = 0, y = 0, width = kLogicalWidth, height = kLogicalHeight;
  float minZ = 0.0f, maxZ = 1.0f;
};

// The device's back buffer; the window was opened by platform::window.
struct PresentParams {
  int width = kLogicalWidth;
  int height = kLogicalHeight;
  bool windowed = true;
};

// Stands for the graphics service itself: true when a device can be made
// (headless, or the window is open).
bool open();
void close();

bool createDevice(const PresentParams& params);
// A GL context is never lost: reset only follows the window's new size.
bool resetDevice(const PresentParams& params);
void releaseDevice();
bool deviceExists();

// RGBA8 pixels, top row first; mipLevels 0 = full chain. 0 on failure.
Texture createTexture(int width, int height, int mipLevels, std::span<const uint8_t> rgba);
Texture createRenderTarget(int width, int height);
// 8-bit alpha, top row first, one level, sampled as white with that alpha
// (glyph atlases). 0 on failure.
Texture createAlphaTexture(int width, int height, std::span<const uint8_t> alpha);
// Rewrites a rectangle of an alpha texture from rows `pitch` bytes apart,
// the rectangle's top-left byte first. Draws given before still see the old
// pixels. False for a rectangle outside the texture or a texture of another
// kind.
bool updateAlphaTexture(Texture texture, int x, int y, int width, int height, const uint8_t* alpha, int pitch);
void releaseTexture(Texture texture);
bool textureSize(Texture texture, int& width, int& height);
// A depth surface is kept for the record only: nothing is ever depth-tested.
uint32_t createDepthSurface(int size);
void releaseDepthSurface(uint32_t surface);

// Vertex buffers live in memory; lock discards the old contents. Draws copy
// what they use into the one streaming GL buffer.
VertexBuffer createVertexBuffer(size_t bytes);
void releaseVertexBuffer(VertexBuffer buffer);
void* lockVertexBuffer(VertexBuffer buffer);
void unlockVertexBuffer(VertexBuffer buffer);
void setStreamSource(VertexBuffer buffer, uint32_t stride);

// While set, draws are dropped: not drawn, merged, recorded or counted. For
// a frame that is not shown but still runs the code that draws (for its
// timers). State calls still take effect.
void setDrawsDropped(bool dropped);

// A quad (a strip of two triangles) drawn under the alpha test is drawn
// only over the part whose texels can pass the test at its vertex alpha (a
// scissor, where that leaves out enough), and not at all when none can: the
// fragments left out are ones the test discards, so no pixel changes. On
// unless switched off, to compare the two.
void setCutToLiveTexels(bool on);

void beginScene();
void endScene();
// Flushes and shows the back buffer. Never reports a lost device.
bool present();
// Waits until the device has done every draw given so far (for measuring).
void finish();
// Draws handed to GL (merged runs) in the last presented frame.
int lastFrameDraws();
// Frames presented since the program started.
uint64_t framesPresented();
// After other code drew with the same GL context (a benchmark's raw loop):
// every binding and state the device relies on is set again.
void resumeAfterForeignDrawing();

// Fill counting, for measuring where a frame's pixels go; off unless asked
// for, and then only on the real device. The draws between one markLayer
// and the next count under its name, by the fragments they wrote (an
// occlusion query each), and so do clears, by the pixels of their
// rectangle; pixels are the target's own (the drawable's for the back
// buffer). Timed, each mark also waits for the device and counts the
// calling thread's CPU time since the mark before (the whole cost of the
// layer where the driver fills on that thread: LP_NUM_THREADS=0 for Mesa's
// software rasteriser). A mark ends the merge in progress, which changes no
// pixel.
void setFillCounting(bool on, bool timed = false);
// `layer` is a string that lives as long as the program (a literal).
void markLayer(const char* layer);
struct LayerFill {
  const char* layer;
  uint64_t pixels;
  double ms;  // 0 unless timed
};
// The last presented frame's fills, a layer once in the order it was first
// marked.
std::span<const LayerFill> lastFrameFills();

// Also resets the viewport to the whole target (logical size for the back
// buffer).
void setRenderTarget(Surface surface);
void setViewport(const Viewport& viewport);
// Clears the viewport's rectangle.
void clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil);

void setRenderState(RenderState state, uint32_t value);
void setSamplerState(SamplerState state, uint32_t value);
void setTexture(Texture texture);
void setTransform(TransformKind kind, const float* matrix16);
void setVertexFormat(VertexFormat format);

// From the stream source.
void drawPrimitive(Primitive type, uint32_t startVertex, uint32_t primitiveCount);
// From caller memory in the current vertex format.
void drawPrimitiveUP(Primitive type, uint32_t primitiveCount, const void* vertices, uint32_t stride);
void drawIndexedPrimitiveUP(Primitive type, uint32_t minIndex, uint32_t vertexCount, uint32_t primitiveCount,
                            const uint16_t* indices, const void* vertices, uint32_t stride);
// Quads as strips of two triangles, each the four vertices from its first
// one in `vertices` (vertexCount of them, stride apart): the same as one
// drawPrimitiveUP(TriangleStrip, 2) each, in order. A first vertex with no
// four vertices from it is passed over.
void drawQuadStripsUP(const void* vertices, size_t vertexCount, uint32_t stride,
                      std::span<const int32_t> firstVertices);

// Reads a surface back as RGBA8, top row first (the back buffer at the
// drawable's size). False headless.
bool readPixels(Surface surface, std::vector<uint8_t>& rgba, int& width, int& height);

namespace headless {

struct StateCall {
  RenderState state;
  uint32_t value;
};

// One draw call as given, its vertices in the textured layout (u, v = 0 for
// untextured layouts).
struct DrawCall {
  Primitive type;
  VertexFormat format;
  uint32_t primitiveCount;
  Texture texture;
  Surface target;
  bool blend;
  uint32_t srcBlend, destBlend, blendOp;
  uint32_t magFilter, minFilter;
  bool alphaTest;
  std::vector<VertexTex> vertices;
  float world[16];  // the WORLD transform in force
};

// A createAlphaTexture (the whole picture) or updateAlphaTexture.
struct AlphaUpload {
  Texture texture;
  int x, y, width, height;
};

struct Clear {
  Surface target;
  uint32_t flags;
  uint32_t argb;
};

const std::vector<StateCall>& stateCalls();
const std::vector<DrawCall>& drawCalls();
const std::vector<Clear>& clears();
const std::vector<AlphaUpload>& alphaUploads();
// Merged draws handed to the device (what GL would be asked to draw).
int batchCount();
int presentCount();
int resetCount();
// The next n device resets fail.
void failResets(int n);
// The next vertex buffer of that many bytes cannot be made (0: none fails).
void failVertexBuffer(size_t bytes);
void clearRecord();
int liveTextureCount();
// Whether states, draws, clears and uploads are recorded (on at start). A
// headless run of the whole program turns it off: the record would grow by
// every draw of every frame.
void setRecording(bool on);

}  // namespace headless

}  // namespace platform::gfx
