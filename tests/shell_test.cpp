// The shell's hooks: screen selection, the refresh-period rule, the idle
// restart, the queued-event hook, the main window's keys and pictures, and the
// start-up steps that need no window.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bezelkeys.h"
#include "config_tempdir.h"
#include "configmanager.h"
#include "enginepage.h"
#include "fgbase.h"
#include "fgbitmap.h"
#include "fgdrawbuffer.h"
#include "fgwindow.h"
#include "file_io.h"
#include "flighthsi.h"
#include "hkutils.h"
#include "shellhooks.h"
#include "shellstate.h"
#include "startup.h"
#include "trace_capture.h"

namespace {

// Shell state back to a device that allows everything, outside demo mode.
void ResetShell() {
    // Each test that touches the shell's globals calls this at its start and end, because the
    // globals outlive a test; a DemoIdleCountdown of -1 is what the key test reads as an unarmed
    // countdown.
    ScreenType = 0;
    SetupModeActive = 0;
    DemoMarker = 0;
    DisplaySetting.screenWord = 0;
    TerrainViewOn = 0;
    Entertainer = nullptr;
    LayoutCaps = CapsEfisEms;
    FunctionBits = 3;
    RefreshPeriod = 50;
    RefreshPending = 0;
    ShellBusy = 0;
    DemoBannerShown = 0;
    DemoIdleCountdown = -1;
    MainWindow = nullptr;
}

// Which capabilities a layout needs.
bool Allowed(int kind, int caps) {
    // Holds the rule the selection test checks ChooseScreen against: bit 0x04 gates the flight
    // layouts, so kinds 2, 4 and 5 need it, while kind 1 needs only 0x01.
    const bool flight = caps & 0x04;
    switch (kind) {
        case 1: return caps & 0x01;
        case 2: return flight;
        // Kind 3 needs 0x04 or 0x10 and, besides, 0x01 or 0x10: caps 0x10 alone allows it, caps
        // 0x04 alone does not, since 0x04 & 0x11 is 0.
        case 3: return (flight || (caps & 0x10)) && (caps & (0x01 | 0x10));
        case 4: return flight && (caps & 0x80);
        case 5: return flight && (caps & 0x40);
        default: return false;
    }
}

// A settings store over the current directory, loaded as at start-up.
void StartStore() {
    // The no-op sleep hooks keep the store's and the manager's waits from pausing the test; an
    // ASSERT inside this void helper returns only from the helper, so the calling test goes on
    // after a failure here.
    ASSERT_EQ(ConfigManager.Create(), 0);
    ConfigManager.Store()->SetSleep([](uint32_t) {});
    ConfigManager.SetSleep([](uint32_t) {});
    ConfigManager.Store()->SetOwner(0);
    ASSERT_EQ(LoadSetting(nullptr, KindAll, 0), 0);
}

}  // namespace

// ---- screen selection ----

TEST(SelectScreen, EveryCapabilityCombinationSettlesOnAnAllowedLayout) {
    // Each of the 32 combos picks a subset of these five bits; combo 5, binary 00101, gives caps
    // 0x01 | 0x10 = 0x11.
    const int bits[5] = {0x01, 0x04, 0x10, 0x40, 0x80};
    for (int combo = 0; combo < 32; ++combo) {
        int caps = 0;
        for (int b = 0; b < 5; ++b)
            if (combo & (1 << b)) caps |= bits[b];
        // Kinds 0, 6 and 7 are never accepted by Allowed, so for them only a result of 0 or
        // another allowed kind passes.
        for (int kind = 0; kind <= 7; ++kind) {
            for (int setup = 0; setup < 2; ++setup) {
                const int got = ChooseScreen(kind, caps, setup != 0);
                SCOPED_TRACE(testing::Message() << "caps " << caps << " kind " << kind << " setup " << setup);
                EXPECT_TRUE(got == 0 || Allowed(got, caps)) << got;
                EXPECT_NE(got, 6);
                // caps & 0x05 is true when 0x01 or 0x04 is set; in setup mode the result is then
                // held to 0, 1 or 2.
                if (setup && (caps & 0x05)) {
                    EXPECT_LE(got, 2);
                }
                // A layout that is allowed is taken as asked (outside setup mode).
                if (!setup && kind >= 1 && kind <= 5 && Allowed(kind, caps)) {
                    EXPECT_EQ(got, kind);
                }
                // Something is always found while the engine or the flight page is allowed.
                if ((caps & 0x05) && kind >= 1 && kind <= 6) {
                    EXPECT_NE(got, 0);
                }
            }
        }
    }
}

