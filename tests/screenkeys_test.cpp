// The screen's soft keys, the COMM and transponder controls and the default key actions,
// over a real settings store in a temporary folder.
#include "screenkeys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <set>
#include <string>

#include "labeleditors.h"
#include "refresh.h"
#include "refreshlinks.h"
#include "settingvars.h"
#include "shellstate.h"
#include "softkey_fixture.h"
#include "statusbar.h"

namespace {

int64_t FakeSeconds = 1000000;
void FakeClock(int64_t* sec, int32_t* usec) {
    *sec = FakeSeconds;
    *usec = 0;
}

std::string Label(char key) { return KeyLabelOf(key); }
std::string Message() { return ShownMessage(); }

class ScreenKeysTest : public SoftKeyFixture {
protected:
    // Installing the fake clock makes every time the code reads from it predictable. Clearing each
    // device port's flags means every test starts with no radio connected until it calls Radios.
    void SetUp() override {
        SoftKeyFixture::SetUp();
        RefreshClock = FakeClock;
        for (TDevicePort& p : DevicePort) p.flags = 0;
    }
    // Resets the alert, power-off, demo and autopilot globals, and removes the transponder reply
    // reader, so one test's state cannot carry into the next.
    void TearDown() override {
        PowerOffState = 0;
        OverTempFlag = 0;
        FatalSharingError = 0;
        DemoBannerShown = 0;
        AutopilotActive = 0;
        XpdrReplying = nullptr;
        SoftKeyFixture::TearDown();
    }
    // Port subscripts count from 1, so each port's entry sits one below its subscript. A radio
    // counts as present only while its flags hold PortConnected.
    static void Radios(bool comm, bool xpdr) {
        DevicePort[CommPortSub - 1].flags = comm ? PortConnected : 0;
        DevicePort[XpdrPortSub - 1].flags = xpdr ? PortConnected : 0;
    }
};

}  // namespace

// ---------------------------------------------------------------- frequencies

TEST(FrequencySteps, ChannelsAndWraps) {
    // Row fields: the start frequency in Hz, the edited digit, spacing25 (1 for the 25 kHz grid, 0
    // for 8.33 kHz), the direction, the upper limit and the expected result. Example: 127300000
    // with cursor 3 going up changes only the MHz and gives 128300000. With CommMemoryHigh as the
    // limit, 136975000 still wraps on the 25 kHz grid but stays put on the 8.33 kHz one.
    struct Row { int32_t from; int cursor; int spacing25, up; int32_t high; int32_t to; } rows[] = {
        {118000000, 3, 1, 0, CommBandHigh, 136000000},   // the band wraps at the MHz digit
        {136950000, 3, 1, 1, CommBandHigh, 118950000},
        {127300000, 3, 0, 1, CommBandHigh, 128300000},
        {121500000, 1, 1, 0, CommBandHigh, 121475000},   // 25 kHz down lands on the channel
        {121475000, 1, 1, 1, CommBandHigh, 121500000},
        {121500000, 2, 1, 1, CommBandHigh, 121525000},   // cursor 2 steps channels at 25 kHz
        {118975000, 1, 1, 1, CommBandHigh, 118000000},   // the MHz is kept
        {118000000, 1, 1, 0, CommBandHigh, 118975000},
        {121591667, 1, 0, 1, CommBandHigh, 121500000},   // 8.33 kHz wraps within the 100 kHz block
        {121500000, 1, 0, 0, CommBandHigh, 121591667},
        {121508333, 0, 0, 1, CommBandHigh, 121516667},
        {121516667, 0, 0, 0, CommBandHigh, 121508333},
        {118950000, 2, 0, 1, CommBandHigh, 118050000},   // the 100 kHz digit wraps within the MHz
        {118050000, 2, 0, 0, CommBandHigh, 118950000},
        {136975000, 1, 1, 1, CommMemoryHigh, 136000000},
        {136975000, 1, 0, 1, CommMemoryHigh, 136975000},  // past the memories' limit: no step
    };
    // Each failure prints the start frequency, the cursor and the direction, so the failing row
    // can be found.
    for (const Row& r : rows)
        EXPECT_EQ(StepFrequency(r.from, r.cursor, r.spacing25, r.up, CommBandLow, r.high), r.to)
            << r.from << " cursor " << r.cursor << (r.up ? " up" : " down");
}

