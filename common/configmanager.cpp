/*
 * Binds the program's setting variables to keys (SSID, Par) of a TConfigSetting store and moves
 * values between them. Plain rows of ConfigEntryTable are bound directly. Converted rows are bound
 * to one of the manager's four scratch records, and their load and save functions copy between
 * that record and the program layout around each FetchItem or StoreItem. Load and Save walk the
 * table under the store's read or write lock and retry busy answers. LoadSetting, SaveSetting,
 * GetSS and SetSS wrap them and raise SettingsError. Create must run first: until then the
 * manager's store calls answer -1.
 */
#include "configmanager.h"

#include <libintl.h>

#include <chrono>
#include <cstddef>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <new>
#include <thread>

#include "cataloguecheck.h"
#include "chandesc.h"
#include "hkutils.h"

// The one manager behind the program-wide entry points below; constructing it only sets the table
// and the sleep, so Create must still run before any load or save.
CConfigManager ConfigManager;
int SettingsError = 0;
int SettingsBusy = 0;
// Grows by each non-negative GetSS answer and is never reset in this file.
uint32_t SettingDefaultsCount = 0;
// Starts at the English row of Languages, matching LanguageLocale, until SetLanguage picks
// another.
int LanguageId = 1033;
char LanguageLocale[32] = "en_US";
int LanguageFontSet = FontSetLatin;
int LanguageTextVariant = 1;
int LayoutCaps = 0;
int LayoutMask = 0;
int DisplayModel = DeviceEfisEms;

