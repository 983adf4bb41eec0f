#include "app/game.h"

#include "app/register_all.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/device/network.h"
#include "engine/storage/save_folder.h"
#include "engine/storage/storage.h"

namespace app {

Game::Game(GameOptions options) : _options(std::move(options)) {
  RegisterAllTypes();
  engine::World::Options worldOptions;
  worldOptions.seed = _options.seed;
  _world = std::make_unique<engine::World>(worldOptions);
  if (!_options.data.empty()) {
    if (!std::filesystem::is_directory(_options.data))
      throw engine::DataError("the data folder " + _options.data.string() + " does not exist");
    _world->Get<engine::DataFolder>().SetRoot(_options.data);
  }
  engine::Network::SetOffline(_options.offline);
  engine::Storage::Open(*_world, _options.saves.empty() ? engine::DefaultSaveFolder() : _options.saves);
}

Game::~Game() {
  if (_world) {
    _world->MakeCurrent();
    Quit();
  }
}

void Game::Start() {
  _world->MakeCurrent();
  engine::Scenes::Load(*_world, _options.scene);
}

void Game::RunFrame(double unscaledDelta) {
  _world->RunFrame(unscaledDelta);
}

void Game::Quit() {
  if (_quit) return;
  _quit = true;
  _world->Quit();
}

const char* Game::Version() {
  return TUMBLESHOT_VERSION;
}

}  // namespace app
