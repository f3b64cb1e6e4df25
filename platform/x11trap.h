// Trapping X protocol errors (platform-internal: includes Xlib).
// Xlib's default error handler ends the process; here an error inside a trap is recorded
// for the caller, and one outside any trap is traced and survived.
#pragma once

#include <X11/Xlib.h>

#include <mutex>

// Puts the survivable handler in place (idempotent); the x11 display calls it when it opens.
void X11InstallErrorHandler();

// The Motif window-manager hints (_MOTIF_WM_HINTS): which fields count, and what the window
// manager may offer. Most managers read them, also when they change on a shown window.
enum : long { MotifFunctionsField = 1, MotifDecorationsField = 2 };
enum : long { MotifFunctionMove = 4, MotifFunctionClose = 32 };
enum : long { MotifDecorNone = 0, MotifDecorBorder = 2, MotifDecorTitle = 8, MotifDecorMenu = 16 };
// Sets the hints' fields named in `fields` on `window` (the others are left to the manager).
void X11SetMotifHints(Display* display, Window window, long fields, long functions, long decorations);

// Opens the connection named by DISPLAY with that handler in place; null (traced) when
// no server answers.
Display* X11OpenDisplay();

// While alive, X errors on `display` are recorded instead of reported. Traps are serialised
// process-wide, so keep them short.
class TX11ErrorTrap {
public:
    explicit TX11ErrorTrap(Display* display);
    ~TX11ErrorTrap();
    TX11ErrorTrap(const TX11ErrorTrap&) = delete;
    TX11ErrorTrap& operator=(const TX11ErrorTrap&) = delete;

    // Waits for the server to handle every request so far; the first error code, or 0.
    int Sync();

private:
    std::unique_lock<std::mutex> hold_;
    XErrorHandler previous_;
};
