// GUILogs: the start-up log window's state: the messages it shows, its font size and line length.
//
// The window is an immediate-mode window over the upper part of the screen (DrawWindow, a builder
// of the world's ImmediateGui from the first frame until the component is gone): nothing while
// `messages` is empty; else a row with "Copy all to Clipboard" (CopyAll) and "Close" (Close),
// then a scroll view at `scrollPosition` of one text field per message, each wrapped by Wrap, in
// font size `size` (pixels). Sizes come from the screen at its first frame (Layout); messages
// added later show at the next pass.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "general/self_instancing.h"

namespace general {

class GUILogs : public engine::Component {
 public:
  static constexpr float P_DEL = 50.0f;    // font divisor for a tall screen
  static constexpr float L_DEL = 25.0f;    // font divisor for a wide screen
  static constexpr float LEN_KOEF = 2.0f;  // characters per font-size unit of screen width

  struct Sizes {
    int size;
    int maxLenght;
  };
  /// Font size and line length for a screen of `width` x `height` pixels; both at least 1, so a
  /// tiny screen never divides by zero.
  static Sizes ComputeSizes(int width, int height);
  /// Breaks `message` with " \n" every `maxLenght` characters; a line feed restarts the count.
  static std::string Wrap(std::string message, int maxLenght);

  /// Sets `size` and `maxLenght` for the screen.
  void Layout(int width, int height);
  void SetMessages(LogList list) { messages = std::move(list); }
  void AddMessage(std::string text);
  const LogList& GetMessages() const { return messages; }
  /// Every message followed by an empty line, on the system clipboard.
  void CopyAll() const;
  /// Destroys the window's object.
  void Close();

  int size = 1;
  int maxLenght = 1;
  engine::Vector2 scrollPosition{0.0f, 0.0f};

  static void Describe(engine::TypeBuilder<GUILogs>& type);

 protected:
  void OnStart() override;
  void OnOnDestroy() override;

 private:
  /// One immediate-mode pass of the window.
  void DrawWindow();

  LogList messages;
  int windowHandle = 0;
};

}  // namespace general
