/*
 * Decides what a key press does when no binding takes it, and supplies the callbacks that bound
 * keys call with a command argument. DefaultKeyAction takes the key from the code's low byte, lets
 * the horizon/camera modes and the layout key act first, then dispatches by soft-key mode to the
 * setup, confirm, autopilot, COMM and XPDR helpers, and hands the rest to ScreenKey unless the
 * demo banner is up. Most handlers first drop the current bindings and message box, then bind the
 * next keys with Keyboard.Bind, whose callbacks (MainMenuKeys, ScreenSelectKeys, TimerKeys and
 * others) bring the following presses back here. Changed settings are pushed with SetSS and stored
 * with SaveRuntime. ObsValue, SetupMenuShown and the engine-run prompt variables are shared with
 * the rest of the GUI.
 */
#include "keyglue.h"

#include <libintl.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "aboutbox.h"
#include "averdata.h"
#include "baroeditor.h"
#include "bugeditors.h"
#include "chandesc.h"
#include "configmanager.h"
#include "editors.h"
#include "entertainer.h"
#include "flighthsi.h"
#include "flightpage.h"
#include "hkutils.h"
#include "keyboard.h"
#include "menu.h"
#include "menuaction.h"
#include "overlays.h"
#include "refresh.h"
#include "refreshlinks.h"
#include "screenkeys.h"
#include "setupentry.h"
#include "shellhooks.h"
#include "shellstate.h"
#include "units.h"

// ObsRemembered keeps a copy of it so that ObsCancel can undo the knob steps.
int32_t ObsValue = 0;
int SetupMenuShown = 0;
// Confirm clears the pending flag, sets the acknowledged one and stamps the prompt time from the
// refresh clock.
int EngineRunPromptPending = 0, EngineRunPromptAcked = 0;
int64_t EngineRunPromptSec = 0;
int32_t EngineRunPromptUsec = 0;

// Hiding the menu also unwinds its page stack and clears its box, so every caller leaves the menu
// at its first page.
void CloseMenuKeysAndBox() {
    MainMenu.Show(0);
    Keyboard.Clear();
    CloseMessageBox();
}

