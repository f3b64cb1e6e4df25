/*
 * Runs the installer's setup wizards (servo detection, deflection calibration and test, gyro
 * stabilisation and remote-compass calibration) and the value editors for compass, autopilot and
 * servo-slip settings. Each wizard is a state machine driven by two entry points: its soft keys,
 * bound to the wizard function with the next state code, and a periodic tick from WizardTicks that
 * polls the device record with GetSS and moves on when the answer or a deadline arrives. Requests
 * go out by writing a record with SetSS. Every screen is rebuilt from scratch in the popup list.
 * Progress lives in the globals Servo, Gyro and Compass, and the editors share EditWork,
 * EditShown, EditItem and EditRecord. All timing reads Now(), so a replacement clock in
 * WizardClockMs drives every deadline.
 */
#include "wizards.h"

#include <libintl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>

#include "averdata.h"
#include "checklist.h"
#include "configmanager.h"
#include "editors.h"
#include "keyboard.h"
#include "keyglue.h"
#include "menu.h"
#include "overlays.h"
#include "refreshlinks.h"
#include "settingvars.h"
#include "shellstate.h"
#include "tankcalib.h"
#include "units.h"

// Marks table texts for the catalogues; they pass gettext where drawn.
#ifndef gettext_noop
#define gettext_noop(s) s
#endif

// Up to two servos found in the device's servo records, packed to the front by ReadDetectedServos;
// DetectedServoCount says how many entries are valid.
TDetectedServo DetectedServo[2] = {};
int DetectedServoCount = 0;
// CompassEditor compares the compass record's calibration flags against this mask to decide
// whether a setting change needs the recalibration warning; a successful calibration ORs
// CompassDoneBit back in.
uint16_t CompassCalibMask = CompassDoneBit;
// Each wizard's progress, value-initialised here and reset again whenever its process starts.
TServoWizard Servo = {};
TGyroWizard Gyro = {};
TCompassWizard Compass = {};

namespace {

// A monotonic clock, so wall-clock changes cannot shorten or stretch a wait; for example tv_sec 12
// and tv_nsec 345678901 give 12345 ms.
int64_t MonotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}


// Every deadline and elapsed time in this file goes through here; a null WizardClockMs falls back
// to the real clock.
int64_t Now() { return WizardClockMs ? WizardClockMs() : MonotonicMs(); }

// ---- the popup list of a wizard ----

int BodyFont() { return LanguageTextFont(LanguageId); }
int HeadingFont() { return OverlayRoleFont(11); }

// Clears the list first, so every call rebuilds the whole popup: the translated title, then a
// blank spacer line.
void PopupBegin(const char* title) {
    PopupListAdd(PopupClear, 0, 0);
    PopupListAdd(gettext(title), HeadingFont(), 0);
    PopupListAdd(" ", BodyFont(), 0);
}
// PopupLine translates its text, PopupRaw does not; PopupRaw is for lines already formatted with
// translated pieces, such as snprintf results and progress bars.
void PopupLine(const char* text) { PopupListAdd(gettext(text), BodyFont(), 0); }
void PopupRaw(const char* text) { PopupListAdd(text, BodyFont(), 0); }
// The PopupShow marker must come last; the popup displays only what was added before it.
void PopupEnd() {
    PopupListAdd(" ", BodyFont(), 0);
    PopupListAdd(PopupShow, 0, 0);
}

// A wait: the title, up to two lines and the progress line of the time waited so far.
void WaitPopup(const char* title, const char* first, const char* second, int64_t elapsedMs) {
    PopupBegin(title);
    if (first) PopupLine(first);
    if (second) PopupLine(second);
    // ProgressLine writes at most 44 characters plus the terminator, so 64 bytes is enough.
    char line[64];
    ProgressLine(line, elapsedMs);
    PopupRaw(line);
    PopupEnd();
}

// Every key to nothing, held against the soft-key time-out.
void HoldAllKeys() {
    // Clearing before binding none drops whatever the previous screen bound, so each screen binds
    // only the keys it wants afterwards.
    Keyboard.Clear();
    Keyboard.BindNone(AllKeys);
    SoftKeyHold = 1;
}

// Undoes everything a wizard screen set up: the popup, the key bindings, any message box and the
// soft-key hold.
void CloseWizard() {
    PopupListAdd(PopupClear, 0, 0);
    Keyboard.Clear();
    CloseMessageBox();
    SoftKeyHold = 0;
}

// Reopens the setup menu at a root page and the given pages below it.
void ReopenPages(int root, std::initializer_list<int> pages) {
    // The pages are opened in list order after the root, so the last one in the list is the page
    // left open.
    MainMenu.Show(0);
    MainMenu.OpenPage(root);
    MainMenuKeys(MenuKeysOpen);
    for (int p : pages) MainMenu.OpenPage(p);
}

}  // namespace

// Tests or other callers may replace this clock; Now() also accepts null.
int64_t (*WizardClockMs)() = MonotonicMs;

// The line is 14 blanks followed by one block per whole second waited, always at least one block
// and at most 30. For example, 4500 ms gives seconds 4 and n = min(14+1+4, 44) = 19, which is 14
// blanks and 5 blocks. A negative time counts as zero and gives one block. The out buffer needs 45
// bytes.
void ProgressLine(char* out, int64_t elapsedMs) {
    constexpr int Blanks = 14, Blocks = 30;
    const int64_t seconds = std::max<int64_t>(0, elapsedMs) / 1000;
    const int n = static_cast<int>(std::min<int64_t>(Blanks + 1 + seconds, Blanks + Blocks));
    for (int i = 0; i < n; ++i) out[i] = i < Blanks ? ' ' : '\xA0';
    out[n] = '\0';
}

// ---- servo wizard ----

namespace {

// The device's result codes and their failure texts (the process's second code says the same).
struct TServoResultRow {
    // Either of the two result codes selects this row's text.
    int32_t codes[2];
    // Up to four message lines; unused slots are null.
    const char* lines[4];
};
// ServoResultText scans every row, and a later match would override an earlier one; a result that
// matches no row gets ServoResultOther.
const TServoResultRow ServoResults[] = {
    {{1, 5},
     {gettext_noop("Some servo has not been detected."), gettext_noop("(At first check whether right servos are set "),
      gettext_noop(" to \"Installed\" in menu Servo Setup. If the "),
      gettext_noop("problem persists, check wire connection of servos.)")}},
    {{2, 6},
     {gettext_noop("There are no selected servos in menu Servo Setup."),
      gettext_noop("At first set available servos to \"Installed\" in menu Servo Setup.")}},
    {{3, 7}, {gettext_noop("No servos have been detected for communication."), gettext_noop("Check wire connection of servos.")}},
    {{4, 4}, {gettext_noop("Servo detection has failed, follow the instructions.")}},
    {{8, 8}, {gettext_noop("Deflection Calibration has failed, follow the instructions.")}},
    {{9, 9}, {gettext_noop("Error of calibration has occured.")}},
    {{10, 10}, {gettext_noop("Error of servo communication has occured.")}},
    {{ServoResultTimeout, ServoResultTimeout}, {gettext_noop("Timeout expired.")}},
};
const TServoResultRow ServoResultOther = {{0, 0}, {gettext_noop("Process went wrong.")}};

}  // namespace

