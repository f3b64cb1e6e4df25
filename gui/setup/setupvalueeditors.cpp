/*
 * Edits one numeric setup field through the shared editor. SetupValueEditor picks the field, its
 * bounds and its display kind by item, opens the editor and remembers the item; SetupValueCallback
 * then receives every editor command. Steps change the field in place. Cancel hands the field's
 * subsystem to GetSS and Ok hands it to SetSS, and both then close the editor and reopen the menu
 * page the item belongs to. The open item, the return page and the int32 copy are shared between
 * the two functions, and while no item is open the callback does nothing.
 */
#include "setupvalueeditors.h"

#include <libintl.h>

#include <algorithm>
#include <cstdio>

#include "configmanager.h"
#include "editors.h"
#include "infopages.h"
#include "keyboard.h"
#include "limiteditors.h"
#include "menu.h"
#include "overlays.h"
#include "refreshlinks.h"
#include "settingvars.h"
#include "setupeditors.h"
#include "shellstate.h"
#include "units.h"

// Marks table texts for the catalogues; they pass gettext where drawn.
#ifndef gettext_noop
#define gettext_noop(s) s
#endif

int SensorsPageOf() { return EngineGaugeConfig.tankUsed ? PageOtherEngine : PageOtherEngineNoFuelCalib; }

namespace {

int OpenSetupItem = 0;
int SetupReturnPage = 0;
// The averaging times are narrower than the editor's int32 value, so the editor works on this copy
// and Ok writes it back.
int32_t SetupCopy = 0;  // fields narrower than the editor's value are edited here

// Unusable fuel, and the K-factor in gallon units, step by their own rules here; any other item
// takes the editor's default step for the knob command.
void SetupValueStep(int32_t command) {
    const int up = command == EditorCmdUp;
    if (!Editor.value) return;
    int32_t next;
    if (OpenSetupItem == SetupUnusableFuelLeft || OpenSetupItem == SetupUnusableFuelRight) {
        next = FuelQuantityStep(*Editor.value, Editor.cursor, up);
    } else if (OpenSetupItem == SetupKFactor && (UnitsSetting.fuel == 1 || UnitsSetting.fuel == 2)) {
        // Pulses per gallon shown in tens.
        const int64_t g = GallonsToLitres(UnitsSetting.fuel, 1000);
        // The stored value is turned into the shown per-gallon figure, rounded to tens. The step
        // is applied there and the result is converted back, so each press moves the shown number
        // by a whole step.
        const int64_t shown = RoundDiv(int64_t(*Editor.value) * g, 10000) * 10;
        // The step is never below 10, because the shown figure has no units digit; higher cursor
        // digits step by their power of ten.
        const int64_t step = std::max<int64_t>(10, Pow10(Editor.cursor));
        next = SatInt32(RoundDiv((up ? shown + step : shown - step) * 1000, g));
    } else {
        EditorDefaultStep(EditorKnobRule(command));
        return;
    }
    // A step past a bound leaves the value as it is and moves the cursor one digit lower, so the
    // next press tries a smaller step; at the lowest digit the press does nothing.
    if (next >= Editor.minimum && next <= Editor.maximum)
        *Editor.value = next;
    else if (Editor.cursor > 0)
        --Editor.cursor;
}

}  // namespace

