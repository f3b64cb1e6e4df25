// The servo, gyro and compass wizards on a fake clock, with the device played by
// writing its answers into the settings store; the compass and autopilot editors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config_tempdir.h"
#include "configmanager.h"
#include "editors.h"
#include "keyboard.h"
#include "menu.h"
#include "overlays.h"
#include "refreshlinks.h"
#include "settingvars.h"
#include "shellstate.h"
#include "wizards.h"

namespace {

// Fake time in ms. Tests set it directly, and the wizards read it through WizardClockMs.
int64_t FakeNow = 0;
int64_t FakeClock() { return FakeNow; }

// Each test gets a freshly created settings store with all settings loaded, the fake clock, and
// cleared keyboard, popup and wizard state. TearDown resets the shared globals again so nothing
// carries into the next test. By gtest's fixture order, dir is built before SetUp and destroyed
// after TearDown.
class WizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ConfigManager.Create(), 0);
        // Any sleep the store asks for returns at once, so store operations never wait in real
        // time.
        ConfigManager.SetSleep([](uint32_t) {});
        ASSERT_EQ(LoadSetting(nullptr, KindAll, 0), 0);
        // Every test starts from the same fake time, and TickAt moves it from there.
        FakeNow = 1000000;
        WizardClockMs = FakeClock;
        InstallMenuLinks();
        Keyboard.Clear();
        PopupListAdd(PopupClear, 0, 0);
        // The wizard state structs start empty, so a wizard left open by an earlier test cannot
        // react here.
        Servo = {};
        Gyro = {};
        Compass = {};
        // Demo mode is off by default; the gyro demo test sets DemoMarker itself.
        DemoMarker = 0;
    }
    void TearDown() override {
        Gyro = {};
        Servo = {};
        Compass = {};
        Keyboard.Clear();
        // Closes any message box and menu the test left open. The store is released last, once
        // nothing else uses it.
        CloseMessageBox();
        MainMenu.Show(0);
        PopupListAdd(PopupClear, 0, 0);
        ConfigManager.Release();
    }
    // Every popup line, trimmed, joined by '|'.
    static std::string Popup() {
        std::string all;
        // Takes PopupListActive(2) as the line count. Blank lines are skipped, and each kept line
        // loses its outer spaces, so checks match the text regardless of padding.
        for (int i = 0; i < PopupListActive(2); ++i) {
            std::string line = PopupListLine(i);
            const size_t a = line.find_first_not_of(' '), b = line.find_last_not_of(' ');
            if (a == std::string::npos) continue;
            if (!all.empty()) all += '|';
            // For "  Cancel  ", a is 2 and b is 7, so substr(2, 6) gives "Cancel".
            all += line.substr(a, b - a + 1);
        }
        return all;
    }
    // A plain substring search over the joined text, so part of a line is enough to match.
    static bool Shows(const std::string& text) { return Popup().find(text) != std::string::npos; }
    static std::string Label(char key) { return Keyboard.GetKeyLabel(key); }
    // Ticks at a given time after the wizard's last action.
    static void TickAt(int64_t ms) {
        // Sets the time outright rather than adding to it, so callers pass a start plus an offset.
        FakeNow = ms;
        WizardTicks();
    }
    // The device answers the servo process record.
    static void ServoAnswer(uint8_t error, uint8_t result) {
        // Reads the stored record first so fields the device would leave alone keep their values.
        // Writing it back is what the wizard then sees as the device's answer.
        GetSS(SsServoProcess, 0);
        ServoProcess.error = error;
        ServoProcess.status = ServoAnswered;
        ServoProcess.result = result;
        ASSERT_EQ(SetSS(SsServoProcess, 0), 0);
    }
    static void GyroAnswer(uint8_t status, int32_t value) {
        // Same pattern for the gyro record: status is the outcome, state marks it answered, and
        // value carries the reading the wizard judges.
        GetSS(SsGyroProcess, 0);
        GyroProcess.status = status;
        GyroProcess.state = GyroStateAnswered;
        GyroProcess.value = value;
        ASSERT_EQ(SetSS(SsGyroProcess, 0), 0);
    }
    // The device answers, the wizard ticks 100 ms later; the request it sends next.
    static int32_t GyroAnswerThenRequest(uint8_t status, int32_t value, int64_t after = 100) {
        GyroAnswer(status, value);
        TickAt(FakeNow + after);
        GetSS(SsGyroProcess, 0);
        return GyroProcess.request;
    }
    static void CompassAnswer(int8_t status, uint16_t flags) {
        // ORs the new flags into those already stored, so acknowledgement bits pile up across
        // steps instead of replacing each other.
        GetSS(SsCompass, 0);
        CompassSetting.calibStatus = status;
        CompassSetting.calibFlags = static_cast<uint16_t>(CompassSetting.calibFlags | flags);
        ASSERT_EQ(SetSS(SsCompass, 0), 0);
    }
    ConfigTempDir dir;
};