// Copies the selected row's non-null lines into lines, null-terminates them and returns the count,
// so lines needs room for five entries. For example, result 6 matches row {2, 6}, so it yields two
// lines, lines[2] is null and the function returns 2. The texts come back untranslated; PopupLine
// translates them when drawn.
int ServoResultText(int32_t result, const char* lines[5]) {
    const TServoResultRow* row = &ServoResultOther;
    for (const TServoResultRow& r : ServoResults)
        if (result == r.codes[0] || result == r.codes[1]) row = &r;
    int n = 0;
    for (const char* line : row->lines)
        if (line) lines[n++] = line;
    lines[n] = nullptr;
    return n;
}

// Re-reads both servo records from the device into ApCommand3 and keeps only those with a non-zero
// id. Slip is clamped to 0..100 and only bit 0 of the flags is kept. For example, record 0 with id
// 0 and record 1 with id 7 give DetectedServo[0] holding id 7, a cleared DetectedServo[1] and a
// count of 1.
void ReadDetectedServos() {
    int n = 0;
    for (int i = 0; i < 2; ++i) {
        GetSS(SsServoRecord, static_cast<uint16_t>(i));
        const TApCommand3& r = ApCommand3[i];
        if (r.reserved[ServoRecId] == 0) continue;
        DetectedServo[n++] = TDetectedServo{r.reserved[ServoRecId], std::clamp(r.reserved[ServoRecSlip], 0, 100),
                                            static_cast<uint8_t>(r.reserved[ServoRecFlags] & 1)};
    }
    // Clears the slots left over, so entries from an earlier read cannot linger past the count.
    for (int i = n; i < 2; ++i) DetectedServo[i] = TDetectedServo{};
    DetectedServoCount = n;
}

// True only when the servo index is 0 or 1, its configured id is non-zero and that id matches a
// detected servo.
bool ServoDetected(int servo) {
    if (servo < 0 || servo > 1) return false;
    const int32_t id = ServoSetting[servo].servoId;
    // The count is clamped so that an out-of-range value can never index past the two-entry array.
    const int n = std::clamp(DetectedServoCount, 0, 2);
    for (int i = 0; i < n; ++i)
        if (id != 0 && DetectedServo[i].servoId == id) return true;
    return false;
}