namespace {

// Written by ObsRemember and read back by ObsCancel in HeadingBugEditor.
int32_t ObsRemembered = 0;

// True only when a reader exists, GetValue returns 0 and the value is not NoValue; on every
// failure the value is set back to NoValue, so a caller never sees a partial reading.
bool ReadAveraged(uint32_t id, int32_t& value) {
    value = NoValue;
    if (!AverReader || AverReader->GetValue(id, value) != 0 || value == NoValue) {
        value = NoValue;
        return false;
    }
    return true;
}

// ---- the horizon/camera key ----
void HorizonCamera() {
    int32_t& word = DisplaySetting.screenWord;
    // The two bits form a state 0..3 that steps 0, 1, 2, 3 and back to 0; for example Low set and
    // High clear is 1, which becomes 2, so Low is cleared and High set.
    int state = ((word & HorizonCameraLow) ? 1 : 0) | ((word & HorizonCameraHigh) ? 2 : 0);
    state = (state + 1) % 4;
    word = (word & ~HorizonCameraBits) | ((state & 1) ? HorizonCameraLow : 0) | ((state & 2) ? HorizonCameraHigh : 0);
    // The screen's keys come back for the new state.
    CloseMenuKeysAndBox();
    // Outside demo mode the JPD is raised for states 2 and 3 (High set) and lowered for 0 and 1,
    // and the result is logged.
    if (!InDemoMode()) {
        const bool raise = (word & HorizonCameraHigh) != 0;
        const bool ok = JpdMakeUpDown(nullptr, raise);
        HookPrintf("%s%s", raise ? "GUI: Make up JPD = " : "GUI: Make down JPD = ", ok ? "TRUE\n" : "FALSE\n");
    }
    SetSS(SsDisplay, 0);
    SaveRuntime();
    SetTimerPeriod();
}

void TimerPanel() {
    CloseMenuKeysAndBox();
    // All keys are unbound first so that only the three timer keys act; their commands go to
    // TimerKeys.
    Keyboard.BindNone(AllKeys);
    Keyboard.Bind(KeySoft1, LabelBack, TimerKeys, TimerRelease);
    Keyboard.Bind(KeySoft2, LabelStartStop, TimerKeys, TimerStartStop);
    Keyboard.Bind(KeySoft3, LabelReset, TimerKeys, TimerReset);
}

void StatisticOverlay() {
    CloseMenuKeysAndBox();
    // ResetShownStatistics reads these flags to decide which statistics a delete clears.
    if (ScreenType == ScreenEngine)
        EngineExtremesShown = 1;
    else
        FlightExtremesShown = 1;
    SoftKeyHold = 1;
    // Hide ends the overlay through MainMenuKeys, which closes the menu, keys and box.
    Keyboard.Bind(KeySoft3, LabelHide, MainMenuKeys, MenuKeysClose);
}

// ---- KeyModeConfirm ----
void Confirm() {
    // Only the first pending case is handled per press: demo banner, then engine-run prompt, then
    // the popup list, and alerts only when none of these applies.
    if (DemoBannerShown) {
        DemoBannerShown = 0;
        Keyboard.Clear();
        CloseMessageBox();
        // On a remote display running the demo, dismissing the banner also restarts the demo.
        if (DeviceID == DeviceRemoteDisplay && InDemoMode()) ResetDemo(true);
    } else if (EngineRunPromptPending) {
        EngineRunPromptPending = 0;
        EngineRunPromptAcked = 1;
        RefreshClock(&EngineRunPromptSec, &EngineRunPromptUsec);
    } else if (PopupListActive(1)) {
        if (ConfirmLastStatus(RefreshNowSeconds()) < 0) HookPrintf("GUI: last_status not renamed\n");
    } else {
        ConfirmAlerts();
    }
    // Every branch ends with the instrument screen's keys bound again.
    Keyboard.Clear();
    BindScreenKeys();
}

// ---- autopilot panels ----
void StoreAutopilot() {
    // Both the display settings (bugs) and the autopilot runtime are pushed, since the engage
    // paths change both.
    SetSS(SsDisplay, 0);
    SetSS(SsAutopilotRuntime, 0);
}

void CompassError() {
    GuiMessageBox(gettext("Bug was not changed, due to compass error!"), 1, KeySoft4, LabelConfirm, DismissMessage, 0);
}

void AutopilotAxisRequest(int key) {
    // Soft1 gives 7, Soft2 gives 3 and any other key 5; AutopilotFunction reads bit 2 as roll and
    // bit 4 as pitch, so Soft1 asks for both axes, Soft2 for roll and Soft3 for pitch. The bits
    // are OR'd in, so Soft2 then Soft3 also yields 7.
    const int bits = key == KeySoft1 ? 7 : key == KeySoft2 ? 3 : 5;
    OperApApAxis |= bits;
    HookPrintf("MAKE_IM_AP_AXIS_END (Activation request)\n");
    Keyboard.Clear();
    // While engaged the request is sent at once; otherwise the keys switch to the function choice,
    // which engages.
    if (AutopilotActive) {
        CloseMessageBox();
        SetSS(SsAutopilotRuntime, 0);
    } else {
        Keyboard.SetMode(KeyModeApFunctions);
        SoftKeyHold = 1;
    }
}

void AutopilotEngage(int state) {
    AutopilotActive = state;
    HookPrintf("MAKE_IM_AP_CONTROL_END (Activation request)\n");
    StoreAutopilot();
    CloseMenuKeysAndBox();
}

void AutopilotFunction(int key) {
    const bool roll = (OperApApAxis & 2) != 0, pitch = (OperApApAxis & 4) != 0;
    if (key == KeySoft1) {
        int32_t heading = NoValue, altitude = NoValue;
        // A missing value never becomes a bug or a command.
        if ((roll && !ReadShownHeading(&heading)) || (pitch && !ReadAveraged(echAltitudeQNH, altitude))) {
            // The same message is shown when only the altitude is missing.
            CompassError();
            return;
        }
        if (roll) {
            // The bug keeps whole degrees while the autopilot target is that value times 100, e.g.
            // 123 becomes 12300.
            const int32_t degrees = WholeDegrees(heading);
            DisplaySetting.hdgBug = degrees;
            AutopilotRuntime.headingTarget = degrees * 100;
        }
        if (pitch) {
            // The product is taken in 64 bits and saturated into int32, so an extreme reading
            // cannot wrap; e.g. 1500 becomes 15000.
            DisplaySetting.altBug = SatInt32(static_cast<int64_t>(altitude) * 10);
            AutopilotRuntime.altitudeTarget = DisplaySetting.altBug;
        }
        AutopilotEngage(ApEngageStabilise);
    } else if (key == KeySoft2) {
        // Soft2 engages on the bugs already set, with the same scaling as Soft1.
        if (roll) AutopilotRuntime.headingTarget = DisplaySetting.hdgBug * 100;
        if (pitch) AutopilotRuntime.altitudeTarget = DisplaySetting.altBug;
        AutopilotEngage(ApEngageBugs);
    } else if (key == KeySoft3) {
        // Navigation needs the GPS source; the view is pushed and saved only when the source
        // actually changes.
        if (ViewSetting.navSource != NavSourceGps) {
            ViewSetting.navSource = NavSourceGps;
            SetSS(SsView, 0);
            SaveRuntime();
        }
        AutopilotRuntime.modeWord = 0x1100;
        AutopilotEngage(ApEngageNav);
    } else if (key == KeySoft4) {
        GetSS(SsAutopilotRuntime, 0);
        CloseMenuKeysAndBox();
    }
}

void AutopilotEngaged(int key) {
    switch (key) {
        case KeySoft1:
            // Disengaging also clears the requested axes, so the next request starts from no bits.
            AutopilotActive = ApEngageOff;
            OperApApAxis = 0;
            AutopilotRuntime.modeWord = 1;
            SetSS(SsAutopilotRuntime, 0);
            Keyboard.Clear();
            CloseMessageBox();
            break;
        case KeySoft2:
            Keyboard.Clear();
            // Switching the mode sends the next presses through the KeyModeApAxes branch of
            // DefaultKeyAction; Soft3 does the same for the function choice.
            Keyboard.SetMode(KeyModeApAxes);
            SoftKeyHold = 1;
            break;
        case KeySoft3:
            Keyboard.Clear();
            Keyboard.SetMode(KeyModeApFunctions);
            SoftKeyHold = 1;
            break;
        case KeySoft4:
            CloseMenuKeysAndBox();
            break;
        default:
            break;
    }
}

// ---- COMM and XPDR panels ----
void CommPanelKey(int key) {
    switch (key) {
        case KeyRightPush: StandbyFreqEditor(EditorCmdOpen); break;
        case KeySoft1:
            SwapActiveStandby(0);
            CloseMenuKeysAndBox();
            break;
        case KeySoft2: CloseMenuKeysAndBox(); break;
        case KeySoft3:
            MainMenuKeys(MenuKeysOpen);
            // The memory page starts with no memory selected.
            MemorySelection = -1;
            MainMenu.OpenPage(PageRadioMemories);
            break;
        case KeySoft4: SquawkCodeEditor(EditorCmdShow); break;
        default: break;
    }
}

void XpdrPanelKey(int key) {
    switch (key) {
        case KeyRightPush:
        case KeyRightTurnLeft:
        case KeyRightTurnRight: SquawkCodeEditor(EditorCmdOpen); break;
        case KeySoft1:
            SetXpdrMode(XpdrModeCycle);
            Keyboard.BindNone(KeySet<KeyRightTurnLeft, KeyRightTurnRight, KeyRightPush, KeySoft2>);
            break;
        case KeySoft2:
            StartIdent(0);
            CloseMenuKeysAndBox();
            break;
        case KeySoft3:
            // The VFR code is applied only when one is set; it is unpacked and packed again before
            // going into the runtime.
            if (VfrCodeSetting.code != 0) {
                XpdrRuntime.squawk = PackSquawk(UnpackSquawk(VfrCodeSetting.code));
                SetSS(SsXpdrRuntime, 0);
                SaveRuntime();
                SquawkCodeEditor(EditorCmdShow);
            }
            break;
        case KeySoft4: SquawkCodeEditor(EditorCmdCancel); break;
        default: break;
    }
}

// ---- the instrument screens' own keys ----
void HeadingMenu() {
    Keyboard.Clear();
    CloseMessageBox();
    // The heading menu uses the left knob, and left = 1 makes ComputeBox place the box at the left
    // anchor.
    RenewMenuDeadline();
    Keyboard.Bind(KeyLeftTurnLeft, 0, MainMenuKeys, MenuKeysPrev);
    Keyboard.Bind(KeyLeftTurnRight, 0, MainMenuKeys, MenuKeysNext);
    Keyboard.Bind(KeyLeftPush, LabelSelect, MainMenuKeys, MenuKeysActivate);
    // The page is opened before Show(1), so it replaces the current page instead of being stacked
    // on it.
    MainMenu.OpenPage(PageHeadingBugs);
    MainMenu.left = 1;
    MainMenu.Show(1);
}

void BindScreenSelect() {
    // Turning left steps forward and turning right steps back; Soft4 also steps forward.
    Keyboard.Bind(KeyRightTurnLeft, 0, ScreenSelectKeys, ScreenSelectNext);
    Keyboard.Bind(KeyRightTurnRight, 0, ScreenSelectKeys, ScreenSelectPrev);
    Keyboard.Bind(KeyRightPush, LabelScreen, ScreenSelectKeys, ScreenSelectRelease);
    Keyboard.Bind(KeySoft4, LabelNext, ScreenSelectKeys, ScreenSelectNext);
}

void BaroEditorKeys() {
    Keyboard.Clear();
    CloseMessageBox();
    ArmBaroDeadline();
    Keyboard.BindNone(AllKeys);
    Keyboard.Bind(KeyRightTurnLeft, 0, BaroSettingEditor, BaroDown);
    Keyboard.Bind(KeyRightTurnRight, 0, BaroSettingEditor, BaroUp);
    Keyboard.Bind(KeySoft1, LabelQfe, BaroSettingEditor, BaroQfe);
    const int unit = UnitsSetting.baro;
    // The standard-pressure label follows the baro unit: inHg gives 29.92, torr 760 and any other
    // unit 1013.
    Keyboard.Bind(KeySoft2, unit == UnitInHg ? Label2992 : unit == UnitTorr ? Label760 : Label1013, BaroSettingEditor,
                  BaroStandard);
    Keyboard.Bind(KeyRightPush, LabelSetPress, BaroSettingEditor, BaroSet);
    Keyboard.Bind(KeySoft3, LabelCancel, BaroSettingEditor, BaroCancel);
}

void ScreenKey(int mode, int key) {
    // In the engine modes the left push, the left knob and the baro knob do nothing.
    const bool engineModes = mode == KeyModeEngine || mode == KeyModeEngineNoScreenKey;
    switch (key) {
        case KeyLeftPush:
            if (!engineModes) HeadingMenu();
            break;
        case KeyRightPush: MainMenuKeys(MenuKeysOpen); break;
        case KeySoft4:
            // Screen selection is offered unless the mode is KeyModeFlightNoScreenKey on a layout
            // without the engine strip.
            if ((LayoutCaps & CapEngineStrip) || mode != KeyModeFlightNoScreenKey) {
                CloseMenuKeysAndBox();
                BindScreenSelect();
            }
            break;
        case KeyLeftTurnRight:
        case KeyLeftTurnLeft:
            if (!engineModes) {
                MainMenu.Show(0);
                // Turning right edits BugHeading, turning left BugHeadingToo.
                BugEditorOpen(key == KeyLeftTurnRight ? BugHeading : BugHeadingToo);
            }
            break;
        case KeyRightTurnLeft:
        case KeyRightTurnRight:
            // The baro editor opens only on devices other than the two EMS types, outside the
            // engine modes and when the layout has a flight page.
            if (DeviceID != DeviceEms && DeviceID != DeviceEms2 && !engineModes && (LayoutCaps & CapFlightPage)) BaroEditorKeys();
            break;
        default: break;
    }
}

void ResetStatPair(TStatPair& pair) {
    // The extremes are set to their opposite limits so that the first sample afterwards replaces
    // both.
    pair.max = INT32_MIN;
    pair.min = INT32_MAX;
}

void ResetShownStatistics() {
    // The engine statistics are cleared when the engine overlay is shown, or when neither overlay
    // is shown and the screen is the engine one; otherwise the flight statistics are cleared.
    const bool engine = EngineExtremesShown || (!FlightExtremesShown && ScreenType == ScreenEngine);
    if (engine) {
        TEngineStatistics& e = EngineStatistics;
        for (TStatPair* p : {&e.rpm, &e.map, &e.rpm2, &e.oilTemp, &e.oilPress, &e.iat, &e.oat, &e.fuelPress,
                             &e.fuelFlow})
            ResetStatPair(*p);
        std::fill(std::begin(e.egtMax), std::end(e.egtMax), INT32_MIN);
        std::fill(std::begin(e.chtMax), std::end(e.chtMax), INT32_MIN);
    } else {
        TFlightStatistics& f = FlightStatistics;
        for (TStatPair* p : {&f.altitude, &f.speed, &f.verticalSpeed, &f.acceleration}) ResetStatPair(*p);
    }
}

}  // namespace

