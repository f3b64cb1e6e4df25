// The engine-related setup information pages (range and limits, sensors, air-temperature
// sensors, thermocouples, aircraft) and the fuel-pressure zero calibration.
#include <libintl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "chandesc.h"
#include "configmanager.h"
#include "hkutils.h"
#include "infopage_build.h"
#include "infopages.h"
#include "keyboard.h"
#include "menu.h"
#include "menuaction.h"
#include "overlays.h"
#include "refreshlinks.h"
#include "settingvars.h"
#include "shellstate.h"
#include "units.h"

// Marks table texts for the catalogues; they pass gettext where drawn.
#ifndef gettext_noop
#define gettext_noop(s) s
#endif

// ---- range and limits ----

namespace {

// Left edges of the six value columns, indexed by the enum below. Each column is 60 px wide, as
// the rectangles drawn in BuildRangeLimitsPage show, and its values are right-aligned at the edge
// plus 55.
constexpr int RangeColumnX[6] = {185, 255, 325, 395, 465, 535};
enum { ColRange, ColMinAlarm, ColMinWarn, ColNorm, ColWarn, ColAlarm };
// Fill colour of the Norm header cell, used where the other headers use the warning and alert
// colours.
constexpr uint32_t NormGreen = 0x00C800;  // RGB(0, 200, 0)

// One row: the label and up to six values (null: the cell stays empty).
struct TLimitRow {
    // Each non-null cell points into the matching text buffer. A null cell is skipped when the row
    // is drawn, so a value that is not shown leaves its column blank.
    const char* cells[6];
    char text[6][24];
    // Copies the value into the row's own buffer, truncating it to 23 characters, and points the
    // cell at that copy.
    void Set(int col, const char* value) {
        snprintf(text[col], sizeof text[col], "%s", value);
        cells[col] = text[col];
    }
};

using TConvert = void (*)(char* out, size_t size, int32_t v);

void Plain(char* out, size_t size, int32_t v) { snprintf(out, size, "%d", static_cast<int>(v)); }
// Shows a value held in tenths with one decimal place.
void Tenths(char* out, size_t size, int32_t v) { FormatFixedSigned(out, size, v, 1); }

// (|v| x mul + add) / div with the sign of v: a negative limit converts like its mirror.
int64_t MirrorDiv(int64_t v, int64_t mul, int64_t add, int64_t div) {
    // Works on the magnitude and then restores the sign, so rounding is symmetric. For example,
    // RoundAway(-25, 10) gives (25 + 5) / 10 = 3, then -3.
    const int64_t q = ((v < 0 ? -v : v) * mul + add) / div;
    return v < 0 ? -q : q;
}
// Rounds a value of (scale x the shown unit) to whole shown units, halves away from zero.
int64_t RoundAway(int64_t v, int64_t scale) { return MirrorDiv(v, 1, scale / 2, scale); }
// Tenths of a bar (or hundredths) into tenths (or hundredths) of a kg/cm2.
int64_t BarToKg(int64_t v) { return PressureSettingRounded(UnitKpCm2, v); }

// The inHg value from ConvertManifoldSetting is rounded by RoundAway at scale 10, halves away from
// zero, and shown with one decimal.
void MapInHg(char* out, size_t size, int32_t v) {  // mbar
    const int64_t hundredths = ConvertManifoldSetting(UnitInHg, v);
    FormatFixedSigned(out, size, RoundAway(hundredths, 10), 1);
}
void MapTorr(char* out, size_t size, int32_t v) {
    snprintf(out, size, "%lld", static_cast<long long>(ConvertManifoldSetting(UnitTorr, v)));
}
// Oil pressure in psi is shown as a whole number. Bar uses Tenths and kg/cm2 uses OilKg with one
// decimal.
void OilPsi(char* out, size_t size, int32_t v) {  // tenths of a bar
    snprintf(out, size, "%lld", static_cast<long long>(PressureSettingRounded(UnitPsi, v)));
}
void OilKg(char* out, size_t size, int32_t v) {
    FormatFixedSigned(out, size, BarToKg(v), 1);
}
// Fuel pressure is held in hundredths of a bar. Psi is shown with one decimal, while bar and
// kg/cm2 are shown with two.
void FuelPsi(char* out, size_t size, int32_t v) {  // hundredths of a bar
    FormatFixedSigned(out, size, PressureSettingRounded(UnitPsi, v), 1);
}
void FuelBar(char* out, size_t size, int32_t v) { FormatFixedSigned(out, size, v, 2); }
void FuelKg(char* out, size_t size, int32_t v) {
    FormatFixedSigned(out, size, BarToKg(v), 2);
}
void TempF(char* out, size_t size, int32_t v) {
    snprintf(out, size, "%lld", static_cast<long long>(ConvertTemperature(UnitFahrenheit, v)));
}
// Divides by 10, truncating toward zero: 8547 gives 854 and -15 gives -1.
void ThermoC(char* out, size_t size, int32_t v) { snprintf(out, size, "%d", static_cast<int>(v / 10)); }
void ThermoF(char* out, size_t size, int32_t v) {
    snprintf(out, size, "%lld", static_cast<long long>(FahrenheitFromTenthC(v)));
}
// Converts a quantity into the fuel unit selected at draw time and shows it with one decimal.
void Fuel(char* out, size_t size, int32_t v) {
    FormatFixedSigned(out, size, ConvertFuelQuantity(UnitsSetting.fuel, v), 1);
}

// Places row k at y = 35 + 20k. Row 1 therefore lands at 55, just below the 40 px header that
// starts at 15.
struct TRowBuilder {
    TInfoPage* page;
    int labelX;
    // The quantity is translated here, but the unit text is drawn exactly as passed in. Only
    // non-null cells are added.
    void Row(int k, const char* quantity, const char* unit, const TLimitRow& row) {
        const int y = 35 + 20 * k;
        PageAddF(page, labelX, y, PageAlignLeft, "%s (%s):", gettext(quantity), unit);
        for (int c = 0; c < 6; ++c)
            if (row.cells[c]) PageAdd(page, RangeColumnX[c] + 55, y, row.cells[c], PageAlignRight);
    }
};

// Cells of a row by which values it shows; minima marked "if set" only when non-zero.
struct TCell {
    // Column index from the column enum.
    int col;
    // Raw stored value, before unit conversion.
    int32_t value;
    // When true, a zero value counts as unset and its cell stays empty.
    bool ifSet;
};
// Builds a row from the listed cells. Columns that are not listed stay null. If a column were
// listed twice, the later entry would overwrite the earlier one.
TLimitRow Cells(std::initializer_list<TCell> cells, TConvert convert, bool fahrenheitMin = false) {
    TLimitRow row{};
    for (const TCell& c : cells) {
        // Zero means "not set" only for cells flagged ifSet. Other zeros are shown as 0.
        if (c.ifSet && c.value == 0) continue;
        char text[24];
        // Conversion happens before the Fahrenheit check, because a Celsius minimum that is
        // non-zero can still come out as "0" after conversion.
        convert(text, sizeof text, c.value);
        // A Fahrenheit minimum that comes out as 0 is not shown.
        if (fahrenheitMin && (c.col == ColMinAlarm || c.col == ColMinWarn) && strcmp(text, "0") == 0) continue;
        // Only reached when the cell passed both the unset check and the Fahrenheit check.
        row.Set(c.col, text);
    }
    return row;
}

// With minima, the row covers all six columns, and zero minimums stay empty. The Fahrenheit flag
// only matters in that case.
TLimitRow LimitARow(const TLimitA& l, TConvert convert, bool minima, bool fahrenheit = false) {
    if (minima)
        return Cells({{ColRange, l.range, false}, {ColMinAlarm, l.alarmMin, true}, {ColMinWarn, l.warningMin, true},
                      {ColNorm, l.normal, false}, {ColWarn, l.warning, false}, {ColAlarm, l.alarm, false}},
                     convert, fahrenheit);
    // Without minima, both Min columns stay empty and no Fahrenheit check is applied.
    return Cells({{ColRange, l.range, false}, {ColNorm, l.normal, false}, {ColWarn, l.warning, false},
                  {ColAlarm, l.alarm, false}},
                 convert);
}

}  // namespace

