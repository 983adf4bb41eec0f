// The engine's exceptions. An exception ends the hook, routine or contact report it came from
// and is logged with the object's path; the frame goes on.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// An empty or dead reference was used.
class NullReference : public std::runtime_error {
 public:
  explicit NullReference(const std::string& what = "Object reference not set to an instance of an object")
      : std::runtime_error(what) {}
};

/// Broken data: the message names the file and the place in it.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An argument outside what an operation accepts.
class ArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

/// A value of the wrong type reached a typed call (the bus's invalid conversion).
class InvalidCast : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
