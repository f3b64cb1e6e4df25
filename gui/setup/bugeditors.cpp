/*
 * Holds the knob editors for the altitude, airspeed and heading bugs, the pitch and roll offsets
 * and the airspeed limits. Each open function binds keys or opens the shared editor with a
 * handler, and that handler then gets the Up, Down, Ok, Cancel and Extra commands. The pure step
 * functions (AltBugStep, IasBugStep, HdgBugStep, AirspeedLimitStep) do the arithmetic, so the
 * handlers only store the result. Ok stores the setting with SetSS (and SaveRuntime for the bugs),
 * while Cancel calls GetSS instead. Closing an offset or limit editor reopens the menu page it
 * came from.
 */
#include "bugeditors.h"

#include <algorithm>

#include "configmanager.h"
#include "editors.h"
#include "keyboard.h"
#include "setupeditors.h"
#include "menu.h"
#include "overlays.h"
#include "refresh.h"
#include "settingvars.h"
#include "units.h"

// Marks editor titles for the catalogues; they pass gettext where drawn.
#ifndef gettext_noop
#define gettext_noop(s) s
#endif

// Sub-id of the attitude offset being edited (MiscPitchOffset or MiscRollOffset), or 0 when
// neither is open; OffsetEditor sets and clears it.
int AttitudeOffsetEditing = 0;

namespace {

// Closing every overlay takes the bug's box with it.
void EndBugEditor() { ReleaseEditorKeys(); }

// Floor division for negative values as well.
int64_t FloorTo(int64_t v, int64_t step) {
    // Example: v = -150, step = 100 gives q = -1 with remainder -50, so q becomes -2 and the
    // result is -200, where plain division would give -100.
    int64_t q = v / step;
    if (v % step != 0 && v < 0) --q;
    return q * step;
}

}  // namespace

void BugEditorOpen(int32_t kind) {
    // A kind outside the three bugs opens nothing and hands the keys back.
    if (kind < BugAltitude || kind > BugHeadingToo) {
        ReleaseEditorKeys();
        return;
    }
    TakeKeysForEditor();
    TEditorHandler handler = nullptr;
    switch (kind) {
        case BugAltitude:
            DisplaySetting.bugsShown = 1;
            handler = AltBugEditor;
            MarkValueEditor(EdApAltitude, &DisplaySetting.altBug);
            break;
        case BugIas:
            DisplaySetting.iasBugOn = 1;
            handler = IasBugEditor;
            MarkValueEditor(EdApSpeed, &DisplaySetting.iasBug);
            break;
        default:
            DisplaySetting.hdgBugOn = 1;
            handler = HdgBugEditor;
            MarkValueEditor(EdApHeading, &DisplaySetting.hdgBug);
            break;
    }
    // All five bound keys go to the same handler, which tells the actions apart by command; the
    // right knob and the other soft keys are left doing nothing while the bug is edited.
    Keyboard.Bind(KeySoft3, LabelCancel, handler, EditorCmdCancel);
    Keyboard.Bind(KeyLeftPush, LabelSetEdit, handler, EditorCmdOk);
    Keyboard.Bind(KeyLeftTurnRight, 0, handler, EditorCmdUp);
    Keyboard.Bind(KeyLeftTurnLeft, 0, handler, EditorCmdDown);
    Keyboard.Bind(KeySoft2, LabelDisable, handler, EditorCmdExtra);
    Keyboard.BindNone(KeySet<KeyRightPush, KeySoft1, KeySoft4, KeyRightTurnRight, KeyRightTurnLeft>);
}

int32_t AltBugStep(int32_t decimetres, int up, int fast, int metres) {
    // Metres step by 10 m or 80 m. Feet step by 3.1 m or 24.8 m, about 10.2 ft or 81.4 ft, so the
    // 10 ft rounding below moves by exactly 10 ft or 80 ft.
    const int64_t step = fast ? (metres ? 800 : 248) : (metres ? 100 : 31);
    int64_t v = static_cast<int64_t>(decimetres) + (up ? step : -step);
    // Metres snap down to a 10 m grid, within -3000 m to 10000 m.
    if (metres) return static_cast<int32_t>(std::clamp<int64_t>(FloorTo(v, 100), -30000, 100000));
    // 27432 and 97536 decimetres are exactly 9000 ft and 32000 ft.
    v = std::clamp<int64_t>(v, -27432, 97536);
    // Feet on a 10 ft grid, back to decimetres.
    return static_cast<int32_t>(DecimetresFromFeetExact(AltBugFeet(static_cast<int32_t>(v))));
}

