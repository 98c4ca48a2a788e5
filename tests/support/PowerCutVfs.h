#pragma once

#include <sqlite3.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace gf::test {

// An SQLite VFS over the system's own, made the default while it lives. It numbers every
// operation that changes a file (write, truncate, sync, delete) and can stop the disk before the
// Nth one, as a killed process or a power cut would: from there on those operations fail. It
// remembers what each write replaced since the file's last sync, so that after the cut the
// files can be put back the way a power cut leaves them: a random number of the unsynced writes
// made it, in order, and the rest never did. It can also kill the process at an operation, and
// fail writes as a full disk does.
class PowerCutVfs {
  public:
    PowerCutVfs();
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    // Stop the disk before operation `n` (1-based); 0: never.
    void CutBefore(long n) { cutBefore_ = n; }
    // Kill the process (SIGKILL) before operation `n` instead; 0: never.
    void KillBefore(long n) { killBefore_ = n; }
    void FailWritesAsFull(bool on) { diskFull_ = on; }
    long operations() const { return operations_; }
    bool cut() const { return cut_; }
    // After every connection is closed: rolls each file back to its last sync, keeping a random
    // prefix of the writes made since. Returns how many unsynced writes were dropped.
    int LosePower(std::mt19937& random);

    // Internal: the file methods reach the shim through this.
    struct File;
    int BeforeChange(const std::string& path);  // SQLITE_OK or the failure to return
    void RememberWrite(File& file, sqlite3_int64 offset, int amount);
    void RememberTruncate(File& file, sqlite3_int64 size);
    void Synced(const std::string& path) { undo_.erase(path); }
    void Deleted(const std::string& path) { undo_.erase(path); }
    bool diskFull() const { return diskFull_; }
    sqlite3_vfs* real() const { return real_; }

  private:
    struct Undo {
        sqlite3_int64 sizeBefore;
        sqlite3_int64 offset;
        std::vector<char> bytes;  // what the change overwrote or cut off
    };

    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    long operations_ = 0;
    long cutBefore_ = 0;
    long killBefore_ = 0;
    bool cut_ = false;
    bool diskFull_ = false;
    std::map<std::string, std::vector<Undo>> undo_;
};

}  // namespace gf::test
