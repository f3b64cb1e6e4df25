/*
 * Edits the engine and supply gauge limits: ranges, normal values, warnings, alarms, minimums and
 * the demo RPM limit. The Quantities table maps each channel to how its value is shown and to the
 * page to reopen. FieldSpec picks the setting field and derives its bounds from the current
 * neighbouring limits. OpenLimitField clamps the value, opens the value editor and fills LimitEdit
 * and the module's open state. LimitEditor then steps the value in the digits of the shown unit
 * and stores the setting or reloads it on OK or Cancel. CloseLimitEditor rebuilds the pages. A
 * calibrated tank's range needs a yes or no prompt first, and confirming a change clears the
 * calibration.
 */
#include "limiteditors.h"

#include <libintl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "averdata.h"
#include "chandesc.h"
#include "configmanager.h"
#include "editors.h"
#include "infopages.h"
#include "initialsetting.h"
#include "keyboard.h"
#include "menu.h"
#include "overlays.h"
#include "refresh.h"
#include "refreshlinks.h"
#include "settingvars.h"
#include "setupeditors.h"
#include "shellstate.h"
#include "units.h"

// Marks table texts for the catalogues; they pass gettext where drawn.
#ifndef gettext_noop
#define gettext_noop(s) s
#endif

TLimitEdit LimitEdit = {};

int SupplyIndex(int channel) {
    // Voltage channels map to 0..2 and current channels to 3..5, for example echCurr2 gives 4;
    // this relies on each group's enumerators being consecutive.
    if (channel >= int{echVolt1} && channel <= int{echVolt3}) return channel - int{echVolt1};
    if (channel >= int{echCurr1} && channel <= int{echCurr3}) return channel - int{echCurr1} + 3;
    return -1;
}

