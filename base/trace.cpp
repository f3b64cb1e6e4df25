/*
 * Routes every diagnostic line through the replaceable PrintHook. Its default writes to standard
 * error, or to the log file whose descriptor TraceLogOpen swaps into a shared atomic. TraceLog
 * builds one line in a fixed buffer from an origin prefix, a level and a printf message.
 * TraceShortFile trims the source paths used in that prefix.
 */
#include "trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "filekind.h"
#include "unique_fd.h"

// ---- trace line ----

namespace {

// Lines come from several threads: each goes whole in one append.
std::atomic<int> TraceLogFd{-1};
// An existing log over 4 << 20 = 4194304 bytes is truncated, but only when TraceLogOpen runs:
// appends never check the size.
constexpr off_t TraceLogLimit = 4 << 20;

// The level follows the tab that ends the origin prefix, or starts the text when there is no tab:
// "base/x.cpp:f:3:\tError: gone" and "Error: gone" both count.
bool ErrorLine(const char* text) {
    const char* tab = strchr(text, '\t');
    return strncmp(tab ? tab + 1 : text, "Error: ", 7) == 0;
}

}  // namespace

void DefaultPrintHook(const char* text) {
    const int fd = TraceLogFd.load();
    // With no log, every line goes to standard error. With a log, every line goes to the log, and
    // error lines go to standard error as well. A short or failed write is not retried.
    if (fd < 0 || ErrorLine(text)) fputs(text, stderr);
    if (fd >= 0) (void)!write(fd, text, strlen(text));
}

int TraceLogOpen(bool fresh) {
    const char* console = getenv(TraceConsoleVariable);
    // Any value but "" or "0" returns 0 without touching a file, and the lines stay on standard
    // error.
    if (console && *console && strcmp(console, "0") != 0) return 0;
    // Never blocking, and never anything but a regular file: a FIFO planted there would
    // otherwise hold the program at its first line, before any window.
    struct stat st;
    const bool there = stat(TraceLogName, &st) == 0;
    UniqueFd fd;
    if (!there || S_ISREG(st.st_mode)) {
        if (there && st.st_size > TraceLogLimit) fresh = true;
        fd.reset(open(TraceLogName, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (fresh ? O_TRUNC : 0),
                      0644));
        // fstat on the opened descriptor refreshes st, so the test below judges what was opened,
        // not what stat saw before.
        if (!fd.valid() || fstat(fd.get(), &st) != 0) return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        TRACE_ERR("'%s' is %s, not a regular file: it is not used", TraceLogName, FileKindName(st.st_mode));
        return -1;
    }
    const int old = TraceLogFd.exchange(fd.release());
    if (old >= 0) close(old);
    return 0;
}

TPrintHook PrintHook = DefaultPrintHook;

void HookVPrintf(const char* format, va_list ap) {
    char line[TraceLineSize];
    vsnprintf(line, sizeof line, format, ap);
    PrintHook(line);
}

void HookPrintf(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    HookVPrintf(format, ap);
    va_end(ap);
}

namespace {
// Appends to a fixed line, cutting at the space that is left.
struct LineBuilder {
    char buf[TraceLineSize];
    size_t len = 0;
    LineBuilder() { buf[0] = '\0'; }
    void vadd(const char* fmt, va_list ap) {
        if (len + 1 >= sizeof buf) return;
        int n = vsnprintf(buf + len, sizeof buf - len, fmt, ap);
        if (n < 0) {
            buf[len] = '\0';
            return;
        }
        // vsnprintf returns the length it wanted, so len advances only by what fit. With len 1000
        // and 50 wanted, the space is 24, 23 characters are kept and len becomes 1023.
        len += static_cast<size_t>(n) < sizeof buf - len ? static_cast<size_t>(n) : sizeof buf - len - 1;
    }
    void add(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        va_list ap;
        va_start(ap, fmt);
        vadd(fmt, ap);
        va_end(ap);
    }
};
}  // namespace

// The prefix is "file:func:line:" and a tab, then come the level, the message and a newline. The
// return counts the characters kept; a cut line may lose its newline.
int TraceLog(const TTraceOrigin* origin, const char* format, ...) {
    LineBuilder line;
    bool context = false;
    if (origin) {
        if (origin->file) { line.add("%s:", origin->file); context = true; }
        if (origin->func) { line.add("%s:", origin->func); context = true; }
        if (origin->line > 0) { line.add("%d:", origin->line); context = true; }
    }
    if (context) line.add("\t");
    if (origin && origin->level) line.add("%s", origin->level);
    if (format) {
        va_list ap;
        va_start(ap, format);
        line.vadd(format, ap);
        va_end(ap);
    }
    line.add("\n");
    PrintHook(line.buf);
    return static_cast<int>(line.len);
}

const char* TraceShortFile(const char* file) {
    // The directory above base/ is the root of the source tree.
    static const struct Prefix {
        size_t len = 0;
        char text[512] = {0};
        Prefix() {
            const char* self = __FILE__;
            const char* slash = strrchr(self, '/');
            if (!slash) return;
            // Up one more level: from base/ to the tree's root.
            const char* p = slash;
            while (p > self && *(p - 1) != '/') --p;
            // E.g. for __FILE__ "/src/app/base/trace.cpp", p walks back to "base" and n = 8 keeps
            // "/src/app". A relative "base/trace.cpp" leaves n = 0, and then nothing is trimmed.
            size_t n = p > self ? static_cast<size_t>(p - 1 - self) : 0;
            if (n >= sizeof text) return;
            memcpy(text, self, n);
            text[n] = '\0';
            len = n;
        }
    } prefix;
    if (!file) return file;
    // The '/' test keeps "/src/appx/..." whole. A match turns "/src/app/bench/Fgserv.cpp" into
    // "bench/Fgserv.cpp".
    if (prefix.len > 0 && strncmp(file, prefix.text, prefix.len) == 0 && file[prefix.len] == '/')
        return file + prefix.len + 1;
    return file;
}
