// The menu action dispatcher: a choice on the page for the items whose meaning depends
// on it, then a choice on the item for the items that many pages share.
#include "menuaction.h"

#include <libintl.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <type_traits>
#include <variant>

#include "aboutbox.h"
#include "averdata.h"
#include "bugeditors.h"
#include "chandesc.h"
#include "checklist.h"
#include "configfile.h"
#include "configmanager.h"
#include "editors.h"
#include "entertainer.h"
#include "gui_terr/terrain_view.h"
#include "hkmeasure.h"
#include "hkutils.h"
#include "infopages.h"
#include "initialsetting.h"
#include "keyboard.h"
#include "keyglue.h"
#include "refresh.h"
#include "refreshlinks.h"
#include "clockeditors.h"
#include "firmware.h"
#include "labeleditors.h"
#include "limiteditors.h"
#include "setupvalueeditors.h"
#include "menu.h"
#include "overlays.h"
#include "readfile.h"
#include "screenkeys.h"
#include "selectdir.h"
#include "settingvars.h"
#include "setupentry.h"
#include "shellhooks.h"
#include "shellstate.h"
#include "units.h"
#include "tankcalib.h"
#include "wizards.h"

// Marks table texts for the catalogues; they pass gettext where drawn.
#ifndef gettext_noop
#define gettext_noop(s) s
#endif

// The channel picked on the range-and-limits page. RangeLimitsItem sets it before anything else,
// TankNotUsedOk reads it to choose the left or right tank's limits page, and LimitPageChannel
// checks it against the supply pages' rows. While it is 0, a supply limit page resolves to no
// channel and opens no editor.
int LimitChannel = 0;
// Index of the thermocouple slot chosen on a slots page: values below ThermoSlots pick an EGT
// slot, values from ThermoSlots up to 2 * ThermoSlots - 1 pick a CHT slot. At -1, or at any value
// out of that range, ChosenThermoSlot gives null and the channel, input and type pages change
// nothing.
int ThermoSlotChoice = -1;