namespace {

// With the four tries used below, a call that stays busy pauses 3 × 250 = 750 ms in all before its
// last answer is returned.
constexpr uint32_t RetryPause = 250;  // ms

// Runs attempt(0), then again up to tries - 1 times, RetryPause apart, while it answers `busy`.
template <class F>
int Retried(const CConfigManager& m, int tries, int busy, F attempt) {
    int r = attempt(0);
    // Any answer other than busy ends the loop at once, whether it is success or another failure.
    for (int i = 1; i < tries && r == busy; ++i) {
        m.Sleep(RetryPause);
        r = attempt(i);
    }
    return r;
}

// Reads the 32-bit word at a byte offset of a stored record through CfgGet32, as a signed value.
inline int32_t Word(const uint8_t* record, int offset) { return static_cast<int32_t>(CfgGet32(record + offset)); }
inline void PutWord(uint8_t* record, int offset, int32_t v) { CfgPut32(record + offset, static_cast<uint32_t>(v)); }

// ---- limit records ----

void SetLimitFlags(uint8_t* record) {
    // The flags word at stored offset 32 is computed from words 0, 4, 8, 12 and 24, so it is
    // rebuilt on each save rather than taken from the program form.
    CfgPut32(record + 32, LimitFlags(Word(record, 0), Word(record, 4), Word(record, 8), Word(record, 12), Word(record, 24)));
}

// Several channels share the one scratch record, so a save first reads this channel's stored
// record: the words the program form does not hold keep their own values.
int FetchForUpdate(CConfigManager* m, uint16_t SSID, uint16_t Par, uint8_t* scratch, uint32_t size) {
    int r = m->Store()->FetchItem(SSID, Par);
    // -5 marks a key never stored: zeroing keeps the words the caller does not write from holding
    // another channel's values.
    if (r == -5) {  // never stored: start from nothing
        memset(scratch, 0, size);
        return 0;
    }
    // Other failures pass through; any non-negative answer becomes 0.
    return r < 0 ? r : 0;
}

// Program forms A and B: program word i is the stored word at stored[i]; the stored
// byte 36 follows the words.
struct TLimitForm {
    // Count of 32-bit program words; the byte from stored offset 36 follows them at program offset
    // 4 × words.
    int words;
    // stored[i] is the stored byte offset that program word i maps to.
    int stored[6];
};
// Stored offsets 16, 28 and 32 have no program word: 16 and 28 keep their stored values across a
// save, and 32 is the rebuilt flags word.
const TLimitForm LimitFormA = {6, {20, 24, 4, 12, 8, 0}};  // range, normal, warning, alarm, alarm min, warning min
// Stored offsets 16, 24 and 28 have no program word here; 24 still feeds SetLimitFlags, so its
// stored value counts on each save.
const TLimitForm LimitFormB = {5, {20, 8, 0, 4, 12}};      // range, alarm min, warning min, warning, alarm
// Pins the extra byte right after the words, 6 × 4 = 24 for form A and 5 × 4 = 20 for form B,
// which is where LoadLimit and SaveLimit put it.
static_assert(offsetof(TLimitA, extra) == 24 && offsetof(TLimitB, extra) == 20, "limit program forms");

int LoadLimit(CConfigManager* m, const TConfigEntry& row, const TLimitForm& form) {
    // Fills the shared m_Limit record with this channel's stored record before anything is copied
    // out of it.
    int r = m->Store()->FetchItem(SsLimit, static_cast<uint16_t>(row.Par));
    if (r < 0) return r;
    const uint8_t* s = m->m_Limit;
    uint8_t* v = static_cast<uint8_t*>(row.variable);
    // Example with form B: program word 0 takes stored word 20, word 1 stored word 8, word 4
    // stored word 12, and the extra byte lands at v[20].
    for (int i = 0; i < form.words; ++i) PutWord(v, 4 * i, Word(s, form.stored[i]));
    v[4 * form.words] = s[36];
    return r;
}

int SaveLimit(CConfigManager* m, const TConfigEntry& row, const TLimitForm& form) {
    uint16_t par = static_cast<uint16_t>(row.Par);
    // Read-modify-write: the fetch keeps the stored words the form lacks, since m_Limit otherwise
    // holds whichever limit key was used last.
    int r = FetchForUpdate(m, SsLimit, par, m->m_Limit, sizeof m->m_Limit);
    if (r < 0) return r;
    uint8_t* s = m->m_Limit;
    const uint8_t* v = static_cast<const uint8_t*>(row.variable);
    for (int i = 0; i < form.words; ++i) PutWord(s, form.stored[i], Word(v, 4 * i));
    s[36] = v[4 * form.words];
    // Must follow the copies, because the flags depend on the words just written.
    SetLimitFlags(s);
    return m->Store()->StoreItem(SsLimit, par);
}

int LoadLimitA(CConfigManager* m, const TConfigEntry& row) { return LoadLimit(m, row, LimitFormA); }
int SaveLimitA(CConfigManager* m, const TConfigEntry& row) { return SaveLimit(m, row, LimitFormA); }
int LoadLimitB(CConfigManager* m, const TConfigEntry& row) { return LoadLimit(m, row, LimitFormB); }
int SaveLimitB(CConfigManager* m, const TConfigEntry& row) { return SaveLimit(m, row, LimitFormB); }

// ---- statistics pair: stored (minimum, maximum) ----

int LoadStatPair(CConfigManager* m, const TConfigEntry& row) {
    int r = m->Store()->FetchItem(SsStatistic, static_cast<uint16_t>(row.Par));
    if (r < 0) return r;
    TStatPair* v = static_cast<TStatPair*>(row.variable);
    // Stored word 0 is the minimum and word 4 the maximum.
    v->max = Word(m->m_Stat, 4);
    v->min = Word(m->m_Stat, 0);
    return r;
}

int SaveStatPair(CConfigManager* m, const TConfigEntry& row) {
    const TStatPair* v = static_cast<const TStatPair*>(row.variable);
    // No prior fetch is needed: both words are overwritten, so the whole 8-byte record comes from
    // the program.
    PutWord(m->m_Stat, 0, v->min);
    PutWord(m->m_Stat, 4, v->max);
    return m->Store()->StoreItem(SsStatistic, static_cast<uint16_t>(row.Par));
}

// ---- thermocouple assignment ----

// A number read from a file indexes the thermocouple lists only when it names one.
inline uint8_t ThermoNumber(int n) { return n >= 1 && n <= ThermoCount ? static_cast<uint8_t>(n) : 0; }
// Clamps a slot count into 0..ThermoSlots.
inline int32_t SlotPairs(int n) { return n < 0 ? 0 : n > ThermoSlots ? ThermoSlots : n; }

int LoadThermo(CConfigManager* m, const TConfigEntry& row) {
    int r = m->Store()->FetchItem(SsThermoAssign, 0);
    if (r < 0) return r;
    const uint8_t* s = m->m_Thermo;
    TEngineGaugeConfig* c = static_cast<TEngineGaugeConfig*>(row.variable);
    // Byte 0 packs the cylinder count in its low four bits, clamped by SlotPairs, and the two
    // assignment options in bits 4 and 6.
    c->cylinders = SlotPairs(s[0] & 0x0F);
    c->assignOption4 = (s[0] >> 4) & 1;
    c->assignOption6 = (s[0] >> 6) & 1;
    // A backlight colour above 2 reads as 0; byte 1 is not read at all.
    c->backlightColour = s[2] <= 2 ? s[2] : 0;
    c->waterChtLabel = s[3] ? 1 : 0;
    for (int i = 0; i < ThermoSlots; ++i) {
        // Thermocouple numbers outside 1..ThermoCount become 0, for which ThermocoupleChannel
        // gives 0, so the statistics loops skip that slot.
        c->egt[i].thermocouple = ThermoNumber(s[4 + i]);
        c->cht[i].thermocouple = ThermoNumber(s[10 + i]);
    }
    // Words 16 to 44 are copied as they stand.
    c->voltsMask = Word(s, 16);
    c->currentsMask = Word(s, 20);
    c->canopyInput = Word(s, 24);
    c->gearUpInput = Word(s, 28);
    c->gearDownInput = Word(s, 32);
    c->dimmerControl = Word(s, 36);
    c->mainSwitch = Word(s, 40);
    c->reserved76 = Word(s, 44);
    return r;
}

int SaveThermo(CConfigManager* m, const TConfigEntry& row) {
    uint8_t* s = m->m_Thermo;
    const TEngineGaugeConfig* c = static_cast<const TEngineGaugeConfig*>(row.variable);
    // Cleared first so bytes not written below are 0 rather than left over from an earlier load.
    memset(s, 0, sizeof m->m_Thermo);
    // Example: 4 cylinders with option 6 set packs as 0x04 | 0x40 = 0x44.
    s[0] = static_cast<uint8_t>(SlotPairs(c->cylinders) | (c->assignOption4 ? 0x10 : 0) | (c->assignOption6 ? 0x40 : 0));
    // Byte 1 is written as 255 on each save and never read back by LoadThermo.
    s[1] = 255;
    s[2] = c->backlightColour <= 2 ? c->backlightColour : 0;
    s[3] = c->waterChtLabel ? 1 : 0;
    for (int i = 0; i < ThermoSlots; ++i) {
        s[4 + i] = ThermoNumber(c->egt[i].thermocouple);
        s[10 + i] = ThermoNumber(c->cht[i].thermocouple);
    }
    PutWord(s, 16, c->voltsMask);
    PutWord(s, 20, c->currentsMask);
    PutWord(s, 24, c->canopyInput);
    PutWord(s, 28, c->gearUpInput);
    PutWord(s, 32, c->gearDownInput);
    PutWord(s, 36, c->dimmerControl);
    PutWord(s, 40, c->mainSwitch);
    PutWord(s, 44, c->reserved76);
    return m->Store()->StoreItem(SsThermoAssign, 0);
}

// ---- sensor setting ----

constexpr int32_t ListEgt = echThermo1, ListCht = echThermo0;

// One row per non-thermocouple channel with a sensor setting: the channel, the catalogue list its
// type index is looked up in, and the engine-gauge fields it sets. Some channels use another
// channel's list (IAT the OAT list, water and aux the oil list, the second tank the first). A null
// type marks a channel whose characteristic byte goes straight into its used field.
const TSensorField SensorFields[] = {
    {echPressOil, echPressOil, &TEngineGaugeConfig::oilPressType, &TEngineGaugeConfig::oilPressUsed},
    {echPressMap, echPressMap, &TEngineGaugeConfig::mapType, &TEngineGaugeConfig::mapUsed},
    {echPressFuel, echPressFuel, &TEngineGaugeConfig::fuelPressType, &TEngineGaugeConfig::fuelPressUsed},
    {echTempIAT, echTempOAT, &TEngineGaugeConfig::iatType, &TEngineGaugeConfig::iatUsed},
    {echTempOAT, echTempOAT, &TEngineGaugeConfig::oatType, &TEngineGaugeConfig::oatUsed},
    {echTempWater, echTempOil, &TEngineGaugeConfig::waterChtType, &TEngineGaugeConfig::waterChtUsed},
    {echTempOil, echTempOil, &TEngineGaugeConfig::oilTempType, &TEngineGaugeConfig::oilTempUsed},
    {echTempAux1, echTempOil, &TEngineGaugeConfig::waterAuxType, &TEngineGaugeConfig::waterAuxUsed},
    {echInternalFuelLev1Raw, echInternalFuelLev1Raw, &TEngineGaugeConfig::tankType, &TEngineGaugeConfig::tankUsed},
    {echInternalFuelLev2Raw, echInternalFuelLev1Raw, &TEngineGaugeConfig::rightTankType, &TEngineGaugeConfig::twoTanks},
    {echFuelFlow, 0, nullptr, &TEngineGaugeConfig::fuelFlowUsed},
    {echRpmEng, 0, nullptr, &TEngineGaugeConfig::rpmUsed},
    {echRpmAux, 0, nullptr, &TEngineGaugeConfig::rotorRpmUsed},
};

// Thermocouple channels are the run echThermo0 .. echThermo0 + ThermoCount - 1.
bool IsThermoChannel(uint32_t Par) { return Par >= echThermo0 && Par < echThermo0 + ThermoCount; }

int LoadSensor(CConfigManager* m, const TConfigEntry& row) {
    int r = m->Store()->FetchItem(SsSensor, static_cast<uint16_t>(row.Par));
    if (r < 0) return r;
    // Byte 0 is the characteristic and byte 1 the type code.
    const uint8_t characteristic = m->m_Sensor[0], code = m->m_Sensor[1];
    TEngineGaugeConfig* c = static_cast<TEngineGaugeConfig*>(row.variable);
    // Thermocouple types are matched by slot, so the slot numbers must already be loaded; the
    // assignment row comes before the sensor rows in ConfigEntryTable.
    if (IsThermoChannel(row.Par)) {
        // Turns channel 0x100 into thermocouple 1, the inverse of the 1..12 to 0x100..0x10B
        // mapping the header gives for ThermocoupleChannel.
        const int n = static_cast<int>(row.Par) - 0xFF;
        for (int i = 0; i < ThermoSlots; ++i) {
            // A thermocouple named by several slots gives its type to all of them; one named by no
            // slot changes nothing.
            if (c->egt[i].thermocouple == n)
                c->egt[i].typeIndex = static_cast<uint8_t>(SensorTypeIndexByCode(ListEgt, code));
            if (c->cht[i].thermocouple == n)
                c->cht[i].typeIndex = static_cast<uint8_t>(SensorTypeIndexByCode(ListCht, code));
        }
        return r;
    }
    const TSensorField* f = FindSensorField(row.Par);
    if (!f) return r;
    if (f->type) {
        // The characteristic picks the type index, and a characteristic of 0 marks the sensor as
        // not connected.
        c->*f->type = SensorTypeIndexByChar(f->list, characteristic);
        c->*f->used = characteristic != 0;
    } else {
        // Without a list the byte is kept as a number, not reduced to 0 or 1.
        c->*f->used = characteristic;
    }
    return r;
}

int SaveSensor(CConfigManager* m, const TConfigEntry& row) {
    const uint16_t par = static_cast<uint16_t>(row.Par);
    const TEngineGaugeConfig* c = static_cast<const TEngineGaugeConfig*>(row.variable);
    uint8_t* s = m->m_Sensor;
    if (IsThermoChannel(row.Par)) {
        const int n = static_cast<int>(row.Par) - 0xFF;
        const TThermoSlot* slot = nullptr;
        int32_t list = ListEgt;
        // Any EGT slot wins over a CHT slot, and within a list the lowest slot index wins.
        for (int i = 0; i < ThermoSlots && !slot; ++i)
            if (c->egt[i].thermocouple == n) slot = &c->egt[i];
        for (int i = 0; i < ThermoSlots && !slot; ++i)
            if (c->cht[i].thermocouple == n) slot = &c->cht[i], list = ListCht;
        if (!slot) return 0;  // no slot uses it: the stored type stays
        // Both bytes are rebuilt from the slot's type index, so no fetch of the stored record is
        // needed here.
        s[0] = static_cast<uint8_t>(SensorTypeCharacteristic(list, slot->typeIndex));
        s[1] = static_cast<uint8_t>(SensorTypeCode(list, slot->typeIndex));
        return m->Store()->StoreItem(SsSensor, par);
    }
    const TSensorField* f = FindSensorField(row.Par);
    if (!f) return m->Store()->StoreItem(SsSensor, par);
    // Fetched first because the untyped case below rewrites byte 0 only and byte 1 keeps its
    // stored value; a key never stored starts from two zero bytes.
    int r = FetchForUpdate(m, SsSensor, par, s, sizeof m->m_Sensor);
    if (r < 0) return r;
    if (!f->type) {
        s[0] = static_cast<uint8_t>(c->*f->used);
    } else if (c->*f->used) {
        s[0] = static_cast<uint8_t>(SensorTypeCharacteristic(f->list, c->*f->type));
        s[1] = static_cast<uint8_t>(SensorTypeCode(f->list, c->*f->type));
    } else {
        // Not connected: characteristic 0, which is what loading reads as unused.
        s[0] = 0;
        s[1] = 0;
    }
    return m->Store()->StoreItem(SsSensor, par);
}

}  // namespace