int32_t AltBugFeet(int32_t decimetres) {
    // The exact foot (0.3048 m): the rounded factor 3.28 would stall the steps
    // near 20000 ft, and the box would show one number on two steps.
    return static_cast<int32_t>(RoundDiv(TenthFeetFromDecimetresExact(decimetres), 100) * 10);
}

void AltBugEditor(int32_t command) {
    switch (command) {
        case EditorCmdDown:
        case EditorCmdUp: {
            const int up = command == EditorCmdUp;
            DisplaySetting.altBug = AltBugStep(DisplaySetting.altBug, up, KnobAcceleration(up),
                                               UnitsSetting.altitude != 0);
            break;
        }
        case EditorCmdOk:
            // Ok also makes the bug the autopilot's altitude target, so both settings are stored
            // before the runtime file is saved.
            AutopilotRuntime.altitudeTarget = DisplaySetting.altBug;
            SetSS(SsAutopilotRuntime, 0);
            SetSS(SsDisplay, 0);
            SaveRuntime();
            EndBugEditor();
            break;
        case EditorCmdCancel:
            GetSS(SsDisplay, 0);
            EndBugEditor();
            break;
        case EditorCmdExtra:
            // Disable hides the bugs as a whole rather than only the altitude bug, the reverse of
            // the bugsShown = 1 set on opening.
            DisplaySetting.bugsShown = 0;
            SetSS(SsDisplay, 0);
            SaveRuntime();
            EndBugEditor();
            break;
        default: break;
    }
}

int32_t IasBugStep(int32_t value, int up, int airspeedUnit) {
    // One unit in cm/h; the bug is in hundredths of km/h (1000 cm/h). Whole units are
    // counted by rounding so that steps never drift.
    const int64_t unit = CmPerHourOfSpeedUnit(airspeedUnit);
    // Example with a unit of 1 km/h (100000 cm/h): value 10000 gives 100 units, up makes 101, and
    // v = 10100. Each step lands on a whole unit, so repeated steps never gather rounding error.
    int64_t units = RoundDiv(static_cast<int64_t>(value) * 1000, unit) + (up ? 1 : -1);
    int64_t v = RoundDiv(units * unit, 1000);
    if (v < 0) v = 0;
    // Above 999 km/h the value falls back to the largest whole number of units that still fits
    // under 99900.
    if (v > 99900) v = RoundDiv((99900 * 1000 / unit) * unit, 1000);
    return static_cast<int32_t>(v);
}

void IasBugEditor(int32_t command) {
    switch (command) {
        case EditorCmdDown:
        case EditorCmdUp:
            DisplaySetting.iasBug = IasBugStep(DisplaySetting.iasBug, command == EditorCmdUp, UnitsSetting.airspeed);
            break;
        case EditorCmdExtra:
            DisplaySetting.iasBugOn = 0;
            [[fallthrough]];
        case EditorCmdOk:
            SetSS(SsDisplay, 0);
            SaveRuntime();
            EndBugEditor();
            break;
        case EditorCmdCancel:
            GetSS(SsDisplay, 0);
            EndBugEditor();
            break;
        default: break;
    }
}

int32_t HdgBugStep(int32_t degrees, int up, int fast) {
    const int step = fast ? 16 : 1;
    // The input is first brought into 0..359, negatives included, before the step. Example: 5
    // stepped down fast gives -11, which wraps to 349.
    int v = (degrees % 360 + 360) % 360 + (up ? step : -step);
    return (v % 360 + 360) % 360;
}

