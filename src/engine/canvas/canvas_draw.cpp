// Drawing the interface through the renderer's overlay: images and distance-field text, rounded
// corners and fills worked out per pixel by variants of one program, clips as scissor rectangles.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

#include "engine/base/log.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/ui_textures.h"
#include "engine/render/overlay_pipeline.h"
#include "engine/scene/render_counters.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
layout(location = 6) in vec4 aOutline;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vFill;
out vec4 vOutline;
void main() {
  vUv = aUv; vColor = aColor; vLocal = aLocal; vShape = aShape; vFill = aFill; vOutline = aOutline;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Images (a colour times a texture, with rounded corners) and text from a distance-field atlas,
// each pixel on the path of its quad; with EFFECTS also fills and repeating sprites. A software
// rasteriser works out every branch of a program for every pixel, so what has no effects is
// drawn by the variant without them.
const char* const kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec4 vFill;
in vec4 vOutline;
out vec4 outColor;
const float kPi = 3.14159265;
#ifdef EFFECTS
// Bilinear sampling that wraps around the texture's edges, for sprites that repeat.
vec4 Repeated(vec2 uv) {
  vec2 size = vec2(textureSize(uTexture, 0));
  vec2 p = uv * size - 0.5;
  vec2 f = fract(p);
  vec2 i = mod(floor(p), size);
  vec2 j = mod(i + 1.0, size);
  vec4 low = mix(texelFetch(uTexture, ivec2(i), 0), texelFetch(uTexture, ivec2(j.x, i.y), 0), f.x);
  vec4 high = mix(texelFetch(uTexture, ivec2(i.x, j.y), 0), texelFetch(uTexture, ivec2(j), 0), f.x);
  return mix(low, high, f.y);
}
#endif
// The texture at this pixel, read once for either kind and outside any branch: the rasteriser's
// filtering rounds differently in a branch or with vUv read straight (by up to 13 of 255 at the
// glyphs' and icons' edges), and both variants must draw alike.
vec4 Sampled() {
  // Glyphs give atlas pixels, so that an atlas may grow under the text already laid out.
  vec2 uv = vShape.w > 0.5 ? vUv / vec2(textureSize(uTexture, 0)) : vUv;
#ifdef EFFECTS
  return vShape.w < -0.5 ? Repeated(vUv) : texture(uTexture, uv);
#else
  return texture(uTexture, uv);
#endif
}
vec4 Glyph(float d) {  // a font atlas holds distances alone
  float aa = max(fwidth(d) * 0.75, 0.002);
  float body = smoothstep(0.5 - aa, 0.5 + aa, d);
  if (vShape.x > 0.0) {
    float edge = 0.5 - vShape.x;
    float outer = smoothstep(edge - aa, edge + aa, d);
    vec4 c = mix(vOutline, vColor, body);
    return vec4(c.rgb, c.a * outer);
  }
  return vec4(vColor.rgb, vColor.a * body);
}
vec4 Image(vec4 tex) {
  vec4 c = vColor * tex;
  float r = vShape.z;
  if (r > 0.0) {
    vec2 q = abs(vLocal) - vShape.xy + r;
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    c.a *= clamp(0.5 - dist, 0.0, 1.0);
  }
#ifdef EFFECTS
  if (vFill.x > 0.5) {
    vec2 t = (vLocal + vShape.xy) / max(2.0 * vShape.xy, vec2(1e-4));
    float f;
    if (vFill.x < 1.5) f = vFill.w > 0.5 ? 1.0 - t.x : t.x;
    else if (vFill.x < 2.5) f = vFill.w > 0.5 ? 1.0 - t.y : t.y;
    else {
      float a = atan(vLocal.x, vLocal.y) / (2.0 * kPi);
      a = a < 0.0 ? a + 1.0 : a;
      f = vFill.z > 0.5 ? a : 1.0 - a;
    }
    float w = max(fwidth(f), 1e-4);
    c.a *= clamp((vFill.y - f) / w + 0.5, 0.0, 1.0);
  }
#endif
  return c;
}
void main() {
  vec4 tex = Sampled();
  if (vShape.w > 0.5) outColor = Glyph(tex.r);
  else outColor = Image(tex);
}
)";

// The variants, in the order of UiShading; the second is compiled when first drawn with (each
// program costs about a megabyte of the rasteriser's memory).
const char* const kVariants[] = {"", "#define EFFECTS\n"};
static_assert(std::size(kVariants) == static_cast<size_t>(UiShading::kEffects) + 1);

}  // namespace

