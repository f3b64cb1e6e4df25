/*
 * Tests for the heading tape, heading and course bugs, HSI strips, radio box, autopilot box, 3-D
 * path boxes and input warning. Each test sets shared globals, calls a drawing routine, then reads
 * pixels back from an 800 x 480 draw buffer. NavWindow owns that buffer and supplies the pixel
 * counters and the digit and tick recognizers. NavTest runs with no measured-values block
 * (AverReader null). NavBlockTest also derives from AverBlockTest, so it can write channel values
 * through writer and make them visible with Tick before drawing. Every SetUp resets state with
 * ResetNavState and points MainWindow at the fixture's buffer, and every TearDown clears that
 * pointer again.
 */
#include "flighthsi.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "aver_block.h"
#include "averdata.h"
#include "chandesc.h"
#include "configmanager.h"
#include "fgbitmap.h"
#include "fgdrawbuffer.h"
#include "fgfontmanager.h"
#include "fgwindow.h"
#include "page_assets.h"
#include "refresh.h"
#include "refreshlinks.h"
#include "settingvars.h"
#include "shellhooks.h"
#include "shellstate.h"

namespace {

// Background colour of every cleared buffer; the CountNot checks treat any pixel not equal to it
// as drawn, so it differs from each colour below.
constexpr FGPixel Bg = 0x203040;
constexpr FGPixel White = 0xFFFFFF, Black = 0x000000;
constexpr FGPixel NavGreen = 0x00C800, GpsBlue = 0x96CDFF, Magenta = 0xF000F0;
constexpr FGPixel Yellow = 0xFCE000, Red = 0xF20000, BoxGreen = 0x00F800, XpdrRed = 0xF80000;
// Buffer size. At indexes y * W + x, so every buffer read through these helpers must be exactly W
// pixels wide.
constexpr int W = 800, H = 480;

// Time source for the heading grace timer: ResetNavState points HeadingGraceClock at FakeClock, so
// a test moves time only by assigning FakeClockMs (30000 vs 30001 in HeadingSourceBoxStates).
uint32_t FakeClockMs = 0;
uint32_t FakeClock() { return FakeClockMs; }

// Puts every global the drawing code reads back to a known state; the globals outlive each test,
// so each fixture calls this in SetUp before anything is drawn.
void ResetNavState() {
    RefreshValues = {};
    TRefreshValues& r = RefreshValues;
    // After the zeroing above, these fields get -9999, which the tests read as no value: the NAV
    // strip shows "NAV - NO DATA", and a GPS distance of -9999 is the "none" case.
    for (int32_t* v : {&r.navObs, &r.navFrom, &r.navTo, &r.navGsiValid, &r.navValid, &r.navGsiDef, &r.navCdiDef,
                       &r.navBta, &r.navBts, &r.navFreqS, &r.navFreqA, &r.gpsGroundSpeed, &r.gpsTrack, &r.gpsAlt,
                       &r.gpsDistance, &r.gpsCdi})
        *v = -9999;
    std::strcpy(r.navTitle, "VOR");
    DisplaySetting = {};
    ViewSetting = {};
    UnitsSetting = {};
    CommRuntime = {};
    XpdrRuntime = {};
    CompassSetting = {};
    for (TDevicePort& p : DevicePort) p = {};
    FlightHeading = {0, 0};
    FlightNavLinks = {0, 0, 0, 1};
    AutopilotActive = 0;
    PathStep = 0;
    TerrainViewOn = 0;
    ScreenType = ScreenFlight;
    StripIndex = 0;
    // The grace state is reset and the fake clock zeroed before the clock hook is installed, so a
    // test starts at time 0 with no grace latched.
    ResetHeadingGrace();
    FakeClockMs = 0;
    HeadingGraceClock = FakeClock;
}

// The draw buffer plus read-only pixel queries; both fixtures inherit it, so win is also the
// window MainWindow points at.
class NavWindow {
public:
    FGDrawBuffer win{W, H, FG_TYPE_BITMAP, Bg};

    // No bounds check: callers keep x in 0..W-1 and y in 0..H-1.
    FGPixel At(int x, int y) const { return win.pixels[y * W + x]; }
    // Counts pixels of colour c in the half-open rectangle x0 <= x < x1, y0 <= y < y1.
    int Count(int x0, int y0, int x1, int y1, FGPixel c) const {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) n += At(x, y) == c;
        return n;
    }
    // Area minus matches, e.g. a fully drawn 154 x 84 box gives 12936.
    int CountNot(int x0, int y0, int x1, int y1, FGPixel c) const {
        return (x1 - x0) * (y1 - y0) - Count(x0, y0, x1, y1, c);
    }
    // Columns of row y in x0..x1 holding colour c.
    std::vector<int> Columns(int y, int x0, int x1, FGPixel c) const {
        std::vector<int> cols;
        for (int x = x0; x < x1; x++)
            if (At(x, y) == c) cols.push_back(x);
        return cols;
    }
    // Mean row of colour c in column x (-1 when none).
    int MeanRow(int x, int y0, int y1, FGPixel c) const {
        int sum = 0, n = 0;
        for (int y = y0; y < y1; ++y)
            if (At(x, y) == c) sum += y, ++n;
        // Integer division truncates toward zero; the -1 result cannot collide with a real row.
        return n ? sum / n : -1;
    }
    // Mean column of colour c in row y (-1 when none).
    int Centre(int y, int x0, int x1, FGPixel c) const {
        // For example, matches at columns 556..560 give (556 + ... + 560) / 5 = 558.
        const std::vector<int> cols = Columns(y, x0, x1, c);
        if (cols.empty()) return -1;
        long sum = 0;
        for (int x : cols) sum += x;
        return static_cast<int>(sum / static_cast<long>(cols.size()));
    }
    void Clear() { win.clear(Bg); }
    void SaveBmp(const char* name) { SavePageSnapshot(win, name); }
    // The heading shown by the three digits of the heading window: each cell
    // is matched against the ten digit cells of the heading-digit picture.
    int HeadingDigits(int digitX) const {
        FGBitmap* pic = MainPictures[PicStovky];
        int value = 0;
        // i runs from 2 down, so the hundreds digit is read first and value builds as value * 10 +
        // digit.
        for (int i = 2; i >= 0; --i) {
            int best = -1;
            // Stops at the first digit whose inked pixels all match; a cell that matches none
            // makes the whole result -1.
            for (int k = 0; k <= 9 && best < 0; ++k) {
                bool same = true;
                int inked = 0;
                for (int y = 0; y < 32 && same; ++y)
                    for (int x = 0; x < 14 && same; ++x) {
                        const FGPixel p = pic->pixels[(1252 - 112 * k + y) * pic->width + x];
                        if (p == PageKeyColour) continue;
                        ++inked;
                        same = At(digitX - 16 * i + x, 1 + y) == p;
                    }
                // Requiring inked pixels keeps a cell made only of key colour from matching every
                // window.
                if (same && inked > 0) best = k;
            }
            if (best < 0) return -1;
            value = value * 10 + best;
        }
        return value;
    }

