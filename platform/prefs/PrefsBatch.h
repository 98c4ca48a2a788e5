#pragma once

#include "prefs/SavedPrefs.h"

namespace gf {

// The writes of one step (a payment and an unlock, a purchase) as one transaction: they reach
// the disk together when the scope ends, or none of them does.
class PrefsBatch {
  public:
    explicit PrefsBatch(SavedPrefs& prefs) : prefs_(prefs) { prefs_.BeginBatch(); }
    ~PrefsBatch() { prefs_.EndBatch(); }
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

  private:
    SavedPrefs& prefs_;
};

}  // namespace gf