namespace {

// Every key bound to nothing, then the given ones.
void HoldKeys() {
    // Clearing comes first, so no binding from an earlier box survives. Callers then bind only the
    // keys their box needs, on top of this all-idle state.
    Keyboard.Clear();
    Keyboard.BindNone(AllKeys);
}

// A box that stays until its own key closes it: the soft-key time-out must not take
// that key away while the box shows.
void HoldKeysWhileShown() {
    HoldKeys();
    // Set after HoldKeys, so the flag holds for the bindings the caller adds next.
    SoftKeyHold = 1;
}

// Notice and Failure differ only in the style argument (0 or 1). Both close on soft key 4 through
// DismissMessage. The text is translated here, so callers pass the untranslated gettext_noop
// strings.
void Notice(const char* text) { GuiMessageBox(gettext(text), 0, KeySoft4, LabelConfirm, DismissMessage, 0); }
void Failure(const char* text) { GuiMessageBox(gettext(text), 1, KeySoft4, LabelConfirm, DismissMessage, 0); }
// Result of a data-port dialog: '1' "OK" dismisses; failures in the warning style.
void DialogResult(const char* text, bool failed) {
    // The style follows failed: 1 for failures, 0 for success. Unlike Notice and Failure, the box
    // closes on the right knob's push.
    GuiMessageBox(gettext(text), failed ? 1 : 0, KeyRightPush, LabelOk, DismissMessage, 0);
}

// An averaged channel's value; false when it has none.
bool ReadAveraged(uint32_t channel, int32_t* value) {
    // False when AverReader is null, when GetValue returns nonzero, or when the value is -9999 or
    // below. For example, a reading of -9999 counts as no value, while -9998 is accepted.
    return AverReader && AverReader->GetValue(channel, *value) == 0 && *value > -9999;
}

// ---- units ----

struct TUnitPreset {
    // The unit-system item that selects this row: Metric, Imperial (UK) or Imperial (US).
    int item;
    // One column per TUnitsSetting field. UnitAction copies each column into the field of the same
    // name, so a preset rewrites all nine fields at once.
    int16_t airspeed, altitude, temperature, fuel, baro, verticalSpeed, enginePress, manifoldPress, distance;
};
// Looked up by item id before UnitItems. The numbers are the stored unit codes of each field.
const TUnitPreset UnitPresets[] = {
    {ItemMetric, 2, 1, 1, 0, 1, 1, 1, 1, 0},  // Metric
    {ItemImperialUk, 0, 0, 1, 2, 1, 0, 1, 1, 1},  // Imperial (UK)
    {ItemImperialUs, 0, 0, 0, 1, 0, 0, 0, 0, 1},  // Imperial (US)
};

// One unit item: the field and its value.
struct TUnitItem {
    int item;
    // Pointer to the one TUnitsSetting field that this item writes.
    int16_t TUnitsSetting::*field;
    int16_t value;
};
// Rows that share a field are alternatives. ItemKmh, ItemKts and ItemMph all write airspeed, so
// the last one chosen wins, and every other field keeps its value.
const TUnitItem UnitItems[] = {
    {ItemKmh, &TUnitsSetting::airspeed, UnitKmh},
    {ItemKts, &TUnitsSetting::airspeed, UnitKnots},
    {ItemMph, &TUnitsSetting::airspeed, UnitMph},
    {ItemFeet, &TUnitsSetting::altitude, UnitFeet},
    {ItemMetre, &TUnitsSetting::altitude, UnitMetres},
    {ItemFahrenheit, &TUnitsSetting::temperature, UnitFahrenheit},
    {ItemCelsius, &TUnitsSetting::temperature, UnitCelsius},
    {ItemLitre, &TUnitsSetting::fuel, UnitLitre},
    {ItemGallonsUs, &TUnitsSetting::fuel, UnitUsGallon},
    {ItemGallonsUk, &TUnitsSetting::fuel, UnitUkGallon},
    {ItemBaroInHg, &TUnitsSetting::baro, UnitInHg},
    {ItemBaroMbar, &TUnitsSetting::baro, UnitMbar},
    {ItemBaroTorr, &TUnitsSetting::baro, UnitTorr},
    {ItemManInHg, &TUnitsSetting::manifoldPress, UnitInHg},
    {ItemManMbar, &TUnitsSetting::manifoldPress, UnitMbar},
    {ItemManTorr, &TUnitsSetting::manifoldPress, UnitTorr},
    {ItemFtMin, &TUnitsSetting::verticalSpeed, UnitFeetPerMin},
    {ItemMetresPerSecond, &TUnitsSetting::verticalSpeed, UnitMetresPerSec},
    {ItemVsKts, &TUnitsSetting::verticalSpeed, UnitVsKnots},
    {ItemBar, &TUnitsSetting::enginePress, UnitBar},
    {ItemPsi, &TUnitsSetting::enginePress, UnitPsi},
    {ItemKgCm2, &TUnitsSetting::enginePress, UnitKpCm2},
    {ItemKpa, &TUnitsSetting::enginePress, UnitKPa},
    {ItemKilometers, &TUnitsSetting::distance, UnitKm},
    {ItemNauticalMiles, &TUnitsSetting::distance, UnitNm},
    {ItemStatuteMiles, &TUnitsSetting::distance, UnitSm},
};

// The pair used after every unit change: store the units record under sub-id 0, then rerun
// InitialSetting.
void StoreUnits() {
    SetSS(SsUnits, 0);
    InitialSetting();
}

// Runs first in ItemAction, for any page. A true return means the item was a preset or a single
// unit and has been stored. A false return lets ItemAction's switch see the item.
bool UnitAction(int item) {
    for (const TUnitPreset& p : UnitPresets) {
        if (p.item != item) continue;
        TUnitsSetting& u = UnitsSetting;
        u.airspeed = p.airspeed;
        u.altitude = p.altitude;
        u.temperature = p.temperature;
        u.fuel = p.fuel;
        u.baro = p.baro;
        u.verticalSpeed = p.verticalSpeed;
        u.enginePress = p.enginePress;
        u.manifoldPress = p.manifoldPress;
        u.distance = p.distance;
        StoreUnits();
        return true;
    }
    for (const TUnitItem& u : UnitItems) {
        if (u.item != item) continue;
        // Writes through the member pointer. For example, ItemKts stores UnitKnots in airspeed
        // only, and the altitude, fuel and other fields stay as they were.
        UnitsSetting.*u.field = u.value;
        StoreUnits();
        return true;
    }
    return false;
}

// ---- device ports ----

TDevicePort& Port(int subId) { return DevicePort[subId - 1]; }
// Ports use 1-based sub-ids: Port(1) is DevicePort[0], and StorePort takes the same number.
bool Connected(const TDevicePort& p) { return (p.flags & PortConnected) != 0; }

void StorePort(int subId) { SetSS(SsDevicePort, static_cast<uint16_t>(subId)); }

void Disconnect(int subId) {
    // Only the PortConnected bit is cleared. The other flag bits, the COM port and the baud rate
    // stay in the record.
    Port(subId).flags = static_cast<uint8_t>(Port(subId).flags & ~PortConnected);
    StorePort(subId);
    // The capabilities are re-evaluated after the store, so they see the port already
    // disconnected.
    SetDisplayCapabilities();
}

// Items shared by the port pages: 48 disconnect, 104 COM 1, 105 COM 2.
bool PortItem(int subId, int item) {
    // A false return lets the caller try its baud and protocol items, or its own items, next.
    switch (item) {
        case ItemNotConnected: Disconnect(subId); return true;
        case ItemCom1: AssignComPort(1, subId); return true;
        case ItemCom2: AssignComPort(2, subId); return true;
        default: return false;
    }
}

bool BaudItem(int subId, int item) {
    // Index 0 belongs to ItemBaud115200. For example, ItemBaud115200 + 3 gives 19200.
    static const int32_t Bauds[] = {115200, 57600, 38400, 19200, 9600, 4800};
    // The range check keeps the index inside Bauds only while the items from ItemBaud115200 to
    // ItemBaud4800 are six consecutive ids in the table's order.
    if (item < ItemBaud115200 || item > ItemBaud4800) return false;
    Port(subId).baud = Bauds[item - ItemBaud115200];
    StorePort(subId);
    return true;
}

void SetProtocol(int subId, int protocol) {
    // The GPS page passes item - ItemProtocolNmea (0 for NMEA, 1 for Arnav); the encoder page
    // always passes 0.
    Port(subId).protocol = static_cast<uint8_t>(protocol);
    StorePort(subId);
}

// ---- sensors ----

struct TSensorPage {
    int page;
    // The channel whose field FindSensorField looks up. The same number is the sub-id under which
    // the sensor record is stored.
    uint16_t channel;
};
// The page ids from PageRpmInput to PageOatSensor reach SensorItem only through the range check at
// the end of PageAction. Pages in that range without a row here return false.
const TSensorPage SensorPages[] = {
    {PageRpmInput, echRpmEng}, {PageManifoldSensor, echPressMap}, {PageRotorRpmInput, echRpmAux},
    {PageOilPressureSensor, echPressOil}, {PageOilTemperatureSensor, echTempOil}, {PageWaterChtSensor, echTempWater},
    {PageWaterAuxSensor, echTempAux1}, {PageLeftTankSensor, echInternalFuelLev1Raw}, {PageRightTankSensor, echInternalFuelLev2Raw},
    {PageFuelPressureSensor, echPressFuel}, {PageFuelFlowInput, echFuelFlow}, {PageIatSensor, echTempIAT},
    {PageOatSensor, echTempOAT},
};

// Position of a part name in a catalogue list, matched against the item's text.
int CatalogueIndex(int32_t list, int item) {
    // An unknown item has no text to match, so no index.
    const TMenuItem* row = FindItem(item);
    if (!row) return -1;
    const char* text = MenuTextOf(row->textId);
    for (int n = 0; n < SensorTypeRows; ++n) {
        // Names are read in order until SensorTypeRows or the first null or empty name. The index
        // returned is the catalogue row, not the item's place on the page.
        const char* name = SensorTypeName(list, n, 27);
        if (!name || !*name) break;
        const size_t len = strlen(name);
        // The name must be a prefix of the item text that ends at the text's end or at a space.
        // With an item text "AB 12", the name "AB" matches, but "A" does not, because the next
        // character is 'B'.
        if (strncmp(text, name, len) == 0 && (text[len] == 0 || text[len] == ' ')) return n;
    }
    return -1;
}

// Each item on a listed page returns true, even when nothing changes, so ItemAction never sees it.
// A false return only means the page has no row here.
bool SensorItem(int page, int item) {
    for (const TSensorPage& p : SensorPages) {
        if (p.page != page) continue;
        const TSensorField* f = FindSensorField(p.channel);
        // Back, or a channel with no sensor field, is consumed without storing anything.
        if (!f || item == ItemBack) return true;
        TEngineGaugeConfig& c = EngineGaugeConfig;
        if (item == ItemNotConnected) {
            // "Not connected" clears only the used flag. The chosen sensor type stays and comes
            // back when the sensor is connected again.
            c.*f->used = 0;
        } else if (!f->type) {
            if (item != ItemConnected) return true;
            c.*f->used = 1;
        } else {
            const int n = CatalogueIndex(f->list, item);
            // An item text that matches no catalogue name leaves the field and the store
            // untouched.
            if (n < 0) return true;
            c.*f->type = n;
            c.*f->used = 1;
        }
        // Stored under the channel as sub-id, then InitialSetting reapplies the configuration.
        SetSS(SsSensor, p.channel);
        InitialSetting();
        return true;
    }
    return false;
}

// ---- the configuration record (0x4010) ----

void StoreConfiguration() {
    // Every change made by the configuration and field pages ends here: the record goes out under
    // SsThermoAssign, sub-id 0.
    SetSS(SsThermoAssign, 0);
    InitialSetting();
}

TThermoSlot* ChosenThermoSlot() {
    if (ThermoSlotChoice < 0 || ThermoSlotChoice >= 2 * ThermoSlots) return nullptr;
    // For example, a choice of ThermoSlots + 1 gives cht[1].
    return ThermoSlotChoice < ThermoSlots ? &EngineGaugeConfig.egt[ThermoSlotChoice]
                                          : &EngineGaugeConfig.cht[ThermoSlotChoice - ThermoSlots];
}

// The slots that a larger cylinder count shows and that have no thermocouple take theirs
// from the default layout, unless another slot has it, and with it its stored sensor.
void ConnectShownSlots(int from, int to) {
    TEngineGaugeConfig& c = EngineGaugeConfig;
    // Scans both arrays of the live configuration, so it also sees thermocouples assigned earlier
    // in the same call.
    auto used = [&c](int n) {
        for (int i = 0; i < ThermoSlots; ++i)
            if (c.egt[i].thermocouple == n || c.cht[i].thermocouple == n) return true;
        return false;
    };
    // cht 0 walks the EGT slots and cht 1 the CHT slots, from the old count up to the new one. A
    // drop from 6 to 4 cylinders gives from 6 and to 4, so the loop never runs, and the hidden
    // slots keep their thermocouples.
    for (int cht = 0; cht < 2; ++cht)
        for (int i = from < 0 ? 0 : from; i < to && i < ThermoSlots; ++i) {
            TThermoSlot& slot = cht ? c.cht[i] : c.egt[i];
            const uint8_t n = SlotThermocouple(cht, i);
            // Thermocouple 0 means an empty slot. A slot with one keeps it, and a default that
            // another slot already uses is skipped, so this step never hands one thermocouple to
            // two slots.
            if (slot.thermocouple || used(n)) continue;
            slot.thermocouple = n;
            // Fetches the stored sensor record of the channel that ThermocoupleChannel gives for
            // n, once for each slot newly filled.
            GetSS(SsSensor, static_cast<uint16_t>(ThermocoupleChannel(n)));
        }
}

void ThermoChanged() {
    // The thermocouple pages store through SetThermocoupleSS, not through StoreConfiguration.
    SetThermocoupleSS();
    InitialSetting();
}

bool ThermoItem(int page, int item) {
    // Every item on the three slot pages is consumed.
    if (page >= PageThermoSlotsSix && page <= PageThermoSlotsTwo) {
        if (item >= ItemEgt1 && item <= ItemCht6) {
            // The EGT items come first, so ItemEgt1 gives choice 0. EGT items then open the type K
            // channel page and CHT items the type J page.
            ThermoSlotChoice = item - ItemEgt1;
            MainMenu.OpenPage(item <= ItemEgt6 ? PageThermoChannelK : PageThermoChannelJ);
        }
        if (item == ItemBack) {  // back to the sensors
            ThermocouplePageShown = 0;
            SensorsPageShown = 1;
        }
        return true;
    }
    // Looked up once for the pages below. With no valid choice their items are still consumed but
    // change nothing.
    TThermoSlot* slot = ChosenThermoSlot();
    if (page == PageThermoChannelJ || page == PageThermoChannelK) {
        // On the channel pages, only "Not connected" acts here. It empties the chosen slot.
        if (item == ItemNotConnected && slot) {
            slot->thermocouple = 0;
            ThermoChanged();
        }
        return true;
    }
    if (page == PageThermoInput) {
        if (item >= ItemThermocoupleNo1 && item <= ItemThermocoupleNo12 && slot) {
            // ItemThermocoupleNo1 to ItemThermocoupleNo12 give thermocouples 1 to 12; 0 is kept
            // for an empty slot. For example, ItemThermocoupleNo1 + 4 gives thermocouple 5.
            slot->thermocouple = static_cast<uint8_t>(item - ItemThermocoupleNo1 + 1);
            ThermoChanged();
        }
        return true;
    }
    if (page == PageTypeKSensors || page == PageTypeJSensors) {
        // EGT slots use the type K list (257), CHT slots the type J list (256).
        const int32_t list = page == PageTypeKSensors ? echThermo1 : echThermo0;
        const int n = CatalogueIndex(list, item);
        if (n >= 0 && slot) {
            // Stores the catalogue row of the matched name. An item that matches nothing leaves
            // the type as it was.
            slot->typeIndex = static_cast<uint8_t>(n);
            ThermoChanged();
        }
        return true;
    }
    return false;
}

// Pages whose items each set one field of the engine configuration: item first + i sets
// values[i], -1 an item that sets nothing.
struct TFieldPage {
    // The items from first to last belong to the page. Items outside that range are consumed
    // without a change.
    int page, first, last;
    // The fields differ in type (int32_t or uint8_t), so the row holds whichever member pointer
    // fits.
    std::variant<int32_t TEngineGaugeConfig::*, uint8_t TEngineGaugeConfig::*> field;
    // Room for three values. FieldPagesFit checks at compile time that no row spans more items
    // than this.
    int8_t values[3];
};
// Example: on PageCylinderCount, ItemTwoCylinders + 1 gives values[1] = 4. Both dimmer pages write
// dimmerControl: manual stores 0 and automatic stores 1, the value that ItemBrightness refuses.
constexpr TFieldPage FieldPages[] = {
    {PageCylinderCount, ItemTwoCylinders, ItemSixCylinders, &TEngineGaugeConfig::cylinders, {2, 4, 6}},
    {PageDimmerVoltage, ItemMax5V, ItemMax24V, &TEngineGaugeConfig::dimmerControl, {2, 3, 4}},  // extern max 5, 12, 24 V
    {PageDimmerSource, ItemDimmerManual, ItemDimmerAuto, &TEngineGaugeConfig::dimmerControl, {0, -1, 1}},  // external: a page
    {PageBacklightColour, ItemGreen, ItemOrange, &TEngineGaugeConfig::backlightColour, {0, 1, 2}},
    {PageWaterChtLabel, ItemWaterLabel, ItemChtLabel, &TEngineGaugeConfig::waterChtLabel, {0, 1}},
    {PageMainSwitch, ItemConnected, ItemNotConnected, &TEngineGaugeConfig::mainSwitch, {1, 0}},
};
constexpr bool FieldPagesFit() {
    // A row fails when first > last, or when its last - first + 1 items exceed the three values.
    for (const TFieldPage& p : FieldPages)
        if (p.first > p.last || p.last - p.first >= static_cast<int>(std::size(p.values))) return false;
    return true;
}
static_assert(FieldPagesFit(), "a field page with more items than values");

bool ConfigurationItem(int page, int item) {
    TEngineGaugeConfig& c = EngineGaugeConfig;
    // Kept from before the change, so ConnectShownSlots gets the old and the new count. On any
    // other page both counts are equal and it does nothing.
    const int32_t cylinders = c.cylinders;
    for (const TFieldPage& p : FieldPages) {
        if (p.page != page) continue;
        // An out-of-range item, or a -1 value such as the external dimmer source, gives -1, and
        // nothing is written or stored.
        const int value = item >= p.first && item <= p.last ? p.values[item - p.first] : -1;
        if (value >= 0) {
            // The value is cast to the type of whichever field the variant holds.
            std::visit([&](auto field) { c.*field = static_cast<std::remove_reference_t<decltype(c.*field)>>(value); }, p.field);
            ConnectShownSlots(cylinders, c.cylinders);
            StoreConfiguration();
        }
        return true;
    }
    // Input pages: "Not connected" stores 0, "High" 1 and "Low" 2. Any other item returns without
    // storing.
    auto input = [&](int32_t TEngineGaugeConfig::*field) {
        if (item == ItemNotConnected) c.*field = 0;
        else if (item == ItemInputHigh) c.*field = 1;
        else if (item == ItemInputLow) c.*field = 2;
        else return;
        StoreConfiguration();
    };
    switch (page) {
        case PageCanopyInput: input(&TEngineGaugeConfig::canopyInput); return true;
        case PageGearUpInput: input(&TEngineGaugeConfig::gearUpInput); return true;
        case PageGearDownInput: input(&TEngineGaugeConfig::gearDownInput); return true;
        case PageVoltageInputs:
        case PageCurrentInputs: {
            // The items from ItemVoltage1Yes to ItemCurrent3Label are consumed on both supply
            // pages; nothing else is handled.
            if (item < ItemVoltage1Yes || item > ItemCurrent3Label) return true;
            // The eighteen items run as three voltage channels, then three current channels, each
            // as Yes, No, Label. For example, offset 4 gives n 1 and what 1 (No for voltage 2),
            // and offset 10 gives n 0 and what 1 (No for current 1).
            const int n = (item - ItemVoltage1Yes) / 3 % 3, what = (item - ItemVoltage1Yes) % 3;  // Yes, No, Label
            // Items after ItemVoltage3Label belong to the current channels.
            const bool volts = item <= ItemVoltage3Label;
            int32_t& mask = volts ? c.voltsMask : c.currentsMask;
            if (what == 2) {
                // Label opens the name editor for channel echVolt1 + n or echCurr1 + n and stores
                // nothing itself. This relies on those channel ids being consecutive.
                SupplyNameEditorOpen(volts ? echVolt1 + n : echCurr1 + n);
                return true;
            }
            // Bit n marks supply n + 1 as used: Yes sets the bit and No clears it.
            mask = what == 0 ? (mask | (1 << n)) : (mask & ~(1 << n));
            StoreConfiguration();
            return true;
        }
        default: return false;
    }
}

// ---- the range-and-limits page ----

// Page 63's items: the channel and the limit page it opens.
struct TLimitItem {
    int item;
    // The channel that LimitChannel takes when the item is chosen.
    int channel;
    int page;
};
// The supply items share PageVoltageLimits and PageCurrentLimits; only the channel tells them
// apart.
const TLimitItem LimitItems[] = {
    {ItemLimitsRpm, echRpmEng, PageRpmLimits}, {ItemLimitsMap, echPressMap, PageManifoldLimits},
    {ItemLimitsRotorRpm, echRpmAux, PageRotorRpmLimits}, {ItemLimitsOilPressure, echPressOil, PageOilPressureLimits},
    {ItemLimitsOilTemperature, echTempOil, PageOilTemperatureLimits}, {ItemLimitsWaterCht, echTempWater, PageWaterChtLimits},
    {ItemLimitsWaterAux, echTempAux1, PageWaterAuxLimits}, {ItemLimitsLeftTank, echFuelLevel1, PageLeftTankLimits},
    {ItemLimitsRightTank, echFuelLevel2, PageRightTankLimits}, {ItemLimitsFuelPressure, echPressFuel, PageFuelPressureLimits},
    {ItemLimitsFuelFlow, echFuelFlow, PageFuelFlowLimits}, {ItemLimitsEgt, echThermo0, PageEgtLimits},
    {ItemLimitsCht, echThermo1, PageChtLimits}, {ItemLimitsVoltage1, echVolt1, PageVoltageLimits},
    {ItemLimitsCurrent1, echCurr1, PageCurrentLimits}, {ItemLimitsVoltage2, echVolt2, PageVoltageLimits},
    {ItemLimitsCurrent2, echCurr2, PageCurrentLimits}, {ItemLimitsVoltage3, echVolt3, PageVoltageLimits},
    {ItemLimitsCurrent3, echCurr3, PageCurrentLimits},
};

// The OK callback of the "tank is not used" box. Its argument is ignored. The range-and-limits
// page is opened before the tank's limits page, so the menu stack leads back to it.
void TankNotUsedOk(int32_t) {
    // LimitChannel was set by RangeLimitsItem before the box opened.
    const int page = LimitChannel == echFuelLevel1 ? PageLeftTankLimits : PageRightTankLimits;
    // The menu's keys first: giving the keys back resets the menu to the mode's page.
    Keyboard.Clear();
    CloseMessageBox();
    SetupMenuShown = 1;
    MainMenuKeys(MenuKeysOpen);
    RangeLimitsShown = 1;
    MainMenu.OpenPage(PageEngineRangeLimits);
    MainMenu.OpenPage(page);
}

bool RangeLimitsItem(int item) {
    for (const TLimitItem& l : LimitItems) {
        // Page 63 items outside the table return false, so PageAction's own checks still decide.
        if (l.item != item) continue;
        // Set before the used check, so that TankNotUsedOk finds the tank.
        LimitChannel = l.channel;
        const bool tank = l.channel == echFuelLevel1 || l.channel == echFuelLevel2;
        // The left or total tank counts as used when tankUsed is set; the right tank counts when
        // twoTanks is set. The value matters only for the two tank channels.
        const bool used = l.channel == echFuelLevel1 ? EngineGaugeConfig.tankUsed != 0 : EngineGaugeConfig.twoTanks != 0;
        if (tank && !used) {
            const char* text = l.channel == echFuelLevel1 ? gettext_noop("Left/Total tank is not used!") : gettext_noop("Right tank is not used!");
            // OK runs TankNotUsedOk, which still opens the tank's limits page, so the notice comes
            // before the page rather than in place of it.
            GuiMessageBox(gettext(text), 1, KeyRightPush, LabelOk, TankNotUsedOk, 0);
            return true;
        }
        MainMenu.OpenPage(l.page);
        return true;
    }
    return false;
}

// The channel a limit page edits: the page names it, except the supply pages 77 and 78,
// which serve three channels each and take the one chosen on page 63.
int LimitPageChannel(int page) {
    // Example: with LimitChannel echVolt2, PageVoltageLimits gives echVolt2, but PageCurrentLimits
    // gives 0, because no row pairs that page with that channel.
    if (page == PageVoltageLimits || page == PageCurrentLimits) {
        for (const TLimitItem& l : LimitItems)
            if (l.page == page && l.channel == LimitChannel) return LimitChannel;
        return 0;
    }
    for (const TLimitItem& l : LimitItems)
        if (l.page == page) return l.channel;
    return 0;
}

// Limit pages: "Range", "Alarm", "Warning", "Normal", "Alarm min", "Warning min".
bool LimitPageItem(int page, int item) {
    static const int Fields[] = {ItemLimitRange,    ItemLimitAlarm,    ItemLimitWarning,
                                 ItemLimitNormal,   ItemLimitAlarmMin, ItemLimitWarningMin};
    const int channel = LimitPageChannel(page);
    // The field index follows the order in the comment above: 0 is Range and 5 is Warning min. It
    // is passed to LimitEditorOpen as is.
    for (int field = 0; field < 6; ++field) {
        if (Fields[field] != item) continue;
        // With no channel the item is still consumed, but no editor opens.
        if (channel) LimitEditorOpen(channel, field);
        return true;
    }
    return false;
}

// ---- setup values ----

struct TValueItem {
    int item;
    // The setup value editor that the item opens, with the page passed along.
    int editor;
};
// The total tank and the left tank share SetupUnusableFuelLeft: tank 0 is the total tank when
// there is a single tank.
const TValueItem ValueItems[] = {
    {ItemUnusableTotalTank, SetupUnusableFuelLeft}, {ItemUnusableLeftTank, SetupUnusableFuelLeft},
    {ItemUnusableRightTank, SetupUnusableFuelRight}, {ItemKFactor, SetupKFactor},
    {ItemTimeOfAverageFlow, SetupFlowAverage}, {ItemRpmPulses, SetupRpmPulses},
    {ItemRpmRatio, SetupRpmRatio}, {ItemRotorPulses, SetupRotorPulses},
    {ItemRotorRatio, SetupRotorRatio},
};

// ---- fuel ----

void TankFinished(int tank, int ok) {
    // Tank 0 is the left or total tank, tank 1 the right tank.
    TTankSetting& t = TankSetting[tank];
    if (ok) {
        t.calibrated = 1;
        // Success marks the tank as calibrated and stores the tank record.
        SetSS(SsTank, static_cast<uint16_t>(tank));
    } else {
        t.calibrated = 0;
        // On failure the flag is cleared, and the stored tank record is fetched again.
        GetSS(SsTank, static_cast<uint16_t>(tank));
    }
    // Rebuilds the menu: it is closed, the installer engine page is opened, the menu keys come
    // back, and then the Other page that fits the screen type opens.
    MainMenu.Show(0);
    MainMenu.OpenPage(PageSetupInstallerEngine);
    MainMenuKeys(MenuKeysOpen);
    MainMenu.OpenPage(ScreenType == ScreenEngine ? PageOtherEngine : PageOtherFlight);
    // After the first tank of a two-tank setup, the tank choice page opens, so the right tank can
    // be calibrated next.
    if (tank == 0 && EngineGaugeConfig.twoTanks) MainMenu.OpenPage(PageCalibTankChoice);
}
// The finish callback takes only the result, so these wrappers fix the tank.
void LeftTankFinished(int ok) { TankFinished(0, ok); }
void RightTankFinished(int ok) { TankFinished(1, ok); }

void StartTankCalibration(int tank) {
    CloseMenuKeysAndBox();
    // Tank 1 is titled the right tank. Tank 0 is titled the left tank with two tanks and the total
    // tank with one.
    const char* title = tank == 1 ? gettext_noop("Right tank calibration")
                        : EngineGaugeConfig.twoTanks ? gettext_noop("Left tank calibration") : gettext_noop("Total tank calibration");
    // The active flag passed to the calibration is 1 when the tank's type field is nonzero.
    const bool active = tank == 0 ? EngineGaugeConfig.tankType != 0 : EngineGaugeConfig.rightTankType != 0;
    // The calibration gets the tank's record, the range of its limits and its raw level channel.
    TankCalibration.Setup(&TankSetting[tank], &(tank == 0 ? LimitTankLeft : LimitTankRight).range,
                          tank == 0 ? echInternalFuelLev1Raw : echInternalFuelLev2Raw, active ? 1 : 0, gettext(title));
    // Set before Start, so the calibration can report back to TankFinished.
    TankCalibration.SetFinishCallback(tank == 0 ? LeftTankFinished : RightTankFinished);
    TankCalibration.Start();
}

// ---- checklists ----

struct TChecklistItem {
    int item;
    const char* title;
    // The checklist number, 0 to 7, counted from section 0x3001.
    int list;  // section 0x3001 + list
};
const TChecklistItem ChecklistItems[] = {
    {ItemPreflightCheck, gettext_noop("Preflight Checklist"), 0},
    {ItemBeforeStartEngine, gettext_noop("Before start engine Checklist"), 1},
    {ItemStartingEngine, gettext_noop("Start engine Checklist"), 2},
    {ItemEngineRunup, gettext_noop("Engine run up Checklist"), 3},
    {ItemBeforeTakeOff, gettext_noop("Before take off Checklist"), 4},
    {ItemLanding, gettext_noop("Landing Checklist"), 5},
    {ItemAfterLanding, gettext_noop("After landing Checklist"), 6},
    {ItemShutDown, gettext_noop("Shut down Checklist"), 7},
};

// Matches the item against ChecklistItems and returns false when there is no match, so ItemAction
// can try it.
bool ChecklistItem(int item) {
    for (const TChecklistItem& c : ChecklistItems) {
        if (c.item != item) continue;
        CloseMenuKeysAndBox();
        OpenChecklistBox(c.list, gettext(c.title));
        // Must come after the box opens and before the Bind below: HoldKeys clears all bindings,
        // so a key bound earlier would be lost.
        HoldKeysWhileShown();
        Keyboard.Bind(KeyRightPush, LabelHide, MainMenuKeys, MenuKeysClose);
        return true;
    }
    return false;
}

// ---- dialogs ----

void OpenDialog(int mode, void (*callback)(int)) {
    // The menu and its keys close before the dialog opens. Mode 0 is used for the exports and mode
    // 1 for the imports.
    CloseMenuKeysAndBox();
    // Set before Open, so the dialog's result reaches the callback.
    SelectDirDialog.SetResultCallback(callback);
    SelectDirDialog.Open(mode, nullptr);
}

// Cancel closes the dialog as OK does: its keys must not outlive it.
bool DialogCancelled(int result) {
    // Only 1 counts as OK; any other result is treated as Cancel.
    if (result == 1) return false;
    Keyboard.Clear();
    CloseMessageBox();
    return true;
}

// The folder chosen in the dialog; false on Cancel, or with "Invalid file path" shown
// when the dialog gave none.
bool ChosenFolder(int result, std::string* dir) {
    // On Cancel the dialog is already closed, and no message follows.
    if (DialogCancelled(result)) return false;
    const char* path = SelectDirDialog.GetPath();
    *dir = path ? path : "";
    if (!dir->empty()) return true;
    DialogResult(gettext_noop("Invalid file path"), true);
    return false;
}

// ---- demo ----

const int32_t DemoResetTimes[] = {30, 60, 120, 180, 240, 300, 600};

// The menu's keys first (they reset the menu to the mode's page), then the demo page.
void ShowDemoPage() {
    // The menu keys come first, because they reset the menu to the mode's page. The demo box and
    // its flag are then set before the demo page opens.
    MainMenuKeys(MenuKeysOpen);
    DrawDemoModeBox(0);
    DemoBoxShown = 1;
    MainMenu.OpenPage(PageDemoMode);
}

void DemoCommonEnding() {
    // The demo record is stored in any case. DeviceID takes the new model code, and the demo is
    // reset with false, only while demo mode is on.
    SetSS(SsDemo, 0);
    if (InDemoMode()) {
        DeviceID = DemoSetting.modelCode;
        ResetDemo(false);
    }
    ShowDemoPage();
    // The device type page opens on top of the demo page, so Back returns to the demo page.
    MainMenu.OpenPage(PageDemoDeviceType);
}

// ---- stage 1: the page's own items ----

bool PageAction(int page, int item) {
    switch (page) {
        case PageHeadingBugs:
            if (item == ItemBoreSight) {
                // Bore sight editing: the menu is hidden, and the right knob's push and turns and
                // soft keys 1, 2 and 4 are bound to nothing. Soft key 3 and the left knob drive
                // BoreSightEditor.
                MainMenu.Show(0);
                Keyboard.Clear();
                BoreSightEditOpen = 1;
                Keyboard.BindNone(
                    KeySet<KeyRightPush, KeySoft1, KeySoft2, KeySoft4, KeyRightTurnRight, KeyRightTurnLeft>);
                Keyboard.Bind(KeySoft3, LabelCancel, BoreSightEditor, BoreSightCancel);
                Keyboard.Bind(KeyLeftPush, LabelSetWeight, BoreSightEditor, BoreSightOk);
                Keyboard.Bind(KeyLeftTurnRight, 0, BoreSightEditor, BoreSightDown);
                Keyboard.Bind(KeyLeftTurnLeft, 0, BoreSightEditor, BoreSightUp);
                return true;
            }
            if (item == ItemAltBug || item == ItemIasBug) {
                // The altitude item opens the altitude bug's editor, and the IAS item the IAS
                // bug's.
                BugEditorOpen(item == ItemAltBug ? BugAltitude : BugIas);
                return true;
            }
            return false;
        case PageChecklistsBack:
        case PageChecklists: return ChecklistItem(item);
        case PageSetupUserFlight:
        case PageSetupInstallerFlight:
        case PageSetupUserEngine:
        case PageSetupInstallerEngine: {
            // The flight flag only picks between the flight and engine pages for devices and Other
            // settings.
            const bool flight = page == PageSetupUserFlight || page == PageSetupInstallerFlight;
            switch (item) {
                case ItemUnitsFlight: UnitsPageShown = 1; MainMenu.OpenPage(PageFlightUnitSystem); return true;
                case ItemUnitsEngine: UnitsPageShown = 1; MainMenu.OpenPage(PageEngineUnitSystem); return true;
                case ItemExternalDevices:
                    DevicesPageShown = 1;
                    MainMenu.OpenPage(flight ? PageDevicesFlight : PageDevicesEngine);
                    return true;
                case ItemEfisDataSharing:
                case ItemEmsDataSharing: DataSharingShown = 1; MainMenu.OpenPage(PageDataSharing); return true;
                case ItemRangeLimitsEngine: RangeLimitsShown = 1; MainMenu.OpenPage(PageEngineRangeLimits); return true;
                case ItemExportServiceLog: OpenDialog(0, ExportServiceLog); return true;
                case ItemSensorsFlight: AirTempSensorsShown = 1; MainMenu.OpenPage(PageSensorsFlight); return true;
                case ItemSensorsEngine: SensorsPageShown = 1; MainMenu.OpenPage(PageSensorsEngine); return true;
                case ItemOtherSettingCalib:
                    if (page == PageSetupUserEngine) {
                        // AircraftPageShown is 2 only for the user engine page and 1 for the rest.
                        // The installer engine page picks the Other page with or without fuel
                        // calibration from tankUsed.
                        AircraftPageShown = 2;
                        MainMenu.OpenPage(PageOtherBacklightEngine);
                    } else if (page == PageSetupInstallerEngine) {
                        AircraftPageShown = 1;
                        MainMenu.OpenPage(EngineGaugeConfig.tankUsed ? PageOtherEngine : PageOtherEngineNoFuelCalib);
                    } else {
                        AircraftPageShown = 1;
                        MainMenu.OpenPage(page == PageSetupInstallerFlight ? PageOtherFlight : PageOtherBacklightFlight);
                    }
                    return true;
                case ItemDemoMode:
                    DrawDemoModeBox(0);
                    DemoBoxShown = 1;
                    MainMenu.OpenPage(PageDemoMode);
                    return true;
                case ItemAutopilotSetup: {
                    ServoSetupShown = 1;
                    MainMenu.OpenPage(PageAutopilotSetup);
                    // Seven command blocks, each with its record id and sub-id. Two of the records
                    // come in sub-ids 0 and 1.
                    struct { int32_t* control; uint16_t ssid, par; } blocks[] = {
                        {&ApCommand5.control, SsServoPass, 0},    {&ApCommand2[0].control, SsApCommand2, 0},
                        {&ApCommand2[1].control, SsApCommand2, 1}, {&ApCommand3[0].control, SsServoRecord, 0},
                        {&ApCommand3[1].control, SsServoRecord, 1}, {&ApCommand4[0].control, SsApCommand4, 0},
                        {&ApCommand4[1].control, SsApCommand4, 1},
                    };
                    // Bit 0 is set in each block's control word, and each block is stored at once,
                    // in table order.
                    for (auto& b : blocks) {
                        *b.control |= 1;
                        SetSS(b.ssid, b.par);
                    }
                    return true;
                }
                default: return false;
            }
        }
        case PageDataPortUser:
        case PageDataPortInstaller:
            switch (item) {
                case ItemImportChecklist: OpenDialog(1, ImportChecklist); return true;
                case ItemImportConfiguration:
                    // Restricted setup may look and export, never load a configuration.
                    if (SetupRole == RoleRestricted)
                        DialogResult(gettext_noop("In this mode not allowed any modification."), true);
                    else
                        OpenDialog(1, ImportConfiguration);
                    return true;
                case ItemExportConfiguration: OpenDialog(0, ExportConfiguration); return true;
                case ItemExportFlightData: OpenDialog(0, ExportFlightData); return true;
                case ItemUpdateFirmware: UpdateFirmware(FirmwareAsk); return true;
                case ItemExportServiceLog: OpenDialog(0, ExportServiceLog); return true;
                default: return false;
            }
        case PageDataSharing:
            if (item >= ItemSharingOff && item <= ItemSharingHigh) {
                const int sub = ScreenType == ScreenEngine ? 0 : 1;
                // The priority is the item's offset from ItemSharingOff. Sub-id 0 is used on the
                // engine screen, 1 otherwise.
                DataSharingSetting[sub].priority = static_cast<uint8_t>(item - ItemSharingOff);
                SetSS(SsDataSharing, static_cast<uint16_t>(sub));
                return true;
            }
            // Back is consumed here once the flag is cleared.
            if (item == ItemBack) DataSharingShown = 0;
            return item == ItemBack;
        case PageFlightRangeLimits:
            if (item == ItemAirspeedLimits) {
                AirspeedLimitsShown = 1;
                MainMenu.OpenPage(PageAirspeedLimits);
                return true;
            }
            return false;
        case PageFlightUnitSystem:
        case PageEngineUnitSystem:
            // These pages only clear their flag on Back. Returning false still passes every item
            // to ItemAction, where the unit items are stored by UnitAction.
            if (item == ItemBack) UnitsPageShown = 0;
            return false;
        case PageDevicesFlight:
        case PageDevicesEngine:
            if (item == ItemBack) DevicesPageShown = 0;
            return false;
        case PageSensorsFlight:
            if (item == ItemBack) AirTempSensorsShown = 0;
            return false;
        case PageDemoMode:
            if (item == ItemBack) DemoBoxShown = 0;
            return false;
        case PageAirspeedLimits:
            if (item >= ItemVs && item <= ItemVne) {
                // The airspeed items from ItemVs to ItemVne map in order onto AirspeedVs and the
                // ids after it.
                AirspeedLimitOpen(AirspeedVs + (item - ItemVs));
                return true;
            }
            if (item == ItemBack) AirspeedLimitsShown = 0;
            return item == ItemBack;
        case PageCommSettings:
            // The port items come first, so "Not connected" and the COM items apply to the radio's
            // port.
            if (PortItem(CommPortSub, item)) return true;
            if (item == ItemSquelchThreshold) { SquelchThresholdEditor(SliderOpen); return true; }
            if (item == ItemMemoryFields) {
                MemoryFieldsShown = 1;
                MainMenu.OpenPage(PageMemoryFields);
                return true;
            }
            return false;
        case PageFrequencyStep:
            if (item == ItemStep833 || item == ItemStep25) {
                // ItemStep25 stores 1 and ItemStep833 stores 0.
                FreqStepSetting.step = item == ItemStep25 ? 1 : 0;
                SetSS(SsFreqStep, 0);
                return true;
            }
            return false;
        case PageXpdrSettings:
            if (PortItem(XpdrPortSub, item)) return true;
            if (item == ItemVfr1200 || item == ItemVfr7000) {
                // The code is kept with one hex digit per squawk digit, so 1200 is stored as
                // 0x1200. The same applies to the emergency codes below.
                VfrCodeSetting.code = item == ItemVfr1200 ? 0x1200 : 0x7000;
                SetSS(SsVfrCode, 0);
                return true;
            }
            return false;
        case PageMemoryFields:
            if (item >= ItemMemoryField1 && item <= ItemMemoryField10) {
                // Memory fields count from 1 here; Back resets the selection to -1.
                MemorySelection = item - ItemMemoryField1 + 1;
                MainMenu.OpenPage(PageMemoryField);
                return true;
            }
            if (item == ItemBack) MemoryFieldsShown = 0;
            return item == ItemBack;
        case PageMemoryField:
            if (item == ItemMemoryFrequence) { MemoryFreqEditor(EditorCmdOpen); return true; }
            if (item == ItemMemoryLabel) { MemoryLabelEditor(EditorCmdOpen); return true; }
            if (item == ItemBack) MemorySelection = -1;
            return item == ItemBack;
        case PageGpsPort:
            // GPS port, sub-id 2: port items first, then baud rates, then the two protocols.
            if (PortItem(2, item) || BaudItem(2, item)) return true;
            if (item == ItemProtocolNmea || item == ItemProtocolArnav) { SetProtocol(2, item - ItemProtocolNmea); return true; }
            return false;
        // Sub-ids: 4 on the SL30 page, 1 on the service port, 5 on the CoGuardian page and 6 on
        // the encoder page. The remote compass uses 3 and the engine ECU 9.
        case PageSl30Port: return PortItem(4, item);
        case PageServicePort: return PortItem(1, item);
        case PageCoGuardianPort: return PortItem(5, item);
        case PageEncoderPort:
            if (PortItem(6, item) || BaudItem(6, item)) return true;
            if (item == ItemProtocolIcarus) { SetProtocol(6, 0); return true; }
            return false;
        case PageOtherFlight:
        case PageOtherBacklightFlight:
        case PageOtherEngine:
        case PageOtherEngineNoFuelCalib:
        case PageOtherBacklightEngine:
            switch (item) {
                case ItemFuelCalibration:
                    // Two tanks lead to the choice page. A single tank leads to the total tank
                    // page on the engine screen, and straight into calibrating tank 0 on the
                    // flight screen.
                    if (EngineGaugeConfig.twoTanks) MainMenu.OpenPage(PageCalibTankChoice);
                    else if (ScreenType == ScreenEngine) MainMenu.OpenPage(PageCalibTotalTank);
                    else StartTankCalibration(0);
                    return true;
                case ItemEngineTimeThreshold: SetupValueEditor(SetupActivationRpm, page); return true;
                case ItemQuantityAverage: SetupValueEditor(SetupQuantityAverage, page); return true;
                case ItemAircraftIdentification: AircraftIdEditor(EditorCmdOpen); return true;
                case ItemTime: TimeEditor(EditorCmdOpen); return true;
                case ItemDate: DateEditor(EditorCmdOpen); return true;
                // With two tanks a page asks which tank; otherwise the total tank's page opens.
                case ItemUnusableFuel: MainMenu.OpenPage(EngineGaugeConfig.twoTanks ? PageUnusableTankChoice : PageUnusableTotalTank); return true;
                case ItemFuelPressZero: FuelPressZeroCalib(FuelZeroStart); return true;
                case ItemPitchSetting: PitchOffsetEditor(EditorCmdOpen); return true;
                case ItemRollSetting: RollOffsetEditor(EditorCmdOpen); return true;
                case ItemBack:
                    // Back is consumed here after the flag is cleared.
                    if (AircraftPageShown != 0) AircraftPageShown = 0;
                    return true;
                default: return false;
            }
        case PageRemoteCompass:
            if (item == ItemNotConnected) { Disconnect(3); return true; }
            if (item == ItemConnected) {
                // Sets the connected bit and stores the port, without a COM port and without
                // disconnecting other ports, unlike AssignComPort.
                Port(3).flags = static_cast<uint8_t>(Port(3).flags | PortConnected);
                StorePort(3);
                SetDisplayCapabilities();
                return true;
            }
            if (item == ItemCompassCalibration) { CompassCalibration(CompassOpen); return true; }
            return false;
        case PageCompassSettings:
            if (item == ItemDeclination) { CompassEditor(CompassDeclination); return true; }
            if (item == ItemInclination) { CompassEditor(CompassInclination); return true; }
            if (item == ItemTotalMagField) { CompassEditor(CompassTotalField); return true; }
            if (item == ItemBuildIn) { MainMenu.OpenPage(PageCompassMounting); return true; }
            return false;
        case PageCompassMounting:
            if (item >= ItemMountXFrontYLeft && item <= ItemMountXUpYRight) {
                static const uint8_t Mountings[] = {MountXFrontYLeft, MountXFrontYDown, MountXUpYRight};
                // The three mounting items map in order onto the table.
                CompassSetting.mounting = Mountings[item - ItemMountXFrontYLeft];
                SetSS(SsCompass, 0);
                return true;
            }
            return false;
        case PageCommPanel:
            switch (item) {
                case ItemFreqSwap: SwapActiveStandby(0); return true;
                case ItemMemoryRecall:
                    // The menu keys are given back before the memories page opens, so the page
                    // lands on the mode's page.
                    MainMenuKeys(MenuKeysOpen);
                    MainMenu.OpenPage(PageRadioMemories);
                    return true;
                case ItemVolume: VolumeEditor(SliderOpen); return true;
                case ItemSquelchOnOff: ToggleSquelch(0); return true;
                default: return false;
            }
        case PageXpdrPanel:
            if (item == ItemIdent) { StartIdent(0); return true; }
            return false;
        case PageXpdrMode:
            if (item >= ItemXpdrOn && item <= ItemXpdrSby) {
                static const int Modes[] = {XpdrOn, XpdrAlt, XpdrSby};
                // ItemXpdrOn, ItemXpdrAlt and ItemXpdrSby map in order onto the three modes.
                SetXpdrMode(Modes[item - ItemXpdrOn]);
                return true;
            }
            return false;
        case PageEmergencySquawk:
            if (item >= ItemSquawk7500 && item <= ItemSquawk7777) {
                static const uint16_t Codes[] = {0x7500, 0x7600, 0x7700, 0x7777};
                // The code is left in PendingSquawk, and SetSquawkCode(SquawkFromPage) applies it.
                PendingSquawk = Codes[item - ItemSquawk7500];
                SetSquawkCode(SquawkFromPage);
                return true;
            }
            return false;
        case PageEngineRangeLimits:
            if (item == ItemBack) RangeLimitsShown = 0;
            // Back is consumed after its flag is cleared. Any other item goes to the page 63 table
            // first.
            return RangeLimitsItem(item) || item == ItemBack;
        case PageSensorsEngine:
            // The tank sensor items first go through the recalibration question, and only then
            // open the tank's sensor page.
            if (item == ItemSensorLeftTank || item == ItemSensorRightTank) { ConfirmTankRecalibration(item == ItemSensorLeftTank ? RecalAskLeft : RecalAskRight); return true; }
            if (item == ItemEgtChtSetting) {
                // The slots' page replaces the sensors beside the thermocouple pages.
                SensorsPageShown = 0;
                ThermocouplePageShown = 1;
                const int n = EngineGaugeConfig.cylinders;
                // Six or more cylinders give the six-slot page and four or five the four-slot
                // page. Anything lower gives the two-slot page; for example, 5 cylinders gives the
                // four-slot page.
                MainMenu.OpenPage(n >= 6 ? PageThermoSlotsSix : n >= 4 ? PageThermoSlotsFour : PageThermoSlotsTwo);
                return true;
            }
            if (item == ItemBack) SensorsPageShown = 0;
            return item == ItemBack;
        case PageCalibTankChoice:
        case PageCalibTotalTank:
            // Total and left both calibrate tank 0.
            if (item == ItemCalibTotalTank || item == ItemCalibLeftTank) { StartTankCalibration(0); return true; }
            if (item == ItemCalibRightTank) { StartTankCalibration(1); return true; }
            return false;
        case PageUnusableTankChoice:
        case PageUnusableTotalTank:
        case PageFuelFlowSetting:
        case PageRpmSetting:
        case PageRotorRpmSetting:
            // The item picks its editor from ValueItems; the page is passed along with it.
            for (const TValueItem& v : ValueItems) {
                if (v.item != item) continue;
                SetupValueEditor(v.editor, page);
                return true;
            }
            return false;
        case PageOtherFlightScreens:
        case PageOtherEngineScreens: {
            // Only the six items from ItemTerrainOn to ItemTowingMenuOff act. The menu closes
            // before the change.
            if (item < ItemTerrainOn || item > ItemTowingMenuOff) return false;
            CloseMenuKeysAndBox();
            TDisplaySetting& d = DisplaySetting;
            switch (item) {
                case ItemTerrainOn: d.terrainView = 1; break;
                case ItemTerrainOff: d.terrainView = 0; break;
                case ItemHighwayOn: d.path3d = 1; break;
                case ItemHighwayOff: d.path3d = 0; break;
                case ItemTowingMenuOn: d.screenWord |= RuntimeFlag0; break;
                case ItemTowingMenuOff: d.screenWord &= ~RuntimeFlag0; break;
            }
            // The flag in use follows the stored terrain setting for every one of the six items.
            TerrainViewOn = d.terrainView != 0;
            // Only the two towing items, the last ids in the range, change the capabilities and
            // rebind the screen keys, when that hook is set.
            if (item >= ItemTowingMenuOn) {
                SetDisplayCapabilities();
                RefreshHooks.BindScreenKeys ? RefreshHooks.BindScreenKeys() : void();
            }
            // The settings are reapplied and the display record is stored, and then the runtime is
            // saved.
            InitialSetting();
            SetSS(SsDisplay, 0);
            SaveRuntime();
            // The timer period is set again for every item except the two highway items.
            if (item != ItemHighwayOn && item != ItemHighwayOff) SetTimerPeriod();
            return true;
        }
        case PageNavSource:
            if (item == ItemNavVorLoc) { SetNavSource(NavSourceVorLoc); return true; }
            if (item == ItemNavGps) { SetNavSource(NavSourceGps); return true; }
            if (item == ItemNavOff) { SetNavSource(NavSourceOff); return true; }
            return false;
        case PageVoiceMessages:
            if (item == ItemStopPlaying) { CloseMenuKeysAndBox(); return true; }
            return false;
        case PageAutopilotHolds:
            if (item >= ItemAltOn && item <= ItemHdgOff) { CloseMenuKeysAndBox(); return true; }
            return false;
        case PageStatistic:
            if (item == ItemTankQuantity || item == ItemVoltAndCurrent) { CloseMenuKeysAndBox(); return true; }
            return false;
        case PageLanguage: {
            // Each row pairs an item with the language id passed to SetLanguage and stored.
            static const int Languages[][2] = {{ItemEnglish, 1033}, {ItemCzech, 1029}, {ItemFrench, 1036},
                                               {ItemGerman, 1031}, {ItemItalian, 1040}, {ItemRussian, 1049}};
            for (const auto& l : Languages) {
                if (l[0] != item) continue;
                // The language record is stored only when SetLanguage succeeds. The item is
                // consumed either way.
                if (SetLanguage(l[1])) {
                    LanguageSetting.languageId = l[1];
                    SetSS(SsLanguage, 0);
                    InitialSetting();
                }
                return true;
            }
            return false;
        }
        case PageAutopilotSetup:
            switch (item) {
                case ItemServoSetup: MainMenu.OpenPage(PageServoSetup); return true;
                case ItemServoDeflectionCalibration: ServoDeflectionShown = 1; MainMenu.OpenPage(PageServoDeflection); return true;
                case ItemPitchAxisSetup: PitchAxisShown = 1; MainMenu.OpenPage(PagePitchAxis); return true;
                case ItemRollAxisSetup: RollAxisShown = 1; MainMenu.OpenPage(PageRollAxis); return true;
                // Back clears the servo page's flag and still returns false.
                case ItemBack: ServoSetupShown = 0; return false;
                default: return false;
            }
        case PageServoSetup:
            if (item == ItemDetection) { ServoWizard(ServoOpenDetection); return true; }
            // Back on the servo page is consumed.
            return item == ItemBack;
        case PageRollServo:
        case PagePitchServo: {
            const int sub = page == PageRollServo ? 1 : 0;  // roll 1, pitch 0
            if (item == ItemServoInstalledYes || item == ItemServoInstalledNo) {
                // Yes stores 1 and No stores 0 in the servo's record, which is then stored under
                // its sub-id.
                ServoSetting[sub].installed = item == ItemServoInstalledYes ? 1 : 0;
                SetSS(SsServo, static_cast<uint16_t>(sub));
                return true;
            }
            if (item == ItemSlip) {
                // Without a detected servo, the slip editor stays closed and a notice shows.
                if (ServoDetected(sub)) SlipEditor(sub);
                else Notice(gettext_noop("Servo must be detected!"));
                return true;
            }
            return false;
        }
        case PageServoDeflection:
            if (item == ItemDeflectionCalibration) { ServoWizard(ServoOpenCalibration); return true; }
            if (item == ItemDeflectionTest) { ServoWizard(ServoOpenTest); return true; }
            if (item == ItemBack) ServoDeflectionShown = 0;
            return false;
        case PageRollAxis:
        case PagePitchAxis:
            if (item == ItemModeTurnRate || item == ItemModeBankAngle) {
                // Roll mode 1 is turn rate and 2 is bank angle. Both axis pages accept both the
                // roll and the pitch mode items.
                AutopilotSetting.rollMode = static_cast<uint8_t>(item - ItemModeTurnRate + 1);
                SetSS(SsAutopilot, 0);
                return true;
            }
            if (item == ItemModeVerticalSpeed || item == ItemModeLongitudinalAngle) {
                // Pitch mode 1 is vertical speed and 2 is longitudinal angle.
                AutopilotSetting.pitchMode = static_cast<uint8_t>(item - ItemModeVerticalSpeed + 1);
                SetSS(SsAutopilot, 0);
                return true;
            }
            if (item == ItemBack) {
                if (page == PageRollAxis) RollAxisShown = 0;
                else PitchAxisShown = 0;
                return false;
            }
            // Every other item on the axis pages opens the parameter editor for its item id and is
            // consumed.
            ApParamEditor(item);
            return true;
        case PageRadioMemories:
            if (item >= ItemMemory1 && item <= ItemMemory10) {
                CloseMenuKeysAndBox();
                // Memories are indexed from 0 here. A failed recall leaves the frequency as it was
                // and shows a notice.
                if (!RecallFrequencyMemory(item - ItemMemory1)) Notice(gettext_noop("Frequence was not changed, invalid value!"));
                return true;
            }
            return false;
        case PageEngineEcu:
            if (item == ItemBack) {
                // Leaving the ECU page with Back clears its connected flag and stores the port. A
                // CAN bus choice sets the flag again.
                Port(9).flags = static_cast<uint8_t>(Port(9).flags & ~PortConnected);
                StorePort(9);
                return false;
            }
            // ItemCanA gives bus 0 and ItemCanB bus 1.
            if (item == ItemCanA || item == ItemCanB) { AssignCanBus(item - ItemCanA, 9); return true; }
            return false;
        default:
            break;
    }
    // Pages without a case above are sent on by id range: the limit pages, the sensor pages, the
    // configuration pages, then the thermocouple pages.
    if (page >= PageRpmLimits && page <= PageCurrentLimits) return LimitPageItem(page, item);
    if (page >= PageRpmInput && page <= PageOatSensor) return SensorItem(page, item);
    if ((page >= PageCanopyInput && page <= PageCylinderCount) || (page >= PageDimmerVoltage && page <= PageBacklightColour) ||
        page == PageWaterChtLabel || page == PageMainSwitch)
        return ConfigurationItem(page, item);
    if (page >= PageThermoSlotsSix && page <= PageTypeJSensors) return ThermoItem(page, item);
    return false;
}

// ---- stage 2: items of many pages ----

void HeadingSet() {
    // The menu closes before the heading is read, so a failure shows as a notice over the plain
    // screen.
    CloseMenuKeysAndBox();
    int32_t heading = 0;
    if (!ReadShownHeading(&heading) || heading < 0) {
        Notice(gettext_noop("Bug was not changed, due to compass error!"));
        return;
    }
    // The shown heading is rounded by (heading + 5) / 10: 1234 gives 123, and 3596 gives 360,
    // which wraps to 0.
    int degrees = (heading + 5) / 10;
    if (degrees >= 360) degrees = 0;
    DisplaySetting.hdgBug = degrees;
    DisplaySetting.hdgBugOn = 1;
    // The autopilot target follows only while the autopilot is active and the 0xF00 bits of its
    // mode word are clear. It is kept in hundredths: 123 becomes 12300.
    if (AutopilotActive && (AutopilotRuntime.modeWord & 0xF00) == 0) {
        AutopilotRuntime.headingTarget = degrees * 100;
        SetSS(SsAutopilotRuntime, 0);
    }
    // The display record is stored and the runtime saved in every case, with or without the
    // autopilot change.
    SetSS(SsDisplay, 0);
    SaveRuntime();
}

// The brightness keys: the editor answers the level it applied.
void BrightnessKey(int32_t command) { BrightnessEditor(command); }

void ShowAbout() {
    CloseMenuKeysAndBox();
    // The box gets the device type in use, the hardware version, fixed version numbers, the
    // installation id and the last release read from file, and is drawn on the main window.
    AboutBox.deviceType = DeviceID;
    AboutBox.hwVersion = static_cast<uint32_t>(ConfigManager.GetHwVersion());
    AboutBox.versionMajor = 0;
    AboutBox.versionMinor = 3;
    AboutBox.versionBuild = 32;
    AboutBox.installationId = AboutInstallationId();
    ReadLastRelease("last_release", &AboutBox.release);
    AboutBox.SetSurface(MainWindow);
    // All keys are held, then only the right knob's push closes the box.
    HoldKeysWhileShown();
    Keyboard.Bind(KeyRightPush, LabelHide, DismissMessage, 0);
}

void ItemAction(int page, int item) {
    // Unit items are stored and finish here, on any page.
    if (UnitAction(item)) return;
    switch (item) {
        case ItemChecklist:
            // The checklist page opens only when the file loads. A missing file shows its own
            // failure box.
            if (LoadChecklistFile()) MainMenu.OpenPage(PageChecklistsBack);
            return;
        case ItemStatistic:
            CloseMenuKeysAndBox();
            // The extremes shown follow the screen type. The right knob hides them, and soft key 4
            // asks to delete the values.
            if (ScreenType == ScreenEngine) EngineExtremesShown = 1;
            else FlightExtremesShown = 1;
            HoldKeysWhileShown();
            Keyboard.Bind(KeyRightPush, LabelHide, MainMenuKeys, MenuKeysClose);
            Keyboard.Bind(KeySoft4, LabelDeleteValues, ConfirmDeleteStatistics, DeleteStatisticsAsk);
            return;
        case ItemEntertainment: {
            CloseMenuKeysAndBox();
            // Keys are held before the box binds soft key 3 to Yes. No is added on soft key 4
            // after that, so only these two keys act.
            HoldKeys();
            char text[512];
            // The translated question is copied into the local buffer, which the box is given.
            snprintf(text, sizeof text, "%s", gettext("Do you want to enter to Entertainment?"));
            GuiMessageBox(text, 1, KeySoft3, LabelYes, OpenEntertainer, EntertainerYes);
            Keyboard.Bind(KeySoft4, LabelNo, OpenEntertainer, EntertainerNo);
            return;
        }
        case ItemExitMenu:
            SetupMenuShown = 0;
            CloseMenuKeysAndBox();
            return;
        case ItemHeadingSet: HeadingSet(); return;
        case ItemBrightness:
            // A dimmerControl of 1 is the automatic source set on the dimmer source page, so
            // manual brightness is refused.
            if (EngineGaugeConfig.dimmerControl == 1) {
                Notice(gettext_noop("This function is not available due to automatic control!"));
                return;
            }
            CloseMenuKeysAndBox();
            // The slider's keys: the right knob's turns change the level, and its push stores it.
            LevelSliderShown = 1;
            HoldKeys();
            Keyboard.Bind(KeyRightTurnRight, 0, BrightnessKey, BrightnessUp);
            Keyboard.Bind(KeyRightTurnLeft, 0, BrightnessKey, BrightnessDown);
            Keyboard.Bind(KeyRightPush, LabelBrightness, BrightnessKey, BrightnessStore);
            return;
        case ItemObsSetting:
            CloseMenuKeysAndBox();
            // The OBS box stands where the heading bug's does: the knob's number is seen.
            MarkValueEditor(EdApHeading, &ObsValue, gettext_noop("OBS"));
            HeadingBugEditor(ObsRemember);
            HoldKeys();
            Keyboard.Bind(KeyRightPush, LabelSetEdit, MainMenuKeys, MenuKeysClose);
            Keyboard.Bind(KeySoft3, LabelCancel, HeadingBugEditor, ObsCancel);
            Keyboard.Bind(KeyRightTurnRight, 0, HeadingBugEditor, ObsUp);
            Keyboard.Bind(KeyRightTurnLeft, 0, HeadingBugEditor, ObsDown);
            return;
        case ItemPowerOff: {
            int32_t state = 0;
            // With bit value 8 set in the averaged input status, the power-off is refused. A
            // status that cannot be read does not block it.
            if (ReadAveraged(echInternalInputStatus, &state) && (state & 8)) {
                Notice(gettext_noop("Main switch is active! Device cannot be shut down!"));
                return;
            }
            RequestPowerOff(PowerKey);
            return;
        }
        case ItemEnterSetup:
            // The menu is hidden before the setup entry starts.
            MainMenu.Show(0);
            enterToSetup(SetupEntryStart);
            return;
        case ItemAbout: ShowAbout(); return;
        case ItemDemoOn: DemoOn(); return;
        case ItemDemoOff: DemoOff(); return;
        case ItemLimitAirspeed: AirspeedLimitOpen(AirspeedDemoLimit); return;
        // Field 5 is Warning min, in the order LimitPageItem uses.
        case ItemLimitRpm: LimitEditorOpen(echRpmEng, 5); return;
        case ItemSaveSetting:
            // Nonzero from SaveSetting means failure. The demo box is redrawn either way.
            if (SaveSetting("demo", KindRuntime | KindSetup) != 0) Failure(gettext_noop("Demo setting not successfully saved!"));
            DrawDemoModeBox(0);
            return;
        case ItemDemoEms: case ItemDemoEfis: case ItemDemoEfisEms: case ItemDemoRemote: {
            static const int32_t Models[] = {DeviceEms, DeviceEfis, DeviceEfisEms, DeviceRemoteDisplay};
            // The four demo model items map in order onto the model codes.
            DemoSetting.modelCode = Models[item - ItemDemoEms];
            DemoCommonEnding();
            return;
        }
        case ItemReset30s: case ItemReset1min: case ItemReset2min: case ItemReset3min:
        case ItemReset4min: case ItemReset5min: case ItemReset10min:
            // Seconds, one per reset item from ItemReset30s to ItemReset10min in order; for
            // example, ItemReset30s + 2 gives 120.
            DemoSetting.resetTime = DemoResetTimes[item - ItemReset30s];
            SetSS(SsDemo, 0);
            // The reset-time page is popped and opened again after the store.
            MainMenu.PopPage();
            MainMenu.OpenPage(PageDemoResetTime);
            return;
        case ItemChangePassword:
            // The menu is hidden, the slot selection starts, the password callback is registered,
            // and then the entry of a new code opens.
            MainMenu.Show(0);
            ChangePassword(PasswordSelectSlot);
            SetPasswordCallback(ChangePassword, PasswordChanged);
            PasswordEntry(CodeEntryNew);
            return;
        default:
            (void)page;
            return;
    }
}

}  // namespace

