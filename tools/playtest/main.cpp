// playtest: runs the game with no window, offline, on a simulated clock, as fast as it can,
// following a script (see docs/architecture.md). Exits non-zero when a command fails or an error
// was logged.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/game.h"
#include "driver.h"
#include "engine/base/log.h"
#include "save_trace.h"
#include "script.h"

namespace {

// False means that the file could not be opened, and leaves text as it was; standard input gives
// true even when it is empty.
bool ReadScript(const std::string& path, std::string& text) {
  if (path == "-") {
    std::stringstream buffer;
    buffer << std::cin.rdbuf();
    text = buffer.str();
    return true;
  }
  std::ifstream file(path);
  if (!file) return false;
  std::stringstream buffer;
  buffer << file.rdbuf();
  text = buffer.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"playtest: plays Tumbleshot from a script, headless and offline."};
  app::GameOptions options;
  // No option below touches these three, so the command line cannot change them.
  options.offline = true;
  options.headless = true;
  options.sound = false;
  playtest::DriverOptions driverOptions;
  std::string size = "540x960";
  std::string scriptPath;
  std::filesystem::path saveTrace;
  cli.add_option("--saves", options.saves, "Folder of the save files (default: a fresh temporary one)")
      ->type_name("DIR");
  cli.add_option("--data", options.data, "Folder of the game's data")->type_name("DIR");
  cli.add_option("--scene", options.scene, "Scene to start with")->type_name("NAME");
  cli.add_option("--fps", driverOptions.fps, "Simulated frames per second")
      ->type_name("N")
      ->check(CLI::Range(1, 1000));
  cli.add_option("--size", size, "Screen size WxH")->type_name("WxH");
  cli.add_option("--seed", options.seed, "Seed of the random generator and of the monkey's storms")
      ->type_name("N");
  cli.add_option("--save-trace", saveTrace, "Folder that keeps a copy of every text written to the saves")
      ->type_name("DIR");
  cli.add_option("SCRIPT", scriptPath, "Script file, or - for standard input")->required();
  // The macro returns from main itself on --help or a bad argument, so nothing below runs then.
  CLI11_PARSE(cli, argc, argv);

  // sscanf counts the numbers it read: "540x960" gives 2, while "540" gives 1 and is refused. A
  // bad size or an unreadable script exits with 2, a failure after that with 1.
  if (std::sscanf(size.c_str(), "%dx%d", &driverOptions.width, &driverOptions.height) != 2 ||
      driverOptions.width <= 0 || driverOptions.height <= 0) {
    std::fprintf(stderr, "playtest: --size must be WxH, not \"%s\"\n", size.c_str());
    return 2;
  }
  std::string text;
  if (!ReadScript(scriptPath, text)) {
    std::fprintf(stderr, "playtest: cannot read %s\n", scriptPath.c_str());
    return 2;
  }
  driverOptions.scriptName = scriptPath;
  driverOptions.seed = options.seed;
  if (!saveTrace.empty()) options.saveFiles = std::make_shared<playtest::SaveTrace>(saveTrace);
  // The driver goes back to its own size after a monkey storm, so the game has to start with the
  // same one.
  options.width = driverOptions.width;
  options.height = driverOptions.height;
  try {
    // Parsed before the game is made or a folder touched, so a bad script goes straight to the
    // catch below.
    std::vector<playtest::Command> commands = playtest::ParseScript(text, scriptPath);
    // Stays empty when --saves is given. The clean-up after the run goes by that, so a folder the
    // user named is kept.
    std::filesystem::path temporary;
    if (options.saves.empty()) {
      temporary = std::filesystem::temp_directory_path() / ("playtest-saves-" + std::to_string(::getpid()));
      // A run that was killed leaves its folder behind, and a later run may get the same id.
      std::filesystem::remove_all(temporary);
      options.saves = temporary;
    }
    bool passed;
    {
      // The block ends the driver, then the game, before the temporary folder is removed and the
      // errors are counted, so errors logged while shutting down count too.
      app::Game game(options);
      // Errors logged while the game was being built are dropped; counting begins with Start.
      engine::Log::ResetErrorCount();
      game.Start();
      playtest::Driver driver(game, driverOptions);
      passed = driver.Run(commands);
      std::printf("pose hash %016llx\n", static_cast<unsigned long long>(driver.PoseHash()));
      game.Quit();
    }
    if (!temporary.empty()) std::filesystem::remove_all(temporary);
    // A logged error fails the run even when every command passed.
    if (engine::Log::ErrorCount() > 0) {
      std::fprintf(stderr, "playtest: %d error(s) were logged\n", engine::Log::ErrorCount());
      return 1;
    }
    return passed ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "playtest: %s\n", e.what());
    return 1;
  }
}
