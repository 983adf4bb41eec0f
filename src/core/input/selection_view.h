// SelectionView: the look of a control while it is selected: graphics take a colour, texts take
// a text, marker objects show; deselecting restores what was cached when the view was created.
// With `_localMultiplayer` each player index has its own graphic, text and marker, and the view
// stays selected while any player index still selects it.
//
// SelectionViewProvider: selects the SelectionView on a control with its colour, text and player
// index, and deselects the one it selected before (also when destroyed).
#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/component.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

namespace core {

class SelectionView final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SelectionView>& type);

  void Select(engine::Color color, std::string text, int multiplayerIndex);
  void Deselect(int multiplayerPlayerIndex);

  std::vector<engine::Ref<engine::Graphic>> _graphicsToColorChange;
  std::vector<engine::Ref<engine::Text>> _textsToChange;
  std::vector<engine::Ref<engine::SceneObject>> _sceneObjectsToActivate;
  bool _localMultiplayer = false;
  std::vector<engine::Ref<engine::Graphic>> _multiplayerGraphicsToColorChange;
  std::vector<engine::Ref<engine::Text>> _multiplayerTextsToChange;
  std::vector<engine::Ref<engine::SceneObject>> _multiplayerSceneObjectsToActivate;
  engine::Event<> OnSelect;
  engine::Event<> OnDeselect;
  int CurrentMultiplayerPlayerIndex = -1;

 private:
  void OnAwake() override;
  void Cache();
  void ResetView();
  void SetPlayer(int index, const engine::Color* color, const std::string* text, bool active);

  std::vector<engine::Color> _cachedColors;
  std::vector<std::string> _cachedTexts;
  std::vector<engine::Color> _multiplayerCachedColors;
  std::vector<std::string> _multiplayerCachedTexts;
  std::vector<int> _activePlayerIndexes;
};

class SelectionViewProvider final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SelectionViewProvider>& type);

  void Select(engine::Ref<engine::Selectable> selectable);
  void SelectPrevious();
  void DeselectPrevious();

  engine::Color SelectionColor{1, 1, 1, 1};
  std::string SelectionText;
  int MultiplayerIndex = -1;

 private:
  void OnOnDestroy() override { DeselectPrevious(); }

  engine::Ref<SelectionView> _cachedSelectionView;
};

}  // namespace core
