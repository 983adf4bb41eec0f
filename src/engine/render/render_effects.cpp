// The flat things of a frame: sprites among the transparent shapes, then particles, then
// floating text over everything.
#include <algorithm>
#include <filesystem>

#include "engine/assets/data_folder.h"
#include "engine/base/log.h"
#include "engine/render/floating_text.h"
#include "engine/render/particles.h"
#include "engine/render/render_lists.h"
#include "engine/render/renderer_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

struct Facing {
  Vector3 right, up;
};

// The columns of the inverse view are the world directions that the view maps to its own axes, so
// column 0 points right on the screen even when the view mirrors. Normalising drops any scale in
// the matrix.
Facing CameraFacing(const Matrix4& view) {
  Matrix4 inverse = glm::inverse(view);
  return {math::Normalized(Vector3(inverse[0])), math::Normalized(Vector3(inverse[1]))};
}

Vector4 ToVector(Color c) {
  return {c.r, c.g, c.b, c.a};
}

}  // namespace

// Gives an empty string both for no texture and for a path that is refused, so callers need no
// separate error case.
std::string render::TextureFile(const std::string& path) {
  if (path.empty()) return {};
  if (!DataFolder::IsSafePath(path)) {
    // DrawSprites asks again every frame, so each refused path is remembered and logged once. The
    // list is per thread and needs no lock.
    static thread_local std::vector<std::string> reported;
    if (std::find(reported.begin(), reported.end(), path) == reported.end()) {
      reported.push_back(path);
      Log::Error("Texture \"{}\" leaves the data folder; drawn without it", path);
    }
    return {};
  }
  return (World::Current().Get<DataFolder>().GetRoot() / path).string();
}

std::string render::MaterialTextureFile(const std::string& path) {
  return std::filesystem::path(path).is_absolute() ? path : TextureFile(path);
}

// Expects the quad program in use with its matrix set, blending on and depth writes off, as Render
// leaves them. Without depth writes, the order of drawing alone decides which sprite covers which.
void Renderer::DrawSprites(Backend& gl, const Matrix4& view, Vector3 eye) {
  struct Item {
    float distance;
    // Breaks ties in distance: std::sort is not stable, and sprites equally far away could
    // otherwise swap places between frames.
    size_t order;
    std::string file;
    gl::QuadInstance quad;
  };
  std::vector<Item> items;
  Facing camera = CameraFacing(view);
  for (const Ref<SpriteRenderer>& ref : _sprites) {
    SpriteRenderer* sprite = ref.Get();
    if (!sprite || !sprite->IsActiveAndEnabled()) continue;
    const Transform& t = sprite->GetTransform();
    Vector3 scale = t.GetLossyScale();
    // Quads take half extents from their centre: a 2 by 1 sprite at scale 3 gives 3 and 1.5.
    Vector2 half = sprite->GetSize() * Vector2(scale.x, scale.y) * 0.5f;
    Vector3 right = sprite->GetFaceCamera() ? camera.right : t.GetRight();
    Vector3 up = sprite->GetFaceCamera() ? camera.up : t.GetUp();
    // Seen from behind, a fixed sprite would read mirrored: its right flips to the viewer's.
    Vector3 position = t.GetPosition();
    if (!sprite->GetFaceCamera() && glm::dot(glm::cross(up, right), eye - position) > 0) right = -right;
    items.push_back({glm::distance(position, eye),
                     items.size(),
                     render::TextureFile(sprite->GetTexture()),
                     {position, right * half.x, up * half.y, ToVector(sprite->GetColor()), {0, 0, 1, 1}}});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
  });
  std::vector<gl::QuadInstance> run;
  for (size_t i = 0; i < items.size(); ++i) {
    run.push_back(items[i].quad);
    // Only neighbours in depth order share a draw, since grouping by texture would break the
    // blending. Files A, A, B, A make three draws. The test for the last item comes first, so it
    // is flushed without reading past the end.
    if (i + 1 == items.size() || items[i + 1].file != items[i].file) {
      gl.DrawQuads(run, gl::kQuadTextured, gl.Texture(items[i].file));
      run.clear();
    }
  }
}

// Needs the quad program bound again by the caller, because the lines drawn after the sprites use
// another one.
void Renderer::DrawEffects(Backend& gl, const Matrix4& view, Vector3 eye) {
  Facing camera = CameraFacing(view);
  World& world = World::Current();
  const std::vector<Particles::Particle>& particles = world.Get<Particles>().GetParticles();
  if (!particles.empty()) {
    // Sorts distances with indices, as the service's particles are read-only here and keep their
    // birth order.
    std::vector<std::pair<float, size_t>> order;
    order.reserve(particles.size());
    for (size_t i = 0; i < particles.size(); ++i)
      order.push_back({glm::distance(particles[i].position, eye), i});
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<gl::QuadInstance> quads;
    quads.reserve(order.size());
    for (const auto& [distance, i] : order) {
      const Particles::Particle& p = particles[i];
      // SizeOf gives a diameter, so a particle of 0.2 reaches 0.1 each way.
      float half = Particles::SizeOf(p) * 0.5f;
      quads.push_back(
          {p.position, camera.right * half, camera.up * half, ToVector(Particles::ColorOf(p)), {0, 0, 1, 1}});
    }
    gl.DrawQuads(quads, gl::kQuadSoftDisc, 0);
  }

  const std::vector<FloatingText::Entry>& texts = world.Get<FloatingText>().GetEntries();
  // The glyphs are asked for only when there is text. If they cannot be made ready, the particles
  // above are still drawn.
  if (texts.empty() || !gl.glyphs.Ensure()) return;
  std::vector<gl::QuadInstance> glyphs;
  for (const FloatingText::Entry& entry : texts) {
    Color color = entry.color;
    // Replaces the entry's own alpha rather than multiplying it.
    color.a = FloatingText::AlphaOf(entry);
    gl.glyphs.Layout(entry.text, FloatingText::PositionOf(entry), FloatingText::SizeOf(entry), camera.right,
                     camera.up, ToVector(color), glyphs);
  }
  // Text reads over whatever stands in front of it.
  glDisable(GL_DEPTH_TEST);
  // glUniform calls act on the program in use, so this relies on the quad program still being
  // bound.
  glUniform4f(glGetUniformLocation(gl.quad, "uOutline"), 0.16f, 0.12f, 0.22f, 0.2f);
  gl.DrawQuads(glyphs, gl::kQuadDistanceText, gl.glyphs.texture);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
