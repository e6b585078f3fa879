#include "platform/gfx.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <memory>
#include <string_view>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/backend.h"
#include "platform/sdl/gl_device.h"
#include "platform/window.h"

namespace platform::gfx {

namespace {

// Where a picture's texels can pass the alpha test: for a window of texels
// (whole texels, counted past the picture's edges, where addressing wraps),
// the box of those of alpha t or more, for every t. Worked out the first time
// a draw reads the window, then kept with the picture.
struct LiveBoxes {
  struct Box {
    int16_t x0 = INT16_MAX, y0 = INT16_MAX, x1 = INT16_MIN, y1 = INT16_MIN;  // inclusive; x0 > x1: none
  };
  std::array<Box, 256> atLeast;
};

// A picture's alpha as uploaded, for drawing less of the texels that cannot
// pass the alpha test (see cutToLiveTexels).
struct TexelAlpha {
  std::unique_ptr<uint8_t[]> alpha;  // row after row, top first
  std::unordered_map<uint64_t, std::unique_ptr<LiveBoxes>> windows;
};

struct TextureEntry {
  bool live = false;
  int width = 0, height = 0;
  uint32_t glTexture = 0, glFramebuffer = 0;
  bool renderTarget = false;
  bool alpha = false;
  std::shared_ptr<TexelAlpha> texels;  // RGBA pictures on the real device
  // A render target cleared whole to alpha 0 and drawn into by nothing since:
  // no texel of it can pass the alpha test.
  bool clearToNothing = false;
};

struct BufferEntry {
  bool live = false;
  std::vector<uint8_t> bytes;
};

// Enough for every sprite of a frame in one merge; larger runs are split.
constexpr size_t kStreamVertices = 65536;
constexpr size_t kStreamIndices = kStreamVertices * 3 / 2;

struct Device {
  bool open = false;
  bool exists = false;
  std::vector<TextureEntry> textures;  // handle = index + 1
  std::vector<BufferEntry> buffers;
  uint32_t nextDepthSurface = 1;

  // Device state as set.
  Surface target = kBackBuffer;
  Viewport viewport;
  Texture texture = 0;
  VertexFormat format = VertexFormat::XyzDiffuseTex1;
  VertexBuffer stream = 0;
  uint32_t streamStride = 0;
  float world[16], view[16], projection[16];
  gl::DrawState state;  // texture and mvp filled per draw
  bool mvpDirty = true;
  float mvp[16];
  bool stateDirty = true;  // something was set since the last draw

  // Draws handed to the device in the frame being built and in the last one.
  int batchesThisFrame = 0;
  int lastFrameBatches = 0;
  uint64_t presented = 0;

  // The merge in progress: the first vertexCount of `vertices` (room for
  // vertexRoom, written over without being cleared first).
  gl::DrawState pendingState;
  std::unique_ptr<VertexTex[]> vertices;
  size_t vertexRoom = 0;
  size_t vertexCount = 0;
  std::vector<uint32_t> indices;
  // Draws are dropped (setDrawsDropped).
  bool dropDraws = false;
  bool cutToLive = true;
};

Device gDevice;

// The fill counting (setFillCounting): the layers marked in the frame being
// built, each with its query, in order, and the last presented frame's sums.
struct FillCount {
  bool on = false;
  bool timed = false;
  struct Mark {
    const char* layer;
    uint64_t cleared;
    double ms;
  };
  std::vector<Mark> marks;  // marks[i] counts with query i
  double since = 0;
  std::vector<LayerFill> last;
};
FillCount gFill;

// The calling thread's CPU time: what a layer costs when the driver fills
// on this thread, whatever else the machine runs.
double msSince(double& since) {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  const double now = static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  const double ms = now - since;
  since = now;
  return ms;
}

struct Record {
  std::vector<headless::StateCall> states;
  std::vector<headless::DrawCall> draws;
  std::vector<headless::Clear> clears;
  std::vector<headless::AlphaUpload> alphaUploads;
  int batches = 0;
  int presents = 0;
  int resets = 0;
  int failResets = 0;
  size_t failVertexBufferBytes = 0;
};
Record gRecord;
bool gRecording = true;

bool recording() { return isHeadless() && gRecording; }

void identity(float* m) {
  std::memset(m, 0, sizeof(float) * 16);
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void multiply(const float* a, const float* b, float* out) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a[r * 4 + k] * b[k * 4 + c];
      out[r * 4 + c] = sum;
    }
  }
}

void resetState() {
  Device& d = gDevice;
  d.target = kBackBuffer;
  d.viewport = Viewport{};
  d.texture = 0;
  d.format = VertexFormat::XyzDiffuseTex1;
  d.stream = 0;
  d.streamStride = 0;
  identity(d.world);
  identity(d.view);
  identity(d.projection);
  d.state = gl::DrawState{};
  d.mvpDirty = true;
  d.stateDirty = true;
  d.vertexCount = 0;
  d.indices.clear();
}

TextureEntry* entry(Texture texture) {
  if (texture == 0 || texture > gDevice.textures.size()) return nullptr;
  TextureEntry& e = gDevice.textures[texture - 1];
  return e.live ? &e : nullptr;
}

BufferEntry* bufferEntry(VertexBuffer buffer) {
  if (buffer == 0 || buffer > gDevice.buffers.size()) return nullptr;
  BufferEntry& e = gDevice.buffers[buffer - 1];
  return e.live ? &e : nullptr;
}