int RefreshNowSeconds() {
    int64_t sec = 0;
    int32_t usec = 0;
    RefreshClock(&sec, &usec);
    // The seconds are saturated into int32.
    return SatInt32(sec);
}

namespace {

// The modes whose '2' and '3' act as in KeyModeHorCam.
bool HorCamMode(int mode) { return mode >= KeyModeHorCamVorLoc && mode <= KeyModeHorCamEms; }

// The layout that a mode's layout key ('4') selects; 0 for a mode without one.
int LayoutKeyScreen(int mode) {
    switch (mode) {
        // The screen that each mode's layout key selects; for example both KeyModeGps and
        // KeyModeHorCamGpsObs give ScreenFlightGps.
        case KeyModeVorLoc: case KeyModeHorCamVorLoc: return ScreenFlightNav;
        case KeyModeGps: case KeyModeGpsObs: case KeyModeHorCamGps: case KeyModeHorCamGpsObs: return ScreenFlightGps;
        case KeyModeApr: case KeyModeHorCamApr: return ScreenTransit;
        case KeyModeEms: case KeyModeHorCamEms: return ScreenFlightEms;
        default: return 0;
    }
}

// The modes of the instrument screens, whose remaining keys ScreenKey handles.
bool ScreenKeyMode(int mode) {
    // The range test depends on the order of the mode enumerators.
    return (mode >= KeyModeFlight && mode <= KeyModeEngineNoScreenKey) || mode == KeyModeApAxesYaw;
}

}  // namespace

