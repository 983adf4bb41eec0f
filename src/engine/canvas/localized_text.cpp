/*
 * Keeps a Text component showing one localized string. The setters, enabling and the language
 * event all end in Refresh, which looks the key up with its arguments and writes the result to the
 * Text beside it. The listener is held only between enable and disable.
 */
#include "engine/canvas/localized_text.h"

#include "engine/base/log.h"
#include "engine/canvas/localization.h"
#include "engine/canvas/text.h"
#include "engine/scene/scene_object.h"

namespace engine {

void LocalizedText::Describe(TypeBuilder<LocalizedText>& type) {
  type.Base<Component>()
      .Field("_key", &LocalizedText::_key)
      .Note("The string's key in the language tables.")
      .Field("_arguments", &LocalizedText::_arguments)
      .Note("The values put in place of the string's {N} markers, in order.")
      .Operation("SetKey", &LocalizedText::SetKey)
      .Note("Shows another key's string.")
      .Operation("Refresh", &LocalizedText::Refresh)
      .Note("Writes the text again, after the arguments' values changed.");
}

void LocalizedText::SetKey(std::string key) {
  _key = std::move(key);
  Refresh();
}

void LocalizedText::SetArguments(std::vector<std::string> arguments) {
  _arguments = std::move(arguments);
  Refresh();
}

void LocalizedText::Refresh() {
  // Without a key the Text keeps whatever it already shows.
  if (_key.empty()) return;
  Text* text = GetComponent<Text>();
  if (!text) {
    Log::Error("{}: LocalizedText needs a Text on its object", GetPath());
    return;
  }
  text->SetText(Localization::Get().GetWith(_key, _arguments));
}

void LocalizedText::OnOnEnable() {
  // Listening alone would leave the old text until the next change, hence the Refresh straight
  // after.
  Localization::Get().OnLanguageChanged.AddListener(Bind(this, &LocalizedText::Refresh));
  Refresh();
}

void LocalizedText::OnOnDisable() {
  // Must bind the same object and method as OnOnEnable did, so that this listener is the one
  // removed.
  Localization::Get().OnLanguageChanged.RemoveListener(Bind(this, &LocalizedText::Refresh));
}

}  // namespace engine
