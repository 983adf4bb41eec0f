// FloatingText: a short line of text at a point of the world (a score, a hit) that rises, swells
// in, fades and is gone. It always faces the camera and is drawn over the scene, with a dark
// outline so that it reads on any colour. Texts live on unscaled time, so they stay readable
// in slow motion. They are plain records of the world's FloatingText service.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace engine {

class FloatingText {
 public:
  FloatingText();
  FloatingText(const FloatingText&) = delete;
  FloatingText& operator=(const FloatingText&) = delete;

  static FloatingText& Get();

  /// Shows `text` centred on `worldPosition`, its letters `size` metres tall; an empty text or
  /// a size that is not positive shows nothing.
  static void Spawn(std::string text, Vector3 worldPosition, Color color, float size = 0.5f);

  struct Entry {
    std::string text;
    Vector3 start;
    Color color;
    float size = 0.5f;
    float age = 0;
  };
  static constexpr float kLifetime = 1.1f;   // seconds
  static constexpr float kRiseSpeed = 1.2f;  // metres a second at the start, slowing down

  const std::vector<Entry>& GetEntries() const { return _entries; }
  void Advance(float seconds);
  /// Where an entry is, how large and how opaque, now.
  static Vector3 PositionOf(const Entry& entry);
  static float SizeOf(const Entry& entry);
  static float AlphaOf(const Entry& entry);

 private:
  std::vector<Entry> _entries;
};

/// A floating text as a scene object: each time its object is enabled it shows `_text` at its
/// position (one jump: rise and fade), and when that is over it deactivates its own object,
/// ready to be shown again. Pools of texts hand these out.
class FloatingTextRenderer : public Component {
 public:
  static void Describe(TypeBuilder<FloatingTextRenderer>& type);

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }

 private:
  void OnOnEnable() override;
  void OnUpdate() override;

  std::string _text;
  Color _color{1, 1, 1, 1};
  float _size = 0.5f;   // letter height, metres
  double _shownAt = 0;  // unscaled seconds
};

}  // namespace engine
