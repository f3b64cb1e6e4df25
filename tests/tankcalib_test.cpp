// Fuel-tank calibration fed by a real writer of the measured-values block on a fake clock.
#include <gtest/gtest.h>

#include <cstring>

#include "aver_block.h"
#include "config_tempdir.h"
#include "configmanager.h"
#include "editors.h"
#include "fgdrawbuffer.h"
#include "keyboard.h"
#include "menu.h"
#include "menuaction.h"
#include "overlays.h"
#include "settingvars.h"
#include "statusbar.h"
#include "tankcalib.h"
#include "wizards.h"

namespace {

// Channel of the tank sensor: Setup reads it and Feed writes it.
constexpr uint32_t LeftRaw = 0xC15;
// TankCalibClockMs points at FakeClock, so time moves only when a test adds to FakeMs.
uint32_t FakeMs = 0;
uint32_t FakeClock() { return FakeMs; }

// -1 means the finish callback has not run; the tests see 1 after a completed run and 0 after a
// cancel or a refusal.
int Finished = -1;
void OnFinish(int completed) { Finished = completed; }

class TankCalibTest : public AverBlockTest {
protected:
    void SetUp() override {
        AverBlockTest::SetUp();
        // The temporary folder exists before ConfigManager.Create and is removed only after
        // Release in TearDown, so the store never outlives its folder.
        dir = std::make_unique<ConfigTempDir>();
        ASSERT_EQ(ConfigManager.Create(), 0);
        ConfigManager.SetSleep([](uint32_t) {});
        ASSERT_EQ(LoadSetting(nullptr, KindAll, 0), 0);
        TankCalibClockMs = FakeClock;
        // The clock starts well above 0 and the last attempt at 0.
        FakeMs = 100000;
        TankCalibLastAttemptMs = 0;
        InstallMenuLinks();
        TankCalibration.SetReader(reader.get());
        Keyboard.Clear();
        Finished = -1;
        // Tank 0 starts blank with 3 steps, 25 unusable and a capacity of 1000, the values the
        // expected tables below rely on.
        TankSetting[0] = {};
        TankSetting[0].steps = 3;
        TankSetting[0].unusable = 25;
        capacity = 1000;
        UnitsSetting.fuel = 0;
    }
    void TearDown() override {
        // The run is stopped directly, so a test that ends mid-run does not leave the wizard
        // active for the next one.
        TankCalibration.active = 0;
        TankCalibration.SetReader(nullptr);
        Keyboard.Clear();
        CloseMessageBox();
        MainMenu.Show(0);
        ConfigManager.Release();
        dir.reset();
        AverBlockTest::TearDown();
    }
    void Begin(int activeSensor = 0) {
        // Setup, then the callback, then Start: the callback is in place before Start can refuse
        // and finish.
        TankCalibration.Setup(&TankSetting[0], &capacity, LeftRaw, activeSensor, "Total tank calibration");
        TankCalibration.SetFinishCallback(OnFinish);
        ASSERT_EQ(TankCalibration.Start(), 0);
    }
    // The tank channel holds v for the next samples; one tick past each sampling period.
    void Feed(int32_t v, int ticks) {
        ASSERT_GE(writer->SetVal(LeftRaw, v), 0);
        for (int i = 0; i < ticks; ++i) {
            // Each step is one millisecond past the period, so every tick takes exactly one
            // sample.
            FakeMs += TankCalibSamplePeriodMs + 1;
            WizardTicks();
        }
    }
    // From the start prompt of a passive sensor into the measuring of point 0.
    void ToMeasuring() {
        ASSERT_EQ(TankCalibration.state, TankChooseSteps);
        // From choosing the steps, two OK presses reach the fill prompt and a third starts
        // measuring.
        Keyboard.Dispatch(KeySoft3);
        Keyboard.Dispatch(KeySoft3);
        ASSERT_EQ(TankCalibration.state, TankFill);
        Keyboard.Dispatch(KeySoft3);
        ASSERT_EQ(TankCalibration.state, TankMeasuring);
    }
    void MeasurePoint(int32_t v) {
        ASSERT_EQ(TankCalibration.state, TankMeasuring);
        // TankCalibSamples stable samples complete one point.
        Feed(v, TankCalibSamples);
    }
    static std::string Label(char key) { return Keyboard.GetKeyLabel(key); }

