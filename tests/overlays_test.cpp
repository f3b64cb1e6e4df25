/*
 * Tests the overlay layer through its shared globals: the power-off countdown, the message box and
 * its key bindings, the overlay scheme, the limited-value text, the last_status popup, the demo
 * file and the painting of all of these. Each fixture calls ResetOverlayState before and after
 * every test, so one test's boxes, flags or key mode never carry into the next. Quit events go to
 * RecordPost instead of being posted, so tests can compare Posted with the events they expect.
 * PowerOffRefresh also swaps in a fake clock, so only repeated RefreshDisplayData calls move the
 * countdown.
 */
#include "overlays.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "aver_block.h"
#include "checklist.h"
#include "config_tempdir.h"
#include "configmanager.h"
#include "displayitems.h"
#include "editors.h"
#include "fgdrawbuffer.h"
#include "fgfontmanager.h"
#include "hkutils.h"
#include "keyboard.h"
#include "keyglue.h"
#include "menu.h"
#include "menulinks.h"
#include "page_assets.h"
#include "refresh.h"
#include "refreshlinks.h"
#include "screenkeys.h"
#include "settingvars.h"
#include "shellstate.h"
#include "units.h"
#include "window_probe.h"

namespace {

// Event types handed to PowerOffPostEvent, in order; cleared on each reset so a test sees only its
// own posts.
std::vector<int> Posted;
void RecordPost(int type) { Posted.push_back(type); }

// True when stat succeeds, whatever kind of file the path names.
bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The overlay state as at start, with quit events recorded instead of posted.
void ResetOverlayState() {
    Keyboard.Clear();
    Keyboard.SetMode(KeyModeNone);
    Keyboard.SetDefaultHandler(DefaultKeyAction);  // as start-up sets it
    PowerOffState = PowerIdle;
    PowerOffCountdown = 0;
    // When this flag is zero the main switch is handled like the key (five seconds); the
    // main-switch tests set it to one to get the twenty-second count.
    StatusInputFlags[2] = 0;
    OverTempFlag = InstTempShown = 0;
    RuntimeConfigError = MeasureConfigError = StatisticConfigError = FatalSharingError = 0;
    SetupModeActive = 0;
    OverlayScheme = 0;
    // Closing the box and clearing the popup list here keeps a box left by an earlier test from
    // holding the keys.
    CloseMessageBox();
    PopupListAdd(PopupClear, 0, 0);
    Posted.clear();
    PowerOffPostEvent = RecordPost;
    // Cleared so no sleep hook set by another test stays installed.
    PowerOffSleepMs = nullptr;
}

// Resetting in TearDown too leaves the globals at their start values for the plain TEST cases that
// have no fixture.
class OverlayState : public ::testing::Test {
protected:
    void SetUp() override { ResetOverlayState(); }
    void TearDown() override { ResetOverlayState(); }
};

// ---------------------------------------------------------------- power off

using PowerOff = OverlayState;

// Traced: the key request returns 0 and starts at 5 in cancel-only mode; with the count forced to
// 3, a second key request and a main-switch request leave both state and count alone, and nothing
// is posted because no refresh drives the count.
TEST_F(PowerOff, TheKeyCountsDownFromFiveAndIsNotRestarted) {
    EXPECT_EQ(RequestPowerOff(PowerKey), 0);
    EXPECT_EQ(PowerOffState, PowerKey);
    EXPECT_EQ(PowerOffCountdown, 5);
    EXPECT_EQ(Keyboard.GetMode(), KeyModeCancelOnly) << "every key cancels while it runs";
    PowerOffCountdown = 3;
    RequestPowerOff(PowerKey);
    RequestPowerOff(PowerMainSwitch);
    EXPECT_EQ(PowerOffState, PowerKey);
    EXPECT_EQ(PowerOffCountdown, 3);
    EXPECT_TRUE(Posted.empty());
}

// Without the flag the main switch falls back to the key's five seconds; after a cancel and with
// the flag set it counts twenty.
TEST_F(PowerOff, TheMainSwitchCountsTwentyOnlyWhenAllowed) {
    RequestPowerOff(PowerMainSwitch);
    EXPECT_EQ(PowerOffState, PowerKey);
    EXPECT_EQ(PowerOffCountdown, 5);
    RequestPowerOff(PowerCancelled);
    StatusInputFlags[2] = 1;
    RequestPowerOff(PowerMainSwitch);
    EXPECT_EQ(PowerOffState, PowerMainSwitch);
    EXPECT_EQ(PowerOffCountdown, 20);
}

// PowerIdle during a countdown goes to Cancelled with the count at 0; a second PowerIdle goes from
// Cancelled to Idle; kinds 9 and -1 are rejected with -1.
TEST_F(PowerOff, CancelThenPowerBackReturnsToIdle) {
    StatusInputFlags[2] = 1;
    RequestPowerOff(PowerMainSwitch);
    RequestPowerOff(PowerIdle);  // power back during the countdown: cancelled
    EXPECT_EQ(PowerOffState, PowerCancelled);
    EXPECT_EQ(PowerOffCountdown, 0);
    RequestPowerOff(PowerIdle);
    EXPECT_EQ(PowerOffState, PowerIdle);
    EXPECT_EQ(RequestPowerOff(9), -1);
    EXPECT_EQ(RequestPowerOff(-1), -1);
}

// The alerts are raised after the request, so BindScreenKeys must keep cancel-only mode; soft key
// 2 then cancels and the mode changes.
TEST_F(PowerOff, AnyKeyCancelsTheCountdownEvenUnderAnAlert) {
    RequestPowerOff(PowerKey);
    OverTempFlag = 1;
    MeasureConfigError = 1;
    BindScreenKeys();
    EXPECT_EQ(Keyboard.GetMode(), KeyModeCancelOnly);
    Keyboard.Dispatch(KeySoft2);
    EXPECT_EQ(PowerOffState, PowerCancelled);
    EXPECT_NE(Keyboard.GetMode(), KeyModeCancelOnly);
}

// Number of open entertainment screens, read and cleared through the MenuLinks hooks set in the
// test.
int EntertainerScreens = 0;

TEST_F(PowerOff, ACountdownClosesTheEntertainmentScreen) {
    EntertainerScreens = 1;
    MenuLinks.EntertainerOpen = [] { return EntertainerScreens; };
    MenuLinks.DestroyEntertainer = [] { EntertainerScreens = 0; };
    RequestPowerOff(PowerCancelled);
    EXPECT_EQ(EntertainerScreens, 1) << "a cancel leaves the screen";
    RequestPowerOff(PowerKey);
    EXPECT_EQ(EntertainerScreens, 0);
    EXPECT_EQ(Keyboard.GetMode(), KeyModeCancelOnly);
    // Hooks are cleared so later tests do not call lambdas that touch this counter.
    MenuLinks.EntertainerOpen = nullptr;
    MenuLinks.DestroyEntertainer = nullptr;
}

// The refresh drives the countdown; at zero the statistic and runtime files are
// saved and the quit is posted, once.
class PowerOffRefresh : public AverBlockTest {
protected:
    // Reads the static Sec and Usec, so the refresh sees time move only when Seconds advances
    // them.
    static void Clock(int64_t* sec, int32_t* usec) {
        *sec = Sec;
        *usec = Usec;
    }
    void SetUp() override {
        AverBlockTest::SetUp();
        ResetOverlayState();
        SubscribeDisplayChannels();
        RefreshClock = Clock;
        Sec = 1700000000;
        Usec = 0;
        LastSecond = 0;
        ShellBusy = 0;
        KeyFlagUntil = INT32_MAX;
        ASSERT_EQ(ConfigManager.Create(), 0);
        // A no-op sleep, so the save at zero does not wait in real time.
        ConfigManager.SetSleep([](uint32_t) {});
        LoadSetting(nullptr, KindAll, 0);
        InstallMenuLinks();
    }
    void TearDown() override {
        // The clock hook is dropped before the manager is released and the globals reset.
        RefreshClock = nullptr;
        ConfigManager.Release();
        ResetOverlayState();
        AverBlockTest::TearDown();
    }
    // Ten refreshes per second, 100 ms apart; every tenth step Usec reaches 1000000 and rolls into
    // Sec. Seconds(3) makes 30 refresh calls and adds 3 to Sec.
    void Seconds(int n) {
        for (int i = 0; i < n * 10; ++i) {
            Usec += 100000;
            if (Usec >= 1000000) {
                Usec = 0;
                ++Sec;
            }
            RefreshDisplayData();
        }
    }
    // Static because Clock is a plain function pointer with no object to read them from.
    static int64_t Sec;
    static int32_t Usec;
    ConfigTempDir dir;
};
int64_t PowerOffRefresh::Sec = 0;
int32_t PowerOffRefresh::Usec = 0;

// Starting from 5, three seconds leave the count positive with nothing posted; three more reach
// zero, so events 3 and 6 are posted, statistic.dat and runtime.dat are written and setup.dat is
// not; three further seconds post nothing more.
TEST_F(PowerOffRefresh, QuitAtZeroSavesMaskThreeOnce) {
    RequestPowerOff(PowerKey);
    Seconds(3);
    EXPECT_EQ(PowerOffState, PowerKey);
    EXPECT_GT(PowerOffCountdown, 0);
    EXPECT_TRUE(Posted.empty());
    Seconds(3);
    EXPECT_EQ(PowerOffState, PowerShutting);
    EXPECT_EQ(Posted, (std::vector<int>{3, 6}));
    EXPECT_TRUE(Exists(dir.Path() + "/statistic.dat"));
    EXPECT_TRUE(Exists(dir.Path() + "/runtime.dat"));
    EXPECT_FALSE(Exists(dir.Path() + "/setup.dat"));
    Seconds(3);
    EXPECT_EQ(Posted, (std::vector<int>{3, 6})) << "the quit is asked for once";
}

// ---------------------------------------------------------------- message box

using MessageBox = OverlayState;

// Counts CountDismiss calls; reset just before the dispatch being checked.
int Dismissed = 0;
void CountDismiss(int) { ++Dismissed; }

// Opening the box closes the units page, the engine extremes, the checklist and the value editor
// and pads the text with two spaces each side. Every other key in AllKeys stays bound with a null
// callback, so only the box's own key, labelled OK, acts. The prompt box uses the red style, and
// DismissMessage clears the box, the prompt and SoftKeyHold.
TEST_F(MessageBox, OneKeyStaysLiveAndEveryOverlayCloses) {
    UnitsPageShown = 1;
    EngineExtremesShown = 1;
    ChecklistBoxLineCount = 3;
    int32_t v = 0;
    MarkValueEditor(EdRpm, &v);
    GuiMessageBox("Checklist file is not found!", 0, KeyRightPush, 66, CountDismiss, 0);
    EXPECT_EQ(UnitsPageShown, 0) << "a message box closes the setup page under it";
    EXPECT_EQ(EngineExtremesShown, 0);
    EXPECT_EQ(ChecklistBoxLineCount, 0);
    EXPECT_EQ(ValueEditorMarks[EdRpm].open, 0);
    EXPECT_EQ(MessageBoxShown, 1);
    EXPECT_EQ(MessageBoxStyle, MessageStylePanel);
    EXPECT_EQ(MessageBoxPrompt, 0);
    EXPECT_EQ(SoftKeyHold, 1);
    EXPECT_STREQ(MessageText, "  Checklist file is not found!  ");
    for (char k : std::string(AllKeys)) {
        if (k == KeyRightPush) continue;  // the box's own key
        const EVENT_ITEM* b = Keyboard.FindBinding(KeyCode(k));
        ASSERT_NE(b, nullptr) << k;
        EXPECT_EQ(b->callback, nullptr) << k;
    }
    EXPECT_EQ(std::string(Keyboard.GetKeyLabel(KeyRightPush)), "OK");
    Dismissed = 0;
    Keyboard.Dispatch(KeyRightPush);
    EXPECT_EQ(Dismissed, 1);

    GuiMessageBox("Are you sure?", 1, KeySoft3, 53, DismissMessage, 0);
    EXPECT_EQ(MessageBoxPrompt, 1);
    EXPECT_EQ(MessageBoxStyle, MessageStyleRed);
    Keyboard.Dispatch(KeySoft3);
    EXPECT_EQ(MessageBoxShown, 0);
    EXPECT_EQ(MessageBoxPrompt, 0);
    EXPECT_EQ(SoftKeyHold, 0);
}

// A null text opens nothing and leaves soft key 1's binding in place; a 600-character text is cut
// to MessageTextSize - 1 characters, leaving room for the terminator.
TEST_F(MessageBox, NullTextKeepsTheBindingsAndLongTextIsCut) {
    Keyboard.Bind(KeySoft1, 1, CountDismiss, 7);
    GuiMessageBox(nullptr, 0, KeyRightPush, 66, DismissMessage, 0);
    EXPECT_EQ(MessageBoxShown, 0);
    ASSERT_NE(Keyboard.FindBinding(KeyCode(KeySoft1)), nullptr);
    EXPECT_EQ(Keyboard.FindBinding(KeyCode(KeySoft1))->callback, CountDismiss);
    const std::string huge(600, 'x');
    GuiMessageBox(huge.c_str(), 1, KeyRightPush, 66, DismissMessage, 0);
    EXPECT_EQ(std::string(MessageText).size(), MessageTextSize - 1);
}

// Confirming clears every error flag and turns the raised temperature flag into InstTempShown = 1.
TEST_F(MessageBox, ConfirmClearsErrorsAndAcknowledgesTheTemperature) {
    OverTempFlag = 1;
    RuntimeConfigError = FatalSharingError = 1;
    EXPECT_TRUE(AlertsPending());
    EXPECT_TRUE(TemperatureAlertUp());
    ConfirmAlerts();
    EXPECT_FALSE(AlertsPending());
    EXPECT_EQ(OverTempFlag, 0);
    EXPECT_EQ(InstTempShown, 1);
}

// Kinds 0 and 1 set the scheme; kind 2 toggles 2 to 1 and anything else to 2 or 1 (0 to 1, 1 to
// 2); kinds 3 and -1 leave it unchanged. The scheme is put back to 0 because this test has no
// fixture.
TEST(OverlayScheme, KindsSetOrToggle) {
    struct Case {
        int before, kind, after;
    } cases[] = {{2, 0, 0}, {0, 1, 1}, {1, 2, 2}, {2, 2, 1}, {0, 2, 1}, {2, 3, 2}, {1, -1, 1}};
    for (const Case& c : cases) {
        OverlayScheme = c.before;
        SetOverlayScheme(c.kind);
        EXPECT_EQ(OverlayScheme, c.after) << c.before << " " << c.kind;
    }
    OverlayScheme = 0;
}

// ---------------------------------------------------------------- refresh helpers

TEST(LimitedValue, TextAndColoursByTheLimits) {
    struct Case {
        int32_t value;
        int32_t limits[4];  // warning low, warning high, alarm low, alarm high
        const char* text;
        int32_t warn, ink;
    } cases[] = {
        {125, {110, 145, 100, 150}, " 12.5 V ", 0, 0xFFFFFF},
        {147, {110, 145, 100, 150}, " 14.7 V ", 0xFCE000, 0},
        {155, {110, 145, 100, 150}, " 15.5 V ", 0xF20000, 0xFFFFFF},
        {105, {110, 145, 100, 150}, " 10.5 V ", 0xFCE000, 0},
        {95, {110, 145, 100, 150}, " 9.5 V ", 0xF20000, 0xFFFFFF},
        {500, {0, 0, 0, 0}, " 50.0 V ", 0, 0xFFFFFF},
        {-9998, {0, 0, 0, 0}, " -999.8 V ", 0, 0xFFFFFF},
        {-9999, {110, 145, 100, 150}, " - - - V ", 0, 0xFFFFFF},
    };
    // Traced with limits 110, 145, 100, 150: 147 lies above the warning high, so yellow with black
    // ink; 155 lies above the alarm high, so red with white ink; 105 and 95 mirror these below.
    // All-zero limits give no colour, and -9999 shows dashes even with limits set.
    for (const Case& c : cases) {
        TDisplayItem item{};
        // Preset to a nonzero value so the test proves the function writes the warning colour,
        // zero included.
        item.warnColour = 123;
        FormatLimitedValue(&item, c.limits, c.value, "V");
        char want[FixTextSize + 8];
        // The expected number comes from FixToText with one decimal, so the check follows that
        // function's format for every value above -9999.
        if (c.value > -9999) {
            char number[FixTextSize];
            FixToText(number, c.value, 1);
            std::snprintf(want, sizeof want, " %s V ", number);
        } else {
            std::snprintf(want, sizeof want, "%s", c.text);
        }
        EXPECT_STREQ(item.text, want) << c.value;
        EXPECT_EQ(item.warnColour, c.warn) << c.value;
        EXPECT_EQ(item.textColour, c.ink) << c.value;
        EXPECT_EQ(item.value, ItemHighlight) << "the text is what the box shows";
    }
    // Must return without writing when there is no item or no limits.
    FormatLimitedValue(nullptr, nullptr, 0, "V");  // nothing to write into
}

// ---------------------------------------------------------------- "last_status" and the demo file

class LastStatus : public OverlayState {
protected:
    // Loaded once for the suite, before any popup is shown.
    static void SetUpTestSuite() { LoadPageAssets(); }
    void Write(const std::string& text) { std::ofstream(dir.Path() + "/last_status") << text; }
    ConfigTempDir dir;
};

// A file of comment lines only shows no popup and leaves the key mode as the test set it.
TEST_F(LastStatus, CommentsOnlyLeaveTheKeysAlone) {
    Write("# firmware 1.2\n#\n");
    Keyboard.SetMode(KeyModeVorLoc);
    LoadLastStatus();
    EXPECT_EQ(PopupListActive(1), 0);
    EXPECT_EQ(PopupListActive(2), 0);
    EXPECT_EQ(Keyboard.GetMode(), KeyModeVorLoc);
}

// The '#' line is skipped, leaving three lines and Confirm in soft key 1; confirming renames the
// file to the given number, and a second confirm with nothing shown returns 0.
TEST_F(LastStatus, LinesShowTheListAndConfirmRenamesTheFile) {
    Write("Update OK\n# note\nEngine monitor 2.04\nEFIS 3.10");
    LoadLastStatus();
    EXPECT_EQ(PopupListActive(1), 1);
    ASSERT_EQ(PopupListActive(2), 3);
    EXPECT_STREQ(PopupListLine(0), "Update OK");
    EXPECT_STREQ(PopupListLine(2), "EFIS 3.10");
    EXPECT_EQ(Keyboard.GetMode(), KeyModeConfirm);
    EXPECT_EQ(std::string(Keyboard.GetKeyLabel(KeySoft1)), "Confirm");
    EXPECT_EQ(ConfirmLastStatus(1234567), 1);
    EXPECT_FALSE(Exists("last_status"));
    EXPECT_TRUE(Exists("1234567"));
    EXPECT_EQ(PopupListActive(1), 0);
    EXPECT_EQ(ConfirmLastStatus(1234568), 0) << "nothing shown, nothing renamed";
}

// 25 short lines plus a 1500-character line: the list stops at PopupListMaxLines, keeping lines in
// file order from the start.
TEST_F(LastStatus, LongFilesStopAtTheListsSize) {
    std::string text;
    for (int i = 0; i < 25; ++i) text += "line " + std::to_string(i) + "\n";
    text += std::string(1500, 'y') + "\nlast\n";
    Write(text);
    LoadLastStatus();
    EXPECT_EQ(PopupListActive(2), PopupListMaxLines);
    EXPECT_STREQ(PopupListLine(20), "line 20");
}

// The flag is 0 with no file and 10 after a ten-byte file.
TEST_F(LastStatus, DemoSaveFlagIsTheFilesLength) {
    DrawDemoModeBox(0);
    EXPECT_EQ(DemoSaveFileLength, 0);
    std::ofstream(dir.Path() + "/demosetup.dat") << "0123456789";
    DrawDemoModeBox(0);
    EXPECT_EQ(DemoSaveFileLength, 10);
}

// ---------------------------------------------------------------- painting

class OverlayPaint : public OverlayState {
protected:
    static void SetUpTestSuite() { LoadPageAssets(); }
    void TearDown() override {
        MenuLinks.EntertainerOpen = nullptr;
        OverlayState::TearDown();
    }
    FGPixel At(int x, int y) const { return probe.At(x, y); }
    int Count(int x, int y, int w, int h, FGPixel c) const { return probe.Count(x, y, w, h, c); }
    // The window starts filled with this colour, so any pixel an overlay did not touch can be
    // counted.
    static constexpr FGPixel Page = 0x305070;
    ProbedWindow probe{Page};
    FGDrawBuffer& window = probe.window;
};

// The frame painted in scheme 0 is copied, the window cleared, and scheme 2 must paint the
// identical frame and leave the draw mode at copy.
TEST_F(OverlayPaint, TheMessageBoxCoversThePageInEitherScheme) {
    GuiMessageBox("Saved", 0, KeyRightPush, 66, DismissMessage, 0);
    PaintOverlays(nullptr);
    EXPECT_EQ(At(390, 252), DefaultPanelColour);
    EXPECT_GT(Count(350, 255, 80, 35, 0), 10) << "black text";
    std::vector<FGPixel> solid(window.pixels, window.pixels + 800 * 480);
    window.clear(Page);
    OverlayScheme = 2;
    PaintOverlays(nullptr);
    EXPECT_TRUE(std::equal(solid.begin(), solid.end(), window.pixels)) << "the scheme changes only setup pages";
    EXPECT_EQ(window.get_mode(), DrawModeCopy);
}

// An open entertainment screen suppresses every overlay, even a prompt box in setup mode: the
// whole window stays the page colour.
TEST_F(OverlayPaint, NothingOverTheEntertainmentScreen) {
    GuiMessageBox("Saved", 1, KeyRightPush, 66, DismissMessage, 0);
    SetupModeActive = 1;
    MenuLinks.EntertainerOpen = [] { return 1; };
    PaintOverlays(nullptr);
    EXPECT_EQ(Count(0, 0, 800, 480, Page), 800 * 480);
}

// The setup tag, the error box and the countdown box are painted together; after cancelling,
// confirming and leaving setup, nothing is painted.
TEST_F(OverlayPaint, SetupTagCountdownAndErrorBox) {
    SetupModeActive = 1;
    RequestPowerOff(PowerKey);
    MeasureConfigError = 1;
    PaintOverlays(nullptr);
    SavePageSnapshot(window, "overlays_alerts.bmp");
    EXPECT_EQ(At(785, 14), AlertColour) << "the SETUP MODE tag's box ends at x 790";
    EXPECT_EQ(At(150, 130), AlertColour) << "the configuration error box";
    EXPECT_EQ(At(140, 200), 0u) << "its black outline";
    EXPECT_GT(Count(0, 220, 770, 40, AlertColour), 3000) << "the countdown box";
    RequestPowerOff(PowerCancelled);
    ConfirmAlerts();
    SetupModeActive = 0;
    window.clear(Page);
    PaintOverlays(nullptr);
    EXPECT_EQ(Count(0, 0, 800, 480, Page), 800 * 480);
}

}  // namespace