// Linear search of SensorFields; the first row with the channel is returned.
const TSensorField* FindSensorField(uint32_t channel) {
    for (const TSensorField& f : SensorFields)
        if (f.channel == channel) return &f;
    return nullptr;
}

// Example: n = 1 gives echThermo0 and n = ThermoCount the last thermocouple channel; 0, negatives
// and larger numbers give 0.
int ThermocoupleChannel(int n) { return n >= 1 && n <= ThermoCount ? echThermo0 + n - 1 : 0; }

// ---- the entry table ----

#define PLAIN(ssid, par, var) {ssid, par, &(var), sizeof(var), nullptr, nullptr}
// PLAIN rows have null load and save, so the variable itself is bound to the store; CONV rows go
// through the scratch record of their SSID.
#define CONV(ssid, par, var, load, save) {ssid, par, &(var), sizeof(var), load, save}
#define LIMIT_A(par, var) CONV(SsLimit, par, var, LoadLimitA, SaveLimitA)
#define LIMIT_B(par, var) CONV(SsLimit, par, var, LoadLimitB, SaveLimitB)
// Each sensor row names the whole EngineGaugeConfig; Par selects which of its fields LoadSensor
// and SaveSensor touch.
#define SENSOR(par) CONV(SsSensor, par, EngineGaugeConfig, LoadSensor, SaveSensor)
#define STAT(par, var) CONV(SsStatistic, par, var, LoadStatPair, SaveStatPair)