void DefaultKeyAction(int mode, int keyCode) {
    // Only the low byte names the key; for example 0x1234 gives 0x34.
    const int key = keyCode & 0xFF;
    if (HorCamMode(mode) && (key == KeySoft1 || key == KeySoft2)) mode = KeyModeHorCam;
    // For every mode that has a layout screen, the layout key wins over that mode's own Soft3.
    if (key == KeySoft3 && LayoutKeyScreen(mode)) {
        CloseMenuKeysAndBox();
        SelectScreen(LayoutKeyScreen(mode));
        return;
    }
    switch (mode) {
        case KeyModeHorCam:
            if (key == KeySoft1) HorizonCamera();
            break;
        case KeyModeEngine:
        case KeyModeEngineNoScreenKey:
            if (key == KeySoft1) {
                TimerPanel();
                return;
            }
            if (key == KeySoft2) {
                if (LoadChecklistFile()) {
                    MainMenuKeys(MenuKeysOpen);
                    MainMenu.OpenPage(PageChecklists);
                }
                return;
            }
            if (key == KeySoft3) {
                StatisticOverlay();
                return;
            }
            break;
        case KeyModeSetupInstallerFlight:
        case KeyModeSetupInstallerEngine:
        case KeyModeSetupUserFlight:
        case KeyModeSetupUserEngine:
            // The setup modes return for every key, so the screen keys never act there.
            if (key == KeyRightPush) {
                SetupMenuShown = 1;
                MainMenuKeys(MenuKeysOpen);
            } else if (key == KeySoft1) {
                SetupMenuShown = 0;
                exitSetup(SetupExitAskSave);
            } else if (key == KeySoft2) {
                SetupMenuShown = 0;
                exitSetup(SetupExitAskLeave);
            } else if (key == KeySoft4) {
                CloseMenuKeysAndBox();
                // Soft4 toggles between the two page types: a type below ScreenFlight goes to
                // ScreenFlight, any other to ScreenEngine.
                SelectScreen(ScreenType < ScreenFlight ? ScreenFlight : ScreenEngine);
            }
            return;
        case KeyModeConfirm:
            if (key == KeySoft1) Confirm();
            return;
        case KeyModeNoLabels:
            return;
        case KeyModeCancelOnly:
            // In this mode any key cancels the power-off.
            RequestPowerOff(PowerCancelled);
            return;
        case KeyModeApAxes:
            if (key == KeySoft1 || key == KeySoft2 || key == KeySoft3) AutopilotAxisRequest(key);
            if (key == KeySoft4) CloseMenuKeysAndBox();
            return;
        case KeyModeApFunctions:
            AutopilotFunction(key);
            return;
        case KeyModeApEngaged:
            AutopilotEngaged(key);
            return;
        case KeyModeComm:
            CommPanelKey(key);
            return;
        case KeyModeXpdr:
            XpdrPanelKey(key);
            return;
        default:
            break;
    }
    // Keys that fall through do nothing while the demo banner is shown.
    if (DemoBannerShown) return;
    if (ScreenKeyMode(mode)) ScreenKey(mode, key);
}

