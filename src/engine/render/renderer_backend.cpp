/*
 * Makes, keeps and frees the GL objects that frames are drawn with. Create runs first: it picks
 * the drawing path, and that choice sets the shadow map's size, the shader variants, the detail of
 * the shapes and the sample limit. EnsureTargets then fits the framebuffers to the picture's size,
 * using the path and limit that Create left. Textures and built meshes are uploaded when first
 * asked for and cached, meshes by version and use, so that later frames only look them up. All of
 * it, the destructor included, needs the GL context to be current.
 */
#include "engine/render/renderer_backend.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/base/png.h"
#include "engine/render/mesh.h"

namespace engine {

Renderer::Backend::~Backend() {
  for (auto& mesh : meshes) gl::DeleteMesh(mesh);
  for (auto& mesh : shadowMeshes) gl::DeleteMesh(mesh);
  for (auto& [id, entry] : built) gl::DeleteMesh(entry.mesh);
  // GL ignores deletion of the name 0, so programs that the current path does not build, or that
  // Create did not reach, need no test here.
  for (GLuint program :
       {lit, litPlain, litUnshadowed, litPlainUnshadowed, shadow, sky, line, quad, edge, present})
    glDeleteProgram(program);
  glDeleteVertexArrays(1, &quadVao);
  GLuint quadBuffers[] = {quadCorners, quadInstances};
  glDeleteBuffers(2, quadBuffers);
  glyphs.Free();
  glDeleteVertexArrays(1, &skyVao);
  glDeleteVertexArrays(1, &edgeVao);
  glDeleteVertexArrays(1, &skyGridVao);
  GLuint gridBuffers[] = {skyGridCorners, skyGridOrder};
  glDeleteBuffers(2, gridBuffers);
  glDeleteBuffers(1, &edgeBuffer);
  glDeleteVertexArrays(1, &lineVao);
  glDeleteBuffers(1, &lineBuffer);
  for (auto& [path, texture] : textures)
    if (texture != white) glDeleteTextures(1, &texture);
  glDeleteTextures(1, &white);
  glDeleteTextures(1, &shadowMap);
  glDeleteTextures(1, &resolveTexture);
  glDeleteFramebuffers(1, &shadowFbo);
  glDeleteFramebuffers(1, &msFbo);
  glDeleteFramebuffers(1, &resolveFbo);
  GLuint buffers[] = {msColor, msDepth, resolveColor};
  glDeleteRenderbuffers(3, buffers);
}

bool Renderer::Backend::Create(std::string* error) {
  // glGetString can return null, and so can getenv when the variable is unset; both become empty
  // strings before the choice is made.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* override = std::getenv("TUMBLESHOT_DRAWING");
  path = ChooseDrawingPath(renderer ? renderer : "", override ? override : "");
  bool light = path == DrawingPath::Light;
  shadowSize = light ? 512 : 1024;
  shadowReach = light ? 1 : 2;
  // The reach is compiled into the shaders as a constant, so `shadowReach` must be set before the
  // programs are made, and changing it later would need them built again.
  std::string defines =
      fmt::format("#define SHADOW_REACH {}\n{}", shadowReach, light ? "#define LIGHT_PATH 1\n" : "");
  lit = gl::MakeProgram(gl::kLitVertex, gl::kLitFragment, error,
                        defines + (light ? "#define TEXTURED 1\n" : ""));
  // The light path splits the lit shader by texture and by shadow, four programs in all, so that
  // each pixel runs only the work its batch needs. The full path uses `lit` alone.
  if (lit && light) litPlain = gl::MakeProgram(gl::kLitVertex, gl::kLitFragment, error, defines);
  if (litPlain) {
    std::string unshadowed = defines + "#define UNSHADOWED 1\n";
    litUnshadowed =
        gl::MakeProgram(gl::kLitVertex, gl::kLitFragment, error, unshadowed + "#define TEXTURED 1\n");
    litPlainUnshadowed =
        litUnshadowed ? gl::MakeProgram(gl::kLitVertex, gl::kLitFragment, error, unshadowed) : 0;
    // Clearing `litPlain` passes a failure of either unshadowed program on to the chain below,
    // which tests only `litPlain`.
    if (!litPlainUnshadowed) litPlain = 0;
  }
  // From here each program is made only if the one before it succeeded. The first failure thus
  // leaves all later ones at 0 and its message in `error`, and testing the last program of the
  // path is enough.
  shadow = lit && (litPlain || !light) ? gl::MakeProgram(gl::kLitVertex, gl::kShadowFragment, error) : 0;
  if (shadow)
    sky = light ? gl::MakeProgram(gl::kSkyGridVertex, gl::kSkyGridFragment, error, gl::kSkyColor)
                : gl::MakeProgram(gl::kSkyVertex, gl::kSkyFragment, error, gl::kSkyColor);
  line = sky ? gl::MakeProgram(gl::kLineVertex, gl::kLineFragment, error) : 0;
  quad = line ? gl::MakeProgram(gl::kQuadVertex, gl::kQuadFragment, error) : 0;
  edge = quad && light ? gl::MakeProgram(gl::kEdgeVertex, gl::kEdgeFragment, error) : 0;
  present = edge ? gl::MakeProgram(gl::kEdgeVertex, gl::kPresentFragment, error) : 0;
  if (!quad || (light && !present)) return false;
  // Half the steps on the light path: a quarter of the vertices and triangles, which a software
  // rasteriser sets up and fills one small triangle at a time, twice a frame (shadow and view).
  int roundSteps = light ? 4 : 8;
  std::vector<uint32_t> indices;
  meshes[gl::kRoundedMesh] = gl::UploadMesh(gl::BuildRounded(indices, roundSteps), indices);
  indices.clear();
  // The rounding steps are halved for the cylinder: 48 sides with 4 steps on the full path, 32
  // sides with 2 on the light path.
  meshes[gl::kCylinderMesh] =
      gl::UploadMesh(gl::BuildCylinder(indices, light ? 32 : 48, roundSteps / 2), indices);
  indices.clear();
  meshes[gl::kPlaneMesh] = gl::UploadMesh(gl::BuildPlane(indices), indices);
  if (light) {
    // Two steps a quarter circle stray from a circle by under an eighth of its radius: half a
    // pixel at the size where UseCoarseMeshes takes them.
    indices.clear();
    meshes[gl::kRoundedCoarseMesh] = gl::UploadMesh(gl::BuildRounded(indices, 2), indices);
    // Shadows are blurred across several texels of the map: one step a quarter circle, which
    // cuts a rounding's corner by under a third of its radius, does not show in them.
    indices.clear();
    shadowMeshes[gl::kRoundedMesh] = gl::UploadMesh(gl::BuildRounded(indices, 1), indices);
    indices.clear();
    shadowMeshes[gl::kCylinderMesh] = gl::UploadMesh(gl::BuildCylinder(indices, 16, 1), indices);
  }

  glGenVertexArrays(1, &skyVao);
  if (light) {
    // The sky's grid: more rows than columns, as its colour changes most with the height.
    constexpr int kColumns = 16, kRows = 40;
    // Corners run row by row from the bottom left, in clip space: column 0 gives x = -1, column 8
    // gives 0 and column 16 gives 1.
    std::vector<float> corners;
    std::vector<uint16_t> order;
    for (int y = 0; y <= kRows; ++y)
      for (int x = 0; x <= kColumns; ++x) {
        corners.push_back(2.0f * static_cast<float>(x) / kColumns - 1);
        corners.push_back(2.0f * static_cast<float>(y) / kRows - 1);
      }
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        // Each row has kColumns + 1 = 17 corners, so at(0, 1) is 17. The grid has 17 × 41 = 697
        // corners, well within 16-bit indices; a much finer grid would need wider ones.
        auto at = [](int cx, int cy) { return static_cast<uint16_t>(cy * (kColumns + 1) + cx); };
        // Two counterclockwise triangles a cell: the first cell gives 0, 1, 18 and 0, 18, 17. The
        // whole grid has 16 × 40 × 6 = 3840 indices.
        order.insert(order.end(),
                     {at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y), at(x + 1, y + 1), at(x, y + 1)});
      }
    skyGridCount = static_cast<GLsizei>(order.size());
    glGenVertexArrays(1, &skyGridVao);
    glBindVertexArray(skyGridVao);
    GLuint gridBuffers[2];
    glGenBuffers(2, gridBuffers);
    skyGridCorners = gridBuffers[0];
    skyGridOrder = gridBuffers[1];
    glBindBuffer(GL_ARRAY_BUFFER, skyGridCorners);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // The vertex array remembers its element buffer, so this bind must come while `skyGridVao` is
    // bound, and the vertex array must be unbound before another element buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyGridOrder);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(order.size() * sizeof(uint16_t)),
                 order.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);

    // Only the layout is set here, two floats a vertex; the buffer has no storage until vertices
    // are uploaded to it.
    glGenVertexArrays(1, &edgeVao);
    glBindVertexArray(edgeVao);
    glGenBuffers(1, &edgeBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, edgeBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
  }
  glGenVertexArrays(1, &lineVao);
  glBindVertexArray(lineVao);
  glGenBuffers(1, &lineBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
  glEnableVertexAttribArray(0);
  // Offset 0 relies on the position being the first member of gl::LineVertex, as three floats; the
  // colour's offset is taken from the struct.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(gl::LineVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(gl::LineVertex),
                        reinterpret_cast<const void*>(offsetof(gl::LineVertex, color)));
  glBindVertexArray(0);

  glGenVertexArrays(1, &quadVao);
  glBindVertexArray(quadVao);
  glGenBuffers(1, &quadCorners);
  glBindBuffer(GL_ARRAY_BUFFER, quadCorners);
  // Two triangles make the square from -1 to 1. DrawQuads draws exactly these six vertices for
  // each instance.
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &quadInstances);
  glBindBuffer(GL_ARRAY_BUFFER, quadInstances);
  // A divisor of 1 moves the attribute on once per quad instead of once per corner, so all six
  // corners share one QuadInstance. The pointers refer to the buffer bound at this moment, so
  // `quadInstances` must be bound before the calls below.
  auto instanced = [](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(gl::QuadInstance),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(index, 1);
  };
  instanced(1, 3, offsetof(gl::QuadInstance, center));
  instanced(2, 3, offsetof(gl::QuadInstance, right));
  instanced(3, 3, offsetof(gl::QuadInstance, up));
  instanced(4, 4, offsetof(gl::QuadInstance, color));
  instanced(5, 4, offsetof(gl::QuadInstance, uv));
  glBindVertexArray(0);

  white = gl::MakeWhiteTexture();

  glGenTextures(1, &shadowMap);
  glBindTexture(GL_TEXTURE_2D, shadowMap);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // Only level 0 exists, so the filter must be one without mipmaps: GL's default minifying filter
  // would leave the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling gives the result of a depth comparison instead of the depth: 1 where the reference is
  // at most the stored depth (lit), 0 where something nearer to the sun was drawn. With linear
  // filtering the results of neighbouring texels can be blended, which softens the edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
  GLenum none = GL_NONE;
  // The framebuffer has depth alone; with no colour attachment, colour output is turned off.
  glDrawBuffers(1, &none);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    if (error) *error = "the shadow map cannot be drawn into";
    return false;
  }
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A software rasteriser keeps and blends every sample: the edge filter smooths instead.
  if (light) maxSamples = 1;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

