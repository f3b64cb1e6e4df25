/*
 * Checks the built-in table of default settings and what a first start loads from it. Each table
 * walk runs until the first row whose SSID is zero. The first tests check that every key is
 * unique, has the length listed in StoredLength and has data, and that the config-entry bindings
 * and limit words agree with those rows. The FirstStart fixture creates ConfigManager in an empty
 * temporary directory and loads every kind. The global settings it then reads should therefore
 * hold the defaults, which are checked against editor bounds and expected first-start values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config_tempdir.h"
#include "configmanager.h"
#include "hkutils.h"

namespace {

// Stored length of every key of the default table, by SSID.
const std::map<uint16_t, uint32_t> StoredLength = {
    {SsUnits, 32}, {SsAirspeedLimits, 16}, {SsDemo, 80}, {SsLanguage, 68}, {SsAircraftId, 24}, {SsSupplyName, 24},
    {SsLimit, 48}, {SsDevicePort, 32}, {SsCompass, 64}, {SsThermoAssign, 48}, {SsSensor, 2}, {SsTank, 76},
    {SsFuelFlow, 12}, {SsRpmSensor, 8}, {SsMisc, 4}, {SsDataSharing, 16}, {SsAutopilot, 48}, {SsSetupSpare, 40},
    {SsServo, 16}, {SsVfrCode, 32}, {SsFreqStep, 32}, {SsFreqMemory, 16}, {SsGyro, 32}, {SsPassword, 32},
    {SsCalib, 8}, {SsStatistic, 8}, {SsStatisticSpare, 24}, {SsQnh, 4}, {SsView, 8}, {SsBrightness, 8},
    {SsDisplay, 36}, {SsRuntimeSpare, 48}, {SsAutopilotRuntime, 40}, {SsCommRuntime, 32}, {SsXpdrRuntime, 32},
    {SsChecklistHeader, 40}, {SsChecklistLines, 64}, {SsChecklistLines + 1, 64}, {SsChecklistLines + 2, 64},
    {SsChecklistLines + 3, 64}, {SsChecklistLines + 4, 64}, {SsChecklistLines + 5, 64}, {SsChecklistLines + 6, 64},
    {SsChecklistLines + 7, 64},
};

// Linear scan that returns the first row matching both SSID and Par, or nullptr once the zero-SSID
// terminator is reached. The SSID is narrowed to 16 bits so it compares in the same width as the
// caller's key.
const TSettingDefault* FindDefault(uint16_t SSID, uint16_t Par) {
    for (const TSettingDefault* row = SettingDefaultTable; row->SSID; ++row)
        if (static_cast<uint16_t>(row->SSID) == SSID && row->Par == Par) return row;
    return nullptr;
}

// Decodes the 32-bit word at a byte offset of a row's default data through CfgGet32, so byte order
// follows the stored format rather than the host's. The row must be non-null. The offsets used
// below (0 to 32) fit inside the 48-byte SsLimit records.
int32_t StoredWord(const TSettingDefault* row, int offset) {
    return static_cast<int32_t>(CfgGet32(static_cast<const uint8_t*>(row->data) + offset));
}

// A first start: no files, every setting from the default table.
class FirstStart : public ::testing::Test {
protected:
    // Create must come before SetSleep and LoadSetting, since both work on the created manager.
    // The no-op sleep callback keeps waits routed through it from delaying the test. ASSERT here
    // aborts the test if creation or loading fails.
    void SetUp() override {
        ASSERT_EQ(ConfigManager.Create(), 0);
        ConfigManager.SetSleep([](uint32_t) {});
        ASSERT_EQ(LoadSetting(nullptr, KindAll, 0), 0);
    }
    // Release pairs with the Create in SetUp, so the next test's Create starts from nothing.
    void TearDown() override { ConfigManager.Release(); }
    // The fixture constructs this member before SetUp runs and destroys it after TearDown, so the
    // whole test runs inside its directory.
    ConfigTempDir dir;
};

// Both bounds are inclusive and reported separately under the same label. If lo is above hi, at
// least one check fails.
void ExpectWithin(int32_t v, int32_t lo, int32_t hi, const char* what) {
    EXPECT_GE(v, lo) << what;
    EXPECT_LE(v, hi) << what;
}

}  // namespace

// Counts rows while building the set of (SSID, Par) keys and a per-SSID row count, all in one walk
// of the table.
TEST(SettingDefaultTable, KeysAndLengths) {
    int rows = 0;
    std::set<std::pair<uint16_t, uint16_t>> keys;
    std::map<uint16_t, int> perSsid;
    for (const TSettingDefault* row = SettingDefaultTable; row->SSID; ++row, ++rows) {
        uint16_t ssid = static_cast<uint16_t>(row->SSID);
        // ASSERT rather than EXPECT, because StoredLength.at on an unknown SSID would throw on the
        // next line.
        ASSERT_TRUE(StoredLength.count(ssid)) << std::hex << ssid;
        EXPECT_EQ(row->length, StoredLength.at(ssid)) << std::hex << ssid << "/" << row->Par;
        EXPECT_NE(row->data, nullptr);
        // std::set::insert returns false in second when the pair is already present, so a repeated
        // key fails here.
        EXPECT_TRUE(keys.insert({ssid, static_cast<uint16_t>(row->Par)}).second) << "duplicate " << std::hex << ssid;
        ++perSsid[ssid];
    }
    // rows excludes the terminator row, so SettingDefaultRows must count data rows only.
    EXPECT_EQ(rows, SettingDefaultRows);
    EXPECT_EQ(perSsid[SsLimit], 23);
    EXPECT_EQ(perSsid[SsSensor], 28);
    EXPECT_EQ(perSsid[SsDevicePort], 11);
    EXPECT_EQ(perSsid[SsStatistic], 25);
    // Each of the eight checklist SSIDs, SsChecklistLines through SsChecklistLines + 7, must carry
    // exactly 18 rows.
    for (uint16_t s = SsChecklistLines; s < SsChecklistLines + 8; ++s) EXPECT_EQ(perSsid[s], 18);
}

// Every ConfigEntryTable row needs a default row with the same key. The second half checks that,
// once the manager is created, each entry's store item has a variable bound.
TEST(SettingDefaultTable, EveryPlainBindingMatchesItsStoredLength) {
    int rows = 0;
    for (const TConfigEntry* row = ConfigEntryTable; row->SSID; ++row, ++rows) {
        const TSettingDefault* d = FindDefault(static_cast<uint16_t>(row->SSID), static_cast<uint16_t>(row->Par));
        ASSERT_NE(d, nullptr) << std::hex << row->SSID << "/" << row->Par;
        // Only rows without a load function must have a size equal to the stored length; rows with
        // one are not size-checked here.
        if (!row->load) {
            EXPECT_EQ(row->size, d->length) << std::hex << row->SSID << "/" << row->Par;
        }
    }
    EXPECT_EQ(rows, ConfigEntryRows);

    // A fresh temporary directory for the manager, since this plain TEST has no fixture to supply
    // one.
    ConfigTempDir dir;
    ASSERT_EQ(ConfigManager.Create(), 0);
    for (const TConfigEntry* row = ConfigEntryTable; row->SSID; ++row) {
        const TConfigItem* item =
            ConfigManager.Store()->FindItem(static_cast<uint16_t>(row->SSID), static_cast<uint16_t>(row->Par));
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->variable, nullptr) << "unbound " << std::hex << row->SSID << "/" << row->Par;
    }
    ConfigManager.Release();
}

TEST(SettingDefaultTable, EveryRangeIsOrdered) {
    // SsLimit parameters that must have a positive word at offset 20, the range in the order
    // listed below.
    const uint16_t gauges[] = {0xB00, 0xB01, 0x201, 0x200, 0x603, 0x602, 0x604, 0x400, 0x202, 0x100,
                               0x101, 0x401, 0x402, 0x900, 0x901, 0x902, 0xA03, 0xA04, 0xA05};
    for (uint16_t par : gauges) EXPECT_GT(StoredWord(FindDefault(SsLimit, par), 20), 0) << std::hex << par;
    for (const TSettingDefault* row = SettingDefaultTable; row->SSID; ++row) {
        if (row->SSID != SsLimit) continue;
        // alarm min < warning min < normal < warning < alarm < range, over the limits that are set
        const int32_t order[] = {StoredWord(row, 8), StoredWord(row, 0), StoredWord(row, 24), StoredWord(row, 4),
                                 StoredWord(row, 12), StoredWord(row, 20)};
        // Zero words count as unset and are skipped; last starts at INT32_MIN so the first set
        // value always passes. Example: words {0, 50, 200, 300, 0, 600} check 50 < 200 < 300 <
        // 600.
        int32_t last = INT32_MIN;
        for (int32_t v : order) {
            if (v == 0) continue;
            EXPECT_GT(v, last) << std::hex << row->Par;
            last = v;
        }
        // The word at offset 32 must equal the flags LimitFlags derives from the warning minimum,
        // warning, alarm minimum, alarm and normal words.
        EXPECT_EQ(static_cast<uint32_t>(StoredWord(row, 32)),
                  LimitFlags(StoredWord(row, 0), StoredWord(row, 4), StoredWord(row, 8), StoredWord(row, 12),
                             StoredWord(row, 24)))
            << std::hex << row->Par;
    }
    // The airspeed row holds vs, vfe, vno and vne as four consecutive words. Each must sit at
    // least 50 above the one before, and vne may not exceed 21600.
    const TSettingDefault* a = FindDefault(SsAirspeedLimits, 0);
    int32_t vs = StoredWord(a, 0), vfe = StoredWord(a, 4), vno = StoredWord(a, 8), vne = StoredWord(a, 12);
    EXPECT_GT(vs, 0);
    EXPECT_GE(vfe - vs, 50);
    EXPECT_GE(vno - vfe, 50);
    EXPECT_GE(vne - vno, 50);
    EXPECT_LE(vne, 21600);
}

// Each pair names a sensor Par and the catalogue list its default must come from; several Pars
// share a list, such as 0x600 and 0x601 with 1537.
TEST(SettingDefaultTable, SensorDefaultsNameCatalogueEntries) {
    const std::pair<uint16_t, int32_t> lists[] = {{0x200, 512}, {0x201, 513}, {0x202, 514}, {0x600, 1537},
                                                  {0x601, 1537}, {0x602, 1539}, {0x603, 1539}, {0x604, 1539},
                                                  {0xC15, 3093}, {0xC16, 3093}};
    for (auto [par, list] : lists) {
        // Byte 0 of the default is the sensor characteristic and byte 1 its type code.
        const uint8_t* d = static_cast<const uint8_t*>(FindDefault(SsSensor, par)->data);
        if (d[0] == 0) continue;  // not connected
        // Looking up the index by characteristic and reading both fields back checks that the two
        // stored bytes name the same catalogue entry.
        int pos = SensorTypeIndexByChar(list, d[0]);
        EXPECT_EQ(SensorTypeCharacteristic(list, pos), d[0]) << std::hex << par;
        EXPECT_EQ(SensorTypeCode(list, pos), d[1]) << std::hex << par;
    }
}

// After a first-start load, each limit must fit the chain its editor enforces, for example normal
// <= warning <= alarm <= range for RPM.
TEST_F(FirstStart, ValuesInsideTheirEditorsBounds) {
    // RPM
    ExpectWithin(LimitRpm.range, 0, 20000, "rpm range");
    ExpectWithin(LimitRpm.normal, 0, LimitRpm.warning, "rpm normal");
    ExpectWithin(LimitRpm.warning, LimitRpm.normal, LimitRpm.alarm, "rpm warning");
    ExpectWithin(LimitRpm.alarm, LimitRpm.warning, LimitRpm.range, "rpm alarm");
    // Beyond fitting the bounds, the RPM range default is pinned to an exact 6000.
    EXPECT_EQ(LimitRpm.range, 6000);
    // rotor RPM
    ExpectWithin(LimitRotorRpm.range, 0, 20000, "rotor range");
    ExpectWithin(LimitRotorRpm.warning, LimitRotorRpm.warningMin, LimitRotorRpm.alarm, "rotor warning");
    ExpectWithin(LimitRotorRpm.alarm, LimitRotorRpm.warning, LimitRotorRpm.range, "rotor alarm");
    ExpectWithin(LimitRotorRpm.warningMin, 0, LimitRotorRpm.warning, "rotor warning min");
    ExpectWithin(LimitRotorRpm.alarmMin, 0, LimitRotorRpm.warningMin, "rotor alarm min");
    // MAP
    ExpectWithin(LimitMap.range, 0, 1860, "map range");
    ExpectWithin(LimitMap.warning, LimitMap.warningMin, LimitMap.range, "map warning");
    ExpectWithin(LimitMap.warningMin, 350, LimitMap.warning, "map warning min");
    // oil temperature, oil pressure, water
    struct {
        // Each row names a limit record, the upper bound for its range and whether its two minima
        // are checked as well.
        const TLimitA* l;
        int32_t top;
        bool minima;
        const char* name;
    } temps[] = {{&LimitOilTemp, 800, true, "oil temp"},
                 {&LimitOilPress, 2000, true, "oil press"},
                 {&LimitWaterCht, 400, false, "water cht"},
                 {&LimitWaterAux, 400, false, "water aux"}};
    // Only oil temperature and oil pressure set minima, so only their warningMin and alarmMin are
    // held inside 0..range.
    for (auto& t : temps) {
        ExpectWithin(t.l->range, 0, t.top, t.name);
        ExpectWithin(t.l->normal, 0, t.l->warning, t.name);
        ExpectWithin(t.l->warning, t.l->normal, t.l->alarm, t.name);
        ExpectWithin(t.l->alarm, t.l->warning, t.l->range, t.name);
        if (t.minima) {
            ExpectWithin(t.l->warningMin, 0, t.l->range, t.name);
            ExpectWithin(t.l->alarmMin, 0, t.l->range, t.name);
        }
    }
    // tanks and fuel
    for (const TLimitB* t : {&LimitTankLeft, &LimitTankRight}) {
        // Both tank records share the 10000 range cap, and each alarm minimum must lie within its
        // own range.
        ExpectWithin(t->range, 0, 10000, "tank range");
        ExpectWithin(t->alarmMin, 0, t->range, "tank alarm min");
    }
    ExpectWithin(LimitFuelPress.range, 0, 2000, "fuel press range");
    ExpectWithin(LimitFuelPress.alarmMin, 0, LimitFuelPress.warningMin, "fuel press alarm min");
    ExpectWithin(LimitFuelPress.warningMin, LimitFuelPress.alarmMin, LimitFuelPress.warning, "fuel press warn min");
    ExpectWithin(LimitFuelPress.warning, LimitFuelPress.warningMin, LimitFuelPress.alarm, "fuel press warning");
    ExpectWithin(LimitFuelPress.alarm, LimitFuelPress.warning, LimitFuelPress.range, "fuel press alarm");
    ExpectWithin(LimitFuelFlow.range, 0, 10000, "fuel flow range");
    ExpectWithin(LimitFuelFlow.alarm, 0, LimitFuelFlow.range, "fuel flow alarm");
    ExpectWithin(LimitEgt.range, 0, 50000, "egt range");
    ExpectWithin(LimitCht.range, 0, 10000, "cht range");
    for (const TLimitB* t : {&LimitEgt, &LimitCht}) {
        ExpectWithin(t->warning, 0, t->alarm, "thermo warning");
        ExpectWithin(t->alarm, t->warning, t->range, "thermo alarm");
    }
    // supply channels
    for (int i = 0; i < 6; ++i) {
        // Channels 0 to 2 allow a range up to 400 and channels 3 to 5 up to 500. Only 3 to 5 have
        // negative minima, with alarmMin <= warningMin <= 0 and both at least -500.
        const TLimitRecord& s = SupplyLimit[i];
        ExpectWithin(s.range, 0, i < 3 ? 400 : 500, "supply range");
        ExpectWithin(s.warning, 0, s.alarm, "supply warning");
        ExpectWithin(s.alarm, s.warning, s.range, "supply alarm");
        if (i >= 3) {
            ExpectWithin(s.warningMin, -500, 0, "current warning min");
            ExpectWithin(s.alarmMin, -500, s.warningMin, "current alarm min");
        }
    }
    // setup values
    for (int t = 0; t < 2; ++t) {
        // Index 0 pairs with the left tank and 1 with the right. The range must exceed ten per
        // calibration step, so 15 steps need a range above 150.
        ExpectWithin(TankSetting[t].unusable, 0, t ? LimitTankRight.range : LimitTankLeft.range, "unusable");
        ExpectWithin(TankSetting[t].steps, 3, 15, "calibration steps");
        EXPECT_GT(t ? LimitTankRight.range : LimitTankLeft.range, TankSetting[t].steps * 10);
    }
    ExpectWithin(FuelFlowSetting.kFactor, 100, 25000, "k-factor");
    ExpectWithin(FuelFlowSetting.flowAverage, 1, 10, "flow average");
    ExpectWithin(FuelFlowSetting.quantityAverage, 30, 300, "quantity average");
    ExpectWithin(FuelFlowSetting.pressOffset, -100, 100, "press offset");
    for (const TRpmSensorSetting& r : RpmSensorSetting) {
        ExpectWithin(r.pulsesPerRev, 1, 200, "pulses");
        ExpectWithin(r.reductionRatio, 100, 600, "ratio");
    }
    ExpectWithin(MiscSetting[MiscRpmThreshold].value, 0, 10000, "threshold");
    ExpectWithin(MiscSetting[MiscPitchOffset].value, -300, 300, "pitch offset");
    ExpectWithin(MiscSetting[MiscRollOffset].value, -300, 300, "roll offset");
    ExpectWithin(DemoSetting.airspeedLimit, 0, 21600, "demo airspeed");
    ExpectWithin(DemoSetting.rpmLimit, 0, 20000, "demo rpm");
    ExpectWithin(AutopilotSetting.rollSensitivity, 1, 24, "roll sensitivity");
    ExpectWithin(AutopilotSetting.pitchSensitivity, 1, 24, "pitch sensitivity");
    ExpectWithin(CompassSetting.totalField, 0, 99999, "total field");
    ExpectWithin(CompassSetting.declination, -8979, 8979, "declination");
    ExpectWithin(CompassSetting.inclination, -8969, 8969, "inclination");
    // Both frequencies must lie within the aviation voice band, 118.000 to 136.975 MHz written in
    // hertz.
    ExpectWithin(CommRuntime.active, 118000000, 136975000, "active frequency");
    ExpectWithin(CommRuntime.standby, 118000000, 136975000, "standby frequency");
    ExpectWithin(BrightnessSetting.level, 1, 1000, "brightness");
}

// Pins the exact first-start values an installer sees, rather than only ranges.
TEST_F(FirstStart, AnInstallerWouldRecogniseIt) {
    EXPECT_STREQ(AircraftIdSetting.id, "AIRCRAFT");
    // 101325 Pa is the standard-atmosphere sea-level pressure.
    EXPECT_EQ(QnhSetting.qnh, 101325);
    EXPECT_EQ(LanguageSetting.languageId, 1033);
    // metric
    EXPECT_EQ(UnitsSetting.airspeed, 2);
    EXPECT_EQ(UnitsSetting.altitude, 1);
    EXPECT_EQ(UnitsSetting.temperature, 1);
    EXPECT_EQ(UnitsSetting.fuel, 0);
    EXPECT_EQ(UnitsSetting.enginePress, 1);
    // four cylinders; EGT on thermocouples 1..6 and CHT on 7..12 as the bench feeds them,
    // each with a sensor of its own list; two tanks with sensors
    EXPECT_EQ(EngineGaugeConfig.cylinders, 4);
    // EGT slot i is wired to thermocouple i + 1 and reads its sensor default at Par 0x100 + i. CHT
    // slot i is wired to thermocouple i + 7 and reads Par 0x106 + i.
    for (int i = 0; i < ThermoSlots; ++i) {
        EXPECT_EQ(EngineGaugeConfig.egt[i].thermocouple, i + 1);
        EXPECT_EQ(EngineGaugeConfig.cht[i].thermocouple, i + 7);
        const auto* egt = static_cast<const uint8_t*>(FindDefault(SsSensor, static_cast<uint16_t>(0x100 + i))->data);
        const auto* cht = static_cast<const uint8_t*>(FindDefault(SsSensor, static_cast<uint16_t>(0x106 + i))->data);
        EXPECT_EQ(egt[1], 25) << "type K on EGT " << i + 1;
        EXPECT_EQ(cht[1], 21) << "type J on CHT " << i + 1;
    }
    EXPECT_NE(EngineGaugeConfig.rpmUsed, 0);
    EXPECT_NE(EngineGaugeConfig.oilPressUsed, 0);
    EXPECT_NE(EngineGaugeConfig.oilTempUsed, 0);
    EXPECT_NE(EngineGaugeConfig.waterChtUsed, 0);
    EXPECT_NE(EngineGaugeConfig.fuelPressUsed, 0);
    EXPECT_NE(EngineGaugeConfig.fuelFlowUsed, 0);
    EXPECT_NE(EngineGaugeConfig.tankUsed, 0);
    EXPECT_NE(EngineGaugeConfig.twoTanks, 0);
    // flight and engine pages both shown
    EXPECT_EQ(LayoutCaps & (CapEnginePage | CapFlightPage), CapEnginePage | CapFlightPage);
    // The statistics start inverted, so the first altitude compared replaces both the maximum and
    // the minimum.
    EXPECT_EQ(FlightStatistics.altitude.max, INT32_MIN);
    EXPECT_EQ(FlightStatistics.altitude.min, INT32_MAX);
}