    // Columns of the 10-degree ticks of the tape outside the heading window
    // (their top rows, which the 5-degree ticks do not reach).
    std::set<int> MajorTicks(int x0, int x1, int windowX) const {
        std::set<int> ticks;
        for (int x = x0; x < x1; ++x) {
            if (x >= windowX && x < windowX + 75) continue;
            if (At(x, 5 + 29) == White && At(x - 1, 5 + 29) != White) ticks.insert(x);
        }
        return ticks;
    }
    // Predicts the same set at 8 px per degree from the lubber column. For heading 90 with centre
    // 398, d = 100 lands at 398 + 80 = 478. d runs from -60 to 420 so ticks either side of the
    // 0/360 wrap are covered. Ticks within 1 px of the left end, 2 px of the right end, or from
    // windowX - 1 through the window are dropped.
    std::set<int> ExpectedTicks(int headingDeg, int centre, int x0, int x1, int windowX) const {
        std::set<int> ticks;
        for (int d = -60; d <= 420; d += 10) {
            const int x = centre + 8 * (d - headingDeg);
            if (x > x0 + 1 && x < x1 - 2 && (x < windowX - 1 || x >= windowX + 75)) ticks.insert(x);
        }
        return ticks;
    }
};

// Fixture for the drawing routines alone, with no channel block behind them.
class NavTest : public ::testing::Test, public NavWindow {
protected:
    // Page assets are loaded once per suite and freed after its last test; the tests read
    // MainPictures for reference pixels.
    static void SetUpTestSuite() { LoadPageAssets(); }
    static void TearDownTestSuite() { FreeMainPictures(); }
    void SetUp() override {
        // A missing compass picture fails SetUp and stops the test before any drawing.
        ASSERT_NE(MainPictures[PicKompas], nullptr);
        ResetNavState();
        AverReader = nullptr;
        // The drawing routines that take no window draw into MainWindow, so this makes them draw
        // into win.
        MainWindow = &win;
    }
    // Both hooks point at fixture or file objects, so they are cleared once the test ends.
    void TearDown() override {
        MainWindow = nullptr;
        HeadingGraceClock = nullptr;
    }

};

// ---- with the measured-values block ----

class NavBlockTest : public AverBlockTest, public NavWindow {
protected:
    static void SetUpTestSuite() { LoadPageAssets(); }
    static void TearDownTestSuite() { FreeMainPictures(); }
    // The base SetUp runs first, so aver and writer exist before the state is reset and the
    // display channels are subscribed.
    void SetUp() override {
        AverBlockTest::SetUp();
        ResetNavState();
        SubscribeDisplayChannels();
        MainWindow = &win;
    }
    void TearDown() override {
        MainWindow = nullptr;
        HeadingGraceClock = nullptr;
        // The base teardown runs last, the reverse of SetUp.
        AverBlockTest::TearDown();
    }
    // Writes a raw value and requires SetVal to return a non-negative result.
    void Put(uint32_t id, int32_t v) { ASSERT_GE(writer->SetVal(id, v), 0); }
    // An angle in tenths of a degree, whatever the channel's stored type.
    void PutAngle(uint32_t id, int32_t tenths) { ASSERT_GE(writer->SetVal(id, tenths / 10.0f), 0); }
    // Advances aver three ticks; the tests call it after each batch of writes and before drawing.
    void Tick() {
        for (int i = 0; i < 3; ++i) aver->Tick();
    }
};

// ---- heading tape ----

TEST_F(NavTest, HeadingTapeShowsTheHeadingUnderTheLubberLine) {
    // On the full page the lubber digits end at 408, the tape centre is 398 and the heading window
    // starts at 362.
    for (int deg : {90, 275, 0, 359}) {
        Clear();
        DrawHeadingTape(deg * 10);
        EXPECT_EQ(HeadingDigits(408), deg) << deg;
        EXPECT_EQ(MajorTicks(12, 788, 362), ExpectedTicks(deg, 398, 12, 788, 362)) << deg;
    }
    // The split page shrinks the tape: digits at 268, centre 259, window at 222, and the tape ends
    // by 551.
    ScreenType = ScreenFlightNav;
    Clear();
    DrawHeadingTape(2750);
    EXPECT_EQ(HeadingDigits(268), 275);
    EXPECT_EQ(MajorTicks(7, 551, 222), ExpectedTicks(275, 259, 7, 551, 222));
    // 240 x 60 = 14400 background pixels, so nothing is drawn right of x 560 in the top 60 rows.
    EXPECT_EQ(Count(560, 0, 800, 60, Bg), 240 * 60) << "the split tape stays left of the strip";
}

