// Registers the items module's types: definitions, currency grants and the damage model.
#pragma once

namespace items {

void RegisterItemsTypes();

}  // namespace items
