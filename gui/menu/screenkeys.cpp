/*
 * Chooses and binds the soft keys and knobs of the instrument screen, and runs the COMM, memory,
 * volume, squelch and transponder editors those keys open. BindScreenKeys is the entry point:
 * after clamping the radio records it gives the fatal-sharing keys, a prompt mode, the setup keys,
 * or the instrument mode from InstrumentScreenMode plus the autopilot and radio keys, in that
 * order of priority. Each editor is one callback taking a command (open, up, down, extra, OK,
 * cancel, show). The editors share EditValue, Editor, CommRuntime, XpdrRuntime and the frequency
 * memories, and store through SetSS and SaveRuntime. Leaving an editor goes through ReleaseKeys or
 * CloseMessageBox, whose BindScreenKeys brings the screen's keys back.
 */
#include "screenkeys.h"

#include <libintl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "averdata.h"
#include "chandesc.h"
#include "configmanager.h"
#include "editors.h"
#include "flightpage.h"
#include "hkmeasure.h"
#include "keyboard.h"
#include "keyglue.h"
#include "labeleditors.h"
#include "setupeditors.h"
#include "menu.h"
#include "menuaction.h"
#include "overlays.h"
#include "refresh.h"
#include "refreshlinks.h"
#include "setupentry.h"
#include "shellstate.h"
#include "units.h"
#include "statusbar.h"

int32_t SetupRole = RoleInstaller;
int32_t EditValue = 0;
int FreqEditorShown = 0;
// 0 when closed, 1 while the squawk editor edits, and 2 while the transponder panel only shows the
// code.
int SquawkEditorState = 0;
int MemoryLabelEditorShown = 0;
// Points at LabelBuffer while the label editor is open, and is null otherwise.
char* LabelEditText = nullptr;
// The high byte holds the label length and the low byte the position being edited.
uint16_t LabelEditCursor = 0;
// Values 1 to FreqMemoryCount select a memory; closing a memory editor sets -1, which
// SelectedMemory reads as none.
int MemorySelection = 0;
// The low byte counts ident ticks left and the high byte keeps the mode to return to; 0 means no
// ident is running.
int IdentHold = 0;
// Holds the code in the packed one-digit-per-nibble form that PackSquawk produces.
uint16_t PendingSquawk = 0;

