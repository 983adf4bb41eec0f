/*
 * Swaps a control's look on selection and puts the original back on deselection. Awake records the
 * colours and texts in lists parallel to the configured references, and every restore reads from
 * those lists by position. With local multiplayer, `_activePlayerIndexes` holds the players still
 * selecting, and the shared look is restored only once it is empty. The provider drives a view
 * from outside: it remembers the last one it selected and deselects it before moving on.
 */
#include "core/input/selection_view.h"

#include <algorithm>

#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/scene/scene_object.h"

namespace core {

namespace {
// Gives null for a negative index, an index past the end or an empty reference, so callers need a
// single check.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].Get()
                                                                : nullptr;
}
template <class V>
void CacheColors(const std::vector<engine::Ref<engine::Graphic>>& graphics, V& colors) {
  colors.clear();
  // An empty reference still gets an entry, which keeps positions aligned: with three graphics and
  // the second one empty, the third colour is still at index 2.
  for (const auto& graphic : graphics) colors.push_back(graphic ? graphic->GetColor() : engine::Color(1));
}
void CacheTexts(const std::vector<engine::Ref<engine::Text>>& texts, std::vector<std::string>& cached) {
  cached.clear();
  for (const auto& text : texts) cached.push_back(text ? text->GetText() : std::string());
}
void Restore(const std::vector<engine::Ref<engine::Graphic>>& graphics,
             const std::vector<engine::Color>& colors, const std::vector<engine::Ref<engine::Text>>& texts,
             const std::vector<std::string>& cached) {
  // Stopping at the shorter list means nothing is restored before the cache has been filled.
  for (size_t i = 0; i < graphics.size() && i < colors.size(); ++i)
    if (engine::Graphic* graphic = graphics[i].Get()) graphic->SetColor(colors[i]);
  for (size_t i = 0; i < texts.size() && i < cached.size(); ++i)
    if (engine::Text* text = texts[i].Get()) text->SetText(cached[i]);
}
void SetActiveAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
  for (const auto& object : objects)
    if (object) object->SetActive(active);
}
}  // namespace

void SelectionView::Describe(engine::TypeBuilder<SelectionView>& type) {
  using T = SelectionView;
  type.Base<engine::Component>()
      .Field("_graphicsToColorChange", &T::_graphicsToColorChange)
      .Note(
          "The graphics given the selection's colour while selected; their own colours come back when "
          "deselected.")
      .Field("_textsToChange", &T::_textsToChange)
      .Note("The texts given the selection's text while selected; their own texts come back when deselected.")
      .Field("_sceneObjectsToActivate", &T::_sceneObjectsToActivate)
      .Note("The objects shown while selected and hidden otherwise.")
      .Field("_localMultiplayer", &T::_localMultiplayer)
      .Note(
          "Several local players may select this at once; each player's marks are its own, and the view is "
          "deselected only when the last player leaves.")
      .Field("_multiplayerGraphicsToColorChange", &T::_multiplayerGraphicsToColorChange)
      .Note("One graphic a player, by player number, given that player's colour while it selects.")
      .Field("_multiplayerTextsToChange", &T::_multiplayerTextsToChange)
      .Note("One text a player, by player number, given that player's text while it selects.")
      .Field("_multiplayerSceneObjectsToActivate", &T::_multiplayerSceneObjectsToActivate)
      .Note("One object a player, by player number, shown while that player selects.")
      .Field("OnSelect", &T::OnSelect)
      .Note("Raised each time the view is selected.")
      .Field("OnDeselect", &T::OnDeselect)
      .Note("Raised when the view is deselected (by the last player, with local multiplayer).")
      .Field("CurrentMultiplayerPlayerIndex", &T::CurrentMultiplayerPlayerIndex)
      .Note("The number of the player that selected last; -1: none.")
      .Operation("Select", &T::Select)
      .Note(
          "Shows the selection with the colour and text given, for the player number given (-1: no player).")
      .Operation("Deselect", &T::Deselect)
      .Note(
          "Takes the given player's selection away, and the whole view's when no player is left (-1: no "
          "player).");
}

void SelectionView::OnAwake() {
  // Caching must come first: the reset restores from the cache, and the cache must hold the look
  // from before any selection. Here the reset in effect just hides the marker objects.
  Cache();
  ResetView();
}

void SelectionView::Cache() {
  CacheColors(_graphicsToColorChange, _cachedColors);
  CacheTexts(_textsToChange, _cachedTexts);
  CacheColors(_multiplayerGraphicsToColorChange, _multiplayerCachedColors);
  CacheTexts(_multiplayerTextsToChange, _multiplayerCachedTexts);
}

void SelectionView::ResetView() {
  Restore(_graphicsToColorChange, _cachedColors, _textsToChange, _cachedTexts);
  Restore(_multiplayerGraphicsToColorChange, _multiplayerCachedColors, _multiplayerTextsToChange,
          _multiplayerCachedTexts);
  SetActiveAll(_sceneObjectsToActivate, false);
  SetActiveAll(_multiplayerSceneObjectsToActivate, false);
}