TEST_F(NavTest, HeadingRoundsToWholeDegreesAndWraps) {
    DrawHeadingTape(3596);   // 359.6 rounds to 360, shown as 000
    EXPECT_EQ(HeadingDigits(408), 0);
    Clear();
    DrawHeadingTape(-900);   // brought into 0..3599
    EXPECT_EQ(HeadingDigits(408), 270);
    Clear();
    DrawHeadingTape(3594);
    EXPECT_EQ(HeadingDigits(408), 359);
}

TEST_F(NavTest, HeadingBugSitsAtItsBearingAndStopsAtTheLimit) {
    DisplaySetting.hdgBugOn = 1;
    DisplaySetting.hdgBug = 20;          // 20 degrees right of 0: 160 px
    DrawHeadingBugs(0);
    // At 8 px per degree, 20 degrees is 160 px right of the lubber column 398, i.e. 558.
    EXPECT_EQ(Centre(42, 0, W, Magenta), 398 + 160);
    Clear();
    DisplaySetting.hdgBug = 170;         // beyond the tape: at the right limit
    DrawHeadingBugs(0);
    // 785 is the right stop for a bug beyond the tape's reach.
    EXPECT_EQ(Centre(42, 0, W, Magenta), 785);
    Clear();
    DisplaySetting.hdgBug = -10;         // sign dropped: 10 degrees right
    DrawHeadingBugs(3500);               // heading 350: the short way, 20 degrees
    EXPECT_EQ(Centre(42, 0, W, Magenta), 398 + 160);
    Clear();
    DisplaySetting.hdgBugOn = 0;
    DrawHeadingBugs(0);
    EXPECT_EQ(Count(0, 0, W, H, Magenta), 0);
}

TEST_F(NavBlockTest, CourseMarkerFollowsTheNavigationSource) {
    DisplaySetting.bugsShown = 1;
    PutAngle(echNavObs, 300);            // 30 degrees: 240 px right
    PutAngle(echGPSBtw, 3300);           // 330 degrees: 240 px left
    Tick();
    // navSource 1 draws a green course marker, found in row 50.
    ViewSetting.navSource = 1;
    DrawHeadingBugs(0);
    EXPECT_EQ(Centre(50, 0, W, NavGreen), 398 + 240);
    Clear();
    ViewSetting.navSource = 2;
    DrawHeadingBugs(0);
    // navSource 2 draws a blue marker from the GPS bearing: 330 degrees is 30 degrees left of 0,
    // 240 px.
    EXPECT_EQ(Centre(50, 0, W, GpsBlue), 398 - 240);
    EXPECT_EQ(Count(0, 0, W, H, NavGreen), 0);
    Clear();
    ViewSetting.navSource = 3;           // APR: no marker
    DrawHeadingBugs(0);
    EXPECT_EQ(Count(0, 0, W, H, NavGreen), 0);
    ViewSetting.navSource = 1;
    DisplaySetting.bugsShown = 0;        // target switch off
    DrawHeadingBugs(0);
    EXPECT_EQ(Count(0, 0, W, H, NavGreen), 0);
}

TEST_F(NavTest, HeadingSourceBoxWithoutTheBlockSaysError) {
    // The first field is the missing flag (FlightHeading.missing elsewhere). Without the block a
    // missing heading shows the red box at once.
    FlightHeading = {1, 0};
    DrawHeadingTape(0);
    EXPECT_GT(Count(410, 28, 480, 50, Red), 100);
    Clear();
    // The second field makes the heading come from the track, and the box turns blue instead of
    // red.
    FlightHeading = {0, 1};
    DrawHeadingTape(0);
    EXPECT_EQ(Count(410, 28, 480, 50, Red), 0);
    EXPECT_GT(Count(423, 25, 470, 45, GpsBlue), 100);
}

TEST_F(NavTest, AutopilotBoxAndSourceLabel) {
    // Drawn with the autopilot off and navSource 0, so neither the box nor a label may appear.
    DrawAutopilotBox(&win);
    DrawHsiSourceLabel(&win);
    EXPECT_EQ(Count(0, 400, W, H, BoxGreen), 0) << "autopilot off, no source";
    AutopilotActive = 1;
    DrawAutopilotBox(&win);
    EXPECT_GT(Count(5, 440, 9, 450, BoxGreen), 20) << "at x 5 without a source";
    for (int source : {1, 2, 3}) {
        ViewSetting.navSource = source;
        Clear();
        DrawAutopilotBox(&win);
        // Row 445 crosses both the autopilot box and the source label; the box is taken first and
        // the label after a clear.
        const std::vector<int> box = Columns(445, 0, W, BoxGreen);
        Clear();
        DrawHsiSourceLabel(&win);
        const std::vector<int> label = Columns(445, 0, W, BoxGreen);
        ASSERT_FALSE(box.empty());
        ASSERT_FALSE(label.empty());
        EXPECT_GE(box.front(), 85) << "from x 85 beside the source label";
        EXPECT_GT(box.front(), label.back()) << "never under the label";
        EXPECT_EQ(label.front(), 5);
    }
    Clear();
    // An autopilot mode of 4 combined with no source draws neither item, even while
    // AutopilotActive is 1.
    FlightNavLinks.autopilotMode = 4;    // no such mode: nothing
    ViewSetting.navSource = 0;
    DrawAutopilotBox(&win);
    DrawHsiSourceLabel(&win);
    EXPECT_EQ(Count(0, 400, W, H, BoxGreen), 0);
    AutopilotActive = 0;
}

// ---- radio box ----