Texture addTexture(const TextureEntry& e) {
  auto& table = gDevice.textures;
  for (size_t i = 0; i < table.size(); ++i) {
    if (!table[i].live) {
      table[i] = e;
      return static_cast<Texture>(i + 1);
    }
  }
  table.push_back(e);
  return static_cast<Texture>(table.size());
}

void flush() {
  Device& d = gDevice;
  if (d.indices.empty()) return;
  ++d.batchesThisFrame;
  if (isHeadless()) {
    ++gRecord.batches;
  } else {
    gl::draw(d.pendingState, {d.vertices.get(), d.vertexCount}, d.indices);
  }
  d.vertexCount = 0;
  d.indices.clear();
}

bool countingFills() { return gFill.on && gDevice.exists && !isHeadless(); }

// Ends the layer being counted, if any.
void closeLayer() {
  if (gFill.marks.empty()) return;
  flush();
  gl::endSamples();
  if (gFill.timed) {
    gl::finish();
    gFill.marks.back().ms += msSince(gFill.since);
  }
}

// Sums the frame's layers into `last` and starts the next frame with none.
void resolveFills() {
  closeLayer();
  gFill.last.clear();
  for (size_t i = 0; i < gFill.marks.size(); ++i) {
    const FillCount::Mark& m = gFill.marks[i];
    const uint64_t pixels = m.cleared + gl::samplesWritten(i);
    auto same = [&](const LayerFill& f) { return std::string_view(f.layer) == m.layer; };
    if (auto it = std::find_if(gFill.last.begin(), gFill.last.end(), same); it != gFill.last.end()) {
      it->pixels += pixels;
      it->ms += m.ms;
    } else {
      gFill.last.push_back({m.layer, pixels, m.ms});
    }
  }
  gFill.marks.clear();
}

void targetSize(Surface surface, int& width, int& height) {
  width = kLogicalWidth;
  height = kLogicalHeight;
  if (TextureEntry* e = surface == kBackBuffer ? nullptr : entry(surface)) {
    width = e->width;
    height = e->height;
  }
}

void bindTarget() {
  if (isHeadless() || !gDevice.exists) return;
  int width, height;
  targetSize(gDevice.target, width, height);
  TextureEntry* e = gDevice.target == kBackBuffer ? nullptr : entry(gDevice.target);
  gl::setTarget(e != nullptr ? e->glFramebuffer : 0, width, height);
  gl::setViewport(gDevice.viewport);
}

// Maps pre-transformed target pixels to clip space through the viewport.
void screenMatrix(const Viewport& vp, float* m) {
  identity(m);
  m[0] = 2.0f / static_cast<float>(vp.width);
  m[5] = -2.0f / static_cast<float>(vp.height);
  m[12] = -1.0f - 2.0f * static_cast<float>(vp.x) / static_cast<float>(vp.width);
  m[13] = 1.0f + 2.0f * static_cast<float>(vp.y) / static_cast<float>(vp.height);
}

void updateMvp() {
  Device& d = gDevice;
  if (!d.mvpDirty) return;
  if (d.format == VertexFormat::XyzrhwDiffuse) {
    screenMatrix(d.viewport, d.mvp);
  } else {
    float worldView[16];
    multiply(d.world, d.view, worldView);
    multiply(worldView, d.projection, d.mvp);
  }
  d.mvpDirty = false;
}

uint32_t formatSize(VertexFormat format) {
  switch (format) {
    case VertexFormat::XyzDiffuseTex1:
      return sizeof(VertexTex);
    case VertexFormat::XyzDiffuse:
      return sizeof(VertexColor);
    case VertexFormat::XyzrhwDiffuse:
      return sizeof(VertexScreen);
  }
  return 0;
}

VertexTex convert(VertexFormat format, const uint8_t* p) {
  VertexTex v{};
  switch (format) {
    case VertexFormat::XyzDiffuseTex1:
      std::memcpy(&v, p, sizeof v);
      break;
    case VertexFormat::XyzDiffuse:
      std::memcpy(&v, p, sizeof(VertexColor));
      break;
    case VertexFormat::XyzrhwDiffuse: {
      VertexScreen s;
      std::memcpy(&s, p, sizeof s);
      v = {s.x, s.y, s.z, s.color, 0.0f, 0.0f};
      break;
    }
  }
  return v;
}

uint32_t vertexCountOf(Primitive type, uint32_t primitives) {
  return type == Primitive::TriangleStrip ? primitives + 2 : primitives * 3;
}

void record(Primitive type, uint32_t primitives, const uint8_t* source, uint32_t stride, uint32_t vertexCount,
            const uint16_t* sourceIndices, const gl::DrawState& state, Texture texture) {
  headless::DrawCall call{type,
                          gDevice.format,
                          primitives,
                          texture,
                          gDevice.target,
                          state.blend,
                          state.srcBlend,
                          state.destBlend,
                          state.blendOp,
                          state.magFilter,
                          state.minFilter,
                          state.alphaTest && state.alphaFunc != kCmpAlways,
                          {},
                          {}};
  std::memcpy(call.world, gDevice.world, sizeof call.world);
  const uint32_t indexCount = vertexCountOf(type, primitives);
  for (uint32_t i = 0; i < indexCount; ++i) {
    const uint32_t k = sourceIndices != nullptr ? sourceIndices[i] : i;
    if (k < vertexCount) call.vertices.push_back(convert(gDevice.format, source + static_cast<size_t>(k) * stride));
  }
  gRecord.draws.push_back(std::move(call));
}