// Builds the table: six coloured two-line column headers outlined down to the last row, then rows
// 1..19. Rows 2, 4 and 10 are left out when their pressure unit index is outside 0..2.
void BuildRangeLimitsPage(TInfoPage* page) {
    const TUnitsSetting& u = UnitsSetting;
    PageBegin(page, 5, 0, 610, 450);
    struct THead {
        const char* top;
        const char* bottom;
        uint32_t colour;
        uint32_t ink;
    };
    const THead heads[6] = {{gettext_noop("Range "), nullptr, 0x000000, WhiteColour},
                            {gettext_noop("Min"), gettext_noop("Alarm"), AlertColour, 0x000000},
                            {gettext_noop("Min"), gettext_noop("Warn"), WarningColour, 0x000000},
                            {gettext_noop("Norm"), nullptr, NormGreen, 0x000000},
                            {gettext_noop("Warn"), nullptr, WarningColour, 0x000000},
                            {gettext_noop("Alarm"), nullptr, AlertColour, 0x000000}};
    // The columns close under the last row ("Current 3", row 19, 20 px high), not
    // through it.
    const int bottom = std::min(35 + 20 * 20 + 5, page->y + page->h - 2);
    for (int c = 0; c < 6; ++c) {
        const int x = RangeColumnX[c];
        // Header fill is 40 px high, covering the two header text lines at y 15 and 35.
        PageRect(page, x, 15, 60, 40, heads[c].colour, true);
        // Unfilled outline of the whole column, from the header down to the computed bottom.
        PageRect(page, x, 15, 60, bottom - 15, PageTextColour, false);
        for (int line = 0; line < 2; ++line) {
            const char* text = line ? heads[c].bottom : heads[c].top;
            if (!text) continue;
            // Ink and paper are set only when PageAdd returns an entry, so the header text sits on
            // its own cell colour.
            if (TPageText* t = PageAdd(page, x + 5, 15 + 20 * line, gettext(text))) {
                t->ink = heads[c].ink;
                t->paper = heads[c].colour;
            }
        }
    }
    // Russian labels start 10 px further left than all other languages.
    TRowBuilder b{page, LanguageId == LanguageRussian ? 15 : 25};

    // RPM uses the four-column layout: range, normal, warning and alarm.
    b.Row(1, gettext_noop("RPM"), gettext("rpm"), LimitARow(LimitRpm, Plain, false));
    // MAP: mbar.
    static const TConvert MapConv[3] = {MapInHg, Plain, MapTorr};
    // MapConv is indexed by the unit: 0 gives inHg, 1 gives plain mbar and 2 gives torr.
    // Out-of-range units skip the row, so the array is never read out of bounds.
    if (u.manifoldPress >= 0 && u.manifoldPress <= 2) {
        const TLimitA& l = LimitMap;
        // MAP shows only range, minimum warning and warning. Its minimum warning is shown even
        // when it is zero.
        b.Row(2, gettext_noop("MAP"), PickText(u.manifoldPress, {"inHg", "mBar", "torr"}),
              Cells({{ColRange, l.range, false}, {ColMinWarn, l.warningMin, false}, {ColWarn, l.warning, false}},
                    MapConv[u.manifoldPress]));
    }
    {
        const TLimitA& l = LimitRotorRpm;
        // Rotor RPM has no Norm column, and its minimums appear only when non-zero.
        b.Row(3, gettext_noop("Rotor RPM"), gettext("rpm"),
              Cells({{ColRange, l.range, false}, {ColMinAlarm, l.alarmMin, true}, {ColMinWarn, l.warningMin, true},
                     {ColWarn, l.warning, false}, {ColAlarm, l.alarm, false}},
                    Plain));
    }
    // Same index order as the unit labels: psi, bar, kg/cm2.
    static const TConvert OilConv[3] = {OilPsi, Tenths, OilKg};
    if (u.enginePress >= 0 && u.enginePress <= 2)
        b.Row(4, gettext_noop("Oil Press"), PickText(u.enginePress, {"psi", "bar", "kg/cm2"}),
              LimitARow(LimitOilPress, OilConv[u.enginePress], true));
    // The Fahrenheit flag is passed only to the oil temperature row, the only temperature row here
    // built with minima.
    const bool f = u.temperature == UnitFahrenheit;
    const char* tempUnit = PickText(u.temperature, {gettext_noop("\xB0") gettext_noop("F"), gettext_noop("\xB0") gettext_noop("C")});
    // Celsius limits are shown as stored. Fahrenheit goes through ConvertTemperature.
    const TConvert tempConv = f ? TempF : Plain;
    b.Row(5, gettext_noop("Oil Temp"), tempUnit, LimitARow(LimitOilTemp, tempConv, true, f));
    b.Row(6, gettext_noop("Water CHT"), tempUnit, LimitARow(LimitWaterCht, tempConv, false));
    b.Row(7, gettext_noop("Water Aux"), tempUnit, LimitARow(LimitWaterAux, tempConv, false));

    // Any fuel unit other than litres is labelled as gallons.
    const char* fuelUnit = u.fuel == UnitLitre ? gettext("l") : gettext("gal");
    // Tank rows show the range and the minimum alarm, and a zero minimum is shown as 0 rather than
    // left empty.
    b.Row(8, gettext_noop("Left/Total tank"), fuelUnit,
          Cells({{ColRange, LimitTankLeft.range, false}, {ColMinAlarm, LimitTankLeft.alarmMin, false}}, Fuel));
    b.Row(9, gettext_noop("Right tank"), fuelUnit,
          Cells({{ColRange, LimitTankRight.range, false}, {ColMinAlarm, LimitTankRight.alarmMin, false}}, Fuel));
    // Indexed by the engine-pressure unit, in the same order as OilConv.
    static const TConvert FuelPressConv[3] = {FuelPsi, FuelBar, FuelKg};
    if (u.enginePress >= 0 && u.enginePress <= 2) {
        const TLimitB& l = LimitFuelPress;
        b.Row(10, gettext_noop("Fuel Press"), PickText(u.enginePress, {"psi", "bar", "kg/cm2"}),
              Cells({{ColRange, l.range, false}, {ColMinAlarm, l.alarmMin, false}, {ColMinWarn, l.warningMin, false},
                     {ColWarn, l.warning, false}, {ColAlarm, l.alarm, false}},
                    FuelPressConv[u.enginePress]));
    }
    // Fuel flow shows only its range and its alarm, converted like a fuel quantity.
    b.Row(11, gettext_noop("Fuel flow"), u.fuel == UnitLitre ? gettext("l/h") : gettext("gal/h"),
          Cells({{ColRange, LimitFuelFlow.range, false}, {ColAlarm, LimitFuelFlow.alarm, false}}, Fuel));
    // EGT and CHT use the thermocouple converters, which are separate from the liquid-temperature
    // ones.
    const TConvert thermo = f ? ThermoF : ThermoC;
    b.Row(12, gettext_noop("EGT"), tempUnit,
          Cells({{ColRange, LimitEgt.range, false}, {ColWarn, LimitEgt.warning, false}, {ColAlarm, LimitEgt.alarm, false}},
                thermo));
    b.Row(13, gettext_noop("CHT"), tempUnit,
          Cells({{ColRange, LimitCht.range, false}, {ColWarn, LimitCht.warning, false}, {ColAlarm, LimitCht.alarm, false}},
                thermo));
    // Labels alternate between voltage and current, so even indices are volts and odd indices are
    // currents.
    static const char* const Supply[6] = {gettext_noop("Voltage 1"), gettext_noop("Current 1"), gettext_noop("Voltage 2"), gettext_noop("Current 2"), gettext_noop("Voltage 3"), gettext_noop("Current 3")};
    for (int i = 0; i < 6; ++i) {
        // SupplyLimit holds the volts first (0x900..0x902), then the currents (0xA03..0xA05).
        const bool current = i % 2 == 1;
        // For example, i = 1 reads SupplyLimit[3] (Current 1), i = 4 reads SupplyLimit[2] (Voltage
        // 3) and i = 5 reads SupplyLimit[5].
        const TLimitRecord& l = SupplyLimit[(current ? 3 : 0) + i / 2];
        // Supply rows take rows 14..19. All their values are tenths shown with one decimal, and
        // their minimums are shown only when non-zero.
        b.Row(14 + i, Supply[i], current ? gettext("A") : gettext("V"),
              Cells({{ColRange, l.range, false}, {ColMinAlarm, l.alarmMin, true}, {ColMinWarn, l.warningMin, true},
                     {ColWarn, l.warning, false}, {ColAlarm, l.alarm, false}},
                    Tenths));
    }
}

