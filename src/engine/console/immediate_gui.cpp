/*
 * Runs an ImGui context of its own for each instance and draws it over the game as a renderer
 * overlay. Callers add window builders; on each Draw the state makes its pipeline and font if
 * needed, feeds input to ImGui, runs the builders and sends the resulting triangles to the
 * pipeline. The rectangles of the drawn windows are kept so that the input hit test can tell which
 * points belong to the interface. ImGui's current context is global, so whoever switches it here
 * puts the previous one back.
 */
#include "engine/console/immediate_gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/data_folder.h"
#include "engine/base/log.h"
#include "engine/console/gui_style_private.h"
#include "engine/input/input.h"
#include "engine/render/overlay_pipeline.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Turns pixels counted from the top left into clip space, with y flipped: on a 540 by 960 screen
// the point (270, 240) becomes (0, 0.5).
const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Prefers the font in the data folder. The fallback path is returned unchecked, so the caller has
// to test that it exists.
std::filesystem::path FontFile() {
  std::filesystem::path own = World::Current().Get<DataFolder>().GetRoot() / "fonts" / "Quicksand-Bold.ttf";
  if (std::filesystem::exists(own)) return own;
  return "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
}

}  // namespace

// Holds all that needs ImGui or the graphics types, plus the windows and what was learned from the
// last frame. Feed, MakeFont and Render work on the current ImGui context, so Draw selects it
// first.
struct ImmediateGui::State {
  ImGuiContext* context = nullptr;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  struct Window {
    int handle;
    Delegate<> build;
  };
  std::vector<Window> windows;
  // Handles count up and are not reused when a window goes; they start at 1, which leaves 0 for
  // callers to mean none.
  int nextHandle = 1;
  std::unique_ptr<OverlayPipeline> pipeline;
  uint32_t font = 0;
  float fontSize = 0;              // of the atlas in `font`
  std::vector<ImVec4> rectangles;  // the last frame's windows, from the top left
  Vector2 screen{540, 960};
  double lastTime = -1;

  // Called from Draw rather than the constructor, so the pipeline is made only once there is a
  // window to show. A pipeline that failed is kept as well, so its error is logged once and Render
  // then draws nothing.
  void MakeObjects() {
    if (pipeline) return;
    // The entries follow the shader's locations 0, 1 and 2: position, texture coordinate, colour.
    static constexpr OverlayAttribute kLayout[] = {
        {2, offsetof(ImDrawVert, pos)}, {2, offsetof(ImDrawVert, uv)}, {4, offsetof(ImDrawVert, col), true}};
    pipeline = std::make_unique<OverlayPipeline>(kVertex, kFragment, kLayout, sizeof(ImDrawVert));
    if (!pipeline->IsReady()) Log::Error("console {}", pipeline->Error());
  }

  ~State() {
    if (font) OverlayPipeline::DeleteTextures({&font, 1});
  }

