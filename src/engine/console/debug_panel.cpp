// The debug console's panel: one collapsing section a category, in the order first met.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>

#include "engine/console/debug_console.h"
#include "engine/console/immediate_gui.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// What a press asks for runs at the start of the next frame, not in the middle of drawing: an
// action may load a scene or change the registry itself.
template <class F>
void Later(F call) {
  World::Current().Post(std::move(call));
}

void OptionRow(const DebugOption& option) {
  ImGui::TableNextRow();
  ImGui::TableSetColumnIndex(0);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(option.name.c_str());
  ImGui::TableSetColumnIndex(1);
  if (option.IsAction()) {
    if (ImGui::Button("Run", ImVec2(-FLT_MIN, 0)) && option.action) Later(option.action);
    return;
  }
  ImGui::SetNextItemWidth(-FLT_MIN);
  constexpr ImGuiInputTextFlags kOnEnter = ImGuiInputTextFlags_EnterReturnsTrue;
  if (auto* b = std::get_if<DebugAccessor<bool>>(&option.value)) {
    bool value = b->get && b->get();
    if (ImGui::Checkbox("##value", &value) && b->set) Later([set = b->set, value] { set(value); });
  } else if (auto* i = std::get_if<DebugAccessor<int>>(&option.value)) {
    int value = i->get ? i->get() : 0;
    if (ImGui::InputInt("##value", &value, 1, 10, kOnEnter) && i->set)
      Later([set = i->set, value] { set(value); });
  } else if (auto* f = std::get_if<DebugAccessor<float>>(&option.value)) {
    float value = f->get ? f->get() : 0;
    if (ImGui::InputFloat("##value", &value, 0, 0, "%.3f", kOnEnter) && f->set)
      Later([set = f->set, value] { set(value); });
  } else if (auto* s = std::get_if<DebugAccessor<std::string>>(&option.value)) {
    std::string value = s->get ? s->get() : std::string();
    if (ImGui::InputText("##value", &value, kOnEnter) && s->set) Later([set = s->set, value] { set(value); });
  }
}

}  // namespace

void DebugConsole::BuildPanel() {
  ImGuiIO& io = ImGui::GetIO();
  float margin = ImGui::GetFontSize() * 0.6f;
  // Centred, and no wider than reads well on a wide window.
  float width = std::min(io.DisplaySize.x - margin * 2, ImGui::GetFontSize() * 36);
  ImGui::SetNextWindowPos(ImVec2((io.DisplaySize.x - width) * 0.5f, margin * 2), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(width, io.DisplaySize.y * 0.72f), ImGuiCond_Always);
  bool open = true;
  if (!ImGui::Begin("Debug console", &open,
                    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                        ImGuiWindowFlags_NoSavedSettings)) {
    ImGui::End();
    if (!open) HideDebugPanel();
    return;
  }
  if (_locked) {
    ImGui::TextUnformatted("Entry code");
    ImGui::SetNextItemWidth(-FLT_MIN);
    bool entered = ImGui::InputText("##code", &_typedCode,
                                    ImGuiInputTextFlags_Password | ImGuiInputTextFlags_EnterReturnsTrue);
    if (ImGui::Button("Enter", ImVec2(-FLT_MIN, 0)) || entered) Unlock(_typedCode);
    if (_wrongCode) ImGui::TextColored(ImVec4(1, 0.55f, 0.5f, 1), "Wrong code");
  } else {
    std::vector<std::string> categories;
    for (const DebugOption& o : _options)
      if (std::find(categories.begin(), categories.end(), o.category) == categories.end())
        categories.push_back(o.category);
    if (categories.empty()) ImGui::TextDisabled("No options");
    // A copy: a builder that changes the registry must not pull the list from under the loop.
    std::vector<DebugOption> options = _options;
    for (const std::string& category : categories) {
      if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
      ImGui::PushID(category.c_str());
      if (ImGui::BeginTable("##options", 2, ImGuiTableFlags_SizingStretchSame)) {
        for (const DebugOption& o : options) {
          if (o.category != category) continue;
          ImGui::PushID(o.name.c_str());
          OptionRow(o);
          ImGui::PopID();
        }
        ImGui::EndTable();
      }
      ImGui::PopID();
    }
  }
  ImGui::End();
  if (!open) HideDebugPanel();
}

}  // namespace engine