namespace {

// The three processes as the menu opens them; their rows of ServoInstructions follow this order.
struct TServoProcessRow {
    int32_t open;
    int32_t process;
    const char* title;
};
// ProcessIndex finds a process's row here, and that row number selects the process's instructions
// in ServoInstructions.
const TServoProcessRow ServoProcesses[] = {
    {ServoOpenDetection, ServoDetection, gettext_noop("Servo Detection")},
    {ServoOpenCalibration, ServoCalibration, gettext_noop("Deflection Calibration")},
    {ServoOpenTest, ServoTest, gettext_noop("Deflection Test")},
};

// The device's steps 1..6 in order: the state before each (the start for step 1, else the
// instruction) and the state that waits on its answer.
struct TServoStep {
    // ask is the state that precedes the step, and wait is the state that polls for the step's
    // answer.
    int32_t ask, wait;
};
// ServoWizard maps incoming states to steps through this table, and ServoWait takes the ask state
// of the following row as the state to enter once a step is answered.
const TServoStep ServoSteps[] = {
    {ServoStart, ServoWaitStart},    {ServoAskStep2, ServoWaitStep2}, {ServoAskStep3, ServoWaitStep3},
    {ServoAskStep4, ServoWaitStep4}, {ServoAskStep5, ServoWaitStep5}, {ServoAskStep6, ServoWaitStep6},
};
constexpr int ServoStepCount = static_cast<int>(std::size(ServoSteps));

// The instructions before steps 2..6, one row per process.
const char* const ServoInstructions[std::size(ServoProcesses)][ServoStepCount - 1][2] = {
    {{gettext_noop("Move control wheel steering in the Pitch Axis to the Forward."),
      gettext_noop("Avoid moving Left & Right in Roll Axis during the detection.")},
     {gettext_noop("Move control wheel steering in the Pitch Axis to the Backward."),
      gettext_noop("Avoid moving Left & Right in Roll Axis during the detection.")},
     {gettext_noop("Move control wheel steering in the Roll Axis to the Left."),
      gettext_noop("Avoid moving Forward & Backward in Pitch Axis during the detection.")},
     {gettext_noop("Move control wheel steering in the Roll Axis to the Right."),
      gettext_noop("Avoid moving Forward & Backward in Pitch Axis during the detection.")},
     {gettext_noop("The device complete process. Wait please."), nullptr}},
    {{gettext_noop("Move control wheel steering in the Pitch & Roll Axis"), gettext_noop("in the FORWARD LEFT position.")},
     {gettext_noop("Move control wheel steering in the Pitch & Roll Axis"), gettext_noop("in the FORWARD RIGHT position.")},
     {gettext_noop("Move control wheel steering in the Pitch & Roll Axis"), gettext_noop("in the BACKWARD LEFT position.")},
     {gettext_noop("Move control wheel steering in the Pitch & Roll Axis"), gettext_noop("in the BACKWARD RIGHT position.")},
     {gettext_noop("The device complete process. Wait please."), nullptr}},
    {{gettext_noop("Release the Control Wheel Steering. Device will work itself."), nullptr},
     {gettext_noop("Is the Control Wheel Steering located in the Forward position?"), nullptr},
     {gettext_noop("Is the Control Wheel Steering located in the Backward position?"), nullptr},
     {gettext_noop("Is the Control Wheel Steering located in the Left position?"), nullptr},
     {gettext_noop("Is the Control Wheel Steering located in the Right position?"), nullptr}},
};

// Falls back to row 0 when Servo.process is not in the table.
int ProcessIndex() {
    for (size_t i = 0; i < std::size(ServoProcesses); ++i)
        if (ServoProcesses[i].process == Servo.process) return static_cast<int>(i);
    return 0;
}

// Writes the process record with a command; the answer fields are cleared first, so
// only the device's answer to this request ends the wait.
int SendServoCommand(uint8_t command, int32_t stepNumber) {
    // The device's step number is the process code plus the step, so every process has its own
    // range of step codes.
    ServoProcess.process = Servo.process;
    ServoProcess.step = Servo.process + stepNumber;
    ServoProcess.command = command;
    ServoProcess.error = 0;
    ServoProcess.status = 0;
    ServoProcess.result = 0;
    // A non-zero return from SetSS is treated as failure by ServoStartProcess.
    return SetSS(SsServoProcess, 0);
}

// The test process ends on its own step code; detection and calibration share the other one.
int32_t EndStep() { return Servo.process == ServoTest ? ServoTestStepEnd : ServoStepEnd; }

// The first line is "keep loose" during the test's later waits and "initiate" at the start. The
// second line is the OK prompt at the start or the completing notice in the last wait. The
// progress line counts from waitStart.
void ServoWaitPopup(int64_t now) {
    const bool start = Servo.state == ServoWaitStart;
    const char* first = Servo.process == ServoTest && !start ? gettext_noop("Keep loose the Control Wheel Steering.")
                        : start                               ? gettext_noop("The device initiate process. Wait please.")
                                                              : nullptr;
    const char* second = start                            ? gettext_noop("Press OK button for continue")
                         : Servo.state == ServoWaitStep6 ? gettext_noop("The device complete process. Wait please.")
                                                          : nullptr;
    WaitPopup(Servo.title, first, second, now - Servo.waitStart);
}

// Waits on the answer to step (1..6), sending the step first unless it is the start.
void ServoWait(int step) {
    // While waiting, only Cancel works; Soft3 is bound to nothing, so OK cannot skip ahead of the
    // device.
    Servo.state = ServoSteps[step - 1].wait;
    Keyboard.BindNone(KeySet<KeySoft3>);
    Keyboard.Bind(KeySoft4, LabelCancel, ServoWizard, ServoCancel);
    SoftKeyHold = 1;
    const int64_t now = Now();
    Servo.waitStart = now;
    // The start wait gets its own, separate limit from the later steps.
    Servo.deadline = now + (step == 1 ? ServoStartWaitMs : ServoStepWaitMs);
    // The last wait of detection and calibration ends the process with success.
    Servo.next = step == ServoStepCount ? ServoEnd : ServoSteps[step].ask;
    // Step 1's command was already sent by ServoStartProcess, so only steps 2..6 send here. State,
    // deadline and next are set before the send, so the following tick finds the wait armed.
    if (step > 1) SendServoCommand(ServoCmdNext, step);
    ServoWaitPopup(now);
}

// The instruction before step (2..6); OK goes on to its wait.
void ServoInstruction(int step) {
    const bool last = step == ServoStepCount;
    Servo.state = ServoSteps[step - 1].ask;
    // Detection and calibration have nothing to ask before their last step.
    if (last && Servo.process != ServoTest) {
        ServoWait(step);
        return;
    }
    // The instruction rows cover steps 2..6, hence the offset of 2.
    const char* const* text = ServoInstructions[ProcessIndex()][step - 2];
    PopupBegin(Servo.title);
    PopupLine(text[0]);
    if (text[1]) PopupLine(text[1]);
    PopupRaw(" ");
    PopupLine(gettext_noop("Press OK button for continue"));
    PopupEnd();
    // Any earlier bindings are dropped first; only Cancel and OK remain.
    HoldAllKeys();
    Keyboard.Bind(KeySoft4, LabelCancel, ServoWizard, ServoCancel);
    // The test's last question is its end: the wheel was where it should be.
    Keyboard.Bind(KeySoft3, LabelOk, ServoWizard, last ? ServoTestPassed : ServoSteps[step - 1].wait);
}

void ShowServoEnd() {
    Servo.state = ServoEnd;
    Servo.next = 0;
    SendServoCommand(ServoCmdEnd, EndStep());
    if (Servo.succeeded) ReadDetectedServos();
    PopupBegin(Servo.title);
    HoldAllKeys();
    if (Servo.succeeded) {
        PopupLine(gettext_noop("Process done succesfully."));
    } else {
        const char* lines[5];
        ServoResultText(Servo.result, lines);
        for (int i = 0; lines[i]; ++i) PopupLine(lines[i]);
        Keyboard.Bind(KeySoft3, LabelRepeat, ServoWizard, ServoStart);
    }
    PopupEnd();
    Keyboard.Bind(KeySoft4, LabelConfirm, ServoWizard, ServoClose);
}

// Sets bit 0 of the pass word and the flag bit in both servo records, then writes the pass record
// and both servo records before showing the successful end, which re-reads the records.
void MarkServoTestPassed() {
    ApCommand5.reserved[0] |= 1;
    for (TApCommand3& r : ApCommand3) r.reserved[ServoRecFlags] |= 1;
    SetSS(SsServoPass, 0);
    SetSS(SsServoRecord, 0);
    SetSS(SsServoRecord, 1);
    Servo.succeeded = 1;
    ShowServoEnd();
}

// Polls only while a wait is armed (next non-zero). The device has answered when its status has
// ServoAnswered set or its error is non-zero. An error of 1 moves on to the armed next state, and
// when that state is the end it marks success. Any other error value, including 0 with the
// answered bit set, ends the process with the device's result code. For example, in ServoWaitStep3
// with next = ServoAskStep4, an error of 1 calls ServoWizard(ServoAskStep4), which shows the
// step-4 instruction.
void ServoTick() {
    if (Servo.next == 0) return;
    GetSS(SsServoProcess, 0);
    const TServoProcess& p = ServoProcess;
    const int64_t now = Now();
    if ((p.status & ServoAnswered) || p.error != 0) {
        const int32_t next = Servo.next;
        // next is cleared before dispatching, because the state entered (ServoWait) may arm a new
        // wait that must not be overwritten.
        Servo.next = 0;
        if (p.error == 1) {
            if (next == ServoEnd) Servo.succeeded = 1;
            ServoWizard(next);
        } else {
            Servo.result = p.result;
            ServoWizard(ServoEnd);
        }
    } else if (now >= Servo.deadline) {
        Servo.next = 0;
        Servo.result = ServoResultTimeout;
        ServoWizard(ServoEnd);
    } else {
        // Neither answer nor time-out yet: only the elapsed-time line of the popup advances.
        ServoWaitPopup(now);
    }
}

// Each start clears the previous outcome. If the device rejects the start command, the wizard
// shows that the function is not supported, and Confirm then goes through ServoCancel, which sends
// the end command and closes.
void ServoStartProcess() {
    Servo.state = ServoStart;
    Servo.next = 0;
    Servo.succeeded = 0;
    Servo.result = 0;
    CloseMenuKeysAndBox();
    HoldAllKeys();
    if (SendServoCommand(ServoCmdStart, 1) != 0) {
        PopupBegin(Servo.title);
        PopupLine(gettext_noop("Function not supported."));
        PopupEnd();
        Keyboard.Bind(KeySoft4, LabelConfirm, ServoWizard, ServoCancel);
        return;
    }
    ServoWait(1);
}

// Detection returns to the servo setup page; calibration and test return to the deflection page.
// The matching shown flag is set for each.
void ServoCloseWizard() {
    Servo.state = ServoClose;
    Servo.next = 0;
    CloseWizard();
    if (Servo.process == ServoDetection) {
        ReopenPages(PageSetupInstallerFlight, {PageAutopilotSetup, PageServoSetup});
        ServoSetupShown = 1;
    } else {
        ReopenPages(PageSetupInstallerFlight, {PageAutopilotSetup, PageServoDeflection});
        ServoDeflectionShown = 1;
    }
}

}  // namespace

// Fixed states are handled first, then the menu's open codes, which choose the title and process,
// then the step states from ServoSteps. A state that matches none of these does nothing.
void ServoWizard(int32_t state) {
    switch (state) {
        case ServoStart: ServoStartProcess(); return;
        case ServoTestPassed: MarkServoTestPassed(); return;
        case ServoEnd: ShowServoEnd(); return;
        // Cancel still sends the end command, so the device leaves the process before the menu
        // reopens.
        case ServoCancel:
            Servo.next = 0;
            SendServoCommand(ServoCmdEnd, EndStep());
            ServoCloseWizard();
            return;
        case ServoClose: ServoCloseWizard(); return;
        default: break;
    }
    for (const TServoProcessRow& p : ServoProcesses) {
        if (state != p.open) continue;
        Servo.title = p.title;
        Servo.process = p.process;
        ServoStartProcess();
        return;
    }
    for (int step = 1; step <= ServoStepCount; ++step) {
        const TServoStep& s = ServoSteps[step - 1];
        if (state == s.wait) {
            ServoWait(step);
            return;
        }
        // Step 1's ask state is ServoStart, which the switch above has already taken.
        if (state == s.ask && step > 1) {
            ServoInstruction(step);
            return;
        }
    }
}


// ---- gyro stabilisation ----