// ---- servo wizard ----

TEST_F(WizardTest, ServoStartTimesOutAtTenSecondsAndNeverEarlier) {
    // Opening detection writes the start command into the servo process record and shows the wait
    // popup, with Cancel on the fourth key.
    ServoWizard(ServoOpenDetection);
    EXPECT_TRUE(Shows("Servo Detection"));
    EXPECT_TRUE(Shows("The device initiate process. Wait please."));
    EXPECT_EQ(Label(KeySoft4), "Cancel");
    GetSS(SsServoProcess, 0);
    EXPECT_EQ(ServoProcess.process, ServoDetection);
    EXPECT_EQ(ServoProcess.command, ServoCmdStart);
    const int64_t start = FakeNow;
    // One block at the start of the wait and one more for every second.
    TickAt(start + 2500);
    // At 2.5 s there are three blocks (at 0 s, 1 s and 2 s) and no fourth.
    EXPECT_NE(Popup().find(std::string(3, '\xA0')), std::string::npos);
    EXPECT_EQ(Popup().find(std::string(4, '\xA0')), std::string::npos);
    // One ms short of ServoStartWaitMs nothing happens; the timeout fires at exactly that time.
    TickAt(start + ServoStartWaitMs - 1);
    EXPECT_FALSE(Shows("Timeout expired."));
    TickAt(start + ServoStartWaitMs);
    EXPECT_TRUE(Shows("Timeout expired."));
    EXPECT_EQ(Label(KeySoft3), "Repeat");
    EXPECT_EQ(Label(KeySoft4), "Confirm");
    // A timeout also sends the end command and moves the step to detection's end step.
    GetSS(SsServoProcess, 0);
    EXPECT_EQ(ServoProcess.command, ServoCmdEnd);
    EXPECT_EQ(ServoProcess.step, ServoDetection + ServoStepEnd);
    // Repeat starts again; Confirm returns to the servo setup page.
    Keyboard.Dispatch(KeySoft3);
    EXPECT_TRUE(Shows("The device initiate process. Wait please."));
    Keyboard.Dispatch(KeySoft4);
    EXPECT_TRUE(MainMenu.open);
    EXPECT_EQ(MainMenu.CurrentPage(), PageServoSetup);
    EXPECT_EQ(ServoSetupShown, 1);
    EXPECT_EQ(PopupListActive(2), 0);
}

TEST_F(WizardTest, ServoStepWaitIsThirtySeconds) {
    ServoWizard(ServoOpenCalibration);
    // Error 1 lets the wizard go on. In the result-code test, error 2 reports a failure instead.
    ServoAnswer(1, 0);
    WizardTicks();
    EXPECT_TRUE(Shows("in the FORWARD LEFT position."));
    EXPECT_EQ(Label(KeySoft3), "OK");
    Keyboard.Dispatch(KeySoft3);
    const int64_t start = FakeNow;
    GetSS(SsServoProcess, 0);
    EXPECT_EQ(ServoProcess.command, ServoCmdNext);
    EXPECT_EQ(ServoProcess.step, ServoCalibration + 2);
    // The step started by OK waits ServoStepWaitMs and times out at exactly that limit.
    TickAt(start + ServoStepWaitMs - 1);
    EXPECT_FALSE(Shows("Timeout expired."));
    TickAt(start + ServoStepWaitMs);
    EXPECT_TRUE(Shows("Timeout expired."));
}

