/*
 * Builds a complete ImGui style for one text size: the measures are written for 13-pixel text and
 * scaled once, then the colours are set. It starts from a new style each time, so repeated calls
 * with growing sizes do not add up.
 */
#include "engine/console/gui_style_private.h"

namespace engine::gui {

namespace {

// Channels run from 0 to 255 and are divided down to 0 to 1, but alpha is already 0 to 1: Rgb(255,
// 214, 102) gives 1, 0.84, 0.4, 1.
ImVec4 Rgb(int r, int g, int b, float a = 1) {
  return ImVec4(static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255, a);
}

}  // namespace

ImGuiStyle MakeStyle(float fontSize) {
  ImGuiStyle style;
  float unit = fontSize / 13.0f;  // the default look is made for 13-pixel text
  style.WindowRounding = 14;
  style.ChildRounding = 10;
  style.FrameRounding = 9;
  style.PopupRounding = 10;
  style.GrabRounding = 9;
  style.TabRounding = 9;
  style.ScrollbarRounding = 9;
  style.WindowBorderSize = 0;
  style.FrameBorderSize = 0;
  style.WindowPadding = ImVec2(10, 10);
  style.FramePadding = ImVec2(9, 6);
  style.ItemSpacing = ImVec2(8, 7);
  style.ItemInnerSpacing = ImVec2(6, 5);
  style.ScrollbarSize = 16;
  style.GrabMinSize = 14;
  style.WindowTitleAlign = ImVec2(0.5f, 0.5f);
  // Has to follow the sizes above, as it multiplies what is already set: at 26 pixels the unit is
  // 2 and a window rounding of 14 becomes 28. A size set after this line would stay unscaled.
  style.ScaleAllSizes(unit);

  // Deep plum panels with the game's pastels for what can be pressed.
  ImVec4* c = style.Colors;
  // Colours not listed here keep the dark theme that ImGuiStyle starts with.
  c[ImGuiCol_Text] = Rgb(250, 246, 255);
  c[ImGuiCol_TextDisabled] = Rgb(170, 160, 190);
  c[ImGuiCol_WindowBg] = Rgb(44, 36, 64, 0.94f);
  c[ImGuiCol_ChildBg] = Rgb(0, 0, 0, 0);
  c[ImGuiCol_PopupBg] = Rgb(52, 43, 74, 0.98f);
  c[ImGuiCol_Border] = Rgb(120, 104, 160, 0.5f);
  c[ImGuiCol_FrameBg] = Rgb(70, 58, 98);
  c[ImGuiCol_FrameBgHovered] = Rgb(86, 72, 120);
  c[ImGuiCol_FrameBgActive] = Rgb(98, 82, 136);
  // The three title colours are equal, so the bar looks the same with or without focus.
  c[ImGuiCol_TitleBg] = Rgb(240, 128, 118);
  c[ImGuiCol_TitleBgActive] = Rgb(240, 128, 118);
  c[ImGuiCol_TitleBgCollapsed] = Rgb(240, 128, 118);
  c[ImGuiCol_ScrollbarBg] = Rgb(0, 0, 0, 0.15f);
  c[ImGuiCol_ScrollbarGrab] = Rgb(120, 104, 160);
  c[ImGuiCol_ScrollbarGrabHovered] = Rgb(140, 124, 180);
  c[ImGuiCol_ScrollbarGrabActive] = Rgb(160, 144, 200);
  c[ImGuiCol_CheckMark] = Rgb(255, 214, 102);
  c[ImGuiCol_SliderGrab] = Rgb(255, 214, 102);
  c[ImGuiCol_SliderGrabActive] = Rgb(255, 228, 140);
  c[ImGuiCol_Button] = Rgb(108, 170, 240);
  c[ImGuiCol_ButtonHovered] = Rgb(128, 188, 250);
  c[ImGuiCol_ButtonActive] = Rgb(88, 150, 222);
  c[ImGuiCol_Header] = Rgb(92, 78, 130);
  c[ImGuiCol_HeaderHovered] = Rgb(108, 92, 150);
  c[ImGuiCol_HeaderActive] = Rgb(120, 104, 164);
  c[ImGuiCol_Separator] = Rgb(120, 104, 160, 0.6f);
  c[ImGuiCol_TextSelectedBg] = Rgb(108, 170, 240, 0.5f);
  c[ImGuiCol_NavHighlight] = Rgb(255, 214, 102);
  return style;
}

}  // namespace engine::gui