// The page's own handling comes first; only an item it does not take reaches ItemAction.
void MenuAction(int pageId, int itemId) {
    if (PageAction(pageId, itemId)) return;
    ItemAction(pageId, itemId);
}

// ---- helpers ----

bool LoadChecklistFile() {
    const bool demo = InDemoMode();
    // Demo mode reads the demo checklist file and loads it with the "demo" prefix. Otherwise the
    // unit's own file is loaded with no prefix.
    if (!FileExists(demo ? "demochecklist.dat" : "checklist.dat")) {
        Failure(gettext_noop("Checklist file is not found!"));
        return false;
    }
    LoadSetting(demo ? "demo" : nullptr, KindChecklist, 1);
    return true;
}

namespace {

// The eight serial device records of 0x4018.
const int SerialRecords[] = {1, 2, 3, 4, 5, 6, 7, 8};

}  // namespace

void AssignComPort(int port, int subId) {
    // Sub-ids outside 1..DevicePortCount change nothing.
    if (subId < 1 || subId > DevicePortCount) return;
    TDevicePort& own = Port(subId);
    own.flags = static_cast<uint8_t>(own.flags | PortConnected);
    own.comPort = static_cast<uint8_t>(port);
    StorePort(subId);
    // Any other serial device connected on the same COM port loses its connection and is stored.
    // For example, giving COM 1 to sub-id 4 disconnects sub-id 2 if it was on COM 1.
    for (int other : SerialRecords) {
        if (other == subId) continue;
        TDevicePort& p = Port(other);
        if (!Connected(p) || p.comPort != port) continue;
        p.flags = static_cast<uint8_t>(p.flags & ~PortConnected);
        StorePort(other);
    }
    // The capabilities are re-evaluated once, after all the stores.
    SetDisplayCapabilities();
}