TEST_F(WizardTest, ServoStaleAnswerNeverEndsAWait) {
    // An answer left in the record from an earlier run.
    ServoProcess.error = 1;
    ServoProcess.status = ServoAnswered;
    ASSERT_EQ(SetSS(SsServoProcess, 0), 0);
    // Opening the wizard must not take the answered status already in the record as its answer, or
    // the first tick would skip the wait.
    ServoWizard(ServoOpenDetection);
    WizardTicks();
    EXPECT_TRUE(Shows("The device initiate process. Wait please.")) << Popup();
    ServoAnswer(1, 0);
    WizardTicks();
    EXPECT_TRUE(Shows("to the Forward.")) << Popup();
    // The next step's request clears the answer again.
    Keyboard.Dispatch(KeySoft3);
    WizardTicks();
    // With no new answer, the status left from the previous step does not count as the next step's
    // answer.
    EXPECT_FALSE(Shows("to the Backward."));
}

TEST_F(WizardTest, ServoResultCodesGiveTheirTexts) {
    // With error 2, each result code shows its own text; both 11 and 0 give the generic text.
    struct Case {
        uint8_t result;
        const char* text;
    } cases[] = {
        {1, "Some servo has not been detected."},
        {5, "problem persists, check wire connection of servos.)"},
        {2, "There are no selected servos in menu Servo Setup."},
        {6, "At first set available servos to \"Installed\" in menu Servo Setup."},
        {3, "No servos have been detected for communication."},
        {7, "Check wire connection of servos."},
        {4, "Servo detection has failed, follow the instructions."},
        {8, "Deflection Calibration has failed, follow the instructions."},
        {9, "Error of calibration has occured."},
        {10, "Error of servo communication has occured."},
        {11, "Process went wrong."},
        {0, "Process went wrong."},
    };
    for (const Case& c : cases) {
        // The wizard is reopened for every case, so each code is tested from a new start within
        // one fixture.
        ServoWizard(ServoOpenDetection);
        ServoAnswer(2, c.result);
        WizardTicks();
        EXPECT_TRUE(Shows(c.text)) << int(c.result) << ": " << Popup();
        EXPECT_FALSE(Shows("Timeout expired."));
        EXPECT_EQ(Label(KeySoft3), "Repeat");
    }
}

TEST_F(WizardTest, ServoDetectionSuccessReadsTheDetectedServos) {
    // The setting ids are in the opposite order to the device records written below: servo 0
    // (0x1234) is record 1, whose slip is 11.
    ServoSetting[0].servoId = 0x1234;
    ServoSetting[1].servoId = 0x5678;
    ServoWizard(ServoOpenDetection);
    EXPECT_FALSE(ServoDetected(0));
    ServoAnswer(1, 0);
    WizardTicks();
    // Each of steps 2 to 5 needs OK, which writes that step number, followed by an answer.
    for (int step = 2; step <= 5; ++step) {
        ASSERT_EQ(Label(KeySoft3), "OK") << step;
        Keyboard.Dispatch(KeySoft3);
        GetSS(SsServoProcess, 0);
        EXPECT_EQ(ServoProcess.step, ServoDetection + step);
        ServoAnswer(1, 0);
        WizardTicks();
    }
    // The last instruction goes straight into the final wait.
    EXPECT_TRUE(Shows("The device complete process. Wait please."));
    GetSS(SsServoProcess, 0);
    EXPECT_EQ(ServoProcess.step, ServoDetection + 6);
    // The device fills its servo records and reports the step done.
    for (int i = 0; i < 2; ++i) {
        ApCommand3[i].reserved[ServoRecId] = i == 0 ? 0x5678 : 0x1234;
        ApCommand3[i].reserved[ServoRecSlip] = 10 + i;
        ASSERT_EQ(SetSS(SsServoRecord, static_cast<uint16_t>(i)), 0);
    }
    ServoAnswer(1, 0);
    WizardTicks();
    EXPECT_TRUE(Shows("Process done succesfully.")) << Popup();
    // After success, the third soft key has no label.
    EXPECT_EQ(Label(KeySoft3), "");
    EXPECT_EQ(DetectedServoCount, 2);
    EXPECT_TRUE(ServoDetected(0));
    EXPECT_TRUE(ServoDetected(1));
    EXPECT_EQ(DetectedServo[1].slip, 11);
    // The slip editor edits the record of the pitch servo (matched by its id).
    SlipEditor(0);
    EXPECT_EQ(Editor.minimum, 0);
    EXPECT_EQ(Editor.maximum, 100);
    // The editor opens on record 1's slip, 11, within 0 to 100. One right turn and the fourth key
    // store 12 back into record 1.
    EXPECT_EQ(*Editor.value, 11);
    Keyboard.Dispatch(KeyRightTurnRight);
    Keyboard.Dispatch(KeySoft4);
    // Record 1 is cleared in memory so the read proves the 12 came from the store.
    ApCommand3[1] = {};
    GetSS(SsServoRecord, 1);
    EXPECT_EQ(ApCommand3[1].reserved[ServoRecSlip], 12);
    EXPECT_EQ(MainMenu.CurrentPage(), PagePitchServo);
}