TEST(SelectScreen, TransitionalKindAndFallBacks) {
    // With the flight page plus one more capability, kind 6 lands on 3, 4 or 5, depending on which
    // capability it is.
    EXPECT_EQ(ChooseScreen(6, CapFlightPage | CapEngineStrip, false), 3);
    EXPECT_EQ(ChooseScreen(6, CapFlightPage | CapEnginePage, false), 3);
    EXPECT_EQ(ChooseScreen(6, CapFlightPage | CapNavStrip, false), 4);
    EXPECT_EQ(ChooseScreen(6, CapFlightPage | CapGpsStrip, false), 5);
    // 6, 3, 4, 5, 3: from the fourth pass on the flight page is taken.
    EXPECT_EQ(ChooseScreen(6, CapFlightPage, false), 2);
    // With the engine page alone, every kind from 1 to 6 ends on kind 1.
    for (int kind = 1; kind <= 6; ++kind) EXPECT_EQ(ChooseScreen(kind, CapEnginePage, false), 1) << kind;
    // In setup mode kind 5 falls back to the flight page when the full set is allowed, and to kind
    // 1 when only engine capabilities are.
    EXPECT_EQ(ChooseScreen(5, CapsEfisEms, true), 2);
    EXPECT_EQ(ChooseScreen(5, CapEnginePage | CapEngineStrip, true), 1);
    EXPECT_EQ(ChooseScreen(3, 0, false), 0);
    // An unknown kind is carried along until the fourth pass turns it into the flight page.
    EXPECT_EQ(ChooseScreen(9, CapsEfisEms, false), 2);
}

TEST(SelectScreen, SwitchClearsTheWindowAndSetsTheLayoutState) {
    ResetShell();
    // The buffer is filled with a colour other than black, so corner pixels of 0 show that
    // SelectScreen cleared the window.
    FGDrawBuffer win(800, 480, FG_TYPE_BITMAP, 0x123456);
    win.clear(0x123456);
    MainWindow = &win;
    LayoutCaps = CapsEfisEms | CapNavStrip;
    SelectScreen(ScreenFlightNav);
    EXPECT_EQ(ScreenType, ScreenFlightNav);
    EXPECT_EQ(StripIndex, 1);
    EXPECT_EQ(SavedScreenType, ScreenFlightNav);
    EXPECT_EQ(LayoutReady, 1);
    EXPECT_EQ(RepaintEnabled, 1);
    EXPECT_EQ(ShellBusy, 0);
    // The first pixel and index 479 * 800 + 799 = 383999, the last of the 800x480 buffer.
    EXPECT_EQ(win.pixels[0], 0u);
    EXPECT_EQ(win.pixels[479 * 800 + 799], 0u);
    // ResetShell left the period at 50, so 100 shows the switch set it for the new layout.
    EXPECT_EQ(RefreshPeriod, 100);

    // A kind that nothing allows leaves the layout and only sets the period.
    win.clear(0x123456);
    // With LayoutCaps and FunctionBits both 0 the GPS layout is not allowed; ScreenType stays on
    // the Nav layout and the pixel keeps 0x123456, so the window was not cleared.
    LayoutCaps = 0;
    FunctionBits = 0;
    SelectScreen(ScreenFlightGps);
    EXPECT_EQ(ScreenType, ScreenFlightNav);
    EXPECT_EQ(win.pixels[0], 0x123456u);
    // ResetShell also sets MainWindow back to null, as it points at a local buffer that is about
    // to go out of scope.
    ResetShell();
}

