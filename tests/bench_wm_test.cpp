// benchdesk and dashview on a desktop: under two different window managers and without one,
// the display stays in the bezel's opening whatever the user clicks (real pointer and key
// input through the X test extension), goes with the bezel when it is hidden or dragged, and
// a signal closes the pair as closing the bezel does. Also: the console of the pair stays
// free of value dumps unless asked.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "chandesc.h"
#include "config_check.h"
#include "config_tempdir.h"
#include "file_io.h"
#include "headless_run.h"
#include "process.h"
#include "settingvars.h"
#include "trace.h"
#include "Unit1.h"
#include "xvfb.h"
// Xlib after the rest: its macros (None, Bool, Status) clash with other names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// The window managers of the desktop rows (scripts/install-deps installs them), and none.
// Each hides and shows the bezel its own way: a manager that minimises takes the iconify and
// activation requests; i3 does not minimise, and hides a window in its scratchpad.
struct TManager {
    const char* name;
    const char* program;  // nullptr: no window manager
    bool stacks;          // obeys the window layer's stacking requests (i3 tiles and floats instead)
    const char* hide;     // a command for the bezel's window id, nullptr: the iconify request
    const char* show;     // nullptr: the activation request
};
const TManager Managers[] = {
    {"Openbox", "openbox", true, nullptr, nullptr},
    {"I3", "i3", false, "i3-msg -q '[id=%u] move scratchpad'", "i3-msg -q '[id=%u] scratchpad show'"},
    {"NoManager", nullptr, true, nullptr, nullptr},
};
// i3 without a configuration of its own would start its first-run wizard.
const char I3Config[] = "# i3 config file (v4)\nfont pango:DejaVu Sans Mono 8\n";