TEST_F(WizardTest, ServoTestPassedMarksTheRecords) {
    ServoWizard(ServoOpenTest);
    ServoAnswer(1, 0);
    WizardTicks();
    EXPECT_TRUE(Shows("Release the Control Wheel Steering. Device will work itself."));
    for (int step = 2; step <= 5; ++step) {
        Keyboard.Dispatch(KeySoft3);
        EXPECT_TRUE(Shows("Keep loose the Control Wheel Steering.")) << step;
        ServoAnswer(1, 0);
        WizardTicks();
    }
    EXPECT_TRUE(Shows("Is the Control Wheel Steering located in the Right position?"));
    Keyboard.Dispatch(KeySoft3);
    EXPECT_TRUE(Shows("Process done succesfully."));
    // The in-memory copies are cleared first, so the bits checked below must have been stored.
    ApCommand5 = {};
    ApCommand3[0] = ApCommand3[1] = {};
    GetSS(SsServoPass, 0);
    GetSS(SsServoRecord, 0);
    GetSS(SsServoRecord, 1);
    // Bit 0 of the pass record and of each servo record's flags is set after the test passes.
    EXPECT_EQ(ApCommand5.reserved[0] & 1, 1);
    EXPECT_EQ(ApCommand3[0].reserved[ServoRecFlags] & 1, 1);
    EXPECT_EQ(ApCommand3[1].reserved[ServoRecFlags] & 1, 1);
    GetSS(SsServoProcess, 0);
    EXPECT_EQ(ServoProcess.step, ServoTest + ServoTestStepEnd);
    // Cancel from a later run ends the process and returns to the deflection page.
    ServoWizard(ServoOpenTest);
    Keyboard.Dispatch(KeySoft4);
    GetSS(SsServoProcess, 0);
    EXPECT_EQ(ServoProcess.command, ServoCmdEnd);
    EXPECT_EQ(MainMenu.CurrentPage(), PageServoDeflection);
    EXPECT_EQ(Servo.next, 0);
}

TEST(ProgressLine, GrowsOneBlockPerSecondUpToThirty) {
    // Fourteen spaces, then one block at 0 ms and one more per whole second, up to 30: 28999 ms
    // gives 29, 29000 gives 30, and 90000 stays at 30. That is at most 44 characters plus the
    // terminator in 64.
    char line[64];
    for (auto [ms, blocks] : {std::pair<int64_t, int>{0, 1}, {999, 1}, {1000, 2}, {28999, 29}, {29000, 30}, {90000, 30}}) {
        ProgressLine(line, ms);
        EXPECT_EQ(std::strlen(line), 14u + blocks) << ms;
        EXPECT_EQ(std::string(line, 14), std::string(14, ' '));
        EXPECT_EQ(line[14], '\xA0');
    }
}

// ---- gyro stabilisation ----

