// The application object: option parsing, start-up, the posted-event stack
// under a posting thread, the key road through the headless display, quit,
// screenshots, modal loops and the error window.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "config_tempdir.h"
#include "display.h"
#include "fgapp.h"
#include "fgdriver.h"
#include "fgraster.h"
#include "headless_run.h"
#include "headless_windows.h"
#include "quitrequest.h"
#include "tinycfg.h"

namespace {

// An argument vector of exactly argc pointers on the heap (no terminator), so
// that AddressSanitizer sees any read past its end.
struct Args {
    std::vector<std::string> text;
    // Holds exactly argc pointers and no terminating null entry, so a parser read of v[argc] lands
    // outside the allocation.
    std::unique_ptr<char*[]> v;
    int argc;
    // The pointers in v point into the strings in text, so text must not be resized or reassigned
    // while v is in use.
    explicit Args(std::vector<std::string> words) : text(std::move(words)) {
        argc = static_cast<int>(text.size());
        v.reset(new char*[text.size()]);
        // &text[i][0] gives a writable char* into each owned string, as an argv entry needs.
        for (size_t i = 0; i < text.size(); i++) v[i] = &text[i][0];
    }
    // Reads only the first argc entries, after fg_parse_options has lowered argc and moved the
    // kept words forward; e.g. {"prog","-geometry","1024","600","-window","x"} leaves argc 2 and
    // {"prog","x"}.
    std::vector<std::string> Left() const {
        std::vector<std::string> out;
        for (int i = 0; i < argc; i++) out.push_back(v[static_cast<size_t>(i)]);
        return out;
    }
};

// Puts back every option field the parser can change. Mode 3 matters: the tests check for it to
// prove that an option did not set a mode.
void ResetOptions() {
    FGToolkitState& t = fg_toolkit;
    t.video_mode = 3;
    t.verbose = t.windowed = t.custom_size = t.dac8 = t.ps2_mouse = t.dev_mouse = t.no_accel = 0;
    t.custom_width = t.custom_height = 0;
    t.full_drag = 1;
    t.app_flags = 0x18017;
}

using Words = std::vector<std::string>;

// ---------------------------------------------------------------- options

TEST(Options, GeometryAndWindowLeaveNameAndRest) {
    // fg_toolkit is shared by every test in the process, so each options test resets it first;
    // otherwise values left by an earlier test would make these checks pass or fail by accident.
    ResetOptions();
    // "-geometry" consumes the two words after it, while "-window" consumes none, so only the
    // program name and "x" stay.
    Args a({"prog", "-geometry", "1024", "600", "-window", "x"});
    fg_parse_options(&a.argc, a.v.get());
    EXPECT_EQ(a.Left(), (Words{"prog", "x"}));
    // A custom geometry selects mode 8, and its size lands in custom_width and custom_height.
    EXPECT_EQ(fg_toolkit.video_mode, 8);
    EXPECT_EQ(fg_toolkit.custom_width, 1024);
    EXPECT_EQ(fg_toolkit.custom_height, 600);
    EXPECT_EQ(fg_toolkit.windowed, 1);
}

TEST(Options, FirstLetterAnyCaseNextTwoExact) {
    ResetOptions();
    // Only "-win", "-Safe" and "-dac8" are consumed. The rest stay because a later letter differs
    // in case ("-SAFE", "-NOFull") or the word is no known option. The lone "-" also stays.
    Args a({"p", "-win", "-Safe", "-SAFE", "-svga", "-nodga", "-nox11", "-sync", "-NOFull", "-dac8",
            "plain", "-"});
    // Stdout is captured so the safe-mode message can be compared exactly, including its bell
    // character.
    testing::internal::CaptureStdout();
    fg_parse_options(&a.argc, a.v.get());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(a.Left(), (Words{"p", "-SAFE", "-svga", "-nodga", "-nox11", "-sync", "-NOFull",
                               "plain", "-"}));
    EXPECT_EQ(fg_toolkit.windowed, 1);
    // Mode 2, verbose 1 and the cleared bit 0 of app_flags all come from "-Safe", the only other
    // option consumed besides "-win" and "-dac8".
    EXPECT_EQ(fg_toolkit.video_mode, 2);
    EXPECT_EQ(fg_toolkit.verbose, 1);
    EXPECT_EQ(fg_toolkit.app_flags & 1u, 0u);
    EXPECT_EQ(fg_toolkit.dac8, 1);
    EXPECT_EQ(fg_toolkit.full_drag, 1);   // "-NOFull": "OF" is not "of"
    EXPECT_EQ(out, "Safe mode entered ..\a\n");
}

TEST(Options, ResolutionDigitAndVerboseMessages) {
    ResetOptions();
    // Every option here is consumed, leaving only "p". "-res" takes the single word "5" as its
    // mode.
    Args a({"p", "-res", "5", "-verbose", "-ps2", "-mice", "-noaccel", "-nofull"});
    testing::internal::CaptureStdout();
    fg_parse_options(&a.argc, a.v.get());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(a.argc, 1);
    EXPECT_EQ(fg_toolkit.video_mode, 5);
    EXPECT_EQ(fg_toolkit.full_drag, 0);
    // The version string stands for the verbose banner. The following checks expect one message
    // each for "-ps2", "-mice" and "-noaccel".
    EXPECT_NE(out.find("5.5.14.1412"), std::string::npos);
    EXPECT_NE(out.find("\t\twith multi-threading\n"), std::string::npos);
    EXPECT_NE(out.find("PS2 fallback mouse initialization!\n"), std::string::npos);
    EXPECT_NE(out.find("DEVMOUSE fallback mouse initialization!\n"), std::string::npos);
    EXPECT_NE(out.find("HW acceleration disabled\n"), std::string::npos);
}

// Options at the end of argv that lack their values are dropped without changing state. Because
// Args has no terminator, AddressSanitizer would catch any read of a value beyond argc.
TEST(Options, MissingValuesAreNeverReadPastTheEnd) {
    ResetOptions();
    Args a({"prog", "-geometry"});
    fg_parse_options(&a.argc, a.v.get());
    EXPECT_EQ(a.Left(), (Words{"prog"}));
    EXPECT_EQ(fg_toolkit.video_mode, 3);
    EXPECT_EQ(fg_toolkit.custom_size, 0);

    // One of the two geometry values is present, which still is not enough: the option and its
    // width are dropped and the mode stays 3.
    Args b({"prog", "-geometry", "1024"});
    fg_parse_options(&b.argc, b.v.get());
    EXPECT_EQ(b.Left(), (Words{"prog"}));
    EXPECT_EQ(fg_toolkit.video_mode, 3);

    // A trailing "-resolution" is dropped, while the ordinary word before it stays in place.
    Args c({"prog", "x", "-resolution"});
    fg_parse_options(&c.argc, c.v.get());
    EXPECT_EQ(c.Left(), (Words{"prog", "x"}));
    EXPECT_EQ(fg_toolkit.video_mode, 3);

    // Values that overflow an int are clamped: 99999999999999 becomes INT32_MAX and
    // -99999999999999 becomes INT32_MIN.
    Args d({"prog", "-geometry", "99999999999999", "-99999999999999"});
    fg_parse_options(&d.argc, d.v.get());
    EXPECT_EQ(fg_toolkit.custom_width, INT32_MAX);
    EXPECT_EQ(fg_toolkit.custom_height, INT32_MIN);
}

// Each help option prints the help and then reads one character from stdin. stdin is therefore
// replaced by a file holding two characters, so neither read blocks the test.
TEST(Options, HelpPrintsAndWaitsForOneCharacter) {
    ResetOptions();
    // mkstemp needs a writable array ending in six X characters, which it replaces with a unique
    // name.
    char path[] = "/tmp/fgapp_stdin_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "qz", 2), 2);
    close(fd);
    // The freopen redirects stdin for the rest of this process.
    ASSERT_NE(std::freopen(path, "r", stdin), nullptr);
    Args a({"p", "-help", "-h"});
    testing::internal::CaptureStdout();
    fg_parse_options(&a.argc, a.v.get());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(a.argc, 1);
    EXPECT_EQ(std::getchar(), EOF);   // one character taken by each "-h"
    // The temporary file is removed only after stdin has been fully read.
    unlink(path);
    EXPECT_NE(out.find("5.5.14.1412"), std::string::npos);
    EXPECT_NE(out.find("BMP GIF PCX TGA"), std::string::npos);
    EXPECT_NE(out.find(" with 32 BPP\n"), std::string::npos);
    EXPECT_NE(out.find("\n   -resolution N\n          :force scr. resolution 'N', where 'N' = \n"),
              std::string::npos);
    EXPECT_NE(out.find(" -mice    :force DEVMOUSE mouse driver (LINUX)\n"
                       " -window  :run in windowed mode (WIN32)\n"),
              std::string::npos);
}

// ---------------------------------------------------------------- start-up (own processes)

class StartupDeathTest : public ::testing::Test {
protected:
    // The "threadsafe" death-test style re-runs the test binary for each EXPECT_EXIT instead of
    // only forking. This matters because the tests create threads.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Builds the application in a temporary directory holding "apptest.rc" with
// default_videomode 4; exits 0 when the screen is w x h and the arguments left
// are `left`.
[[noreturn]] void StartAndCheck(Words words, int w, int h, Words left) {
    // Every start-up in these tests sets this variable before FGApp is constructed.
    setenv("DASHVIEW_HEADLESS", "1", 1);
    // dir is declared before rc and app so that it outlives both.
    ConfigTempDir dir;
    {
        Config rc("apptest.rc", true);
        rc.SetInt("default_videomode", 4);
        // Each distinct exit code (10 to 14) marks the check that failed, because EXPECT_EXIT
        // reports only the code.
        if (!rc.Sync()) std::_Exit(10);
    }
    Args a(std::move(words));
    FGApp app(3, &a.argc, a.v.get(), 0, 0x80000000u | 0x18017u);
    // With no option, the rc's mode 4 gives 1024x768. "-res 2" overrides it with 640x480, and
    // "-resolution 9" falls back to mode 1 at 320x200.
    if (fg_screen_width() != w || fg_screen_height() != h) std::_Exit(11);
    if (a.Left() != left) std::_Exit(12);
    // The base name drops both a Unix directory with ".exe" and a Windows path with ".EXE", giving
    // "apptest" in each case.
    if (fg_toolkit.base_name != "apptest") std::_Exit(13);
    if (!fg_root_window() || fg_root_window()->width != w) std::_Exit(14);
    // std::_Exit skips destructors and atexit handlers, so the child's exit status is exactly the
    // chosen code.
    std::_Exit(0);
}

TEST_F(StartupDeathTest, ConfigurationModeThenOptionsWin) {
    EXPECT_EXIT(StartAndCheck({"/opt/x/apptest.exe", "keep"}, 1024, 768, {"/opt/x/apptest.exe", "keep"}),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(StartAndCheck({"C:\\bin\\apptest.EXE", "-res", "2", "keep"}, 640, 480,
                              {"C:\\bin\\apptest.EXE", "keep"}),
                ::testing::ExitedWithCode(0), "");
    // Mode 9 does not exist: mode 1.
    EXPECT_EXIT(StartAndCheck({"apptest", "-resolution", "9"}, 320, 200, {"apptest"}),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(StartupDeathTest, ModeThatCannotBeSetEndsWithMinusTwo) {
    // A 20000x20000 geometry means mode 8 cannot be set, so start-up exits with 254, which is -2
    // as an exit byte. dup2 sends stdout to stderr, because the death-test pattern is matched only
    // against stderr.
    EXPECT_EXIT(
        {
            setenv("DASHVIEW_HEADLESS", "1", 1);
            dup2(2, 1);
            ConfigTempDir dir;
            Args a({"apptest", "-geometry", "20000", "20000"});
            FGApp app(3, &a.argc, a.v.get(), 0, 0x80000000u);
        },
        ::testing::ExitedWithCode(254), "Fatal error: can't set graphics mode 8\n\a");
}

// Ctrl-C ends the run loop (the program's shutdown follows) and asks for exit code 2.
TEST_F(StartupDeathTest, CtrlCEndsTheLoopAskingForTwo) {
    // Character 3 is Ctrl-C. FGApp is destroyed at the end of the inner scope, before std::exit
    // hands over the code that QuitRequested filled in.
    EXPECT_EXIT(
        {
            setenv("DASHVIEW_HEADLESS", "1", 1);
            ConfigTempDir dir;
            Args a({"apptest"});
            int code = -1;
            {
                FGApp app(3, &a.argc, a.v.get(), 0, 0x80000000u);
                DisplayPushEvent({DisplayEventChar, 3, 0});
                app.Run();
                QuitRequested(&code);
            }
            std::exit(code);
        },
        ::testing::ExitedWithCode(2), "");
}

// ---------------------------------------------------------------- the running application

std::vector<std::string> Log;

// TestApp logs the keys that reach the application's own OnKeyPress, which is the last stop after
// the window, its handler and the run hook.
class TestApp : public FGApp {
public:
    using FGApp::FGApp;
    void OnKeyPress(int key) override { Log.push_back("app " + std::to_string(key)); }
};

class KeyWindow : public FGWindow {
public:
    KeyWindow(unsigned flags = 0, FGEventHandler handler = nullptr)
        : FGWindow(nullptr, 100, 100, 200, 120, "Keys", handler, 0, 0x808080, flags) {}
    void OnKeyPress(int key) override { Log.push_back("window " + std::to_string(key)); }
};

// The handler logs the event type and key, then returns 0.
int WindowHandler(FGWindow*, FGEvent* e) {
    Log.push_back("handler " + std::to_string(e->type) + " " + std::to_string(e->key));
    return 0;
}

// A window whose opening events are already logged away.
KeyWindow* OpenKeys(unsigned flags = 0) {
    // Opening a window sends events of its own, so the log is cleared after construction to keep
    // only what the test causes. TearDown deletes the window.
    KeyWindow* w = new KeyWindow(flags, WindowHandler);
    Log.clear();
    return w;
}

// Returning 0 lets Run pass the event on to the application, which is why each "run" entry below
// is followed by an "app" entry for keys.
int RunHook(FGEvent* e) {
    Log.push_back("run " + std::to_string(e->type) + " " + std::to_string(e->key));
    return 0;
}

// Used as the idle callback, it only yields the processor.
void NoSleep(FGApp*) { std::this_thread::yield(); }

// Builds a zeroed event and pushes it onto the posted stack. PostEvent is static, so the poster
// threads in these tests call it directly.
void Post(int type, int key = 0) {
    FGEvent e{};
    e.type = type;
    e.key = key;
    FGApp::PostEvent(&e);
}

int Clicks = 0;
void Clicked(FGControl*) { Clicks++; }

// One TestApp serves the whole suite. SetUp and TearDown reset everything a test can leave behind:
// windows, posted events, drop counts, quit state and queued display events.
class AppTest : public ::testing::Test {
protected:
    static TestApp* app;
    static ConfigTempDir* dir;

    static void SetUpTestSuite() {
        setenv("DASHVIEW_HEADLESS", "1", 1);
        dir = new ConfigTempDir();
        // Static so that the argument storage outlives app, which was given pointers into it.
        static Args args({"fgapp_test"});
        app = new TestApp(3, &args.argc, args.v.get(), 0, 0x80000000u | 0x18017u);
    }
    static void TearDownTestSuite() {
        // app is deleted before dir, the reverse of the order they were created in.
        delete app;
        delete dir;
    }
    void SetUp() override {
        Log.clear();
        Clicks = 0;
        fg_idle_callback = NoSleep;
        fg_toolkit.run_hook = nullptr;
    }
    void TearDown() override {
        // Goes from the highest index down to 0 and spares the root window. Deleting from the top
        // means windows still to be visited keep their indices, even if deletion removes a window
        // from the list.
        for (int i = fg_window_count() - 1; i >= 0; i--) {
            FGWindow* w = fg_window_at(i);
            if (w && !w->IsRoot()) delete w;
        }
        fg_clear_posted();
        fg_take_dropped();
        fg_toolkit.quit = 0;
        ClearQuitRequest();
        DisplayClearEvents();
    }
    // Builds a zeroed FGE_KEY event to hand straight to Dispatch.
    static FGEvent Key(int key) {
        FGEvent e{};
        e.type = FGE_KEY;
        e.key = key;
        return e;
    }
};
TestApp* AppTest::app = nullptr;
ConfigTempDir* AppTest::dir = nullptr;

TEST_F(AppTest, StartUpState) {
    // With no rc in the temporary directory, the screen is 800x600 and the pointer starts at its
    // centre, (400, 300).
    EXPECT_EQ(fg_screen_width(), 800);
    EXPECT_EQ(fg_screen_height(), 600);
    EXPECT_EQ(app->pointer_x, 400);
    EXPECT_EQ(app->pointer_y, 300);
    EXPECT_EQ(app->spare_event->type, FGE_REPEAT);
    EXPECT_EQ(fg_toolkit.base_name, "fgapp_test");
    EXPECT_EQ(fg_toolkit.home, ".");
    ASSERT_NE(fg_root_window(), nullptr);
    EXPECT_EQ(GetCurrentWindow(), nullptr);
}

TEST_F(AppTest, PostedEventsAreDrainedNewestFirst) {
    Post(FGE_LEAVE);
    Post(FGE_KEY, 1);
    Post(FGE_KEY, 2);
    Post(FGE_KEY, 3);
    app->Run(RunHook);
    // The posted events form a stack: the last key posted, 3, comes out first. FGE_LEAVE (type 6),
    // posted first, comes out last; it reaches the run hook but not the application, and Run ends
    // after it.
    EXPECT_EQ(Log, (Words{"run 1 3", "app 3", "run 1 2", "app 2", "run 1 1", "app 1", "run 6 0"}));
    EXPECT_EQ(fg_posted_count(), 0);
}

TEST_F(AppTest, ThirtyThirdEventIsDroppedWithWarningWindow) {
    const uint32_t before = fg_toolkit.events.dropped_total;
    // The stack has 32 slots. The 33rd post, key 132, is the one dropped; the events already
    // stacked are kept.
    for (int i = 0; i < 33; i++) Post(FGE_KEY, 100 + i);
    EXPECT_EQ(fg_posted_count(), 32);
    EXPECT_EQ(fg_toolkit.events.dropped_total, before + 1);
    FGWindow* warning = fg_error_window();
    ASSERT_NE(warning, nullptr);
    EXPECT_STREQ(warning->name, "Error");
    FGEvent e;
    // What remains comes out newest first: 131 down to 100.
    for (int i = 31; i >= 0; i--) {
        ASSERT_EQ(fg_take_posted(&e), 1);
        EXPECT_EQ(e.key, 100 + i);
    }
    EXPECT_EQ(fg_take_posted(&e), 0);
}

TEST_F(AppTest, DropOnAnotherThreadIsReportedFromTheMainThread) {
    // Posting 40 events from another thread drops 8 of them, but that thread opens no window.
    std::thread poster([] {
        for (int i = 0; i < 40; i++) Post(FGE_KEY, i);
    });
    poster.join();
    EXPECT_EQ(fg_error_window(), nullptr);
    fg_clear_posted();
    FGEvent e;
    // The main thread's PollInput reports the drops by opening the error window, and it resets the
    // pending count, so fg_take_dropped then returns 0.
    app->PollInput(&e, 1);
    EXPECT_NE(fg_error_window(), nullptr);
    EXPECT_EQ(fg_take_dropped(), 0);
}

// One thread posts while the main loop drains: every event arrives once.
TEST_F(AppTest, PostingThreadAndDrainingLoopLoseNothing) {
    // N is far more than the 32 slots, so the poster has to wait for the loop to drain many times.
    constexpr int N = 20000;
    static std::vector<int> seen;
    seen.assign(N, 0);
    // The lambda captures nothing, so it converts to a plain function pointer; that is why seen is
    // static.
    fg_toolkit.run_hook = [](FGEvent* e) {
        if (e->type == FGE_KEY && e->key >= 0 && e->key < N) seen[static_cast<size_t>(e->key)]++;
        return 0;
    };
    std::thread poster([] {
        for (int i = 0; i < N;) {
            // Only this thread posts, and draining can only lower the count. So once room is seen,
            // the next post always fits and nothing is dropped.
            if (fg_posted_count() >= FG_EVENT_SLOTS) {
                std::this_thread::yield();
                continue;
            }
            Post(FGE_KEY, i++);
        }
        while (fg_posted_count() >= FG_EVENT_SLOTS) std::this_thread::yield();
        // Posting FGE_LEAVE is what ends Run here. The poster waits for a free slot first so that
        // this event is not dropped either.
        Post(FGE_LEAVE);
    });
    app->Run();
    poster.join();
    FGEvent e;
    while (fg_take_posted(&e)) fg_toolkit.run_hook(&e);
    for (int i = 0; i < N; i++) ASSERT_EQ(seen[static_cast<size_t>(i)], 1) << i;
    EXPECT_EQ(fg_toolkit.events.dropped, 0);
}

// Blind posting: what is not drained is counted as dropped, never duplicated.
TEST_F(AppTest, FloodingThreadDropsAreCountedNotDuplicated) {
    constexpr int N = 20000;
    static std::vector<int> seen;
    seen.assign(N, 0);
    static std::atomic<int> done{0};
    done = 0;
    const uint32_t before = fg_toolkit.events.dropped_total;
    std::thread poster([] {
        // The poster does not wait, so any post made while the stack is full is dropped.
        for (int i = 0; i < N; i++) Post(FGE_KEY, i);
        done = 1;
    });
    FGEvent e;
    // Drains until the poster has finished and the stack is empty. The drain after join picks up
    // anything posted between the last check and done being set.
    while (!done || fg_posted_count() > 0)
        while (fg_take_posted(&e)) seen[static_cast<size_t>(e.key)]++;
    poster.join();
    while (fg_take_posted(&e)) seen[static_cast<size_t>(e.key)]++;
    int drained = 0;
    for (int n : seen) {
        ASSERT_LE(n, 1);
        drained += n;
    }
    // Every key either arrives once or is counted as dropped. For example, 19950 keys drained
    // means dropped_total has risen by exactly 50.
    EXPECT_EQ(static_cast<uint32_t>(N - drained), fg_toolkit.events.dropped_total - before);
}

// The program's refresh: the timer thread posts key 110 while fewer than two wait.
std::atomic<int> RefreshPosted{0};
std::atomic<int> RefreshSeen{0};
// Runs on the timer thread. Because it posts only while fewer than two events wait, the refresh
// alone never fills the stack.
void RefreshTimer(int) {
    if (fg_posted_count() < 2) {
        RefreshPosted++;
        Post(FGE_KEY, 110);
    }
}

TEST_F(AppTest, TimerThreadRefreshReachesTheRunHook) {
    RefreshPosted = RefreshSeen = 0;
    fg_toolkit.run_hook = [](FGEvent* e) {
        // The 50th refresh key seen posts FGE_LEAVE, which ends Run.
        if (e->type == FGE_KEY && e->key == 110 && ++RefreshSeen == 50) Post(FGE_LEAVE);
        return 0;
    };
    // fg_set_timer returns 0 on success. Calling it with 0 and nullptr stops the timer before the
    // leftovers are drained, so RefreshPosted no longer changes when the counts are compared.
    ASSERT_EQ(fg_set_timer(1, RefreshTimer), 0);
    app->Run();
    fg_set_timer(0, nullptr);
    FGEvent e;
    while (fg_take_posted(&e)) fg_toolkit.run_hook(&e);
    EXPECT_EQ(RefreshSeen.load(), RefreshPosted.load());
    EXPECT_GE(RefreshSeen.load(), 50);
}

TEST_F(AppTest, ModalLoopKeepsRefreshEvents) {
    RefreshPosted = RefreshSeen = 0;
    KeyWindow* modal = new KeyWindow(WMODAL);
    // 'o' is the Ok button's hot key, and its argument 7 is what RunModal is expected to return.
    FGControl* ok = modal->AddPushButton(10, 10, 60, 21, "Ok", 'o', nullptr);
    ok->argument = 7;
    fg_toolkit.run_hook = [](FGEvent* e) {
        // After 20 refresh keys have been seen inside the modal loop, the hook types 'o' on the
        // display, which ends the loop through the Ok button.
        if (e->type == FGE_KEY && e->key == 110 && ++RefreshSeen == 20)
            DisplayPushEvent({DisplayEventChar, 'o', 0});
        return 0;
    };
    ASSERT_EQ(fg_set_timer(1, RefreshTimer), 0);
    EXPECT_EQ(app->RunModal(modal), 7);
    fg_set_timer(0, nullptr);
    FGEvent e;
    while (fg_take_posted(&e)) fg_toolkit.run_hook(&e);
    EXPECT_EQ(RefreshSeen.load(), RefreshPosted.load());
    EXPECT_GE(RefreshSeen.load(), 20);
    // Ending a modal loop through a button leaves the application's quit flag clear.
    EXPECT_EQ(fg_toolkit.quit, 0);
}

TEST_F(AppTest, ModalLoopEndsWhenItsWindowCloses) {
    KeyWindow* modal = new KeyWindow(WMODAL | WESCAPE);
    // Esc (27) closes a WMODAL|WESCAPE window. RunModal then returns -6 and deletes the window,
    // leaving only the root.
    DisplayPushEvent({DisplayEventChar, 27, 0});
    EXPECT_EQ(app->RunModal(modal), -6);
    EXPECT_EQ(fg_window_count(), 1);   // the root only
}

// A key typed on the display reaches the window (hook, then handler) at once and
// the run hook and the application's hook later, once each; quit ends Run.
TEST_F(AppTest, KeyRoadThroughTheHeadlessDisplay) {
    // The new window is current, so the typed key goes first to its OnKeyPress and then to its
    // handler as type 1, FGE_KEY. Only later do the run hook and the application receive it. The
    // display quit arrives as type 3 and sets fg_toolkit.quit.
    OpenKeys(0);
    DisplayPushEvent({DisplayEventChar, 'k', 0});
    DisplayPushEvent({DisplayEventQuit, 0, 0});
    app->Run(RunHook);
    const int k = 'k';
    EXPECT_EQ(Log, (Words{"window " + std::to_string(k), "handler 1 " + std::to_string(k),
                          "run 1 " + std::to_string(k), "app " + std::to_string(k), "run 3 0"}));
    EXPECT_EQ(fg_toolkit.quit, 1);
    // The quit flag ends the next Run at once.
    DisplayPushEvent({DisplayEventChar, 'z', 0});
    Log.clear();
    app->Run(RunHook);
    EXPECT_TRUE(Log.empty());
}

TEST_F(AppTest, QuitRequestedBeforeRunEndsItAtOnce) {
    OpenKeys(0);
    DisplayPushEvent({DisplayEventChar, 'k', 0});
    // A quit requested before Run makes it return before the queued 'k' is handled.
    RequestQuit(0);
    app->Run(RunHook);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(fg_toolkit.quit, 1);
}

TEST_F(AppTest, AltXQuitsOnlyWithItsFlag) {
    OpenKeys(0);
    // Without FG_APP_ALT_X_QUITS, FG_KEY_QUIT (4216) is an ordinary key that reaches the window
    // and its handler and is posted as a key event. The flag is restored at once so that later
    // tests keep it.
    fg_toolkit.app_flags &= ~FG_APP_ALT_X_QUITS;
    FGEvent e = Key(FG_KEY_QUIT);
    app->Dispatch(&e);
    fg_toolkit.app_flags |= FG_APP_ALT_X_QUITS;
    EXPECT_EQ(Log, (Words{"window 4216", "handler 1 4216"}));
    FGEvent p;
    ASSERT_EQ(fg_take_posted(&p), 1);
    EXPECT_EQ(p.type, FGE_KEY);
    EXPECT_EQ(p.key, FG_KEY_QUIT);

    Log.clear();
    e = Key(FG_KEY_QUIT);
    // With the flag set, no window sees the key and FGE_QUIT is posted instead.
    app->Dispatch(&e);
    EXPECT_TRUE(Log.empty());
    ASSERT_EQ(fg_take_posted(&p), 1);
    EXPECT_EQ(p.type, FGE_QUIT);
}

TEST_F(AppTest, EscClosesOnlyWindowsWithTheFlag) {
    KeyWindow* plain = OpenKeys(0);
    FGEvent e = Key(27);
    // A window without WESCAPE gets Esc as an ordinary key and stays current.
    app->Dispatch(&e);
    EXPECT_EQ(GetCurrentWindow(), plain);
    EXPECT_EQ(Log, (Words{"window 27", "handler 1 27"}));
    OpenKeys(WESCAPE);
    Log.clear();
    e = Key(27);
    app->Dispatch(&e);
    EXPECT_EQ(GetCurrentWindow(), plain);
    // Closing sends event 5 to the handler; the key itself goes nowhere.
    EXPECT_EQ(Log, (Words{"handler 5 0"}));
}

TEST_F(AppTest, HotKeyAndEnterActivateControls) {
    // With WFOCUSED, the first button added takes the focus.
    KeyWindow* w = OpenKeys(WFOCUSED);
    FGControl* first = w->AddPushButton(10, 10, 60, 21, "First", 'f', Clicked, 1);
    FGControl* yes = w->AddPushButton(10, 40, 60, 21, "Yes", 'y', Clicked, 2);
    EXPECT_EQ(w->current_page->focus, first);
    // The hot key matches regardless of case: 'Y' activates the button made with 'y'. Dispatch
    // rewrites e in place into an FGE_CONTROL event whose key is the control's id, and also posts
    // a copy of it.
    FGEvent e = Key('Y');
    app->Dispatch(&e);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(e.type, FGE_CONTROL);
    EXPECT_EQ(e.control, yes);
    EXPECT_EQ(e.control_type, 0x4002);
    EXPECT_EQ(e.key, yes->id);
    FGEvent p;
    ASSERT_EQ(fg_take_posted(&p), 1);
    EXPECT_EQ(p.type, FGE_CONTROL);
    EXPECT_EQ(p.control, yes);

    e = Key(296);   // down: focus moves on
    app->Dispatch(&e);
    EXPECT_EQ(w->current_page->focus, yes);
    e = Key(296);   // and wraps
    app->Dispatch(&e);
    EXPECT_EQ(w->current_page->focus, first);
    // Enter activates the focused button. Focus moves made with key 296 post nothing, so only the
    // new control event is waiting on the stack.
    e = Key(13);
    app->Dispatch(&e);
    EXPECT_EQ(Clicks, 2);
    EXPECT_EQ(e.control, first);
    EXPECT_EQ(fg_posted_count(), 1);
}

TEST_F(AppTest, FunctionKeyTwelveWritesAScreenshot) {
    KeyWindow* w = OpenKeys(0);
    w->FillBox(0, 0, 200, 120, 0x123456);
    // F12 writes the screenshot into the current directory as a file ending "_00000.bmp" and is
    // passed to no hook or window.
    DisplayPushEvent({DisplayEventKey, DisplayKeyF12, 0});
    DisplayPushEvent({DisplayEventQuit, 0, 0});
    app->Run(RunHook);
    EXPECT_EQ(Log, (Words{"run 3 0"}));   // F12 reached nobody
    std::vector<std::string> shots;
    if (DIR* d = opendir(".")) {
        while (dirent* entry = readdir(d)) {
            const std::string n = entry->d_name;
            if (n.size() > 10 && n.compare(n.size() - 10, 10, "_00000.bmp") == 0) shots.push_back(n);
        }
        closedir(d);
    }
    ASSERT_EQ(shots.size(), 1u);
    std::ifstream f(shots[0], std::ios::binary);
    std::vector<unsigned char> bmp((std::istreambuf_iterator<char>(f)), {});
    // A 54-byte header plus 800*600 pixels of 3 bytes each. Each 2400-byte row is already a
    // multiple of 4, so rows need no padding.
    ASSERT_EQ(bmp.size(), 54u + 800u * 600u * 3u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    // Offset 28 of a BMP header holds the bits per pixel.
    EXPECT_EQ(bmp[28], 24);
    // Screen pixel (150, 150) lies in the window; rows are stored bottom up.
    const size_t at = 54 + (599 - 150) * 2400 + 150 * 3;
    EXPECT_EQ(bmp[at], 0x56);
    EXPECT_EQ(bmp[at + 1], 0x34);
    EXPECT_EQ(bmp[at + 2], 0x12);
}

TEST_F(AppTest, IdleAndTimerHooks) {
    static int idles = 0;
    fg_idle_callback = [](FGApp*) { idles++; };
    idles = 0;
    FGEvent e;
    // With no input at all, PollInput(&e, 3) calls the idle callback three times and leaves e.type
    // at 0.
    app->PollInput(&e, 3);
    EXPECT_EQ(e.type, 0);
    EXPECT_EQ(idles, 3);
    static int ticks = 0;
    fg_toolkit.tick_callback = [](int) { ticks++; };
    // With last_tick set to 0, one TimerTick is expected to call the tick callback exactly once.
    fg_toolkit.last_tick = 0;
    app->TimerTick();
    fg_toolkit.tick_callback = nullptr;
    EXPECT_EQ(ticks, 1);
}

// The idle pause ends for an event posted by another thread (the refresh timer) or
// a key; one already posted ends it before it starts.
TEST_F(AppTest, IdlePauseEndsForAPostOrAKey) {
    const struct {
        const char* what;
        void (*from)();
        int type, key;
    } rows[] = {
        {"refresh from the timer thread", [] { Post(FGE_KEY, 110); }, FGE_KEY, 110},
        {"bench key", [] { DisplayPushEvent({DisplayEventChar, KeySoft2, 0}); }, FGE_KEY, KeySoft2},
    };
    for (const auto& row : rows) {
        // Each row either posts from another thread or pushes a display key from another thread,
        // and fg_wait_input must return 1 long before its 60000 ms limit.
        std::thread other(row.from);
        EXPECT_EQ(fg_wait_input(60000), 1) << row.what;
        other.join();
        FGEvent e{};
        // A posted event is on the stack, while a display key has to be read through PollInput.
        if (!fg_take_posted(&e)) app->PollInput(&e, 1);
        EXPECT_EQ(e.type, row.type) << row.what;
        EXPECT_EQ(e.key, row.key) << row.what;
    }
    // An event that is already posted makes the wait return 1 at once.
    Post(FGE_KEY, 110);
    EXPECT_EQ(fg_wait_input(60000), 1);
}

// An idle pause never outlasts the loop's own tick.
TEST_F(AppTest, IdlePauseEndsWhenTheTickFallsDue) {
    // The rows look back up to 60 ms on the process clock.
    while (fg_time_ms() < 100) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop before this waits until the process clock passes 100 ms, so that now minus 60
    // cannot wrap around below zero.
    const uint32_t now = fg_time_ms();
    const struct {
        int period, sinceTick, ms, pause;
    } rows[] = {{0, 0, 100, 100}, {500, 0, 100, 100}, {50, 0, 100, 50}, {50, 30, 100, 20},
                {50, 50, 100, 0}, {50, 60, 100, 0}, {500, 0, -5, 0}};
    for (const auto& row : rows) {
        fg_toolkit.tick_period = row.period;
        fg_toolkit.last_tick = now - static_cast<uint32_t>(row.sinceTick);
        // The clock may move on by a few ms while the row runs.
        const int pause = fg_input_pause_ms(row.ms);
        EXPECT_LE(pause, row.pause) << row.period << " " << row.sinceTick;
        EXPECT_GE(pause, row.pause - 10) << row.period << " " << row.sinceTick;
    }
    // The tick settings are reset so that no later test pauses for a tick.
    fg_toolkit.tick_period = 0;
    fg_toolkit.last_tick = 0;
}

// ---------------------------------------------------------------- the error window

TEST_F(AppTest, WarningWindowLooksAndGoesWithEveryPush) {
    for (const char key : std::string(AllKeys, KnobTurnKeys)) {  // the pushes and the soft keys
        fg_error("Sensor lost", 0);
        FGWindow* w = fg_error_window();
        ASSERT_NE(w, nullptr);
        // For "Sensor lost" the window is 2*(4*11+32) = 152 wide. It is centred on the 800-pixel
        // screen at x = 324.
        EXPECT_EQ(w->width, 2 * (4 * 11 + 32));
        EXPECT_EQ(w->height, 78);
        EXPECT_EQ(w->screen_x, (800 - w->width) / 2);
        EXPECT_EQ(ScreenAt(w->screen_x, w->screen_y), 0u);   // black outline
        EXPECT_EQ(ScreenAt(w->screen_x + 4, w->screen_y + 4), 0xF80000u);
        FGEvent e = Key(key);
        // Any of these keys closes the warning window. The clear afterwards discards whatever the
        // dispatch posted.
        app->Dispatch(&e);
        EXPECT_EQ(fg_error_window(), nullptr) << key;
        fg_clear_posted();
    }
    // Enter and Esc close the warning window as well.
    fg_error("Sensor lost", 0);
    FGEvent e = Key(13);
    app->Dispatch(&e);
    EXPECT_EQ(fg_error_window(), nullptr);
    fg_error("Sensor lost", 0);
    e = Key(27);
    app->Dispatch(&e);
    EXPECT_EQ(fg_error_window(), nullptr);
}

// A knob turn on an "Abort" window neither closes it nor quits; a push then aborts.
TEST_F(AppTest, ErrorWindowIgnoresTurnsAndAbortsOnAPush) {
    // Empties the whole stack while checking for FGE_QUIT, so each call starts from nothing
    // posted.
    auto quitPosted = [] {
        bool quit = false;
        for (FGEvent e; fg_take_posted(&e);) quit = quit || e.type == FGE_QUIT;
        return quit;
    };
    fg_error("Memory damaged", 1);
    for (const char key : std::string(KnobTurnKeys)) {
        FGEvent e = Key(key);
        app->Dispatch(&e);
        EXPECT_NE(fg_error_window(), nullptr) << key;
        EXPECT_FALSE(quitPosted()) << key;
    }
    // A push on an "Abort" window posts the quit that the turns did not.
    FGEvent e = Key(KeyLeftPush);
    app->Dispatch(&e);
    EXPECT_TRUE(quitPosted());
}

TEST_F(AppTest, ModalErrorAbortsWithAPushAfterATurn) {
    // The keys are queued before fg_error runs its modal loop for level 3. The turn is ignored and
    // the push aborts, which sets the quit flag while the window stays open.
    DisplayPushEvent({DisplayEventChar, KeyRightTurnRight, 0});
    DisplayPushEvent({DisplayEventChar, KeyRightPush, 0});
    fg_error("Memory damaged", 3);
    // "Abort" posted the quit that ended the modal loop; the program ends next.
    EXPECT_NE(fg_error_window(), nullptr);
    EXPECT_EQ(fg_toolkit.quit, 1);
}

TEST_F(AppTest, SecondReportWhileOneIsOpenOpensNoWindow) {
    fg_error("first", 0);
    const int windows = fg_window_count();
    // A second report while the first window is still open adds no window.
    fg_error("second", 1);
    EXPECT_EQ(fg_window_count(), windows);
}

}  // namespace

// A FIFO (or any special file) in place of the toolkit's rc, a picture, a font, a settings
// file or the diagnostic log: dashview starts without waiting on it, says what it is, and a
// quit signal ends it at any moment.
TEST(StartUpFiles, AFifoInPlaceOfTheRcAPictureOrAFontNeverHoldsTheStart) {
    // The test skips unless the dashview binary is built. Each listed file is replaced in turn by
    // a FIFO in a fresh directory.
    if (!HeadlessRun::Built()) TOOL_MISSING() << "dashview is not built";
    for (const char* file : {"dashview.rc", "Data/jednotky.tga", "Data/euromode_14b.fnt", "setup.dat", TraceLogName}) {
        ConfigTempDir dir;
        HeadlessRun run(dir.Path());
        run.env.push_back(std::string(TraceConsoleVariable) + "=0");  // the log in use
        const std::string path = run.Path(file);
        // ENOENT is accepted because the file may not exist yet. Either way, the path is then free
        // for mkfifo.
        ASSERT_TRUE(unlink(path.c_str()) == 0 || errno == ENOENT) << file;
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << file;
        ASSERT_TRUE(run.Script("wait 1500\nwait 500\nquit\n", 30)) << file << " " << run.code;
        // The script's two waits must produce at least two frames, proving that the FIFO did not
        // hold up the start.
        EXPECT_GE(run.FrameFiles().size(), 2u) << file;
        EXPECT_NE(run.Output().find("'" + std::string(file) + "' is a FIFO, not a regular file"), std::string::npos)
            << run.Output();
        // SIGTERM in the start-up's pause, and once the page is up.
        for (bool paged : {false, true}) {
            ASSERT_TRUE(run.Start("wait 60000\nquit\n")) << file;
            // When paged is false, this waits ten 50 ms steps, about 0.5 s, into the start-up
            // pause. When true, it waits until frames appear or 200 steps (10 s) pass.
            for (int i = 0; i < 200 && (paged ? run.FrameFiles().empty() : i < 10); ++i) usleep(50 * 1000);
            EXPECT_EQ(paged, !run.FrameFiles().empty()) << file;
            kill(run.pid, SIGTERM);
            // SIGTERM must end the run with code 0 within 5 seconds in both phases.
            EXPECT_EQ(run.Wait(5), 0) << file << (paged ? " with its page up" : " in the pause");
        }
    }
}