namespace {

// The label being edited (a terminator may stand inside it) and its drawn form, in
// which a terminator shows as a blank; copied into the memory on OK.
char LabelBuffer[MemoryLabelLength + 1] = {};
char LabelShown[MemoryLabelLength + 1] = {};

void ShowLabel() {
    // Only the first MemoryLabelLength characters are copied, and a terminator inside the label is
    // drawn as a blank.
    for (int i = 0; i < MemoryLabelLength; ++i) LabelShown[i] = LabelBuffer[i] ? LabelBuffer[i] : ' ';
    LabelShown[MemoryLabelLength] = '\0';
}
// Values before an adjustment, for its Cancel.
uint8_t VolumeBefore = 0, SquelchBefore = 0;

int ReadXpdrStatusBit() {
    if (!AverReader || !AverReader->Vals) return 0;
    int32_t status = 0;
    if (AverReader->Vals->GetVal(echExtDevXpdrStatus, status) < 0 || status == NoValue) return 0;
    // A missing reader, a failed read or NoValue all count as not replying; otherwise bit 1 of the
    // status decides.
    return (status & 2) != 0;
}

// sub is 1-based, so sub 1 reads DevicePort[0].
bool Connected(int sub) { return (DevicePort[sub - 1].flags & PortConnected) != 0; }
bool Spacing25() { return FreqStepSetting.step != 0; }
bool InstallerRole() { return SetupRole == RoleInstaller || SetupRole == RoleAdministrator; }

// Every COMM change is passed through SetSS with index 0. Whether it is also saved is left to the
// callers that call SaveRuntime.
void StoreComm() { SetSS(SsCommRuntime, 0); }

void PowerOffKey(int32_t kind) { RequestPowerOff(kind); }

// Closes the menu and every overlay, then takes every key for a panel.
void TakeKeysForPanel(int mode) {
    CloseMenuKeysAndBox();
    Keyboard.Clear();  // the screen's keys that closing the box bound
    // The hold keeps the soft-key time-out from closing the panel.
    SoftKeyHold = 1;
    Keyboard.SetMode(mode);
}

// Removes every binding and closes every overlay (the screen's keys come back).
void ReleaseKeys() {
    Keyboard.Clear();
    // CloseMessageBox ends with BindScreenKeys, so the screen's keys come back.
    CloseMessageBox();
}

// Rounds toward minus infinity, whereas / truncates toward zero. Example: FloorDiv(-1, 24) is -1
// while -1 / 24 is 0. b must not be 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// The setup pages of the radio memories: engine or flight external devices, COMM type,
// models and settings (and the memory list for the memory editors).
void OpenRadioPagePath(bool memories) {
    // The first devices page is opened only when it is not already current; the three COMM pages
    // are always opened.
    const int first = ScreenType == ScreenEngine ? PageDevicesEngine : PageDevicesFlight;
    if (MainMenu.CurrentPage() != first) MainMenu.OpenPage(first);
    for (int page : {PageCommType, PageCommModels, PageCommSettings}) MainMenu.OpenPage(page);
    if (memories) MainMenu.OpenPage(PageMemoryFields);
}

// Any value outside 1 to FreqMemoryCount, including -1, gives 0, and the memory editors then
// return at once.
int SelectedMemory() { return MemorySelection >= 1 && MemorySelection <= FreqMemoryCount ? MemorySelection : 0; }

// An editor opened from a radio panel holds the keys as the panel did: it closes by Set
// or Cancel only, never by the key time-out, which would drop the edit unseen.
void HoldEditorKeys() { SoftKeyHold = 1; }

void OpenFrequencyEditor(int32_t low, int32_t high, void (*handler)(int32_t)) {
    // The value is clamped before the editor opens, so it always starts inside [low, high].
    EditValue = std::min(std::max(EditValue, low), high);
    OpenEditor(low, high, &EditValue, handler, EditorCmdDown, EditorCmdExtra);
    // Cursor 3 selects the MHz step in StepFrequency.
    Editor.cursor = 3;
    Editor.baseExponent = 3;
    FreqEditorShown = 1;
    HoldEditorKeys();
    MarkValueEditor(EdRadioFrequency, &EditValue, EditorTitle);
}

// Stores (OK) or reloads (Cancel) memory n, then back to the memory list.
void CloseMemoryEditor(int n, bool store) {
    // Store writes FreqMemorySetting[n - 1] through SetSS; cancel reloads it through GetSS. The
    // reload undoes the live writes that every up/down step makes.
    if (store)
        SetSS(SsFreqMemory, static_cast<uint16_t>(n - 1));
    else
        GetSS(SsFreqMemory, static_cast<uint16_t>(n - 1));
    FreqEditorShown = 0;
    MemoryLabelEditorShown = 0;
    LabelEditText = nullptr;
    CloseEditor(1);
    OpenRadioPagePath(true);
    // Goes back to the memory list with no memory selected.
    MemoryFieldsShown = 1;
    MemorySelection = -1;
}

// Codes are packed nibbles, so 7500 is tested as 0x7500.
bool EmergencySquawk(uint16_t code) { return code == 0x7500 || code == 0x7600 || code == 0x7700 || code == 0x7777; }

const char* EmergencyQuestion(uint16_t code) {
    switch (code) {
        case 0x7500: return gettext("Are you sure you want to set 7500 Unlawful Interference squawk code?");
        case 0x7600: return gettext("Are you sure you want to set 7600 Lost Communications squawk code?");
        case 0x7700: return gettext("Are you sure you want to set 7700 General Emergency squawk code?");
        default: return gettext("Are you sure you want to set 7777 Military Interception squawk code?");
    }
}

// Keeps the radio records inside their ranges whatever the file held.
void SanitizeRadioRecords() {
    // 255 means no memory is in use, and any other index out of range becomes 255.
    if (CommRuntime.memoryIndex >= FreqMemoryCount && CommRuntime.memoryIndex != 255) CommRuntime.memoryIndex = 255;
    if (CommRuntime.volume > 100) CommRuntime.volume = 100;
    if (CommRuntime.squelchLevel > 100) CommRuntime.squelchLevel = 100;
    // The round trip caps each digit at 7. Example: 0x7899 unpacks to 7777 and packs back to
    // 0x7777.
    XpdrRuntime.squawk = PackSquawk(UnpackSquawk(XpdrRuntime.squawk));
    // A mode above XpdrAlt falls back to XpdrSby.
    if (XpdrRuntime.mode > XpdrAlt) XpdrRuntime.mode = XpdrSby;
}

}  // namespace

// A reassignable pointer; SetXpdrMode tests it for null before asking whether the transponder is
// replying.
int (*XpdrReplying)() = ReadXpdrStatusBit;

// ---------------------------------------------------------------- screen keys

int DataPortAvailable() { return 1; }