void DrawRangeLimitsPage(FGDrawBuffer* window, int fillOp, int textOp, uint32_t fillColour) {
    // Builds and paints the page only while RangeLimitsShown is non-zero.
    if (RangeLimitsShown) DrawPlainPage(window, BuildRangeLimitsPage, fillOp, textOp, fillColour);
}

// ---- sensors ----

namespace {

// Any non-zero flag counts as used.
const char* Used(int32_t used) { return used ? gettext("used") : gettext("not used"); }

// The type name of a sensor from its catalogue list, or "not used".
const char* TypeOrUnused(int32_t used, int32_t listKey, int32_t typeIndex) {
    // An unused sensor shows "not used" without looking up its type name.
    if (!used) return gettext("not used");
    return SensorTypeName(listKey, typeIndex, ConfigManager.GetDeviceType());
}

// Catalogue lists: the air temperatures share 0x601, the liquid temperatures 0x603.
constexpr int32_t ListAirTemp = echTempOAT, ListLiquidTemp = echTempOil, ListMap = echPressMap, ListOilPress = echPressOil,
                  ListFuelPress = echPressFuel, ListTank = echInternalFuelLev1Raw, ListExhaust = echThermo1, ListHead = echThermo0;

}  // namespace

// Lays out two columns of sensor lines. Each column restarts at y = 110 and moves down 20 px per
// line.
void BuildSensorsPage(TInfoPage* page) {
    const TEngineGaugeConfig& g = EngineGaugeConfig;
    PageBegin(page, -15, 90, 640, 260);
    int y = 110;
    auto left = [&](const char* label, const char* value) {
        PageAdd(page, 5, y, gettext(label));
        PageAdd(page, 125, y, value);
        y += 20;
    };
    left(gettext_noop("RPM:"), Used(g.rpmUsed));
    left(gettext_noop("MAP:"), TypeOrUnused(g.mapUsed, ListMap, g.mapType));
    left(gettext_noop("Rotor RPM:"), Used(g.rotorRpmUsed));
    left(gettext_noop("Oil press:"), TypeOrUnused(g.oilPressUsed, ListOilPress, g.oilPressType));
    left(gettext_noop("Oil temp:"), TypeOrUnused(g.oilTempUsed, ListLiquidTemp, g.oilTempType));
    left(gettext_noop("Water CHT:"), TypeOrUnused(g.waterChtUsed, ListLiquidTemp, g.waterChtType));
    left(gettext_noop("Water Aux:"), TypeOrUnused(g.waterAuxUsed, ListLiquidTemp, g.waterAuxType));
    // Two tanks relabel the first line as "Left tank". The right tank reuses the same tankUsed
    // flag, with its own type.
    left(g.twoTanks ? gettext_noop("Left tank:") : gettext_noop("Total tank:"), TypeOrUnused(g.tankUsed, ListTank, g.tankType));
    if (g.twoTanks) left(gettext_noop("Right tank:"), TypeOrUnused(g.tankUsed, ListTank, g.rightTankType));
    left(gettext_noop("Fuel press:"), TypeOrUnused(g.fuelPressUsed, ListFuelPress, g.fuelPressType));
    left(gettext_noop("Fuel flow:"), Used(g.fuelFlowUsed));

    y = 110;
    auto right = [&](const char* label, const char* value) {
        PageAdd(page, 265, y, gettext(label));
        PageAdd(page, 385, y, value);
        y += 20;
    };
    char text[PageTextSize];
    // Cylinder count shown as, for example, "4x" for both the EGT and CHT thermocouples.
    snprintf(text, sizeof text, gettext_noop("%dx"), static_cast<int>(g.cylinders));
    right(gettext_noop("EGT, CHT:"), text);
    right(gettext_noop("IAT:"), TypeOrUnused(g.iatUsed, ListAirTemp, g.iatType));
    right(gettext_noop("OAT:"), TypeOrUnused(g.oatUsed, ListAirTemp, g.oatType));
    // Volts come first, then currents, matching the order of SupplyNameSetting and Labels.
    static const int Channels[6] = {echVolt1, echVolt2, echVolt3, echCurr1, echCurr2, echCurr3};
    static const char* const Labels[6] = {gettext_noop("Voltage 1:"), gettext_noop("Voltage 2:"), gettext_noop("Voltage 3:"),
                                          gettext_noop("Current 1:"), gettext_noop("Current 2:"), gettext_noop("Current 3:")};
    for (int i = 0; i < 6; ++i) {
        const TSupplyNameSetting& own = SupplyNameSetting[i];
        // The stored name is a fixed-size field that may fill it completely. It is copied into a
        // buffer one byte longer so it always ends in a terminator.
        char name[sizeof own.name + 1];
        memcpy(name, own.name, sizeof own.name);
        name[sizeof own.name] = '\0';
        // Each mask holds one bit per channel. For example, i = 4 (Current 2) tests bit 1 of
        // currentsMask.
        const int32_t mask = i < 3 ? g.voltsMask : g.currentsMask;
        // Bit 0 of flags selects the user's own name. Otherwise the channel's built-in name is
        // shown.
        snprintf(text, sizeof text, "\"%s\", %s", (own.flags & 1) ? name : SupplyChannelName(Channels[i]),
                 Used(mask & (1 << (i % 3))));
        right(Labels[i], text);
    }
}

