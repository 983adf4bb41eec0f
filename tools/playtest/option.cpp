// `option NAME [VALUE]`: the debug console's options, as a tester would use its panel.
#include <fmt/format.h>

#include <cstdio>

#include "driver.h"
#include "engine/console/debug_console.h"

namespace playtest {

void Driver::Option(const std::string& name, const std::string* value) {
  engine::DebugConsole& console = engine::DebugConsole::Get();
  // The panel starts the console on first use; the options exist only from then on.
  console.Initialize();
  const engine::DebugOption* option = console.FindOption(name);
  if (option && !option->IsAction() && !value) {
    std::printf("option %s = %s\n", name.c_str(), engine::DebugConsole::ValueText(*option).c_str());
    return;
  }
  std::string error;
  if (!console.Apply(name, value ? std::optional<std::string_view>(*value) : std::nullopt, &error))
    Fail(error);
  if (const engine::DebugOption* changed = console.FindOption(name); changed && !changed->IsAction())
    std::printf("option %s = %s\n", name.c_str(), engine::DebugConsole::ValueText(*changed).c_str());
  Step(1);
}

}  // namespace playtest