namespace {

constexpr char GyroTitle[] = gettext_noop("Gyro stabilization");
constexpr char GyroInternalError[] = gettext_noop("Process failed due to an internal error.");

// Zeroes the whole record first, so no field of an earlier answer survives. The request and the
// send time are recorded, so GyroStabilisation can time the answer out.
void GyroSend(int32_t request) {
    std::memset(&GyroProcess, 0, sizeof GyroProcess);
    GyroProcess.request = request;
    GyroProcess.sent = 1;
    GyroProcess.started = 1;
    SetSS(SsGyroProcess, 0);
    Gyro.pending = request;
    Gyro.sentAt = Now();
}

// The answer to the pending request: true once the device has answered it.
bool GyroAnswered() {
    // When nothing is pending, this returns without reading the device. Clearing pending on an
    // answer lets the following GyroRequest send afresh.
    if (!Gyro.pending) return false;
    GetSS(SsGyroProcess, 0);
    if (GyroProcess.state != GyroStateAnswered) return false;
    Gyro.pending = 0;
    return true;
}

// One request at a time: sends it when none is pending; true once it is answered.
bool GyroRequest(int32_t request) {
    // The first call only sends and returns false; later calls poll until the answer arrives.
    if (!Gyro.pending) {
        GyroSend(request);
        return false;
    }
    return GyroAnswered();
}

// The Question state shows the message with Repeat and Cancel.
void GyroQuestion(const char* message) {
    Gyro.message = message;
    Gyro.state = TGyroState::Question;
}

// Wrapped text is translated and wrapped to width 440. A null text with wrapped false adds no
// line. The caller adds any further lines and ends the popup.
void GyroPopup(const char* text, bool wrapped) {
    PopupBegin(GyroTitle);
    if (wrapped)
        PopupListAddWrapped(gettext(text), 440, BodyFont());
    else if (text)
        PopupLine(text);
}

// One pass of the state machine; false when the state waits.
bool GyroStep(int64_t now) {
    const TGyroState before = Gyro.state;
    switch (Gyro.state) {
        case TGyroState::Reset:
            // Clears the device record and every piece of progress left from an earlier run before
            // asking again.
            std::memset(&GyroProcess, 0, sizeof GyroProcess);
            Gyro.progress = 0;
            Gyro.pending = 0;
            Gyro.message = nullptr;
            Gyro.state = TGyroState::Ask;
            break;
        case TGyroState::Ask:
            GyroPopup(gettext_noop("Gyro stabilization with auto calibration is required. This process is finished only once. "
                      "BEWARE, it is necessary to leave the aircraft and keep the aircraft still all the time "
                      "during calibration. Do you want to continue and start the calibration? If you select NO, "
                      "this message will appear during next start up of the Skyvane."),
                      true);
            PopupEnd();
            Keyboard.Bind(KeySoft3, LabelYes, GyroStabilisation, GyroYes);
            Keyboard.Bind(KeySoft4, LabelNo, GyroStabilisation, GyroNo);
            break;
        case TGyroState::Countdown: {
            // The seconds shown round up: 4001 ms left reads as 5 seconds. At zero, the same call
            // moves on to Start.
            const int64_t left = GyroCountdownMs - (now - Gyro.countdownStart);
            if (left <= 0) {
                Gyro.state = TGyroState::Start;
                break;
            }
            GyroPopup(gettext_noop("Please leave the aircraft. The process will take up to 5 minutes."), false);
            char line[160];
            std::snprintf(line, sizeof line, "%s %d %s", gettext("Calibration will begin after"),
                          static_cast<int>((left + 999) / 1000), gettext("sec"));
            PopupRaw(line);
            PopupEnd();
            Keyboard.Bind(KeySoft4, LabelCancel, GyroStabilisation, GyroCancelled);
            break;
        }
        case TGyroState::Start:
            // The start answer must be OK with value 0, otherwise the run ends with the
            // internal-error question. lastStill starts here, so the first stillness check comes
            // one full period after the start.
            if (GyroRequest(GyroReqStart)) {
                if (GyroProcess.status == GyroStatusOk && GyroProcess.value == 0)
                    Gyro.state = TGyroState::Running;
                else
                    GyroQuestion(GyroInternalError);
                Gyro.lastStill = now;
            } else {
                GyroPopup(gettext_noop("Wait until the process is completed"), false);
                PopupEnd();
            }
            break;
        case TGyroState::Running: {
            // An answer to the progress request updates progress and moves to Finish once the
            // value reaches GyroProgressFull. A failed or negative progress ends with the internal
            // error. A failed or non-still stillness answer ends with the not-still message.
            if (GyroAnswered()) {
                const int32_t request = GyroProcess.request;
                const bool failed = GyroProcess.status == GyroStatusFailed;
                if (request == GyroReqProgress) {
                    if (failed || GyroProcess.value < 0) {
                        Gyro.message = GyroInternalError;
                        Gyro.state = TGyroState::End;
                    } else {
                        Gyro.progress = std::min(GyroProcess.value, GyroProgressFull);
                        if (GyroProcess.value > GyroProgressFull - 1) Gyro.state = TGyroState::Finish;
                    }
                } else if (request == GyroReqStill && (failed || GyroProcess.value != GyroStill)) {
                    Gyro.message =
                        gettext_noop("The process was not completed successfully, because the aircraft did not remain still. "
                        "Do you want to Repeat the process or Cancel? If you select Cancel, you can start gyro "
                        "calibration after next start-up of the Skyvane.");
                    Gyro.state = TGyroState::End;
                }
            }
            // A state already left skips the cancel check, the next request and the drawing below.
            if (Gyro.state != TGyroState::Running) break;
            // A cancel is only honoured while no request is outstanding, so an answer the device
            // is already preparing is read first.
            if (Gyro.cancel && !Gyro.pending) {
                Gyro.cancel = 0;
                Gyro.state = TGyroState::End;
                break;
            }
            // Requests alternate one at a time: a stillness check once each GyroStillPeriodMs,
            // progress polls in between.
            if (!Gyro.pending) {
                if (now - Gyro.lastStill >= GyroStillPeriodMs) {
                    Gyro.lastStill = now;
                    GyroSend(GyroReqStill);
                } else {
                    GyroSend(GyroReqProgress);
                }
            }
            // percent is progress * 100 / GyroProgressFull, capped at 100. The bar is 14 blanks
            // plus percent * 30 / 100 blocks, so 50% gives 15 blocks and the longest bar takes 45
            // of the 64 bytes.
            const unsigned percent =
                static_cast<unsigned>(std::min<int64_t>(100, static_cast<int64_t>(Gyro.progress) * 100 / GyroProgressFull));
            char line[160];
            std::snprintf(line, sizeof line, "%s (%3u %%)", gettext("Wait until the process is completed"), percent);
            PopupBegin(GyroTitle);
            PopupRaw(line);
            char bar[64];
            const int blocks = static_cast<int>(percent * 30 / 100);
            std::memset(bar, ' ', 14);
            std::memset(bar + 14, '\xA0', static_cast<size_t>(blocks));
            bar[14 + blocks] = '\0';
            PopupRaw(bar);
            PopupEnd();
            Keyboard.Bind(KeySoft4, LabelCancel, GyroStabilisation, GyroCancel);
            break;
        }
        case TGyroState::Finish:
            // Waits for the finish request's answer; only a failed status turns it into the
            // internal-error question.
            if (GyroRequest(GyroReqFinish)) {
                if (GyroProcess.status == GyroStatusFailed)
                    GyroQuestion(GyroInternalError);
                else
                    Gyro.state = TGyroState::Done;
            }
            break;
        case TGyroState::End:
            // The end request is always answered before leaving. A stored message means the run
            // failed and goes to the question; no message means it was cancelled.
            if (GyroRequest(GyroReqEnd)) Gyro.state = Gyro.message ? TGyroState::Question : TGyroState::Cancelled;
            break;
        case TGyroState::Question:
            GyroPopup(Gyro.message ? Gyro.message : gettext_noop("Process went wrong."), true);
            PopupEnd();
            // Here Repeat is on Soft4 and Cancel on Soft3. Repeat restarts from Reset; Cancel
            // shows the cancelled notice.
            Keyboard.Bind(KeySoft4, LabelRepeat, GyroStabilisation, GyroRestart);
            Keyboard.Bind(KeySoft3, LabelCancel, GyroStabilisation, GyroCancelled);
            break;
        case TGyroState::Done:
            GyroPopup(gettext_noop("Process completed successfully."), false);
            PopupEnd();
            Keyboard.Bind(KeySoft3, LabelOk, GyroStabilisation, GyroClose);
            break;
        case TGyroState::Cancelled:
            GyroPopup(gettext_noop("The process of gyro calibration was cancelled. You can start gyro calibration after next "
                      "start-up of the Skyvane."),
                      true);
            PopupEnd();
            Keyboard.Bind(KeySoft3, LabelOk, GyroStabilisation, GyroClose);
            break;
        case TGyroState::Closed:
        default:
            // Resetting the whole wizard also clears active, which stops the pass loop and the
            // periodic ticks.
            Gyro = TGyroWizard{};
            CloseWizard();
            return false;
    }
    return Gyro.state != before;
}

}  // namespace