TEST_F(NavTest, RadioBoxRowsByThePresentDevices) {
    // With no device present the function draws nothing at all.
    DrawRadioBox(true);
    EXPECT_EQ(CountNot(0, 0, W, H, Bg), 0) << "neither device: nothing, not even the box";

    // A flags value of 0x80 on these ports is what makes the radio box draw a row for that device.
    DevicePort[6].flags = 0x80;   // COMM
    DevicePort[7].flags = 0x80;   // transponder
    CommRuntime.active = 118250000;
    CommRuntime.standby = 121500000;
    CommRuntime.memoryIndex = 2;
    XpdrRuntime.squawk = 0x7000;
    DrawRadioBox(true);
    // 154 x 84 = 12936 drawn pixels, so the box fills its rectangle with no background gaps.
    EXPECT_EQ(CountNot(170, 320, 324, 404, Bg), 154 * 84) << "two-row box at (170, 320)";
    EXPECT_EQ(CountNot(0, 0, 170, H, Bg), 0);
    EXPECT_GT(Count(270, 344, 330, 362, Black), 30) << "memory channel, white on black";
    EXPECT_GT(Count(270, 364, 330, 380, Black), 30) << "transponder mode, white on black";

    Clear();
    FlightNavLinks.xpdrModeChoosing = 1;
    DevicePort[6].flags = 0;
    DrawRadioBox(false);
    // With only the transponder the box is one row, 154 x 49, and the area above it stays empty.
    EXPECT_EQ(CountNot(110, 358, 264, 407, Bg), 154 * 49) << "one-row box at (110, 358)";
    EXPECT_EQ(CountNot(110, 320, 264, 357, Bg), 0);
    EXPECT_GT(Count(210, 365, 264, 385, XpdrRed), 30) << "mode on red while being chosen";

    Clear();
    DevicePort[6].flags = 0x80;
    DevicePort[7].flags = 0;
    CommRuntime.memoryIndex = 255;   // no memory channel
    DrawRadioBox(false);
    EXPECT_EQ(Count(205, 380, 262, 400, Black), 0) << "no channel box";
}

// ---- rotated shapes and the 3-D path ----

TEST_F(NavTest, RotatedShapes) {
    // Angle 0 lays the 40 px bar level: (381, 240) lies inside, while (400, 244) is already
    // outside the 6 px width.
    DrawRotatedBar(400, 240, 0, 40, 6, true, Yellow);
    EXPECT_EQ(At(381, 240), Yellow);
    EXPECT_EQ(At(400, 244), Bg);
    Clear();
    // 90000 is a quarter turn, so the bar stands upright and (400, 259) is inside.
    DrawRotatedBar(400, 240, 90000, 40, 6, true, Yellow);
    EXPECT_EQ(At(400, 259), Yellow);
    EXPECT_EQ(At(410, 240), Bg);
    Clear();
    // 20 x 10 centred on (50, 0), turned a quarter round (0, 0), moved to (300, 200).
    DrawRotatedRect(50, 0, 300, 200, 90000, 20, 10, true, Yellow);
    EXPECT_EQ(At(300, 250), Yellow);
    EXPECT_EQ(At(350, 200), Bg);
}

TEST_F(NavTest, PathBoxesAnimateOnlyWhileEnabled) {
    // With no target, source or bug nothing is drawn and PathStep stays 0.
    Draw3DPath(0, 0, 0, 1000);
    EXPECT_EQ(Count(0, 0, W, H, BoxGreen), 0) << "no target, no source, no bug";
    EXPECT_EQ(PathStep, 0);
    DisplaySetting.bugsShown = 1;
    DisplaySetting.hdgBugOn = 1;
    DisplaySetting.altBug = 10000;   // 1000 m
    Draw3DPath(0, 0, 0, 1000);
    EXPECT_GT(Count(0, 0, W, H, BoxGreen), 100);
    // One drawn frame advances the animation counter by 5.
    EXPECT_EQ(PathStep, 5);
    // Level, on course and height: the nearest box (o = 80, scale 74) is
    // centred on (380, 240); its top edge spans 2 x 800 x 74 / 300 px.
    const std::vector<int> top = Columns(240 - 480 * 74 / 300, 0, W, BoxGreen);
    ASSERT_FALSE(top.empty());
    EXPECT_NEAR(top.front(), 380 - 800 * 74 / 300, 2);
    EXPECT_NEAR(top.back(), 380 + 800 * 74 / 300, 2);
    // 39 more frames make 40 in all; 40 x 5 = 200 wraps the counter to 0.
    for (int i = 1; i < 40; ++i) Draw3DPath(0, 0, 0, 1000);
    EXPECT_EQ(PathStep, 0) << "back to 0 at 200";
    Draw3DPath(0, 0, 0, 1000);
    // A missing heading stops the path from being drawn, and the counter is reset.
    FlightHeading.missing = 1;
    Draw3DPath(0, 0, 0, 1000);
    EXPECT_EQ(PathStep, 0) << "the counter returns to 0 whenever the path is not drawn";
}

TEST_F(NavTest, PathTargetKeepsThreeHundredMetresOverTheTerrain) {
    DisplaySetting.bugsShown = 1;
    DisplaySetting.hdgBugOn = 1;
    DisplaySetting.altBug = 0;
    TerrainViewOn = 1;
    FlightNavLinks.terrainElevation = 700;  // metres, as the altitude tape takes it
    Draw3DPath(0, 0, 0, 1000);
    TerrainViewOn = 0;
    FlightNavLinks.terrainElevation = 0;
    // At 1000 m the target (700 + 300 m) is level with the aircraft: the nearest box
    // stands centred on (380, 240) as on an altitude bug at the aircraft's height.
    const std::vector<int> top = Columns(240 - 480 * 74 / 300, 0, W, BoxGreen);
    ASSERT_FALSE(top.empty());
    EXPECT_NEAR(top.front(), 380 - 800 * 74 / 300, 2);
    EXPECT_NEAR(top.back(), 380 + 800 * 74 / 300, 2);
}

