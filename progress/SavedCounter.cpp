#include "progress/SavedCounter.h"

#include "core/Saturating.h"
#include "prefs/SavedPrefs.h"

namespace gf::progress {

int SavedCounter::Saturate(long long a, long long b) {
    // Both fit in 32 bits at the callers, so the 64-bit sum cannot overflow.
    return SaturateToInt(a + b);
}

int SavedCounter::Add(SavedPrefs& prefs, std::string_view key, long long amount) {
    const int value = Saturate(prefs.GetInt(key), amount);
    prefs.SetInt(key, value);
    return value;
}

}  // namespace gf::progress
