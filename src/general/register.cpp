#include "general/register.h"

namespace general {

void RegisterGeneralTypes() {
  // Dictionaries and pairs are templates: each instantiation registers with the type that holds
  // it (a dictionary field registers its pair record itself).
}

}  // namespace general
