/*
 * Loads a whole file into a string through POSIX calls, giving the text or nothing with a reason
 * in `why`. Read opens the file, checks its type and size on the open descriptor rather than the
 * path, then reads to the end. The size from fstat sets the first buffer, and the cap is checked
 * again as data arrives.
 */
#include "services/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace gf {

namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        // A failed open leaves a negative value here, with nothing to close.
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// 1048576 gives "1 MiB", 1500 gives "1500 bytes".
std::string SizeText(std::size_t bytes) {
    return bytes % (1024 * 1024) == 0 ? std::to_string(bytes / (1024 * 1024)) + " MiB"
                                      : std::to_string(bytes) + " bytes";
}

}  // namespace

std::optional<std::string> InputFile::Read(const std::string& path, std::string& why,
                                           std::size_t maxBytes) {
    // Non-blocking, so that opening a pipe with no writer returns at once.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        return std::nullopt;
    }
    const std::string tooLarge = "larger than " + SizeText(maxBytes);
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        why = tooLarge;
        return std::nullopt;
    }
    // The spare byte lets an unchanged file reach its end without growing the buffer: 10 bytes go
    // into 11, and the next read returns 0.
    std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == text.size()) {
            if (used > maxBytes) {  // it grew while being read
                why = tooLarge;
                return std::nullopt;
            }
            // One byte past the cap is enough to tell that the file is too large.
            text.resize(std::min(text.size() * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(file.get(), text.data() + used, text.size() - used);
        // A signal interrupted the read before any data came, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    text.resize(used);
    return text;
}

}  // namespace gf
