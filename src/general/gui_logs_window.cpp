// The log window, drawn with the world's immediate-mode interface.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "engine/console/immediate_gui.h"
#include "engine/render/renderer.h"
#include "general/gui_logs.h"

namespace general {

void GUILogs::OnStart() {
  engine::Vector2 pixels = engine::Renderer::Get().GetPixelSize();
  Layout(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
  windowHandle = engine::ImmediateGui::Get().AddWindow(engine::Bind(this, &GUILogs::DrawWindow));
}

void GUILogs::OnOnDestroy() {
  if (windowHandle) engine::ImmediateGui::Get().RemoveWindow(windowHandle);
  windowHandle = 0;
}

void GUILogs::DrawWindow() {
  if (!messages || messages->empty()) return;
  ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x, io.DisplaySize.y * 0.6f), ImGuiCond_Always);
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                      ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                      ImGuiWindowFlags_NoSavedSettings;
  ImGui::Begin("GUI Logs Output", nullptr, kFlags);
  // The buttons and the text fields take the window's own font size. A window's scale reaches
  // only its direct children, so the list sets it again for the fields' own inner windows.
  const float fontScale = static_cast<float>(size) / ImGui::GetFontSize();
  ImGui::SetWindowFontScale(fontScale);
  if (ImGui::Button("Copy all to Clipboard")) CopyAll();
  ImGui::SameLine();
  if (ImGui::Button("Close")) {
    ImGui::End();
    Close();
    return;
  }
  ImGui::BeginChild("##messages", ImVec2(0, 0), true);
  ImGui::SetWindowFontScale(fontScale);
  ImGui::SetScrollX(scrollPosition.x);
  ImGui::SetScrollY(scrollPosition.y);
  const ImGuiStyle& style = ImGui::GetStyle();
  for (size_t i = 0; i < messages->size(); ++i) {
    // A field shows its wrapped copy; edits are not kept.
    std::string shown = Wrap((*messages)[i], maxLenght);
    // Tall enough for every line, and for a horizontal scroll bar when a line is wider.
    float lines = 1.0f + static_cast<float>(std::count(shown.begin(), shown.end(), '\n'));
    float height = lines * static_cast<float>(size) + style.FramePadding.y * 2 + style.ScrollbarSize;
    ImGui::PushID(static_cast<int>(i));
    ImGui::InputTextMultiline("##message", &shown, ImVec2(-FLT_MIN, height),
                              ImGuiInputTextFlags_NoHorizontalScroll);
    ImGui::PopID();
  }
  scrollPosition = {ImGui::GetScrollX(), ImGui::GetScrollY()};
  ImGui::EndChild();
  ImGui::End();
}

}  // namespace general