void AssignCanBus(int bus, int subId) {
    // The engine ECU is the one CAN user.
    if (subId != 9) return;
    TDevicePort& own = Port(subId);
    own.flags = static_cast<uint8_t>(own.flags | PortConnected);
    // The comPort field holds the bus index here: 0 for CAN A, 1 for CAN B.
    own.comPort = static_cast<uint8_t>(bus);
    StorePort(subId);
    SetDisplayCapabilities();
}

namespace {

// The two tanks' steps: the question, the clearing it leads to, and the tank's sensor page.
struct TRecalTank {
    int32_t ask, clear;
    // The tank's sensor page, opened after its calibration has been cleared.
    int sensorPage;
};
// The row index is also the tank number used in TankSetting and in the tank record's sub-id.
const TRecalTank RecalTanks[] = {
    {RecalAskLeft, RecalClearLeft, PageLeftTankSensor},
    {RecalAskRight, RecalClearRight, PageRightTankSensor},
};

// The engine screen's configuration pages, the sensors on top.
void OpenSensorPages() {
    // Keys and the box go first, then the menu is rebuilt from the installer engine page. The keys
    // come back before the sensors page opens on top.
    Keyboard.Clear();
    CloseMessageBox();
    MainMenu.Show(0);
    MainMenu.OpenPage(PageSetupInstallerEngine);
    MainMenuKeys(MenuKeysOpen);
    SensorsPageShown = 1;
    MainMenu.OpenPage(PageSensorsEngine);
}

}  // namespace