// Whether every vertex sits where the first does (x and y lead every layout).
bool atOnePoint(const uint8_t* source, uint32_t stride, uint32_t vertexCount) {
  float first[2];
  std::memcpy(first, source, sizeof first);
  for (uint32_t i = 1; i < vertexCount; ++i) {
    float at[2];
    std::memcpy(at, source + size_t{i} * stride, sizeof at);
    if (at[0] != first[0] || at[1] != first[1]) return false;
  }
  return true;
}

// Whether the draw leaves every pixel as it was: its vertices' alpha is 0
// (so is every fragment's, the texture's alpha being multiplied by it) and
// the blend takes the source by its alpha and keeps the destination whole
// (source alpha with one or inverse source alpha, added or subtracted from
// the destination). Such sprites are common: fades that end at 0, effects
// that start from it.
bool leavesPixels(const gl::DrawState& state, VertexFormat format, const uint8_t* source, uint32_t stride,
                  uint32_t vertexCount) {
  if (!state.blend || state.srcBlend != kBlendSrcAlpha) return false;
  if (state.destBlend != kBlendOne && state.destBlend != kBlendInvSrcAlpha) return false;
  if (state.blendOp != kBlendOpAdd && state.blendOp != kBlendOpRevSubtract) return false;
  const size_t colorAt =
      format == VertexFormat::XyzrhwDiffuse ? offsetof(VertexScreen, color) : offsetof(VertexTex, color);
  for (uint32_t i = 0; i < vertexCount; ++i) {
    uint32_t color;
    std::memcpy(&color, source + size_t{i} * stride + colorAt, sizeof color);
    if ((color >> 24) != 0) return false;
  }
  return true;
}

// ---- Drawing only where texels can pass the alpha test
//
// The effects of the heavy scenes are large soft glows added many times
// over: most of each quad is texels faint enough (times the sprite's alpha)
// that the alpha test throws their fragments away, after the rasteriser has
// sampled and shaded every one of them. A quad drawn under the test gets a
// scissor around the part of it whose texels can pass, or is not drawn at
// all when none can. The fragments left out are only ones the test would
// discard, and a scissor changes nothing of the fragments it keeps (their
// coverage and interpolation are the triangle's own), so every picture stays
// the same to the bit. A scissor ends the merge in progress, so it is used
// only where it leaves out more than a draw costs.

enum class Live { Whole, Part, None };

// Logical pixels a scissor must leave out to be worth a draw of its own.
constexpr double kLeastCut = 4096;

// The least texel alpha that can pass the alpha test under a vertex alpha of
// at most maxAlpha: 0 when the test passes texels of alpha 0 (or is off),
// 256 when none passes. The test keeps a fragment whose alpha a (texel
// alpha x vertex alpha, at most maxTexel x maxAlpha / 255 in bytes, filtering
// being a weighted mean) rounds to a byte above (or at) the reference; the
// bound is loosened by a hair for the float products.
int leastLiveAlpha(const gl::DrawState& state, uint32_t maxAlpha) {
  if (!state.alphaTest) return 0;
  double reach;  // a x 255 must reach this for the fragment to be kept
  if (state.alphaFunc == kCmpGreater)
    reach = state.alphaRef + 0.5;
  else if (state.alphaFunc == kCmpGreaterEqual || state.alphaFunc == kCmpEqual)
    reach = state.alphaRef - 0.5;
  else if (state.alphaFunc == kCmpNever)
    return 256;
  else
    return 0;
  if (reach <= 0) return 0;
  if (maxAlpha == 0) return 256;
  const double least = reach * 255.0 / maxAlpha * (1 - 1e-4);
  return least > 255 ? 256 : std::max(1, static_cast<int>(std::ceil(least)));
}

int wrapped(int i, int size) { return ((i % size) + size) % size; }

// The alpha bytes of n RGBA texels. The base pictures are millions of texels
// copied on the main thread while the game starts: sixteen at a time.
void CopyAlpha(const uint8_t* rgba, uint8_t* alpha, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  const auto quad = [rgba](size_t k) {
    return _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + 4 * k)), 24);
  };
  for (; i + 16 <= n; i += 16) {
    // Each lane holds one alpha, under 256, so neither narrowing saturates.
    const __m128i low = _mm_packs_epi32(quad(i), quad(i + 4));
    const __m128i high = _mm_packs_epi32(quad(i + 8), quad(i + 12));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(alpha + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < n; ++i) alpha[i] = rgba[4 * i + 3];
}

const LiveBoxes& liveBoxes(const TextureEntry& e, int x0, int y0, int width, int height) {
  const uint64_t key = uint64_t{static_cast<uint16_t>(x0)} | uint64_t{static_cast<uint16_t>(y0)} << 16 |
                       uint64_t{static_cast<uint16_t>(width)} << 32 | uint64_t{static_cast<uint16_t>(height)} << 48;
  auto [it, fresh] = e.texels->windows.try_emplace(key);
  if (!fresh) return *it->second;
  it->second = std::make_unique<LiveBoxes>();
  LiveBoxes& b = *it->second;
  for (int y = y0; y < y0 + height; ++y) {
    const uint8_t* row = e.texels->alpha.get() + static_cast<size_t>(wrapped(y, e.height)) * e.width;
    for (int x = x0; x < x0 + width; ++x) {
      const uint8_t a = row[wrapped(x, e.width)];
      if (a == 0) continue;
      LiveBoxes::Box& box = b.atLeast[a];
      box.x0 = std::min<int16_t>(box.x0, static_cast<int16_t>(x));
      box.x1 = std::max<int16_t>(box.x1, static_cast<int16_t>(x));
      box.y0 = std::min<int16_t>(box.y0, static_cast<int16_t>(y));
      box.y1 = std::max<int16_t>(box.y1, static_cast<int16_t>(y));
    }
  }
  for (int t = 254; t >= 0; --t) {
    LiveBoxes::Box& box = b.atLeast[static_cast<size_t>(t)];
    const LiveBoxes::Box& above = b.atLeast[static_cast<size_t>(t) + 1];
    box = {std::min(box.x0, above.x0), std::min(box.y0, above.y0), std::max(box.x1, above.x1),
           std::max(box.y1, above.y1)};
  }
  return b;
}