// r selects the Hor/Cam variants, and camera only changes the modes chosen with a GPS strip.
// Example: ScreenFlightNav with only CapGpsStrip, r = 1 and camera = 0 gives KeyModeHorCamGps.
int InstrumentScreenMode(int screenType, int mask, int r, int camera) {
    // The split layouts' modes: with the "Hor/Cam" key when the runtime flag is set.
    const int cameraMode = camera ? (r ? KeyModeHorCamGpsObs : KeyModeGpsObs) : (r ? KeyModeHorCamGps : KeyModeGps);
    const int emsMode = r ? KeyModeHorCamEms : KeyModeEms;
    const int vorLocMode = r ? KeyModeHorCamVorLoc : KeyModeVorLoc;
    const int plainMode = r ? KeyModeHorCam : KeyModeSplit;
    switch (screenType) {
        // On the engine screen the screen key needs the flight page or the engine strip in the
        // mask.
        case ScreenEngine: return (mask & (CapFlightPage | CapEngineStrip)) ? KeyModeEngine : KeyModeEngineNoScreenKey;
        case ScreenFlight:
            return (mask & (CapEngineStrip | CapGpsStrip | CapNavStrip)) ? KeyModeFlight : KeyModeFlightNoScreenKey;
        case ScreenFlightEms:
            // A nav strip takes precedence over a GPS strip on this screen.
            if (mask & CapNavStrip) return vorLocMode;
            if (!(mask & CapGpsStrip)) return plainMode;
            return cameraMode;
        case ScreenFlightNav:
            if (!(mask & CapGpsStrip)) return (mask & CapEngineStrip) ? emsMode : plainMode;
            return cameraMode;
        case ScreenFlightGps:
            if (mask & CapEngineStrip) return emsMode;
            if (mask & CapNavStrip) return vorLocMode;
            return plainMode;
        case ScreenTransit:
            if (mask & CapEngineStrip) return emsMode;
            if (mask & CapNavStrip) return vorLocMode;
            if (!(mask & CapGpsStrip)) return plainMode;
            return cameraMode;
        default: return KeyModeNone;
    }
}

namespace {

// The order of the checks sets the priority: a running countdown first, then a read error or
// OverTempFlag, then the popup list (whose keys are kept unchanged), then the demo banner.
// FatalSharingError is handled before this is called.
bool PromptMode() {
    int mode = KeyModeNone;
    if (PowerOffState != PowerIdle && PowerOffState != PowerCancelled) {
        mode = KeyModeCancelOnly;  // "press any key to cancel" wins over every notice
    } else if (RuntimeConfigError || MeasureConfigError || StatisticConfigError || OverTempFlag) {
        mode = KeyModeConfirm;
    } else if (PopupListActive(1)) {
        return true;  // the list keeps its keys
    } else if (DemoBannerShown) {
        // Sets DemoIdleCountdown to -1 while the banner waits for Confirm.
        DemoIdleCountdown = -1;
        mode = KeyModeConfirm;
    }
    if (!mode) return false;
    Keyboard.Clear();
    Keyboard.SetMode(mode);
    // The hold keeps the prompt from ending at the soft-key time-out.
    SoftKeyHold = 1;
    return true;
}

void SetupKeys() {
    const bool engine = ScreenType == ScreenEngine;
    if (engine)
        Keyboard.SetMode(InstallerRole() ? KeyModeSetupInstallerEngine : KeyModeSetupUserEngine);
    else
        Keyboard.SetMode(InstallerRole() ? KeyModeSetupInstallerFlight : KeyModeSetupUserFlight);
    if (DataPortAvailable())
        Keyboard.Bind(KeySoft3, LabelDataPort, OpenDataPortMenu, 0);
    else
        Keyboard.BindNone(KeySet<KeySoft3>);
    // The engine screen needs CapSetupFlightKey and the flight screens need CapSetupEngineKey;
    // without the right cap, soft key 4 is left unbound.
    if (!(LayoutCaps & (engine ? CapSetupFlightKey : CapSetupEngineKey))) Keyboard.BindNone(KeySet<KeySoft4>);
    // A restricted role gets the right push and soft key 1 bound to close the menu.
    if (SetupRole == RoleRestricted) {
        Keyboard.Bind(KeyRightPush, 0, MainMenuKeys, MenuKeysClose);
        Keyboard.Bind(KeySoft1, 0, MainMenuKeys, MenuKeysClose);
    }
}

void RadioKey(int mode) {
    const bool comm = Connected(CommPortSub), xpdr = Connected(XpdrPortSub);
    int label = 0, pages[3] = {0, 0, 0};
    // The label and the three replacement pages depend on which radio ports are connected; with
    // both connected the combined variants are used.
    if (comm && xpdr) {
        label = LabelComXpdr;
        pages[0] = PageFlightMainCommXpdr, pages[1] = PageEngineMainCommXpdr, pages[2] = PageFlightMainCommXpdrObs;
    } else if (comm) {
        label = LabelComm;
        pages[0] = PageFlightMainComm, pages[1] = PageEngineMainComm, pages[2] = PageFlightMainCommObs;
    } else if (xpdr) {
        label = LabelXpdr;
        pages[0] = PageFlightMainXpdr, pages[1] = PageEngineMainXpdr, pages[2] = PageFlightMainXpdrObs;
    }
    if (!label) {
        // Without radios the engine screen's third key keeps its checklist.
        if (mode != KeyModeEngineNoScreenKey) Keyboard.BindNone(KeySet<KeySoft2>);
        return;
    }
    Keyboard.Bind(KeySoft2, label, OpenCommPanel, 0);
    const int plain[3] = {PageFlightMain, PageEngineMain, PageFlightMainObs};
    // Index by index, the flight, engine and flight-obs main pages are replaced by the radio
    // variants chosen above.
    for (int i = 0; i < 3; ++i) MainMenu.ReplacePage(plain[i], pages[i]);
}

}  // namespace

