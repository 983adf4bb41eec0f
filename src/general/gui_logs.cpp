#include "general/gui_logs.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "general/extensions.h"

namespace general {

GUILogs::Sizes GUILogs::ComputeSizes(int width, int height) {
  float w = static_cast<float>(std::max(width, 1));
  float h = static_cast<float>(std::max(height, 1));
  float t = std::clamp((w / h - 0.5f) / 1.5f, 0.0f, 1.0f);
  float divisor = P_DEL + (L_DEL - P_DEL) * t;
  int size = std::max(1, static_cast<int>(h / divisor));
  int maxLenght = std::max(1, static_cast<int>(w * LEN_KOEF / static_cast<float>(size)) - 1);
  return {size, maxLenght};
}

std::string GUILogs::Wrap(std::string message, int maxLenght) {
  size_t step = static_cast<size_t>(std::max(maxLenght, 1));
  size_t breakAt = step;
  for (size_t i = 0; i < message.size(); ++i) {
    if (message[i] == '\n') {
      breakAt = i + step;
    } else if (i == breakAt) {
      message.insert(breakAt, " \n");
      i = breakAt + 2;  // the loop's ++ resumes at breakAt + 3
      breakAt += step + 3;
    }
  }
  return message;
}

void GUILogs::Layout(int width, int height) {
  Sizes sizes = ComputeSizes(width, height);
  size = sizes.size;
  maxLenght = sizes.maxLenght;
}

void GUILogs::AddMessage(std::string text) {
  if (!messages) messages = std::make_shared<std::vector<std::string>>();
  messages->push_back(std::move(text));
}

void GUILogs::CopyAll() const {
  std::string text;
  if (messages)
    for (const std::string& message : *messages) text += message + "\n\n";
  Extensions::CopyToClipboard(text);
}

void GUILogs::Close() {
  GetWorld().Destroy(&GetSceneObject());
}

void GUILogs::Describe(engine::TypeBuilder<GUILogs>& type) {
  type.Base<engine::Component>()
      .Field("size", &GUILogs::size, engine::Runtime)
      .Note("The log window's font size for the screen, at least 1; worked out from the screen's height.")
      .Field("maxLenght", &GUILogs::maxLenght, engine::Runtime)
      .Note(
          "How many characters a log line holds before it is broken, at least 1; worked out from the "
          "screen's width.")
      .Field("scrollPosition", &GUILogs::scrollPosition, engine::Runtime)
      .Note("The log window's scroll offset in pixels, across and down.");
}

}  // namespace general