TEST_F(NavBlockTest, ApproachSourceFollowsTheObsCourse) {
    DisplaySetting.bugsShown = 1;
    DisplaySetting.altBug = 10000;
    DisplaySetting.hdgBug = 250;
    PutAngle(echNavObs, 100);
    Tick();
    // Resets PathStep and clears before each frame, so every copied frame is taken at the same
    // animation step.
    auto path = [&](int source) {
        ViewSetting.navSource = source;
        PathStep = 0;
        Clear();
        Draw3DPath(0, 0, 0, 1000);
        return std::vector<FGPixel>(win.pixels, win.pixels + W * H);
    };
    const std::vector<FGPixel> vor = path(1);
    // The approach source draws exactly the VOR frame, because both follow the OBS course of 10
    // degrees.
    EXPECT_EQ(path(3), vor);
    DisplaySetting.hdgBugOn = 1;
    // Source 0 with the heading bug on steers by hdgBug (25 degrees) instead, so the frame
    // differs.
    EXPECT_NE(path(0), vor) << "without a source the path follows the heading bug";
    ViewSetting.navSource = 3;
    Clear();
    DrawHeadingBugs(0);
    EXPECT_EQ(Count(0, 46, W, 60, NavGreen) + Count(0, 46, W, 60, GpsBlue), 0) << "no course marker for APR";
    DrawHsiSourceLabel(&win);
    EXPECT_GT(Count(5, 440, 40, 455, BoxGreen), 50);
    PathStep = INT32_MAX;           // a counter out of its range starts again
    Draw3DPath(0, 0, 0, 1000);
    EXPECT_EQ(PathStep, 5);
    ViewSetting.navSource = 2;      // no bearing to the waypoint: no path, the counter restarts
    Clear();
    Draw3DPath(0, 0, 0, 1000);
    EXPECT_EQ(Count(0, 0, W, H, BoxGreen), 0);
    EXPECT_EQ(PathStep, 0);
    ViewSetting.navSource = 1;
    PathStep = INT32_MAX;           // a counter out of its range starts again
    Draw3DPath(0, 0, 0, 1000);
    EXPECT_EQ(PathStep, 5);
}

TEST_F(NavTest, NegativeFrequencyShowsNoValue) {
    DevicePort[6].flags = 0x80;
    // A negative active frequency is drawn and compared below with a frequency of 0 drawn into a
    // second buffer.
    CommRuntime.active = -5;
    CommRuntime.standby = 121500000;
    CommRuntime.memoryIndex = 255;
    DrawRadioBox(true);
    // MainWindow is switched to ref for the reference draw and restored before ref goes out of
    // scope.
    FGDrawBuffer ref{W, H, FG_TYPE_BITMAP, Bg};
    MainWindow = &ref;
    CommRuntime.active = 0;
    DrawRadioBox(true);
    MainWindow = &win;
    int differ = 0;
    for (int i = 0; i < W * H; ++i) differ += win.pixels[i] != ref.pixels[i];
    EXPECT_GT(differ, 20) << "\"- - -\" instead of a garbled number";
}

// ---- HSI strip without the block ----

TEST_F(NavTest, NavStripTitleStatesAndPlaceholders) {
    ScreenType = ScreenFlightNav;
    StripIndex = 1;
    DrawHsiStrip();
    EXPECT_STREQ(NavStripItems[NavTitle].text, "NAV - NO DATA");
    // The pixel at (600, 1) shows the title colour: red with no data, yellow when not active,
    // green when valid.
    EXPECT_EQ(At(600, 1), Red);
    EXPECT_STREQ(NavStripItems[NavIdent].text, "- - -");
    EXPECT_STREQ(NavStripItems[NavFreqA].text, "- - -");
    EXPECT_EQ(NavStripItems[NavCrs].value, ItemNoValue);
    EXPECT_STREQ(NavStripItems[NavCrs].text, "- - -");
    EXPECT_GT(Count(740, 170, 790, 190, Red), 100) << "\" NAV \" flag";

    RefreshValues.navValid = 0;
    DrawHsiStrip();
    EXPECT_STREQ(NavStripItems[NavTitle].text, "NAV - NO ACTIVE");
    EXPECT_EQ(At(600, 1), Yellow);

    RefreshValues.navValid = 1;
    // navObs 1234 tenths is shown as course 123, and navFreqA 11390 as "113.90"; a navFreqS of -1
    // shows dashes.
    RefreshValues.navObs = 1234;
    RefreshValues.navFreqA = 11390;
    RefreshValues.navFreqS = -1;
    std::strcpy(RefreshValues.navIdent, "OKL");
    DrawHsiStrip();
    EXPECT_STREQ(NavStripItems[NavTitle].text, "VOR");
    EXPECT_EQ(At(600, 1), NavGreen);
    EXPECT_EQ(NavStripItems[NavCrs].value, 123);
    EXPECT_STREQ(NavStripItems[NavFreqA].text, "113.90");
    EXPECT_STREQ(NavStripItems[NavFreqS].text, "- - -");
    EXPECT_STREQ(NavStripItems[NavIdent].text, "OKL");
    // Nothing sets a heading in this test, so the strip shows "000".
    EXPECT_STREQ(NavStripItems[NavHeading].text, "000");
    EXPECT_EQ(At(558, 300), Black) << "strip filled black from x 558";
}