// ---- refresh period ----

TEST(RefreshPeriod, FirstRuleThatApplies) {
    ResetShell();
    // The expectations give the rule's order: an entertainer 150, then terrain on a flight layout
    // 125, then setup or flag 0 on the split layout 110, otherwise 100.
    ScreenType = ScreenEngine;
    EXPECT_EQ(RefreshPeriodRule(), 100);
    TerrainViewOn = 1;
    EXPECT_EQ(RefreshPeriodRule(), 100);  // the engine page has no terrain
    ScreenType = ScreenFlight;
    EXPECT_EQ(RefreshPeriodRule(), 125);
    TerrainViewOn = 0;
    DisplaySetting.screenWord = RuntimeFlag0;
    EXPECT_EQ(RefreshPeriodRule(), 100);  // flag 0 counts only for the split layouts
    ScreenType = ScreenFlightEms;
    EXPECT_EQ(RefreshPeriodRule(), 110);
    DisplaySetting.screenWord = 0;
    EXPECT_EQ(RefreshPeriodRule(), 100);
    SetupModeActive = 1;
    EXPECT_EQ(RefreshPeriodRule(), 110);
    TerrainViewOn = 1;
    EXPECT_EQ(RefreshPeriodRule(), 125);
    Entertainer = reinterpret_cast<CPanel*>(&ScreenType);  // only its presence is read
    EXPECT_EQ(RefreshPeriodRule(), 150);
    // SetTimerPeriod stores the rule's current result, 150, in RefreshPeriod.
    SetTimerPeriod();
    EXPECT_EQ(RefreshPeriod, 150);
    ResetShell();
}

// ---- idle hook ----

TEST(IdleHook, RestartsAfterFourSilentSecondsOnly) {
    ResetShell();
    int64_t nowMs = 1000000;
    // The shell's clock becomes a lambda that reads nowMs, so the test moves time by hand; it must
    // be reset with SetShellClock(nullptr) before nowMs goes out of scope.
    SetShellClock([&] { return nowMs; });
    ResetIdleWatch();
    // A refresh timer has to be set: the test without one shows that only ShellBusy is cleared
    // then.
    FGTimer timer(0, nullptr);
    RefreshTimer = &timer;
    // The watch follows LastRefreshTime, and any change to it starts the four-second count over.
    LastRefreshTime = 500;

    IdleHook(nullptr);  // first sight
    RefreshPending = 2;
    ShellBusy = 1;
    nowMs += 3900;
    // At 3.9 s after the first sight the count is not yet due, so the pending count and the busy
    // flag stay as they are.
    IdleHook(nullptr);
    EXPECT_EQ(RefreshPending.load(), 2);
    EXPECT_EQ(ShellBusy, 1);

    // Refreshes keep coming: no restart however long the run.
    for (int i = 0; i < 10; ++i) {
        // Each pass comes one second later and sees LastRefreshTime changed, so the count keeps
        // starting over.
        nowMs += 1000;
        ++LastRefreshTime;
        IdleHook(nullptr);
    }
    EXPECT_EQ(RefreshPending.load(), 2);

    // Four seconds without one: the lost pending refreshes are forgotten.
    nowMs += 4000;
    IdleHook(nullptr);
    EXPECT_EQ(RefreshPending.load(), 0);
    EXPECT_EQ(ShellBusy, 0);

    // The next restart waits another four seconds.
    RefreshPending = 1;
    // Only 100 ms after the restart, far too early for another one.
    nowMs += 100;
    IdleHook(nullptr);
    EXPECT_EQ(RefreshPending.load(), 1);
    nowMs += 4000;
    // Now 4100 ms after the restart, so the pending count is cleared again.
    IdleHook(nullptr);
    EXPECT_EQ(RefreshPending.load(), 0);

    // A wall clock set back does not silence the watch: only changes count.
    LastRefreshTime -= 3600;
    RefreshPending = 2;
    nowMs += 10;
    IdleHook(nullptr);
    EXPECT_EQ(RefreshPending.load(), 2);

    // Both hooks are undone here, because RefreshTimer points at a local timer and the clock
    // lambda captures a local.
    RefreshTimer = nullptr;
    SetShellClock(nullptr);
    ResetShell();
}