    std::unique_ptr<ConfigTempDir> dir;
    int32_t capacity = 1000;
};

TEST_F(TankCalibTest, ThreeStepRunThroughTheMenuStoresAnAscendingTable) {
    LimitTankLeft.range = 1000;
    EngineGaugeConfig.tankType = 0;
    EngineGaugeConfig.twoTanks = 0;
    // The run is opened through the menu action the menu itself uses.
    MenuAction(PageCalibTankChoice, ItemCalibTotalTank);
    ASSERT_EQ(TankCalibration.active, 1);
    EXPECT_EQ(Label(KeySoft3), "OK");
    EXPECT_EQ(Label(KeySoft4), "Cancel");
    EXPECT_EQ(Label(KeyRightPush), "Edit value");
    ToMeasuring();
    // The first portion carries the remainder; the points run from full to empty.
    EXPECT_EQ(TankCalibration.drain[0], 334);
    // 1000 / 3 is 333 with remainder 1, so the portions are 334, 333 and 333 and the points hold
    // 1000, 666, 333 and 0.
    EXPECT_EQ(TankCalibration.drain[1], 333);
    EXPECT_EQ(TankCalibration.drain[2], 333);
    const int16_t quantities[] = {1000, 666, 333, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(TankSetting[0].point[i].quantity, quantities[i]);
    // A sensor that falls as the tank empties.
    const int32_t levels[] = {3000, 2000, 1000, 0};
    for (int i = 0; i < 4; ++i) {
        MeasurePoint(levels[i]);
        // After each of the first three points the run waits in TankDrain with step advanced; OK
        // confirms the draining.
        if (i < 3) {
            ASSERT_EQ(TankCalibration.state, TankDrain) << i;
            EXPECT_EQ(TankCalibration.step, i + 1);
            Keyboard.Dispatch(KeySoft3);
        }
    }
    ASSERT_EQ(TankCalibration.state, TankDone);
    EXPECT_EQ(Label(KeySoft4), "");
    Keyboard.Dispatch(KeySoft3);
    EXPECT_EQ(TankCalibration.active, 0);
    ASSERT_EQ(SaveSetting(nullptr, KindSetup), 0);

    // What setup.dat holds, read back by a fresh load.
    TTankSetting expect = {};
    // The saved table is sorted ascending by sensor, so the falling sensor's points come back
    // reversed, and steps becomes the point count, 4.
    const int16_t sensors[] = {0, 1000, 2000, 3000}, ascending[] = {0, 333, 666, 1000};
    for (int i = 0; i < 4; ++i) expect.point[i] = TTankPoint{sensors[i], ascending[i]};
    expect.unusable = 25;
    expect.steps = 4;
    expect.calibrated = 1;
    // Release, clear, Create and load again, so the comparison sees what the file holds and not
    // what stayed in memory.
    ConfigManager.Release();
    TankSetting[0] = {};
    ASSERT_EQ(ConfigManager.Create(), 0);
    ASSERT_EQ(LoadSetting(nullptr, KindAll, 0), 0);
    // The whole structure is compared byte for byte, unusable and calibrated included.
    EXPECT_EQ(std::memcmp(&TankSetting[0], &expect, sizeof expect), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(TankSetting[0].point[i].sensor, sensors[i]) << i;
}

// A sensor that rises as the tank empties keeps its measuring order: point 0 has sensor 100 with
// the full quantity.
TEST_F(TankCalibTest, RisingSensorKeepsItsOrderWithFourSteps) {
    TankSetting[0].steps = 4;
    Begin();
    ToMeasuring();
    for (int32_t v : {100, 400, 700, 1000, 1300}) {
        MeasurePoint(v);
        if (TankCalibration.state == TankDrain) Keyboard.Dispatch(KeySoft3);
    }
    ASSERT_EQ(TankCalibration.state, TankDone);
    Keyboard.Dispatch(KeySoft3);
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(TankSetting[0].steps, 5);
    EXPECT_EQ(TankSetting[0].point[0].sensor, 100);
    EXPECT_EQ(TankSetting[0].point[0].quantity, 1000);
    EXPECT_EQ(TankSetting[0].point[4].sensor, 1300);
    EXPECT_EQ(TankSetting[0].point[4].quantity, 0);
}

TEST_F(TankCalibTest, CancelThenRestartStartsClean) {
    Begin();
    ToMeasuring();
    // Seven samples are taken, then KeySoft4 asks the question and sets the alarm blink; Yes
    // cancels, clears the blink and finishes with 0.
    Feed(2000, 7);
    ASSERT_EQ(TankCalibration.sampleCount, 7);
    Keyboard.Dispatch(KeySoft4);
    EXPECT_EQ(TankCalibration.questionShown, 1);
    EXPECT_EQ(KeyAlarmBlink, 1);
    EXPECT_EQ(Label(KeySoft3), "Yes");
    Keyboard.Dispatch(KeySoft3);
    EXPECT_EQ(Finished, 0);
    EXPECT_EQ(TankCalibration.active, 0);
    EXPECT_EQ(KeyAlarmBlink, 0);

    Begin();
    // A restart begins at step choice with every counter back at 0.
    EXPECT_EQ(TankCalibration.state, TankChooseSteps);
    EXPECT_EQ(TankCalibration.measuring, 0);
    EXPECT_EQ(TankCalibration.sampleCount, 0);
    EXPECT_EQ(TankCalibration.step, 0);
    EXPECT_EQ(TankCalibration.readFailures, 0);
    // Ticks measure nothing before the tank is full.
    Feed(2000, 40);
    EXPECT_EQ(TankCalibration.state, TankChooseSteps);
    EXPECT_EQ(TankCalibration.sampleCount, 0);
    EXPECT_EQ(TankSetting[0].point[0].sensor, 0);
}

TEST_F(TankCalibTest, StepCountChoiceAndClamps) {
    struct Case {
        uint8_t stored, calibrated;
        int32_t capacity;
        char key;
        int presses;
        uint8_t expect;
    } cases[] = {
        {0, 0, 1000, 0, 0, 3},
        {200, 0, 1000, 0, 0, 15},
        {15, 0, 1000, KeyRightTurnRight, 1, 15},
        {3, 0, 1000, KeyRightTurnLeft, 1, 3},
        {3, 0, 1000, KeyRightTurnRight, 2, 5},
        {4, 1, 1000, 0, 0, 3},  // a table counts its points
        {15, 0, 8, 0, 0, 8},
        {7, 0, 8, KeyRightTurnRight, 3, 8},
    };
    // Stored 0 gives 3 and 200 is cut to 15; turning stays within 3 to 15; a calibrated table with
    // 4 points gives 3; a capacity of 8 limits the count to 8.
    for (const Case& c : cases) {
        TankSetting[0].steps = c.stored;
        TankSetting[0].calibrated = c.calibrated;
        capacity = c.capacity;
        Begin();
        for (int i = 0; i < c.presses; ++i) Keyboard.Dispatch(c.key);
        EXPECT_EQ(TankSetting[0].steps, c.expect) << int(c.stored) << " " << c.key;
        // The run is stopped between cases so each Begin starts fresh.
        TankCalibration.active = 0;
    }
}

// A capacity of 2 is below 3 steps: Start returns -2, leaves the stored table as it was and shows
// a message that finishes with 0 when confirmed.
TEST_F(TankCalibTest, CapacityBelowTheStepsIsRefused) {
    capacity = 2;
    TankSetting[0].steps = 3;
    TankSetting[0].calibrated = 1;
    TankSetting[0].point[0] = TTankPoint{10, 20};
    TankCalibration.Setup(&TankSetting[0], &capacity, LeftRaw, 0, "Total tank calibration");
    TankCalibration.SetFinishCallback(OnFinish);
    EXPECT_EQ(TankCalibration.Start(), -2);
    EXPECT_EQ(TankCalibration.active, 0);
    EXPECT_EQ(TankSetting[0].calibrated, 1);
    EXPECT_EQ(TankSetting[0].point[0].sensor, 10);
    EXPECT_EQ(MessageBoxShown, 1);
    EXPECT_EQ(Label(KeySoft4), "Confirm");
    Keyboard.Dispatch(KeySoft4);
    EXPECT_EQ(Finished, 0);
}

TEST_F(TankCalibTest, UnstableSamplesRestartTheRunAndRawValuesSaturate) {
    Begin();
    ToMeasuring();
    Feed(1000, 5);
    // Samples within 50 of the run's first sample are stable: 1050 stays and 949, 51 away, empties
    // the run.
    Feed(1050, 1);  // exactly 50 away: stable
    EXPECT_EQ(TankCalibration.sampleCount, 6);
    Feed(949, 1);   // 51 from 1000: the run starts again
    EXPECT_EQ(TankCalibration.sampleCount, 0);
    // Raw values beyond 16 bits saturate to 32767 and -32768; after the jump between them
    // sampleCount is back at 0 while both values remain in samples[0] and samples[1].
    Feed(40000, 1);
    EXPECT_EQ(TankCalibration.samples[0], 32767);
    Feed(-40000, 1);
    EXPECT_EQ(TankCalibration.samples[1], -32768);
    EXPECT_EQ(TankCalibration.sampleCount, 0);
}

TEST_F(TankCalibTest, DrainCheckAndPouredIn) {
    Begin();
    ToMeasuring();
    MeasurePoint(1000);
    Keyboard.Dispatch(KeySoft3);
    // A change of 49 is below 50, so the tank counts as not drained and step stays 1; OK returns
    // to the drain prompt and a second OK measures again.
    MeasurePoint(1049);  // 49: not drained, the same amount again
    ASSERT_EQ(TankCalibration.state, TankNotDrained);
    EXPECT_EQ(TankCalibration.step, 1);
    Keyboard.Dispatch(KeySoft3);
    EXPECT_EQ(TankCalibration.state, TankDrain);
    Keyboard.Dispatch(KeySoft3);
    MeasurePoint(1050);  // exactly 50 passes
    ASSERT_EQ(TankCalibration.state, TankDrain);
    EXPECT_EQ(TankCalibration.step, 2);
    Keyboard.Dispatch(KeySoft3);
    // 900 falls below the earlier 1000 and 1050, against the rising direction, so the run reports
    // fuel poured in and OK returns to the start prompt.
    MeasurePoint(900);   // against the rising direction
    EXPECT_EQ(TankCalibration.state, TankPouredIn);
    Keyboard.Dispatch(KeySoft3);
    EXPECT_EQ(TankCalibration.state, TankStartPrompt);
}

TEST_F(TankCalibTest, SevenFailedReadsStopTheRun) {
    Begin();
    ToMeasuring();
    // Both readers are removed, so every tick fails to read: six failures keep measuring and the
    // seventh stops the run; OK then clears the failure count.
    TankCalibration.SetReader(nullptr);
    AverReader = nullptr;  // the tick would otherwise give it the shell's reader again
    Feed(1000, 6);
    EXPECT_EQ(TankCalibration.state, TankMeasuring);
    Feed(1000, 1);
    EXPECT_EQ(TankCalibration.state, TankUnreadable);
    EXPECT_EQ(TankCalibration.measuring, 0);
    Keyboard.Dispatch(KeySoft3);
    EXPECT_EQ(TankCalibration.state, TankStartPrompt);
    EXPECT_EQ(TankCalibration.readFailures, 0);
    // The shell's reader is put back before the base fixture's TearDown.
    AverReader = aver.get();
}

TEST_F(TankCalibTest, AnswerNoAfterTheTickMovedOnShowsTheNewKeys) {
    Begin();
    ToMeasuring();
    Feed(1000, 10);
    Keyboard.Dispatch(KeySoft4);
    // The point completes while the question is shown, yet the keys still offer Yes until it is
    // answered.
    Feed(1000, 10);  // the point completes under the question
    EXPECT_EQ(TankCalibration.state, TankDrain);
    EXPECT_EQ(Label(KeySoft3), "Yes");
    // Answering No hides the question and binds the keys of the state the tick reached, so
    // KeySoft3 becomes the drain prompt's OK.
    Keyboard.Dispatch(KeySoft4);
    EXPECT_EQ(TankCalibration.questionShown, 0);
    EXPECT_EQ(Label(KeySoft3), "OK");
    const EVENT_ITEM* ok = Keyboard.FindBinding(KeyCode(KeySoft3));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->argument, 8);
}

TEST_F(TankCalibTest, DrawsItsWindowOnlyWhileActive) {
    FGDrawBuffer buffer(800, 480, FG_TYPE_BITMAP, 0x102040);
    // While inactive, Draw leaves the buffer as filled.
    TankCalibration.Draw(&buffer);
    EXPECT_EQ(buffer.pixels[100 * 800 + 110], 0x102040u);
    Begin();
    ToMeasuring();
    Feed(1000, 19);
    TankCalibration.Draw(&buffer);
    EXPECT_EQ(buffer.pixels[90 * 800 + 105], 0x000000u);           // outline
    EXPECT_EQ(buffer.pixels[100 * 800 + 110], DefaultPanelColour);  // panel
    // Nineteen of twenty progress blocks: the last cell stays empty.
    const int barX = 105 + (590 - 400) / 2, b = 90 + 130 + 50;
    EXPECT_EQ(buffer.pixels[(b - 5) * 800 + barX + 20 * 19 - 10], 0x000000u);
    EXPECT_EQ(buffer.pixels[(b - 5) * 800 + barX + 20 * 20 - 10], DefaultPanelColour);
    Keyboard.Dispatch(KeySoft4);
    TankCalibration.Draw(&buffer);
    // After KeySoft4 the question box covers (400, 270).
    EXPECT_EQ(buffer.pixels[270 * 800 + 400], AlertColour);  // the question box
}

}  // namespace