bool Installed(const std::string& program) {
    return system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process started with posix_spawnp, ended (SIGTERM) with the object.
class TChild {
public:
    pid_t pid = 0;
    bool Start(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) pid = 0;
        return rc == 0;
    }
    ~TChild() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

// benchdesk with the real dashview, in a folder of the test's own with the generated data;
// its console (standard output) in output.txt there.
class TPair {
public:
    ConfigTempDir dir;
    const std::string shm = "/HKMeasure-test-wm-" + std::to_string(getpid());
    HeadlessRun run{dir.Path()};

    bool Built() const { return HeadlessRun::Built("benchdesk") && HeadlessRun::Built(); }
    // `environment`: "NAME=value" words, blank-separated, added to the program's.
    int Start(const std::string& environment = "") {
        // A display program of an earlier pair that is still saving would be taken for ours.
        TWindowId earlier = 0;
        if (!WaitUntil([&] { return WindowFind(DisplayCaption, &earlier) == WINDOW_ERR_NOT_FOUND; })) return -2;
        run.apartErrors = true;
        run.Benchdesk(shm);
        std::istringstream words(environment);
        for (std::string w; words >> w;) run.env.push_back(w);
        return run.Start() ? PROCESS_OK : -1;
    }
    ~TPair() {
        if (run.pid > 0) run.Wait(0);
        TWindowId display = 0;
        if (WindowFind(DisplayCaption, &display) == WINDOW_OK) WindowSendClose(display);
        // The display program saves into the folder before its window goes: only then may
        // the folder be removed.
        WaitUntil([&] { return WindowFind(DisplayCaption, &display) != WINDOW_OK; });
        usleep(200000);
        shm_unlink(shm.c_str());
    }
    std::string Path(const char* name) const { return dir.Path() + "/" + name; }
    // Within 5 s benchdesk ended (its code in run.code) and dashview left the block, its last act.
    bool BothEnd() { return WaitUntil([&] { return (run.pid == 0 || run.Ended()) && !HeadlessRun::BlockExists(shm); }, 5000); }
    // A marker file written now, and whether a file was written after it.
    void Mark() { WriteTextFile(Path("mark"), ""); }
    bool WrittenSinceMark(const char* name) const {
        struct stat m, f;
        return stat(Path("mark").c_str(), &m) == 0 && stat(Path(name).c_str(), &f) == 0 &&
               std::make_pair(f.st_mtim.tv_sec, f.st_mtim.tv_nsec) >= std::make_pair(m.st_mtim.tv_sec, m.st_mtim.tv_nsec);
    }
    // Started, both windows up and the bezel's position known.
    TWindowId form = 0, display = 0;
    int32_t fx = 0, fy = 0;
    bool StartUp() { return Start() == PROCESS_OK && Up(&form, &display) && WindowPosition(form, &fx, &fy) == WINDOW_OK; }
    // Both windows found, the display placed over the opening.
    bool Up(TWindowId* form, TWindowId* display) {
        return WaitUntil([&] {
            int32_t fx = 0, fy = 0, dx = 0, dy = 0;
            return WindowFind(FormCaption, form) == WINDOW_OK && WindowFind(DisplayCaption, display) == WINDOW_OK &&
                   WindowPosition(*form, &fx, &fy) == WINDOW_OK && WindowPosition(*display, &dx, &dy) == WINDOW_OK &&
                   dx == fx + DisplayOffsetX && dy == fy + DisplayOffsetY;
        });
    }
};

class DesktopTest : public ::testing::TestWithParam<const TManager*> {
protected:
    TXvfb server;
    TChild manager;
    Display* probe = nullptr;
    const std::string i3Config = "/tmp/bench_wm_i3_" + std::to_string(getpid()) + ".conf";

    void SetUp() override {
        const TManager& m = *GetParam();
        if (!TXvfb::Installed()) TOOL_MISSING() << "Xvfb is not installed";
        if (m.program && !Installed(m.program)) TOOL_MISSING() << m.program << " is not installed";
        ASSERT_TRUE(server.Start("1280x1024x24")) << server.error;
        setenv("DISPLAY", server.display.c_str(), 1);
        unsetenv("DASHVIEW_HEADLESS");
        probe = XOpenDisplay(nullptr);
        ASSERT_NE(probe, nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(probe, &event, &error, &major, &minor));
        if (m.program) {
            WriteTextFile(i3Config, I3Config);
            ASSERT_TRUE(manager.Start(std::string(m.program) == "i3" ? std::vector<std::string>{"i3", "-c", i3Config}
                                                                     : std::vector<std::string>{m.program, "--sm-disable"}));
            ASSERT_TRUE(WaitUntil([] { return WindowManagerRunning() == 1; }));
            ASSERT_TRUE(ManagerTakesWindows());
        } else {
            EXPECT_EQ(WindowManagerRunning(), 0);
        }
    }
    void TearDown() override {
        WindowCloseLink();
        if (probe) XCloseDisplay(probe);
        unlink(i3Config.c_str());
    }

    // The manager announces itself before it has finished starting, and maps that arrive
    // meanwhile may be lost: a window of ours is mapped until the manager frames it.
    bool ManagerTakesWindows() {
        const Window w = XCreateSimpleWindow(probe, DefaultRootWindow(probe), 0, 0, 50, 50, 0, 0, 0);
        bool framed = false;
        for (int attempt = 0; attempt < 20 && !framed; ++attempt) {
            XMapWindow(probe, w);
            XSync(probe, False);
            for (int i = 0; i < 25 && !framed; ++i) {
                usleep(20000);
                Window root, parent, *children = nullptr;
                unsigned int count = 0;
                if (XQueryTree(probe, w, &root, &parent, &children, &count)) framed = parent != root;
                if (children) XFree(children);
            }
            if (!framed) XUnmapWindow(probe, w);
        }
        XDestroyWindow(probe, w);
        XSync(probe, False);
        return framed;
    }

    void Pointer(int x, int y) {
        XTestFakeMotionEvent(probe, -1, x, y, CurrentTime);
        XSync(probe, False);
    }
    void Click(int x, int y, unsigned int button = Button1) {
        Pointer(x, y);
        XTestFakeButtonEvent(probe, button, True, CurrentTime);
        XSync(probe, False);
        usleep(30000);
        XTestFakeButtonEvent(probe, button, False, CurrentTime);
        XSync(probe, False);
    }
    void Key(KeySym sym) {
        const KeyCode code = XKeysymToKeycode(probe, sym);
        XTestFakeKeyEvent(probe, code, True, CurrentTime);
        XTestFakeKeyEvent(probe, code, False, CurrentTime);
        XSync(probe, False);
        usleep(80000);
    }

    // The share of probed points of the page's area that show the bezel's own glass colour:
    // near 1 when the bezel covers the display, small when the page shows.
    double GlassShare(int32_t formX, int32_t formY) {
        const int x0 = formX + DisplayOffsetX, y0 = formY + DisplayOffsetY + DisplayPageTop;
        XImage* img = XGetImage(probe, DefaultRootWindow(probe), x0, y0, DisplayWindowWidth, DisplayPageHeight,
                                AllPlanes, ZPixmap);
        if (!img) return 1;
        int glass = 0, all = 0;
        for (int y = 4; y < DisplayPageHeight; y += 16)
            for (int x = 4; x < DisplayWindowWidth; x += 16, ++all)
                if ((XGetPixel(img, x, y) & 0xFFFFFF) == 0x0A0B0E) ++glass;  // gen_bezel's glass
        XDestroyImage(img);
        return static_cast<double>(glass) / all;
    }

    // A request to the window manager about `w`, as the extended hints specify.
    void ManagerMessage(Window w, const char* type, long value) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = XInternAtom(probe, type, False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = value;
        XSendEvent(probe, DefaultRootWindow(probe), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
        XSync(probe, False);
    }
    // The bezel hidden and shown again, each manager its own way.
    void Hide(TWindowId form, bool hide) {
        const char* command = hide ? GetParam()->hide : GetParam()->show;
        if (!command) return ManagerMessage(form, hide ? "WM_CHANGE_STATE" : "_NET_ACTIVE_WINDOW", hide ? IconicState : 2);
        char line[160];
        std::snprintf(line, sizeof line, command, static_cast<unsigned>(form));
        ASSERT_EQ(system(line), 0) << line;
    }
    bool Viewable(TWindowId w) {
        XWindowAttributes a;
        return XGetWindowAttributes(probe, w, &a) && a.map_state == IsViewable;
    }
    // A list property of the root window (windows or atoms).
    std::vector<unsigned long> RootList(const char* property, Window w = 0) {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> list;
        if (XGetWindowProperty(probe, w ? w : DefaultRootWindow(probe), XInternAtom(probe, property, False), 0, 1024,
                               False, AnyPropertyType, &type, &format, &n, &after, &data) == Success &&
            data && format == 32)
            list.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + n);
        if (data) XFree(data);
        return list;
    }
    // A window of the display program (its class) in the managers' client list without the
    // skip-taskbar state.
    // A manager updates the list and a window's state one after the other: while it takes the
    // display in or lets it go, the one may be read without the other. Listed is what stays so.
    bool DisplayListed() {
        const unsigned long skip = XInternAtom(probe, "_NET_WM_STATE_SKIP_TASKBAR", False);
        const auto listedNow = [&](unsigned long w) {
            const std::vector<unsigned long> list = RootList("_NET_CLIENT_LIST");
            const std::vector<unsigned long> state = RootList("_NET_WM_STATE", w);
            return std::find(list.begin(), list.end(), w) != list.end() &&
                   std::find(state.begin(), state.end(), skip) == state.end();
        };
        for (const unsigned long w : RootList("_NET_CLIENT_LIST")) {
            XClassHint hint{};
            if (!XGetClassHint(probe, w, &hint)) continue;
            const bool display = hint.res_class && std::string(hint.res_class) == "myExe";
            if (hint.res_name) XFree(hint.res_name);
            if (hint.res_class) XFree(hint.res_class);
            if (display && listedNow(w)) {
                usleep(300000);
                if (listedNow(w)) return true;
            }
        }
        return false;
    }
    // The flight page's sky and ground (the recorded flight starts level) at known points of
    // the opening of a bezel at (formX, formY), on the screen. The sky's red and green are equal
    // (not so a manager's blue title).
    static bool Sky(unsigned long c) {
        return ((c >> 16) & 0xFF) == ((c >> 8) & 0xFF) && (c & 0xFF) > ((c >> 16) & 0xFF) + 100;
    }
    static bool Ground(unsigned long c) { return ((c >> 16) & 0xFF) > ((c >> 8) & 0xFF) + 40 && ((c >> 8) & 0xFF) > (c & 0xFF) + 40; }
    bool FlightPageShows(int32_t formX, int32_t formY) {
        const int points[4][3] = {{300, 100, 1}, {500, 100, 1}, {300, 330, 0}, {500, 330, 0}};  // page x, y, sky
        for (const auto& p : points) {
            XImage* img = XGetImage(probe, DefaultRootWindow(probe), formX + DisplayOffsetX + p[0],
                                    formY + DisplayOffsetY + DisplayPageTop + p[1], 1, 1, AllPlanes, ZPixmap);
            if (!img) return false;
            const unsigned long c = XGetPixel(img, 0, 0);
            XDestroyImage(img);
            if (!(p[2] ? Sky(c) : Ground(c))) return false;
        }
        return true;
    }
    // Points of the whole screen in the page's sky or ground.
    int PagePointsOnScreen() {
        XWindowAttributes root;
        XGetWindowAttributes(probe, DefaultRootWindow(probe), &root);
        XImage* img = XGetImage(probe, DefaultRootWindow(probe), 0, 0, root.width, root.height, AllPlanes, ZPixmap);
        if (!img) return -1;
        int n = 0;
        for (int y = 0; y < root.height; y += 4)
            for (int x = 0; x < root.width; x += 4) n += Sky(XGetPixel(img, x, y)) || Ground(XGetPixel(img, x, y));
        XDestroyImage(img);
        return n;
    }
    // Drags the bezel by its title bar by (dx, dy); moves it where no manager gives it one.
    void DragBezel(TWindowId form, int dx, int dy) {
        int32_t fx = 0, fy = 0;
        ASSERT_EQ(WindowPosition(form, &fx, &fy), WINDOW_OK);
        if (!GetParam()->program) {
            XMoveWindow(probe, form, fx + dx, fy + dy);
            XSync(probe, False);
            return;
        }
        Window frame = form, root, parent = 0, *children = nullptr;
        unsigned int n = 0;
        while (XQueryTree(probe, frame, &root, &parent, &children, &n) && parent != root) {
            if (children) XFree(children);
            children = nullptr;
            frame = parent;
        }
        if (children) XFree(children);
        XWindowAttributes a;
        ASSERT_TRUE(XGetWindowAttributes(probe, frame, &a));
        int x = fx + FormWidth / 3, y = (a.y + fy) / 2;
        Pointer(x, y);
        XTestFakeButtonEvent(probe, Button1, True, CurrentTime);
        for (int i = 1; i <= 10; ++i) {
            usleep(30000);
            Pointer(x + dx * i / 10, y + dy * i / 10);
        }
        XTestFakeButtonEvent(probe, Button1, False, CurrentTime);
        XSync(probe, False);
    }

    // The display over the bezel: in the stacking order, and on the screen.
    void ExpectDisplayOnTop(TWindowId form, TWindowId display, const std::string& after) {
        EXPECT_TRUE(WaitUntil([&] { return WindowIsAbove(display, form) == 1; })) << "stacking, after " << after;
        int32_t fx = 0, fy = 0;
        ASSERT_EQ(WindowPosition(form, &fx, &fy), WINDOW_OK);
        double share = 1;
        EXPECT_TRUE(WaitUntil([&] { return (share = GlassShare(fx, fy)) < 0.3; }))
            << "the opening shows the bezel's glass (" << share << "), after " << after;
    }
};

// The window layer's order requests on two plain windows: transient for the owner, kept above
// it, the foreground as the window manager or the focus tells it.
TEST_P(DesktopTest, WindowLayerKeepsOneWindowOverAnother) {
    auto make = [&](const char* name, int x) {
        const Window w = XCreateSimpleWindow(probe, DefaultRootWindow(probe), x, 100, 300, 200, 0, 0, 0x336699);
        XStoreName(probe, w, name);
        XMapWindow(probe, w);
        XSync(probe, False);
        return w;
    };
    const Window upper = make("h-upper", 100);
    const Window owner = make("h-owner", 200);  // mapped last: on top
    TWindowId found = 0;
    ASSERT_TRUE(WaitUntil([&] { return WindowFind("h-owner", &found) == WINDOW_OK && WindowIsAbove(upper, owner) == 0; }));
    if (!GetParam()->stacks) return;  // nothing to see where the manager places windows its own way
    if (GetParam()->program) {  // the manager gives the new window the focus: settled once it has
        TWindowId front = 0;
        ASSERT_TRUE(WaitUntil([&] { return WindowForeground(&front) == WINDOW_OK && front == owner; }));
    }

    EXPECT_EQ(WindowStackOver(upper, owner, false), WINDOW_OK);
    EXPECT_TRUE(WaitUntil([&] { return WindowIsAbove(upper, owner) == 1; }));
    Window transientFor = 0;
    EXPECT_TRUE(XGetTransientForHint(probe, upper, &transientFor));
    EXPECT_EQ(transientFor, owner);
    EXPECT_EQ(WindowKeepAbove(upper, owner), 0) << "already above";

    // The owner raised again: without a manager the next request restacks the other over it;
    // with one, the "above" state of a topmost window does.
    XRaiseWindow(probe, owner);
    XSync(probe, False);
    if (GetParam()->program) {
        usleep(200000);  // the manager's raise (its transient rule may already keep the other over)
        EXPECT_EQ(WindowStackOver(upper, owner, true), WINDOW_OK);
    } else {
        EXPECT_EQ(WindowIsAbove(upper, owner), 0);
        EXPECT_EQ(WindowKeepAbove(upper, owner), 1);
    }
    EXPECT_TRUE(WaitUntil([&] { return WindowIsAbove(upper, owner) == 1; }));

    // The foreground: the manager's active window, or the focus.
    if (GetParam()->program) {
        ManagerMessage(owner, "_NET_ACTIVE_WINDOW", 2);
    } else {
        XSetInputFocus(probe, owner, RevertToNone, CurrentTime);
    }
    XSync(probe, False);
    TWindowId front = 0;
    EXPECT_TRUE(WaitUntil([&] { return WindowForeground(&front) == WINDOW_OK && front == owner; })) << front;
    EXPECT_EQ(WindowIsAbove(upper, owner), 1) << "the owner in front, the other still over it";

    EXPECT_EQ(WindowKeepAbove(upper, upper), WINDOW_ERR_ARGS);
    EXPECT_EQ(WindowStackOver(0, owner, true), WINDOW_ERR_ARGS);
    XDestroyWindow(probe, upper);
    XSync(probe, False);
    EXPECT_EQ(WindowKeepAbove(upper, owner), WINDOW_ERR_GONE);
    EXPECT_EQ(WindowIsAbove(upper, owner), WINDOW_ERR_GONE);
}

TEST_P(DesktopTest, DisplayStaysAboveTheBezelWhateverIsClicked) {
    TPair pair;
    if (!pair.Built()) TOOL_MISSING() << "benchdesk or dashview is not built";
    ASSERT_EQ(pair.Start(), PROCESS_OK);
    TWindowId form = 0, display = 0;
    ASSERT_TRUE(pair.Up(&form, &display));
    ExpectDisplayOnTop(form, display, "the start");

    int32_t fx = 0, fy = 0;
    ASSERT_EQ(WindowPosition(form, &fx, &fy), WINDOW_OK);
    for (int i = 0; i < 10; ++i) {
        const TBezelButton& b = BezelButtons[i];
        Click(fx + b.x + b.w / 2, fy + b.y + b.h / 2);
        ExpectDisplayOnTop(form, display, "a click on SpeedButton" + std::to_string(i + 1));
    }

    // The popup menu on the bezel's frame, by its keys: another item of the source submenu.
    Click(fx + 30, fy + 300, Button3);
    usleep(300000);
    Key(XK_Down);
    Key(XK_Right);
    Key(XK_Down);
    Key(XK_Down);
    Key(XK_Return);
    EXPECT_TRUE(WaitUntil([&] { return Count(pair.run.Output(), "Server exit\n") >= 1; })) << "the source changed";
    ExpectDisplayOnTop(form, display, "the popup menu");
    EXPECT_FALSE(pair.run.Ended()) << "still running";

    // Another client raises the bezel (as a click on its frame would): the display comes back.
    XRaiseWindow(probe, form);
    XSync(probe, False);
    ExpectDisplayOnTop(form, display, "raising the bezel");

    ASSERT_EQ(WindowSendClose(form), WINDOW_OK);
    EXPECT_EQ(pair.run.Wait(10), 0);
}

// The display goes with the bezel: the flight page in the opening within 6 s of the start;
// the bezel hidden, no part of the display anywhere; shown again, the page back in the
// opening within 1 s; the bezel dragged, the display with it. No window of the display in the
// managers' list without skip-taskbar at any look, and never the managers' focus.
TEST_P(DesktopTest, DisplayGoesWithTheBezel) {
    TPair pair;
    if (!pair.Built()) TOOL_MISSING() << "benchdesk or dashview is not built";
    ASSERT_EQ(pair.Start(), PROCESS_OK);
    TWindowId form = 0, display = 0;
    int32_t fx = 0, fy = 0, dx = 0, dy = 0;
    bool listed = false;
    auto shows = [&] {
        listed = listed || DisplayListed();
        return WindowFind(FormCaption, &form) == WINDOW_OK && WindowPosition(form, &fx, &fy) == WINDOW_OK &&
               FlightPageShows(fx, fy);
    };
    ASSERT_TRUE(WaitUntil(shows, 6000)) << "the flight page in the opening";
    ASSERT_EQ(WindowFind(DisplayCaption, &display), WINDOW_OK);

    if (GetParam()->program) {
        Hide(form, true);
        EXPECT_TRUE(WaitUntil([&] { return !Viewable(form); })) << "the bezel hidden";
        EXPECT_FALSE(Viewable(display));
        EXPECT_EQ(PagePointsOnScreen(), 0) << "a part of the display on the screen";
        Hide(form, false);
        ASSERT_TRUE(WaitUntil([&] { return Viewable(form); })) << "the bezel shown again";
        EXPECT_TRUE(WaitUntil(shows, 1000)) << "the flight page back in the opening";
    }

    const int32_t startX = fx, startY = fy;
    DragBezel(form, -60, -50);
    EXPECT_TRUE(WaitUntil([&] {
        return shows() && fx != startX && fy != startY && WindowPosition(display, &dx, &dy) == WINDOW_OK &&
               dx == fx + DisplayOffsetX && dy == fy + DisplayOffsetY;
    })) << "bezel at " << fx << "," << fy << ", display at " << dx << "," << dy;
    EXPECT_FALSE(listed || DisplayListed()) << "a window of the display in the managers' list without skip-taskbar";
    TWindowId front = 0;
    EXPECT_EQ(WindowForeground(&front), WINDOW_OK);
    EXPECT_NE(front, display);
    ASSERT_EQ(WindowSendClose(form), WINDOW_OK);
    EXPECT_EQ(pair.run.Wait(10), 0);
}

// Closing the display program ends the bench by itself, also once its tick has come to rest.
TEST_P(DesktopTest, ClosingTheDisplayEndsTheBench) {
    TPair pair;
    if (!pair.Built()) TOOL_MISSING() << "benchdesk or dashview is not built";
    ASSERT_TRUE(pair.StartUp());
    usleep(1000000);
    ASSERT_EQ(WindowSendClose(pair.display), WINDOW_OK);
    EXPECT_EQ(pair.run.Wait(10), 0);
}

// A message of the bench (an outside tool that this build lacks) opens whole above the display.
TEST_P(DesktopTest, MessageBoxStandsAboveTheDisplay) {
    TPair pair;
    if (!pair.Built()) TOOL_MISSING() << "benchdesk or dashview is not built";
    ASSERT_TRUE(pair.StartUp());
    const TWindowId form = pair.form, display = pair.display;
    // "Checklist setting", the third item of the popup menu.
    Click(pair.fx + 30, pair.fy + 300, Button3);
    usleep(300000);
    for (int i = 0; i < 3; ++i) Key(XK_Down);
    Key(XK_Return);
    TWindowId box = 0;  // captioned as the bezel
    EXPECT_TRUE(WaitUntil([&] {
        return WindowFind(FormCaption, &box) == WINDOW_OK && box != form && WindowIsAbove(box, display) == 1;
    })) << "the box " << box << " under the display";
    XWindowAttributes a;
    int32_t bx = 0, by = 0;
    ASSERT_TRUE(box != form && XGetWindowAttributes(probe, box, &a) && WindowPosition(box, &bx, &by) == WINDOW_OK);
    EXPECT_TRUE(bx >= 0 && by >= 0 && bx + a.width <= 1280 && by + a.height <= 1024) << "on the screen";
    usleep(500000);  // a few ticks later, still above
    EXPECT_EQ(WindowIsAbove(box, display), 1);
    ASSERT_EQ(WindowSendClose(box), WINDOW_OK);
    ExpectDisplayOnTop(form, display, "the box closed");
    ASSERT_EQ(WindowSendClose(form), WINDOW_OK);
    EXPECT_EQ(pair.run.Wait(10), 0);
}

// The bench's menus on the screen: override-redirect windows that are mapped, in root
// coordinates.
struct TMenuBox {
    int x, y, w, h;
};
std::vector<TMenuBox> MenuWindows(Display* d) {
    std::vector<TMenuBox> boxes;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return boxes;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes a;
        // The window manager keeps a 1 x 1 window of its own off the screen; i3's frames are
        // override-redirect too, but hold a window.
        Window r, p, *inside = nullptr;
        unsigned int count = 0;
        if (XQueryTree(d, children[i], &r, &p, &inside, &count) && inside) XFree(inside);
        if (XGetWindowAttributes(d, children[i], &a) && a.override_redirect && a.map_state == IsViewable &&
            a.x + a.width > 0 && a.y + a.height > 0 && a.width > 1 && count == 0)
            boxes.push_back({a.x, a.y, a.width, a.height});
    }
    if (children) XFree(children);
    return boxes;
}

