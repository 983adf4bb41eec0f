// A data folder with popup templates and descriptors, and a scene holding the popup manager
// under an overlay canvas and a screen-space canvas.
#pragma once

#include <string>

#include "core/data_fixture.h"
#include "core/events/event_controller.h"
#include "core/popups/popup_ui_manager.h"
#include "engine/assets/scenes.h"

namespace core::test {

// Templates and descriptors are written to the data folder in the constructor, and nothing is
// loaded until LoadManager runs. A test can therefore overwrite a file first, for instance by
// calling Info again for the same file. Show, Queue and Close reach the manager through events
// rather than by direct calls.
struct PopupTest : CoreDataTest {
  PopupTest() {
    // A popup that scales in and out over 0.1 s.
    Write("templates/pause", R"({"components": [
      {"type": "Tweener", "_tweenInfos": [
        {"_tweenType": "Scale", "_useSelfTransform": true, "_fromCustom": true, "_fromVector3": [0, 0, 0],
         "_targetVector": [1, 1, 1], "_time": 0.1, "_ignoreTimescale": true},
        {"_tweenType": "Scale", "_useSelfTransform": true, "_targetVector": [0, 0, 0], "_time": 0.1,
         "_ignoreTimescale": true}]},
      {"type": "PopupUI", "_tweener": ".", "_tweenIndexesOnShow": [0], "_tweenIndexesOnClose": [1]}]})");
    Write("templates/plain", R"({"components": [{"type": "PopupUI"}]})");
    Info("pause", "PausePopup", "templates/pause");
    Info("settings", "SettingsPopup", "templates/plain");
    Info("currency", "CurrencyPopup", "templates/plain");
    // No template is written at this path, so opening this popup fails, which the queue test
    // relies on.
    Info("missing", "ShopCurrencyPopup", "templates/none");
    Info("message", "MessagePopup", "templates/plain", R"(, "_isStackable": true)");
    Info("shop", "LevelsListPopup", "templates/plain",
         R"(, "_canvasType": "ScreenSpace", "_deactivateOverlayCanvasOnOpen": true,
            "_deactivateSelectedPopupsOnOpen": true, "_deactivateDefaultPopupNames": ["CurrencyPopup"])");
    // Each entry is "popups/" plus the file name passed to Info above, so the two must be kept in
    // step.
    Write("resources/Vellmark/popups", R"({"type": "PopupInfoList", "_objects": ["popups/pause",
      "popups/settings", "popups/currency", "popups/missing", "popups/message", "popups/shop"]})");
    Write("scenes/popups", R"({"objects": [{"name": "Popups", "components": [
        {"type": "PopupUIManager", "_initializeOnAwake": true, "_dontDestroyOnLoad": false,
         "_overlayPopupsParent": "Overlay", "_screenSpacePopupsParent": "Screen"}],
      "children": [
        {"name": "Overlay", "components": [{"type": "Canvas"}, {"type": "RectTransform"}]},
        {"name": "Screen", "components": [{"type": "Canvas", "_sortingOrder": 1}, {"type": "RectTransform"}]}]}]})");
  }
  void Info(const std::string& file, const std::string& name, const std::string& templatePath,
            const std::string& extra = "") {
    // The extra text is spliced in as raw JSON after the asset's closing brace, so it has to start
    // with a comma, as in `, "_isStackable": true`.
    Write("popups/" + file, R"({"type": "PopupInfo", "_defaultPopupName": ")" + name +
                                R"(", "_popupAsset": {"_assetReference": ")" + templatePath + "\"}" + extra +
                                "}");
  }
  PopupUIManager& LoadManager() {
    // The scene sets _initializeOnAwake, and the instance is dereferenced right after the load
    // with no frame run in between.
    engine::Scenes::Load(world, "popups");
    return *PopupUIManager::Instance();
  }
  static void Show(const std::string& name) {
    EventController::Invoke(DefaultEventMessage::ShowPopupByName, name, BusArguments{});
  }
  static void Queue(const std::string& name) {
    EventController::Invoke(DefaultEventMessage::SetPopupInQueueByName, name, BusArguments{});
  }
  static void Close(const std::string& name) {
    EventController::Invoke(DefaultEventMessage::ClosePopupByName, name);
  }
  /// Frames until `done` holds, at most `limit`; whether it held.
  template <class F>
  bool FramesUntil(F done, int limit = 100) {
    // The condition is tested before each frame, so one that already holds costs no frame. It is
    // evaluated again for the return value, so it should have no side effects.
    for (int i = 0; i < limit && !done(); ++i) Frames(1);
    return done();
  }
};

}  // namespace core::test