// Small box listing the intake, outside and auxiliary temperature sensors under a "Sensors" title.
void BuildAirTempSensorsPage(TInfoPage* page) {
    const TEngineGaugeConfig& g = EngineGaugeConfig;
    PageBegin(page, 160, 155, 290, 130);
    PageTitle(page, gettext("Sensors"), 165);
    // AUXT is the auxiliary liquid-temperature input (the water aux sensor).
    const char* labels[3] = {gettext_noop("IAT:"), gettext_noop("OAT:"), gettext_noop("AUXT:")};
    const char* values[3] = {TypeOrUnused(g.iatUsed, ListAirTemp, g.iatType),
                             TypeOrUnused(g.oatUsed, ListAirTemp, g.oatType),
                             TypeOrUnused(g.waterAuxUsed, ListLiquidTemp, g.waterAuxType)};
    for (int k = 0; k < 3; ++k) {
        PageAdd(page, 180, 200 + 20 * k, gettext(labels[k]));
        PageAdd(page, 250, 200 + 20 * k, values[k]);
    }
}

// One line per cylinder for EGT, then one per cylinder for CHT. Each line shows the thermocouple
// number or "Not Connected", plus the sensor type when connected.
void BuildThermocouplePage(TInfoPage* page) {
    const TEngineGaugeConfig& g = EngineGaugeConfig;
    PageBegin(page, 45, 5, 550, 305);
    PageAdd(page, 255, 15, gettext("EGT,  CHT  setting"), PageAlignLeft, PageFontTitle);
    // Clamps the cylinder count to 0..ThermoSlots, so slot[n - 1] never reads past the slot
    // arrays.
    const int cylinders = g.cylinders < 0 ? 0 : g.cylinders > ThermoSlots ? ThermoSlots : g.cylinders;
    auto slots = [&](const char* name, const TThermoSlot* slot, int32_t list, int y0) {
        for (int n = 1; n <= cylinders; ++n) {
            const int y = y0 + 20 * (n - 1);
            const TThermoSlot& s = slot[n - 1];
            PageAddF(page, 65, y, PageAlignLeft, "%s %d:", gettext(name), n);
            if (s.thermocouple) {
                // Records the index the label text is about to take. The value added next stores
                // that index plus one in shiftBy.
                const int label = page->textCount;
                PageAdd(page, 135, y, gettext("Thermocouple No."));
                if (TPageText* t = PageAddF(page, 140, y, PageAlignLeft, "%d", s.thermocouple))
                    t->shiftBy = static_cast<uint8_t>(label + 1);
            } else {
                PageAdd(page, 135, y, gettext("Not Connected"));
            }
            const int label = page->textCount;
            PageAdd(page, 385, y, gettext("Sensor:"));
            // The sensor type is added only for a connected slot. An unconnected slot keeps just
            // the "Sensor:" label.
            if (s.thermocouple)
                if (TPageText* t = PageAdd(page, 390, y, SensorTypeName(list, s.typeIndex, ConfigManager.GetDeviceType())))
                    t->shiftBy = static_cast<uint8_t>(label + 1);
        }
    };
    // EGT rows start at 50 and are 20 px apart.
    slots(gettext_noop("EGT"), g.egt, ListExhaust, 50);
    // CHT starts 10 px below the last EGT row. With 4 cylinders, EGT takes rows 50..110 and CHT
    // starts at 140.
    slots(gettext_noop("CHT"), g.cht, ListHead, 60 + 20 * cylinders);
}