// The argument is ignored; the key acts exactly like Soft3 in the XPDR mode.
void VfrSquawkKey(int32_t) { DefaultKeyAction(KeyModeXpdr, KeyCode(KeySoft3)); }

void MainMenuKeys(int32_t command) {
    switch (command) {
        case MenuKeysOpen:
            Keyboard.Clear();
            CloseMessageBox();
            RenewMenuDeadline();
            // While the menu is open the right knob moves through it and the right push activates
            // the selected entry.
            Keyboard.Bind(KeyRightTurnLeft, 0, MainMenuKeys, MenuKeysPrev);
            Keyboard.Bind(KeyRightTurnRight, 0, MainMenuKeys, MenuKeysNext);
            Keyboard.Bind(KeyRightPush, LabelSelect, MainMenuKeys, MenuKeysActivate);
            MainMenu.Show(1);
            break;
        case MenuKeysNext: MainMenu.Next(); break;
        case MenuKeysPrev: MainMenu.Prev(); break;
        case MenuKeysActivate: MainMenu.Activate(); break;
        case MenuKeysClose:
            CloseMenuKeysAndBox();
            return;
        default: return;
    }
    // Open, Next, Prev and Activate renew the close deadline; Close and unknown commands return
    // early without renewing it.
    RenewMenuDeadline();
}