void BindScreenKeys() {
    // Runs first, so everything later sees the radio records inside their ranges.
    SanitizeRadioRecords();
    // After a fatal sharing error only firmware update (soft key 4) and power off (soft key 3)
    // stay bound, held against the time-out.
    if (FatalSharingError) {
        Keyboard.Clear();
        Keyboard.SetMode(KeyModeNoLabels);
        SoftKeyHold = 1;
        Keyboard.BindNone(AllKeys);
        Keyboard.Bind(KeySoft4, LabelUpdateFw, UpdateFirmware, FirmwareStart);
        Keyboard.Bind(KeySoft3, LabelPwrOff, PowerOffKey, PowerKey);
        return;
    }
    // A prompt mode takes precedence over both the setup keys and the instrument keys.
    if (PromptMode()) return;
    Keyboard.Clear();
    SoftKeyHold = 0;
    if (SetupModeActive) {
        SetupKeys();
        return;
    }
    // r is RuntimeFlag0; camera needs every bit of HorizonCameraBits to be set.
    const int r = (DisplaySetting.screenWord & RuntimeFlag0) != 0;
    const int camera = (DisplaySetting.screenWord & HorizonCameraBits) == HorizonCameraBits;
    const int mode = InstrumentScreenMode(ScreenType, LayoutCaps, r, camera);
    if (mode != KeyModeNone) Keyboard.SetMode(mode);
    // EMS devices get the menu on the right push only on screens after the engine screen.
    if ((DeviceID == DeviceEms || DeviceID == DeviceEms2) && ScreenType > ScreenEngine) Keyboard.Bind(KeyRightPush, LabelMenu, MainMenuKeys, MenuKeysOpen);
    // The autopilot key needs CapFlightPage, and then either the flight screen or a later screen
    // without the r flag. Its label shows whether the autopilot is active.
    if ((LayoutCaps & CapFlightPage) && (ScreenType == ScreenFlight || (ScreenType >= ScreenFlightEms && !r)))
        Keyboard.Bind(KeySoft1, AutopilotActive ? LabelApFn : LabelAp, OpenApPanel, 0);
    // RadioKey receives the mode just set, or the previous mode when InstrumentScreenMode gave
    // KeyModeNone.
    RadioKey(Keyboard.GetMode());
}

void OpenDataPortMenu(int32_t) {
    if (!DataPortAvailable()) return;
    MainMenuKeys(MenuKeysOpen);
    MainMenu.OpenPage(InstallerRole() ? PageDataPortInstaller : PageDataPortUser);
}

void OpenApPanel(int32_t) { TakeKeysForPanel(AutopilotActive ? KeyModeApEngaged : KeyModeApAxes); }

void OpenCommPanel(int32_t) {
    TakeKeysForPanel(KeyModeComm);
    // All knob turns are unbound first. With a COMM radio, the right knob then opens the standby
    // editor and the left knob opens the volume slider.
    Keyboard.BindNone(KnobTurnKeys);
    const bool comm = Connected(CommPortSub), xpdr = Connected(XpdrPortSub);
    if (comm) {
        Keyboard.Bind(KeyRightTurnLeft, 0, StandbyFreqEditor, EditorCmdOpen);
        Keyboard.Bind(KeyRightTurnRight, 0, StandbyFreqEditor, EditorCmdOpen);
        StandbyFreqEditor(EditorCmdShow);
        // Volume belongs to the transceiver, with or without a transponder.
        Keyboard.Bind(KeyLeftPush, LabelVolume, VolumeEditor, SliderOpen);
        Keyboard.Bind(KeyLeftTurnRight, 0, VolumeEditor, SliderOpen);
        Keyboard.Bind(KeyLeftTurnLeft, 0, VolumeEditor, SliderOpen);
        // Without a transponder, soft key 4 is left unbound.
        if (!xpdr) Keyboard.BindNone(KeySet<KeySoft4>);
    } else if (xpdr) {
        // With only a transponder, its panel is shown in place of the COMM panel.
        SquawkCodeEditor(EditorCmdShow);
    }
}

// ---------------------------------------------------------------- COMM