// Load and Save walk the rows in order, and LoadSensor relies on the thermocouple assignment row
// coming before the sensor rows. FindEntry returns the first row with a key. The closing row's
// SSID 0 stops every loop over the table.
const TConfigEntry ConfigEntryTable[ConfigEntryRows + 1] = {
    PLAIN(SsUnits, 0, UnitsSetting),
    PLAIN(SsAirspeedLimits, 0, AirspeedLimits),
    PLAIN(SsDemo, 0, DemoSetting),
    PLAIN(SsLanguage, 0, LanguageSetting),
    PLAIN(SsAircraftId, 0, AircraftIdSetting),
    PLAIN(SsSupplyName, echVolt1, SupplyNameSetting[0]), PLAIN(SsSupplyName, echVolt2, SupplyNameSetting[1]),
    PLAIN(SsSupplyName, echVolt3, SupplyNameSetting[2]), PLAIN(SsSupplyName, echCurr1, SupplyNameSetting[3]),
    PLAIN(SsSupplyName, echCurr2, SupplyNameSetting[4]), PLAIN(SsSupplyName, echCurr3, SupplyNameSetting[5]),
    LIMIT_A(echRpmEng, LimitRpm), LIMIT_A(echRpmAux, LimitRotorRpm), LIMIT_A(echPressMap, LimitMap),
    LIMIT_A(echPressOil, LimitOilPress), LIMIT_A(echTempOil, LimitOilTemp), LIMIT_A(echTempWater, LimitWaterCht),
    LIMIT_A(echTempAux1, LimitWaterAux),
    LIMIT_B(echFuelFlow, LimitFuelFlow), LIMIT_B(echPressFuel, LimitFuelPress), LIMIT_B(echThermo0, LimitEgt),
    LIMIT_B(echThermo1, LimitCht), LIMIT_B(echFuelLevel1, LimitTankLeft), LIMIT_B(echFuelLevel2, LimitTankRight),
    PLAIN(SsLimit, echVolt1, SupplyLimit[0]), PLAIN(SsLimit, echCurr1, SupplyLimit[3]),
    PLAIN(SsLimit, echVolt2, SupplyLimit[1]), PLAIN(SsLimit, echCurr2, SupplyLimit[4]),
    PLAIN(SsLimit, echVolt3, SupplyLimit[2]), PLAIN(SsLimit, echCurr3, SupplyLimit[5]),
    PLAIN(SsDevicePort, 1, DevicePort[0]), PLAIN(SsDevicePort, 2, DevicePort[1]), PLAIN(SsDevicePort, 3, DevicePort[2]),
    PLAIN(SsDevicePort, 4, DevicePort[3]), PLAIN(SsDevicePort, 6, DevicePort[5]), PLAIN(SsDevicePort, 5, DevicePort[4]),
    PLAIN(SsDevicePort, 7, DevicePort[6]), PLAIN(SsDevicePort, 8, DevicePort[7]), PLAIN(SsDevicePort, 9, DevicePort[8]),
    PLAIN(SsCompass, 0, CompassSetting),
    CONV(SsThermoAssign, 0, EngineGaugeConfig, LoadThermo, SaveThermo),
    SENSOR(echThermo0), SENSOR(echThermo1), SENSOR(echThermo2), SENSOR(echThermo3), SENSOR(echThermo4), SENSOR(echThermo5),
    SENSOR(echThermo6), SENSOR(echThermo7), SENSOR(echThermo8), SENSOR(echThermo9), SENSOR(echThermo10), SENSOR(echThermo11),
    SENSOR(echTempOil), SENSOR(echTempWater), SENSOR(echTempAux1), SENSOR(echPressOil), SENSOR(echPressMap), SENSOR(echPressFuel),
    SENSOR(echFuelFlow), SENSOR(echInternalFuelLev1Raw), SENSOR(echInternalFuelLev2Raw), SENSOR(echTempOAT), SENSOR(echTempIAT), SENSOR(echRpmEng),
    SENSOR(echRpmAux),
    PLAIN(SsTank, 0, TankSetting[0]), PLAIN(SsTank, 1, TankSetting[1]),
    PLAIN(SsFuelFlow, 0, FuelFlowSetting),
    PLAIN(SsRpmSensor, 0, RpmSensorSetting[0]), PLAIN(SsRpmSensor, 1, RpmSensorSetting[1]),
    PLAIN(SsMisc, 0, MiscSetting[0]), PLAIN(SsMisc, 1, MiscSetting[1]), PLAIN(SsMisc, 2, MiscSetting[2]),
    PLAIN(SsMisc, 3, MiscSetting[3]), PLAIN(SsMisc, 4, MiscSetting[4]),
    PLAIN(SsDataSharing, 0, DataSharingSetting[0]), PLAIN(SsDataSharing, 1, DataSharingSetting[1]),
    PLAIN(SsAutopilot, 0, AutopilotSetting),
    PLAIN(SsServo, 0, ServoSetting[0]), PLAIN(SsServo, 1, ServoSetting[1]),
    PLAIN(SsVfrCode, 0, VfrCodeSetting),
    PLAIN(SsPassword, 0, PasswordSetting),
    PLAIN(SsFreqStep, 0, FreqStepSetting),
    PLAIN(SsFreqMemory, 0, FreqMemorySetting[0]), PLAIN(SsFreqMemory, 1, FreqMemorySetting[1]),
    PLAIN(SsFreqMemory, 2, FreqMemorySetting[2]), PLAIN(SsFreqMemory, 3, FreqMemorySetting[3]),
    PLAIN(SsFreqMemory, 4, FreqMemorySetting[4]), PLAIN(SsFreqMemory, 5, FreqMemorySetting[5]),
    PLAIN(SsFreqMemory, 6, FreqMemorySetting[6]), PLAIN(SsFreqMemory, 7, FreqMemorySetting[7]),
    PLAIN(SsFreqMemory, 8, FreqMemorySetting[8]), PLAIN(SsFreqMemory, 9, FreqMemorySetting[9]),
    PLAIN(SsGyro, 0, GyroSetting),
    STAT(echAltitudeQNH, FlightStatistics.altitude), STAT(echSpeedTas, FlightStatistics.speed),
    STAT(echSpeedVertical, FlightStatistics.verticalSpeed), STAT(echInercialAccPilot, FlightStatistics.acceleration),
    STAT(echRpmEng, EngineStatistics.rpm), STAT(echPressMap, EngineStatistics.map), STAT(echRpmAux, EngineStatistics.rpm2),
    STAT(echTempOil, EngineStatistics.oilTemp), STAT(echPressOil, EngineStatistics.oilPress),
    STAT(echTempIAT, EngineStatistics.iat), STAT(echTempOAT, EngineStatistics.oat),
    STAT(echPressFuel, EngineStatistics.fuelPress), STAT(echFuelFlow, EngineStatistics.fuelFlow),
    PLAIN(SsQnh, 0, QnhSetting),
    PLAIN(SsView, 0, ViewSetting),
    PLAIN(SsBrightness, 0, BrightnessSetting),
    PLAIN(SsDisplay, 0, DisplaySetting),
    PLAIN(SsCommRuntime, 0, CommRuntime),
    PLAIN(SsXpdrRuntime, 0, XpdrRuntime),
    PLAIN(SsAutopilotRuntime, 0, AutopilotRuntime),
    PLAIN(SsChecklistHeader, 0, ChecklistHeader),
    PLAIN(SsCalib, 0xFA, CalibSetting),
    {0, 0, nullptr, 0, nullptr, nullptr},
};