int SetupValueEditor(int item, int returnPage) {
    int32_t* value = nullptr;
    int32_t lo = 0, hi = 0;
    int kind = EdUnexhFuel;
    const char* title = nullptr;
    switch (item) {
        case SetupUnusableFuelLeft:
            value = &TankSetting[0].unusable, hi = LimitTankLeft.range;
            title = EngineGaugeConfig.twoTanks ? gettext_noop("Left unexh fuel") : gettext_noop("Total unexh fuel");
            break;
        case SetupUnusableFuelRight:
            value = &TankSetting[1].unusable, hi = LimitTankRight.range, title = gettext_noop("Right unexh fuel");
            break;
        case SetupKFactor: value = &FuelFlowSetting.kFactor, lo = 100, hi = 25000, kind = EdKFactor; break;
        case SetupFlowAverage:
            SetupCopy = FuelFlowSetting.flowAverage, value = &SetupCopy, lo = 1, hi = 10, kind = EdAverageTime;
            break;
        case SetupQuantityAverage:
            SetupCopy = FuelFlowSetting.quantityAverage, value = &SetupCopy, lo = 30, hi = 300, kind = EdAverageTime;
            break;
        case SetupRpmPulses: value = &RpmSensorSetting[0].pulsesPerRev, lo = 1, hi = 200, kind = EdPulseCount,
                             title = gettext_noop("RPM puls/rev"); break;
        case SetupRpmRatio: value = &RpmSensorSetting[0].reductionRatio, lo = 100, hi = 600,
                            kind = EdReductionRatio, title = gettext_noop("RPM reduct rat"); break;
        case SetupRotorPulses: value = &RpmSensorSetting[1].pulsesPerRev, lo = 1, hi = 200, kind = EdPulseCount,
                               title = gettext_noop("Rotor puls/rev"); break;
        case SetupRotorRatio: value = &RpmSensorSetting[1].reductionRatio, lo = 100, hi = 600,
                              kind = EdReductionRatio, title = gettext_noop("Rotor reduct rat"); break;
        case SetupActivationRpm: value = &MiscSetting[MiscRpmThreshold].value, lo = 0, hi = 10000,
                                 kind = EdEngActiveRpm; break;
        default: return -1;
    }
    // std::clamp needs lo <= hi. A tank range below zero would break that, so hi is raised to lo
    // first, and the field is then clamped to 0..0.
    hi = std::max(hi, lo);
    *value = std::clamp(*value, lo, hi);
    OpenEditor(lo, hi, value, SetupValueCallback, EditorCmdDown, 0);
    OpenSetupItem = item;
    SetupReturnPage = returnPage;
    MarkValueEditor(kind, value, title);
    AircraftPageShown = 1;
    return 0;
}

void SetupValueCallback(int32_t command) {
    const int item = OpenSetupItem;
    if (!item) return;
    // The subsystem id and its parameter for the item: par 1 selects the second tank or the rotor
    // sensor, and anything else (here the activation RPM) falls to the misc subsystem.
    uint16_t ssid = 0, par = 0;
    switch (item) {
        case SetupUnusableFuelLeft: ssid = SsTank; break;
        case SetupUnusableFuelRight: ssid = SsTank, par = 1; break;
        case SetupKFactor: case SetupFlowAverage: case SetupQuantityAverage: ssid = SsFuelFlow; break;
        case SetupRpmPulses: case SetupRpmRatio: ssid = SsRpmSensor; break;
        case SetupRotorPulses: case SetupRotorRatio: ssid = SsRpmSensor, par = 1; break;
        default: ssid = SsMisc; break;
    }
    switch (command) {
        case EditorCmdDown:
        // Steps return at once and keep the editor open; any command other than the four is
        // ignored the same way.
        case EditorCmdUp: SetupValueStep(command); return;
        case EditorCmdCancel: GetSS(ssid, par); break;
        case EditorCmdOk:
            // The copy goes back only within the field's bounds.
            if (item == SetupFlowAverage)
                FuelFlowSetting.flowAverage = static_cast<int16_t>(std::clamp<int32_t>(SetupCopy, 1, 10));
            else if (item == SetupQuantityAverage)
                FuelFlowSetting.quantityAverage = static_cast<int16_t>(std::clamp<int32_t>(SetupCopy, 30, 300));
            SetSS(ssid, par);
            break;
        default: return;
    }
    // Cleared before closing, so a command that still arrives finds no open item and returns at
    // the top.
    OpenSetupItem = 0;
    ClearValueEditorMarks();
    CloseEditor(1);
    AircraftPageShown = 1;
    const int base = SensorsPageOf();
    // Pages are reopened parent first and then the item's own page, so the menu comes back to
    // where the item was chosen. The quantity averaging time goes back to the caller's page when
    // one was given.
    switch (item) {
        case SetupUnusableFuelLeft:
            MainMenu.OpenPage(PageOtherEngine);
            MainMenu.OpenPage(EngineGaugeConfig.twoTanks ? PageUnusableTankChoice : PageUnusableTotalTank);
            break;
        case SetupUnusableFuelRight:
            MainMenu.OpenPage(PageOtherEngine);
            MainMenu.OpenPage(PageUnusableTankChoice);
            break;
        case SetupKFactor: case SetupFlowAverage:
            MainMenu.OpenPage(base);
            MainMenu.OpenPage(PageFuelFlowSetting);
            break;
        case SetupQuantityAverage: MainMenu.OpenPage(SetupReturnPage ? SetupReturnPage : base); break;
        case SetupRpmPulses: case SetupRpmRatio: MainMenu.OpenPage(base); MainMenu.OpenPage(PageRpmSetting); break;
        case SetupRotorPulses: case SetupRotorRatio:
            MainMenu.OpenPage(base);
            MainMenu.OpenPage(PageRotorRpmSetting);
            break;
        default: MainMenu.OpenPage(base); break;
    }
}

void ResetSetupValueEditor() { OpenSetupItem = 0; }
