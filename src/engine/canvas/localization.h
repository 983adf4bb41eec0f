// Localization: the strings shown to the player, by key, in the chosen language. Tables are
// data files `strings/<language>.json`: one object from key to text, where "{0}", "{1}", ...
// stand for arguments. A world service. A missing key reads as the key itself (logged once);
// a table that cannot be read is logged with its place and leaves the language unchanged.
#pragma once

#include <fmt/format.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/event.h"

namespace engine {

class Localization {
 public:
  static constexpr const char* kDefaultLanguage = "en";

  /// The current world's localization.
  static Localization& Get();

  /// Loads `strings/<language>.json`; false (logged) when it cannot be read.
  bool SetLanguage(const std::string& language);
  /// The language in use, loading the default one on first use.
  const std::string& GetLanguage();
  bool Has(const std::string& key);

  /// The text of `key` with its "{N}" replaced by the N-th argument.
  template <class... A>
  std::string Get(const std::string& key, const A&... args) {
    return Format(Lookup(key), {fmt::format("{}", args)...});
  }
  std::string GetWith(const std::string& key, const std::vector<std::string>& args) {
    return Format(Lookup(key), args);
  }
  /// The text, handed over at the start of the next frame (as loads are).
  void Request(const std::string& key, Delegate<std::string> done);

  /// Replaces "{N}" by args[N]; "{{" and "}}" are braces; a marker without an argument stays.
  static std::string Format(const std::string& pattern, const std::vector<std::string>& args);

  /// Raised after the language changed.
  Event<> OnLanguageChanged;

 private:
  const std::string& Lookup(const std::string& key);
  void EnsureLoaded();

  std::string _language;
  std::map<std::string, std::string, std::less<>> _table;
  std::set<std::string, std::less<>> _reported;
};

}  // namespace engine
