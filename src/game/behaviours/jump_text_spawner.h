// JumpTextSpawner: shows numbers such as "+5" as jumping texts, from a pool of copies of `_textTemplate`.
// When every pooled text is showing, a new one is not shown.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/floating_text.h"
#include "engine/scene/component.h"

namespace game {

class JumpTextSpawner final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<JumpTextSpawner>& type);
  void StartJumpText(float value);
  void StartJumpText(int value);
  void StartJumpText(std::string text, engine::Color color);
  const std::vector<engine::Ref<engine::FloatingTextRenderer>>& GetPool() const { return _textsPool; }

 private:
  void OnAwake() override;
  void OnOnDestroy() override;
  void StartJumpFloat(float value) { StartJumpText(value); }
  void StartJumpInt(int value) { StartJumpText(value); }

  int _poolSize = 5;
  engine::Ref<engine::SceneObject> _textTemplate;
  bool _addSignBeforeText = false;
  bool _addPrefix = false;
  std::string _prefix;
  bool _addPostfix = false;
  std::string _postfix;
  engine::Color _negativeValueColor{0.95f, 0.3f, 0.25f, 1};
  engine::Color _positiveValueColor{0.35f, 0.9f, 0.4f, 1};
  std::vector<engine::Ref<engine::FloatingTextRenderer>> _textsPool;
};

}  // namespace game
