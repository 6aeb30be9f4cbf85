/*
 * Implements the error classes' out-of-line members: each keeps its message for what() to return,
 * and IOException also keeps the system's error number.
 */
#include "framework/errors.h"

#include <utility>

namespace fw {

RuntimeException::RuntimeException(std::string message) : message_(std::move(message)) {}

const char* RuntimeException::what() const noexcept { return message_.c_str(); }

IOException::IOException(int errorNumber, std::string message)
    : RuntimeException(std::move(message)), errorNumber_(errorNumber) {}

}  // namespace fw