  // The font atlas at the size the screen wants, rebuilt when that size changes.
  void MakeFont(float size) {
    if (font && size == fontSize) return;
    ImGuiIO& io = ImGui::GetIO();
    // Drops the old font and its pixels. This has to happen before NewFrame, since ImGui locks the
    // atlas while a frame is being built.
    io.Fonts->Clear();
    std::filesystem::path file = FontFile();
    // The file is tested first because ImGui may assert on a font it cannot open; without one, its
    // built-in font is used at the same size.
    if (!std::filesystem::exists(file) || !io.Fonts->AddFontFromFileTTF(file.string().c_str(), size)) {
      ImFontConfig config;
      config.SizePixels = size;
      io.Fonts->AddFontDefault(&config);
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    if (!font) font = OverlayPipeline::MakeTexture();
    OverlayPipeline::FillTexture(font, w, h, 4, pixels);
    // ImGui copies this id into its draw commands, and Render casts it back to the texture's
    // number.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(font)));
    fontSize = size;
    // Replaces the whole style, so the paddings and roundings always match the text size.
    ImGui::GetStyle() = gui::MakeStyle(size);
  }

  // Copies the world's screen size, time and input into ImGui; it must come before NewFrame, which
  // reads them.
  void Feed(World& world) {
    ImGuiIO& io = ImGui::GetIO();
    Input& input = world.Get<Input>();
    io.DisplaySize = ImVec2(screen.x, screen.y);
    double now = world.Time().unscaledTime;
    // ImGui needs a positive step, so the first frame, or one where the clock has not moved on,
    // counts as a sixtieth of a second.
    io.DeltaTime = lastTime < 0 || now <= lastTime ? 1.0f / 60 : static_cast<float>(now - lastTime);
    lastTime = now;
    // Our points count from the lower left, the interface's from the top left.
    const std::vector<Finger>& fingers = input.GetFingers();
    // The first finger moves the pointer and the mouse does only when there are no fingers, though
    // any finger that is down presses the left button.
    Vector2 pointer = fingers.empty() ? input.GetMousePosition() : fingers.front().screenPosition;
    io.MousePos = ImVec2(pointer.x, screen.y - pointer.y);
    io.MouseDown[0] = std::any_of(fingers.begin(), fingers.end(), [](const Finger& f) { return f.isDown; }) ||
                      input.GetMouseButton(MouseButton::Left);
    io.MouseDown[1] = input.GetMouseButton(MouseButton::Right);
    io.MouseWheel = input.GetMouseWheel().y;
    io.KeyShift = input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift);
    io.KeyCtrl = input.GetKey(KeyCode::LeftControl) || input.GetKey(KeyCode::RightControl);
    io.KeyAlt = input.GetKey(KeyCode::LeftAlt) || input.GetKey(KeyCode::RightAlt);
    // KeysDown is indexed by the KeyCode value, which the constructor's KeyMap also stores. A key
    // that ImGui should know by name has to be in both places.
    for (KeyCode key : {KeyCode::Tab,    KeyCode::Left,      KeyCode::Right, KeyCode::Up,    KeyCode::Down,
                        KeyCode::PageUp, KeyCode::PageDown,  KeyCode::Home,  KeyCode::End,   KeyCode::Insert,
                        KeyCode::Delete, KeyCode::Backspace, KeyCode::Space, KeyCode::Enter, KeyCode::Escape,
                        KeyCode::A,      KeyCode::C,         KeyCode::V,     KeyCode::X,     KeyCode::Y,
                        KeyCode::Z})
      io.KeysDown[static_cast<size_t>(key)] = input.GetKey(key);
    if (!input.GetTypedText().empty()) io.AddInputCharactersUTF8(input.GetTypedText().c_str());
  }