#undef PLAIN
#undef CONV
#undef LIMIT_A
#undef LIMIT_B
#undef SENSOR
#undef STAT

// ---- manager ----

CConfigManager::CConfigManager()
    : m_Entries(ConfigEntryTable),
      m_Sleep([](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }) {}

CConfigManager::~CConfigManager() { Release(); }

// Destroys the store; the manager's store calls answer -1 until Create runs again.
void CConfigManager::Release() { m_Store.reset(); }

int CConfigManager::Create() {
    // A repeated Create drops the earlier store first, bindings included.
    Release();
    // With nothrow, a failed allocation gives null instead of throwing; that and a store that is
    // not ready both end as -1 with no store kept.
    m_Store.reset(new (std::nothrow) TConfigSetting(SettingDefaultTable));
    if (!m_Store || !m_Store->IsReady()) {
        m_Store.reset();
        return -1;
    }
    RegisterEntries();
    return 0;
}

int CConfigManager::RegisterEntries() {
    int failures = 0;
    // Each refusal is traced and counted instead of ending registration, so one refused key does
    // not leave the rest unbound.
    auto bind = [&](uint32_t SSID, uint32_t Par, void* variable, uint32_t length) {
        int r = m_Store->SSAPIRegisterLocalData(static_cast<uint16_t>(SSID), static_cast<uint16_t>(Par), variable,
                                                length);
        if (r != 0) {
            TRACE_ERR("binding %04x/%x (%u bytes) refused: %d", SSID, Par, length, r);
            ++failures;
        }
    };
    for (const TConfigEntry* row = m_Entries; row->SSID != 0; ++row) {
        // A row lacking either function is bound directly with its variable's size.
        if (!row->load || !row->save) {
            bind(row->SSID, row->Par, row->variable, row->size);
            continue;
        }
        // Converted rows share one scratch record per SSID: every SsLimit key is bound to m_Limit,
        // so it holds only the record of the limit key fetched or stored last. Converted rows with
        // any other SSID get no binding here.
        switch (row->SSID) {
            case SsStatistic: bind(row->SSID, row->Par, m_Stat, sizeof m_Stat); break;
            case SsThermoAssign: bind(row->SSID, row->Par, m_Thermo, sizeof m_Thermo); break;
            case SsSensor: bind(row->SSID, row->Par, m_Sensor, sizeof m_Sensor); break;
            case SsLimit: bind(row->SSID, row->Par, m_Limit, sizeof m_Limit); break;
            default: break;
        }
    }
    // Thermocouple statistics have no table row; their keys are bound here so LoadThermoStatistics
    // and SaveThermoStatistics reach them through m_Stat.
    for (int n = 1; n <= ThermoCount; ++n) bind(SsStatistic, ThermocoupleChannel(n), m_Stat, sizeof m_Stat);
    bind(SsDeviceInfo, 0, &DeviceInfo, sizeof DeviceInfo);
    bind(SsDeviceInfoExt, 0, &DeviceInfoExt, sizeof DeviceInfoExt);
    // Each checklist has its own SSID, SsChecklistLines plus the list index, and each line its own
    // Par.
    for (int list = 0; list < ChecklistCount; ++list)
        for (int line = 0; line < ChecklistLines; ++line)
            bind(SsChecklistLines + list, line, ChecklistTable[list][line], ChecklistLineSize);
    for (int i = 0; i < 2; ++i) {
        bind(SsApCommand2, i, &ApCommand2[i], sizeof ApCommand2[i]);
        bind(SsServoRecord, i, &ApCommand3[i], sizeof ApCommand3[i]);
        bind(SsApCommand4, i, &ApCommand4[i], sizeof ApCommand4[i]);
    }
    bind(SsServoPass, 0, &ApCommand5, sizeof ApCommand5);
    bind(SsServoProcess, 0, &ServoProcess, sizeof ServoProcess);
    bind(SsGyroProcess, 0, &GyroProcess, sizeof GyroProcess);
    // Example: two refused bindings give -2; 0 means every binding was accepted.
    return -failures;
}

