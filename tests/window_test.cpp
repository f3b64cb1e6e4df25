/*
 * Tests the window helpers against the X server named by DISPLAY: finding windows by exact
 * caption, moving and raising them relative to a reference window, error codes for missing servers
 * and vanished windows, the change watch, and embedding one window in another. Each test opens its
 * own windows through Open. Each test also checks the results through its own Xlib connection, the
 * probe, which is separate from whatever connection the helpers use. While errors are expected,
 * TTraceCapture gathers trace output, and the vanished-window test reads that output back through
 * Traced.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bezelkeys.h"
#include "display.h"
#include "hkutils.h"
#include "trace_capture.h"
#include "window.h"
#include "x11probe.h"

namespace {

// Fixture built on XvfbTest; its one addition is a helper that opens display windows.
class WindowTest : public XvfbTest {
protected:
    // Opens a 200 by 150 display window with the given caption. A failed open is recorded by the
    // EXPECT, and callers check the pointer with ASSERT_TRUE before using it.
    std::unique_ptr<TDisplay> Open(const char* caption) {
        std::unique_ptr<TDisplay> d;
        EXPECT_EQ(DisplayOpen(caption, "myExe", 200, 150, &d), DISPLAY_OK);
        return d;
    }
};

}  // namespace

TEST_F(WindowTest, NoServerIsAClearError) {
    // No server is expected at this display number, so every call below must fail to connect. The
    // final argument 1 overwrites any DISPLAY already set.
    setenv("DISPLAY", ":65001", 1);
    TTraceCapture quiet;
    // Starts non-zero, so the check after WindowFind proves that the id is cleared on failure.
    TWindowId id = 7;
    EXPECT_EQ(WindowFind("Velvix", &id), WINDOW_ERR_NO_SERVER);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(WindowSendChar(1, KeyLeftTurnRight), WINDOW_ERR_NO_SERVER);
    EXPECT_EQ(WindowSendClose(1), WINDOW_ERR_NO_SERVER);
    EXPECT_EQ(WindowMove(1, 0, 0, 0, false), WINDOW_ERR_NO_SERVER);
    // With no server, WindowExists answers 0 rather than an error code.
    EXPECT_EQ(WindowExists(1), 0);
}

TEST_F(WindowTest, FindsWindowsByExactCaption) {
    auto a = Open("Velvix");
    auto b = Open("Efis Skyvane Demo");
    ASSERT_TRUE(a && b);
    TWindowId id = 0;
    ASSERT_EQ(WindowFind("Velvix", &id), WINDOW_OK);
    EXPECT_EQ(id, a->windowId);
    ASSERT_EQ(WindowFind("Efis Skyvane Demo", &id), WINDOW_OK);
    EXPECT_EQ(id, b->windowId);
    // A prefix of a caption does not match. The out id is reset to 0 even though the previous call
    // had set it.
    EXPECT_EQ(WindowFind("Velvi", &id), WINDOW_ERR_NOT_FOUND);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(WindowFind("", &id), WINDOW_ERR_NOT_FOUND);
    // A null caption is an argument error, which is kept apart from not found.
    EXPECT_EQ(WindowFind(nullptr, &id), WINDOW_ERR_ARGS);

    // A window inside a frame (as a window manager reparents it) is found too.
    Display* probe = XOpenDisplay(nullptr);
    ASSERT_NE(probe, nullptr);
    // Builds a 300 by 300 frame on the root and moves b into it at offset 5,20. XSync makes the
    // server apply this before WindowFind searches on its own connection.
    const Window frame = XCreateSimpleWindow(probe, DefaultRootWindow(probe), 0, 0, 300, 300, 0, 0, 0);
    XReparentWindow(probe, b->windowId, frame, 5, 20);
    XSync(probe, False);
    ASSERT_EQ(WindowFind("Efis Skyvane Demo", &id), WINDOW_OK);
    EXPECT_EQ(id, b->windowId);
    XCloseDisplay(probe);
}

TEST_F(WindowTest, MovesRelativeToAReferenceAndRaises) {
    auto form = Open("Bezel");
    auto disp = Open("Velvix");
    ASSERT_TRUE(form && disp);
    // A reference of 0 makes the offsets absolute, so the window lands at 100,50.
    ASSERT_EQ(WindowMove(form->windowId, 0, 100, 50, false), WINDOW_OK);
    int32_t x = 0, y = 0;
    ASSERT_EQ(WindowPosition(form->windowId, &x, &y), WINDOW_OK);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);

    // The display goes to the bezel's screen opening, below the bezel, then on top of it.
    Display* probe = XOpenDisplay(nullptr);
    ASSERT_NE(probe, nullptr);
    // Lowering disp first gives the raise flag something to prove: without a raise, the bezel
    // stays topmost.
    XLowerWindow(probe, disp->windowId);
    XSync(probe, False);
    // The offsets are added to the reference's position: 100 + 78 = 178 and 50 + 22 = 72.
    ASSERT_EQ(WindowMove(disp->windowId, form->windowId, 78, 22, false), WINDOW_OK);
    ASSERT_EQ(WindowPosition(disp->windowId, &x, &y), WINDOW_OK);
    EXPECT_EQ(x, 178);
    EXPECT_EQ(y, 72);
    EXPECT_EQ(TopmostWindow(probe), form->windowId);
    ASSERT_EQ(WindowMove(disp->windowId, form->windowId, 78, 22, true), WINDOW_OK);
    EXPECT_EQ(TopmostWindow(probe), disp->windowId);
    XWindowAttributes attr;
    ASSERT_TRUE(XGetWindowAttributes(probe, disp->windowId, &attr));
    // Only the position changes, so the width given by Open stays.
    EXPECT_EQ(attr.width, 200);  // size kept
    XCloseDisplay(probe);
}

TEST_F(WindowTest, VanishedWindowGivesErrorCodes) {
    auto form = Open("Bezel");
    auto disp = Open("Velvix");
    ASSERT_TRUE(form && disp);
    // Both ids are kept as plain numbers, so the calls below can use them after their windows are
    // gone.
    const TWindowId id = disp->windowId, formId = form->windowId;
    EXPECT_EQ(WindowExists(id), 1);
    // Id 0 counts as not existing.
    EXPECT_EQ(WindowExists(0), 0);
    disp.reset();  // the display program closes its window

    // Gathers trace output during the failing calls, so the end of the test can check that nothing
    // was reported.
    auto capture = std::make_unique<TTraceCapture>();
    EXPECT_EQ(WindowExists(id), 0);
    EXPECT_EQ(WindowSendChar(id, KeySoft1), WINDOW_ERR_GONE);
    EXPECT_EQ(WindowSendClose(id), WINDOW_ERR_GONE);
    EXPECT_EQ(WindowMove(id, 0, 10, 10, true), WINDOW_ERR_GONE);
    int32_t x, y;
    EXPECT_EQ(WindowPosition(id, &x, &y), WINDOW_ERR_GONE);
    TWindowId found;
    EXPECT_EQ(WindowFind("Velvix", &found), WINDOW_ERR_NOT_FOUND);
    form.reset();
    EXPECT_EQ(WindowMove(id, formId, 78, 22, false), WINDOW_ERR_GONE);  // reference gone too
    capture.reset();
    EXPECT_EQ(Traced, "");  // trapped errors are answers, not reports
}

// The watch: nothing to ask again while nothing changes, then each kind of change once the
// server has told it (the focus too, without a manager).
TEST_F(WindowTest, WatchTellsWhatChanged) {
    auto form = Open("Bezel");
    auto disp = Open("Velvix");
    ASSERT_TRUE(form && disp);
    EXPECT_EQ(WindowSeen(), WINDOW_SEEN_ALL);  // nothing watched yet
    ASSERT_EQ(WindowWatch(disp->windowId), WINDOW_OK);
    EXPECT_EQ(WindowSeen(), WINDOW_SEEN_ALL);  // the first look asks everything
    int seen = 0;
    // Polls WindowSeen up to 200 times, 10 ms apart (about two seconds), ORing each answer into
    // seen until a bit of what appears. seen is then cleared, so each check starts empty.
    auto saw = [&](int what) {
        for (int i = 0; i < 200 && !((seen |= WindowSeen()) & what); ++i) usleep(10000);
        const bool ok = (seen & what) != 0;
        seen = 0;
        return ok;
    };
    // Waits 100 ms so late events from opening the windows have time to arrive before the quiet
    // check.
    usleep(100000);
    EXPECT_EQ(WindowSeen(), 0) << "nothing changed";
    Display* probe = XOpenDisplay(nullptr);
    ASSERT_NE(probe, nullptr);
    // Focus is set from a separate connection. XSync makes the server apply it before polling
    // starts.
    XSetInputFocus(probe, disp->windowId, RevertToNone, CurrentTime);
    XSync(probe, False);
    EXPECT_TRUE(saw(WINDOW_SEEN_FOREGROUND)) << "the focus came";
    XCloseDisplay(probe);
    // Moving and raising the bezel changes the stacking order.
    ASSERT_EQ(WindowMove(form->windowId, 0, 30, 40, true), WINDOW_OK);
    // The move's own reply brought its event along: gathered without reading, not yet taken.
    EXPECT_TRUE(WindowGather(false) & WINDOW_SEEN_ORDER);
    EXPECT_TRUE(saw(WINDOW_SEEN_ORDER));
    // Opening a further window is reported as a change to the set of windows, and other stays open
    // until the test ends.
    auto other = Open("Other");
    EXPECT_TRUE(saw(WINDOW_SEEN_WINDOWS)) << "a new window";
    disp.reset();
    EXPECT_TRUE(saw(WINDOW_SEEN_WINDOWS)) << "the watched window ended";
}

// One window taken into another at a place of it: shown there, found by its caption, above
// its parent; taken in once only; given back to the root hidden, alive.
TEST_F(WindowTest, EmbedsOneWindowInAnother) {
    auto form = Open("Bezel");
    auto disp = Open("Velvix");
    ASSERT_TRUE(form && disp);
    const TWindowId id = disp->windowId, parent = form->windowId;
    // The parent is placed at 100,50 so the embedded child's position can be worked out below.
    ASSERT_EQ(WindowMove(parent, 0, 100, 50, false), WINDOW_OK);
    // WindowEmbed answers 1 when it reparents, and 0 when the window already sits at that place in
    // that parent.
    EXPECT_EQ(WindowEmbed(id, parent, 7, 9), 1);
    EXPECT_EQ(WindowEmbed(id, parent, 7, 9), 0) << "in place already";
    Display* probe = XOpenDisplay(nullptr);
    ASSERT_NE(probe, nullptr);
    // Asks the server for id's parent through the probe. The child list is freed at once, and up
    // stays 0 if the query fails.
    auto parentOf = [&] {
        Window root, up = 0, *children = nullptr;
        unsigned int n = 0;
        XQueryTree(probe, id, &root, &up, &children, &n);
        if (children) XFree(children);
        return up;
    };
    XWindowAttributes attr;
    EXPECT_EQ(parentOf(), parent);
    ASSERT_TRUE(XGetWindowAttributes(probe, id, &attr));
    EXPECT_EQ(attr.map_state, IsViewable);
    int32_t x = 0, y = 0;
    ASSERT_EQ(WindowPosition(id, &x, &y), WINDOW_OK);
    // The position is reported in root terms: the parent's 100,50 plus the offset 7,9 gives
    // 107,59.
    EXPECT_EQ(x, 107);
    EXPECT_EQ(y, 59);
    TWindowId found = 0;
    EXPECT_EQ(WindowFind("Velvix", &found), WINDOW_OK);
    EXPECT_EQ(found, id);
    // The child stacks above its parent, and the test is one-way: the parent is not above the
    // child.
    EXPECT_EQ(WindowIsAbove(id, parent), 1);
    EXPECT_EQ(WindowIsAbove(parent, id), 0);

    EXPECT_EQ(WindowRelease(id), WINDOW_OK);
    // Release hands the window back to the root, and the next check finds it unmapped.
    EXPECT_EQ(parentOf(), DefaultRootWindow(probe));
    ASSERT_TRUE(XGetWindowAttributes(probe, id, &attr));
    EXPECT_EQ(attr.map_state, IsUnmapped);
    XCloseDisplay(probe);
    disp.reset();
    // Once the child's display is destroyed, embedding reports the window as gone.
    EXPECT_EQ(WindowEmbed(id, parent, 7, 9), WINDOW_ERR_GONE);
    // A window cannot be embedded into itself.
    EXPECT_EQ(WindowEmbed(parent, parent, 0, 0), WINDOW_ERR_ARGS);
}
