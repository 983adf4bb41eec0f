// Registers the characters module's types. Call after the engine's, the core's and the items'
// registrations; safe to call more than once.
#pragma once

namespace characters {
void RegisterCharactersTypes();
}
