/*
 * Picks the data folder by testing for one file, the settings file beside the executable; the
 * install path is the fallback and is returned untested.
 */
#include "app/DataFolder.h"

namespace gf::app {

namespace fs = std::filesystem;

DataFolder DataFolder::ForThisExecutable() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link can't be read, the current directory stands in.
    return Beside(ec ? fs::path(".") : exe.parent_path());
}

DataFolder DataFolder::Beside(const fs::path& executableDir) {
    const DataFolder build(executableDir);
    // GALEFORCE_DATA_FROM_BIN: the install's data folder relative to its bin folder.
    const DataFolder installed((executableDir / GALEFORCE_DATA_FROM_BIN).lexically_normal());
    std::error_code ec;
    // With an error code, a failed lookup counts as "not there" instead of throwing.
    return fs::is_regular_file(build.settingsFile(), ec) ? build : installed;
}

}  // namespace gf::app