// Each Draw function builds its page only while its shown flag is non-zero.
void DrawSensorsPage(FGDrawBuffer* window, int fillOp, int textOp, uint32_t fillColour) {
    if (SensorsPageShown) DrawPlainPage(window, BuildSensorsPage, fillOp, textOp, fillColour);
}
void DrawAirTempSensorsPage(FGDrawBuffer* window, int fillOp, int textOp, uint32_t fillColour) {
    if (AirTempSensorsShown) DrawPlainPage(window, BuildAirTempSensorsPage, fillOp, textOp, fillColour);
}
void DrawThermocouplePage(FGDrawBuffer* window, int fillOp, int textOp, uint32_t fillColour) {
    if (ThermocouplePageShown) DrawPlainPage(window, BuildThermocouplePage, fillOp, textOp, fillColour);
}

// ---- aircraft ----

namespace {

// The stored fuel-pressure offset (hundredths of a bar); 0 when absent or out of -100..100.
int32_t StoredPressOffset() {
    // The values -9999 and -1 are treated as "no offset" alongside the range check. -1 would
    // otherwise pass the -100..100 test.
    const int32_t v = FuelFlowSetting.pressOffset;
    if (v == -9999 || v == -1 || v < -100 || v > 100) return 0;
    return v;
}

// The offset in hundredths of the engine-pressure unit.
int64_t PressOffsetInUnit(int32_t v) {
    // Psi is converted and multiplied by 10, kg/cm2 goes through BarToKg, and any other unit
    // leaves the hundredths of a bar unchanged.
    switch (UnitsSetting.enginePress) {
        case UnitPsi: return static_cast<int64_t>(ConvertFuelPressure(UnitPsi, v)) * 10;
        case UnitKpCm2: return BarToKg(v);
        default: return v;
    }
}

const char* PressUnitText() { return PickText(UnitsSetting.enginePress, {"psi", "bar", "kg/cm2"}); }

// Index 0 is not used, 1 is active high and 2 is active low.
const char* InputText(int32_t v) {
    return PickText(v, {gettext_noop("not used"), gettext_noop("Used activ. HI"), gettext_noop("Used activ. LO")});
}

}  // namespace