void HdgBugEditor(int32_t command) {
    switch (command) {
        case EditorCmdDown:
        case EditorCmdUp: {
            const int up = command == EditorCmdUp;
            DisplaySetting.hdgBug = HdgBugStep(DisplaySetting.hdgBug, up, KnobAcceleration(up));
            break;
        }
        case EditorCmdOk:
            // The heading target takes the bug only while bits 8 to 11 of the autopilot mode word
            // are all clear; otherwise the bug alone is stored.
            if ((AutopilotRuntime.modeWord & 0xF00) == 0) {
                AutopilotRuntime.headingTarget = DisplaySetting.hdgBug * 100;
                SetSS(SsAutopilotRuntime, 0);
            }
            SetSS(SsDisplay, 0);
            SaveRuntime();
            EndBugEditor();
            break;
        case EditorCmdExtra:
            DisplaySetting.hdgBugOn = 0;
            SetSS(SsDisplay, 0);
            SaveRuntime();
            EndBugEditor();
            break;
        case EditorCmdCancel:
            GetSS(SsDisplay, 0);
            EndBugEditor();
            break;
        default: break;
    }
}

// ---- attitude offsets ----

namespace {

int32_t OffsetBefore = 0;

// Shared by the pitch and roll offset editors. OffsetBefore keeps the value from EditorCmdOpen so
// that Cancel can put it back.
void OffsetEditor(int subId, TEditorHandler self, const char* title, int32_t command) {
    int32_t& value = MiscSetting[subId].value;
    switch (command) {
        case EditorCmdOpen:
            OffsetBefore = value;
            // Clamped first so the value already lies in the editor's -300..300 range when it
            // opens.
            value = std::clamp<int32_t>(value, -300, 300);
            OpenEditor(-300, 300, &value, self, EditorCmdDown, 0);
            Keyboard.Bind(KeySoft2, LabelReset, self, EditorCmdExtra);
            AttitudeOffsetEditing = subId;
            MarkValueEditor(EdAttitudeOffset, &value, title);
            return;
        case EditorCmdDown:
        case EditorCmdUp:
            EditorDefaultStep(EditorKnobRule(command));
            // Each step is stored at once, so the offset takes effect while the knob turns, not
            // only on Ok.
            SetSS(SsMisc, static_cast<uint16_t>(subId));
            return;
        case EditorCmdExtra:
            value = 0;
            SetSS(SsMisc, static_cast<uint16_t>(subId));
            return;
        case EditorCmdCancel:
            // Cancel restores the opening value and then closes the editor the same way Ok does.
            value = OffsetBefore;
            [[fallthrough]];
        case EditorCmdOk:
            AttitudeOffsetEditing = 0;
            ValueEditorMarks[EdAttitudeOffset].open = 0;
            SetSS(SsMisc, static_cast<uint16_t>(subId));
            CloseEditor(1);
            AircraftPageShown = 1;
            MainMenu.OpenPage(PageOtherFlight);
            return;
        default: return;
    }
}

}  // namespace

void PitchOffsetEditor(int32_t command) {
    OffsetEditor(MiscPitchOffset, PitchOffsetEditor, gettext_noop("Pitch offset"), command);
}
void RollOffsetEditor(int32_t command) {
    OffsetEditor(MiscRollOffset, RollOffsetEditor, gettext_noop("Roll offset"), command);
}

// ---- airspeed limits ----

namespace {

// Returns null for any kind outside the five limits; AirspeedLimitOpen then opens nothing.
int32_t* AirspeedLimitField(int which) {
    switch (which) {
        case AirspeedVs: return &AirspeedLimits.vs;
        case AirspeedVfe: return &AirspeedLimits.vfe;
        case AirspeedVno: return &AirspeedLimits.vno;
        case AirspeedVne: return &AirspeedLimits.vne;
        case AirspeedDemoLimit: return &DemoSetting.airspeedLimit;
        default: return nullptr;
    }
}

// Indexed by which - AirspeedVs, so the five kinds must stay consecutive and in this order.
const char* const AirspeedLimitTitles[] = {gettext_noop("Vs speed"), gettext_noop("Vfe speed"), gettext_noop("Vno speed"),
                                           gettext_noop("Vne speed"), gettext_noop("Limit speed")};

}  // namespace

