#pragma once

#include <exception>
#include <string>

namespace fw {

// The root of the framework's errors. An error that nothing catches ends in
// UnhandledException (runtime.h), which names it in a message and ends the program.
class RuntimeException : public std::exception {
 public:
  explicit RuntimeException(std::string message = {});
  const char* what() const noexcept override;
  virtual std::string ClassName() const { return "RuntimeException"; }
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

// Raised when code uses an empty reference.
class NilObjectException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
  std::string ClassName() const override { return "NilObjectException"; }
};

// Raised when a checked cast meets an object of another class.
class IllegalCastException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
  std::string ClassName() const override { return "IllegalCastException"; }
};

// Raised when a file cannot be opened or read; carries the system's error number.
class IOException : public RuntimeException {
 public:
  IOException(int errorNumber, std::string message);
  std::string ClassName() const override { return "IOException"; }
  int ErrorNumber() const { return errorNumber_; }

 private:
  int errorNumber_;
};

// Raised by the design property applier for a set that does not fit its object.
class PropertySetException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
  std::string ClassName() const override { return "PropertySetException"; }
};

}  // namespace fw