// The machine runs from the state a value-initialised wizard holds, on the first key or tick that
// follows.
void StartGyroStabilisation() {
    Gyro = TGyroWizard{};
    Gyro.active = 1;
}

// Serves both the bound keys and the GyroTick event from WizardTicks. All keys are dropped on
// every call, and every call runs at least one pass, which redraws the current state and rebinds
// its keys.
void GyroStabilisation(int32_t event) {
    if (!Gyro.active) return;
    const int64_t now = Now();
    HoldAllKeys();
    // An unanswered request fails at its limit, never earlier; an answer that is there
    // by then is taken by its state below.
    if (Gyro.pending && now - Gyro.sentAt >= GyroAnswerWaitMs) {
        // The record is read once more, so an answer that arrived just at the limit still counts.
        GetSS(SsGyroProcess, 0);
        if (GyroProcess.state != GyroStateAnswered) {
            Gyro.pending = 0;
            GyroQuestion(gettext_noop("Timeout exceeded."));
        }
    }
    switch (event) {
        // Only a flag: it takes effect below or in the Running pass once no request is
        // outstanding.
        case GyroCancel: Gyro.cancel = 1; break;
        case GyroRestart: Gyro.state = TGyroState::Reset; Gyro.cancel = 0; break;
        case GyroCancelled: Gyro.state = TGyroState::Cancelled; Gyro.cancel = 0; break;
        case GyroYes:
            if (Gyro.state == TGyroState::Ask) {
                Gyro.state = TGyroState::Countdown;
                Gyro.countdownStart = now;
            }
            break;
        case GyroNo:
            if (Gyro.state == TGyroState::Ask) {
                // The refusal count stops growing at 0x7fff and is written back to the device.
                if (GyroSetting.refusals < 0x7fff) ++GyroSetting.refusals;
                SetSS(SsGyro, 0);
                Gyro.state = TGyroState::Cancelled;
            }
            break;
        case GyroClose: Gyro.state = TGyroState::Closed; break;
        default: break;
    }
    // States ordered after Countdown go through End, so the device is told to stop; states up to
    // Countdown close at once. This relies on the order of the TGyroState enumerators.
    if (Gyro.cancel && !Gyro.pending) {
        Gyro.cancel = 0;
        Gyro.state = Gyro.state > TGyroState::Countdown ? TGyroState::End : TGyroState::Closed;
    }
    // At most 12 passes per call, ending early when a pass leaves the state unchanged or Closed
    // clears active. For example, Restart runs Reset then Ask, which draws and stops: two passes.
    for (int pass = 0; pass < 12 && Gyro.active; ++pass)
        if (!GyroStep(now)) break;
}

// ---- compass calibration ----

int CompassFailureText(const TCompassWizard& c, const char* lines[5]) {
    // The checks run in order: wrong result first, then the status codes unless the run timed out,
    // and everything else reads as a communication time-out. At most three lines plus the null, so
    // lines needs five entries. For status below -3, CompassFail appends the number.
    int n = 0;
    auto add = [&](const char* t) { lines[n++] = t; };
    if (c.wrong) {
        add(gettext_noop("Wrong calibration!"));
    } else if (!c.timedOut && c.status < -3) {
        add(gettext_noop("Calibration failed. Error number:"));
    } else if (!c.timedOut && c.status == -3) {
        add(gettext_noop("Hard iron affecting to the Remote Compass."));
        add(gettext_noop("Please either remove metal part and cables"));
        add(gettext_noop("or move the Remote Compass to the different location."));
    } else if (!c.timedOut && c.status == -2) {
        add(gettext_noop("Communication error."));
        add(gettext_noop("Please check power supply to the Remote Compass"));
        add(gettext_noop("and/or Corvix Bus connection."));
    } else if (!c.timedOut && c.status == -1) {
        add(gettext_noop("Wrong installation of the Remote Compass."));
        add(gettext_noop("Check axis orientation of the Remote Compass "));
        add(gettext_noop("and configuration in Setting/Build in."));
    } else {
        add(gettext_noop("Communication timeout."));
        add(gettext_noop("Please check power supply to the Remote Compass"));
        add(gettext_noop("and/or Corvix Bus connection."));
    }
    lines[n] = nullptr;
    return n;
}

