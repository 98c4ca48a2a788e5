/*
 * An SQLite VFS that sits in front of the default one and simulates power loss. Opens, reads and
 * locks are forwarded; writes, truncations, syncs and deletes are first counted by BeforeChange,
 * which can make them fail or kill the process. Before a write or truncation the old bytes and
 * size are stored per path, and a sync is reported to the shim instead of reaching the disk.
 * LosePower then rolls back a random tail of each file's unsynced changes, leaving a state for the
 * test to reopen.
 */
#include "support/PowerCutVfs.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <new>

namespace gf::test {

namespace {

// The constructor stores the shim in pAppData, which is how the plain C callbacks find their
// object.
PowerCutVfs& ShimOf(sqlite3_vfs* vfs) {
    return *static_cast<PowerCutVfs*>(vfs->pAppData);
}

sqlite3_vfs* RealOf(sqlite3_vfs* vfs) {
    return ShimOf(vfs).real();
}

}  // namespace

// One open file. SQLite allocates the block and sees only its start, so the base must stay the
// first member for the casts to hold. The real VFS's own file object lies directly behind this
// struct in the same block.
struct PowerCutVfs::File {
    sqlite3_file base;
    PowerCutVfs* shim;
    std::string path;
    sqlite3_file* real;

    static File& Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
    const sqlite3_io_methods& io() const { return *real->pMethods; }

