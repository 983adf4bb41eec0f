/*
 * Keeps each world's clipboard text in memory and passes it on to an installed backend, whose
 * reader, when there is one, takes precedence over the kept copy.
 */
#include "engine/device/clipboard.h"

#include "engine/scene/world.h"

namespace engine {

void Clipboard::SetText(const std::string& text) {
  Clipboard& clipboard = World::Current().Get<Clipboard>();
  clipboard._text = text;
  if (clipboard._backend.setText) clipboard._backend.setText(text);
}

std::string Clipboard::GetText() {
  Clipboard& clipboard = World::Current().Get<Clipboard>();
  return clipboard._backend.getText ? clipboard._backend.getText() : clipboard._text;
}

void Clipboard::SetBackend(Backend backend) {
  World::Current().Get<Clipboard>()._backend = std::move(backend);
}

}  // namespace engine