// A corner of a triangle: where it lands (normalized device coordinates)
// and which texel place it samples.
struct Corner {
  double x, y, s, t;
};

// Grows box (x0, y0, x1, y1) by the part of the triangle whose texel places
// lie in bounds (s0, t0, s1, t1): the triangle clipped by each of the four
// in turn (places are affine over the triangle).
void addClipped(const Corner* tri, const double bounds[4], double box[4]) {
  std::array<Corner, 8> a, b;
  size_t n = 3;
  std::copy(tri, tri + 3, a.begin());
  for (int k = 0; k < 4 && n > 0; ++k) {
    // Kept where sign * (place - bound) >= 0.
    const bool onS = k % 2 == 0;
    const double sign = k < 2 ? 1 : -1;
    const double bound = bounds[k];
    auto side = [&](const Corner& c) { return sign * ((onS ? c.s : c.t) - bound); };
    size_t m = 0;
    for (size_t i = 0; i < n; ++i) {
      const Corner& p = a[i];
      const Corner& q = a[(i + 1) % n];
      const double dp = side(p), dq = side(q);
      if (dp >= 0) b[m++] = p;
      if ((dp >= 0) != (dq >= 0)) {
        const double f = dp / (dp - dq);
        b[m++] = {p.x + f * (q.x - p.x), p.y + f * (q.y - p.y), p.s + f * (q.s - p.s), p.t + f * (q.t - p.t)};
      }
    }
    n = m;
    std::swap(a, b);
  }
  for (size_t i = 0; i < n; ++i) {
    box[0] = std::min(box[0], a[i].x);
    box[1] = std::min(box[1], a[i].y);
    box[2] = std::max(box[2], a[i].x);
    box[3] = std::max(box[3], a[i].y);
  }
}

// For a quad (a strip of two triangles, four textured vertices) drawn under
// the state: Whole when it is drawn as it is, None when none of its
// fragments can pass the alpha test, Part with `cut` set to the rectangle
// (normalized device coordinates) that holds every fragment that can.
Live cutToLiveTexels(const gl::DrawState& state, const TextureEntry* tex, const uint8_t* source, uint32_t stride,
                     const Viewport& viewport, const float* mvp, float cut[4]) {
  if (!state.alphaTest || tex == nullptr || state.mipFilter != kFilterNone) return Live::Whole;
  if (!tex->texels && !tex->clearToNothing) return Live::Whole;
  VertexTex v[4];
  uint32_t maxAlpha = 0;
  for (size_t i = 0; i < 4; ++i) {
    std::memcpy(&v[i], source + i * stride, sizeof(VertexTex));
    maxAlpha = std::max(maxAlpha, v[i].color >> 24);
  }
  const int least = leastLiveAlpha(state, maxAlpha);
  if (least == 0) return Live::Whole;
  if (least == 256 || tex->clearToNothing) return Live::None;

  // Where the corners land; only an affine mapping (every w the same) is
  // followed.
  Corner c[4];
  double qx0 = INFINITY, qy0 = INFINITY, qx1 = -INFINITY, qy1 = -INFINITY;
  double s0 = INFINITY, t0 = INFINITY, s1 = -INFINITY, t1 = -INFINITY;
  double w0 = 0;
  for (size_t i = 0; i < 4; ++i) {
    const double x = v[i].x, y = v[i].y, z = v[i].z;
    const double cx = x * mvp[0] + y * mvp[4] + z * mvp[8] + mvp[12];
    const double cy = x * mvp[1] + y * mvp[5] + z * mvp[9] + mvp[13];
    const double cw = x * mvp[3] + y * mvp[7] + z * mvp[11] + mvp[15];
    if (i == 0) w0 = cw;
    if (!(cw > 0) || cw != w0) return Live::Whole;
    c[i] = {cx / cw, cy / cw, static_cast<double>(v[i].u) * tex->width, static_cast<double>(v[i].v) * tex->height};
    if (!std::isfinite(c[i].x) || !std::isfinite(c[i].y) || !std::isfinite(c[i].s) || !std::isfinite(c[i].t))
      return Live::Whole;
    qx0 = std::min(qx0, c[i].x);
    qy0 = std::min(qy0, c[i].y);
    qx1 = std::max(qx1, c[i].x);
    qy1 = std::max(qy1, c[i].y);
    s0 = std::min(s0, c[i].s);
    t0 = std::min(t0, c[i].t);
    s1 = std::max(s1, c[i].s);
    t1 = std::max(t1, c[i].t);
  }
  // Logical pixels of a box of normalized device coordinates, on the screen.
  const double perArea = viewport.width * viewport.height / 4.0;
  auto areaOnScreen = [&](double x0, double y0, double x1, double y1) {
    const double w = std::min(x1, 1.0) - std::max(x0, -1.0), h = std::min(y1, 1.0) - std::max(y0, -1.0);
    return w > 0 && h > 0 ? w * h * perArea : 0.0;
  };
  const double quadArea = areaOnScreen(qx0, qy0, qx1, qy1);
  if (quadArea < kLeastCut) return Live::Whole;

  // The texels a fragment may read: at place s, with linear filtering,
  // floor(s - 0.5) and the one after (wrapping at the edges), a margin more.
  const int x0 = static_cast<int>(std::floor(s0 - 0.5)) - 1, x1 = static_cast<int>(std::floor(s1 - 0.5)) + 2;
  const int y0 = static_cast<int>(std::floor(t0 - 0.5)) - 1, y1 = static_cast<int>(std::floor(t1 - 0.5)) + 2;
  // Places are followed unwrapped (a texel read at two places counts at
  // both); a quad that repeats its picture is not worth the look.
  if (x1 - x0 > tex->width + 8 || y1 - y0 > tex->height + 8 || x0 < INT16_MIN / 2 || x1 > INT16_MAX / 2 ||
      y0 < INT16_MIN / 2 || y1 > INT16_MAX / 2)
    return Live::Whole;
  const LiveBoxes::Box& live = liveBoxes(*tex, x0, y0, x1 - x0 + 1, y1 - y0 + 1).atLeast[static_cast<size_t>(least)];
  if (live.x0 > live.x1) return Live::None;
  // A fragment reads texel k when its place is in [k - 0.5, k + 1.5); a
  // quarter texel more for the rounding of places.
  const double bounds[4] = {live.x0 - 0.75, live.y0 - 0.75, live.x1 + 1.75, live.y1 + 1.75};
  if (bounds[0] <= s0 && bounds[1] <= t0 && bounds[2] >= s1 && bounds[3] >= t1) return Live::Whole;
  double box[4] = {INFINITY, INFINITY, -INFINITY, -INFINITY};
  addClipped(&c[0], bounds, box);
  addClipped(&c[1], bounds, box);
  if (box[0] > box[2]) return Live::None;
  if (quadArea - areaOnScreen(box[0], box[1], box[2], box[3]) < kLeastCut) return Live::Whole;
  for (size_t i = 0; i < 4; ++i) cut[i] = static_cast<float>(std::clamp(box[i], -2.0, 2.0));
  return Live::Part;
}