namespace {

// How a quantity shows its stored value; steps are digits of the shown value.
enum TShowRule {
    ShowPlain,         // the stored value (rpm, tenths of V/A, mbar)
    ShowManifold,      // hPa: inHg tenths, mBar, torr
    ShowTemperature,   // whole C: F or C
    ShowPressure,      // oil (tenths of bar) and fuel (hundredths): psi, bar, kg/cm2
    ShowFuel,          // tenths of a litre: litres or gallons
    ShowThermo,        // tenths of C: whole F or whole C
};

struct TLimitQuantity {
    int channel;
    TShowRule rule;
    int pageA, pageB;   // pages reopened after PageEngineRangeLimits
    const char* name;   // title prefix
};

// Looked up by channel; a channel missing here cannot be edited, because QuantityOf returns null
// for it.
const TLimitQuantity Quantities[] = {
    {echRpmEng, ShowPlain, PageRpmLimits, 0, gettext_noop("RPM")},
    {echRpmAux, ShowPlain, PageRotorRpmLimits, 0, gettext_noop("Rotor RPM")},
    {echPressMap, ShowManifold, PageManifoldLimits, 0, gettext_noop("MAP")},
    {echTempOil, ShowTemperature, PageOilTemperatureLimits, 0, gettext_noop("Oil tmp")},
    {echPressOil, ShowPressure, PageOilPressureLimits, 0, gettext_noop("Oil press")},
    {echTempWater, ShowTemperature, PageWaterChtLimits, 0, gettext_noop("Wat tmp")},
    {echTempAux1, ShowTemperature, PageWaterAuxLimits, 0, gettext_noop("Aux1 tmp")},
    {echFuelLevel1, ShowFuel, PageLeftTankLimits, 0, gettext_noop("Left tnk")},
    {echFuelLevel2, ShowFuel, PageRightTankLimits, 0, gettext_noop("Right tnk")},
    {echPressFuel, ShowPressure, PageFuelPressureLimits, 0, gettext_noop("Fuel pres")},
    {echFuelFlow, ShowFuel, PageFuelFlowLimits, 0, gettext_noop("Fuel flow")},
    {echThermo0, ShowThermo, PageEgtLimits, 0, gettext_noop("EGT")},
    {echThermo1, ShowThermo, PageChtLimits, 0, gettext_noop("CHT")},
    {echVolt1, ShowPlain, PageVoltageLimits, 0, gettext_noop("Voltage")},
    {echVolt2, ShowPlain, PageVoltageLimits, 0, gettext_noop("Voltage")},
    {echVolt3, ShowPlain, PageVoltageLimits, 0, gettext_noop("Voltage")},
    {echCurr1, ShowPlain, PageCurrentLimits, 0, gettext_noop("Current")},
    {echCurr2, ShowPlain, PageCurrentLimits, 0, gettext_noop("Current")},
    {echCurr3, ShowPlain, PageCurrentLimits, 0, gettext_noop("Current")},
};

const TLimitQuantity* QuantityOf(int channel) {
    // Linear search; the first entry with the channel wins.
    for (const TLimitQuantity& q : Quantities)
        if (q.channel == channel) return &q;
    return nullptr;
}

struct TFieldSpec {
    // Points into the setting record, so edits change the setting in place until OK or Cancel.
    int32_t* value;
    // 64-bit so that the bounds can be compared before SatInt32 narrows them.
    int64_t lo, hi;
    const char* suffix;  // title after the quantity's name
    int kind;            // value-editor family
    // Nonzero swaps up and down in LimitEditor.
    int reversed;
    int unitPad;         // the unit text keeps its trailing blank (TValueEditorMark)
};

// Bounds from the neighbours for every (channel, field); false when unknown.
bool FieldSpec(int channel, int field, TFieldSpec* s) {
    auto set = [&](int32_t* v, int64_t lo, int64_t hi, const char* suffix, int kind, int reversed = 0,
                   int unitPad = 0) {
        *s = TFieldSpec{v, lo, hi, suffix, kind, reversed, unitPad};
        return true;
    };
    // Range, normal, warning and alarm in a chain; the minimums below the range.
    auto limitA = [&](TLimitA& l, int64_t top, int kind, bool minimums) -> bool {
        // The bounds chain normal <= warning <= alarm <= range, each bound read from the
        // neighbours' current values, so one field can never be moved past another.
        switch (field) {
            case LimitRange: return set(&l.range, 0, top, gettext_noop("range"), kind);
            case LimitNormal: return set(&l.normal, 0, l.warning, gettext_noop("norm"), kind);
            case LimitWarning: return set(&l.warning, l.normal, l.alarm, gettext_noop("max.W"), kind);
            case LimitAlarm: return set(&l.alarm, l.warning, l.range, gettext_noop("max.A"), kind);
            // Quantities without minimums return false here instead of editing a field they do not
            // use.
            case LimitWarningMin: return minimums && set(&l.warningMin, 0, l.range, gettext_noop("min.W"), kind);
            case LimitAlarmMin: return minimums && set(&l.alarmMin, 0, l.range, gettext_noop("min.A"), kind);
            default: return false;
        }
    };
    auto limitB3 = [&](TLimitB& l, int64_t top, int kind) -> bool {
        switch (field) {
            case LimitRange: return set(&l.range, 0, top, gettext_noop("range"), kind);
            case LimitWarning: return set(&l.warning, 0, l.alarm, gettext_noop("max.W"), kind);
            case LimitAlarm: return set(&l.alarm, l.warning, l.range, gettext_noop("max.A"), kind);
            default: return false;
        }
    };
    switch (channel) {
        case echRpmEng:
            if (field == LimitDemoRpm) return set(&DemoSetting.rpmLimit, 0, 20000, "", EdRpm);
            return limitA(LimitRpm, 20000, EdRpm, false);
        case echRpmAux: {
            TLimitA& l = LimitRotorRpm;
            switch (field) {
                case LimitRange: return set(&l.range, 0, 20000, gettext_noop("range"), EdRpm);
                case LimitWarning: return set(&l.warning, l.warningMin, l.alarm, gettext_noop("max.W"), EdRpm);
                case LimitAlarm: return set(&l.alarm, l.warning, l.range, gettext_noop("max.A"), EdRpm);
                case LimitWarningMin: return set(&l.warningMin, 0, l.warning, gettext_noop("min.W"), EdRpm);
                case LimitAlarmMin:
                    // The alarm minimum sits below the warning minimum, or below the warning when
                    // no warning minimum is set (0).
                    return set(&l.alarmMin, 0, l.warningMin ? l.warningMin : l.warning, gettext_noop("min.A"), EdRpm);
                default: return false;
            }
        }
        case echPressMap: {
            TLimitA& l = LimitMap;
            switch (field) {
                case LimitRange: return set(&l.range, 0, 1860, gettext_noop("range"), EdManifold);
                case LimitWarning: return set(&l.warning, l.warningMin, l.range, gettext_noop("max.W"), EdManifold);
                // The warning minimum has a fixed floor above 0, unlike the other limits.
                case LimitWarningMin: return set(&l.warningMin, 350, l.warning, gettext_noop("min.W"), EdManifold);
                default: return false;
            }
        }
        case echTempOil: return limitA(LimitOilTemp, 800, EdOilTemp, true);
        case echPressOil: return limitA(LimitOilPress, 2000, EdOilPressure, true);
        case echTempWater: return limitA(LimitWaterCht, 400, EdWaterTemp, false);
        case echTempAux1: return limitA(LimitWaterAux, 400, EdWaterTemp, false);
        case echFuelLevel1:
        case echFuelLevel2: {
            TLimitB& l = channel == echFuelLevel1 ? LimitTankLeft : LimitTankRight;
            if (field == LimitRange) return set(&l.range, 0, 10000, gettext_noop("range"), EdTankQuantity);
            // Tanks take only a range and a low alarm.
            if (field == LimitAlarmMin) return set(&l.alarmMin, 0, l.range, gettext_noop("min.A"), EdTankQuantity);
            return false;
        }
        case echPressFuel: {
            TLimitB& l = LimitFuelPress;
            switch (field) {
                case LimitRange: return set(&l.range, 0, 2000, gettext_noop("range"), EdFuelPressure);
                case LimitAlarmMin: return set(&l.alarmMin, 0, l.warningMin, gettext_noop("min.A"), EdFuelPressure);
                // The last argument sets unitPad, so these two titles keep the unit's trailing
                // blank.
                case LimitWarningMin: return set(&l.warningMin, l.alarmMin, l.warning, gettext_noop("min.W"), EdFuelPressure, 0, 1);
                case LimitWarning: return set(&l.warning, l.warningMin, l.alarm, gettext_noop("max.W"), EdFuelPressure, 0, 1);
                case LimitAlarm: return set(&l.alarm, l.warning, l.range, gettext_noop("max.A"), EdFuelPressure);
                default: return false;
            }
        }
        case echFuelFlow: {
            TLimitB& l = LimitFuelFlow;
            if (field == LimitRange) return set(&l.range, 0, 10000, gettext_noop("range"), EdFuelFlow);
            if (field == LimitAlarm) return set(&l.alarm, 0, l.range, gettext_noop("max.A"), EdFuelFlow);
            return false;
        }
        // EGT and CHT take only a range, warning and alarm, with different tops.
        case echThermo0: return limitB3(LimitEgt, 50000, EdThermo);
        case echThermo1: return limitB3(LimitCht, 10000, EdThermo);
        default: break;
    }
    const int i = SupplyIndex(channel);
    if (i < 0) return false;
    TLimitRecord& l = SupplyLimit[i];
    const bool current = i >= 3;
    switch (field) {
        // Supplies: voltage tops out at 400 and current at 500, in tenths.
        case LimitRange: return set(&l.range, 0, current ? 500 : 400, gettext_noop("range"), EdCustomUnit);
        // The warning's lower bound never drops below 0, even when a current's warning minimum is
        // negative.
        case LimitWarning: return set(&l.warning, std::max(l.warningMin, 0), l.alarm, gettext_noop("max.W"), EdCustomUnit);
        case LimitAlarm: return set(&l.alarm, l.warning, l.range, gettext_noop("max.A"), EdCustomUnit);
        case LimitWarningMin:
            // A current's minimums run below zero (-500..0) and are reversed, so up moves them
            // further from zero.
            return current ? set(&l.warningMin, -500, 0, gettext_noop("min.W"), EdCustomUnit, 1)
                           : set(&l.warningMin, l.alarmMin, l.warning, gettext_noop("min.W"), EdCustomUnit);
        case LimitAlarmMin:
            return current ? set(&l.alarmMin, -500, l.warningMin, gettext_noop("min.A"), EdCustomUnit, 1)
                           : set(&l.alarmMin, 0, l.warningMin, gettext_noop("min.A"), EdCustomUnit);
        default: return false;
    }
}

// ---- shown units: stored value <-> shown value, and the shown step of the cursor ----

// The scale of the quantity in the selected unit; identity when the unit shows the
// stored value. scale: the shown step of cursor 0 in shown units.
TUnitRatio ShownScale(TShowRule rule, int64_t* scale) {
    *scale = 1;
    const TUnitsSetting& u = UnitsSetting;
    switch (rule) {
        case ShowManifold:
            if (u.manifoldPress == UnitInHg) return TenthInHgPerMbar;
            if (u.manifoldPress == UnitTorr) return TorrPerMbar;
            return {1, 1};
        case ShowTemperature:
            if (u.temperature == UnitFahrenheit) return FahrenheitPerCelsius;
            return {1, 1};
        case ShowPressure:
            if (u.enginePress == UnitPsi) return PsiPerTenthBar;
            if (u.enginePress == UnitKpCm2) return KpCm2PerBar;
            return {1, 1};
        case ShowFuel:
            // Gallons use a ratio built from GallonsToLitres over 1000.
            if (u.fuel == UnitUsGallon || u.fuel == UnitUkGallon) return {1000, GallonsToLitres(u.fuel, 1000), 0};
            return {1, 1};
        case ShowThermo:
            if (u.temperature == UnitFahrenheit) return FahrenheitPerTenthCelsius;
            *scale = 10;  // whole degrees on tenths
            return {1, 1};
        default: return {1, 1};
    }
}

// One digit step of the shown value, back into the stored unit; a stored unit coarser
// than the shown digit moves by one stored unit so that a step never stalls.
int32_t LimitStepValue(TShowRule rule, int32_t value, int cursor, int up) {
    int64_t scale = 1;
    const TUnitRatio s = ShownScale(rule, &scale);
    // The step is scale x 10^cursor in shown units: with ShowThermo in Celsius, cursor 1 gives 100
    // stored tenths, so 8505 becomes 8605.
    const int64_t step = scale * Pow10(cursor);
    const int64_t shown = ShownFromStored(s, value);
    int64_t v = StoredFromShown(s, up ? shown + step : shown - step);
    // When the conversion rounds back to the same stored value, the value moves by one stored unit
    // instead, so a press always changes something.
    if (v == value) v += up ? 1 : -1;
    // SatInt32 keeps the result in int32 range; the caller checks the bounds.
    return SatInt32(v);
}

// The open editor's state; OpenQuantity null means no limit editor is open.
const TLimitQuantity* OpenQuantity = nullptr;
TFieldSpec OpenSpec = {};
int TankPromptChannel = 0, TankPromptField = 0;
// The tank range at open, compared on OK to decide whether the calibration is lost.
int32_t TankRangeBefore = 0;
char SupplyUnit[4] = "";

void CloseLimitEditor() {
    // Uses OpenSpec before the state is cleared, so the right mark closes.
    ValueEditorMarks[OpenSpec.kind].open = 0;
    // Saved before OpenQuantity is cleared, because it is needed for the page reopen below.
    const TLimitQuantity* q = OpenQuantity;
    LimitEdit = {};
    OpenQuantity = nullptr;
    CloseEditor(0);
    RangeLimitsShown = 1;
    InitialSetting();
    // The range-limits page opens first, then the quantity's own page on top of it, then the menu
    // is shown.
    MainMenu.OpenPage(PageEngineRangeLimits);
    if (q && q->pageA) MainMenu.OpenPage(q->pageA);
    MainMenu.Show(1);
}

// The tank record keeps the calibration: only a changed range needs a new one.
void TankRangeStored(int channel, int field) {
    if (field != LimitRange) return;
    const int tank = channel == echFuelLevel1 ? 0 : 1;
    const TLimitB& l = tank == 0 ? LimitTankLeft : LimitTankRight;
    // A range saved unchanged keeps the calibration, and an uncalibrated tank needs no store.
    if (l.range != TankRangeBefore && TankSetting[tank].calibrated) {
        TankSetting[tank].calibrated = 0;
        SetSS(SsTank, static_cast<uint16_t>(tank));
    }
}

int OpenLimitField(int channel, int field) {
    TFieldSpec s;
    const TLimitQuantity* q = QuantityOf(channel);
    if (!q || !FieldSpec(channel, field, &s)) return -1;
    // Worked case: warning 300 with alarm 250 would give lo 300 and hi 250, so hi becomes 300 and
    // the value is fixed at 300.
    if (s.hi < s.lo) s.hi = s.lo;  // neighbours out of order never invert the range
    const int32_t lo = SatInt32(s.lo), hi = SatInt32(s.hi);
    *s.value = std::clamp(*s.value, lo, hi);
    const bool demo = channel == echRpmEng && field == LimitDemoRpm;
    // The demo RPM limit gets its own handler, which steps with the default rule and returns to
    // the demo page.
    OpenEditor(lo, hi, s.value, demo ? DemoRpmLimitEditor : LimitEditor, EditorCmdDown, 0);
    OpenQuantity = q;
    OpenSpec = s;
    LimitEdit = {channel, field, s.value, lo, hi, s.reversed};
    // Captured only for a tank range, for TankRangeStored on OK.
    if ((q->channel == echFuelLevel1 || q->channel == echFuelLevel2) && field == LimitRange) TankRangeBefore = *s.value;
    static char title[48];
    const int supply = SupplyIndex(channel);
    if (demo) {
        MarkValueEditor(EdRpm, s.value, gettext_noop("Limit RPM"));
        DemoBoxShown = 1;
        return 0;
    }
    if (supply >= 0) {
        // Supply titles number the channel within its group and use the translated name and
        // suffix.
        snprintf(EditorTitle, EditorTitleSize, "%s %d %s", gettext(q->name), supply % 3 + 1, gettext(s.suffix));
        snprintf(SupplyUnit, sizeof SupplyUnit, "%s", supply >= 3 ? "A" : "V");
        MarkValueEditor(EdCustomUnit, s.value, nullptr, SupplyUnit);
    } else {
        const bool left = channel == echFuelLevel1;
        // With a single tank, the left tank is titled as the total.
        const char* name = left && !EngineGaugeConfig.twoTanks ? gettext_noop("Total tnk") : q->name;
        if (channel == echTempAux1 && field == LimitNormal) name = gettext_noop("Aux1 tmp ");  // the catalogue's own spelling
        snprintf(title, sizeof title, "%s %s", name, s.suffix);
        MarkValueEditor(s.kind, s.value, title);
        // Set after MarkValueEditor, so the mark keeps this quantity's padding.
        ValueEditorMarks[s.kind].unitPad = s.unitPad;
    }
    RangeLimitsShown = 1;
    return 0;
}

void TankPromptAnswer(int32_t yes) {
    // Read before being cleared, because opening the field below needs them.
    const int channel = TankPromptChannel, field = TankPromptField;
    TankPromptChannel = 0;
    Keyboard.Clear();
    CloseMessageBox();
    if (yes) {
        OpenLimitField(channel, field);
        return;
    }
    // On no, the editor closes and the range-limits page opens without editing.
    CloseEditor(0);
    RangeLimitsShown = 1;
    MainMenu.OpenPage(PageEngineRangeLimits);
}

}  // namespace