int NextScreenType(int t, int command, int caps, int strip) {
    // The strip layout is ScreenFlightEms plus strip, and the header gives strip as 3 plus the
    // strip index.
    const int split = ScreenFlightEms + strip;
    // Stepping forward, any type at or past ScreenFlightEms goes to ScreenEngine, ScreenFlight
    // goes to the strip layout, and any other type to the next one.
    if (command == ScreenSelectNext) return t >= ScreenFlightEms ? ScreenEngine : t == ScreenFlight ? split : t + 1;
    // Stepping back from a type at or past ScreenFlightEms gives ScreenFlight, or ScreenEngine
    // without CapFlightPage, or the strip layout when the engine page is also missing or the
    // result would be 0.
    int n = t < ScreenFlightEms ? t - 1 : ScreenFlight;
    if (n == ScreenFlight && !(caps & CapFlightPage)) n = ScreenEngine;
    if (n == 0 || (n == ScreenEngine && !(caps & CapEnginePage))) n = split;
    return n;
}

void ScreenSelectKeys(int32_t command) {
    if (command == ScreenSelectNext || command == ScreenSelectPrev) {
        SelectScreen(NextScreenType(ScreenType, command, LayoutCaps, StripIndex));
        BindScreenSelect();
    } else if (command == ScreenSelectRelease) {
        Keyboard.Clear();
        CloseMessageBox();
    }
}

void TimerKeys(int32_t command) {
    if (command == TimerRelease) {
        Keyboard.Clear();
        CloseMessageBox();
    } else if (command == TimerStartStop) {
        // Reset zeroes the seconds without stopping a running timer.
        FlightTimerRunning = !FlightTimerRunning;
    } else if (command == TimerReset) {
        FlightTimerSeconds = 0;
    }
}

void HeadingBugEditor(int32_t command) {
    switch (command) {
        case ObsRemember: ObsRemembered = ObsValue; break;
        case ObsUp:
        case ObsDown: {
            const bool up = command == ObsUp;
            // An accelerated knob steps 10 degrees, otherwise 1.
            const int step = KnobAcceleration(up) ? 10 : 1;
            // The double modulo keeps the result in 0..359 even for a negative sum; for example 3
            // minus 10 gives -7, then 353, and 355 plus 10 gives 5.
            ObsValue = ((ObsValue + (up ? step : -step)) % 360 + 360) % 360;
            break;
        }
        case ObsCancel:
            // Cancel restores the value saved by ObsRemember before closing the menu.
            ObsValue = ObsRemembered;
            MainMenuKeys(MenuKeysClose);
            break;
        default: break;
    }
}