// Variant 0 is the full page. Any other variant shows only the dimmer row in a 100 px box.
void BuildAircraftPage(TInfoPage* page, int variant) {
    const TEngineGaugeConfig& g = EngineGaugeConfig;
    const bool engine = ScreenType == ScreenEngine;
    const bool full = variant == 0;
    int h = 100;
    // Height depends on the screen and the tanks. For example, an engine screen with two tanks
    // gets 420, so top = (480 - 420) / 2 - 10 = 20.
    if (full) h = !engine ? 200 : !g.tankUsed ? 320 : g.twoTanks ? 420 : 380;
    const int x = engine ? 20 : 50;
    const int top = (480 - h) / 2 - 10;
    // A full non-engine page is centred as 200 px high but drawn 220 px high.
    PageBegin(page, x, top, 500, full && !engine ? 220 : h);
    PageAdd(page, x + 140, top + 10, gettext("Setting and calibration"), PageAlignLeft, PageFontTitle);

    // The short variant starts its single row lower, at top + 65, instead of top + 45.
    int y = full ? top + 45 : top + 65;
    char text[PageTextSize];
    auto row = [&](const char* label, const char* value) {
        PageAdd(page, x + 20, y, label);
        PageAdd(page, x + 320, y, value);
        y += 20;
    };
    const char* dimmer = PickText(g.dimmerControl, {gettext_noop("manual"), gettext_noop("auto"), gettext_noop("extern max 5V"),
                                                    gettext_noop("extern max 12V"), gettext_noop("extern max 24V")});
    if (!full) {
        row(gettext("Backlight dimmer ctrl:"), dimmer);
        return;
    }
    // The fixed-size identifier is copied with a terminator added. An empty identifier is shown as
    // "AIRCRAFT".
    char id[sizeof AircraftIdSetting.id + 1];
    memcpy(id, AircraftIdSetting.id, sizeof AircraftIdSetting.id);
    id[sizeof AircraftIdSetting.id] = '\0';
    row(gettext("Aircraft identification:"), id[0] ? id : "AIRCRAFT");
    // Pitch and roll offsets appear only on non-engine screens. Those screens stop after the three
    // input rows.
    if (!engine) {
        FormatFixedSigned(text, sizeof text, MiscSetting[MiscPitchOffset].value, 1);
        row(gettext("Pitch offset (deg):"), text);
        FormatFixedSigned(text, sizeof text, MiscSetting[MiscRollOffset].value, 1);
        row(gettext("Roll offset (deg):"), text);
    }
    row(gettext("Backlight dimmer ctrl:"), dimmer);
    row(gettext("CNPY:"), InputText(g.canopyInput));
    row(gettext("Gear Up:"), InputText(g.gearUpInput));
    row(gettext("Gear Down:"), InputText(g.gearDownInput));
    if (!engine) return;

    const int fuel = UnitsSetting.fuel;
    const char* fuelUnit = fuel == UnitLitre ? gettext("l") : gettext("gal");
    char label[PageTextSize];
    // For gallon units, the k-factor is rounded to tens with halves away from zero. For example,
    // 12345 gives RoundAway = 1235, shown as 12350.
    int64_t k = GallonsToLitres(fuel, FuelFlowSetting.kFactor);
    if (fuel == UnitUsGallon || fuel == UnitUkGallon) k = RoundAway(k, 10) * 10;
    snprintf(label, sizeof label, "%s (%s):", gettext("Fuel flow k-factor"), fuelUnit);
    snprintf(text, sizeof text, "%lld", static_cast<long long>(k));
    row(label, text);
    snprintf(label, sizeof label, "%s:", gettext("Fuel flow time of average"));
    snprintf(text, sizeof text, "%d", FuelFlowSetting.flowAverage);
    row(label, text);
    snprintf(label, sizeof label, "%s (%s):", gettext("Fuel press offset"), PressUnitText());
    // The stored offset is filtered by StoredPressOffset and converted to the engine-pressure
    // unit, then shown with two decimals.
    FormatFixedSigned(text, sizeof text, PressOffsetInUnit(StoredPressOffset()), 2);
    row(label, text);
    // Tank calibration, unusable fuel and the quantity averaging time appear only when a tank
    // sensor is used. The second tank appears only with two tanks.
    if (g.tankUsed) {
        const int tanks = g.twoTanks ? 2 : 1;
        const char* names[2] = {g.twoTanks ? gettext_noop("Left tank:") : gettext_noop("Total tank:"), gettext_noop("Right tank:")};
        for (int i = 0; i < tanks; ++i)
            row(gettext(names[i]), TankSetting[i].calibrated ? gettext("calibrated") : gettext("not calibrated"));
        const char* unusable[2] = {g.twoTanks ? gettext_noop("Unexhaustible fuel in left tank") : gettext_noop("Unexhaustible fuel in total tank"),
                                   gettext_noop("Unexhaustible fuel in right tank")};
        for (int i = 0; i < tanks; ++i) {
            snprintf(label, sizeof label, "%s (%s):", gettext(unusable[i]), fuelUnit);
            FormatFixedSigned(text, sizeof text, ConvertFuelQuantity(fuel, TankSetting[i].unusable), 1);
            row(label, text);
        }
        snprintf(label, sizeof label, "%s:", gettext("Fuel quantity time of average"));
        snprintf(text, sizeof text, "%d", FuelFlowSetting.quantityAverage);
        row(label, text);
    }
    // RpmSensorSetting[0] supplies the RPM pulses and reduction ratio, and [1] supplies the rotor
    // RPM pulses.
    snprintf(text, sizeof text, "%d", static_cast<int>(RpmSensorSetting[0].pulsesPerRev));
    row(gettext("RPM pulse per rev:"), text);
    const int32_t ratio = RpmSensorSetting[0].reductionRatio;
    char number[32];
    // The ratio is held in hundredths, so 243 is shown as "1:2.43".
    FormatFixedSigned(number, sizeof number, ratio, 2);
    snprintf(text, sizeof text, "1:%s", number);
    row(gettext("RPM reduction ratio:"), text);
    snprintf(text, sizeof text, "%d", static_cast<int>(RpmSensorSetting[1].pulsesPerRev));
    row(gettext("Rotor RPM pulse per rev:"), text);
    snprintf(text, sizeof text, "%d", static_cast<int>(MiscSetting[MiscRpmThreshold].value));
    row(gettext("Threshold for activation RPM:"), text);
    row(gettext("Main switch control:"), g.mainSwitch ? gettext("connected") : gettext("not connected"));
}

