// ImmediateGui: the world's immediate-mode interface (tool panels such as the debug console),
// drawn over the finished scene by the renderer and fed from the world's Input.
//
// One per world (World::Get<ImmediateGui>()). Windows are builders: each drawn frame they are
// called in the order added and make their widgets with the immediate-mode calls (only .cpp
// files include those). With no builder nothing is drawn and the game sees every input. The
// interface's GL objects are made on first draw and freed with it, while the window's context
// is current (the program keeps its window alive until the world is gone).
#pragma once

#include <memory>

#include "engine/base/delegate.h"
#include "engine/base/math.h"

namespace engine {

class ImmediateGui {
 public:
  ImmediateGui();
  ~ImmediateGui();
  ImmediateGui(const ImmediateGui&) = delete;
  ImmediateGui& operator=(const ImmediateGui&) = delete;

  static ImmediateGui& Get();

  /// Adds a window builder; returns its handle for RemoveWindow. A builder whose owner is gone
  /// is dropped.
  int AddWindow(Delegate<> build);
  void RemoveWindow(int handle);
  bool HasWindows() const;

  /// Whether the last frame's windows cover this screen point (pixels from the lower left), so
  /// that a touch there is the interface's, not the game's.
  bool IsOverWindow(Vector2 screenPoint) const;

  /// The size of the interface's text in pixels: it grows with the drawable's height.
  float GetFontSize() const;

  struct State;

 private:
  void Draw();

  std::unique_ptr<State> _state;
};

}  // namespace engine