// The right-click menu opens with its corner at the pointer, whole and alone, every time,
// also after a choice in its submenu.
TEST_P(DesktopTest, PopupMenuOpensAtThePointerEveryTime) {
    TPair pair;
    if (!pair.Built()) TOOL_MISSING() << "benchdesk or dashview is not built";
    ASSERT_TRUE(pair.StartUp());
    const TWindowId form = pair.form;
    const int32_t fx = pair.fx, fy = pair.fy;
    std::vector<TMenuBox> menus;
    auto open = [&](size_t count) {
        return WaitUntil([&] { return (menus = MenuWindows(probe)).size() == count; });
    };
    // Two places on the bezel's frame beside the screen opening.
    const int points[2][2] = {{fx + 30, fy + 300}, {fx + 30, fy + 520}};
    for (int round = 0; round < 2; ++round) {
        const int px = points[round][0], py = points[round][1];
        Click(px, py, Button3);
        ASSERT_TRUE(open(1)) << "round " << round << ": " << menus.size() << " menus open";
        const TMenuBox m = menus[0];
        EXPECT_EQ(m.x, px) << "round " << round;
        EXPECT_EQ(m.y, py) << "round " << round;
        EXPECT_LE(m.x + m.w, fx + FormWidth) << "round " << round << ": on the bezel";
        EXPECT_LE(m.y + m.h, fy + FormHeight) << "round " << round << ": on the bezel";
        if (round == 1) break;
        // The source submenu from its item, then "No data" in it, as the mouse does.
        Pointer(m.x + m.w / 2, m.y + 10);
        ASSERT_TRUE(open(2)) << "the submenu";
        const TMenuBox sub = menus[0].x == m.x && menus[0].y == m.y ? menus[1] : menus[0];
        EXPECT_GE(sub.x, m.x + m.w - 4) << "the submenu beside its menu, not over it";
        Click(sub.x + sub.w / 2, sub.y + sub.h * 5 / 6);
        ASSERT_TRUE(open(0));
        EXPECT_TRUE(WaitUntil([&] { return Count(pair.run.Output(), "Server exit\n") >= 1; })) << "the source changed";
    }
    Key(XK_Escape);
    EXPECT_TRUE(open(0));
    ASSERT_EQ(WindowSendClose(form), WINDOW_OK);
    EXPECT_EQ(pair.run.Wait(10), 0);
}