// A shown value of 2 selects the dimmer-only variant. Any other non-zero value selects the full
// page.
void DrawAircraftPage(FGDrawBuffer* window, int fillOp, int textOp, uint32_t fillColour) {
    if (AircraftPageShown) DrawVariantPage(window, BuildAircraftPage, AircraftPageShown == 2 ? 1 : 0, fillOp, textOp,
                                           fillColour);
}

// ---- fuel-pressure zero calibration ----

int FuelPressCalibState = FuelCalibHidden;
// Time of the last command sent, read by the wait states.
int64_t FuelPressCalibStartMs = 0;
// Millisecond clock held in a replaceable std::function. Now() returns 0 when it is empty.
std::function<int64_t()> FuelPressCalibClock = [] {
    using namespace std::chrono;
    return static_cast<int64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
};

namespace {

int64_t Now() { return FuelPressCalibClock ? FuelPressCalibClock() : 0; }

// Sends one zero-calibration command to the device through its command block.
void SendCommand(int32_t command, int next) {
    // The whole command block is cleared before the request is set, so no answer from an earlier
    // command is left behind. The block is then pushed with SetSS.
    memset(&GyroProcess, 0, sizeof GyroProcess);
    GyroProcess.request = command;
    GyroProcess.sent = 1;
    SetSS(SsGyroProcess, 0);
    // The state and start time change only after sending, so the wait is measured from the send.
    FuelPressCalibState = next;
    FuelPressCalibStartMs = Now();
}

// One step per frame.
void Advance() {
    // Called once per drawn frame. A send state sends once and moves to its wait state. A wait
    // state reads the answer only after FuelCalibAnswerWaitMs has passed. Other states do nothing.
    switch (FuelPressCalibState) {
        case FuelCalibSend1: SendCommand(FuelCalibCommandZero, FuelCalibWait1); break;
        case FuelCalibSend2: SendCommand(FuelCalibCommandEcu, FuelCalibWait2); break;
        case FuelCalibWait1:
        case FuelCalibWait2: {
            if (Now() - FuelPressCalibStartMs < FuelCalibAnswerWaitMs) break;
            // Reads the command block back from the device. Only a status of exactly 1 counts as
            // success.
            GetSS(SsGyroProcess, 0);
            const bool ok = GyroProcess.status == 1;
            // A failure while waiting on the first command reports a sensor calibration failure. A
            // failure on the second command reports an ECU calibration failure.
            FuelPressCalibState = ok ? FuelCalibDone
                                     : FuelPressCalibState == FuelCalibWait1 ? FuelCalibSensorFailed : FuelCalibEcuFailed;
            // Finished either way: only Cancel and OK remain, both leave.
            BindFuelPressCalibKeys();
            break;
        }
        default: break;
    }
}

}  // namespace

