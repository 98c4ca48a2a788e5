/*
 * Formats a float with std::to_chars, which writes no terminator, so result.ptr marks the end.
 */
#include "ui/NumberText.h"

#include <charconv>

namespace gf {

std::string ShortestText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace gf