  void Render(ImDrawData* data) {
    if (!pipeline->IsReady()) return;
    pipeline->Begin(screen.x, screen.y);
    for (int n = 0; n < data->CmdListsCount; ++n) {
      // Each list has its own vertices and indices, so both buffers are filled again before its
      // commands are drawn.
      const ImDrawList* list = data->CmdLists[n];
      pipeline->FillVertices(list->VtxBuffer.Data,
                             static_cast<size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
      pipeline->FillIndices(list->IdxBuffer.Data,
                            static_cast<size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
      for (const ImDrawCmd& cmd : list->CmdBuffer) {
        if (cmd.UserCallback) continue;
        ImVec4 rect = cmd.ClipRect;
        // Clip rectangles are stored as left, top, right, bottom; an empty one has nothing to
        // draw.
        if (rect.z <= rect.x || rect.w <= rect.y) continue;
        // The clip wants its lower left corner and a size, counted from the bottom: on a screen
        // 960 high, rows 100 to 300 become y 660 and height 200.
        const OverlayClip clip{static_cast<int>(rect.x), static_cast<int>(screen.y - rect.w),
                               static_cast<int>(rect.z - rect.x), static_cast<int>(rect.w - rect.y)};
        // IdxOffset counts indices and the pipeline is given bytes: with 2-byte indices, an offset
        // of 300 becomes 600. The last argument tells whether indices are 2 bytes wide.
        pipeline->DrawIndexed(static_cast<uint32_t>(reinterpret_cast<intptr_t>(cmd.TextureId)), &clip,
                              cmd.IdxOffset * sizeof(ImDrawIdx), cmd.ElemCount, sizeof(ImDrawIdx) == 2);
      }
    }
    pipeline->End();
  }
};

ImmediateGui::ImmediateGui() : _state(std::make_unique<State>()) {
  // A finger over one of its windows is not the game's.
  World::Current().Get<Input>().AddGuiHitTest([this](Vector2 point) { return IsOverWindow(point); });
  // Kept so that setting up this instance does not change which context is current for others.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  _state->context = ImGui::CreateContext();
  // Making a context leaves another world's current one current.
  ImGui::SetCurrentContext(_state->context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of the interface is saved between runs
  io.LogFilename = nullptr;
  io.KeyMap[ImGuiKey_Tab] = static_cast<int>(KeyCode::Tab);
  io.KeyMap[ImGuiKey_LeftArrow] = static_cast<int>(KeyCode::Left);
  io.KeyMap[ImGuiKey_RightArrow] = static_cast<int>(KeyCode::Right);
  io.KeyMap[ImGuiKey_UpArrow] = static_cast<int>(KeyCode::Up);
  io.KeyMap[ImGuiKey_DownArrow] = static_cast<int>(KeyCode::Down);
  io.KeyMap[ImGuiKey_PageUp] = static_cast<int>(KeyCode::PageUp);
  io.KeyMap[ImGuiKey_PageDown] = static_cast<int>(KeyCode::PageDown);
  io.KeyMap[ImGuiKey_Home] = static_cast<int>(KeyCode::Home);
  io.KeyMap[ImGuiKey_End] = static_cast<int>(KeyCode::End);
  io.KeyMap[ImGuiKey_Insert] = static_cast<int>(KeyCode::Insert);
  io.KeyMap[ImGuiKey_Delete] = static_cast<int>(KeyCode::Delete);
  io.KeyMap[ImGuiKey_Backspace] = static_cast<int>(KeyCode::Backspace);
  io.KeyMap[ImGuiKey_Space] = static_cast<int>(KeyCode::Space);
  io.KeyMap[ImGuiKey_Enter] = static_cast<int>(KeyCode::Enter);
  io.KeyMap[ImGuiKey_Escape] = static_cast<int>(KeyCode::Escape);
  io.KeyMap[ImGuiKey_A] = static_cast<int>(KeyCode::A);
  io.KeyMap[ImGuiKey_C] = static_cast<int>(KeyCode::C);
  io.KeyMap[ImGuiKey_V] = static_cast<int>(KeyCode::V);
  io.KeyMap[ImGuiKey_X] = static_cast<int>(KeyCode::X);
  io.KeyMap[ImGuiKey_Y] = static_cast<int>(KeyCode::Y);
  io.KeyMap[ImGuiKey_Z] = static_cast<int>(KeyCode::Z);
  ImGui::SetCurrentContext(previous);
  // The overlay is bound to the state's own token, so it is tied to the life of this state.
  Renderer::Get().AddOverlay(Bind(_state->alive, [this] { Draw(); }));
}

ImmediateGui::~ImmediateGui() {
  ImGui::DestroyContext(_state->context);
}

ImmediateGui& ImmediateGui::Get() {
  return World::Current().Get<ImmediateGui>();
}

int ImmediateGui::AddWindow(Delegate<> build) {
  int handle = _state->nextHandle++;
  _state->windows.push_back({handle, std::move(build)});
  return handle;
}

void ImmediateGui::RemoveWindow(int handle) {
  std::erase_if(_state->windows, [&](const State::Window& w) { return w.handle == handle; });
  // With no windows Draw returns before it refreshes the rectangles, so old ones would go on
  // claiming points for the interface.
  if (_state->windows.empty()) _state->rectangles.clear();
}

bool ImmediateGui::HasWindows() const {
  return !_state->windows.empty();
}

// Tests against the rectangles of the last frame drawn. The point counts from the lower left and
// they count from the top left, hence the flip; edges count as inside.
bool ImmediateGui::IsOverWindow(Vector2 p) const {
  float y = _state->screen.y - p.y;
  return std::any_of(_state->rectangles.begin(), _state->rectangles.end(),
                     [&](const ImVec4& r) { return p.x >= r.x && p.x <= r.z && y >= r.y && y <= r.w; });
}

float ImmediateGui::GetFontSize() const {
  // Readable on a phone held upright and on a wide window alike.
  return std::clamp(std::round(std::min(_state->screen.y / 34, _state->screen.x / 20)), 14.0f, 64.0f);
}

void ImmediateGui::Draw() {
  // Windows whose builder's owner is gone are dropped here, before anything could call them.
  std::erase_if(_state->windows, [](const State::Window& w) { return !w.build.IsAlive(); });
  if (_state->windows.empty()) return;
  World& world = World::Current();
  // Comes first because the font size, the pointer's flip and the clips are all worked out from
  // it.
  _state->screen = Renderer::Get().GetPixelSize();
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(_state->context);
  _state->MakeObjects();
  _state->MakeFont(GetFontSize());
  _state->Feed(world);
  ImGui::NewFrame();
  // A builder may add or remove windows: walk a copy.
  std::vector<State::Window> windows = _state->windows;
  // Since this is a copy, a window removed by an earlier builder is still built this once.
  for (const State::Window& window : windows) window.build();
  ImGui::Render();
  _state->rectangles.clear();
  // The context also keeps windows that are no longer built, so those and hidden ones are left
  // out.
  for (ImGuiWindow* window : _state->context->Windows)
    if (window->WasActive && !window->Hidden)
      _state->rectangles.push_back(ImVec4(window->Pos.x, window->Pos.y, window->Pos.x + window->Size.x,
                                          window->Pos.y + window->Size.y));
  _state->Render(ImGui::GetDrawData());
  ImGui::SetCurrentContext(previous);
}

}  // namespace engine