// The same bounds as OpenLimitField, including the hi < lo fix, but nothing is clamped or opened;
// value may be null.
int LimitFieldBounds(int channel, int field, int32_t* minimum, int32_t* maximum, int32_t** value) {
    TFieldSpec s;
    if (!QuantityOf(channel) || !FieldSpec(channel, field, &s)) return -1;
    if (s.hi < s.lo) s.hi = s.lo;
    *minimum = SatInt32(s.lo);
    *maximum = SatInt32(s.hi);
    if (value) *value = s.value;
    return 0;
}

int LimitEditorOpen(int channel, int field) {
    // Only a calibrated tank's range asks first; every other field opens directly.
    const bool tankRange = (channel == echFuelLevel1 || channel == echFuelLevel2) && field == LimitRange;
    if (tankRange && TankSetting[channel == echFuelLevel1 ? 0 : 1].calibrated) {
        TFieldSpec s;
        // An invalid field fails with -1 before any prompt appears.
        if (!FieldSpec(channel, field, &s)) return -1;
        GuiMessageBox(gettext("After tank capacity change you have to recalibrate fuel tank, do you want to continue?"),
                      1, KeySoft3, LabelYes, TankPromptAnswer, 1);
        TankPromptChannel = channel;
        TankPromptField = field;
        Keyboard.Bind(KeySoft4, LabelNo, TankPromptAnswer, 0);
        // 1 means a prompt is pending and the editor is not open yet.
        return 1;
    }
    return OpenLimitField(channel, field);
}