TEST_F(NavTest, CdiDeflectionMovesTheBarAcrossTheCourse) {
    ScreenType = ScreenFlightNav;
    StripIndex = 1;
    RefreshValues.navValid = 1;
    RefreshValues.navObs = 0;   // course straight up at heading 0
    for (int def : {0, 25, 50, -50, 100, -300}) {
        RefreshValues.navCdiDef = def;
        Clear();
        DrawHsiStrip();
        // def * 400 / 1000 limited to +-40 px: 25 gives 10, 50 gives 20, 100 gives 40, and -300
        // gives -120, limited to -40.
        const int expected = std::max(-40, std::min(40, def * 400 / 1000));
        EXPECT_NEAR(Centre(290, 560, 800, NavGreen), 670 + expected, 1) << def;
        EXPECT_EQ(Count(740, 170, 790, 190, Red), 0);
    }
    // Course 090: the bar lies across the card, moved down for a positive value.
    RefreshValues.navObs = 900;
    RefreshValues.navCdiDef = 50;
    Clear();
    DrawHsiStrip();
    // 310 is the card's centre row, so a deflection of 50 moves the bar 20 px down.
    EXPECT_NEAR(MeanRow(650, 250, 370, NavGreen), 310 + 20, 1);
}

TEST_F(NavBlockTest, CardTurnsWithTheHeadingFromTheTrack) {
    ScreenType = ScreenFlightGps;
    StripIndex = 2;
    FlightHeading.fromTrack = 1;
    // Card label j (0 N, 3 E, 9 W) centred on (cx, cy)?
    FGBitmap* labels = MainPictures[PicStupniceHsi];
    ASSERT_NE(labels, nullptr);
    auto labelAt = [&](int j, int cx, int cy) {
        int inked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) {
                const FGPixel p = labels->pixels[(28 * j + 3 + y) * labels->width + x];
                if (p == labels->get_colorkey()) continue;
                ++inked;
                if (At(cx - 16 + x, cy - 8 + y) != p) return false;
            }
        // More than 10 inked pixels must match, so a label that is nearly empty does not pass.
        return inked > 10;
    };
    PutAngle(echGPSTrk, 0);
    PutAngle(echInercialAzimut, 1800);   // not the card's heading: the track is
    Tick();
    DrawHsiStrip();
    // The card is centred on (670, 310): N sits 67 px above the centre and W 67 px left of it.
    EXPECT_TRUE(labelAt(0, 670, 243)) << "N at the top at heading 000";
    EXPECT_TRUE(labelAt(9, 603, 310)) << "W on the left";
    EXPECT_STREQ(GpsStripItems[GpsHeading].text, "000");
    // A track of 090 turns the card so E comes to the top and N to the left.
    PutAngle(echGPSTrk, 900);
    Tick();
    Clear();
    DrawHsiStrip();
    EXPECT_TRUE(labelAt(3, 670, 243)) << "E at the top at heading 090";
    EXPECT_TRUE(labelAt(0, 603, 310)) << "N on the left";
    EXPECT_FALSE(labelAt(0, 670, 243));
    EXPECT_STREQ(GpsStripItems[GpsHeading].text, "090");
    // With fromTrack off the card follows the inertial azimuth of 180, so S is at the top.
    FlightHeading.fromTrack = 0;
    Clear();
    DrawHsiStrip();
    EXPECT_TRUE(labelAt(6, 670, 243)) << "S at the top at azimuth 180";
    EXPECT_STREQ(GpsStripItems[GpsHeading].text, "180");
    PutAngle(echInercialAzimut, 2186);   // 218.6: read as the tape rounds it
    Tick();
    DrawHsiStrip();
    EXPECT_STREQ(GpsStripItems[GpsHeading].text, "219");
}

