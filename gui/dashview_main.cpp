// dashview: the instrument's display program.
#include <unistd.h>

#include "configmanager.h"
#include "fgapp.h"
#include "hkutils.h"
#include "menu.h"
#include "quitrequest.h"
#include "shellhooks.h"
#include "shellstate.h"
#include "startup.h"
#include "trace.h"

namespace {

constexpr int DefaultVideoMode = 3;          // 800 x 600
constexpr unsigned DashviewAppFlags = 0x18017;

}  // namespace

int main(int argc, char** argv) {
    TraceLogOpen(false);  // beside the bench's lines of the same session
    InstallMenuLinks();  // the shell reaches the menus, setup and entertainment screen through its links
    InstallQuitSignals();  // Ctrl-C or a session's end still saves the flight's statistics
    // The program's own objects come first and go last; built here rather than by a
    // static object, whose order against the libraries' statics is not defined.
    InitMainGlobals();
    // A block that could not be attached has said why and asked to quit: there is nothing
    // to show, and no window opens only to close again.
    // A quit signal during the pause ends the program before anything is loaded.
    if (!QuitRequested()) usleep(2000 * 1000);
    if (!QuitRequested()) {
        if (ConfigManager.Create() != 0) PrintHook("MAIN: settings store not created\n");
        FGApp app(DefaultVideoMode, &argc, argv, 0, DashviewAppFlags);
        if (ShellStartUp() == 0) {
            fg_idle_callback = IdleHook;
            ResetIdleWatch();
            QuitSignalsResumeCalls();  // a quit asked for meanwhile ends the loop at once
            app.Run(OnQueuedEvent);
        }
        ShellShutDown();
    }
    DoneMainGlobals();
    // A quit asked for by Ctrl-C leaves with its own code, after the same shutdown.
    int code = 0;
    QuitRequested(&code);
    return code;
}