namespace {

constexpr char CompassTitle[] = gettext_noop("Remote compass calibration");

// The device's steps 1..6 in order: the state that waits on each, the state its answer
// leads to, and there the heading to turn to before the next step (null: it goes out at once).
struct TCompassStep {
    // wait is the state that sends the step and polls for it; answered is the state its
    // acknowledged answer leads to.
    int32_t wait, answered;
    const char* heading;
};
// Step 1's answer goes straight on to step 2 with no new heading, so the North heading is measured
// twice. East's answer goes straight to the checking step 6, whose answered state is handled in
// CompassCalibration's switch.
const TCompassStep CompassSteps[] = {
    {CompassWaitNorth, CompassNorthTaken, nullptr},
    {CompassWaitNorthToo, CompassAskWest,
     gettext_noop("Align the airplane pointing magnetic West as closely as possible.")},
    {CompassWaitWest, CompassAskSouth,
     gettext_noop("Align the airplane pointing magnetic South as closely as possible.")},
    {CompassWaitSouth, CompassAskEast,
     gettext_noop("Align the airplane pointing magnetic East as closely as possible.")},
    {CompassWaitEast, CompassEastTaken, nullptr},
    {CompassWaitCheck, CompassChecked, nullptr},
};
constexpr int CompassStepCount = static_cast<int>(std::size(CompassSteps));

// The root page depends on whether the engine screen is the current one.
void CompassReopen() {
    CloseWizard();
    ReopenPages(ScreenType == ScreenEngine ? PageSetupInstallerEngine : PageSetupInstallerFlight,
                {PageDevicesFlight, PageRemoteCompass});
}

// The argument is ignored; it only fits the key-callback signature.
void CompassConfirm(int32_t) { CompassReopen(); }

void CompassWaitPopup(int64_t now) {
    WaitPopup(CompassTitle, Compass.state == CompassWaitCheck ? gettext_noop("Checking calibration.") : nullptr,
              nullptr, now - Compass.waitStart);
}

// Sends the device step (1..6) and waits for its answer.
void CompassWait(int step) {
    // Writing calibStep is the request to the device. Step 1 also clears the status and the done
    // bit, so a fresh calibration cannot inherit a finished one.
    Compass.state = CompassSteps[step - 1].wait;
    TCompassSetting& c = CompassSetting;
    c.calibStep = static_cast<uint8_t>(step);
    // Clear what this step waits on: a stale acknowledgement, status or done flag in
    // the record (or in setup.dat) must not count as the device's answer.
    c.calibFlags = static_cast<uint16_t>(c.calibFlags & ~CompassStepAck);
    if (step == 1) {
        c.calibStatus = 0;
        c.calibFlags = static_cast<uint16_t>(c.calibFlags & ~CompassDoneBit);
    }
    SetSS(SsCompass, 0);
    const int64_t now = Now();
    Compass.waitStart = now;
    Compass.deadline = now + CompassStepWaitMs;
    // Arms CompassTick; every step shares one time limit.
    Compass.next = 1;
    HoldAllKeys();
    Keyboard.Bind(KeySoft4, LabelCancel, CompassCalibration, CompassCancel);
    CompassWaitPopup(now);
}

// A heading to turn to (after a lead line when there is one); OK goes on to the state next.
void CompassAskHeading(int32_t state, const char* lead, const char* heading, int32_t next) {
    Compass.state = state;
    PopupBegin(CompassTitle);
    if (lead) PopupLine(lead);
    PopupLine(heading);
    PopupRaw(" ");
    PopupLine(gettext_noop("Press OK button for continue"));
    PopupEnd();
    HoldAllKeys();
    Keyboard.Bind(KeySoft4, LabelCancel, CompassCalibration, CompassCancel);
    Keyboard.Bind(KeySoft3, LabelOk, CompassCalibration, next);
}

// Clearing next stops polling, and writing step 0 takes the device out of calibration. Repeat goes
// to CompassAskNorth, which resets the whole wizard and starts from North.
void CompassFail() {
    Compass.state = CompassFailed;
    Compass.next = 0;
    CompassSetting.calibStep = 0;
    SetSS(SsCompass, 0);
    PopupBegin(CompassTitle);
    const char* lines[5];
    CompassFailureText(Compass, lines);
    for (int i = 0; lines[i]; ++i) {
        if (i == 0 && !Compass.wrong && !Compass.timedOut && Compass.status < -3) {
            char line[160];
            // For the numbered error, the status is printed as a short after the translated lead
            // text.
            std::snprintf(line, sizeof line, "  %s %hd   ", gettext(lines[0]), static_cast<short>(Compass.status));
            PopupRaw(line);
        } else {
            PopupLine(lines[i]);
        }
    }
    PopupEnd();
    HoldAllKeys();
    Keyboard.Bind(KeySoft3, LabelRepeat, CompassCalibration, CompassAskNorth);
    Keyboard.Bind(KeySoft4, LabelConfirm, CompassConfirm, 0);
}

// Reads the compass record back each tick. A negative status, or a zero status while the record's
// step is above 1, is a failure carrying that status. The step is answered when the status equals
// the step (or equals the last step), is positive and the acknowledge flag is set. For example,
// step 3, status 3 with the flag set leads to CompassSteps[2].answered, which is the South
// heading.
void CompassTick() {
    if (Compass.next == 0) return;
    GetSS(SsCompass, 0);
    const TCompassSetting& c = CompassSetting;
    const int step = c.calibStep;
    const int status = c.calibStatus;
    const int64_t now = Now();
    if (status < 0 || (status == 0 && step > 1)) {
        Compass.status = status;
        Compass.timedOut = 0;
        CompassFail();
    } else if ((status == step || status == CompassStepCount) && status > 0 && (c.calibFlags & CompassStepAck)) {
        Compass.next = 0;
        // A step the calibration does not have leads nowhere.
        if (status <= CompassStepCount) CompassCalibration(CompassSteps[status - 1].answered);
    } else if (now >= Compass.deadline) {
        Compass.status = status;
        Compass.timedOut = 1;
        CompassFail();
    } else {
        CompassWaitPopup(now);
    }
}

}  // namespace

void CompassCalibration(int32_t state) {
    switch (state) {
        case CompassOpen:
        case CompassOpenToo: {
            // Each opening starts from a cleared wizard.
            Compass = TCompassWizard{};
            const uint8_t m = CompassSetting.mounting;
            CloseMenuKeysAndBox();
            // Only these three mountings can be calibrated; any other one shows the notice and
            // Confirm returns to the compass page.
            if (m != MountXFrontYLeft && m != MountXFrontYDown && m != MountXUpYRight) {
                PopupBegin(CompassTitle);
                PopupLine(gettext_noop("Calibration do not continue before adjustment setting."));
                PopupEnd();
                HoldAllKeys();
                Keyboard.Bind(KeySoft4, LabelConfirm, CompassConfirm, 0);
                return;
            }
            CompassCalibration(CompassAskNorth);
            return;
        }
        case CompassAskNorth:
            // Resets again here, because Repeat after a failure enters at this state.
            Compass = TCompassWizard{};
            CompassAskHeading(state,
                              gettext_noop("Move the airplane on the airport compass rose or other suitable place."),
                              gettext_noop("Align the airplane pointing magnetic North as closely as possible."),
                              CompassWaitNorth);
            return;
        case CompassChecked:
            Compass.state = CompassChecked;
            // The done bit is read from the record the last tick fetched; without it, the check
            // counts as a wrong calibration.
            if (!(CompassSetting.calibFlags & CompassDoneBit)) {
                Compass.wrong = 1;
                CompassFail();
                return;
            }
            // Step 0 takes the device out of calibration, and the mask bit makes later setting
            // changes ask for recalibration.
            CompassSetting.calibStep = 0;
            SetSS(SsCompass, 0);
            CompassCalibMask = static_cast<uint16_t>(CompassCalibMask | CompassDoneBit);
            PopupBegin(CompassTitle);
            PopupLine(gettext_noop("Calibration has been done."));
            PopupEnd();
            HoldAllKeys();
            Keyboard.Bind(KeySoft4, LabelConfirm, CompassConfirm, 0);
            return;
        case CompassCancel:  // the device leaves the calibration
            Compass.next = 0;
            CompassSetting.calibStep = 0;
            SetSS(SsCompass, 0);
            CompassReopen();
            return;
        default: break;
    }
    for (int step = 1; step <= CompassStepCount; ++step) {
        const TCompassStep& s = CompassSteps[step - 1];
        if (state == s.wait) {
            CompassWait(step);
            return;
        }
        // Step 6's answered state is handled in the switch above, hence step < CompassStepCount. A
        // heading row asks first, and OK goes to the following step's wait.
        if (state == s.answered && step < CompassStepCount) {
            if (s.heading)
                CompassAskHeading(state, nullptr, s.heading, CompassSteps[step].wait);
            else
                CompassWait(step + 1);
            return;
        }
    }
}

