// Private: the look of the immediate-mode interface, for a text size in pixels.
#pragma once

#include <imgui.h>

namespace engine::gui {

ImGuiStyle MakeStyle(float fontSize);

}  // namespace engine::gui