TEST_F(WizardTest, GyroWaitsTwoSecondsForItsAnswerBeforeFailing) {
    StartGyroStabilisation();
    // The question is shown on a tick rather than by the start call itself, as the demo test
    // relies on.
    WizardTicks();
    EXPECT_TRUE(Shows("Gyro stabilization"));
    EXPECT_EQ(Label(KeySoft3), "Yes");
    Keyboard.Dispatch(KeySoft3);
    EXPECT_TRUE(Shows("Calibration will begin after 25 sec")) << Popup();
    const int64_t countdown = FakeNow;
    // One ms before the countdown ends, the text reads 1 sec, not 0.
    TickAt(countdown + GyroCountdownMs - 1);
    EXPECT_TRUE(Shows("Calibration will begin after 1 sec")) << Popup();
    // When the countdown ends, the start request is written and marked as sent.
    TickAt(countdown + GyroCountdownMs);
    GetSS(SsGyroProcess, 0);
    EXPECT_EQ(GyroProcess.request, GyroReqStart);
    EXPECT_EQ(GyroProcess.sent, 1);
    const int64_t sent = FakeNow;
    // No answer yet: the start request is not failed on the next tick.
    TickAt(sent + 100);
    TickAt(sent + GyroAnswerWaitMs - 1);
    EXPECT_FALSE(Shows("Timeout exceeded."));
    EXPECT_FALSE(Shows("internal error"));
    // The failure comes at exactly GyroAnswerWaitMs after sending.
    TickAt(sent + GyroAnswerWaitMs);
    EXPECT_TRUE(Shows("Timeout exceeded.")) << Popup();
    EXPECT_EQ(Label(KeySoft4), "Repeat");
    // Here Repeat is on the fourth key and Cancel on the third, the opposite of the servo wizard's
    // Repeat on the third.
    EXPECT_EQ(Label(KeySoft3), "Cancel");
    Keyboard.Dispatch(KeySoft3);
    EXPECT_TRUE(Shows("The process of gyro calibration was cancelled."));
    // A second press closes the cancellation message and ends the wizard.
    Keyboard.Dispatch(KeySoft3);
    EXPECT_EQ(Gyro.active, 0);
    EXPECT_EQ(PopupListActive(2), 0);
}

TEST_F(WizardTest, GyroRunsToSuccessOneRequestAtATime) {
    StartGyroStabilisation();
    WizardTicks();
    Keyboard.Dispatch(KeySoft3);
    TickAt(FakeNow + GyroCountdownMs);
    // An ok answer to the start request makes the next tick enter Running and ask for progress.
    GyroAnswer(GyroStatusOk, 0);
    TickAt(FakeNow + 100);
    EXPECT_EQ(Gyro.state, TGyroState::Running);
    GetSS(SsGyroProcess, 0);
    EXPECT_EQ(GyroProcess.request, GyroReqProgress);
    // The progress answer arrives late but inside its limit; the stillness check is due.
    const int64_t entered = FakeNow;
    // A progress value of 4000 is shown as 50 %, and an answer of 8000 further on leads to the
    // finish request.
    GyroAnswer(GyroStatusOk, 4000);
    // The tick comes GyroStillPeriodMs after entering Running, so the stillness request goes out
    // instead of another progress request.
    TickAt(entered + GyroStillPeriodMs);
    EXPECT_TRUE(Shows("Wait until the process is completed ( 50 %)")) << Popup();
    GetSS(SsGyroProcess, 0);
    EXPECT_EQ(GyroProcess.request, GyroReqStill);
    // While the stillness request waits, no progress request replaces it.
    TickAt(FakeNow + 100);
    GetSS(SsGyroProcess, 0);
    EXPECT_EQ(GyroProcess.request, GyroReqStill);
    // A stillness answer of 1 lets progress requests resume. In the next test, 0 leads to the end
    // request and the stillness failure.
    EXPECT_EQ(GyroAnswerThenRequest(GyroStatusOk, 1), GyroReqProgress);
    EXPECT_EQ(GyroAnswerThenRequest(GyroStatusOk, 8000), GyroReqFinish);
    GyroAnswer(GyroStatusOk, 0);
    TickAt(FakeNow + 100);
    EXPECT_TRUE(Shows("Process completed successfully."));
    Keyboard.Dispatch(KeySoft3);
    EXPECT_EQ(Gyro.active, 0);
}

