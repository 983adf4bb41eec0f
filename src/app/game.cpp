/*
 * Sets up and drives a whole run of the game. The constructor prepares things in order of need:
 * types, data folder, window, world, storage, renderer, sound. Start then loads the scene, and
 * RunFrame steps the world once per call. Quit reaches the world at most once, whether the caller
 * or the destructor asks first.
 */
#include "app/game.h"

#include <stdexcept>

#include "app/register_all.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/device/network.h"
#include "engine/render/renderer.h"
#include "engine/scene/application.h"
#include "engine/storage/save_folder.h"
#include "engine/storage/storage.h"
#include "general/application_info.h"
#include "general/self_instancing.h"

namespace app {
namespace {

// An installed game keeps its data in ../share/tumbleshot/data beside its bin/ folder; a game
// run from its build folder has none there and uses the data it was built with.
std::filesystem::path InstalledData() {
  // The error_code overloads report failure instead of throwing, so a missing link or folder gives
  // an empty path. For /opt/t/bin/tumbleshot the two parent_path steps lead to /opt/t, and the
  // result is /opt/t/share/tumbleshot/data.
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  std::filesystem::path data = program.parent_path().parent_path() / "share" / "tumbleshot" / "data";
  return std::filesystem::is_directory(data, error) ? data : std::filesystem::path();
}

}  // namespace

Game::Game(GameOptions options) : _options(std::move(options)) {
  RegisterAllTypes();
  // A folder given in the options wins over the installed one. If both are empty the path stays
  // empty, and the world's DataFolder keeps its own root.
  if (_options.data.empty()) _options.data = InstalledData();
  if (!_options.data.empty() && !std::filesystem::is_directory(_options.data))
    throw engine::DataError("the data folder " + _options.data.string() + " does not exist");

  engine::WindowOptions windowOptions;
  windowOptions.width = _options.width;
  windowOptions.height = _options.height;
  windowOptions.headless = _options.headless;
  std::string error;
  _window = engine::Window::Open(windowOptions, &error);
  if (!_window) throw std::runtime_error("cannot open a window: " + error);

  engine::World::Options worldOptions;
  worldOptions.seed = _options.seed;
  _world = std::make_unique<engine::World>(worldOptions);
  if (!_options.data.empty()) _world->Get<engine::DataFolder>().SetRoot(_options.data);
  // Sound files sit in the same data folder as the clip assets that name them.
  _world->Get<engine::AudioDataFolder>().root = _world->Get<engine::DataFolder>().GetRoot();
  if (!_options.headless)
    _window->SetIcon((_world->Get<engine::DataFolder>().GetRoot() / "icons/tumbleshot_128.png").string());
  engine::Network::SetOffline(_options.offline);
  engine::Storage::Open(*_world, _options.saves.empty() ? engine::DefaultSaveFolder() : _options.saves,
                        _options.saveFiles ? _options.saveFiles : engine::RealFileSystem());

  engine::Renderer& renderer = engine::Renderer::Get();
  if (!renderer.Attach(*_window, &error)) throw std::runtime_error("cannot draw: " + error);
  renderer.SetDrawEveryFrame(!_options.headless);
  if (_options.sound) _world->Get<engine::AudioDevice>().OpenDefault();
  general::ApplicationInfo::Get().version = Version();
}

// Covers the paths where the caller never reached Quit, such as an exception out of Start or
// RunFrame. It does not run when the constructor itself throws; the members built by then are just
// destroyed.
Game::~Game() {
  if (_world) {
    _world->MakeCurrent();
    Quit();
  }
}

void Game::Start() {
  _world->MakeCurrent();
  general::SelfInstancingComponent::CreateInstances();
  engine::Scenes::Load(*_world, _options.scene);
}

void Game::RunFrame(double unscaledDelta) {
  _world->RunFrame(unscaledDelta);
  // The simulated clock of a headless run keeps no pace.
  if (!_options.headless)
    _window->SetFrameRateTarget(_world->Get<engine::ApplicationSettings>().targetFrameRate);
}

void Game::Quit() {
  if (_quit) return;
  // Set before the call, so a quit hook that calls Quit again returns at once.
  _quit = true;
  _world->Quit();
}

const char* Game::Version() {
  return TUMBLESHOT_VERSION;
}

}  // namespace app