// The X server ends under the running pair: both programs end, each saying the display was
// lost, and dashview wrote its statistics after the server went, with the recorded flight's
// altitude among them.
TEST_P(DesktopTest, LostXServerEndsThePairWithTheStatisticsSaved) {
    TPair pair;
    if (!pair.Built()) TOOL_MISSING() << "benchdesk or dashview is not built";
    ASSERT_TRUE(pair.StartUp());
    usleep(3000000);  // the engine runs in the recorded flight
    ASSERT_NE(access(pair.Path("statistic.dat").c_str(), F_OK), 0) << "written only at the end";
    // The test's own connections would end the test with the server.
    WindowCloseLink();
    XCloseDisplay(probe);
    probe = nullptr;
    pair.Mark();
    server.Stop();
    EXPECT_TRUE(pair.BothEnd());
    EXPECT_EQ(pair.run.code, 1);
    const std::string errors = pair.run.Errors(), lost = "the X display \"" + server.display + "\" was lost";
    EXPECT_EQ(Count(errors, "benchdesk: " + lost + " (X I/O error); closing.\n"), 1) << errors;
    EXPECT_EQ(Count(errors, "dashview: " + lost + "; statistics and runtime settings saved; ending.\n"), 1) << errors;
    EXPECT_TRUE(pair.WrittenSinceMark("statistic.dat"));
    EXPECT_EQ(CheckConfigFile(pair.Path("statistic.dat"), SsKindStatistic), "");
    const std::vector<uint8_t> altitude =
        SectionData(FileBytes(pair.Path("statistic.dat")), SsStatistic, echAltitudeQNH);
    ASSERT_EQ(altitude.size(), 8u);
    EXPECT_GT(static_cast<int32_t>(CfgGet32(&altitude[4])), 0) << "the highest altitude seen";
}