int BrightnessEditor(int32_t command) {
    int32_t& level = BrightnessSetting.level;
    // Each step is 50, clamped to 1..1000; for example 30 goes down to 1 and 980 up to 1000.
    if (command == BrightnessDown) level = std::max(level - 50, 1);
    if (command == BrightnessUp) level = std::min(level + 50, 1000);
    if (command == BrightnessStore) {
        SetSS(SsBrightness, 0);
        SaveRuntime();
        // The slider's keys go first; closing the box then binds the screen's keys.
        Keyboard.Clear();
        CloseMessageBox();
    }
    // Every command, including an unknown one, applies the current level again.
    return SetBrightness(level, 0);
}

void BrightnessKey(int32_t command) { BrightnessEditor(command); }

bool ReadShownHeading(int32_t* tenths) {
    int32_t v = NoValue;
    // The GPS track is read only when the compass has no value; when both fail the result is
    // NoValue.
    const bool ok = ReadAveraged(echInercialAzimut, v) || ReadAveraged(echGPSTrk, v);
    *tenths = v;
    return ok;
}

void SetNavSource(int32_t source) {
    ViewSetting.navSource = source;
    SetSS(SsView, 0);
    SaveRuntime();
    CloseMenuKeysAndBox();
}

int32_t BoreSightStep(int32_t offset, int up) {
    // Offsets move by 2 within -50..50; going down, a result of -1 becomes 0, so 1 steps to 0 and
    // then to -2.
    if (up) return std::min(offset + 2, 50);
    const int32_t v = offset - 2;
    return v == -1 ? 0 : std::max(v, -50);
}

void BoreSightEditor(int32_t command) {
    switch (command) {
        // Cancel reads the view settings back, dropping the offset steps; OK pushes and saves
        // them. Both then close the box.
        case BoreSightCancel:
            BoreSightEditOpen = 0;
            GetSS(SsView, 0);
            break;
        case BoreSightOk:
            BoreSightEditOpen = 0;
            SetSS(SsView, 0);
            SaveRuntime();
            break;
        case BoreSightDown:
        // Steps change ViewSetting live and return before the box is closed, so the editor stays
        // open.
        case BoreSightUp: ViewSetting.symbolOffset = BoreSightStep(ViewSetting.symbolOffset, command == BoreSightUp); return;
        default: return;
    }
    Keyboard.Clear();
    CloseMessageBox();
}

void ConfirmDeleteStatistics(int32_t command) {
    switch (command) {
        case DeleteStatisticsAsk:
            // While asking, Soft3 means yes, Soft4 means no and the right push does nothing.
            Keyboard.BindNone(KeySet<KeyRightPush>);
            Keyboard.Bind(KeySoft4, LabelNo, ConfirmDeleteStatistics, DeleteStatisticsNo);
            Keyboard.Bind(KeySoft3, LabelYes, ConfirmDeleteStatistics, DeleteStatisticsYes);
            SetMessageText(gettext("Are you sure you want to delete statistics?"));
            MessageBoxShown = 1;
            MessageBoxStyle = MessageStylePanel;
            SoftKeyHold = 1;
            return;
        // Yes clears the statistics and then falls through to restore the overlay's keys.
        case DeleteStatisticsYes: ResetShownStatistics(); [[fallthrough]];
        case DeleteStatisticsNo:
            MessageBoxShown = 0;
            // Soft4 asks again, the right push hides the overlay and Soft3 stays unbound.
            Keyboard.Bind(KeyRightPush, LabelHide, MainMenuKeys, MenuKeysClose);
            Keyboard.Bind(KeySoft4, LabelDeleteValues, ConfirmDeleteStatistics, DeleteStatisticsAsk);
            Keyboard.BindNone(KeySet<KeySoft3>);
            return;
        default: return;
    }
}

void OpenEntertainer(int32_t command) {
    // Any answer closes the box first; only Yes goes on.
    MessageBoxShown = 0;
    Keyboard.Clear();
    CloseMessageBox();
    if (command != EntertainerYes) return;
    JpdMakeUpDown(nullptr, 0);
    // The JPD is lowered and a playing video stopped before the entertainer is created on the main
    // window.
    if (NEnt::VideoPlayer.state == NEnt::PlayerPlaying) NEnt::VideoPlayer.Stop();
    if (!MainWindow || !CreateEntertainer(MainWindow)) PrintHook("MENU: Entertainer creation failed\n");
    // The timer period is set again even when creation fails.
    SetTimerPeriod();
}
