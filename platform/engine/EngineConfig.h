#pragma once

#include <cstdint>
#include <string>

#include "services/Application.h"
#include "services/BuildSettings.h"

namespace gf {

struct EngineConfig {
    std::string dataDir;  // empty: saved preferences in memory only
    BuildSettings settings = BuildSettings::Defaults();
    std::uint64_t seed = 1;
    RuntimePlatform platform = RuntimePlatform::Android;
};

}  // namespace gf