// Appends one draw: vertexCount vertices from `source` (stride apart), and
// either the primitive's own order or the given 16-bit indices into them.
void submit(Primitive type, uint32_t primitives, const uint8_t* source, uint32_t stride, uint32_t vertexCount,
            const uint16_t* sourceIndices) {
  Device& d = gDevice;
  if (!d.exists || primitives == 0 || source == nullptr || d.dropDraws) return;
  // Headless with nothing recording, a draw has no one to tell.
  if (isHeadless() && !gRecording) return;
  const VertexFormat format = d.format;
  if (stride < formatSize(format)) return;
  // A quad squeezed to a point (the invisible hit shapes) covers no pixel;
  // handing it to GL would only split the merge around it. The record keeps
  // every draw as given.
  if (!isHeadless() &&
      (atOnePoint(source, stride, vertexCount) || leavesPixels(d.state, format, source, stride, vertexCount)))
    return;
  bool cut = false;
  float cutRect[4] = {};
  if (!isHeadless() && type == Primitive::TriangleStrip && primitives == 2 && sourceIndices == nullptr &&
      format == VertexFormat::XyzDiffuseTex1 && d.state.alphaTest && d.cutToLive) {
    updateMvp();
    switch (cutToLiveTexels(d.state, entry(d.texture), source, stride, d.viewport, d.mvp, cutRect)) {
      case Live::None:
        return;
      case Live::Part:
        cut = true;
        break;
      case Live::Whole:
        break;
    }
  }
  if (d.stateDirty || d.indices.empty() || isHeadless() || cut != d.pendingState.cut ||
      (cut && std::memcmp(cutRect, d.pendingState.cutRect, sizeof cutRect) != 0)) {
    updateMvp();
    gl::DrawState state = d.state;
    state.cut = cut;
    std::memcpy(state.cutRect, cutRect, sizeof cutRect);
    const Texture texture = format == VertexFormat::XyzDiffuseTex1 ? d.texture : 0;
    TextureEntry* tex = entry(texture);
    state.texture = tex != nullptr ? (tex->glTexture != 0 ? tex->glTexture : texture) : 0;
    std::memcpy(state.mvp, d.mvp, sizeof state.mvp);
    if (recording())
      record(type, primitives, source, stride, vertexCount, sourceIndices, state, tex != nullptr ? texture : 0);
    if (!d.indices.empty() && !(state == d.pendingState)) flush();
    d.pendingState = state;
    d.stateDirty = false;
  }
  if (d.vertexCount + vertexCount > kStreamVertices || d.indices.size() + size_t{primitives} * 3 > kStreamIndices) {
    flush();
  }
  if (TextureEntry* target = entry(d.target)) target->clearToNothing = false;
  // A single draw larger than the whole stream gets room of its own.
  if (vertexCount > d.vertexRoom) {
    d.vertices = std::make_unique_for_overwrite<VertexTex[]>(vertexCount);
    d.vertexRoom = vertexCount;
  }

  const uint32_t base = static_cast<uint32_t>(d.vertexCount);
  VertexTex* out = d.vertices.get() + base;
  if (format == VertexFormat::XyzDiffuseTex1 && stride == sizeof(VertexTex)) {
    std::memcpy(out, source, size_t{vertexCount} * sizeof(VertexTex));
  } else {
    for (uint32_t i = 0; i < vertexCount; ++i) out[i] = convert(format, source + size_t{i} * stride);
  }
  d.vertexCount += vertexCount;
  auto index = [&](uint32_t i) -> uint32_t {
    uint32_t k = sourceIndices != nullptr ? sourceIndices[i] : i;
    return k < vertexCount ? base + k : base;
  };
  if (type == Primitive::TriangleStrip) {
    for (uint32_t t = 0; t < primitives; ++t) {
      d.indices.push_back(index(t));
      d.indices.push_back(index(t + 1));
      d.indices.push_back(index(t + 2));
    }
  } else {
    for (uint32_t i = 0; i < primitives * 3; ++i) d.indices.push_back(index(i));
  }
}

}  // namespace

