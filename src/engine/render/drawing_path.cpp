/*
 * Picks the drawing path by a recognised override first, then by a search of the renderer's name.
 */
#include "engine/render/drawing_path.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

DrawingPath ChooseDrawingPath(std::string_view renderer, std::string_view override) {
  if (override == "full") return DrawingPath::Full;
  if (override == "light") return DrawingPath::Light;
  std::string name(renderer);
  // Lowercased to fit the names searched for, so "LLVMpipe" is found as "llvmpipe".
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (std::string_view software : {"llvmpipe", "softpipe", "software"})
    if (name.find(software) != std::string::npos) return DrawingPath::Light;
  return DrawingPath::Full;
}

}  // namespace engine
