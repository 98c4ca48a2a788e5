#pragma once

#include <string_view>

namespace gf {
class SavedPrefs;
}

namespace gf::progress {

// Saved whole-number counters (cash, unlocked levels) change only through here: a sum that
// would leave the 32-bit range stops at its end, so an edited or damaged store never wraps
// cash round to a negative amount.
class SavedCounter {
  public:
    // Adds `amount` to the saved integer under `key` (0 when missing) and returns the new value.
    static int Add(SavedPrefs& prefs, std::string_view key, long long amount);
    // `a` + `b`, held within the 32-bit range.
    static int Saturate(long long a, long long b);
};

}  // namespace gf::progress
