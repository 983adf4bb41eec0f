/*
 * Calls the modules' registration functions in a fixed order, engine first and UI last; Game's
 * constructor runs it before it opens the window or builds the world.
 */
#include "app/register_all.h"

#include "characters/register.h"
#include "core/register.h"
#include "engine/register.h"
#include "game/register.h"
#include "general/register.h"
#include "items/register.h"
#include "services/register.h"
#include "ui/register.h"

namespace app {

void RegisterAllTypes() {
  engine::RegisterEngineTypes();
  core::RegisterCoreTypes();
  general::RegisterGeneralTypes();
  items::RegisterItemsTypes();
  characters::RegisterCharactersTypes();
  services::RegisterServicesTypes();
  game::RegisterGameTypes();
  ui::RegisterUiTypes();
}

}  // namespace app
