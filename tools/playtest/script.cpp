/*
 * Turns a script's text into commands in line order. ParseScript cuts the text into lines, drops
 * comments and blank lines, has Split make the words, and checks the command and its argument
 * count against the table in Commands. What the arguments mean is not checked here. The first bad
 * line throws, so the caller gets the whole script or nothing.
 */
#include "script.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>

namespace playtest {
namespace {

struct Arity {
  size_t min, max;
  const char* usage;
};

// The numbers count the words after the command. For expect they span two forms, of 3 and 5 words;
// ParseScript refuses the 4 in between.
const std::map<std::string, Arity, std::less<>>& Commands() {
  static const std::map<std::string, Arity, std::less<>> commands = {
      {"wait", {1, 1, "wait SECONDS"}},
      {"until", {1, 2, "until NAME [SECONDS]"}},
      {"press", {2, 2, "press X Y"}},
      {"move", {2, 2, "move X Y"}},
      {"release", {0, 0, "release"}},
      {"swipe", {2, 2, "swipe DX DY"}},
      {"throw", {2, 3, "throw OBJECT POWER [DEGREES]"}},
      {"tap", {1, 1, "tap OBJECT"}},
      {"key", {2, 2, "key NAME down|up"}},
      {"focus", {1, 1, "focus on|off"}},
      {"option", {1, 2, "option NAME [VALUE]"}},
      {"monkey", {1, 1, "monkey SECONDS"}},
      {"expect", {3, 5, "expect save KEY VALUE | expect OBJECT TYPE FIELD OP VALUE"}},
      {"print", {1, 2, "print OBJECT [TYPE]"}},
      {"shot", {1, 1, "shot FILE.png"}},
      {"felled", {1, 1, "felled SECONDS"}},
  };
  return commands;
}

std::vector<std::string> Split(std::string_view line, std::string_view file, int number) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string word;
    // A quote counts only at the start of a word: "Exit Door" is one word, while a"b c" splits
    // into a"b and c". An empty pair gives an empty argument.
    if (line[i] == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos)
        throw std::runtime_error(fmt::format("{}:{}: a quote is not closed", file, number));
      word = std::string(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t end = line.find_first_of(" \t", i);
      if (end == std::string_view::npos) end = line.size();
      word = std::string(line.substr(i, end - i));
      i = end;
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

std::vector<Command> ParseScript(std::string_view text, std::string_view file) {
  std::vector<Command> commands;
  int number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Blank and comment lines count too, so the number in a message matches the line in the
    // script.
    ++number;
    // Cut before the words are split, so a # ends the line even between quotes.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string> words = Split(line, file, number);
    if (words.empty()) continue;
    auto found = Commands().find(words[0]);
    if (found == Commands().end())
      throw std::runtime_error(fmt::format("{}:{}: unknown command \"{}\"", file, number, words[0]));
    size_t count = words.size() - 1;
    const Arity& arity = found->second;
    // With save as its first argument, expect takes exactly 3 arguments, so the long form cannot
    // name an object called save.
    bool expectSave = words[0] == "expect" && count >= 1 && words[1] == "save";
    if (count < arity.min || count > arity.max || (words[0] == "expect" && count != (expectSave ? 3u : 5u)))
      throw std::runtime_error(fmt::format("{}:{}: expected \"{}\"", file, number, arity.usage));
    Command command;
    command.line = number;
    command.name = words[0];
    command.arguments.assign(words.begin() + 1, words.end());
    // A copy, since line only points into the caller's text; the comment is already cut off.
    command.text = std::string(line);
    commands.push_back(std::move(command));
    if (end == text.size()) break;
  }
  return commands;
}

}  // namespace playtest
