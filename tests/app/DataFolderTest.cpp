#include <gtest/gtest.h>

#include <fstream>

#include "app/DataFolder.h"

namespace gf::test {
namespace {

namespace fs = std::filesystem;

// A build folder holds config/ beside the executable; an install holds it in
// share/galeforce beside bin/; with neither, the install's place is named.
TEST(DataFolderTest, BuildLayoutFirstThenInstallLayout) {
    const fs::path root = fs::temp_directory_path() /
                          ("galeforce-datafolder-" +
                           std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(root);
    const fs::path bin = root / "bin";
    const fs::path share = root / "share" / "galeforce";
    fs::create_directories(bin);
    auto settingsIn = [](const fs::path& folder) {
        fs::create_directories(folder / "config");
        std::ofstream(folder / "config" / "settings.json") << "{}";
    };

    EXPECT_EQ(app::DataFolder::Beside(bin).settingsFile(), share / "config" / "settings.json");
    settingsIn(share);
    EXPECT_EQ(app::DataFolder::Beside(bin).root(), share);
    EXPECT_EQ(app::DataFolder::Beside(bin).fontFile(), share / "fonts" / "DejaVuSans-Bold.ttf");
    settingsIn(bin);
    EXPECT_EQ(app::DataFolder::Beside(bin).root(), bin);
    fs::remove_all(root);
}

}  // namespace
}  // namespace gf::test
