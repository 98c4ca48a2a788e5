#pragma once

#include <cstdint>
#include <string>

#include "services/Application.h"
#include "services/BuildSettings.h"
#include "services/Log.h"

namespace gf {

struct EngineConfig {
    std::string dataDir;  // empty: saved preferences in memory only
    BuildSettings settings = BuildSettings::Defaults();
    std::uint64_t seed = 1;
    RuntimePlatform platform = RuntimePlatform::Android;
    // Where log lines go from the first one on (the store's opening messages included).
    Log::Sink logSink;
};

}  // namespace gf