INSTANTIATE_TEST_SUITE_P(WindowManager, DesktopTest, ::testing::Values(&Managers[0], &Managers[1], &Managers[2]),
                         [](const ::testing::TestParamInfo<const TManager*>& info) { return std::string(info.param->name); });

// One server for the rest: no window manager needed.
class PairTest : public XvfbTest {};

// SIGINT, SIGTERM and SIGHUP close the pair as closing the bezel does: dashview gets its quit
// and saves its files, the shared block goes; also while a notice box of the bench is up
// (the recorded flight missing), which runs a loop of its own.
TEST_F(PairTest, SignalsCloseThePairAsTheBezelDoes) {
    const struct {
        int signo;
        bool notice;
        bool fifoLog;  // a FIFO in the log's place: neither program may wait on it
    } rows[] = {{SIGINT, false, false}, {SIGTERM, false, false}, {SIGHUP, false, true}, {SIGTERM, true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE("signal " + std::to_string(row.signo) + (row.notice ? " over the notice" : "") +
                     (row.fifoLog ? ", the log a FIFO" : ""));
        TPair pair;
        if (!pair.Built()) TOOL_MISSING() << "benchdesk or dashview is not built";
        ASSERT_TRUE(!row.notice || unlink(pair.Path("Data/flysim.dat").c_str()) == 0);
        if (row.fifoLog) unlink(pair.Path(TraceLogName).c_str());
        ASSERT_TRUE(!row.fifoLog || mkfifo(pair.Path(TraceLogName).c_str(), 0600) == 0);
        ASSERT_EQ(pair.Start(row.fifoLog ? std::string(TraceConsoleVariable) + "=0" : ""), PROCESS_OK);
        TWindowId form = 0, display = 0, box = 0;  // the box, captioned as the bezel, is kept over the display
        ASSERT_TRUE(row.notice ? WaitUntil([&] {
            return WindowFind(DisplayCaption, &display) == WINDOW_OK && WindowFind(FormCaption, &box) == WINDOW_OK &&
                   WindowIsAbove(box, display) == 1;
        }) : pair.Up(&form, &display));
        pair.Mark();
        ASSERT_EQ(kill(pair.run.pid, row.signo), 0);
        EXPECT_TRUE(pair.BothEnd());
        EXPECT_EQ(pair.run.code, 0);
        for (const char* file : {"statistic.dat", "runtime.dat"}) EXPECT_TRUE(pair.WrittenSinceMark(file)) << file;
    }
}

// The console of the running pair: state lines only, unless BENCHDESK_DUMP asks for the
// per-sample value dumps; the diagnostics of both programs go to the log in the run folder,
// or with DASHVIEW_TRACE set to the console.
TEST_F(PairTest, ConsoleHasValueDumpsOnlyWhenAsked) {
    for (bool dump : {false, true}) {
        TPair pair;
        if (!pair.Built()) TOOL_MISSING() << "benchdesk or dashview is not built";
        // The leak checker of a sanitised build would list its suppressions on standard error.
        const std::string trace = std::string(TraceConsoleVariable) + (dump ? "=1" : "=0") +
                                  " LSAN_OPTIONS=print_suppressions=0";
        ASSERT_EQ(pair.Start(trace + (dump ? std::string(" ") + BenchDumpVariable + "=1" : "")), PROCESS_OK);
        TWindowId form = 0, display = 0;
        ASSERT_TRUE(pair.Up(&form, &display));
        // A second of the recorded flight (40 records) has played; without the dumps, twenty.
        usleep(dump ? 1000000 : 20000000);
        ASSERT_EQ(WindowSendClose(form), WINDOW_OK);
        EXPECT_EQ(pair.run.Wait(10), 0);
        const std::string out = pair.run.Output();
        const std::string errors = pair.run.Errors();
        const std::string log = FileText(pair.run.Path(TraceLogName));
        EXPECT_NE(out.find("File-loop mode\n"), std::string::npos);
        EXPECT_NE(out.find("Server exit\n"), std::string::npos);
        // Of the bench, of the block and of the display's start and end.
        const char* const diagnostics[] = {"MeassureThread: INIT.\n", "Init ShMem success.", ">>LoadSetting()\n",
                                           "<<SaveSetting() OK\n", "Debug: "};
        for (const char* d : diagnostics) {
            EXPECT_EQ(Count(out, d), 0) << d;
            EXPECT_EQ(Count(dump ? log : errors, d), 0) << d;
            EXPECT_GT(Count(dump ? errors : log, d), 0) << d;
        }
        if (dump) {
            EXPECT_GT(Count(out, "SetVal["), 100);
            EXPECT_GT(Count(out, "--- Packet of values from loop file"), 10);
        } else {
            EXPECT_EQ(Count(out, "SetVal["), 0) << out.substr(0, 2000);
            EXPECT_EQ(Count(out, "--- Packet of values"), 0);
            EXPECT_LT(std::count(out.begin(), out.end(), '\n'), 6) << out;
            EXPECT_EQ(errors, "");
        }
    }
}

}  // namespace