// ---- degree-and-minute editing ----

int32_t DegMinOf(int32_t hundredths) {
    // Converts hundredths of a degree into degrees * 100 + minutes, truncating toward zero. For
    // example, 1250 (12.50°) gives 1200 + 50 * 60 / 100 = 1230, which is 12°30'; -1250 gives
    // -1230. The 64-bit intermediate keeps the multiplication from overflowing.
    const int64_t h = hundredths;
    return static_cast<int32_t>(h / 100 * 100 + h % 100 * 60 / 100);
}

// Converts degrees * 100 + minutes back into hundredths.
int32_t HundredthsOf(int32_t degMin) {
    const int64_t d = degMin;
    // Minutes round up in magnitude, so that the minutes shown (truncated) come back.
    const int64_t m = d % 100;
    // For example, 1201 (12°01') gives (100 + 59) / 60 = 2, so 1202, and DegMinOf(1202) is 1201
    // again; truncating would give 1201, which reads back as 12°00'.
    const int64_t part = m >= 0 ? (m * 100 + 59) / 60 : -((-m * 100 + 59) / 60);
    return static_cast<int32_t>(d / 100 * 100 + part);
}

// Steps the value by delta in degree-and-minute form and returns hundredths. For example, 1250
// with +1 becomes 1230 + 1 = 1231, which is 1200 + (3100 + 59) / 60 = 1252. The sum is clamped to
// half the int32 range before the conversion back.
int32_t StepDegMin(int32_t hundredths, int32_t delta) {
    int64_t v = static_cast<int64_t>(DegMinOf(hundredths)) + delta;
    const int64_t m = v % 100;
    if (m >= 70) v -= 40;
    else if (m < -69) v += 40;
    return HundredthsOf(static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)));
}

// ---- setting editors ----

namespace {

// The working value of the open setting editor (its unit is the editor's own) and the
// stored form the overlay shows.
int32_t EditWork = 0;
// The stored-unit value the overlay shows for angle and speed editors, kept in step with EditWork.
int32_t EditShown = 0;
int32_t EditItem = 0;   // TCompassValue, autopilot item, SlipEditItem + servo
constexpr int32_t SlipEditItem = 1000;  // above every menu item
int32_t EditRecord = 0;  // slip: index of the 0x6003 record

// ---- compass ----

int32_t* CompassField(int which) {
    // Anything other than the three compass values yields null, and then neither editor opens.
    switch (which) {
        case CompassDeclination: return &CompassSetting.declination;
        case CompassInclination: return &CompassSetting.inclination;
        case CompassTotalField: return &CompassSetting.totalField;
        default: return nullptr;
    }
}

void CompassPages() {
    ReopenPages(ScreenType == ScreenEngine ? PageSetupInstallerEngine : PageSetupInstallerFlight,
                {PageDevicesFlight, PageRemoteCompass, PageCompassSettings});
}

// Cancel re-reads the compass record, so nothing edited remains. OK writes EditWork into the field
// and sends the record. For angles, up and down change the degree-and-minute digit under the
// cursor: cursor 0 steps one minute, 1 steps ten minutes, 2 steps one degree, and so on up to 4. A
// step that would pass ±most leaves the value unchanged and moves the cursor one digit lower, so
// the following press uses a smaller step.
void CompassEditorKeys(int32_t command) {
    switch (command) {
        case EditorCmdCancel:
            GetSS(SsCompass, 0);
            CloseEditor(0);
            CompassPages();
            return;
        case EditorCmdOk:
            if (int32_t* field = CompassField(EditItem)) *field = EditWork;
            SetSS(SsCompass, 0);
            CloseEditor(0);
            CompassPages();
            return;
        case EditorCmdDown:
        case EditorCmdUp: {
            if (EditItem == CompassTotalField) {
                EditorDefaultStep(EditorKnobRule(command));
                return;
            }
            const int32_t most = EditItem == CompassDeclination ? DeclinationMax : InclinationMax;
            const int digit = std::clamp(Editor.cursor, 0, 4);
            int32_t step = 1;
            for (int i = 0; i < digit; ++i) step *= 10;
            const int32_t next = StepDegMin(EditWork, command == EditorCmdUp ? step : -step);
            if (next >= -most && next <= most)
                EditWork = next;
            else if (Editor.cursor > 0)
                --Editor.cursor;
            return;
        }
        default: return;
    }
}

// The total field is edited directly in its stored unit, within 0..TotalFieldMax. Angles keep
// EditWork in hundredths, clamped to ±most.
void OpenCompassEditor(int32_t which) {
    const int32_t* field = CompassField(which);
    if (!field) return;
    EditItem = which;
    EditWork = *field;
    if (which == CompassTotalField) {
        EditWork = std::clamp(EditWork, 0, TotalFieldMax);
        OpenEditor(0, TotalFieldMax, &EditWork, CompassEditorKeys, EditorCmdDown, 0);
        MarkValueEditor(EdMagField, &EditWork);
        return;
    }
    const int32_t most = which == CompassDeclination ? DeclinationMax : InclinationMax;
    EditWork = std::clamp(EditWork, -most, most);
    // The cursor walks the degree-and-minute digits: the bounds as whole degrees and minutes.
    OpenEditor(-DegMinOf(most), DegMinOf(most), &EditWork, CompassEditorKeys, EditorCmdDown, 0);
    MarkValueEditor(EdAngle, &EditWork, which == CompassDeclination ? gettext_noop("Declination") : gettext_noop("Inclination"));
}

// A positive answer is taken as the setting to edit; the No key passes 0, which closes the box and
// reopens the settings page.
void CompassQuestion(int32_t answer) {
    if (answer > 0) {
        OpenCompassEditor(answer);
        return;
    }
    Keyboard.Clear();
    CloseMessageBox();
    CompassPages();
}

// ---- autopilot ----

struct TApEditor {
    int16_t item;
    int16_t kind;      // value-editor family
    const char* title;
    int32_t minimum, maximum;
    int16_t scale;     // stored = work x scale (0: the airspeed units)
};
// minimum and maximum are in working units. The airspeed rows' zero bounds are replaced by
// SpeedMaximum when the editor opens.
const TApEditor ApEditors[] = {
    {ItemRollSensitivity, EdSensitivity, gettext_noop("Roll sensitivity"), 1, 24, 1},
    {ItemPitchSensitivity, EdSensitivity, gettext_noop("Pitch sensitivity"), 1, 24, 1},
    {ItemMaxBankAngle, EdApAngle, gettext_noop("Bank angle"), 50, 300, 10},
    {ItemTurnRateTarget, EdApAngle, gettext_noop("Turn rate"), 5, 30, 10},
    {ItemMaxLongitudinalAngle, EdApAngle, gettext_noop("Longit. angle"), 10, 150, 10},
    {ItemMinAirSpeed, EdApAirSpeed, gettext_noop("Min. air speed"), 0, 0, 0},
    {ItemMaxAirSpeed, EdApAirSpeed, gettext_noop("Max. air speed"), 0, 0, 0},
};

// Null for an item not in the table, and then ApParamEditor and ApEditorKeys do nothing.
const TApEditor* FindApEditor(int item) {
    for (const TApEditor& e : ApEditors)
        if (e.item == item) return &e;
    return nullptr;
}

// The airspeed bound in tenths of the selected unit.
int32_t SpeedMaximum() { return UnitsSetting.airspeed == UnitKnots ? 2430 : UnitsSetting.airspeed == UnitMph ? 2794 : 4500; }

// Angle and speed items are 16-bit fields and the sensitivities are bytes; an item yields a
// pointer from at most one of ApWord and ApByte.
int16_t* ApWord(int item) {
    TAutopilotSetting& a = AutopilotSetting;
    switch (item) {
        case ItemMaxBankAngle: return &a.maxBank;
        case ItemTurnRateTarget: return &a.turnRate;
        case ItemMaxLongitudinalAngle: return &a.maxPitch;
        case ItemMinAirSpeed: return &a.minSpeed;
        case ItemMaxAirSpeed: return &a.maxSpeed;
        default: return nullptr;
    }
}
uint8_t* ApByte(int item) {
    if (item == ItemRollSensitivity) return &AutopilotSetting.rollSensitivity;
    if (item == ItemPitchSensitivity) return &AutopilotSetting.pitchSensitivity;
    return nullptr;
}

// With a scale, the working value is multiplied: a bank angle of 25 is stored as 250. Speeds are
// converted from the selected unit to km/h.
int32_t ApStored(const TApEditor& e, int32_t work) {
    if (e.scale) return work * e.scale;
    return KmhFromSpeed(UnitsSetting.airspeed, work);
}

// Roll sensitivity, bank angle and turn rate return to the roll-axis page; every other item
// returns to the pitch-axis page.
void ApPages(int item) {
    const bool roll = item == ItemRollSensitivity || item == ItemMaxBankAngle || item == ItemTurnRateTarget;
    ReopenPages(PageSetupInstallerFlight, {PageAutopilotSetup, roll ? PageRollAxis : PagePitchAxis});
    if (roll) RollAxisShown = 1;
    else PitchAxisShown = 1;
}

// Cancel re-reads the autopilot record. OK converts the working value and clamps it to the byte or
// int16 range before storing and sending. Up and down also refresh EditShown, so the overlay
// follows the edit.
void ApEditorKeys(int32_t command) {
    const TApEditor* e = FindApEditor(EditItem);
    if (!e) return;
    switch (command) {
        case EditorCmdCancel:
            GetSS(SsAutopilot, 0);
            CloseEditor(0);
            ApPages(EditItem);
            return;
        case EditorCmdOk: {
            const int32_t stored = ApStored(*e, EditWork);
            if (uint8_t* b = ApByte(EditItem)) *b = static_cast<uint8_t>(std::clamp(stored, 0, 255));
            // Adding 0 promotes the limits to int, so std::clamp gets arguments of one type.
            if (int16_t* w = ApWord(EditItem)) *w = static_cast<int16_t>(std::clamp(stored, INT16_MIN + 0, INT16_MAX + 0));
            SetSS(SsAutopilot, 0);
            CloseEditor(0);
            ApPages(EditItem);
            return;
        }
        case EditorCmdDown:
        case EditorCmdUp:
            EditorDefaultStep(EditorKnobRule(command));
            EditShown = ApStored(*e, EditWork);
            return;
        default: return;
    }
}

// ---- slip ----

void SlipPages(int servo) {
    // Servo 1 returns to the roll-servo page and any other servo to the pitch-servo page.
    ReopenPages(PageSetupInstallerFlight,
                {PageAutopilotSetup, PageServoSetup, servo == 1 ? PageRollServo : PagePitchServo});
    ServoSetupShown = 1;
}

// Cancel re-reads the record. OK writes the slip into its record, sends it and re-reads the
// detected list, so DetectedServo carries the new slip.
void SlipEditorKeys(int32_t command) {
    const int servo = EditItem - SlipEditItem;
    switch (command) {
        case EditorCmdCancel:
            GetSS(SsServoRecord, static_cast<uint16_t>(EditRecord));
            CloseEditor(0);
            SlipPages(servo);
            return;
        case EditorCmdOk:
            ApCommand3[EditRecord].reserved[ServoRecSlip] = EditWork;
            SetSS(SsServoRecord, static_cast<uint16_t>(EditRecord));
            ReadDetectedServos();
            CloseEditor(0);
            SlipPages(servo);
            return;
        default: return;
    }
}

}  // namespace

