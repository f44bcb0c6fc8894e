/*
 * Reads and writes whole files through POSIX calls, reporting failures by a status or through
 * errno. The reader checks the open descriptor, not the path, and keeps to the caller's bound even
 * if the file grows meanwhile. Both writers go through writeAll and closeChecked; the atomic one
 * fills a temporary file and renames it, and isTemporaryOf recognises such names.
 */
#include "platform/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <algorithm>
#include <cstring>

namespace {
bool writeAll(int fd, std::string_view s) {
    size_t done = 0;
    while (done < s.size()) {
        // write may take fewer bytes than asked, so each turn goes on from where the last one
        // stopped.
        ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Closes the file; false when the close or an earlier step failed, errno from the first failure.
bool closeChecked(int fd, bool ok) {
    // close can overwrite errno, so the value of the earlier failure is saved first.
    int err = errno;
    bool closed = ::close(fd) == 0;
    if (!ok) errno = err;
    return ok && closed;
}

// "a/b" gives "a", "/b" gives "/", and a bare name gives ".".
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void setError(std::string* error, std::string what) {
    if (error) *error = std::move(what);
}
}  // namespace

FileReadStatus readWholeFile(const std::string& path, size_t maxBytes, std::string& out, std::string* error) {
    out.clear();
    // No blocking on a pipe or a device planted under the name: it is refused after the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        setError(error, std::strerror(errno));
        return errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Unreadable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        setError(error, std::strerror(errno));
        ::close(fd);
        return FileReadStatus::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        setError(error, "not a regular file");
        ::close(fd);
        return FileReadStatus::NotRegular;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        setError(error, "larger than " + std::to_string(maxBytes) + " bytes");
        ::close(fd);
        return FileReadStatus::TooLarge;
    }
    // One byte past the size read tells a file that grew since the stat.
    out.resize(static_cast<size_t>(st.st_size) + 1);
    size_t done = 0;
    // A 10-byte file gets an 11-byte buffer: one read fills 10, the next returns 0 and ends the
    // loop. If the extra byte is filled too, the file has grown, and the buffer gains up to 64 KiB
    // a turn but never passes maxBytes + 1, which is enough to tell that the bound is broken.
    for (;;) {
        if (done == out.size()) {
            if (done > maxBytes) break;
            out.resize(std::min(maxBytes + 1, out.size() + 65536));
        }
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            setError(error, std::strerror(errno));
            ::close(fd);
            out.clear();
            return FileReadStatus::Unreadable;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done > maxBytes) {
        setError(error, "larger than " + std::to_string(maxBytes) + " bytes");
        out.clear();
        return FileReadStatus::TooLarge;
    }
    out.resize(done);
    return FileReadStatus::Ok;
}

bool writeWholeFile(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    return closeChecked(fd, writeAll(fd, bytes));
}

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // O_EXCL makes the open fail when the name is already there, so the unlink below can only hit
    // a file this call made.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The bytes must be on the disk before the rename, or a power cut could leave the target's
    // name on an incomplete file.
    bool ok = closeChecked(fd, writeAll(fd, bytes) && ::fsync(fd) == 0);
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        int err = errno;
        ::unlink(temp.c_str());
        errno = err;
        return false;
    }
    // The rename itself reaches the disk with the folder.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened does not fail the write, as the rename has already taken
    // place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Takes the name apart as target, mark, pid, dash and serial, with nothing left over. For the
// target "a.plist", "a.plist.tmp-12-3" gives pid 12, while "a.plist.tmp-12" and
// "a.plist.tmp-12-3x" are refused. pid may have been written even when the answer is false.
bool isTemporaryOf(std::string_view name, std::string_view target, long& pid) {
    const std::string_view mark = ".tmp-";
    if (name.size() <= target.size() + mark.size() || name.substr(0, target.size()) != target ||
        name.substr(target.size(), mark.size()) != mark)
        return false;
    std::string_view rest = name.substr(target.size() + mark.size());
    auto r = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (r.ec != std::errc() || r.ptr == rest.data() || r.ptr == rest.data() + rest.size() || *r.ptr != '-') return false;
    unsigned long serial = 0;
    const char* s = r.ptr + 1;
    auto r2 = std::from_chars(s, rest.data() + rest.size(), serial);
    return r2.ec == std::errc() && r2.ptr != s && r2.ptr == rest.data() + rest.size();
}