int32_t StepFrequency(int32_t value, int cursor, int spacing25, int up, int32_t low, int32_t high) {
    constexpr int32_t MHz = 1000000, Block = 100000;
    // Values are in Hz; mhz is the value's whole-MHz part, which steps of cursor 0 to 2 keep.
    const int32_t mhz = value / MHz * MHz;
    int64_t next = value;
    if (cursor >= 3) {
        next = static_cast<int64_t>(value) + (up ? MHz : -MHz);
        // A MHz step out of range wraps: upward to CommBandLow, downward to 136 MHz, each keeping
        // the sub-MHz part. Example: 117.250 MHz stepped down past low becomes 136.250 MHz, and is
        // then still checked against the range.
        if (next > high || next < low) next = (up ? CommBandLow : 136 * static_cast<int64_t>(MHz)) + value % MHz;
    } else if (cursor <= 1 || spacing25) {
        // Channels of the 100 kHz block: 4 of 25 kHz, or 12 of 8.33 kHz whose frequencies
        // are rounded to the Hz (8333, 16667, ...). Floor division keeps both directions
        // on the grid.
        const int32_t b = value / Block * Block;
        const int64_t r = value - b;
        // Example for 8.33 kHz: r = 8333 gives channel (99996 + 6) / 100000 = 1. Stepping up gives
        // k = 2 and an offset of FloorDiv(400012, 24) = 16667.
        const int64_t channel = spacing25 ? r / 25000 : (r * 12 + 6) / Block;
        const int64_t k = channel + (up ? 1 : -1);
        int64_t offset = spacing25 ? k * 25000 : FloorDiv(k * Block * 2 + 12, 24);
        // Only the 8.33 kHz offsets wrap inside their 100 kHz block. Example: channel 0 down gives
        // -8333, which becomes 91667. A 25 kHz offset of -25000 or 100000 moves into the
        // neighbouring block instead.
        if (!spacing25) offset = ((offset % Block) + Block) % Block;
        next = b + offset;
    } else {
        const int digit = value / Block % 10;
        // Adding 9 instead of subtracting 1 keeps the digit in 0 to 9. Example: digit 9 stepped up
        // becomes 0, which moves the value down by 900000.
        const int moved = (digit + (up ? 1 : 9)) % 10;
        next = static_cast<int64_t>(value) + static_cast<int64_t>(moved - digit) * Block;
    }
    // A carry across a MHz boundary is wrapped back into the same MHz. Example: 118.975 MHz up 25
    // kHz gives 119.000 MHz, which becomes 118.000 MHz.
    if (next / MHz * MHz != mhz && cursor < 3) next = ((next % MHz) + MHz) % MHz + mhz;
    // A result still out of range returns the starting value clamped into [low, high].
    if (next < low || next > high) return std::min(std::max(value, low), high);
    return static_cast<int32_t>(next);
}

void StandbyFreqEditor(int32_t command) {
    switch (command) {
        case EditorCmdOpen:
            EditValue = CommRuntime.standby;
            OpenFrequencyEditor(CommBandLow, CommBandHigh, StandbyFreqEditor);
            break;
        case EditorCmdOk:
            CommRuntime.standby = EditValue;
            StoreComm();
            SaveRuntime();
            // OK stores and saves, then falls through to go back to the COMM panel as a cancel
            // does. Cancel leaves CommRuntime.standby unchanged because the edit happened in
            // EditValue.
            [[fallthrough]];
        case EditorCmdCancel:
            FreqEditorShown = 0;
            OpenCommPanel(0);
            break;
        case EditorCmdDown:
        case EditorCmdUp:
            EditValue = StepFrequency(EditValue, Editor.cursor, Spacing25(), command == EditorCmdUp, Editor.minimum,
                                      Editor.maximum);
            break;
        case EditorCmdExtra:
            // With 25 kHz spacing the cursor toggles between 3 and 2. With 8.33 kHz spacing it
            // cycles 1, 2, 3, 1, since cursor 2 then steps the 100 kHz digit.
            if (Spacing25())
                Editor.cursor = Editor.cursor == 3 ? 2 : 3;
            else
                Editor.cursor = Editor.cursor == 1 ? 2 : Editor.cursor == 2 ? 3 : 1;
            break;
        case EditorCmdShow:
            EditValue = CommRuntime.standby;
            snprintf(EditorTitle, EditorTitleSize, "%s (%skHz)", gettext("SBY freq."), Spacing25() ? "25" : "8.3");
            // A cursor of -1 shows the frequency with no digit selected.
            Editor.cursor = -1;
            FreqEditorShown = 1;
            MarkValueEditor(EdRadioFrequency, &EditValue, EditorTitle);
            break;
        default:
            break;
    }
}

void MemoryFreqEditor(int32_t command) {
    const int n = SelectedMemory();
    if (!n) return;
    TFreqMemorySetting& memory = FreqMemorySetting[n - 1];
    switch (command) {
        case EditorCmdOpen:
            snprintf(EditorTitle, EditorTitleSize, "%s %d %s", gettext("Mem."), n, gettext("freq."));
            EditValue = memory.frequency;
            OpenFrequencyEditor(CommBandLow, CommMemoryHigh, MemoryFreqEditor);
            // The right push shares StandbyFreqEditor's cursor cycling.
            Keyboard.Bind(KeyRightPush, LabelPosition, StandbyFreqEditor, EditorCmdExtra);
            break;
        case EditorCmdDown:
        case EditorCmdUp:
            // Steps reuse the standby stepping within the editor's range of CommBandLow to
            // CommMemoryHigh, and write the memory at once; a cancel reloads it.
            StandbyFreqEditor(command);
            memory.frequency = EditValue;
            break;
        case EditorCmdOk:
            memory.frequency = EditValue;
            [[fallthrough]];
        case EditorCmdCancel:
            CloseMemoryEditor(n, command == EditorCmdOk);
            break;
        default:
            break;
    }
}