bool open() {
  gDevice.open = isHeadless() || window::isOpen();
  return gDevice.open;
}

void close() {
  releaseDevice();
  gDevice.open = false;
}

bool createDevice(const PresentParams& params) {
  (void)params;
  if (!gDevice.open) return false;
  if (gDevice.exists) return true;
  if (!isHeadless() && !gl::init()) return false;
  gDevice.exists = true;
  if (!gDevice.vertices) {
    gDevice.vertices = std::make_unique_for_overwrite<VertexTex[]>(kStreamVertices);
    gDevice.vertexRoom = kStreamVertices;
  }
  gDevice.indices.reserve(kStreamIndices);
  resetState();
  bindTarget();
  return true;
}

bool resetDevice(const PresentParams& params) {
  (void)params;
  if (!gDevice.exists) return false;
  if (isHeadless()) {
    ++gRecord.resets;
    if (gRecord.failResets > 0) {
      --gRecord.failResets;
      return false;
    }
  }
  resetState();
  bindTarget();
  return true;
}

void releaseDevice() {
  Device& d = gDevice;
  if (!d.exists) return;
  for (size_t i = 0; i < d.textures.size(); ++i) {
    if (d.textures[i].live) releaseTexture(static_cast<Texture>(i + 1));
  }
  d.textures.clear();
  d.buffers.clear();
  gFill.marks.clear();
  d.vertexCount = 0;
  d.indices.clear();
  if (!isHeadless()) gl::shutdown();
  d.exists = false;
}

bool deviceExists() { return gDevice.exists; }

Texture createTexture(int width, int height, int mipLevels, std::span<const uint8_t> rgba) {
  if (!gDevice.exists || width <= 0 || height <= 0 || mipLevels < 0) return 0;
  if (rgba.size() < static_cast<size_t>(width) * height * 4) return 0;
  TextureEntry e{true, width, height, 0, 0, false, false, nullptr, false};
  if (!isHeadless()) {
    e.glTexture = gl::createTexture(width, height, mipLevels, rgba);
    if (e.glTexture == 0) return 0;
    e.texels = std::make_shared<TexelAlpha>();
    const size_t texels = static_cast<size_t>(width) * static_cast<size_t>(height);
    e.texels->alpha = std::make_unique_for_overwrite<uint8_t[]>(texels);
    CopyAlpha(rgba.data(), e.texels->alpha.get(), texels);
  }
  return addTexture(e);
}

Texture createRenderTarget(int width, int height) {
  if (!gDevice.exists || width <= 0 || height <= 0) return 0;
  TextureEntry e{true, width, height, 0, 0, true, false, nullptr, false};
  if (!isHeadless()) {
    e.glTexture = gl::createRenderTarget(width, height, e.glFramebuffer);
    if (e.glTexture == 0) return 0;
  }
  return addTexture(e);
}

Texture createAlphaTexture(int width, int height, std::span<const uint8_t> alpha) {
  if (!gDevice.exists || width <= 0 || height <= 0) return 0;
  if (alpha.size() < static_cast<size_t>(width) * height) return 0;
  TextureEntry e{true, width, height, 0, 0, false, true, nullptr, false};
  if (!isHeadless()) {
    e.glTexture = gl::createAlphaTexture(width, height, alpha.data());
    if (e.glTexture == 0) return 0;
  }
  const Texture texture = addTexture(e);
  if (recording()) gRecord.alphaUploads.push_back({texture, 0, 0, width, height});
  return texture;
}

bool updateAlphaTexture(Texture texture, int x, int y, int width, int height, const uint8_t* alpha, int pitch) {
  TextureEntry* e = entry(texture);
  if (e == nullptr || !e->alpha || alpha == nullptr || x < 0 || y < 0 || width <= 0 || height <= 0 || pitch < width ||
      x > e->width - width || y > e->height - height) {
    return false;
  }
  // The merge in progress may sample the pixels about to change.
  flush();
  if (isHeadless()) {
    if (recording()) gRecord.alphaUploads.push_back({texture, x, y, width, height});
  } else {
    gl::updateAlphaTexture(e->glTexture, x, y, width, height, alpha, pitch);
  }
  return true;
}

void releaseTexture(Texture texture) {
  TextureEntry* e = entry(texture);
  if (e == nullptr) return;
  flush();
  if (!isHeadless()) gl::deleteTexture(e->glTexture, e->glFramebuffer);
  *e = TextureEntry{};
  gDevice.stateDirty = true;
  if (gDevice.texture == texture) gDevice.texture = 0;
  if (gDevice.target == texture) {
    gDevice.target = kBackBuffer;
    gDevice.viewport = Viewport{};
    gDevice.mvpDirty = true;
    bindTarget();
  }
}