void CompassEditor(int32_t which) {
    if (!CompassField(which)) return;
    // When any calibration flag in CompassCalibMask is set, the user confirms first: Yes passes
    // which on to CompassQuestion and No passes 0.
    if (CompassSetting.calibFlags & CompassCalibMask) {
        GuiMessageBox(gettext("After setting change you have to recalibrate compass, do you want to continue?"), 1,
                      KeySoft3, LabelYes, CompassQuestion, which);
        Keyboard.Bind(KeySoft4, LabelNo, CompassQuestion, 0);
        return;
    }
    OpenCompassEditor(which);
}

void ApParamEditor(int32_t item) {
    const TApEditor* e = FindApEditor(item);
    if (!e) return;
    EditItem = item;
    int32_t minimum = e->minimum, maximum = e->maximum;
    // A stored word is divided by the scale with integer division (a stored 255 reads as 25) or
    // converted from km/h for speeds. The result is clamped into the working bounds, whose speed
    // maximum depends on the selected unit.
    if (const uint8_t* b = ApByte(item)) EditWork = *b;
    if (const int16_t* w = ApWord(item)) {
        EditWork = e->scale ? *w / e->scale : ConvertSpeed(UnitsSetting.airspeed, *w);
    }
    if (!e->scale) maximum = SpeedMaximum();
    EditWork = std::clamp(EditWork, minimum, maximum);
    // For example, a maxBank of 250 with scale 10 gives EditWork 25 and EditShown 250.
    EditShown = ApStored(*e, EditWork);
    OpenEditor(minimum, maximum, &EditWork, ApEditorKeys, EditorCmdDown, 0);
    // Speeds are shown in whole units: their tenths are not edited.
    if (!e->scale) Editor.baseExponent = 1;
    // Sensitivities show the working value; angles and speeds show the stored form.
    MarkValueEditor(e->kind, e->kind == EdSensitivity ? &EditWork : &EditShown, e->title);
}

void SlipEditor(int32_t servo) {
    if (servo < 0 || servo > 1) return;
    const int32_t id = ServoSetting[servo].servoId;
    int record = -1;
    // Re-reads both records and keeps the one whose id matches the configured servo. A zero id
    // never matches; with no match, no editor opens.
    for (int i = 0; i < 2; ++i) {
        GetSS(SsServoRecord, static_cast<uint16_t>(i));
        if (id != 0 && ApCommand3[i].reserved[ServoRecId] == id) record = i;
    }
    if (record < 0) return;
    EditItem = SlipEditItem + servo;
    EditRecord = record;
    EditWork = std::clamp(ApCommand3[record].reserved[ServoRecSlip], 0, 100);
    OpenEditor(0, 100, &EditWork, SlipEditorKeys, 0, 0);
    MarkValueEditor(EdPercent, &EditWork, servo == 1 ? gettext_noop("Roll slip") : gettext_noop("Pitch slip"));
}

// ---- refresh ----

void WizardTicks() {
    // The tank calibration gets its sample reader on the first tick at which the averaging reader
    // exists.
    if (!TankCalibration.reader && AverReader) TankCalibration.SetReader(AverReader->Vals);
    TankCalibration.MeasureTick();
    // The compass and servo ticks return at once unless a wait is armed; the gyro runs only while
    // active and never in demo mode.
    CompassTick();
    ServoTick();
    if (Gyro.active && !InDemoMode()) GyroStabilisation(GyroTick);
}

