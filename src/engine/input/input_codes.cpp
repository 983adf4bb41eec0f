#include "engine/input/input_codes.h"

#include <string>
#include <vector>

#include "engine/base/type_registry.h"
#include "engine/input/input_action_map.h"

namespace engine {

namespace {

std::vector<EnumMember> KeyMembers() {
  std::vector<EnumMember> members = {{"None", 0}};
  int64_t next = 1;
  for (char letter = 'A'; letter <= 'Z'; ++letter) members.push_back({std::string(1, letter), next++});
  for (char digit = '0'; digit <= '9'; ++digit) members.push_back({std::string("Digit") + digit, next++});
  for (const char* name :
       {"Space",  "Enter",     "Escape",      "Tab",          "Backspace",    "Delete",  "Insert",
        "Home",   "End",       "PageUp",      "PageDown",     "Left",         "Right",   "Up",
        "Down",   "LeftShift", "RightShift",  "LeftControl",  "RightControl", "LeftAlt", "RightAlt",
        "Minus",  "Equals",    "LeftBracket", "RightBracket", "Semicolon",    "Quote",   "Comma",
        "Period", "Slash",     "Backslash",   "Backquote"})
    members.push_back({name, next++});
  for (int f = 1; f <= 12; ++f) members.push_back({"F" + std::to_string(f), next++});
  return members;
}

}  // namespace

void RegisterInputCodes() {
  RegisterEnum<KeyCode>(KeyMembers());
  RegisterEnum<MouseButton>({{"Left", 0}, {"Right", 1}, {"Middle", 2}});
  RegisterEnum<GamepadButton>({{"South", 0},
                               {"East", 1},
                               {"West", 2},
                               {"North", 3},
                               {"LeftShoulder", 4},
                               {"RightShoulder", 5},
                               {"Back", 6},
                               {"Start", 7},
                               {"LeftStick", 8},
                               {"RightStick", 9},
                               {"DPadUp", 10},
                               {"DPadDown", 11},
                               {"DPadLeft", 12},
                               {"DPadRight", 13}});
  RegisterEnum<GamepadAxis>(
      {{"LeftX", 0}, {"LeftY", 1}, {"RightX", 2}, {"RightY", 3}, {"LeftTrigger", 4}, {"RightTrigger", 5}});
  RegisterEnum<GamepadStick>({{"Left", 0}, {"Right", 1}});
  RegisterEnum<CursorLockMode>({{"None", 0}, {"Locked", 1}, {"Confined", 2}});
  RegisterEnum<InputActionType>({{"Button", 0}, {"Value", 1}, {"Vector2", 2}});
  RegisterEnum<InputBindingSource>({{"Key", 0},
                                    {"MouseButton", 1},
                                    {"GamepadButton", 2},
                                    {"GamepadAxis", 3},
                                    {"GamepadStick", 4},
                                    {"Finger", 5},
                                    {"Composite", 6},
                                    {"CustomButton", 7},
                                    {"CustomAxis", 8},
                                    {"MouseDelta", 9},
                                    {"MouseWheel", 10}});
}

}  // namespace engine
