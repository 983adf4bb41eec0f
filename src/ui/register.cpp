#include "ui/register.h"

#include "engine/base/type_registry.h"

namespace ui {

void RegisterUiTypes() {}

}  // namespace ui