// The pause between two idle passes lasts until the watch falls due (keys and
// refreshes end it at once), never longer than 100 ms.
TEST(IdleHook, PauseLastsUntilTheWatchFallsDue) {
    ResetShell();
    int64_t nowMs = 50000;
    SetShellClock([&] { return nowMs; });
    ResetIdleWatch();
    EXPECT_EQ(IdlePauseMs(), 100);  // nothing seen yet
    LastRefreshTime = 7;
    IdleHook(nullptr);  // the watch starts at 50000
    // The watch started at 50000 falls due at 54000, so 53950 leaves 50 ms, 53999 leaves 1 ms and
    // 54000 or later gives 0; 53850 leaves 150 ms, which is held to 100.
    const struct {
        int64_t at;
        int pause;
    } rows[] = {{50000, 100}, {53850, 100}, {53950, 50}, {53999, 1}, {54000, 0}, {60000, 0}};
    for (const auto& row : rows) {
        nowMs = row.at;
        EXPECT_EQ(IdlePauseMs(), row.pause) << row.at;
    }
    SetShellClock(nullptr);
    ResetShell();
}

TEST(IdleHook, WithoutTimerOnlyClearsTheBusyFlag) {
    ResetShell();
    int64_t nowMs = 0;
    SetShellClock([&] { return nowMs; });
    ResetIdleWatch();
    IdleHook(nullptr);
    RefreshPending = 2;
    ShellBusy = 1;
    // Five seconds passes the four-second mark, yet with no timer the pending count stays at 2 and
    // only ShellBusy is cleared.
    nowMs += 5000;
    IdleHook(nullptr);
    EXPECT_EQ(ShellBusy, 0);
    EXPECT_EQ(RefreshPending.load(), 2);
    SetShellClock(nullptr);
    ResetShell();
}

// ---- queued events and keys ----

TEST(QueuedEvent, RefreshKeyCountsDownPendingNeverBelowZero) {
    ResetShell();
    FGEvent e{};
    e.type = 1;
    e.key = KeyRefresh;
    RefreshPending = 2;
    // Each refresh key takes one from RefreshPending: 2 becomes 1, then 0, and the third call
    // leaves it at 0.
    OnQueuedEvent(&e);
    EXPECT_EQ(RefreshPending.load(), 1);
    OnQueuedEvent(&e);
    OnQueuedEvent(&e);
    EXPECT_EQ(RefreshPending.load(), 0);
    e.type = 9;  // only the key field counts
    RefreshPending = 1;
    EXPECT_EQ(OnQueuedEvent(&e), 0);
    EXPECT_EQ(RefreshPending.load(), 0);
    EXPECT_EQ(OnQueuedEvent(nullptr), 0);
}

class DemoResetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetShell();
        StartStore();
        old = PrintHook;
        // Trace lines go into TracedLines so the tests can look for the reset message; the old
        // hook is kept so that TearDown can put it back.
        PrintHook = CaptureLine;
        TracedLines.clear();
        // Different texts in the instrument files and the demo files let the tests tell which pair
        // ended up in setup.dat and runtime.dat.
        WriteTextFile("setup.dat", "instrument setup");
        WriteTextFile("runtime.dat", "instrument runtime");
        WriteTextFile("demosetup.dat", "demo setup");
        WriteTextFile("demoruntime.dat", "demo runtime");
    }
    void TearDown() override {
        PrintHook = old;
        ConfigManager.Release();
        ResetShell();
    }
    ConfigTempDir dir;
    TPrintHook old = nullptr;
};