    static int Close(sqlite3_file* f) {
        File& file = Of(f);
        // The result is kept while the struct is taken down: SQLite frees the block but knows
        // nothing of the string inside, so the destructor is run by hand.
        const int rc = file.real->pMethods ? file.io().xClose(file.real) : SQLITE_OK;
        file.~File();
        return rc;
    }
    static int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
        return Of(f).io().xRead(Of(f).real, out, amount, offset);
    }
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        File& file = Of(f);
        // The order matters. A cut takes precedence over a full disk, neither leaves an undo
        // record, and the old bytes must be read before the real write replaces them.
        if (file.shim->BeforeChange(file.path) != SQLITE_OK) return SQLITE_IOERR_WRITE;
        if (file.shim->diskFull()) return SQLITE_FULL;
        file.shim->RememberWrite(file, offset, amount);
        return file.io().xWrite(file.real, data, amount, offset);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        File& file = Of(f);
        if (file.shim->BeforeChange(file.path) != SQLITE_OK) return SQLITE_IOERR_TRUNCATE;
        // Recorded first, since the tail is gone once the file has been cut.
        file.shim->RememberTruncate(file, size);
        return file.io().xTruncate(file.real, size);
    }
    // The sync itself is left out (the test's disk is the shim's memory of unsynced writes).
    static int Sync(sqlite3_file* f, int) {
        File& file = Of(f);
        // A sync counts as a change too, so a cut can fall on it; the file's earlier changes then
        // stay open to being lost.
        if (file.shim->BeforeChange(file.path) != SQLITE_OK) return SQLITE_IOERR_FSYNC;
        file.shim->Synced(file.path);
        return SQLITE_OK;
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Of(f).io().xFileSize(Of(f).real, size);
    }
    static int Lock(sqlite3_file* f, int level) { return Of(f).io().xLock(Of(f).real, level); }
    static int Unlock(sqlite3_file* f, int level) { return Of(f).io().xUnlock(Of(f).real, level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Of(f).io().xCheckReservedLock(Of(f).real, out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Of(f).io().xFileControl(Of(f).real, op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Of(f).io().xSectorSize(Of(f).real); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Of(f).io().xDeviceCharacteristics(Of(f).real);
    }
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Of(f).io().xShmMap(Of(f).real, page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Of(f).io().xShmLock(Of(f).real, offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Of(f).io().xShmBarrier(Of(f).real); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return Of(f).io().xShmUnmap(Of(f).real, deleteFlag);
    }

    static const sqlite3_io_methods kMethods;
};

// Version 2: shared memory for the WAL index, no memory-mapped reads.
const sqlite3_io_methods PowerCutVfs::File::kMethods = {2,
                                                        Close,
                                                        Read,
                                                        Write,
                                                        Truncate,
                                                        Sync,
                                                        FileSize,
                                                        Lock,
                                                        Unlock,
                                                        CheckReservedLock,
                                                        FileControl,
                                                        SectorSize,
                                                        DeviceCharacteristics,
                                                        ShmMap,
                                                        ShmLock,
                                                        ShmBarrier,
                                                        ShmUnmap,
                                                        nullptr,
                                                        nullptr};

namespace {

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    // Built in place in SQLite's block. SQLite passes a null name for a temporary file, which is
    // stored as an empty path because a string cannot be made from null.
    auto* file = new (f) PowerCutVfs::File{{nullptr}, &ShimOf(vfs), name ? name : "", nullptr};
    // The constructor asked for enough room for both objects, so the real one starts right after
    // this one.
    file->real =
        reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(PowerCutVfs::File));
    const int rc = RealOf(vfs)->xOpen(RealOf(vfs), name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        file->~File();
        // Null methods tell SQLite that there is nothing to close, so the string had to be
        // destroyed here.
        f->pMethods = nullptr;
        return rc;
    }
    f->pMethods = &PowerCutVfs::File::kMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    PowerCutVfs& shim = ShimOf(vfs);
    // Once power is cut the delete fails and the file stays.
    if (shim.BeforeChange(name) != SQLITE_OK) return SQLITE_IOERR_DELETE;
    const int rc = RealOf(vfs)->xDelete(RealOf(vfs), name, syncDir);
    shim.Deleted(name);
    return rc;
}

int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    // This and the calls below pass the real VFS as the first argument, not the shim, because its
    // functions expect their own structure there.
    return RealOf(vfs)->xAccess(RealOf(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return RealOf(vfs)->xFullPathname(RealOf(vfs), name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) {
    return RealOf(vfs)->xDlOpen(RealOf(vfs), name);
}
void DlError(sqlite3_vfs* vfs, int size, char* out) {
    RealOf(vfs)->xDlError(RealOf(vfs), size, out);
}
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return RealOf(vfs)->xDlSym(RealOf(vfs), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) {
    RealOf(vfs)->xDlClose(RealOf(vfs), handle);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    return RealOf(vfs)->xRandomness(RealOf(vfs), size, out);
}
int Sleep(sqlite3_vfs* vfs, int micros) {
    return RealOf(vfs)->xSleep(RealOf(vfs), micros);
}
int CurrentTime(sqlite3_vfs* vfs, double* out) {
    return RealOf(vfs)->xCurrentTime(RealOf(vfs), out);
}
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return RealOf(vfs)->xGetLastError(RealOf(vfs), size, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return RealOf(vfs)->xCurrentTimeInt64(RealOf(vfs), out);
}

}  // namespace

// Looks up the default VFS before registering, or it would find itself and forward in circles.
// SQLite keeps the address of vfs_ from then on, so the object has to stay where it is until it is
// destroyed.
PowerCutVfs::PowerCutVfs() : real_(sqlite3_vfs_find(nullptr)) {
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes for each open file: the shim's part, then the real one's.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = "power-cut";
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    vfs_.xAccess = Access;
    vfs_.xFullPathname = FullPathname;
    vfs_.xDlOpen = DlOpen;
    vfs_.xDlError = DlError;
    vfs_.xDlSym = DlSym;
    vfs_.xDlClose = DlClose;
    vfs_.xRandomness = Randomness;
    vfs_.xSleep = Sleep;
    vfs_.xCurrentTime = CurrentTime;
    vfs_.xGetLastError = GetLastError;
    vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes it the default, so a database opened without naming a VFS goes through the shim.
    sqlite3_vfs_register(&vfs_, 1);
}

// Makes the real VFS the default again. Databases opened through the shim must be closed by then,
// as their files still point to it.
PowerCutVfs::~PowerCutVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
}

// Counts from 1 and acts before the change is made: with a cut set at 3, two changes succeed and
// the third and all later ones fail, since the cut stays on. Zero turns either limit off. SIGKILL
// cannot be caught, so no destructor or flush runs.
int PowerCutVfs::BeforeChange(const std::string&) {
    ++operations_;
    if (killBefore_ > 0 && operations_ >= killBefore_) ::kill(::getpid(), SIGKILL);
    if (!cut_ && cutBefore_ > 0 && operations_ >= cutBefore_) cut_ = true;
    return cut_ ? SQLITE_IOERR : SQLITE_OK;
}

void PowerCutVfs::RememberWrite(File& file, sqlite3_int64 offset, int amount) {
    sqlite3_int64 size = 0;
    file.io().xFileSize(file.real, &size);
    Undo undo{size, offset, {}};
    // Only bytes that exist can be saved. Writing 4096 bytes at 2048 into a file of 4096 saves the
    // 2048 overwritten ones; the rest is undone by the old size. A write past the end saves none.
    const sqlite3_int64 end = std::min<sqlite3_int64>(offset + amount, size);
    if (end > offset) {
        undo.bytes.resize(static_cast<std::size_t>(end - offset));
        file.io().xRead(file.real, undo.bytes.data(), static_cast<int>(end - offset), offset);
    }
    undo_[file.path].push_back(std::move(undo));
}

void PowerCutVfs::RememberTruncate(File& file, sqlite3_int64 size) {
    sqlite3_int64 current = 0;
    file.io().xFileSize(file.real, &current);
    Undo undo{current, size, {}};
    // Shrinking saves the part cut off, so 8192 to 4096 keeps the last 4096 bytes. Growing loses
    // nothing, and the old size is enough to undo it.
    if (current > size) {
        undo.bytes.resize(static_cast<std::size_t>(current - size));
        file.io().xRead(file.real, undo.bytes.data(), static_cast<int>(current - size), size);
    }
    undo_[file.path].push_back(std::move(undo));
}

// Rolls each file back to a random point among its unsynced changes and returns how many were
// dropped. Files are drawn separately, so a later write to one may survive while an earlier one to
// another is lost. The same generator state over the same changes gives the same outcome.
int PowerCutVfs::LosePower(std::mt19937& random) {
    int dropped = 0;
    for (auto& [path, changes] : undo_) {
        // Both ends are included, so all the changes may survive, or none.
        const std::size_t keep =
            std::uniform_int_distribution<std::size_t>(0, changes.size())(random);
        // Opened past SQLite and without creating it: a file that is gone, or a temporary one with
        // an empty path, is skipped.
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        // Newest first, because each record holds the bytes as they were just before its own
        // change. With five changes and two kept, the fifth, fourth and third are undone in that
        // order.
        for (std::size_t i = changes.size(); i > keep; --i) {
            const Undo& undo = changes[i - 1];
            if (!undo.bytes.empty())
                (void)!::pwrite(fd, undo.bytes.data(), undo.bytes.size(), undo.offset);
            (void)!::ftruncate(fd, undo.sizeBefore);
            ++dropped;
        }
        ::close(fd);
    }
    // What is left now counts as the disk's content, so a second call has nothing to drop until
    // more is written.
    undo_.clear();
    return dropped;
}

}  // namespace gf::test