TEST(FrequencySteps, EveryChannelStaysOnTheGridInTheBand) {
    // These are the twelve 8.33 kHz channel offsets inside one 100 kHz block, rounded to whole Hz.
    // The set built from them checks that each stepped result is still a channel.
    static const int32_t eight[12] = {0, 8333, 16667, 25000, 33333, 41667, 50000, 58333, 66667, 75000, 83333, 91667};
    const std::set<int32_t> grid833(std::begin(eight), std::end(eight));
    // Checks every 25 kHz channel from the band's low end up to 136.975 MHz, in both directions.
    for (int32_t f = CommBandLow; f <= 136975000; f += 25000)
        for (int up = 0; up < 2; ++up) {
            const int32_t n = StepFrequency(f, 1, 1, up, CommBandLow, CommBandHigh);
            // The 25 kHz digit must stay on the grid and keep the MHz. The opposite step must give
            // back the start, so stepping can always be undone.
            ASSERT_EQ(n % 25000, 0) << f;
            ASSERT_EQ(n / 1000000, f / 1000000) << f;
            ASSERT_EQ(StepFrequency(n, 1, 1, !up, CommBandLow, CommBandHigh), f) << f;
        }
    // Checks each 100 kHz block below 137 MHz with each of the twelve 8.33 kHz offsets.
    for (int32_t block = CommBandLow; block < 137000000; block += 100000)
        for (int32_t offset : eight)
            for (int up = 0; up < 2; ++up) {
                const int32_t f = block + offset, n = StepFrequency(f, 0, 0, up, CommBandLow, CommBandHigh);
                // Cursor 0 on the 8.33 kHz grid never leaves its 100 kHz block. The result is one
                // of the listed offsets, and the reverse step restores the start.
                ASSERT_EQ(n / 100000 * 100000, block) << f;
                ASSERT_TRUE(grid833.count(n - block)) << f << " -> " << n;
                ASSERT_EQ(StepFrequency(n, 0, 0, !up, CommBandLow, CommBandHigh), f) << f;
            }
}

// ---------------------------------------------------------------- squawk