// True when the map already drawn fits this frame's `shadowInputs`, which the caller must fill
// beforehand. On false the inputs are recorded as drawn at once, so the caller has to draw the map
// then, or the next equal frame would keep a stale one. An empty record never counts as a match.
bool Renderer::Backend::ShadowMapHolds() {
  if (!shadowDrawn.empty() && shadowInputs == shadowDrawn) return true;
  // The swap avoids a copy and keeps both buffers' memory, but leaves the previous record in
  // `shadowInputs`, which must be cleared before it is filled again.
  shadowDrawn.swap(shadowInputs);
  return false;
}

namespace {

// An RGBA texture of this size (made when `texture` is 0) as the bound framebuffer's colour.
void AttachColorTexture(GLuint& texture, int w, int h, GLint filter) {
  if (!texture) glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Giving the image again resizes an existing texture under the same name; its old contents are
  // lost.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

}  // namespace

// Sizes the framebuffers, and returns early while size and sample count are unchanged. Wanting 4
// samples with a limit of 8 gives 4; with a limit of 1 it gives 1. Contents do not survive a
// change, so call it before drawing into the targets.
void Renderer::Backend::EnsureTargets(int w, int h, int wantedSamples) {
  int s = std::clamp(wantedSamples, 1, std::max(1, maxSamples));
  // `msFbo` also tells whether the targets exist, so the first call goes on even if the size
  // happens to match.
  if (w == width && h == height && s == samples && msFbo) return;
  width = w;
  height = h;
  samples = s;
  if (!msFbo) {
    glGenFramebuffers(1, &msFbo);
    glGenFramebuffers(1, &resolveFbo);
    glGenRenderbuffers(1, &msColor);
    glGenRenderbuffers(1, &msDepth);
    glGenRenderbuffers(1, &resolveColor);
  }
  // GL takes 0 as storage without multisampling.
  GLsizei drawnSamples = s > 1 ? s : 0;
  bool light = path == DrawingPath::Light;
  glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, drawnSamples, GL_DEPTH_COMPONENT24, w, h);
  // The full path draws into `msFbo` and has a separate single-sample target in `resolveFbo`. The
  // light path has one sample anyway, so it leaves `msFbo` without attachments and uses
  // `resolveFbo`, with a texture for colour and the same depth buffer.
  if (!light) {
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, drawnSamples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
  if (light) {
    AttachColorTexture(resolveTexture, w, h, GL_LINEAR);  // the edge filter reads between its pixels
  } else {
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
  }
  if (light) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Looks a texture up by its path, loading it the first time. A file is read once, so changes to it
// on disk afterwards do not show. The name belongs to the cache, and callers must not delete it.
GLuint Renderer::Backend::Texture(const std::string& path) {
  if (path.empty()) return white;
  auto found = textures.find(path);
  if (found != textures.end()) return found->second;
  // Files run from the top row, textures from the bottom: v = 0 is the picture's foot.
  PngPicture picture = ReadPng(path, true);
  GLuint texture = white;
  if (!picture) {
    Log::Warning("Material texture \"{}\" cannot be read: {}", path, picture.error);
  } else {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    // The minifying filter below reads smaller levels, so they have to be made after level 0 is
    // uploaded.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  // A failed read is stored as `white` too, so a missing file is tried and reported once, not each
  // time it is asked for.
  textures[path] = texture;
  return texture;
}

// Uploads a mesh made by code, again only when its version changes, and returns null when it has
// no triangle to draw. The pointer leads into `built`: ForgetUnusedMeshes may free what it points
// at, so ask again each frame instead of keeping it.
const gl::Mesh* Renderer::Backend::BuiltMesh(const Mesh& mesh) {
  Built& entry = built[mesh.GetInstanceID()];
  // Marked before any return, so that an unchanged or empty mesh keeps its entry as well.
  entry.used = true;
  if (entry.version == mesh.GetVersion()) return entry.mesh.indexCount ? &entry.mesh : nullptr;
  entry.version = mesh.GetVersion();
  gl::DeleteMesh(entry.mesh);
  const std::vector<Vector3>& positions = mesh.GetVertices();
  std::vector<Vector3> normals = mesh.GetNormals();
  // Normals are used only when there is one for each vertex; otherwise smooth ones are worked out
  // from the triangles. Texture coordinates of the wrong count become 0 below.
  if (normals.size() != positions.size()) normals = Mesh::SmoothNormals(positions, mesh.GetTriangles());
  const std::vector<Vector2>& uvs = mesh.GetUVs();
  std::vector<gl::Vertex> vertices(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    Vector2 uv = uvs.size() == positions.size() ? uvs[i] : Vector2(0);
    vertices[i] = {{positions[i].x, positions[i].y, positions[i].z},
                   {0, 0, 0},
                   {normals[i].x, normals[i].y, normals[i].z},
                   {uv.x, uv.y}};
  }
  std::vector<uint32_t> indices;
  const std::vector<int>& triangles = mesh.GetTriangles();
  bool skipped = false;
  // Writing the test as i + 2 < size keeps an empty list from wrapping below zero, and drops
  // indices left over at the end: with 7 of them, triangles start at 0 and 3, and the last index
  // is ignored.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    bool inRange = true;
    for (size_t k = 0; k < 3; ++k)
      inRange = inRange && triangles[i + k] >= 0 && static_cast<size_t>(triangles[i + k]) < positions.size();
    // One bad index drops its whole triangle: with 4 vertices, (1, 2, 4) is skipped, as the last
    // valid index is 3. Sending it on would make GL read past the vertex buffer.
    if (!inRange) {
      skipped = true;
      continue;
    }
    for (size_t k = 0; k < 3; ++k) indices.push_back(static_cast<uint32_t>(triangles[i + k]));
  }
  std::string why;
  // The version was stored above, so the warning comes with a rebuild rather than with each frame.
  if ((skipped || triangles.size() % 3 != 0) && !mesh.Validate(&why))
    Log::Warning("Mesh \"{}\": {}; those triangles are not drawn", mesh.GetName(), why);
  if (indices.empty()) return nullptr;
  entry.mesh = gl::UploadMesh(vertices, indices);
  return &entry.mesh;
}

// Frees meshes that BuiltMesh was not asked for since the previous call, and clears the marks of
// the others for the next round. It must follow the draws that use the meshes; one that was freed
// is uploaded again when next asked for.
void Renderer::Backend::ForgetUnusedMeshes() {
  for (auto it = built.begin(); it != built.end();) {
    if (!it->second.used) {
      gl::DeleteMesh(it->second.mesh);
      // erase gives the next entry, so the iterator moves on only in the other branch.
      it = built.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

// Draws all the quads in one instanced call, in list order, so blended quads must come already
// sorted. Blending and depth state are left as the caller set them, and a texture of 0 means plain
// white.
void Renderer::Backend::DrawQuads(const std::vector<gl::QuadInstance>& quads, gl::QuadMode mode,
                                  GLuint texture) {
  if (quads.empty()) return;
  glUseProgram(quad);
  glUniform1i(glGetUniformLocation(quad, "uMode"), mode);
  // The sampler's value 1 stands for GL_TEXTURE1, where the texture is bound next; that unit stays
  // active afterwards.
  glUniform1i(glGetUniformLocation(quad, "uTexture"), 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, texture ? texture : white);
  glBindVertexArray(quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, quadInstances);
  // Replacing the whole store each time lets the driver hand out fresh memory while earlier draws
  // may still be reading the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(gl::QuadInstance)),
               quads.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(quads.size()));
  ++drawCalls;
  glBindVertexArray(0);
}

}  // namespace engine