// A null `color` or `text` means the cached original for that player, so the same method both
// marks and unmarks a player.
void SelectionView::SetPlayer(int index, const engine::Color* color, const std::string* text, bool active) {
  // A negative index turns into a huge slot here, but At then gives null and the slot is never
  // used.
  auto slot = static_cast<size_t>(index);
  if (engine::Graphic* graphic = At(_multiplayerGraphicsToColorChange, index))
    if (color || slot < _multiplayerCachedColors.size())
      graphic->SetColor(color ? *color : _multiplayerCachedColors[slot]);
  if (engine::Text* label = At(_multiplayerTextsToChange, index))
    if (text || slot < _multiplayerCachedTexts.size())
      label->SetText(text ? *text : _multiplayerCachedTexts[slot]);
  if (engine::SceneObject* marker = At(_multiplayerSceneObjectsToActivate, index)) marker->SetActive(active);
}

void SelectionView::Select(engine::Color color, std::string text, int multiplayerIndex) {
  // The shared graphics and texts show the latest selection: if player 0 selects in red and then
  // player 1 in blue, they are blue.
  for (const auto& graphic : _graphicsToColorChange)
    if (graphic) graphic->SetColor(color);
  for (const auto& label : _textsToChange)
    if (label) label->SetText(text);
  SetActiveAll(_sceneObjectsToActivate, true);
  if (multiplayerIndex != -1 && _localMultiplayer) {
    SetPlayer(multiplayerIndex, &color, &text, true);
    // A player is listed once however often it selects, so a single Deselect is enough to take it
    // out again.
    if (std::find(_activePlayerIndexes.begin(), _activePlayerIndexes.end(), multiplayerIndex) ==
        _activePlayerIndexes.end())
      _activePlayerIndexes.push_back(multiplayerIndex);
    CurrentMultiplayerPlayerIndex = multiplayerIndex;
  }
  // Raised on every call, including a repeated selection by the same player.
  OnSelect.Invoke();
}

void SelectionView::Deselect(int multiplayerPlayerIndex) {
  auto active = std::find(_activePlayerIndexes.begin(), _activePlayerIndexes.end(), multiplayerPlayerIndex);
  // A player that is not in the list has no marks to take away, and the call goes on to the check
  // for remaining players.
  if (multiplayerPlayerIndex != -1 && _localMultiplayer && active != _activePlayerIndexes.end()) {
    SetPlayer(multiplayerPlayerIndex, nullptr, nullptr, false);
    _activePlayerIndexes.erase(active);
    CurrentMultiplayerPlayerIndex = -1;
  }
  // With players 0 and 1 selecting, Deselect(0) restores player 0's marks and stops here, since
  // the list still holds 1. Deselect(1) then empties the list, and the whole view is reset.
  // Without local multiplayer the first Deselect always resets.
  if (_localMultiplayer && !_activePlayerIndexes.empty()) return;
  ResetView();
  OnDeselect.Invoke();
}

void SelectionViewProvider::Describe(engine::TypeBuilder<SelectionViewProvider>& type) {
  using T = SelectionViewProvider;
  type.Base<engine::Component>()
      .Field("SelectionColor", &T::SelectionColor)
      .Note("The colour the selected view's graphics take.")
      .Field("SelectionText", &T::SelectionText)
      .Note("The text the selected view's texts take.")
      .Field("MultiplayerIndex", &T::MultiplayerIndex)
      .Note("The local player number this provider selects for; -1: none.")
      .Operation("Select", &T::Select)
      .Note("Deselects the view selected before and selects the view on the object of the control given.")
      .Operation("SelectPrevious", &T::SelectPrevious)
      .Note("Selects again the view selected last.")
      .Operation("DeselectPrevious", &T::DeselectPrevious)
      .Note("Deselects the view selected last.");
}

void SelectionViewProvider::Select(engine::Ref<engine::Selectable> selectable) {
  // Deselecting first also applies when the same control is chosen again, so its view is reset and
  // then selected anew.
  DeselectPrevious();
  engine::Selectable* control = selectable.Get();
  // A null control, or one without a SelectionView on its object, clears the remembered view; the
  // call then only deselects.
  _cachedSelectionView = control ? control->GetSceneObject().GetComponent<SelectionView>() : nullptr;
  if (SelectionView* view = _cachedSelectionView.Get())
    view->Select(SelectionColor, SelectionText, MultiplayerIndex);
}

void SelectionViewProvider::DeselectPrevious() {
  // The view stays remembered so that SelectPrevious can select it again. `MultiplayerIndex` is
  // read at the time of the call, so it should still be the number used for selecting, or another
  // player's marks are addressed.
  if (SelectionView* view = _cachedSelectionView.Get()) view->Deselect(MultiplayerIndex);
}

void SelectionViewProvider::SelectPrevious() {
  // The current colour, text and player number are used, not those of the earlier selection.
  if (SelectionView* view = _cachedSelectionView.Get())
    view->Select(SelectionColor, SelectionText, MultiplayerIndex);
}

}  // namespace core