// Draws three whole frames, writes each to a bitmap for inspection, and checks a few values from
// them.
TEST_F(NavBlockTest, SnapshotOfTheStrips) {
    // A full split frame: tape, NAV strip with its rows, radio box, labels.
    ScreenType = ScreenFlightNav;
    StripIndex = 1;
    DisplaySetting.hdgBugOn = DisplaySetting.bugsShown = 1;
    DisplaySetting.hdgBug = 300;
    ViewSetting.navSource = 1;
    AutopilotActive = 1;
    FlightNavLinks.autopilotMode = 2;
    RefreshValues.navValid = 1;
    RefreshValues.navObs = 2850;
    RefreshValues.navCdiDef = 30;
    RefreshValues.navTo = 1;
    RefreshValues.navBta = 3100;
    RefreshValues.navBts = 1200;
    RefreshValues.navFreqA = 11390;
    RefreshValues.navFreqS = 11670;
    std::strcpy(RefreshValues.navIdent, "OKL");
    DevicePort[6].flags = DevicePort[7].flags = 0x80;
    CommRuntime.active = 118250000;
    CommRuntime.standby = 121500000;
    CommRuntime.memoryIndex = 2;
    XpdrRuntime.squawk = 0x7000;
    XpdrRuntime.mode = 1;
    FlightHeading.fromTrack = 1;
    PutAngle(echGPSTrk, 2750);
    PutAngle(echNavObs, 2850);
    Tick();
    DrawHeadingTape(2750);
    DrawHsiStrip();
    DrawRadioBox(false);
    DrawAutopilotBox(&win);
    DrawHsiSourceLabel(&win);
    DrawStripItems(NavStripItems, NavTitle, NavStripRows - 1);
    SaveBmp("flighthsi_nav.bmp");
    EXPECT_EQ(HeadingDigits(268), 275);

    Clear();
    ScreenType = ScreenFlightGps;
    StripIndex = 2;
    ViewSetting.navSource = 2;
    // 0x103 passes as a valid fix here, while 0x003 gives "GPS - NO VALID" in
    // GpsScaleFollowsTheDistance, so the 0x100 bit decides.
    Put(echGPSValid, 0x103);
    PutAngle(echGPSCrs, 2600);
    PutAngle(echGPSBtw, 2500);
    Tick();
    RefreshValues.gpsCdi = 5;
    RefreshValues.gpsTrack = 2750;
    RefreshValues.gpsDistance = 2500;
    RefreshValues.gpsAlt = 1200;
    RefreshValues.gpsGroundSpeed = 2000;
    std::strcpy(RefreshValues.gpsIdent, "LKPR");
    DrawHeadingTape(2750);
    DrawHsiStrip();
    DrawStripItems(GpsStripItems, GpsTitle, GpsStripRows - 1);
    SaveBmp("flighthsi_gps.bmp");
    EXPECT_STREQ(GpsStripItems[GpsTitle].text, "GPS");
    // Course and bearing in tenths are shown as whole degrees: 2600 gives 260 and 2500 gives 250.
    EXPECT_EQ(GpsStripItems[GpsCrs].value, 260);
    EXPECT_EQ(GpsStripItems[GpsBrg].value, 250);

    // The full-width page: tape with the heading missing, path boxes, radio box,
    // the annunciation without a GPS position, the autopilot box.
    Clear();
    ScreenType = ScreenFlight;
    FlightHeading = {0, 0};
    ViewSetting.navSource = 1;
    PutAngle(echNavObs, 1100);
    Tick();
    DisplaySetting.altBug = 9000;
    // A counter of 60 lies inside its 0..200 cycle, so the frame is drawn mid-animation.
    PathStep = 60;
    Draw3DPath(900, 150, 30, 1000);
    FlightHeading = {1, 0};   // the frame draws heading 0 then
    FakeClockMs = 40000;      // past the compass's grace time: ERR
    DrawHeadingTape(0);
    DrawRadioBox(true);
    DrawInputWarning();
    DrawAutopilotBox(&win);
    DrawHsiSourceLabel(&win);
    SaveBmp("flighthsi_full.bmp");
    EXPECT_GT(Count(0, 60, W, 300, BoxGreen), 100);
    EXPECT_GT(Count(410, 28, 480, 50, Red), 100);
    // A gpsDistance of 2500 hundredths is shown as "25.00".
    EXPECT_STREQ(GpsStripItems[GpsDis].text, "25.00");
    // 1200 * 328 / 100 = 3936.
    EXPECT_EQ(GpsStripItems[GpsAlt].value, 1200 * 328 / 100);
    // 200 * 540 / 1000 = 108.
    EXPECT_EQ(GpsStripItems[GpsGs].value, 200 * 540 / 1000);
    AutopilotActive = 0;
}


// Walks the box through its states: CAL (yellow) while the status value is 0x2000, nothing once
// calibFlags 0x2 is set, CON (orange) up to 30000 ms, then ERR (red).
TEST_F(NavBlockTest, HeadingSourceBoxStates) {
    FlightHeading = {1, 0};
    Put(echInternalInputStatus, 0x2000);   // compass calibrating
    DrawHeadingSourceBox(410, 28, 1, 423, 25, 0);
    EXPECT_GT(Count(410, 28, 480, 50, Yellow), 100) << "CAL";
    Clear();
    CompassSetting.calibFlags = 0x2;      // notice acknowledged: nothing
    DrawHeadingSourceBox(410, 28, 1, 423, 25, 0);
    EXPECT_EQ(CountNot(0, 0, W, H, Bg), 0);
    Put(echInternalInputStatus, 0);
    FakeClockMs = 30000;                   // still within the grace time
    DrawHeadingSourceBox(410, 28, 1, 423, 25, 0);
    EXPECT_GT(Count(410, 28, 480, 50, 0xFF8C00), 100) << "CON";
    Clear();
    FakeClockMs = 30001;
    DrawHeadingSourceBox(410, 28, 1, 423, 25, 0);
    EXPECT_GT(Count(410, 28, 480, 50, Red), 100) << "ERR once the grace is over";
    Clear();
    // After ERR has been shown once, winding the clock back to 0 still shows red.
    FakeClockMs = 0;                       // latched for good
    DrawHeadingSourceBox(410, 28, 1, 423, 25, 0);
    EXPECT_GT(Count(410, 28, 480, 50, Red), 100);
}

TEST_F(NavBlockTest, LocalizerDoublesTheDeviationAndShowsTheGlideslope) {
    ScreenType = ScreenFlightNav;
    StripIndex = 1;
    RefreshValues.navValid = 1;
    RefreshValues.navObs = 0;
    Put(echNavLocDetect, 0);
    Tick();
    DrawHsiStrip();   // the CDI course takes the OBS course
    Put(echNavLocDetect, 1);
    Tick();
    RefreshValues.navCdiDef = 30;          // 30 x 2 x 400 = 24 px
    RefreshValues.navGsiValid = 1;
    RefreshValues.navGsiDef = 7;           // 7 x 142857 / 20000 = 49 -> 41 px down
    DrawHsiStrip();
    // The localizer doubles the deflection: 30 x 2 x 400 / 1000 = 24 px.
    EXPECT_NEAR(Centre(290, 560, 800, NavGreen), 670 + 24, 1);
    EXPECT_NEAR(MeanRow(786, 200, 420, Yellow), 310 + 41, 1);
    EXPECT_EQ(Count(750, 200, 790, 220, Red), 0);

    RefreshValues.navCdiDef = 100;         // 80000: limited to 40 px
    RefreshValues.navGsiValid = 0;
    Clear();
    DrawHsiStrip();
    EXPECT_NEAR(Centre(290, 560, 800, NavGreen), 670 + 40, 1);
    EXPECT_GT(Count(750, 200, 790, 220, Red), 50) << "\" GS \" flag";

    // The CDI course holds while the localizer is detected.
    RefreshValues.navObs = 900;
    DrawHsiStrip();
    // The course stays at 0 after navObs changes, because the localizer is still detected.
    EXPECT_EQ(NavStripItems[NavCrs].value, 0);
    Put(echNavLocDetect, 0);
    Tick();
    DrawHsiStrip();
    // Once the localizer is no longer detected, the course follows navObs again: 900 tenths gives
    // 90.
    EXPECT_EQ(NavStripItems[NavCrs].value, 90);
}

