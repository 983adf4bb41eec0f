// tumbleshot: the game in a resizable portrait window, the mouse as a finger.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/game.h"
#include "engine/base/log.h"
#include "engine/device/clock.h"

namespace {

// A player's terminal shows what went wrong, not the trace of every load and event; playtest
// prints the whole log, and the tests capture it.
void EchoProblems(const engine::LogLine& line) {
  if (line.level == engine::LogLevel::Info) return;
  const char* prefix = line.level == engine::LogLevel::Error ? "error: " : "warning: ";
  std::fprintf(stderr, "%s%s\n", prefix, line.text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Tumbleshot: swipe to throw a ball at ragdolls."};
  app::GameOptions options;
  bool version = false;
  cli.add_flag("--version", version, "Print the version and exit");
  cli.add_option("--saves", options.saves, "Keep the saves in DIR instead of the usual folder")
      ->type_name("DIR");
  cli.add_option("--data", options.data, "Play from another data folder")->type_name("DIR");
  cli.add_option("--scene", options.scene, "Start with another scene, such as samples/ball")
      ->type_name("NAME");
  cli.add_flag("--offline", options.offline, "Never open a connection");
  CLI11_PARSE(cli, argc, argv);
  if (version) {
    std::printf("tumbleshot %s\n", app::Game::Version());
    return 0;
  }
  engine::Log::SetEchoToStderr(false);
  engine::LogListener terminal(EchoProblems);
  try {
    app::Game game(options);
    game.Start();
    engine::RealClock clock;
    engine::Window& window = game.GetWindow();
    while (window.PumpEvents()) {
      game.RunFrame(clock.Tick());
      window.Present();
    }
    game.Quit();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tumbleshot: %s\n", e.what());
    return 1;
  }
  return 0;
}
