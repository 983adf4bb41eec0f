// One frame: gather the shapes, draw the sun's shadow map, then the view.
#include <bit>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <optional>

#include "engine/device/window.h"
#include "engine/render/camera.h"
#include "engine/render/debug_shapes.h"
#include "engine/render/floating_text.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/render_lists.h"
#include "engine/render/renderer_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/render_counters.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

void SetMatrix(GLuint program, const char* name, const Matrix4& m) {
  glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, glm::value_ptr(m));
}
void SetVector(GLuint program, const char* name, Vector3 v) {
  glUniform3f(glGetUniformLocation(program, name), v.x, v.y, v.z);
}
void SetColor(GLuint program, const char* name, Color c) {
  SetVector(program, name, {c.r, c.g, c.b});
}
void SetFloat(GLuint program, const char* name, float f) {
  glUniform1f(glGetUniformLocation(program, name), f);
}
// What the lit shader's toLinear does, once a frame for a colour that is the same everywhere.
Color ToLinear(Color c) {
  return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f), c.a};
}

// On the light path the rasteriser's threads start on the solid shapes while the rest of them
// are still set up: they are handed over in parts of about this many triangles.
constexpr int64_t kTrianglesAPart = 6000;

void DrawBatches(Renderer::Backend& gl, const std::vector<render::Batch>& batches, bool shadowPass) {
  for (const render::Batch& batch : batches) {
    if (batch.instances.empty()) continue;
    if (shadowPass && !batch.castsShadows) continue;
    bool built = batch.mesh == gl::kMeshCount;
    const gl::Mesh* found = built ? (batch.custom ? gl.BuiltMesh(*batch.custom) : nullptr)
                                  : &gl.ShapeMesh(batch.mesh, shadowPass);
    if (!found) continue;
    const gl::Mesh& mesh = *found;
    // Built shapes may be open (a fan, a cone): both of their sides show.
    GLboolean culling = glIsEnabled(GL_CULL_FACE);
    if (built) glDisable(GL_CULL_FACE);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(gl::Instance)),
                 batch.instances.data(), GL_STREAM_DRAW);
    auto draw = [&] {
      glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(batch.instances.size()));
      ++gl.drawCalls;
      if (gl.path != DrawingPath::Light || shadowPass) return;
      gl.unflushedTriangles += mesh.indexCount / 3 * static_cast<int64_t>(batch.instances.size());
      if (gl.unflushedTriangles < kTrianglesAPart) return;
      glFlush();
      gl.unflushedTriangles = 0;
    };
    if (!shadowPass) {
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, gl.Texture(batch.texture));
    }
    if (shadowPass) {
      draw();
    } else if (const render::PixelBox& area = batch.shadowArea; !area.Empty()) {
      // With the shadow map where a shadow may fall, then without it around there: the same
      // depths drawn there first stop the second draw.
      glEnable(GL_SCISSOR_TEST);
      glScissor(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
      glUseProgram(gl.LitFor(batch.texture));
      draw();
      glDisable(GL_SCISSOR_TEST);
      glDepthFunc(GL_LESS);
      glUseProgram(gl.LitFor(batch.texture, false));
      draw();
      glDepthFunc(GL_LEQUAL);
    } else {
      glUseProgram(gl.LitFor(batch.texture, batch.shadowed));
      draw();
    }
    if (built && culling) glEnable(GL_CULL_FACE);
  }
  glBindVertexArray(0);
}

// What the shadow pass draws from: the light's matrix and each caster's mesh, placement and
// size. A map drawn from the same inputs is the same map.
void ShadowInputs(const render::FrameLists& lists, const Matrix4& lightViewProjection,
                  std::vector<uint32_t>& inputs) {
  inputs.clear();
  auto add = [&](const float* values, size_t count) {
    for (size_t i = 0; i < count; ++i) inputs.push_back(std::bit_cast<uint32_t>(values[i]));
  };
  add(glm::value_ptr(lightViewProjection), 16);
  for (const render::Batch& batch : lists.opaque) {
    if (!batch.castsShadows || batch.instances.empty()) continue;
    inputs.push_back(static_cast<uint32_t>(batch.mesh));
    if (const Mesh* custom = batch.custom.Get()) {
      inputs.push_back(static_cast<uint32_t>(custom->GetInstanceID()));
      inputs.push_back(static_cast<uint32_t>(custom->GetVersion()));
      inputs.push_back(static_cast<uint32_t>(custom->GetVersion() >> 32));
    }
    inputs.push_back(static_cast<uint32_t>(batch.instances.size()));
    for (const gl::Instance& instance : batch.instances) {
      add(glm::value_ptr(instance.model), 16);
      add(glm::value_ptr(instance.half), 3);
      add(glm::value_ptr(instance.radius), 3);
    }
  }
}