// The first-group slots' thermocouple statistics: two words per thermocouple.
int CConfigManager::LoadThermoStatistics() {
    int result = 0;
    for (int i = 0; i < ThermoSlots; ++i) {
        // The channel comes from the EGT slot's thermocouple in the current EngineGaugeConfig;
        // word 0 of that record holds the slot's EGT maximum and word 4 its CHT maximum.
        int channel = ThermocoupleChannel(EngineGaugeConfig.egt[i].thermocouple);
        if (!channel) continue;
        int r = m_Store->FetchItem(SsStatistic, static_cast<uint16_t>(channel));
        if (r < 0) {
            // The first failure is kept and the remaining slots are still read.
            if (!result) result = r;
            continue;
        }
        EngineStatistics.egtMax[i] = Word(m_Stat, 0);
        EngineStatistics.chtMax[i] = Word(m_Stat, 4);
    }
    return result;
}

int CConfigManager::SaveThermoStatistics() {
    int result = 0;
    for (int i = 0; i < ThermoSlots; ++i) {
        // If two slots name the same thermocouple, that key is stored twice and keeps the later
        // slot's maxima.
        int channel = ThermocoupleChannel(EngineGaugeConfig.egt[i].thermocouple);
        if (!channel) continue;
        PutWord(m_Stat, 0, EngineStatistics.egtMax[i]);
        PutWord(m_Stat, 4, EngineStatistics.chtMax[i]);
        int r = m_Store->StoreItem(SsStatistic, static_cast<uint16_t>(channel));
        if (r < 0 && !result) result = r;
    }
    return result;
}

int CConfigManager::Load(const char* prefix, uint32_t kindMask, int reload) {
    if (!m_Store) return -1;
    // LoadConfig is tried up to four times while it answers -3, 250 ms apart; any other answer is
    // final.
    int r = Retried(*this, 4, -3, [&](int i) {
        HookPrintf("CConfigManager::Load: LoadConfig ... before.. typ=%x, re=%d\n", kindMask, reload);
        int rc = m_Store->LoadConfig(prefix, kindMask, reload);
        HookPrintf("CConfigManager::Load: LoadConfig ... after i=%d, r=%d\n", i, rc);
        return rc;
    });
    if (r != 0) return r;
    // Only the exact mask KindChecklist returns here; a mask that adds other kinds goes on to the
    // row loop.
    if (kindMask == KindChecklist) return 0;  // checklist lines are read when needed

    // For the lock the busy answer is -2; a failed lock returns without calling LockRead(0).
    r = Retried(*this, 4, -2, [&](int i) {
        int rc = m_Store->LockRead(1);
        HookPrintf("CConfigManager::Load: LockRead ... i=%d, r=%d\n", i, rc);
        return rc;
    });
    if (r != 0) return r;

    // Only the kinds asked for: the others keep what the program gathered since.
    int rowError = 0;
    for (const TConfigEntry* row = m_Entries; row->SSID != 0; ++row) {
        // KindBitOf takes the kind from SSID bits 12..15, so an SSID 0x4064 has kind 4 and loads
        // only when KindSetup (8) is in the mask; kinds outside 1..5 give no bit and never load.
        if (!(KindBitOf(row->SSID) & kindMask)) continue;
        int e = row->load ? row->load(this, *row)
                          : m_Store->FetchItem(static_cast<uint16_t>(row->SSID), static_cast<uint16_t>(row->Par));
        // The first row error is kept; later rows are still loaded.
        if (e < 0 && !rowError) rowError = e;
    }
    // Runs after the rows, so a thermocouple assignment loaded in this call decides which
    // statistics keys are read.
    int statError = (kindMask & KindStatistic) ? LoadThermoStatistics() : 0;
    m_Store->LockRead(0);
    // A statistics error outranks a row error.
    return statError < 0 ? statError : rowError;
}

int CConfigManager::Save(const char* prefix, uint32_t kindMask) {
    if (!m_Store) return -1;
    // Only a negative LockWrite answer stops the save; a positive one proceeds.
    int r = Retried(*this, 4, -2, [&](int) { return m_Store->LockWrite(1); });
    if (r < 0) return r;
    for (const TConfigEntry* row = m_Entries; row->SSID != 0; ++row) {
        if ((row->SSID & SsKindMask) == SsKindSetup) continue;  // setup values reach the store only through SetSS
        // The answers of the save functions and StoreItem are not checked; only SaveConfig's
        // answer reaches the caller.
        if (row->save)
            row->save(this, *row);
        else
            m_Store->StoreItem(static_cast<uint16_t>(row->SSID), static_cast<uint16_t>(row->Par));
    }
    // Rows of every kind but setup are copied into the store whatever kindMask holds; the mask is
    // used only by SaveConfig.
    SaveThermoStatistics();
    m_Store->LockWrite(0);
    return m_Store->SaveConfig(prefix, kindMask);
}