void MemoryLabelEditor(int32_t command) {
    const int n = SelectedMemory();
    if (!n) return;
    TFreqMemorySetting& memory = FreqMemorySetting[n - 1];
    const int cursor = LabelEditCursor & 0xFF;
    switch (command) {
        case EditorCmdOpen:
            snprintf(EditorTitle, EditorTitleSize, "%s %d %s", gettext("Mem."), n, gettext("label"));
            OpenEditor(0, 0, nullptr, MemoryLabelEditor, EditorCmdDown, EditorCmdExtra);
            memset(LabelBuffer, ' ', MemoryLabelLength);
            LabelBuffer[MemoryLabelLength] = '\0';
            // The buffer is filled with blanks first. strnlen allows a label that fills all
            // MemoryLabelLength bytes with no terminator.
            memcpy(LabelBuffer, memory.label, strnlen(memory.label, MemoryLabelLength));
            LabelEditText = LabelBuffer;
            // The label length goes in the high byte, and the edited position starts at 0.
            LabelEditCursor = static_cast<uint16_t>(MemoryLabelLength << 8);
            Editor.cursor = 1;  // the painter counts the text field's characters from 1
            MemoryLabelEditorShown = 1;
            ShowLabel();
            MarkValueEditor(EdTextField, nullptr, EditorTitle, nullptr, LabelShown);
            break;
        case EditorCmdDown:
        case EditorCmdUp:
            LabelBuffer[cursor] = command == EditorCmdUp ? LabelCharNext(LabelBuffer[cursor]) : LabelCharPrev(LabelBuffer[cursor]);
            ShowLabel();
            break;
        case EditorCmdExtra:
            // Moves one character to the right and wraps to 0 after the last. Editor.cursor is the
            // same position counted from 1.
            LabelEditCursor = static_cast<uint16_t>((LabelEditCursor & 0xFF00) | ((cursor + 1) % MemoryLabelLength));
            Editor.cursor = (LabelEditCursor & 0xFF) + 1;
            break;
        case EditorCmdOk: {
            int end = MemoryLabelLength;
            while (end > 0 && (LabelBuffer[end - 1] == ' ' || LabelBuffer[end - 1] == '\0')) --end;
            memset(memory.label, 0, MemoryLabelLength);
            memcpy(memory.label, LabelBuffer, static_cast<size_t>(end));
            CloseMemoryEditor(n, true);
            break;
        }
        case EditorCmdCancel:
            CloseMemoryEditor(n, false);
            break;
        default:
            break;
    }
}

void VolumeEditor(int32_t command) {
    switch (command) {
        case SliderOpen:
            ResetEditorFlags();
            // The starting volume is kept for Cancel.
            VolumeBefore = CommRuntime.volume;
            // While the slider is open only these four keys work.
            Keyboard.BindNone(AllKeys);
            Keyboard.Bind(KeyLeftPush, LabelVolume, VolumeEditor, SliderSet);
            Keyboard.Bind(KeySoft2, LabelCancel, VolumeEditor, SliderCancel);
            Keyboard.Bind(KeyLeftTurnRight, 0, VolumeEditor, SliderUp);
            Keyboard.Bind(KeyLeftTurnLeft, 0, VolumeEditor, SliderDown);
            PercentSlider1Shown = 1;
            SoftKeyHold = 0;  // the soft-key time-out closes it
            return;
        case SliderDown:
        case SliderUp: {
            // Each turn moves the volume by 2, clamped to 0 to 100, and is passed to SetSS at
            // once.
            const int v = CommRuntime.volume + (command == SliderUp ? 2 : -2);
            CommRuntime.volume = static_cast<uint8_t>(std::min(std::max(v, 0), 100));
            break;
        }
        case SliderSet:
            StoreComm();
            SaveRuntime();
            ReleaseKeys();
            // After saving, the keys are released and the menu is shown with argument 0.
            MainMenu.Show(0);
            return;
        case SliderCancel:
            // Cancel puts back the starting volume and passes it through SetSS without saving.
            CommRuntime.volume = VolumeBefore;
            StoreComm();
            CloseMenuKeysAndBox();
            return;
        default:
            return;
    }
    StoreComm();
}