// Writes the text for a calibration state into the caller's buffer. With no buffer or zero size it
// returns a static empty string. An unknown state yields an empty buffer.
const char* FuelPressCalibMessage(int state, char* buffer, size_t size) {
    if (!buffer || size == 0) return "";
    const char* text = "";
    switch (state) {
        case FuelCalibWaitSet: text = gettext_noop("Press Set to store new value"); break;
        case FuelCalibSend1: case FuelCalibWait1: case FuelCalibSend2: case FuelCalibWait2: text = gettext_noop("Please wait..."); break;
        case FuelCalibDone: text = gettext_noop("Calibration has been done."); break;
        case FuelCalibSensorError: text = gettext_noop("Sensor error"); break;
        case FuelCalibEcuCommError: text = gettext_noop("ECU communication error"); break;
        case FuelCalibSensorFailed: text = gettext_noop("Sensor calibration failed"); break;
        case FuelCalibEcuFailed: text = gettext_noop("ECU calibration failed"); break;
        default: buffer[0] = '\0'; return buffer;
    }
    // States compared at or above FuelCalibSensorError get " !" appended after the translated
    // text.
    if (state >= FuelCalibSensorError)
        snprintf(buffer, size, "%s !", gettext(text));
    else
        snprintf(buffer, size, "%s", gettext(text));
    return buffer;
}

// Box showing the stored offset in the current pressure unit and, centred below it, the message
// for the current state.
void BuildFuelPressCalibBox(TInfoPage* page) {
    PageBegin(page, 200, 180, 400, 120);
    PageTitle(page, gettext("Fuel press zero calibration"), 190);
    char number[32];
    FormatFixedSigned(number, sizeof number, PressOffsetInUnit(StoredPressOffset()), 2);
    PageAddF(page, 220, 225, PageAlignLeft, "%s%s %s", gettext("Offset value: "), number, PressUnitText());
    char message[PageTextSize];
    PageAdd(page, 400, 260, FuelPressCalibMessage(FuelPressCalibState, message, sizeof message), PageAlignCentre);
}

void DrawFuelPressZeroCalib(FGDrawBuffer* window) {
    // Nothing is advanced or drawn while hidden. Otherwise the state machine steps before the box
    // is built, so the message matches the new state.
    if (FuelPressCalibState == FuelCalibHidden) return;
    Advance();
    // One static page is rebuilt on each call.
    static TInfoPage page;
    BuildFuelPressCalibBox(&page);
    PaintInfoPage(window, page, DrawModeCopy, DrawModeCopy, PanelInk);
}

// Rebuilds all bindings for the current state. Set exists only while waiting for Set, OK only once
// finished or hidden, and Cancel always.
void BindFuelPressCalibKeys() {
    Keyboard.Clear();
    Keyboard.BindNone(AllKeys);
    const int state = FuelPressCalibState;
    if (state == FuelCalibWaitSet) Keyboard.Bind(KeySoft4, LabelSet, FuelPressCalibSet, FuelCalibSend1);
    if (state >= FuelCalibDone || state == FuelCalibHidden) Keyboard.Bind(KeySoft4, LabelOk, FuelPressCalibLeave, 0);
    Keyboard.Bind(KeySoft3, LabelCancel, FuelPressCalibLeave, 0);
    // Cleared again by FuelPressCalibLeave.
    SoftKeyHold = 1;
}

// Accepts only the two send states, and only from the waiting-for-Set state. Rebinding then
// removes Set, so a second press cannot restart the sequence.
void FuelPressCalibSet(int32_t state) {
    if (state != FuelCalibSend1 && state != FuelCalibSend2) return;
    if (FuelPressCalibState != FuelCalibWaitSet) return;
    FuelPressCalibState = state;
    BindFuelPressCalibKeys();
}

// Hides the box and releases the keys before returning to the settings page.
void FuelPressCalibLeave(int32_t) {
    FuelPressCalibState = FuelCalibHidden;
    SoftKeyHold = 0;
    Keyboard.Clear();
    // Reopens the settings page and reloads the stored offset.
    FuelPressZeroCalib(FuelZeroBack);
}