TEST(Squawk, DigitsWrapWithinOctalWithoutCarry) {
    // The cursor counts digits from the right: 0 is the last digit and 3 the first. Example: 7000
    // with cursor 3 going up turns the 7 into 0 and gives 0, with nothing carried. 1274 with
    // cursor 1 going up turns 7 into 0 and gives 1204.
    struct Row { int32_t code; int cursor, up; int32_t to; } rows[] = {
        {7000, 3, 1, 0}, {0, 3, 0, 7000}, {1277, 0, 1, 1270}, {1270, 0, 0, 1277},
        {1234, 1, 1, 1244}, {1274, 1, 1, 1204}, {7777, 2, 1, 7077}, {0, 5, 1, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(StepSquawkDigit(r.code, r.cursor, r.up), r.to) << r.code << " " << r.cursor;
    // The packed form holds one decimal digit per hex nibble, so 7700 packs to 0x7700.
    EXPECT_EQ(PackSquawk(7700), 0x7700);
    EXPECT_EQ(UnpackSquawk(0x1200), 1200);
    EXPECT_EQ(UnpackSquawk(0x9A89), 7777);  // digits from a file never exceed 7
    // Packing also limits each digit to 7, so 9999 gives 0x7777.
    EXPECT_EQ(PackSquawk(9999), 0x7777);
    // 0x1200 and 0x7000 get labels 101 and 102. Any other code, such as 0x7700, gets 0.
    EXPECT_EQ(VfrSquawkLabel(0x1200), 101);
    EXPECT_EQ(VfrSquawkLabel(0x7000), 102);
    EXPECT_EQ(VfrSquawkLabel(0x7700), 0);
}

TEST_F(ScreenKeysTest, EmergencyCodeAsksAndYesOrNoDecide) {
    // Row fields: the code entered, the key answering the question (0 when no question is
    // expected), the squawk expected afterwards and whether the editor should still be open.
    struct Row { uint16_t code; char key; uint16_t stored; int editorOpen; } rows[] = {
        {0x7700, KeySoft3, 0x7700, 0},  // Yes sets it
        {0x7700, KeySoft4, 0x1200, 1},  // No keeps the old code and reopens the editor on the rejected one
        {0x7500, KeySoft3, 0x7500, 0},
        {0x2345, 0, 0x2345, 0},    // any other code is set at once
    };
    for (const Row& r : rows) {
        // Each row starts from a stored squawk of 0x1200, so a refused code can be seen to leave
        // 0x1200 in place.
        XpdrRuntime.squawk = 0x1200;
        SetSS(SsXpdrRuntime, 0);
        SquawkCodeEditor(EditorCmdOpen);
        // EditValue holds the code as decimal digits, so the packed row code is unpacked before it
        // is set.
        EditValue = UnpackSquawk(r.code);
        Keyboard.Dispatch(KeySoft4);  // "Set"
        if (r.key) {
            EXPECT_NE(Message().find("squawk code?"), std::string::npos) << r.code;
            EXPECT_EQ(Label(KeySoft3), "Yes");
            EXPECT_EQ(Label(KeySoft4), "No");
            Keyboard.Dispatch(r.key);
        }
        EXPECT_EQ(XpdrRuntime.squawk, r.stored) << r.code;
        EXPECT_EQ(SquawkEditorState, r.editorOpen) << r.code;
        // After No, the editor shows the refused code again for correction, not the stored one.
        if (r.editorOpen) EXPECT_EQ(EditValue, UnpackSquawk(r.code));
        // Clearing the editor state lets the next row open the editor fresh.
        SquawkEditorState = 0;
    }
}

TEST_F(ScreenKeysTest, SquawkEditorKeysStepAndMoveTheCursor) {
    // Trace: cursor 3 is the leading 7, and going up wraps it to 0. Going down brings back 7000.
    // Each push moves one digit to the right, so the next two ups give 7100 and then 7110.
    XpdrRuntime.squawk = 0x7000;
    SquawkCodeEditor(EditorCmdOpen);
    EXPECT_EQ(Editor.cursor, 3);
    Press(KeyRightTurnRight);  // 7 up gives 0
    EXPECT_EQ(EditValue, 0);
    // 0 down gives 7, then the next two digits up
    Press(KeyRightTurnLeft, KeyRightPush, KeyRightTurnRight, KeyRightPush, KeyRightTurnRight);
    EXPECT_EQ(EditValue, 7110);
    // Two pushes from the hundreds digit pass the last digit and wrap back to cursor 3.
    Press(KeyRightPush, KeyRightPush, KeyRightTurnLeft);  // from the rightmost back to the leftmost: 7 down is 6
    EXPECT_EQ(EditValue, 6110);
    Press(KeySoft4);
    // Set stores the edited digits in packed form, so 6110 becomes 0x6110.
    EXPECT_EQ(XpdrRuntime.squawk, 0x6110);
}

TEST_F(ScreenKeysTest, IdentHoldEndsOnlyWhenTheReplyIsOverOrUnreadable) {
    // The variable is static so the lambda can read it without a capture. The reader can then be
    // stored as a plain function.
    static int replying = 1;
    XpdrReplying = [] { return replying; };
    XpdrRuntime.mode = 1;
    XpdrRuntime.ident = 0;
    StartIdent(0);
    EXPECT_EQ(XpdrRuntime.mode, 2);
    EXPECT_EQ(XpdrRuntime.ident, 1);
    // The low byte is a countdown that starts at 5. While the reader reports a reply it stops at
    // 1, so six ticks leave 1*256+1.
    EXPECT_EQ(IdentHold, 1 * 256 + 5);
    for (int i = 0; i < 6; ++i) RefreshHooks.XpdrIdentTick();
    EXPECT_EQ(IdentHold, 1 * 256 + 1);  // counted down, still replying
    replying = 0;
    // Once the reply has ended, a single tick clears the hold and restores mode 1 with ident off.
    RefreshHooks.XpdrIdentTick();
    EXPECT_EQ(IdentHold, 0);
    EXPECT_EQ(XpdrRuntime.mode, 1);
    EXPECT_EQ(XpdrRuntime.ident, 0);
    // Without a readable status (no reader) the hold ends as well.
    XpdrReplying = nullptr;
    StartIdent(0);
    // With no reader, five ticks through SetXpdrMode are enough to end the hold and bring the mode
    // back to 1.
    for (int i = 0; i < 5; ++i) SetXpdrMode(XpdrModeTick);
    EXPECT_EQ(XpdrRuntime.mode, 1);
    EXPECT_EQ(IdentHold, 0);
}

// ---------------------------------------------------------------- COMM

TEST_F(ScreenKeysTest, SwapAndRecall) {
    CommRuntime.active = 121500000;
    CommRuntime.standby = 118000000;
    CommRuntime.memoryIndex = 3;
    // The swap also sets memoryIndex to 255, meaning the active frequency is no longer linked to a
    // memory. It writes runtime.dat into the working directory.
    SwapActiveStandby(0);
    EXPECT_EQ(CommRuntime.active, 118000000);
    EXPECT_EQ(CommRuntime.standby, 121500000);
    EXPECT_EQ(CommRuntime.memoryIndex, 255);
    EXPECT_EQ(access("runtime.dat", F_OK), 0);

    // Slot 2 holds a frequency and slot 4 is empty, so recall can be checked both with and without
    // a frequency in the slot.
    FreqMemorySetting[2].frequency = 122800000;
    FreqMemorySetting[4].frequency = 0;
    // Recalling an empty slot (4) or an index out of range (10, -1) returns 0 and leaves the
    // active frequency alone. Only slot 2 returns 1 and sets 122.8 MHz.
    struct Row { int index; int result; int32_t active; } rows[] = {
        {4, 0, 118000000}, {10, 0, 118000000}, {-1, 0, 118000000}, {2, 1, 122800000},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(RecallFrequencyMemory(r.index), r.result) << r.index;
        EXPECT_EQ(CommRuntime.active, r.active) << r.index;
    }
    // Recall replaces only the active frequency and records the slot in memoryIndex. The standby
    // frequency keeps its earlier value.
    EXPECT_EQ(CommRuntime.standby, 118000000);
    EXPECT_EQ(CommRuntime.memoryIndex, 2);
}

TEST_F(ScreenKeysTest, StandbyEditorFromTheCommPanel) {
    Radios(true, true);
    // Step 1 gives 25 kHz channel steps, as the 136.975 MHz result further down shows.
    FreqStepSetting.step = 1;
    CommRuntime.standby = 118000000;
    OpenCommPanel(0);
    EXPECT_EQ(Keyboard.GetMode(), KeyModeComm);
    EXPECT_EQ(Label(KeyLeftPush), "Volume");
    EXPECT_EQ(FreqEditorShown, 1);
    // Opening the standby editor puts the cursor on the MHz digits (3).
    Press(KeyRightPush);  // "Set SBY"
    EXPECT_EQ(Editor.cursor, 3);
    Press(KeyRightTurnLeft);  // 118 down wraps to 136
    EXPECT_EQ(EditValue, 136000000);
    Press(KeyRightPush, KeyRightTurnLeft);  // the channel digit: 136.000 down keeps the MHz
    EXPECT_EQ(EditValue, 136975000);
    Press(KeySoft4);
    EXPECT_EQ(CommRuntime.standby, 136975000);
    // After Set, the keyboard goes back to the COMM panel's mode and not to the screen keys.
    EXPECT_EQ(Keyboard.GetMode(), KeyModeComm);
}

TEST_F(ScreenKeysTest, VolumeAndSquelchCancelRestoreAndNeverLeaveTheirRange) {
    CommRuntime.volume = 1;
    VolumeEditor(SliderOpen);
    // The volume moves by 2 per detent and is clamped at 0.
    Press(KeyLeftTurnLeft, KeyLeftTurnLeft);  // 1 - 2 - 2 stays at 0
    EXPECT_EQ(CommRuntime.volume, 0);
    Press(KeySoft2);  // Cancel
    // Cancel restores the value from before the slider opened and closes the slider.
    EXPECT_EQ(CommRuntime.volume, 1);
    EXPECT_EQ(PercentSlider1Shown, 0);
    VolumeEditor(SliderOpen);
    // Sixty detents of 2 would reach 121, so 100 here shows the upper clamp.
    for (int i = 0; i < 60; ++i) Keyboard.Dispatch(KeyLeftTurnRight);
    EXPECT_EQ(CommRuntime.volume, 100);
    Press(KeyLeftPush);  // stored
    EXPECT_EQ(CommRuntime.volume, 100);

    CommRuntime.squelchLevel = 41;
    SquelchThresholdEditor(SliderOpen);
    Press(KeyRightTurnRight);
    // The squelch threshold moves by 1 per detent. On this slider Cancel is on the third soft key
    // (Soft3), not Soft2 as on the volume slider.
    EXPECT_EQ(CommRuntime.squelchLevel, 42);
    Press(KeySoft3);  // Cancel
    EXPECT_EQ(CommRuntime.squelchLevel, 41);
    const int squelch = CommRuntime.squelch & 1;
    // Toggling flips bit 0 of CommRuntime.squelch and starts a three-second countdown in the
    // squelch slot.
    ToggleSquelch(0);
    EXPECT_EQ(CommRuntime.squelch & 1, !squelch);
    EXPECT_EQ(OneSecondCountdown[CountdownSquelch], 3);
}

TEST_F(ScreenKeysTest, MemoryLabelCyclesAndBlanksStoreEmpty) {
    char c = '\0';
    // Thirty-nine steps from '\0' come back to '\0', so the label alphabet forms a single cycle of
    // 39 symbols.
    for (int i = 0; i < 39; ++i) c = LabelCharNext(c);
    EXPECT_EQ(c, '\0');  // 39 symbols, wrapping
    EXPECT_EQ(LabelCharNext('\0'), ' ');
    // The cycle order is: '\0' is followed by ' ', '9' by 'A', and 'Z' by '\0' again.
    EXPECT_EQ(LabelCharPrev('\0'), 'Z');
    EXPECT_EQ(LabelCharNext('9'), 'A');

    // Labels are 8 bytes with no terminator required. Unused positions hold '\0'.
    memset(FreqMemorySetting[2].label, 0, 8);
    memcpy(FreqMemorySetting[2].label, "AB", 2);
    // MemorySelection counts from 1, so selection 3 edits FreqMemorySetting[2].
    MemorySelection = 3;
    MemoryLabelEditor(EditorCmdOpen);
    // The editor shows each '\0' as a space, so the text field always holds 8 characters.
    EXPECT_STREQ(ValueEditorMarks[EdTextField].text, "AB      ");
    Press(KeyRightTurnRight, KeyRightPush, KeyRightTurnLeft);  // A -> B, then B -> A on the second character
    EXPECT_STREQ(ValueEditorMarks[EdTextField].text, "BA      ");
    Press(KeySoft4);
    // On Set the blanks go back to '\0'. The selection is cleared, and the memory list with its
    // page is shown again.
    EXPECT_EQ(std::string(FreqMemorySetting[2].label, 8), std::string("BA\0\0\0\0\0\0", 8));
    EXPECT_EQ(MemorySelection, -1);
    EXPECT_EQ(MemoryFieldsShown, 1);  // back on the memory list with its page
    EXPECT_EQ(MainMenu.CurrentPage(), PageMemoryFields);

    // A full label with no '\0' checks the case where all eight characters are written.
    memcpy(FreqMemorySetting[2].label, "12345678", 8);
    MemorySelection = 3;
    MemoryLabelEditor(EditorCmdOpen);
    for (int i = 0; i < 8; ++i) {
        // Each character down to the blank: digits step back past '-' to the blank.
        while (ValueEditorMarks[EdTextField].text[i] != ' ') Keyboard.Dispatch(KeyRightTurnLeft);
        Keyboard.Dispatch(KeyRightPush);
    }
    Press(KeySoft4);
    // A label made only of blanks is stored as eight '\0' bytes.
    EXPECT_EQ(std::string(FreqMemorySetting[2].label, 8), std::string(8, '\0'));
}

// ---------------------------------------------------------------- the screen's keys

TEST(ScreenModes, InstrumentScreenTable) {
    // Row fields are the screen type, the mask, the r flag, the camera flag and the expected mode.
    // The mask alone does not decide the mode: type 3 with mask 0x80 gives 10 when r is 1 and 5
    // when r is 0. Type 7 gives 0.
    struct Row { int type, mask, r, camera, mode; } rows[] = {
        {1, 0x04, 0, 0, 15}, {1, 0x01, 0, 0, 16}, {2, 0x40, 0, 0, 1}, {2, 0x0C, 0, 0, 2},
        {3, 0x80, 1, 0, 10}, {3, 0x80, 0, 0, 5}, {3, 0x00, 1, 0, 4}, {3, 0x40, 0, 1, 7}, {3, 0x40, 1, 0, 11},
        {4, 0x10, 1, 0, 14}, {4, 0x00, 0, 0, 3}, {4, 0x40, 1, 1, 12}, {5, 0x10, 0, 0, 9}, {5, 0x80, 1, 0, 10},
        {5, 0x00, 0, 0, 3}, {6, 0x40, 0, 0, 6}, {6, 0x10, 1, 0, 14}, {7, 0xFF, 0, 0, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(InstrumentScreenMode(r.type, r.mask, r.r, r.camera), r.mode) << r.type << " " << r.mask;
}

// Each row sets the screen type, setup state, role, radios and alerts. It then checks the mode,
// the KeySoft2 label and the menu page that BindScreenKeys chooses.
TEST_F(ScreenKeysTest, BindScreenKeysByStateRadiosAndRole) {
    struct Row {
        const char* what;
        int screen, setup, role, comm, xpdr, fatal, powerOff, overTemp, mode;
        const char* label3;
        int page;  // menu page after the binder (0: not checked)
    } rows[] = {
        {"flight, both radios", 2, 0, 1, 1, 1, 0, 0, 0, 1, "COM/XPDR", 2},
        {"flight, COMM", 2, 0, 1, 1, 0, 0, 0, 0, 1, "COMM", 3},
        {"flight, XPDR", 2, 0, 1, 0, 1, 0, 0, 0, 1, "XPDR", 4},
        {"flight, none", 2, 0, 1, 0, 0, 0, 0, 0, 1, "", 1},
        {"engine, both", 1, 0, 1, 1, 1, 0, 0, 0, 15, "COM/XPDR", 11},
        {"setup engine installer", 1, 1, 1, 0, 0, 0, 0, 0, 18, "Only Exit", 19},
        {"setup flight user", 2, 1, 4, 0, 0, 0, 0, 0, 19, "Only Exit", 16},
        {"fatal sharing error", 2, 0, 1, 1, 1, 1, 0, 0, 22, "", 0},
        {"temperature alert", 2, 0, 1, 1, 1, 0, 0, 1, 21, "", 0},
        {"countdown beats the alert", 2, 0, 1, 1, 1, 0, 3, 1, 23, "Cancel", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ScreenType = r.screen;
        SetupModeActive = static_cast<uint8_t>(r.setup);
        SetupRole = r.role;
        Radios(r.comm, r.xpdr);
        FatalSharingError = r.fatal;
        PowerOffState = r.powerOff;
        OverTempFlag = r.overTemp;
        Keyboard.Bind(KeyLeftPush, 0, MainMenuKeys, MenuKeysClose);  // a stale binding the binder must drop
        BindScreenKeys();
        EXPECT_EQ(Keyboard.GetMode(), r.mode);
        // The row's label3 field is compared with the label on KeySoft2.
        EXPECT_EQ(Label(KeySoft2), r.label3);
        if (r.page) EXPECT_EQ(MainMenu.CurrentPage(), r.page);
        // A fatal sharing error binds only firmware update and power off. No radio page is opened,
        // so page is 0.
        if (r.fatal) {
            EXPECT_EQ(Label(KeySoft4), "Update FW");
            EXPECT_EQ(Label(KeySoft3), "Pwr off");
        } else if (r.mode != 21 && r.mode != 23) {
            EXPECT_EQ(Keyboard.FindBinding(KeyCode(KeyLeftPush)), nullptr);
        }
    }
    // The restricted role keeps no setup menu and no save.
    FatalSharingError = PowerOffState = OverTempFlag = 0;
    ScreenType = ScreenFlight;
    SetupModeActive = 1;
    SetupRole = RoleRestricted;
    BindScreenKeys();
    EXPECT_EQ(Label(KeyRightPush), "");
    EXPECT_EQ(Label(KeySoft1), "");
    EXPECT_EQ(Label(KeySoft2), "Only Exit");
    // In setup, the restricted role keeps only Exit and the data port on the soft keys.
    EXPECT_EQ(Label(KeySoft3), "Data Port");
    // The autopilot key on a flight page with the flight capability.
    SetupModeActive = 0;
    BindScreenKeys();
    // The first soft key reads AP while the autopilot is off and AP FN once AutopilotActive is
    // set.
    EXPECT_EQ(Label(KeySoft1), "AP");
    AutopilotActive = 1;
    BindScreenKeys();
    EXPECT_EQ(Label(KeySoft1), "AP FN");
}

TEST(ScreenSelect, StepsOverTheCapabilityMasks) {
    // Row fields: the current type, the command, the capability mask, the strip and the expected
    // next type. Command 1 depends on the strip: from type 2 with all caps, strip 0 gives 3 and
    // strip 2 gives 5.
    struct Row { int type, command, caps, strip, to; } rows[] = {
        {2, 1, 0x1F, 0, 3}, {2, 1, 0x1F, 2, 5}, {3, 1, 0x1F, 0, 1}, {5, 1, 0x1F, 2, 1}, {1, 1, 0x1F, 0, 2},
        {1, 2, 0x1F, 0, 3},   // 0 becomes the split layout
        {2, 2, 0x1F, 0, 1}, {4, 2, 0x1F, 1, 2},
        {4, 2, 0x13, 1, 1},   // no flight page: 2 becomes 1
        {2, 2, 0x1C, 1, 4},   // no engine page: 1 becomes the split layout
        {4, 2, 0x12, 1, 4},   // neither: back to the split layout
    };
    for (const Row& r : rows)
        EXPECT_EQ(NextScreenType(r.type, r.command, r.caps, r.strip), r.to)
            << r.type << " cmd " << r.command << " caps " << r.caps;
}

// Every mode with every key: nothing crashes, and each key reaches what its row says.
TEST_F(ScreenKeysTest, KeyMapOverEveryModeAndKey) {
    Radios(true, true);
    LayoutCaps = CapsEfisEms;
    // Goes over every key mode from 1 to 29 and every key in the AllKeys string, which ends at its
    // NUL.
    for (int mode = 1; mode <= 29; ++mode)
        for (const char* k = AllKeys; *k; ++k) {
            // SetUp and TearDown are called by hand for each pair, so each key press starts from a
            // fresh fixture. Radios is set again because SetUp disconnects every port.
            SetUp();
            Radios(true, true);
            // Engine modes are run on the engine screen. The setup modes are those from
            // KeyModeSetupInstallerFlight to KeyModeSetupUserEngine.
            ScreenType = mode == KeyModeEngine || mode == KeyModeEngineNoScreenKey ? ScreenEngine : ScreenFlight;
            SetupModeActive = mode >= KeyModeSetupInstallerFlight && mode <= KeyModeSetupUserEngine;
            Keyboard.Clear();
            Keyboard.SetMode(mode);
            // The screen word is saved so its change can be checked after the key.
            const int screenWord = DisplaySetting.screenWord;
            DefaultKeyAction(mode, KeyCode(*k));
            // The trace text holds the mode, the key, the menu state, the mode after the key and
            // the first 24 characters of the message, so each failure names its pair.
            char row[160];
            snprintf(row, sizeof row, "%d%c menu=%d page=%d mode=%d msg=%s", mode, *k, MainMenu.open,
                     MainMenu.CurrentPage(), Keyboard.GetMode(), Message().substr(0, 24).c_str());
            SCOPED_TRACE(row);
            if (mode == 10 && *k == KeySoft2) EXPECT_EQ(DisplaySetting.screenWord, screenWord);
            // In mode 10, Soft1 must change the 0x600 bits of the screen word, and Soft2 must
            // leave the whole word as it was.
            if (mode == 10 && *k == KeySoft1) EXPECT_NE(DisplaySetting.screenWord & 0x600, screenWord & 0x600);
            if (mode == 1 && *k == KeyRightPush)
                EXPECT_TRUE(MainMenu.open && MainMenu.CurrentPage() == PageFlightMainCommXpdr);
            if (mode == 1 && *k == KeyLeftPush)
                EXPECT_TRUE(MainMenu.open && MainMenu.left && MainMenu.CurrentPage() == PageHeadingBugs);
            if (mode == 1 && *k == KeySoft4) EXPECT_EQ(Label(KeySoft4), "Next");
            if (mode == 15 && *k == KeySoft1) EXPECT_EQ(Label(KeySoft2), "Start/Stop");
            if (mode == 15 && *k == KeySoft3) EXPECT_EQ(EngineExtremesShown, 1);
            if (mode == 17 && *k == KeyRightPush)
                EXPECT_TRUE(MainMenu.open && MainMenu.CurrentPage() == PageSetupInstallerFlight);
            if (mode == 17 && *k == KeySoft1)
                EXPECT_EQ(Message(), "Are you sure you want to save configuration and exit setup?");
            if (mode == 17 && *k == KeySoft2)
                EXPECT_EQ(Message(), "Are you sure you want to exit setup without saving changes?");
            // In mode 23, every key sets PowerOffState to 1.
            if (mode == 23) EXPECT_EQ(PowerOffState, 1);
            if (mode == 28 && *k == KeyRightPush) EXPECT_EQ(FreqEditorShown, 1);
            if (mode == 29 && *k == KeySoft2) EXPECT_EQ(XpdrRuntime.mode, 2);
            if (mode == 2 && *k == KeySoft4) EXPECT_EQ(Label(KeySoft4), "Next");
            if (mode == 16 && (*k == KeyLeftTurnRight || *k == KeyLeftPush)) EXPECT_FALSE(MainMenu.open);
            if (mode == 1 && (*k == KeyRightTurnLeft || *k == KeyRightTurnRight)) EXPECT_EQ(BaroEditActive, 1);
            // TearDown does not reset the baro edit, the ident hold or the ident flag, so they are
            // cleared here.
            BaroEditActive = 0;
            IdentHold = 0;
            XpdrRuntime.ident = 0;
            TearDown();
        }
}

TEST_F(ScreenKeysTest, MenuDeadlineOnTheRefreshClockAndTimerKeys) {
    // Opening the menu sets its deadline five seconds after the fake clock: 2000000 + 5 = 2000005.
    FakeSeconds = 2000000;
    MainMenuKeys(MenuKeysOpen);
    EXPECT_EQ(MenuCloseTime, 2000005);
    EXPECT_EQ(MenuOpen, 1);
    MainMenuKeys(MenuKeysClose);
    EXPECT_EQ(MenuOpen, 0);

    ScreenType = ScreenEngine;
    BindScreenKeys();
    // On the engine screen, Soft1 opens the timer keys: Soft2 starts the flight timer and Soft3
    // resets it, for example 77 seconds to 0.
    Press(KeySoft1);
    EXPECT_EQ(Label(KeySoft1), "Back");
    EXPECT_EQ(Label(KeySoft3), "Reset");
    FlightTimerRunning = 0;
    FlightTimerSeconds = 77;
    Press(KeySoft2);
    EXPECT_EQ(FlightTimerRunning, 1);
    Press(KeySoft3);
    EXPECT_EQ(FlightTimerSeconds, 0);
    // Soft1, now labelled Back, returns to the engine key mode and puts back the Timer label.
    Press(KeySoft1);
    EXPECT_EQ(Keyboard.GetMode(), KeyModeEngine);
    EXPECT_EQ(Label(KeySoft1), "Timer");
}

TEST(KeyGlue, BoreSightSteps) {
    // Steps move by 2 and stay within -50..50. From 1, stepping down gives 0, not -1. From -49 it
    // stops at -50, and from 49 stepping up stops at 50.
    struct Row { int32_t from; int up; int32_t to; } rows[] = {
        {1, 0, 0}, {-49, 0, -50}, {-50, 0, -50}, {0, 0, -2}, {49, 1, 50}, {50, 1, 50}, {-50, 1, -48},
    };
    for (const Row& r : rows) EXPECT_EQ(BoreSightStep(r.from, r.up), r.to) << r.from;
}

TEST_F(ScreenKeysTest, DeleteValuesResetsTheShownStatistics) {
    // Pass 0 shows the engine extremes and pass 1 the flight extremes. Each pass fills both sets
    // of statistics again.
    for (int shown = 0; shown < 2; ++shown) {
        FlightStatistics.speed = {300, 10};
        EngineStatistics.rpm = {5000, 100};
        EngineStatistics.egtMax[0] = 700;
        EngineExtremesShown = shown == 0;
        FlightExtremesShown = shown == 1;
        ScreenType = ScreenFlight;  // the shown overlay decides, not the screen type
        ConfirmDeleteStatistics(DeleteStatisticsAsk);
        EXPECT_EQ(Message(), "Are you sure you want to delete statistics?");
        // Soft3 confirms the deletion. Only the overlay on screen is reset: maxima go to INT32_MIN
        // and minima to INT32_MAX, and the other set keeps its values.
        Press(KeySoft3);
        if (shown == 0) {
            EXPECT_EQ(EngineStatistics.rpm.max, INT32_MIN);
            EXPECT_EQ(EngineStatistics.egtMax[0], INT32_MIN);
            EXPECT_EQ(FlightStatistics.speed.max, 300);
        } else {
            EXPECT_EQ(FlightStatistics.speed.min, INT32_MAX);
            EXPECT_EQ(EngineStatistics.rpm.max, 5000);
        }
        // After confirming, the message box closes and Soft4 is labelled Delete values again.
        EXPECT_EQ(Label(KeySoft4), "Delete values");
        EXPECT_EQ(MessageBoxShown, 0);
    }
}

TEST_F(ScreenKeysTest, AutopilotNeverTakesAMissingHeadingAsItsBug) {
    // Without a reader every channel is missing.
    DisplaySetting.hdgBug = 123;
    AutopilotRuntime.headingTarget = 12300;
    OperApApAxis = 3;
    Keyboard.SetMode(KeyModeApFunctions);
    // With no reader the heading is missing, so Soft1 shows the compass error. The bug, the
    // heading target and the autopilot all stay as they were.
    DefaultKeyAction(KeyModeApFunctions, KeyCode(KeySoft1));
    EXPECT_EQ(Message(), "Bug was not changed, due to compass error!");
    EXPECT_EQ(DisplaySetting.hdgBug, 123);
    EXPECT_EQ(AutopilotRuntime.headingTarget, 12300);
    EXPECT_EQ(AutopilotActive, 0);
    // OperApApAxis is a global, so it is put back to 0 for the tests that follow.
    OperApApAxis = 0;
}

// The refresh's soft-key time-out takes the volume slider with its keys; the radio editors,
// opened from a panel that holds the keys, keep theirs and their edit for Set.
TEST_F(ScreenKeysTest, TheKeyTimeOutClosesTheVolumeSliderAndKeepsTheRadioEditors) {
    Radios(true, false);
    // LastSecond is a global, so it is saved here and restored at the end.
    const int last = LastSecond;
    for (int which = 0; which < 3; ++which) {
        BindScreenKeys();
        if (which == 0) VolumeEditor(SliderOpen);
        if (which == 1) SquawkCodeEditor(EditorCmdOpen);
        if (which == 2) StandbyFreqEditor(EditorCmdOpen);
        EXPECT_TRUE(PercentSlider1Shown || ValueEditorMarks[EdSquawk].open || ValueEditorMarks[EdRadioFrequency].open);
        // A right turn in either editor changes EditValue, so it can be checked that the time-out
        // keeps the edit.
        if (which) Press(KeyRightTurnRight);  // an edit under way
        const int32_t edited = EditValue;
        // With KeyFlagUntil at 0 and LastSecond at the fake clock's second, RefreshDisplayData
        // runs with the key time-out already past.
        KeyFlagUntil = 0;  // the keys' five seconds have passed
        LastSecond = static_cast<int>(FakeSeconds);
        RefreshDisplayData();
        EXPECT_EQ(PercentSlider1Shown, 0) << which;
        EXPECT_EQ(ValueEditorMarks[EdSquawk].open, which == 1) << which;
        EXPECT_EQ(ValueEditorMarks[EdRadioFrequency].open, which == 2) << which;
        // Only the volume case loses its binding for the right knob. The squawk and frequency
        // editors keep theirs.
        EXPECT_EQ(Keyboard.FindBinding(KeyCode(KeyRightTurnLeft)) != nullptr, which != 0) << which;
        if (!which) continue;
        EXPECT_EQ(EditValue, edited) << which;
        Press(KeySoft4);  // "Set"
        // Set after the time-out stores the kept edit: packed for the squawk, as it is for the
        // standby frequency.
        if (which == 1) EXPECT_EQ(XpdrRuntime.squawk, PackSquawk(edited));
        if (which == 2) EXPECT_EQ(CommRuntime.standby, edited);
    }
    LastSecond = last;
}