TEST_F(WizardTest, GyroStillnessFailureAndRefusal) {
    StartGyroStabilisation();
    WizardTicks();
    Keyboard.Dispatch(KeySoft3);
    TickAt(FakeNow + GyroCountdownMs);
    EXPECT_EQ(GyroAnswerThenRequest(GyroStatusOk, 0), GyroReqProgress);
    // The answer's tick is delayed by GyroStillPeriodMs so that the stillness check falls due.
    ASSERT_EQ(GyroAnswerThenRequest(GyroStatusOk, 100, GyroStillPeriodMs), GyroReqStill);
    EXPECT_EQ(GyroAnswerThenRequest(GyroStatusOk, 0), GyroReqEnd);
    GyroAnswer(GyroStatusOk, 0);
    TickAt(FakeNow + 100);
    EXPECT_TRUE(Shows("did not remain still")) << Popup();
    Keyboard.Dispatch(KeySoft4);  // Repeat
    EXPECT_TRUE(Shows("Gyro stabilization with auto calibration is required."));
    // No counts a refusal in the gyro settings.
    const int16_t before = GyroSetting.refusals;
    Keyboard.Dispatch(KeySoft4);
    EXPECT_EQ(GyroSetting.refusals, before + 1);
    // The in-memory setting is cleared so the read proves the refusal count was stored.
    GyroSetting = {};
    GetSS(SsGyro, 0);
    EXPECT_EQ(GyroSetting.refusals, before + 1);
    EXPECT_TRUE(Shows("was cancelled"));
}

TEST_F(WizardTest, GyroNeverRunsInDemoMode) {
    StartGyroStabilisation();
    // Demo mode is set after starting: that tick shows nothing, and the next tick without it opens
    // the wizard, so the check happens on each tick.
    DemoMarker = DemoMarkerValue;
    WizardTicks();
    EXPECT_EQ(PopupListActive(2), 0);
    DemoMarker = 0;
    WizardTicks();
    EXPECT_TRUE(Shows("Gyro stabilization"));
}

// ---- compass calibration ----

TEST_F(WizardTest, CompassNeedsTheBuildInSetting) {
    // A mounting of 0 stops calibration before any step begins.
    CompassSetting.mounting = 0;
    CompassCalibration(CompassOpen);
    EXPECT_TRUE(Shows("Calibration do not continue before adjustment setting."));
    EXPECT_EQ(Label(KeySoft4), "Confirm");
}

TEST_F(WizardTest, CompassStepTimesOutAtThirtySeconds) {
    CompassSetting.mounting = MountXFrontYDown;
    CompassCalibration(CompassOpen);
    EXPECT_TRUE(Shows("Align the airplane pointing magnetic North as closely as possible."));
    // OK writes step 1 to the store, and that step then waits CompassStepWaitMs.
    Keyboard.Dispatch(KeySoft3);
    const int64_t start = FakeNow;
    GetSS(SsCompass, 0);
    EXPECT_EQ(CompassSetting.calibStep, 1);
    TickAt(start + CompassStepWaitMs - 1);
    EXPECT_FALSE(Shows("Communication timeout."));
    TickAt(start + CompassStepWaitMs);
    EXPECT_TRUE(Shows("Communication timeout.")) << Popup();
    EXPECT_TRUE(Shows("and/or Corvix Bus connection."));
    EXPECT_EQ(Label(KeySoft3), "Repeat");
    // A timeout resets the stored step to 0.
    GetSS(SsCompass, 0);
    EXPECT_EQ(CompassSetting.calibStep, 0);
}