// A step machine driven by the box's keys: an ask step leads to Yes (the clear step) or No (back).
// Unknown steps do nothing.
void ConfirmTankRecalibration(int32_t step) {
    if (step == RecalBack) {
        OpenSensorPages();
        return;
    }
    for (int tank = 0; tank < static_cast<int>(std::size(RecalTanks)); ++tank) {
        const TRecalTank& t = RecalTanks[tank];
        if (step == t.ask) {
            // An uncalibrated tank has nothing to lose, so the question is skipped and the clear
            // step runs at once.
            if (!TankSetting[tank].calibrated) {
                ConfirmTankRecalibration(t.clear);
                return;
            }
            MainMenu.Show(0);
            Keyboard.Clear();
            char text[512];
            snprintf(text, sizeof text, "   %s   ", gettext("Change requires fuel tank recalibration, continue ?"));
            // Yes on soft key 3 comes back here with the tank's clear step; No on soft key 4 comes
            // back with RecalBack.
            GuiMessageBox(text, 1, KeySoft3, LabelYes, ConfirmTankRecalibration, t.clear);
            Keyboard.Bind(KeySoft4, LabelNo, ConfirmTankRecalibration, RecalBack);
            return;
        }
        if (step == t.clear) {
            // The calibration flag is cleared and stored before the sensor pages open with the
            // tank's own page on top.
            TankSetting[tank].calibrated = 0;
            SetSS(SsTank, static_cast<uint16_t>(tank));
            OpenSensorPages();
            MainMenu.OpenPage(t.sensorPage);
            return;
        }
    }
}

