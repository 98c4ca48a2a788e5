#pragma once

#include <filesystem>

namespace gf::app {

// Where the game's read-only files (settings, fonts) are, found from the executable's own
// location: beside it in a build folder (config/, fonts/), or in the share folder of an install
// (bin/../share/galeforce). The source tree plays no part.
class DataFolder {
  public:
    // The folder for the running executable: the first layout that holds the settings file,
    // else the install's (so that a message names where the file belongs).
    static DataFolder ForThisExecutable();
    // The same search from a given executable folder.
    static DataFolder Beside(const std::filesystem::path& executableDir);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path settingsFile() const { return root_ / "config" / "settings.json"; }
    std::filesystem::path fontFile() const { return root_ / "fonts" / "DejaVuSans-Bold.ttf"; }

  private:
    explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}
    std::filesystem::path root_;
};

}  // namespace gf::app