TEST_F(WizardTest, CompassStatusCodesGiveTheirTexts) {
    // Negative statuses have their own texts, and -4 falls to a numbered message. A status of 0 at
    // step 2 gives the timeout text at once, with no time passing.
    struct Case {
        int8_t status;
        int step;  // the step at which the device answers
        const char* text;
    } cases[] = {
        {-1, 1, "Wrong installation of the Remote Compass."},
        {-2, 1, "Communication error."},
        {-3, 1, "Hard iron affecting to the Remote Compass."},
        {-4, 1, "Calibration failed. Error number: -4"},
        {0, 2, "Communication timeout."},
    };
    for (const Case& c : cases) {
        CompassSetting.mounting = MountXFrontYLeft;
        CompassCalibration(CompassOpen);
        Keyboard.Dispatch(KeySoft3);
        if (c.step == 2) {
            CompassAnswer(1, CompassStepAck);
            WizardTicks();  // step 1 passes straight on to step 2
            GetSS(SsCompass, 0);
            ASSERT_EQ(CompassSetting.calibStep, 2);
        }
        CompassAnswer(c.status, 0);
        WizardTicks();
        EXPECT_TRUE(Shows(c.text)) << int(c.status) << ": " << Popup();
    }
}

TEST_F(WizardTest, CompassRunsThroughItsStepsAndChecksTheDoneFlag) {
    for (bool done : {true, false}) {
        CompassSetting.mounting = MountXUpYRight;
        // A stale success in the stored record must not end the first wait.
        CompassSetting.calibStatus = 6;
        CompassSetting.calibFlags = CompassStepAck | CompassDoneBit;
        ASSERT_EQ(SetSS(SsCompass, 0), 0);
        CompassCalibration(CompassOpen);
        Keyboard.Dispatch(KeySoft3);
        WizardTicks();
        EXPECT_FALSE(Shows("Calibration has been done."));
        EXPECT_EQ(Compass.next, 1);
        for (int status = 1; status <= 6; ++status) {
            // Each answer carries a status from 1 to 6 and the ack bit. The done bit comes only
            // with status 6, and only in the first round.
            CompassAnswer(static_cast<int8_t>(status), CompassStepAck | (status == 6 && done ? CompassDoneBit : 0));
            WizardTicks();
            if (status == 1) {
                EXPECT_EQ(CompassSetting.calibStep, 2);
            }
            // Statuses 2 to 4 each name the next heading and wait for OK before the following
            // answer.
            if (status >= 2 && status <= 4) {
                static const char* const Dirs[] = {"West", "South", "East"};
                EXPECT_TRUE(Shows(Dirs[status - 2])) << Popup();
                Keyboard.Dispatch(KeySoft3);
            }
            if (status == 5) {
                EXPECT_TRUE(Shows("Checking calibration."));
            }
        }
        // The done bit on the last answer decides between the success text and the
        // wrong-calibration text.
        EXPECT_EQ(Shows("Calibration has been done."), done) << Popup();
        EXPECT_EQ(Shows("Wrong calibration!"), !done) << Popup();
    }
}

// ---- degree-and-minute editing ----

TEST(DegMin, StepsCarryThroughTheMinutes) {
    // The last two digits count minutes, 0 to 59, carrying into the digits above: 1259 + 10 gives
    // 1309, 1200 - 1 gives 1159, and negative values mirror this.
    struct Case {
        int32_t degMin, delta, expect;
    } cases[] = {
        {1200, -1, 1159}, {-1159, -1, -1200}, {1159, 1, 1200}, {-1200, 1, -1159},
        {0, -1, -1}, {-1, 1, 0}, {1259, 10, 1309}, {0, 100, 100}, {8947, -1000, 7947},
    };
    for (const Case& c : cases) {
        const int32_t h = StepDegMin(HundredthsOf(c.degMin), c.delta);
        EXPECT_EQ(DegMinOf(h), c.expect) << c.degMin << " + " << c.delta;
    }
    // Every minute survives the trip through hundredths, as the editor shows it.
    for (int32_t v = -8959; v <= 8959; ++v) {
        // Minute parts of 60 or more are skipped. The C++ remainder keeps the sign, hence the two
        // bounds.
        if (v % 100 >= 60 || v % 100 <= -60) continue;
        ASSERT_EQ(DegMinOf(HundredthsOf(v)), v);
    }
}