void FuelPressZeroCalib(int32_t step) {
    // Start binds the calibration keys, Set sends the zero, and Back rebuilds the menu. Any other
    // step is ignored.
    switch (step) {
        case FuelZeroBack: {
            CloseMessageBox();
            // The fuel flow record is fetched again before the menu returns to the Other page.
            GetSS(SsFuelFlow, 0);
            MainMenu.Show(0);
            const bool engine = ScreenType == ScreenEngine;
            MainMenu.OpenPage(engine ? PageSetupInstallerEngine : PageSetupInstallerFlight);
            MainMenuKeys(MenuKeysOpen);
            AircraftPageShown = 1;
            MainMenu.OpenPage(engine ? (EngineGaugeConfig.tankUsed ? PageOtherEngine : PageOtherEngineNoFuelCalib) : PageOtherFlight);
            return;
        }
        case FuelZeroStart: {
            MainMenu.Show(0);
            Keyboard.Clear();
            int32_t press = 0;
            // Without a pressure there is nothing to zero; Cancel still leaves.
            FuelPressCalibState = ReadAveraged(514, &press) ? FuelCalibWaitSet : FuelCalibSensorError;
            BindFuelPressCalibKeys();
            return;
        }
        case FuelZeroSet:
            FuelPressCalibSet(FuelCalibSend1);
            return;
        default: return;
    }
}