bool textureSize(Texture texture, int& width, int& height) {
  TextureEntry* e = entry(texture);
  if (e == nullptr) return false;
  width = e->width;
  height = e->height;
  return true;
}

uint32_t createDepthSurface(int size) { return gDevice.exists && size > 0 ? gDevice.nextDepthSurface++ : 0; }
void releaseDepthSurface(uint32_t) {}

VertexBuffer createVertexBuffer(size_t bytes) {
  if (!gDevice.exists || bytes == 0) return 0;
  if (isHeadless() && gRecord.failVertexBufferBytes == bytes) {
    gRecord.failVertexBufferBytes = 0;
    return 0;
  }
  auto& table = gDevice.buffers;
  BufferEntry e{true, std::vector<uint8_t>(bytes)};
  for (size_t i = 0; i < table.size(); ++i) {
    if (!table[i].live) {
      table[i] = std::move(e);
      return static_cast<VertexBuffer>(i + 1);
    }
  }
  table.push_back(std::move(e));
  return static_cast<VertexBuffer>(table.size());
}

void releaseVertexBuffer(VertexBuffer buffer) {
  if (BufferEntry* e = bufferEntry(buffer)) *e = BufferEntry{};
  if (gDevice.stream == buffer) gDevice.stream = 0;
}

// Draws copy their vertices when given, so the memory is free to rewrite.
void* lockVertexBuffer(VertexBuffer buffer) {
  BufferEntry* e = bufferEntry(buffer);
  return e != nullptr ? e->bytes.data() : nullptr;
}

void unlockVertexBuffer(VertexBuffer) {}

void setStreamSource(VertexBuffer buffer, uint32_t stride) {
  gDevice.stream = buffer;
  gDevice.streamStride = stride;
}

void setDrawsDropped(bool dropped) { gDevice.dropDraws = dropped; }

void setCutToLiveTexels(bool on) {
  flush();
  gDevice.cutToLive = on;
}

void setFillCounting(bool on, bool timed) {
  if (countingFills()) closeLayer();
  gFill = FillCount{};
  gFill.on = on;
  gFill.timed = timed;
}

void markLayer(const char* layer) {
  if (!countingFills() || gDevice.dropDraws) return;
  closeLayer();
  if (gFill.marks.empty() && gFill.timed) {
    flush();
    gl::finish();
    msSince(gFill.since);
  }
  gFill.marks.push_back({layer, 0, 0});
  gl::beginSamples(gFill.marks.size() - 1);
}

std::span<const LayerFill> lastFrameFills() { return gFill.last; }

void beginScene() {}
void endScene() { flush(); }

bool present() {
  if (!gDevice.exists) return false;
  flush();
  if (countingFills()) resolveFills();
  gDevice.lastFrameBatches = gDevice.batchesThisFrame;
  gDevice.batchesThisFrame = 0;
  ++gDevice.presented;
  if (isHeadless()) {
    ++gRecord.presents;
  } else {
    gl::swap();
  }
  return true;
}

int lastFrameDraws() { return gDevice.lastFrameBatches; }
uint64_t framesPresented() { return gDevice.presented; }

void finish() {
  if (!gDevice.exists) return;
  flush();
  if (!isHeadless()) gl::finish();
}

void resumeAfterForeignDrawing() {
  if (gDevice.exists && !isHeadless()) gl::resume();
}

void setRenderTarget(Surface surface) {
  if (surface != kBackBuffer && entry(surface) == nullptr) return;
  flush();
  gDevice.target = surface;
  Viewport vp;
  targetSize(surface, vp.width, vp.height);
  gDevice.viewport = vp;
  gDevice.mvpDirty = gDevice.stateDirty = true;
  bindTarget();
}

void setViewport(const Viewport& viewport) {
  if (viewport.width <= 0 || viewport.height <= 0) return;
  flush();
  gDevice.viewport = viewport;
  gDevice.mvpDirty = gDevice.stateDirty = true;
  if (!isHeadless() && gDevice.exists) gl::setViewport(viewport);
}

void clear(uint32_t flags, uint32_t argb, float, uint32_t) {
  if (!gDevice.exists) return;
  flush();
  if (isHeadless()) {
    if (recording()) gRecord.clears.push_back({gDevice.target, flags, argb});
    return;
  }
  if (flags & kClearTarget) {
    if (TextureEntry* target = entry(gDevice.target)) {
      const Viewport& vp = gDevice.viewport;
      const bool whole = vp.x == 0 && vp.y == 0 && vp.width == target->width && vp.height == target->height;
      if ((argb >> 24) != 0)
        target->clearToNothing = false;
      else if (whole)
        target->clearToNothing = true;
    }
    const uint64_t pixels = gl::clear(argb);
    if (countingFills() && !gFill.marks.empty()) gFill.marks.back().cleared += pixels;
  }
}

void setRenderState(RenderState state, uint32_t value) {
  gDevice.stateDirty = true;
  if (recording()) gRecord.states.push_back({state, value});
  gl::DrawState& s = gDevice.state;
  switch (state) {
    case RenderState::AlphaTestEnable:
      s.alphaTest = value != 0;
      break;
    case RenderState::AlphaRef:
      s.alphaRef = value & 0xFF;
      break;
    case RenderState::AlphaFunc:
      s.alphaFunc = value;
      break;
    case RenderState::AlphaBlendEnable:
      s.blend = value != 0;
      break;
    case RenderState::SrcBlend:
      s.srcBlend = value;
      break;
    case RenderState::DestBlend:
      s.destBlend = value;
      break;
    case RenderState::BlendOp:
      s.blendOp = value;
      break;
    default:
      // Nothing here is ever depth-tested, fogged, lit or culled: the 2D
      // state turns all of it off and nothing turns it on again.
      break;
  }
}

