/*
 * Handles the preferences folder as plain files through POSIX and std::filesystem calls, without
 * opening the database. The constructor only builds paths, so Create has to succeed before Lock or
 * CreateStoreFile can work in a new folder. The lock descriptor is the one piece of state that
 * changes: Lock sets it and the destructor closes it, which ends the lock. File-system failures
 * come back as return values, and SetAside depends on the errno its rename helper leaves behind.
 */
#include "prefs/StoreFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace gf {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm"};

// On failure errno tells SetAside what to do: EEXIST means try another name, anything else ends
// the attempt.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL) return false;
    // A file system without the no-replace flag: check first (one game holds the folder).
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Mode 0644 shares bits with 0077 and becomes 0600; 0400 shares none and stays, so a read-only
// file gains no write permission. Files of another user are left alone.
void NarrowMode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if ((st.st_mode & 0077) != 0 && st.st_uid == ::geteuid()) ::chmod(path.c_str(), 0600);
}

}  // namespace

StoreFolder::StoreFolder(std::string dir)
    : dir_(std::move(dir)), store_((fs::path(dir_) / "prefs.db").string()) {}

StoreFolder::~StoreFolder() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::string StoreFolder::Create() const {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    return ec ? ec.message() : std::string();
}

StoreFolder::LockResult StoreFolder::Lock() {
    const std::string path = (fs::path(dir_) / "prefs.lock").string();
    lockFd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A read-only folder: an existing lock file still tells two games apart.
    if (lockFd_ < 0) lockFd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lockFd_ < 0) return LockResult::Unavailable;
    // The kernel drops the lock when the holder ends, even when it is killed.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return LockResult::Locked;
    // Read before close, which may overwrite errno.
    const bool busy = errno == EWOULDBLOCK;
    ::close(lockFd_);
    lockFd_ = -1;
    return busy ? LockResult::InUse : LockResult::Unavailable;
}

StoreFolder::Entry StoreFolder::Inspect() const {
    struct stat link {};
    // lstat describes the entry itself and stat what it leads to, so a link to a regular file
    // counts as File.
    if (::lstat(store_.c_str(), &link) != 0) return Entry::Missing;
    struct stat target {};
    if (::stat(store_.c_str(), &target) != 0)
        return S_ISLNK(link.st_mode) ? Entry::DanglingLink : Entry::Other;
    if (S_ISREG(target.st_mode)) return Entry::File;
    if (S_ISDIR(target.st_mode)) return Entry::Folder;
    return Entry::Other;
}

bool StoreFolder::CreateStoreFile() const {
    // O_EXCL makes this fail when the name already exists, so an existing store is never opened or
    // emptied here.
    const int fd = ::open(store_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

void StoreFolder::MakeOwnerOnly() const {
    NarrowMode(store_);
    for (const char* suffix : kCompanions) NarrowMode(store_ + suffix);
}

std::string StoreFolder::SetAside(std::string& error) const {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::string base = store_ + ".broken-" + std::to_string(stamp);
    for (int n = 1; n < 1000; ++n) {
        // With stamp 1700000000 the names tried are prefs.db.broken-1700000000, then the same with
        // -2, -3 and so on up to -999.
        std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        if (RenameNoReplace(store_, aside)) {
            // The companions move only once the main file has its new name, and take the same base
            // so that SQLite still finds the log beside its database. One that does not exist
            // fails to rename, which is ignored.
            for (const char* suffix : kCompanions) RenameNoReplace(store_ + suffix, aside + suffix);
            return aside;
        }
        if (errno != EEXIST) break;
    }
    error = std::strerror(errno);
    return {};
}

}  // namespace gf