void UpdateFirmware(int32_t step) {
    // Ask, then Warn, then Start. FirmwareClose and any other step clear the keys and close the
    // box.
    switch (step) {
        case FirmwareAsk: {
            PrintHook("DBG: before check\n");
            char text[512];
            // Without the update file only a notice shows; the debug prints trace which branch
            // ran.
            if (FirmwareFilePresent()) {
                PrintHook("DBG: check succeded\n");
                snprintf(text, sizeof text, "  %s  ", gettext("Are you sure you want to update firmware ?"));
                GuiMessageBox(text, 1, KeySoft3, LabelYes, UpdateFirmware, FirmwareWarn);
                Keyboard.Bind(KeySoft4, LabelNo, UpdateFirmware, FirmwareClose);
            } else {
                PrintHook("DBG: check failed\n");
                Notice(gettext_noop("Firmware update not present in data disk!"));
            }
            return;
        }
        case FirmwareWarn: {
            char text[512];
            snprintf(text, sizeof text, "  %s  ", gettext("During operation do not power off the instrument !!!"));
            // Here OK moves to soft key 4 and Cancel to soft key 3, the reverse of the first
            // question.
            GuiMessageBox(text, 1, KeySoft4, LabelOk, UpdateFirmware, FirmwareStart);
            Keyboard.Bind(KeySoft3, LabelCancel, UpdateFirmware, FirmwareClose);
            return;
        }
        case FirmwareStart:
            Keyboard.Clear();
            CloseMessageBox();
            // A zero return means the download started. The message then stays in style 1 with
            // every key held.
            if (StartFirmwareDownload() == 0) {
                SetMessageText(gettext("Update firmware invoked. Please wait while download is finished."));
                MessageBoxShown = 1;
                MessageBoxStyle = 1;
                HoldKeys();
                int64_t sec = 0;
                int32_t usec = 0;
                // Without a refresh clock, sec stays 0, and the deadline becomes 40.
                if (RefreshClock) RefreshClock(&sec, &usec);
                // The menu deadline is set 40 s ahead on the refresh clock.
                MenuCloseTime = SatInt32(sec + 40);
                FirmwareUpdateFailed = 1;
            } else {
                Failure(gettext_noop("Firmware update not successfully finished."));
            }
            return;
        default:
            Keyboard.Clear();
            CloseMessageBox();
            return;
    }
}

