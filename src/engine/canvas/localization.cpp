/*
 * Loads one language's key-to-text table and serves lookups from it, filling in numbered
 * arguments. Reads go through EnsureLoaded, so the first one loads the default language if none
 * was set. SetLanguage replaces the table and then raises OnLanguageChanged, so listeners that
 * read strings again get the new ones.
 */
#include "engine/canvas/localization.h"

#include "engine/assets/data_folder.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace engine {

Localization& Localization::Get() {
  return World::Current().Get<Localization>();
}

bool Localization::SetLanguage(const std::string& language) {
  // The new table is built apart from `_table`, so an error halfway through leaves the strings in
  // use whole.
  std::map<std::string, std::string, std::less<>> table;
  try {
    // A slash is refused so that the name stays a single entry directly under `strings/`.
    if (language.empty() || language.find('/') != std::string::npos)
      throw DataError("not a language: " + language);
    DataNode root = World::Current().Get<DataFolder>().Read("strings/" + language);
    if (!root.IsObject()) root.Fail("a table of strings must be an object from key to text");
    for (const std::string& key : root.MemberNames()) {
      DataNode text = root.Member(key);
      if (!text.IsString()) text.Fail("a string's text must be text");
      table[key] = text.AsString();
    }
  } catch (const DataError& error) {
    Log::Error("strings for language {}: {}", language, error.what());
    // With no language loaded yet, the failed name is kept all the same; otherwise EnsureLoaded
    // would try to load, and log, again on each lookup. Keys then read as themselves.
    if (_language.empty()) _language = language;
    return false;
  }
  _table = std::move(table);
  _language = language;
  _reported.clear();
  // Raised last: listeners look strings up at once, and with `_language` already set EnsureLoaded
  // doesn't load again from inside the event.
  OnLanguageChanged.Invoke();
  return true;
}

void Localization::EnsureLoaded() {
  if (_language.empty()) SetLanguage(kDefaultLanguage);
}

const std::string& Localization::GetLanguage() {
  EnsureLoaded();
  return _language;
}

bool Localization::Has(const std::string& key) {
  EnsureLoaded();
  return _table.contains(key);
}

const std::string& Localization::Lookup(const std::string& key) {
  EnsureLoaded();
  if (auto found = _table.find(key); found != _table.end()) return found->second;
  // The insert succeeds only the first time, which limits the warning to one per key until another
  // table loads.
  if (_reported.insert(key).second) Log::Warning("no string \"{}\" in language {}", key, _language);
  return key;
}

void Localization::Request(const std::string& key, Delegate<std::string> done) {
  // The text is fixed here, so a language change before the delivery doesn't alter it.
  std::string text = GetWith(key, {});
  World::Current().Post([done = std::move(done), text = std::move(text)] { done.Invoke(text); });
}

std::string Localization::Format(const std::string& pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // Doubled braces are tested before markers: "{{0}}" gives "{0}", not an argument.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = pattern.find('}', i);
      std::string digits = close == std::string::npos ? std::string() : pattern.substr(i + 1, close - i - 1);
      // At most five digits are accepted, so std::stoi can't overflow; "{x}" or "{}" is copied as
      // it stands.
      bool number =
          !digits.empty() && digits.size() < 6 && digits.find_first_not_of("0123456789") == std::string::npos;
      if (number && static_cast<size_t>(std::stoi(digits)) < args.size()) {
        // The argument goes straight to the output and isn't scanned again, so braces inside it
        // stay as text.
        out += args[static_cast<size_t>(std::stoi(digits))];
        i = close;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace engine