void SquelchThresholdEditor(int32_t command) {
    switch (command) {
        case SliderOpen:
            SquelchBefore = CommRuntime.squelchLevel;
            CloseMenuKeysAndBox();
            Keyboard.Clear();  // the screen's keys that closing the box bound
            Keyboard.BindNone(AllKeys);
            DevicesPageShown = 1;
            Keyboard.Bind(KeyRightPush, LabelSet, SquelchThresholdEditor, SliderSet);
            Keyboard.Bind(KeySoft3, LabelCancel, SquelchThresholdEditor, SliderCancel);
            Keyboard.Bind(KeyRightTurnLeft, 0, SquelchThresholdEditor, SliderDown);
            Keyboard.Bind(KeyRightTurnRight, 0, SquelchThresholdEditor, SliderUp);
            PercentSlider2Shown = 1;
            return;
        case SliderDown:
        case SliderUp: {
            // The level is rounded down to even before the step. Example: 37 becomes 38 going up
            // and 34 going down.
            const int even = CommRuntime.squelchLevel & ~1;
            const int v = even + (command == SliderUp ? 2 : -2);
            CommRuntime.squelchLevel = static_cast<uint8_t>(std::min(std::max(v, 0), 100));
            break;
        }
        case SliderSet:
        case SliderCancel:
            // Set saves the runtime; Cancel restores the starting level. Both then go back to the
            // radio devices page with the menu open.
            if (command == SliderSet)
                SaveRuntime();
            else
                CommRuntime.squelchLevel = SquelchBefore;
            StoreComm();
            MainMenuKeys(MenuKeysOpen);
            OpenRadioPagePath(false);
            DevicesPageShown = 1;
            return;
        default:
            return;
    }
    StoreComm();
}

void ToggleSquelch(int32_t) {
    // Flips bit 0 and starts the three-count squelch countdown.
    CommRuntime.squelch = static_cast<int16_t>(CommRuntime.squelch ^ 1);
    OneSecondCountdown[CountdownSquelch] = 3;
    StoreComm();
    SaveRuntime();
}

void SwapActiveStandby(int32_t) {
    std::swap(CommRuntime.active, CommRuntime.standby);
    // After the swap the active frequency no longer comes from a memory, so the index becomes 255.
    CommRuntime.memoryIndex = 255;
    StoreComm();
    SaveRuntime();
}

int RecallFrequencyMemory(int32_t index) {
    // index is 0-based; out of range, or a memory whose frequency is 0, returns 0 and changes
    // nothing.
    if (index < 0 || index >= FreqMemoryCount) return 0;
    const int32_t frequency = FreqMemorySetting[index].frequency;
    if (frequency == 0) return 0;
    // The old active frequency becomes the standby one.
    CommRuntime.standby = CommRuntime.active;
    CommRuntime.active = frequency;
    CommRuntime.memoryIndex = static_cast<uint8_t>(index);
    StoreComm();
    SaveRuntime();
    return 1;
}

// ---------------------------------------------------------------- transponder

uint16_t PackSquawk(int32_t decimal) {
    // Input is clamped to 0 to 9999, and each decimal digit, capped at 7, takes one nibble with
    // the ones in the lowest. Example: 1289 becomes 0x1277.
    decimal = std::min(std::max(decimal, 0), 9999);
    uint16_t packed = 0;
    for (int shift = 0; shift < 16; shift += 4, decimal /= 10)
        packed = static_cast<uint16_t>(packed | (std::min(decimal % 10, 7) << shift));
    return packed;
}

int32_t UnpackSquawk(uint16_t nibbles) {
    int32_t decimal = 0;
    // A nibble above 7 reads as 7. Example: 0x12F4 gives 1274.
    for (int shift = 12; shift >= 0; shift -= 4) decimal = decimal * 10 + std::min((nibbles >> shift) & 0xF, 7);
    return decimal;
}

int32_t StepSquawkDigit(int32_t code, int cursor, int up) {
    if (cursor < 0 || cursor > 3) return code;
    // Normalising first keeps every digit within 0 to 7.
    code = UnpackSquawk(PackSquawk(code));
    static const int32_t power[4] = {1, 10, 100, 1000};
    const int32_t d = power[cursor];
    const int digit = code / d % 10;
    // Adding 7 is a step of -1 in base 8, so 0 down becomes 7 and 7 up becomes 0. Example: 1270
    // with cursor 1 going up gives 1200.
    const int moved = (digit + (up ? 1 : 7)) % 8;
    return code + (moved - digit) * d;
}

void SquawkCodeEditor(int32_t command) {
    switch (command) {
        case EditorCmdOpen:
            EditValue = UnpackSquawk(XpdrRuntime.squawk);
            OpenEditor(0, 9999, &EditValue, SquawkCodeEditor, EditorCmdDown, SquawkCmdPosition);
            // Editing starts on the thousands digit; the position command moves toward the ones
            // and wraps from 0 back to 3.
            Editor.cursor = 3;
            SquawkEditorState = 1;
            HoldEditorKeys();
            MarkValueEditor(EdSquawk, &EditValue);
            break;
        case EditorCmdDown:
        case EditorCmdUp:
            EditValue = StepSquawkDigit(EditValue, Editor.cursor, command == EditorCmdUp);
            break;
        case SquawkCmdPosition:
            Editor.cursor = Editor.cursor <= 0 ? 3 : Editor.cursor - 1;
            break;
        case EditorCmdOk:
            SquawkEditorState = 0;
            PendingSquawk = PackSquawk(EditValue);
            // OK goes through SetSquawkCode, so an emergency code asks for confirmation before it
            // is stored.
            SetSquawkCode(SquawkFromEditor);
            break;
        case EditorCmdCancel:
            // Cancel reloads the transponder record through GetSS and releases the keys.
            GetSS(SsXpdrRuntime, 0);
            SquawkEditorState = 0;
            ReleaseKeys();
            break;
        case EditorCmdShow:
            Keyboard.Clear();
            Keyboard.SetMode(KeyModeXpdr);
            // The transponder panel replaces the COMM panel's standby frequency box.
            FreqEditorShown = 0;
            ValueEditorMarks[EdRadioFrequency].open = 0;
            EditValue = UnpackSquawk(XpdrRuntime.squawk);
            Editor.cursor = -1;
            SquawkEditorState = 2;
            MarkValueEditor(EdSquawk, &EditValue);
            break;
        default:
            break;
    }
}