TEST_F(WizardTest, CompassEditorAsksWhenCalibratedAndStoresOnOk) {
    CompassSetting.declination = 1200;
    // With the calibration flags set, opening the editor first asks for confirmation.
    CompassSetting.calibFlags = CompassCalibMask;
    CompassEditor(CompassDeclination);
    EXPECT_EQ(MessageBoxPrompt, 1);
    EXPECT_EQ(Label(KeySoft3), "Yes");
    EXPECT_EQ(Label(KeySoft4), "No");
    Keyboard.Dispatch(KeySoft3);
    ASSERT_EQ(ValueEditorMarks[EdAngle].open, 1);
    // One left turn steps down one minute: 1200 becomes 1159.
    Keyboard.Dispatch(KeyRightTurnLeft);
    EXPECT_EQ(DegMinOf(*Editor.value), 1159);
    Keyboard.Dispatch(KeySoft4);
    // Cleared in memory so the read proves 1159 was stored.
    CompassSetting.declination = 0;
    GetSS(SsCompass, 0);
    EXPECT_EQ(DegMinOf(CompassSetting.declination), 1159);
    EXPECT_EQ(MainMenu.CurrentPage(), PageCompassSettings);
    // Cancel keeps the stored value; the total field has its own bounds.
    CompassSetting.calibFlags = 0;
    const int32_t field = CompassSetting.totalField;
    CompassEditor(CompassTotalField);
    EXPECT_EQ(MessageBoxPrompt, 0);
    EXPECT_EQ(Editor.maximum, TotalFieldMax);
    Keyboard.Dispatch(KeyRightTurnRight);
    // The third key cancels here, so neither the in-memory value nor the stored value changes.
    Keyboard.Dispatch(KeySoft3);
    EXPECT_EQ(CompassSetting.totalField, field);
    GetSS(SsCompass, 0);
    EXPECT_EQ(CompassSetting.totalField, field);
}

// ---- autopilot editors ----

TEST_F(WizardTest, AutopilotEditorsStoreInTheirUnits) {
    AutopilotSetting.maxBank = 2000;  // 20.0 degrees in hundredths
    // Parameter 382 shows maxBank divided by ten: 2000 opens as 200 within 50 to 300, and one
    // right turn gives 201, stored back as 2010.
    ApParamEditor(382);
    EXPECT_EQ(Editor.minimum, 50);
    EXPECT_EQ(Editor.maximum, 300);
    EXPECT_EQ(*Editor.value, 200);
    Keyboard.Dispatch(KeyRightTurnRight);
    Keyboard.Dispatch(KeySoft4);
    AutopilotSetting = {};
    GetSS(SsAutopilot, 0);
    EXPECT_EQ(AutopilotSetting.maxBank, 2010);
    EXPECT_EQ(MainMenu.CurrentPage(), PageRollAxis);

    struct Case {
        int16_t unit;
        int32_t maximum;
        int16_t stored;  // tenths of km/h after one coarse step up from 0
    } cases[] = {{0, 2430, 18}, {1, 2794, 16}, {2, 4500, 10}};
    for (const Case& c : cases) {
        UnitsSetting.airspeed = c.unit;
        AutopilotSetting.maxSpeed = 0;
        ApParamEditor(391);
        EXPECT_EQ(Editor.maximum, c.maximum);
        Keyboard.Dispatch(KeyRightTurnRight);  // one whole unit
        Keyboard.Dispatch(KeySoft4);
        AutopilotSetting = {};
        GetSS(SsAutopilot, 0);
        EXPECT_EQ(AutopilotSetting.maxSpeed, c.stored) << c.unit;
    }
    AutopilotSetting.rollSensitivity = 30;  // out of range: the editor opens inside its bounds
    ApParamEditor(379);
    // The value opens at 24, so the stored 30 is brought inside the editor's range.
    EXPECT_EQ(*Editor.value, 24);
    // The third key closes this editor too and returns to the roll axis page.
    Keyboard.Dispatch(KeySoft3);
    EXPECT_EQ(MainMenu.CurrentPage(), PageRollAxis);
}

}  // namespace
