// DrawingPath: how much a frame may cost, chosen once when the renderer attaches to a window.
#pragma once

#include <string_view>

namespace engine {

/// `Full` is the look the game is made for: four samples a pixel, a 5 × 5 filter over a 1024²
/// shadow map, finely rounded shapes. `Light` is what a software rasteriser (a virtual machine,
/// a remote desktop, a missing GPU driver) can draw smoothly and looks the same to the eye: one
/// sample a pixel whose edges an edge filter smooths (only where shapes are), a 3 × 3 filter over
/// a 512² map with the same penumbra, rounded shapes of half as many steps, shapes without a
/// picture lit without reading one, and the sky drawn only where nothing covers it, its colour
/// worked out on a grid.
enum class DrawingPath { Full, Light };

/// The path for the driver's GL_RENDERER text: Light for Mesa's software rasterisers
/// ("llvmpipe", "softpipe", or any renderer that calls itself software), Full otherwise.
/// `override`, from the TUMBLESHOT_DRAWING environment variable, wins when it is "full" or
/// "light"; anything else is ignored.
DrawingPath ChooseDrawingPath(std::string_view renderer, std::string_view override);

}  // namespace engine