// SSID and Par are compared against the rows' 32-bit fields after widening.
const TConfigEntry* CConfigManager::FindEntry(uint16_t SSID, uint16_t Par) const {
    for (const TConfigEntry* row = m_Entries; row->SSID != 0; ++row)
        if (row->SSID == SSID && row->Par == Par) return row;
    return nullptr;
}

// Checklist lines and command blocks have no entry row: they go to their store item.
inline bool DirectItem(uint16_t SSID) { return (SSID & SsKindMask) == SsKindChecklist || (SSID & SsKindMask) == SsKindCommand; }

int CConfigManager::LoadEntry(uint16_t SSID, uint16_t Par) {
    if (!m_Store) return -1;
    if (DirectItem(SSID)) return m_Store->FetchItem(SSID, Par);
    const TConfigEntry* row = FindEntry(SSID, Par);
    if (!row) return -2;
    return row->load ? row->load(this, *row) : m_Store->FetchItem(SSID, Par);
}

int CConfigManager::SaveEntry(uint16_t SSID, uint16_t Par) {
    if (!m_Store) return -1;
    if (DirectItem(SSID)) return m_Store->StoreItem(SSID, Par);
    const TConfigEntry* row = FindEntry(SSID, Par);
    if (!row) return -2;
    return row->save ? row->save(this, *row) : m_Store->StoreItem(SSID, Par);
}

int CConfigManager::ReadDeviceInfo() { return m_Store ? m_Store->FetchItem(SsDeviceInfo, 0) : -1; }

int CConfigManager::ReadDeviceInfoExt() { return m_Store ? m_Store->FetchItem(SsDeviceInfoExt, 0) : -1; }

// A remote display is answered as an EMS, so SetDisplayCapabilities gives it the EMS capabilities.
int CConfigManager::GetDeviceType() const { return DeviceInfo.deviceType == DeviceRemoteDisplay ? DeviceEms : DeviceInfo.deviceType; }

int CConfigManager::GetHwVersion() const { return DeviceInfo.hwVersion; }

int CConfigManager::ProcessChanges() {
    // One process owns the store here: it never reports a changed key, so there is
    // nothing to reload.
    return m_Store ? 0 : -1;
}

// ---- program-wide entry points ----

int LoadSetting(const char* prefix, uint32_t kindMask, int reload) {
    HookPrintf(">>LoadSetting()\n");
    SettingsBusy = 1;
    int r = ConfigManager.Load(prefix, kindMask, reload);
    // SettingsError is only raised here, never cleared, and the language is applied only after a
    // successful load.
    if (r != 0)
        SettingsError = 1;
    else
        SetLanguage(LanguageSetting.languageId);
    // Every setting was read, but the store could not hold all the files carry.
    if (ConfigManager.Store() && (ConfigManager.Store()->IncompleteKinds() & kindMask)) SettingsError = 1;
    HookPrintf(">>LoadSetting()\n");
    // Capabilities and the layout mask are recomputed even after a failed load, from whatever the
    // variables hold.
    SetDisplayCapabilities();
    LayoutMask = DisplaySetting.screenWord & 0x3F;
    SettingsBusy = 0;
    return r;
}

int SaveSetting(const char* prefix, uint32_t kindMask) {
    HookPrintf(">>SaveSetting()\n");
    SettingsBusy = 1;
    int r = ConfigManager.Save(prefix, kindMask);
    SettingsBusy = 0;
    // Every non-zero answer, positive ones included, is reported as -1.
    if (r != 0) {
        HookPrintf("<<SaveSetting() ERR\n");
        return -1;
    }
    HookPrintf("<<SaveSetting() OK\n");
    return 0;
}

int GetSS(uint16_t SSID, uint16_t Par) {
    // Non-negative answers are summed into SettingDefaultsCount; failures raise SettingsError
    // except for command kinds.
    int r = ConfigManager.LoadEntry(SSID, Par);
    if (r >= 0)
        SettingDefaultsCount += static_cast<uint32_t>(r);
    else if ((SSID & SsKindMask) != SsKindCommand)
        SettingsError = 1;
    return r;
}

int SetSS(uint16_t SSID, uint16_t Par) {
    // Retried while SaveEntry answers -2, 250 ms apart; SaveEntry also answers -2 for a key
    // without a row, so such a key is tried four times before its failure returns.
    int r = Retried(ConfigManager, 4, -2, [&](int) { return ConfigManager.SaveEntry(SSID, Par); });
    // Unlike GetSS, a positive answer counts as a failure here too.
    if (r != 0 && (SSID & SsKindMask) != SsKindCommand) SettingsError = 1;
    return r;
}

uint32_t DamagedSettingKinds() { return ConfigManager.Store() ? ConfigManager.Store()->DamagedKinds() : 0; }

void AcceptDamagedSettings() {
    if (ConfigManager.Store()) ConfigManager.Store()->AcceptDamaged();
}

int SetThermocoupleSS() {
    // The assignment is saved first, then each thermocouple's sensor setting; SaveSensor answers 0
    // without storing for a thermocouple that no slot names.
    int result = SetSS(SsThermoAssign, 0);
    for (int n = 1; n <= ThermoCount; ++n) {
        int r = SetSS(SsSensor, static_cast<uint16_t>(ThermocoupleChannel(n)));
        // The first failure is kept; the remaining thermocouples are still saved.
        if (r != 0 && result == 0) result = r;
    }
    return result;
}

// ---- language ----