bool ValidConfigFile(const char* path, uint32_t kind) {
    // A null or empty path is never valid.
    if (!path || !*path) return false;
    TConfig file(path);
    uint32_t type = 0;
    if (file.CheckFileHeader(path, &type) != 0) return false;
    // A kind of 0 accepts any file type.
    if (kind && type != kind) return false;  // another kind's file is no substitute
    if (file.OpenConfig() != 0) return false;
    SetupSectPacket head{};
    const uint8_t* data = nullptr;
    // The walk reads every section packet in turn, until a call returns nonzero.
    int r = file.GetFirstSection(&head, &data);
    while (r == 0) r = file.GetNextSection(&head, &data);
    // The walk ends at the file's end (-4 short read); a bad packet on the way fails.
    return r == -4;
}

void ImportChecklist(int result) {
    if (DialogCancelled(result)) return;
    const char* path = SelectDirDialog.GetPath();
    const char* name = SelectDirDialog.GetSelectedName();
    // The file name is appended to the folder as given, to build the source path.
    const std::string dir = path ? path : "";
    if (dir.empty() || !name || !*name) {
        DialogResult(gettext_noop("Invalid file or path"), true);
        return;
    }
    const std::string source = dir + name;
    // The file must pass the section walk and be of the checklist kind before anything is copied.
    if (!ValidConfigFile(source.c_str(), SsKindChecklist)) {
        DialogResult(gettext_noop("File is not compatible checklist file"), true);
        return;
    }
    // Both the data file and its backup copy must succeed. The second copy is not tried when the
    // first fails.
    if (CopyConfigFile(source.c_str(), "checklist.dat") != 0 || CopyConfigFile(source.c_str(), "checklist.bck") != 0) {
        DialogResult(gettext_noop("File can not be transferred"), true);
        return;
    }
    // The new checklist is loaded at once, with no prefix.
    LoadSetting(nullptr, KindChecklist, 1);
    DialogResult(gettext_noop("Importing checklist done"), false);
}

void ImportConfiguration(int result) {
    std::string dir;
    if (!ChosenFolder(result, &dir)) return;
    // Both files must be sound: loading missing files would take every default.
    if (!ValidConfigFile((dir + "setup.dat").c_str(), SsKindSetup) || !ValidConfigFile((dir + "runtime.dat").c_str(), SsKindRuntime)) {
        DialogResult(gettext_noop("Invalid file path"), true);
        return;
    }
    // A load that raises the settings error leaves its notice on the screen instead.
    const int errorBefore = SettingsError;
    // Cleared so that only an error raised by this load counts. Earlier errors are merged back
    // afterwards: with an earlier error of 1 and a clean load, no notice is raised, "done" shows,
    // and SettingsError is 1 again.
    SettingsError = 0;
    LoadSetting(dir.c_str(), KindRuntime | KindSetup, 1);
    InitialSetting();
    const bool notice = SettingsError != 0;
    SettingsError |= errorBefore;
    if (!notice) DialogResult(gettext_noop("Importing configuration done"), false);
}

void ExportConfiguration(int result) {
    std::string dir;
    if (!ChosenFolder(result, &dir)) return;
    // A fresh folder has no runtime file until the first change: store the settings in use.
    if (!FileExists("runtime.dat")) SaveRuntime();
    // The runtime file is copied only when the setup copy succeeds. One failure reports the whole
    // export as failed.
    const bool ok = CopyConfigFile("setup.dat", (dir + "setup.dat").c_str()) == 0 &&
                    CopyConfigFile("runtime.dat", (dir + "runtime.dat").c_str()) == 0;
    DialogResult(ok ? gettext_noop("Exporting configuration done") : gettext_noop("Error during exporting configuration"), !ok);
}

void ExportFlightData(int result) {
    std::string dir;
    if (!ChosenFolder(result, &dir)) return;
    // A single copy of the flight data file into the chosen folder.
    const bool ok = CopyConfigFile("flightdata.dat", (dir + "flightdata.dat").c_str()) == 0;
    DialogResult(ok ? gettext_noop("Exporting flight data done") : gettext_noop("Error during exporting flight data"), !ok);
}

void ExportServiceLog(int result) {
    std::string dir;
    if (!ChosenFolder(result, &dir)) return;
    // The folder is still asked for; any folder leads to the same message.
    DialogResult(gettext_noop("Not supported for this system."), true);
}

void DemoOn() {
    // Does nothing while demo mode is on, so the user's saved files are never overwritten with
    // demo settings.
    if (InDemoMode()) return;
    // The user's settings are saved under the "save" prefix, the files that DemoOff checks. A
    // failed save aborts before any demo setting is loaded.
    if (SaveSetting("save", KindRuntime | KindSetup) != 0) {
        Failure(gettext_noop("Demo setting not successfully saved!"));
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Existing demo files are loaded. Without them, a demo port layout is built and saved as the
    // demo files.
    if (FileExists("demosetup.dat")) {
        LoadSetting("demo", KindRuntime | KindSetup, 1);
    } else {
        Port(5).flags = static_cast<uint8_t>(Port(5).flags & ~PortConnected);
        Port(1).flags = static_cast<uint8_t>(Port(1).flags & ~PortConnected);
        // Sub-id 2 is connected on COM 1 and sub-id 4 on COM 2. Sub-id 3 is connected, and sub-ids
        // 5 and 1 are disconnected.
        Port(2).flags = static_cast<uint8_t>(Port(2).flags | PortConnected);
        Port(2).comPort = 1;
        Port(4).flags = static_cast<uint8_t>(Port(4).flags | PortConnected);
        Port(4).comPort = 2;
        Port(3).flags = static_cast<uint8_t>(Port(3).flags | PortConnected);
        for (int sub : {5, 1, 2, 4, 3}) StorePort(sub);
        // The compass control gains the value 4 when its mode is 2, and 1 otherwise.
        CompassSetting.control = static_cast<uint8_t>(CompassSetting.control | (CompassSetting.mode == 2 ? 4 : 1));
        SetSS(SsCompass, 0);
        SaveSetting("demo", KindRuntime | KindSetup);
    }
    DrawDemoModeBox(0);
    DemoSetting.marker = DemoMarkerValue;
    // Any model code other than the four demo models becomes DeviceEfisEms.
    if (DemoSetting.modelCode != DeviceEfis && DemoSetting.modelCode != DeviceEfisEms && DemoSetting.modelCode != DeviceEms &&
        DemoSetting.modelCode != DeviceRemoteDisplay)
        DemoSetting.modelCode = DeviceEfisEms;
    DeviceID = DemoSetting.modelCode;
    SetSS(SsDemo, 0);
    // The demo files and the unit's own carry the marker: the demo outlives a restart.
    const bool stored = SaveSetting("demo", KindRuntime | KindSetup) == 0 && SaveSetting(nullptr, KindRuntime | KindSetup) == 0;
    SetTerrainMapDir("map");
    // The remote display model skips the demo reset.
    if (DemoSetting.modelCode != DeviceRemoteDisplay) ResetDemo(true);
    ShowDemoPage();
    // The failure shows only after the demo page is up, so it stays on top.
    if (!stored) Failure(gettext_noop("Demo setting not successfully saved!"));
}

void DemoOff() {
    // Both saved files must pass the section walk with the right kind; the runtime file is checked
    // only when the setup file passes.
    const bool saved = ValidConfigFile("savesetup.dat", SsKindSetup) && ValidConfigFile("saveruntime.dat", SsKindRuntime);
    // The user's saved files come back whenever they exist, even after a restart lost the
    // demo marker; without them, loading would reset every setting to its default.
    if (!saved) {
        // Outside demo mode, missing files end silently.
        if (InDemoMode()) Failure(gettext_noop("Saved setting not found, demo mode stays on!"));
        return;
    }
    // The user's saved settings come back under the "save" prefix.
    LoadSetting("save", KindRuntime | KindSetup, 1);
    // The user's own record came back with the files; storing it unchanged would only add
    // a section the user's file never had.
    if (DemoSetting.marker != 0) {
        DemoSetting.marker = 0;
        SetSS(SsDemo, 0);
    }
    // The device type is read again from the device info, instead of keeping the demo model.
    ConfigManager.ReadDeviceInfo();
    DeviceID = ConfigManager.GetDeviceType();
    // The demo reset copied the demo files over the user's: write the user's back.
    const bool stored = SaveSetting(nullptr, KindRuntime | KindSetup) == 0;
    // Brought back once: a later Demo OFF must not put this old state over newer settings.
    if (stored)
        for (const char* name : {"savesetup.dat", "savesetup.bck", "saveruntime.dat", "saveruntime.bck"}) remove(name);
    // Video playback stops before the demo reset.
    NEnt::VideoPlayer.Stop();
    ResetDemo(false);
    ShowDemoPage();
    SetTerrainMapDir("map");
    // The failure shows after the demo page, and the saved files are kept for another try.
    if (!stored) Failure(gettext_noop("Demo setting not successfully saved!"));
}