void AirspeedLimitBounds(int which, int32_t* minimum, int32_t* maximum) {
    const TAirspeedLimits& a = AirspeedLimits;
    // The limits are kept in order Vs < Vfe < Vno < Vne, with at least 50 between neighbours,
    // inside 0..21600.
    int64_t lo = 0, hi = 21600;
    switch (which) {
        case AirspeedVs: hi = int64_t(a.vfe) - 50; break;
        case AirspeedVfe: lo = int64_t(a.vs) + 50; hi = int64_t(a.vno) - 50; break;
        case AirspeedVno: lo = int64_t(a.vfe) + 50; hi = int64_t(a.vne) - 50; break;
        case AirspeedVne: lo = int64_t(a.vno) + 50; break;
        default: break;
    }
    // Neighbours that were never set (or set too close) must not invert the range.
    lo = std::clamp<int64_t>(lo, 0, 21600);
    // Example: Vs and Vno still 0 give Vfe lo = 50 and hi = -50; hi is raised to lo, so the range
    // becomes [50, 50] instead of inverting.
    hi = std::clamp<int64_t>(hi, lo, 21600);
    *minimum = static_cast<int32_t>(lo);
    *maximum = static_cast<int32_t>(hi);
}

void AirspeedLimitOpen(int32_t which) {
    int32_t* field = AirspeedLimitField(which);
    if (!field) return;
    int32_t lo = 0, hi = 21600;
    const bool demo = which == AirspeedDemoLimit;
    // The demo limit has no neighbours and keeps the full 0..21600.
    if (!demo) AirspeedLimitBounds(which, &lo, &hi);
    *field = std::clamp(*field, lo, hi);
    OpenEditor(lo, hi, field, demo ? DemoLimitEditor : AirspeedLimitEditor, EditorCmdDown, 0);
    Editor.baseExponent = 2;
    MarkValueEditor(EdSpeedLimit, field, AirspeedLimitTitles[which - AirspeedVs]);
    if (demo)
        DemoBoxShown = 1;
    else
        AirspeedLimitsShown = 1;
}

int32_t AirspeedLimitStep(int cursor, int airspeedUnit) {
    const int32_t base = airspeedUnit == 1 ? 87 : airspeedUnit == 2 ? 54 : 100;
    int32_t step = base;
    // Each cursor digit multiplies the base by 10, and the loop stops once the step reaches 1e8 so
    // it cannot overflow. Example: cursor 2 with airspeedUnit 1 gives 8700.
    for (int i = 0; i < cursor && step < 100000000; ++i) step *= 10;
    return step;
}

namespace {

// Steps the open airspeed limit at its cursor, then as the default rule: a step that
// would leave the bounds moves the cursor to a finer digit.
void AirspeedStep(int32_t command) {
    // The step is worked out again on every turn, because the cursor can move between turns.
    Editor.step = AirspeedLimitStep(Editor.cursor, UnitsSetting.airspeed);
    EditorDefaultStep(EditorKnobRule(command, true));
}

}  // namespace

namespace {

// Steps the limit, or stores or reloads its setting; true when the editor closed.
bool SpeedLimitCommand(int32_t command, uint16_t ssid) {
    switch (command) {
        case EditorCmdDown:
        case EditorCmdUp: AirspeedStep(command); return false;
        case EditorCmdCancel: GetSS(ssid, 0); break;
        case EditorCmdOk: SetSS(ssid, 0); break;
        default: return false;
    }
    ValueEditorMarks[EdSpeedLimit].open = 0;
    CloseEditor(0);
    return true;
}

}  // namespace

void AirspeedLimitEditor(int32_t command) {
    if (!SpeedLimitCommand(command, SsAirspeedLimits)) return;
    AirspeedLimitsShown = 1;
    // The parent page opens before the airspeed limits page, and the menu is shown only after both
    // are open.
    MainMenu.OpenPage(PageFlightRangeLimits);
    MainMenu.OpenPage(PageAirspeedLimits);
    MainMenu.Show(1);
}

void DemoLimitEditor(int32_t command) {
    if (!SpeedLimitCommand(command, SsDemo)) return;
    DemoBoxShown = 1;
    MainMenu.OpenPage(PageDemoMode);
}