// `softness` is the blur radius in texels of a 1024² map; a coarser map or fewer taps spread
// their taps wider, so the penumbra keeps its width in the world.
float ShadowSpread(const Renderer::Backend& gl, float softness) {
  float reach = 2 * softness / 1024;  // from the middle tap to the outermost, as 5 × 5 taps on 1024²
  return reach / static_cast<float>(gl.shadowReach);
}

void SetShadowFilter(const Renderer::Backend& gl, GLuint lit, float softness) {
  SetFloat(lit, "uShadowSpread", ShadowSpread(gl, softness));
  SetFloat(lit, "uShadowTexel", 1.0f / static_cast<float>(gl.shadowSize));
}

// Triangles (in normalised device coordinates) over the bound target, drawn by one of the light
// path's programs over the edge filter's vertex layout from a texture (`uScene`; `uTexel`, a
// pixel's size, where the program reads it), without the depth test or blending, as a blit.
void DrawFromTexture(Renderer::Backend& gl, GLuint program, GLuint texture,
                     const std::vector<float>& triangles, int width, int height) {
  if (triangles.empty()) return;
  GLboolean blend = glIsEnabled(GL_BLEND);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(gl.edgeVao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.edgeBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(float)), triangles.data(),
               GL_STREAM_DRAW);
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "uScene"), 0);
  glUniform2f(glGetUniformLocation(program, "uTexel"), 1.0f / static_cast<float>(width),
              1.0f / static_cast<float>(height));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size() / 2));
  ++gl.drawCalls;
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
  if (blend) glEnable(GL_BLEND);
}

// The light path's picture goes into the window with its anti-aliasing: the view's texture
// through the edge filter over the marked cells, and through a one-read copy over the rest (a
// blit would have a software rasteriser build programs of its own at every start), but for
// the cells of the sky alone, when `skyShown` (drawn into the window already).
void FinishInWindow(Renderer::Backend& gl, const render::EdgeCells& marked, bool skyShown, int width,
                    int height) {
  auto pixel = [&](int cell, int limit) {
    return 2.0f * static_cast<float>(std::min(cell * render::kEdgeCell, limit)) / static_cast<float>(limit) -
           1;
  };
  // Runs of cells along each row that `wanted` picks, as triangles in device coordinates.
  auto runs = [&](auto wanted, std::vector<float>& triangles) {
    triangles.clear();
    for (int y = 0; y < marked.rows; ++y)
      for (int x = 0; x < marked.columns;) {
        int end = x;
        while (end < marked.columns && wanted(end, y)) ++end;
        if (end > x) {
          float l = pixel(x, width), r = pixel(end, width), b = pixel(y, height), t = pixel(y + 1, height);
          triangles.insert(triangles.end(), {l, b, r, b, r, t, l, b, r, t, l, t});
        }
        x = end + 1;
      }
  };
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  runs([&](int x, int y) { return marked.At(x, y); }, gl.edgePieces);
  DrawFromTexture(gl, gl.edge, gl.resolveTexture, gl.edgePieces, width, height);
  // Where nothing but the sky may show, the window has it already.
  const render::EdgeCells::Rect& reached = marked.reached;
  runs(
      [&](int x, int y) {
        return !marked.At(x, y) &&
               (!skyShown || (x >= reached.x0 && x <= reached.x1 && y >= reached.y0 && y <= reached.y1));
      },
      gl.edgePieces);
  DrawFromTexture(gl, gl.present, gl.resolveTexture, gl.edgePieces, width, height);
}

