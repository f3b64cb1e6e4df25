/*
 * Opens files for reading only when they are regular files, so a FIFO, device or directory at the
 * path is refused instead of blocking or being read. OpenForReading does the work: it opens
 * without blocking, checks the kind with fstat on that same descriptor, then switches back to
 * blocking mode. OpenStreamForReading wraps its descriptor in a stdio stream, and ReadRegularFile
 * reads it whole under a size limit. Failures are the negative ReadFile codes.
 */
#include "readfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "filekind.h"
#include "trace.h"
#include "unique_fd.h"

int OpenForReading(const char* path, std::string* refusal) {
    if (!path) {
        errno = EINVAL;
        return ReadFileCannotOpen;
    }
    // Non-blocking only for the open itself: a FIFO without a writer (or a serial line)
    // would otherwise hold it for ever.
    UniqueFd fd(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return ReadFileCannotOpen;
    struct stat st;
    // Checking the opened descriptor rather than the path means the kind judged is that of the
    // object actually open, even if the path is replaced meanwhile.
    if (fstat(fd.get(), &st) != 0) return ReadFileCannotOpen;
    if (!S_ISREG(st.st_mode)) {
        if (refusal)
            *refusal = std::string(FileKindName(st.st_mode)) + ", not a regular file";
        else
            TRACE_ERR("'%s' is %s, not a regular file: it is not read", path, FileKindName(st.st_mode));
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return ReadFileNotRegular;
    }
    const int flags = fcntl(fd.get(), F_GETFL);
    // Later reads of the regular file then block normally; on failure UniqueFd closes the
    // descriptor.
    if (flags < 0 || fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return ReadFileCannotOpen;
    return fd.release();
}

FILE* OpenStreamForReading(const char* path, int* result, std::string* refusal) {
    const int fd = OpenForReading(path, refusal);
    if (result) *result = fd < 0 ? fd : 0;
    if (fd < 0) return nullptr;
    FILE* f = fdopen(fd, "rb");
    if (!f) {
        const int err = errno;
        ::close(fd);
        errno = err;
        if (result) *result = ReadFileCannotOpen;
    }
    return f;
}

int ReadRegularFile(const char* path, size_t limit, std::string& data, std::string* refusal) {
    data.clear();
    UniqueFd fd(OpenForReading(path, refusal));
    if (fd.get() < 0) return fd.get();
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return ReadFileReadError;
        }
        if (n == 0) return 0;
        // The limit is checked before appending: with limit 10000, a first read of 8192 passes,
        // and a second of 2000 would reach 10192, so data is emptied and TooLarge returned.
        if (data.size() + static_cast<size_t>(n) > limit) {
            data.clear();
            return ReadFileTooLarge;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
}

// A failure other than ENOENT, such as EACCES, counts as existing.
bool FileExists(const char* path) { return access(path, F_OK) == 0 || errno != ENOENT; }