void SetSquawkCode(int32_t kind) {
    switch (kind) {
        case SquawkFromPage:
        case SquawkFromEditor: {
            const bool editor = kind == SquawkFromEditor;
            if (EmergencySquawk(PendingSquawk)) {
                // An emergency code is stored only after Yes on soft key 3; No on soft key 4 is
                // bound after the box has set its single key.
                GuiMessageBox(EmergencyQuestion(PendingSquawk), 1, KeySoft3, LabelYes, SetSquawkCode,
                              editor ? SquawkYesEditor : SquawkYesPage);
                Keyboard.Bind(KeySoft4, LabelNo, SetSquawkCode, editor ? SquawkNoEditor : SquawkNoPage);
                return;
            }
            [[fallthrough]];
        }
        case SquawkYesPage:
        case SquawkYesEditor:
            // A normal code, or a confirmed emergency code, is stored and saved, and the screen's
            // keys come back.
            XpdrRuntime.squawk = PendingSquawk;
            SetSS(SsXpdrRuntime, 0);
            SaveRuntime();
            ReleaseKeys();
            return;
        case SquawkNoPage:
            // No from the emergency page reloads the record and reopens that page.
            MainMenuKeys(MenuKeysOpen);
            GetSS(SsXpdrRuntime, 0);
            MainMenu.OpenPage(PageEmergencySquawk);
            return;
        case SquawkNoEditor:
            GetSS(SsXpdrRuntime, 0);
            SquawkCodeEditor(EditorCmdOpen);
            // The editor's opening loads the stored code, so EditValue is then set back to the
            // rejected code for another edit.
            EditValue = UnpackSquawk(PendingSquawk);
            return;
        default:
            return;
    }
}

void SetXpdrMode(int32_t mode) {
    // Each tick lowers the low byte until it reaches 1. The hold then waits while the transponder
    // replies, clears the ident and returns to the kept mode, capped at XpdrAlt, and saves.
    if (mode == XpdrModeTick) {
        if (!IdentHold) return;
        if ((IdentHold & 0xFF) > 1) {
            --IdentHold;
            return;
        }
        if (XpdrReplying && XpdrReplying()) return;
        XpdrRuntime.ident = 0;
        XpdrRuntime.mode = static_cast<uint8_t>(std::min<int>(IdentHold >> 8, XpdrAlt));
        IdentHold = 0;
        SetSS(SsXpdrRuntime, 0);
        SaveRuntime();
        return;
    }
    // Cycling counts up and wraps after XpdrAlt to 0.
    if (mode == XpdrModeCycle) mode = (XpdrRuntime.mode + 1) % (XpdrAlt + 1);
    if (mode < XpdrSby || mode > XpdrAlt) return;
    // The first mode change while ident is on keeps the current mode and 5 ticks. Example: mode 1
    // gives 261, which four ticks bring down to 257 before the return.
    if (XpdrRuntime.ident && !IdentHold) IdentHold = std::min<int>(XpdrRuntime.mode, XpdrAlt) * 256 + 5;
    XpdrRuntime.mode = static_cast<uint8_t>(mode);
    SetSS(SsXpdrRuntime, 0);
    // During an ident hold the save is left to the tick that ends it.
    if (!IdentHold) SaveRuntime();
}

void StartIdent(int32_t) {
    XpdrRuntime.ident = 1;
    // The switch to XpdrAlt starts the hold, which keeps the mode that was set before.
    SetXpdrMode(XpdrAlt);
}

// The codes are packed, so 1200 is tested as 0x1200.
int VfrSquawkLabel(int code) { return code == 0x1200 ? LabelVfr1200 : code == 0x7000 ? LabelVfr7000 : LabelNone; }

// ---------------------------------------------------------------- refresh links

void ClearScreenKeys() {
    // Removes every binding and clears the radio editor and slider flags, without closing the
    // overlays or binding the screen's keys again.
    Keyboard.Clear();
    FreqEditorShown = 0;
    MemoryLabelEditorShown = 0;
    SquawkEditorState = 0;
    PercentSlider1Shown = PercentSlider2Shown = LevelSliderShown = 0;
    ResetEditorFlags();
}
