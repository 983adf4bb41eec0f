// LocalizedText: sets the Text on its object to the string `_key` in the current language, with
// `_arguments` for its "{N}" markers, when enabled and whenever the language changes.
#pragma once

#include <string>
#include <vector>

#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace engine {

class LocalizedText : public Component {
 public:
  static void Describe(TypeBuilder<LocalizedText>& type);

  const std::string& GetKey() const { return _key; }
  void SetKey(std::string key);
  void SetArguments(std::vector<std::string> arguments);
  /// Writes the text again (after the arguments' values changed).
  void Refresh();

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;

  std::string _key;
  std::vector<std::string> _arguments;
};

}  // namespace engine
