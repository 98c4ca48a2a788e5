#pragma once

#include <string>

namespace gf {

// The data folder of the saved preferences as files: what `prefs.db` is, the lock that keeps a
// second game out, owner-only modes, and setting a damaged store aside.
class StoreFolder {
  public:
    enum class Entry { Missing, File, DanglingLink, Folder, Other };
    enum class LockResult { Locked, InUse, Unavailable };

    explicit StoreFolder(std::string dir);
    ~StoreFolder();
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

    // Creates the folder (and its parents); the error text when that fails, else empty.
    std::string Create() const;
    // Holds `prefs.lock` for the life of this object; a second game's attempt finds it InUse.
    LockResult Lock();
    Entry Inspect() const;
    // Creates an empty owner-only store file; never follows a link.
    bool CreateStoreFile() const;
    // Gives the store file and its -wal/-shm companions mode 0600 where they are wider.
    void MakeOwnerOnly() const;
    // Renames the store (and its -wal/-shm) to a `prefs.db.broken-<time>` name that no earlier
    // set-aside uses. Returns the new name, or empty with `error` set.
    std::string SetAside(std::string& error) const;

    const std::string& storePath() const { return store_; }
    const std::string& dir() const { return dir_; }

  private:
    std::string dir_;
    std::string store_;
    int lockFd_ = -1;
};

}  // namespace gf