TEST_F(DemoResetTest, ResetKeyOutsideDemoModeKeepsTheInstrumentsFiles) {
    FGEvent e{};
    e.type = 1;
    e.key = KeyDemoReset;
    // After ResetShell DemoMarker is 0, so the reset key comes outside demo mode and neither file
    // may change.
    OnQueuedEvent(&e);
    EXPECT_EQ(FileText("setup.dat"), "instrument setup");
    EXPECT_EQ(FileText("runtime.dat"), "instrument runtime");
    EXPECT_NE(DemoMarker, DemoMarkerValue);
    for (const auto& l : TracedLines) EXPECT_EQ(l.find("DEMO is being reset"), std::string::npos);
}

TEST_F(DemoResetTest, ResetKeyInDemoModeReloadsTheDemo) {
    // The marker value puts the shell in demo mode; the reset copies the demo files over the
    // instrument's, keeps the marker, disarms the countdown and leaves setup off, even though
    // e.type stays 0.
    DemoMarker = DemoMarkerValue;
    DemoModelCode = 27;
    DemoIdleCountdown = 12;
    FGEvent e{};
    e.key = KeyDemoReset;
    OnQueuedEvent(&e);
    EXPECT_EQ(FileText("setup.dat"), "demo setup");
    EXPECT_EQ(FileText("runtime.dat"), "demo runtime");
    ASSERT_FALSE(TracedLines.empty());
    EXPECT_EQ(TracedLines[0], "DEMO is being reset\n");
    EXPECT_EQ(DemoMarker, DemoMarkerValue);
    EXPECT_EQ(DemoIdleCountdown, -1);
    EXPECT_EQ(SetupModeActive, 0);
}

TEST(MainWindowKeys, KeyArmsTheDemoCountdownAtLeastThirtySeconds) {
    ResetShell();
    FGEvent e{};
    e.type = FGE_KEY;
    e.key = KeyRightPush;
    // A resetTime of 10 is raised to the 30-second floor, while 90 below is taken as it stands.
    DemoSetting.resetTime = 10;
    KeyPressed = 0;
    OnMainWindowEvent(nullptr, &e);
    EXPECT_EQ(DemoIdleCountdown, 30);
    EXPECT_EQ(KeyPressed, 1);
    EXPECT_GE(KeyFlagUntil, static_cast<int>(time(nullptr)) + 4);
    DemoSetting.resetTime = 90;
    OnMainWindowEvent(nullptr, &e);
    EXPECT_EQ(DemoIdleCountdown, 90);
    // While the demo message shows, keys do not arm it; key 0 does nothing.
    DemoIdleCountdown = -1;
    DemoBannerShown = 1;
    OnMainWindowEvent(nullptr, &e);
    EXPECT_EQ(DemoIdleCountdown, -1);
    DemoBannerShown = 0;
    KeyPressed = 0;
    e.key = 0;
    OnMainWindowEvent(nullptr, &e);
    EXPECT_EQ(KeyPressed, 0);
    EXPECT_EQ(DemoIdleCountdown, -1);
    // resetTime is shared with other tests and ResetShell does not reset it, so it is cleared
    // here.
    DemoSetting.resetTime = 0;
    ResetShell();
}

// ---- pictures and fonts of a run folder ----

class RunFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        old = PrintHook;
        PrintHook = CaptureLine;
        TracedLines.clear();
        // RUN_DIR is a string literal joined into the command; the Data folder is copied so that
        // tests can delete and damage files without touching the run folder.
        std::string cmd = "cp -r '" RUN_DIR "/Data' '" + dir.Path() + "/Data'";
        ASSERT_EQ(system(cmd.c_str()), 0);
    }
    void TearDown() override {
        PrintHook = old;
        // This frees whatever the test loaded, even when an assertion ended the test early.
        FreeMainPictures();
    }
    bool Said(const std::string& text) const {
        for (const auto& l : TracedLines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    ConfigTempDir dir;
    TPrintHook old = nullptr;
};

TEST_F(RunFolderTest, EveryPictureLoadsWithItsKey) {
    FGEvent e{};
    // FGE_OPENED loads the main pictures, and FGE_CLOSING below frees them again.
    e.type = FGE_OPENED;
    OnMainWindowEvent(nullptr, &e);
    for (int i = 0; i < MainPictureCount; ++i) {
        ASSERT_NE(MainPictures[i], nullptr) << MainPictureFiles[i].file;
        const TPictureKeying k = MainPictureFiles[i].keying;
        // A picture has the page key colour unless it is marked opaque, and it has mode 9 exactly
        // when it is marked keyed.
        EXPECT_EQ(MainPictures[i]->get_colorkey() == PageKeyColour, k != PictureOpaque) << MainPictureFiles[i].file;
        EXPECT_EQ(MainPictures[i]->get_mode() == 9u, k == PictureKeyed) << MainPictureFiles[i].file;
    }
    EXPECT_EQ(PicDigits, MainPictures[PicCisliceFont]);
    EXPECT_EQ(EngineBackground, nullptr);
    // An empty trace means no file was named as missing or damaged.
    EXPECT_TRUE(TracedLines.empty());
    e.type = FGE_CLOSING;
    OnMainWindowEvent(nullptr, &e);
    EXPECT_EQ(MainPictures[0], nullptr);
    EXPECT_EQ(PicDigits, nullptr);
}

TEST_F(RunFolderTest, MissingAndDamagedFilesAreNamedAndLeftOut) {
    // One picture is removed and two are overwritten with bytes too short to be pictures; each
    // must stay null and be named in the trace, while the others still load.
    ASSERT_EQ(remove("Data/3dkompas.tga"), 0);
    WriteTextFile("Data/kompas.gif", "GIF89a\x01");
    WriteTextFile("Data/cisliceFont.tga", std::string(7, '\xff'));
    LoadMainPictures();
    EXPECT_EQ(MainPictures[Pic3dKompas], nullptr);
    EXPECT_EQ(MainPictures[PicKompas], nullptr);
    EXPECT_EQ(MainPictures[PicCisliceFont], nullptr);
    EXPECT_EQ(PicDigits, nullptr);
    EXPECT_NE(MainPictures[Pic3dTlak], nullptr);
    EXPECT_TRUE(Said("Data/3dkompas.tga"));
    EXPECT_TRUE(Said("Data/kompas.gif"));
    EXPECT_TRUE(Said("Data/cisliceFont.tga"));

    ASSERT_EQ(remove("Data/euromode_19b.fnt"), 0);
    WriteTextFile("Data/euromode_25b.fnt", "short");
    // Two of the DisplayFontCount fonts fail, so the returned count is two lower and their handles
    // stay at -1.
    const int registered = RegisterDisplayFonts();
    EXPECT_EQ(registered, DisplayFontCount - 2);
    EXPECT_EQ(DisplayFonts[FontEuromode19], -1);
    EXPECT_EQ(DisplayFonts[FontEuromode25], -1);
    EXPECT_GE(DisplayFonts[FontLucidaConsole16], 9);
    EXPECT_TRUE(Said("Data/euromode_19b.fnt"));
    EXPECT_TRUE(Said("Data/euromode_25b.fnt"));
}

// ---- start-up steps ----

// The palette's colours reach the item tables; the white warning colours the
// tables hold in a few strip rows stay.
TEST(StartUpSteps, ItemColourDefaults) {
    BuildDisplayPalette();
    // These entries are set to white before the defaults run, to show that a white warning or
    // alarm colour is kept.
    NavStripItems[2].warnColour = GpsStripItems[4].alarmColour = GpsStripItems[19].warnColour = 0xFFFFFF;
    SetItemColourDefaults();
    const TDisplayPalette& p = DisplayPalette;
    EXPECT_EQ(uint32_t(PageItems[10].alarmColour), p.PalRed);
    EXPECT_EQ(uint32_t(PageItems[51].alarmColour), p.PalRed);
    EXPECT_NE(uint32_t(PageItems[52].alarmColour), p.PalRed);
    EXPECT_EQ(uint32_t(PageItems[79].warnColour), p.PalRed);
    EXPECT_EQ(uint32_t(PageItems[30].textColour), p.PalSkyBlue);
    EXPECT_EQ(uint32_t(NavStripItems[3].textColour), p.PalNavGreen);
    EXPECT_EQ(uint32_t(NavStripItems[3].warnColour), p.PalNavGreen);
    EXPECT_EQ(NavStripItems[2].warnColour, 0xFFFFFF);
    EXPECT_EQ(uint32_t(GpsStripItems[19].alarmColour), p.PalGpsBlue);
    EXPECT_EQ(GpsStripItems[19].warnColour, 0xFFFFFF);
    EXPECT_EQ(GpsStripItems[4].alarmColour, 0xFFFFFF);
}

TEST(StartUpSteps, GpsBitSquawkPresetAndStartTime) {
    // Protocol 2 on the second port gives status bit 4 and protocol 1 gives bit 1; the port is set
    // back to 0 afterwards.
    DevicePort[1].protocol = 2;
    SelectGpsStatusBit();
    EXPECT_EQ(GpsStatusBit, 4);
    DevicePort[1].protocol = 1;
    SelectGpsStatusBit();
    EXPECT_EQ(GpsStatusBit, 1);
    DevicePort[1].protocol = 0;

    ConfigTempDir dir;
    StartStore();
    // 0x1200 and 0x7000 are kept; any other code, such as 0x1234 below, is replaced by 0x7000.
    for (uint16_t code : {0x1200, 0x7000}) {
        VfrCodeSetting.code = code;
        CheckVfrSquawkPreset();
        EXPECT_EQ(VfrCodeSetting.code, code);
    }
    VfrCodeSetting.code = 0x1234;
    CheckVfrSquawkPreset();
    EXPECT_EQ(VfrCodeSetting.code, 0x7000);
    // The value is cleared and then read back through GetSS, to show the preset was written to the
    // store.
    VfrCodeSetting.code = 0;
    ASSERT_EQ(GetSS(SsVfrCode, 0), 0);
    EXPECT_EQ(VfrCodeSetting.code, 0x7000);  // stored, not only set
    ConfigManager.Release();

    // The microsecond stamp splits into 1700000000 seconds and 123456 microseconds.
    TakeStartTime(1700000000123456LL);
    EXPECT_EQ(StartTimeSec, 1700000000);
    EXPECT_EQ(StartTimeUsec, 123456);
}

TEST(StartUpSteps, UnknownLastScreenStartsOnOneAndIsSavedAtOnce) {
    ConfigTempDir dir;
    StartStore();
    for (int last : {0, 7, 63}) {
        ResetShell();
        SCOPED_TRACE(last);
        remove("runtime.dat");
        // Last screens 0, 7 and 63 are unknown: each start falls back to the engine screen, keeps
        // flag 0, stores 1 and writes runtime.dat at once, but never setup.dat.
        DisplaySetting.screenWord = RuntimeFlag0 | last;
        StartScreen();
        EXPECT_EQ(ScreenType, ScreenEngine);
        EXPECT_EQ(DisplaySetting.screenWord, RuntimeFlag0 | 1);
        EXPECT_EQ(access("runtime.dat", F_OK), 0);
        EXPECT_NE(access("setup.dat", F_OK), 0);
    }
    ResetShell();
    remove("runtime.dat");
    LayoutCaps = CapsEfisEms | CapGpsStrip;
    // A known last screen that the capabilities allow starts as asked, and no runtime file is
    // written.
    DisplaySetting.screenWord = 5;
    StartScreen();
    EXPECT_EQ(ScreenType, ScreenFlightGps);
    EXPECT_NE(access("runtime.dat", F_OK), 0);
    ConfigManager.Release();
    ResetShell();
}