void LimitEditor(int32_t command) {
    // Commands arriving when no limit field is open are dropped.
    if (!OpenQuantity || !LimitEdit.value) return;
    switch (command) {
        case EditorCmdOpen: RangeLimitsShown = 1; return;
        case EditorCmdDown:
        case EditorCmdUp: {
            int up = command == EditorCmdUp;
            if (LimitEdit.reversed) up = !up;
            const int32_t v = *LimitEdit.value;
            const int32_t next = LimitStepValue(OpenQuantity->rule, v, Editor.cursor, up);
            // A step that would leave the bounds changes nothing; instead the cursor drops one
            // digit so the next press tries a finer step. Near the maximum, cursor 2 (step 100)
            // falls back to cursor 1. At cursor 0 the press is ignored.
            if (next >= LimitEdit.minimum && next <= LimitEdit.maximum)
                *LimitEdit.value = next;
            else if (Editor.cursor > 0)
                --Editor.cursor;
            return;
        }
        case EditorCmdCancel: GetSS(SsLimit, static_cast<uint16_t>(OpenQuantity->channel)); break;
        case EditorCmdOk:
            SetSS(SsLimit, static_cast<uint16_t>(OpenQuantity->channel));
            // After SetSS, a changed tank range also clears that tank's calibration.
            if (OpenQuantity->channel == echFuelLevel1 || OpenQuantity->channel == echFuelLevel2)
                TankRangeStored(OpenQuantity->channel, LimitEdit.field);
            break;
        default: return;
    }
    CloseLimitEditor();
}

void DemoRpmLimitEditor(int32_t command) {
    switch (command) {
        case EditorCmdDown:
        // Steps use the editor's default rule and not the shown-unit digits.
        case EditorCmdUp: EditorDefaultStep(EditorKnobRule(command)); return;
        case EditorCmdCancel: GetSS(SsDemo, 0); break;
        case EditorCmdOk: SetSS(SsDemo, 0); break;
        default: return;
    }
    ValueEditorMarks[EdRpm].open = 0;
    LimitEdit = {};
    OpenQuantity = nullptr;
    CloseEditor(0);
    DemoBoxShown = 1;
    // Returns to the demo page instead of the range limits.
    MainMenu.OpenPage(PageDemoMode);
}

// Exposes the fuel digit stepping for other editors, with the selected fuel unit applied.
int32_t FuelQuantityStep(int32_t tenthsLitres, int cursor, int up) { return LimitStepValue(ShowFuel, tenthsLitres, cursor, up); }

// Clears the open state and any pending tank prompt without closing the editor or changing pages.
void ResetLimitEditor() {
    LimitEdit = {};
    OpenQuantity = nullptr;
    TankPromptChannel = TankPromptField = 0;
}
