#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace gf {

// Reads a file the player named on the command line (a script, the settings): only a regular
// file, and only up to a size cap, so a device or a pipe can neither block nor fill memory.
class InputFile {
  public:
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    // The whole file, or nothing with `why` saying what is wrong with it.
    static std::optional<std::string> Read(const std::string& path, std::string& why,
                                           std::size_t maxBytes = kMaxBytes);
};

}  // namespace gf