struct CanvasSystem::Gpu {
  static constexpr OverlayAttribute kLayout[] = {
      {2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)},    {4, offsetof(UiVertex, color)},
      {2, offsetof(UiVertex, local)},    {4, offsetof(UiVertex, shape)}, {4, offsetof(UiVertex, fill)},
      {4, offsetof(UiVertex, outline)}};
  OverlayPipeline pipeline{kVertex, kFragment, kLayout, sizeof(UiVertex), kVariants};
  std::vector<uint32_t> textures;
  UiDrawList list;

  uint32_t Texture(UiTextures& store, uint32_t handle) {
    UiTextures::Texture* texture = store.Find(handle);
    if (!texture) return 0;
    if (!texture->gl) {
      texture->gl = OverlayPipeline::MakeTexture();
      textures.push_back(texture->gl);
      texture->dirty = true;
    }
    if (texture->dirty && !texture->pixels.empty()) {
      if (texture->uploadedHeight != texture->height) {
        OverlayPipeline::FillTexture(texture->gl, texture->width, texture->height, texture->channels,
                                     texture->pixels.data());
        texture->uploadedHeight = texture->height;
      } else {
        // Only the rows that changed: a font atlas gains a glyph at a time.
        int from = std::clamp(texture->dirtyFrom, 0, texture->height);
        int to = std::clamp(texture->dirtyTo, from, texture->height);
        size_t row = static_cast<size_t>(texture->width) * static_cast<size_t>(texture->channels);
        OverlayPipeline::FillTextureRows(texture->gl, texture->width, from, to, texture->channels,
                                         texture->pixels.data() + static_cast<size_t>(from) * row);
      }
      texture->dirty = false;
      texture->dirtyFrom = 0;
      texture->dirtyTo = 1 << 30;
      if (!texture->keepPixels) std::vector<uint8_t>().swap(texture->pixels);  // the texture holds them now
    }
    return texture->gl;
  }

  ~Gpu() { OverlayPipeline::DeleteTextures(textures); }
};

CanvasSystem::~CanvasSystem() {
  delete _gpu;
}

void CanvasSystem::Build(UiDrawList& list, Vector2 pixels) {
  list.Clear();
  const std::vector<Entry>& entries = Layout(pixels);
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry entry = entries[i];  // by value: a graphic that lays out again refills the list
    if (entry.alpha <= 0) continue;
    list.SetClip(entry.clipped, entry.clip);
    entry.graphic->Populate(list, entry.alpha);
  }
}

void CanvasSystem::Draw(int width, int height) {
  if (_canvases.empty()) return;
  if (!_gpu) {
    _gpu = new Gpu();
    if (!_gpu->pipeline.IsReady()) Log::Error("interface {}", _gpu->pipeline.Error());
  }
  if (!_gpu->pipeline.IsReady()) return;
  Gpu& gpu = *_gpu;
  Build(gpu.list, {static_cast<float>(width), static_cast<float>(height)});
  if (gpu.list.commands.empty()) return;

  OverlayPipeline& pipeline = gpu.pipeline;
  pipeline.Begin(static_cast<float>(width), static_cast<float>(height));
  pipeline.FillVertices(gpu.list.vertices.data(), gpu.list.vertices.size() * sizeof(UiVertex));
  UiTextures& textures = World::Current().Get<UiTextures>();
  int64_t drawCalls = 0;
  for (const UiDrawCommand& command : gpu.list.commands) {
    if (command.callback) {  // a model, drawn by the renderer with state of its own
      pipeline.End();
      command.callback(command.clipped, command.clip);
      pipeline.Begin(static_cast<float>(width), static_cast<float>(height));
      continue;
    }
    const OverlayClip clip{
        static_cast<int>(command.clip.position.x), static_cast<int>(command.clip.position.y),
        static_cast<int>(command.clip.size.x + 0.5f), static_cast<int>(command.clip.size.y + 0.5f)};
    if (!pipeline.Use(static_cast<size_t>(_oneProgram ? UiShading::kEffects : command.shading))) continue;
    pipeline.Draw(gpu.Texture(textures, command.texture), command.clipped ? &clip : nullptr, command.first,
                  command.count);
    ++drawCalls;
  }
  RenderCounters::Of(World::Current()).current.drawCalls += drawCalls;
  pipeline.End();
}

}  // namespace engine