namespace {
struct TLanguage {
    int id;
    const char* locale;
    int fontSet;
    int textVariant;
    const char* codeset;  // the fonts' code page
};
// Each id appears once; the 1033 row is English, which SetLanguage never translates.
const TLanguage Languages[] = {
    {1029, "cs_CZ", FontSetLatin, 1, "WINDOWS-1250//TRANSLIT"},
    {1031, "de_DE", FontSetLatin, 3, "WINDOWS-1252//TRANSLIT"},
    {1033, "en_US", FontSetLatin, 1, "WINDOWS-1252//TRANSLIT"},
    {1036, "fr_FR", FontSetLatin, 3, "WINDOWS-1252//TRANSLIT"},
    {1040, "it_IT", FontSetLatin, 1, "WINDOWS-1252//TRANSLIT"},
    {1049, "ru_RU", FontSetCyrillic, 2, "WINDOWS-1251//TRANSLIT"},
};

// The messages locale only: numbers keep their format whatever the language.
// Machines often lack the named locale; then the neutral UTF-8 locale serves, and
// LANGUAGE (honoured whenever the messages locale is not plain "C") picks the
// catalogue, installed under the language's two letters.
bool SetMessagesLocale(const char* name) {
    // Tried in order, so "de_DE" tries "de_DE.UTF-8", then "de_DE.utf8", then "de_DE".
    static const char* const Suffixes[] = {".UTF-8", ".utf8", ""};
    bool found = false;
    for (const char* suffix : Suffixes) {
        char full[64];
        snprintf(full, sizeof full, "%s%s", name, suffix);
        if (setlocale(LC_MESSAGES, full)) {
            found = true;
            break;
        }
    }
    // The C UTF-8 locale stands in only when none of those exists; if it is missing as well,
    // LANGUAGE is left alone and false is returned.
    if (!found && !setlocale(LC_MESSAGES, "C.UTF-8") && !setlocale(LC_MESSAGES, "C.utf8")) return false;
    char language[8];
    // Keeps the first two letters: "de_DE" gives "de".
    snprintf(language, sizeof language, "%.2s", name);
    // Replaces any LANGUAGE already in the environment.
    return setenv("LANGUAGE", language, 1) == 0;
}
}  // namespace

bool SetLanguage(int languageId) {
    // The loop has no break, so the last row with the id would win; the ids are distinct, so at
    // most one matches.
    const TLanguage* lang = nullptr;
    for (const TLanguage& l : Languages)
        if (l.id == languageId) lang = &l;
    // The font selection is reset first; an unknown id changes nothing else.
    LanguageFontSet = FontSetLatin;
    if (!lang) return false;
    LanguageFontSet = lang->fontSet;
    LanguageTextVariant = lang->textVariant;
    // English (1033) is never translated, and SetMessagesLocale is not even called for it; another
    // language is translated only when its locale could be set and CatalogueUsable accepts its
    // catalogue.
    bool translated = lang->id != 1033 && SetMessagesLocale(lang->locale) &&
                      CatalogueUsable(TextDomainDir, lang->locale, TextDomainName);
    // Bound in both branches, so the domain uses the language's codeset either way.
    bindtextdomain(TextDomainName, TextDomainDir);
    bind_textdomain_codeset(TextDomainName, lang->codeset);
    if (translated) {
        textdomain(TextDomainName);
    } else {
        // With the C messages locale and the default domain, gettext finds no catalogue and
        // returns each message unchanged.
        setlocale(LC_MESSAGES, "C");
        textdomain("messages");  // untranslated
    }
    LanguageId = lang->id;
    snprintf(LanguageLocale, sizeof LanguageLocale, "%s", lang->locale);
    return true;
}

// ---- brightness ----

int SetBrightness(int level, int query) {
    // Levels are clamped to 1..1000 before a query as well, though a query then answers 0 and
    // stores nothing.
    if (level < 1) level = 1;
    if (level > 1000) level = 1000;
    if (query) return 0;
    BrightnessSetting.level = level;
    // Maps 1..1000 linearly onto 20..1000 with truncating division: level 1 gives 0 + 20 = 20,
    // level 500 gives 490 + 20 = 510, level 1000 gives 1000.
    return level * 980 / 1000 + 20;
}

void FixBrightness() {
    // A level of 0 or below is raised to full brightness.
    if (BrightnessSetting.level <= 0) BrightnessSetting.level = 1000;
}

// ---- display capabilities ----

void SetDisplayCapabilities() {
    // A demo record carrying DemoMarkerValue replaces the device's own type with its model code.
    const int type = DemoSetting.marker == DemoMarkerValue ? DemoSetting.modelCode : ConfigManager.GetDeviceType();
    int caps;
    switch (type) {
        case DeviceEfis:
            // Each single-role device gets both page sets only when its option bit is set; any
            // other type, a demo code among them, gets both.
            caps = (DeviceInfo.options & OptionEfisEnginePages) ? CapsEfisEms : CapsEfisOnly;
            DisplayModel = DeviceEfis;
            break;
        case DeviceEms:
        case DeviceEms2:
            caps = (DeviceInfo.options & OptionEmsFlightPages) ? CapsEfisEms : CapsEmsOnly;
            DisplayModel = DeviceEms;
            break;
        default:
            caps = CapsEfisEms;
            DisplayModel = DeviceEfisEms;
            break;
    }
    if (DisplaySetting.screenWord & RuntimeFlag0) caps |= CapEngineStrip;
    // GPS and nav strips are added only when the flight page is available; ports are numbered from
    // 1, hence the - 1.
    if (caps & CapFlightPage) {
        if (DevicePort[GpsPortSub - 1].flags & PortConnected) caps |= CapGpsStrip;
        if (DevicePort[Sl30PortSub - 1].flags & PortConnected) caps |= CapNavStrip;
    }
    if (DeviceInfoExt.features & FeatureEightKeys) caps |= CapEightKeys;
    LayoutCaps = caps;
}