void setSamplerState(SamplerState state, uint32_t value) {
  gDevice.stateDirty = true;
  gl::DrawState& s = gDevice.state;
  switch (state) {
    case SamplerState::MagFilter:
      s.magFilter = value;
      break;
    case SamplerState::MinFilter:
      s.minFilter = value;
      break;
    case SamplerState::MipFilter:
      s.mipFilter = value;
      break;
  }
}

void setTexture(Texture texture) {
  gDevice.texture = entry(texture) != nullptr ? texture : 0;
  gDevice.stateDirty = true;
}

void setTransform(TransformKind kind, const float* matrix16) {
  float* target = kind == TransformKind::World  ? gDevice.world
                  : kind == TransformKind::View ? gDevice.view
                                                : gDevice.projection;
  if (std::memcmp(target, matrix16, sizeof(float) * 16) == 0) return;
  std::memcpy(target, matrix16, sizeof(float) * 16);
  gDevice.mvpDirty = gDevice.stateDirty = true;
}

void setVertexFormat(VertexFormat format) {
  if ((format == VertexFormat::XyzrhwDiffuse) != (gDevice.format == VertexFormat::XyzrhwDiffuse)) {
    gDevice.mvpDirty = true;
  }
  gDevice.format = format;
  gDevice.stateDirty = true;
}

void drawPrimitive(Primitive type, uint32_t startVertex, uint32_t primitiveCount) {
  BufferEntry* e = bufferEntry(gDevice.stream);
  if (e == nullptr || gDevice.streamStride == 0) return;
  const uint32_t count = vertexCountOf(type, primitiveCount);
  const size_t start = size_t{startVertex} * gDevice.streamStride;
  const size_t end = start + size_t{count - 1} * gDevice.streamStride + formatSize(gDevice.format);
  if (end > e->bytes.size()) return;
  submit(type, primitiveCount, e->bytes.data() + start, gDevice.streamStride, count, nullptr);
}

void drawPrimitiveUP(Primitive type, uint32_t primitiveCount, const void* vertices, uint32_t stride) {
  submit(type, primitiveCount, static_cast<const uint8_t*>(vertices), stride, vertexCountOf(type, primitiveCount),
         nullptr);
}

void drawIndexedPrimitiveUP(Primitive type, uint32_t minIndex, uint32_t vertexCount, uint32_t primitiveCount,
                            const uint16_t* indices, const void* vertices, uint32_t stride) {
  if (indices == nullptr || vertices == nullptr) return;
  // Indices count from the start of `vertices`; only [minIndex, minIndex +
  // vertexCount) is used.
  const uint32_t indexCount = vertexCountOf(type, primitiveCount);
  static std::vector<uint16_t> rebased;
  rebased.resize(indexCount);
  for (uint32_t i = 0; i < indexCount; ++i) {
    rebased[i] = static_cast<uint16_t>(indices[i] >= minIndex ? indices[i] - minIndex : vertexCount);
  }
  submit(type, primitiveCount, static_cast<const uint8_t*>(vertices) + size_t{minIndex} * stride, stride, vertexCount,
         rebased.data());
}

void drawQuadStripsUP(const void* vertices, size_t vertexCount, uint32_t stride,
                      std::span<const int32_t> firstVertices) {
  // Headless with nothing recording, a run is passed over at once rather
  // than a strip at a time.
  if (vertices == nullptr || !gDevice.exists || (isHeadless() && !gRecording)) return;
  const auto* base = static_cast<const uint8_t*>(vertices);
  for (const int32_t first : firstVertices)
    if (first >= 0 && static_cast<size_t>(first) + 4 <= vertexCount)
      submit(Primitive::TriangleStrip, 2, base + static_cast<size_t>(first) * stride, stride, 4, nullptr);
}

bool readPixels(Surface surface, std::vector<uint8_t>& rgba, int& width, int& height) {
  if (isHeadless() || !gDevice.exists) return false;
  flush();
  TextureEntry* e = surface == kBackBuffer ? nullptr : entry(surface);
  if (surface != kBackBuffer && e == nullptr) return false;
  int w, h;
  targetSize(surface, w, h);
  bool ok = gl::read(e != nullptr ? e->glFramebuffer : 0, w, h, rgba, width, height);
  bindTarget();
  return ok;
}

namespace headless {

const std::vector<StateCall>& stateCalls() { return gRecord.states; }
const std::vector<DrawCall>& drawCalls() { return gRecord.draws; }
const std::vector<Clear>& clears() { return gRecord.clears; }
const std::vector<AlphaUpload>& alphaUploads() { return gRecord.alphaUploads; }
int batchCount() { return gRecord.batches; }
int presentCount() { return gRecord.presents; }
int resetCount() { return gRecord.resets; }
void failResets(int n) { gRecord.failResets = n; }
void failVertexBuffer(size_t bytes) { gRecord.failVertexBufferBytes = bytes; }
void clearRecord() { gRecord = Record{}; }
void setRecording(bool on) { gRecording = on; }
int liveTextureCount() {
  return static_cast<int>(
      std::count_if(gDevice.textures.begin(), gDevice.textures.end(), [](const TextureEntry& e) { return e.live; }));
}

}  // namespace headless

}  // namespace platform::gfx