TEST_F(NavBlockTest, GpsScaleFollowsTheDistance) {
    ScreenType = ScreenFlightGps;
    StripIndex = 2;
    Put(echGPSValid, 0x103);
    Put(echGPSCrs, 0);
    Tick();
    RefreshValues.gpsCdi = -20;            // deviation -20 x factor, shown on the left
    // Each case pairs a distance with the expected left shift of the bar for gpsCdi -20. The scale
    // gives 32 px below 2 NM, 6 px from 2 NM, and 1 px past 30 NM; with no distance the shift is
    // the 2 NM one.
    struct Case {
        int32_t distance;  // hundredths of a km
        int px;
    } cases[] = {{369, 32}, {371, 6}, {5558, 1}, {-9999, 6}};   // 1.99 NM, 2.00 NM, 30.01 NM, none
    for (const Case& c : cases) {
        RefreshValues.gpsDistance = c.distance;
        Clear();
        DrawHsiStrip();
        EXPECT_NEAR(Centre(290, 560, 800, GpsBlue), 670 - c.px, 1) << c.distance;
        // Some pixels in columns 790..799 of rows 406..425 are not black, so the range drawing
        // stops inside the screen.
        EXPECT_GT(CountNot(790, 406, 800, 426, Black), 0) << "the range ends inside the screen";
    }
    EXPECT_STREQ(GpsStripItems[GpsTitle].text, "GPS");
    EXPECT_EQ(At(600, 1), GpsBlue);
    EXPECT_EQ(Count(664, 40, 672, 60, GpsBlue), 0) << "the bearing's marker stands apart from \"DIS\"";
    EXPECT_EQ(Count(615, 45, 620, 66, Yellow), 0) << "the bearing's diamond ends 2 px and more before its value";

    // A gpsCdi of -9999 gives the "NO ACTIVE" title even while the fix is valid.
    RefreshValues.gpsCdi = -9999;
    DrawHsiStrip();
    EXPECT_STREQ(GpsStripItems[GpsTitle].text, "GPS - NO ACTIVE");
    Put(echGPSValid, 0x003);               // fix without the valid bit
    Tick();
    DrawHsiStrip();
    EXPECT_STREQ(GpsStripItems[GpsTitle].text, "GPS - NO VALID");
    EXPECT_EQ(At(600, 1), Yellow);
}

TEST_F(NavBlockTest, InputWarningNamesTheFirstMissingInput) {
    // Redraws the warning into a cleared buffer and counts the drawn pixels in its area.
    auto drawn = [&]() {
        Clear();
        DrawInputWarning();
        return CountNot(150, 270, 260, 340, Bg);
    };
    // Before any position is written the warning is drawn.
    EXPECT_GT(drawn(), 100) << "NO GPS";
    Put(echGPSLat, 5000000);
    Put(echGPSLon, 1400000);
    Put(echInercialAzimut, 900);
    Tick();
    FlightNavLinks.terrainFound = 1;
    // With position, azimuth and terrain all present nothing is drawn.
    EXPECT_EQ(drawn(), 0);
    FlightNavLinks.terrainFound = 0;
    // Clearing terrainFound alone brings a warning back.
    EXPECT_GT(drawn(), 100) << "NO DATA";
}

TEST_F(NavBlockTest, TransponderFlightLevelAndStatus) {
    DevicePort[7].flags = 0x80;
    XpdrRuntime.mode = 2;
    // The check is on the drawing: red error text right-aligned in the row and the " R " status in
    // white on black.
    Put(echExtDevXpdrError, 0x10007);
    Put(echExtDevXpdrStatus, 1);
    DrawRadioBox(true);
    EXPECT_GT(Count(250, 380, 316, 400, Red), 10) << "error right-aligned to B + 144";
    EXPECT_GT(Count(246, 364, 266, 384, Black), 20) << "\" R \" white on black";
}

}  // namespace

namespace {

// ---- the paint of the main window ----

TEST_F(NavTest, PaintDrawsTheLabelsAndTheStripRows) {
    // A paint event of type FGE_REDRAW is sent with no window argument, and its drawing lands in
    // win through MainWindow.
    FGEvent paint{};
    paint.type = FGE_REDRAW;
    AutopilotActive = 1;
    ScreenType = ScreenFlight;
    OnMainWindowEvent(nullptr, &paint);
    // On the full flight page the autopilot box is drawn at x 5.
    EXPECT_GT(Count(5, 440, 9, 450, BoxGreen), 20) << "autopilot box on the flight page";

    Clear();
    ScreenType = ScreenFlightNav;
    StripIndex = 1;
    ViewSetting.navSource = 1;
    OnMainWindowEvent(nullptr, &paint);
    EXPECT_GT(Count(5, 440, 9, 450, BoxGreen), 20) << "source label";
    // On the split page the source label takes x 5, so the autopilot box moves to x 85 or later.
    EXPECT_GT(Count(85, 440, W, 460, BoxGreen), 20) << "autopilot box beside it";
    EXPECT_GT(CountNot(560, 20, 800, 140, Bg), 50) << "NAV rows";

    Clear();
    ScreenType = ScreenFlightGps;
    StripIndex = 2;
    OnMainWindowEvent(nullptr, &paint);
    // Strip index 2 on the GPS page draws the GPS rows in the same area.
    EXPECT_GT(CountNot(560, 20, 800, 140, Bg), 50) << "GPS rows";
    AutopilotActive = 0;
}

}  // namespace
