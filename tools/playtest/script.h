// A playtest script: one command a line, `#` starts a comment. Parsing checks each line's
// command and argument count, so a bad line is refused before anything runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace playtest {

struct Command {
  int line = 0;
  std::string name;
  std::vector<std::string> arguments;
  std::string text;  // the line as written, for messages
};

/// Splits a script into commands; throws std::runtime_error naming the line on a bad one.
/// Arguments are separated by spaces; "double quotes" keep spaces together.
std::vector<Command> ParseScript(std::string_view text, std::string_view file);

}  // namespace playtest