void DrawLines(Renderer::Backend& gl, const std::vector<gl::LineVertex>& vertices, GLenum mode) {
  if (vertices.empty()) return;
  glBindVertexArray(gl.lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.lineBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(gl::LineVertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
  ++gl.drawCalls;
  glBindVertexArray(0);
}

}  // namespace

void Renderer::Render() {
  if (!_backend || !_window) return;
  Backend& gl = *_backend;
  World& world = World::Current();
  int width = std::max(1, _window->GetPixelWidth()), height = std::max(1, _window->GetPixelHeight());
  gl.EnsureTargets(width, height, _wantedSamples);
  gl.drawCalls = 0;
  gl.unflushedTriangles = 0;
  OnBeginCameraRendering.Invoke();

  Light* sun = GetSun();
  const Light& light = sun ? *sun : GetDefaultLight();
  Vector3 toSun = sun ? -sun->GetTransform().GetForward() : math::Normalized({-0.45f, 0.8f, -0.4f});
  Color sunColor{light.color.r * light.intensity, light.color.g * light.intensity,
                 light.color.b * light.intensity, 1};

  Camera* camera = GetMainCamera();
  Matrix4 view = camera ? camera->GetViewMatrix()
                        : glm::scale(Matrix4(1), Vector3(-1, 1, 1)) *
                              glm::lookAt(Vector3(0, 2, -10), Vector3(0, 2, 0), math::kUp);
  Matrix4 projection =
      camera ? camera->GetProjectionMatrix()
             : glm::perspective(60 * math::kDegToRad, static_cast<float>(width) / height, 0.3f, 1000.0f);
  Matrix4 viewProjection = projection * view;
  Vector3 eye = Vector3(glm::inverse(view)[3]);

  render::FrameLists lists = render::Gather(_meshes, eye);
  if (gl.path == DrawingPath::Light)
    render::UseCoarseMeshes(lists.opaque, viewProjection,
                            std::abs(projection[1][1]) * 0.5f * static_cast<float>(height));
  double now = world.Time().time;
  std::vector<gl::LineVertex> ribbons = render::BuildRibbons(_lines, _trails, eye, now);
  DebugShapes& debug = world.Get<DebugShapes>();
  std::vector<gl::LineVertex> segments;
  for (const DebugShapes::Segment& s : debug.segments) {
    segments.push_back({{s.from.x, s.from.y, s.from.z}, {s.color.r, s.color.g, s.color.b, s.color.a}});
    segments.push_back({{s.to.x, s.to.y, s.to.z}, {s.color.r, s.color.g, s.color.b, s.color.a}});
  }
  Matrix4 lightViewProjection = render::FitShadow(lists, toSun, glm::inverse(viewProjection),
                                                  camera ? camera->GetFarClipPlane() : 1000.0f);

  // The sun's shadow map, drawn again only when a caster or the light's view moved. Without
  // shadows the lit shader does not look at it.
  bool shadows = light.shadows && light.shadowStrength > 0;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  if (shadows) ShadowInputs(lists, lightViewProjection, gl.shadowInputs);
  if (!shadows) {
    gl.shadowDrawn.clear();
  } else if (!gl.ShadowMapHolds()) {
    glBindFramebuffer(GL_FRAMEBUFFER, gl.shadowFbo);
    glViewport(0, 0, gl.shadowSize, gl.shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(gl.shadow);
    SetMatrix(gl.shadow, "uViewProjection", lightViewProjection);
    SetMatrix(gl.shadow, "uLightViewProjection", lightViewProjection);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    DrawBatches(gl, lists.opaque, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (gl.path == DrawingPath::Light) glFlush();  // drawn while the view is set up
  }

  if (shadows && gl.path == DrawingPath::Light) {
    // The light path's taps reach one spread from the middle along an axis, each reading the
    // texels around its point; doubled into the sun's clip space, with half a texel to spare.
    float texel = 1.0f / static_cast<float>(gl.shadowSize);
    render::SplitShadowReceivers(lists.opaque, lightViewProjection,
                                 2 * (ShadowSpread(gl, light.shadowSoftness) + 1.5f * texel), viewProjection,
                                 width, height);
  }

  // On the light path, the cells of the picture where something may show an edge, for the edge
  // filter, and those that anything drawn may reach.
  std::optional<render::EdgeCells> cells;
  if (gl.path == DrawingPath::Light) {
    cells.emplace(gl.edgeCells, viewProjection, width, height);
    cells->Batches(lists.opaque);
    cells->Batches(lists.transparent);
    cells->Lines(ribbons, 3);
    cells->Lines(segments, 2);
    for (const Ref<SpriteRenderer>& ref : _sprites) {
      SpriteRenderer* sprite = ref.Get();
      if (!sprite || !sprite->IsActiveAndEnabled()) continue;
      const Transform& t = sprite->GetTransform();
      Vector3 scale = t.GetLossyScale();
      float reach = glm::length(sprite->GetSize() * Vector2(scale.x, scale.y)) * 0.5f;
      cells->Box(glm::translate(Matrix4(1), t.GetPosition()), Vector3(reach));
    }
    for (const Particles::Particle& p : world.Get<Particles>().GetParticles())
      cells->Box(glm::translate(Matrix4(1), p.position), Vector3(Particles::SizeOf(p) * 0.5f));
    // A line of text reaches at most its size a letter from where it stands.
    for (const FloatingText::Entry& entry : world.Get<FloatingText>().GetEntries())
      cells->Box(glm::translate(Matrix4(1), FloatingText::PositionOf(entry)),
                 Vector3(FloatingText::SizeOf(entry) * static_cast<float>(entry.text.size() + 1)));
  }

  // The view: the background, then the solid shapes. The sky, drawn behind everything, covers
  // what the colour would be cleared to.
  bool sky = !camera || camera->GetClear() == CameraClear::Sky;
  // Where nothing else may show, the view is not copied into the window (see FinishInWindow).
  bool skyInWindow = sky && cells;

  auto ambient = [&](Color c) {
    return Color{c.r * light.ambientIntensity, c.g * light.ambientIntensity, c.b * light.ambientIntensity, 1};
  };
  for (GLuint lit : gl.LitPrograms()) {
    if (!lit) continue;
    glUseProgram(lit);
    SetMatrix(lit, "uViewProjection", viewProjection);
    // Depth from [-1, 1] to the map's [0, 1] is done in the shader.
    SetMatrix(lit, "uLightViewProjection", lightViewProjection);
    SetVector(lit, "uToSun", toSun);
    SetColor(lit, "uSunColor", sunColor);
    SetFloat(lit, "uShadowStrength", shadows ? light.shadowStrength : 0.0f);
    SetShadowFilter(gl, lit, light.shadowSoftness);
    SetColor(lit, "uAmbientSky", ambient(light.ambientSkyColor));
    SetColor(lit, "uAmbientGround", ambient(light.ambientGroundColor));
    SetVector(lit, "uEye", eye);
    SetColor(lit, "uFogColor", ToLinear(light.GetFogColor()));
    SetVector(lit, "uFog",
              {light.fogStart, std::max(light.fogEnd, light.fogStart + 0.01f), light.fog ? 1.0f : 0.0f});
    SetVector(lit, "uFogMode", {static_cast<float>(light.fogMode), std::max(0.0f, light.fogDensity), 0});
    SetColor(lit, "uShadowColor", ToLinear(light.shadowColor));
    glUniform1i(glGetUniformLocation(lit, "uShadowMap"), 0);
    glUniform1i(glGetUniformLocation(lit, "uTexture"), 1);
  }
  // The sky, at the far plane. The full path draws it after the solid shapes, so that only what
  // they leave uncovered is shaded. A software rasteriser spends more on testing those depths
  // than on shading the whole sky, so the light path draws it first, without them: into the
  // window, and into the view where something else may show.
  auto drawSky = [&] {
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(gl.sky);
    SetMatrix(gl.sky, "uInverseViewProjection", glm::inverse(viewProjection));
    SetColor(gl.sky, "uTop", light.skyTopColor);
    SetColor(gl.sky, "uHorizon", light.skyHorizonColor);
    SetColor(gl.sky, "uBottom", light.skyBottomColor);
    SetVector(gl.sky, "uToSun", toSun);
    SetColor(gl.sky, "uSunColor", sunColor);
    SetFloat(gl.sky, "uOrthographic", camera && camera->IsOrthographic() ? 1.0f : 0.0f);
    if (gl.skyGridVao) {
      glBindVertexArray(gl.skyGridVao);
      glDrawElements(GL_TRIANGLES, gl.skyGridCount, GL_UNSIGNED_SHORT, nullptr);
    } else {
      glBindVertexArray(gl.skyVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    ++gl.drawCalls;
    glBindVertexArray(0);
    glUseProgram(gl.lit);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
  };
  if (skyInWindow) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    drawSky();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, gl.ViewTarget());
  glViewport(0, 0, width, height);
  Color background = camera ? camera->GetBackgroundColor() : Color{};
  glClearColor(background.r, background.g, background.b, 1);
  glClear(sky ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (skyInWindow) {
    // The filter reads a little around the cells it works on: a cell more of the sky.
    const render::EdgeCells::Rect& reached = cells->reached;
    if (reached.x1 >= reached.x0) {
      int x0 = std::max(reached.x0 - 1, 0) * render::kEdgeCell,
          y0 = std::max(reached.y0 - 1, 0) * render::kEdgeCell;
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, y0, (reached.x1 + 2) * render::kEdgeCell - x0, (reached.y1 + 2) * render::kEdgeCell - y0);
      drawSky();
      glDisable(GL_SCISSOR_TEST);
    }
    glEnable(GL_DEPTH_TEST);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gl.shadowMap);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);  // set here too, as a kept shadow map skips its pass
  // The camera's view mirrors (see Camera::GetViewMatrix).
  glFrontFace(GL_CW);
  DrawBatches(gl, lists.opaque, false);
  if (sky && !skyInWindow) drawSky();

  // Transparent shapes, far to near, blend over what is behind them without hiding it.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawBatches(gl, lists.transparent, false);

  glDisable(GL_CULL_FACE);
  glUseProgram(gl.quad);
  SetMatrix(gl.quad, "uViewProjection", viewProjection);
  DrawSprites(gl, view, eye);
  glUseProgram(gl.line);
  SetMatrix(gl.line, "uViewProjection", viewProjection);
  DrawLines(gl, ribbons, GL_TRIANGLES);
  DrawLines(gl, segments, GL_LINES);
  debug.Expire(world.Time().unscaledTime);
  glUseProgram(gl.quad);
  DrawEffects(gl, view, eye);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  OnEndCameraRendering.Invoke();
  if (cells) FinishInWindow(gl, *cells, skyInWindow, width, height);
  GLuint target = gl.PictureTarget();
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  if (_overlay) _overlay(width, height);

  gl.ForgetUnusedMeshes();
  std::erase_if(_overlays, [](const Delegate<>& d) { return !d.IsAlive(); });
  for (size_t i = 0; i < _overlays.size(); ++i) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    Delegate<> overlay = _overlays[i];
    overlay();
  }

  // The full path resolves the samples, then shows the picture; the light path's is in the
  // window already.
  if (gl.path == DrawingPath::Full) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gl.resolveFbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  RenderCounters::Of(world).current.drawCalls += gl.drawCalls;
  _drawn = true;
}

void Renderer::DrawModels(const std::vector<Ref<MeshRenderer>>& meshes, const Matrix4& view,
                          const Matrix4& projection, Vector4 viewport, Vector4 scissor) {
  if (!_backend || viewport.z < 1 || viewport.w < 1 || scissor.z < 1 || scissor.w < 1) return;
  Backend& gl = *_backend;
  Vector3 eye = Vector3(glm::inverse(view)[3]);
  render::FrameLists lists = render::Gather(meshes, eye, true);
  if (lists.opaque.empty() && lists.transparent.empty()) return;
  Light fallback;
  Light* sun = GetSun();
  const Light& light = sun ? *sun : fallback;
  // The model is lit from the upper left of its own view, whatever the sun does in the world.
  Vector3 toSun = Vector3(glm::inverse(view) * Vector4(math::Normalized({-0.4f, 0.7f, 0.8f}), 0));
  Color sunColor{light.color.r * light.intensity, light.color.g * light.intensity,
                 light.color.b * light.intensity, 1};

  auto to = [](float v) { return static_cast<GLint>(std::lround(v)); };
  glViewport(to(viewport.x), to(viewport.y), to(viewport.z), to(viewport.w));
  glEnable(GL_SCISSOR_TEST);
  glScissor(to(scissor.x), to(scissor.y), to(scissor.z), to(scissor.w));
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  auto ambient = [&](Color c) {
    return Color{c.r * light.ambientIntensity, c.g * light.ambientIntensity, c.b * light.ambientIntensity, 1};
  };
  for (GLuint lit : gl.LitPrograms()) {
    if (!lit) continue;
    glUseProgram(lit);
    SetMatrix(lit, "uViewProjection", projection * view);
    SetMatrix(lit, "uLightViewProjection", Matrix4(1));
    SetVector(lit, "uToSun", math::Normalized(toSun));
    SetColor(lit, "uSunColor", sunColor);
    SetFloat(lit, "uShadowStrength", 0);
    SetShadowFilter(gl, lit, light.shadowSoftness);
    SetColor(lit, "uAmbientSky", ambient(light.ambientSkyColor));
    SetColor(lit, "uAmbientGround", ambient(light.ambientGroundColor));
    SetVector(lit, "uEye", eye);
    SetColor(lit, "uFogColor", ToLinear(light.skyHorizonColor));
    SetVector(lit, "uFog", {0, 1, 0});
    glUniform1i(glGetUniformLocation(lit, "uShadowMap"), 0);
    glUniform1i(glGetUniformLocation(lit, "uTexture"), 1);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gl.shadowMap);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // the view mirrors, as the camera's does
  DrawBatches(gl, lists.opaque, false);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawBatches(gl, lists.transparent, false);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  glViewport(0, 0, gl.width, gl.height);
}

}  // namespace engine
