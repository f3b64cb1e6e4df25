/*
 * Exercises ConfigManager, which moves program structures such as UnitsSetting, LimitRpm,
 * EngineGaugeConfig and the statistics to and from sections of a TConfigSetting store (SetSS,
 * GetSS) and loads or saves whole kinds through the files (LoadSetting, SaveSetting). ManagerTest
 * creates the manager as at program start with a fresh ConfigTempDir, injects clock, process id
 * and pauses, loads every kind and checks the SettingsError flag that load leaves. Lock waiting is
 * driven through onSleep, which runs inside each 250 ms pause the manager takes. The manager, its
 * store and the device, display and language globals are shared, so TearDown resets them for the
 * next test.
 */
#include <gtest/gtest.h>
#include <libintl.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chandesc.h"
#include "config_tempdir.h"
#include "configmanager.h"
#include "file_io.h"

namespace {

// The manager runs as OurPid; OtherPid is the owner of locks held by another process.
constexpr uint32_t OurPid = 100, OtherPid = 999;

// Keys of the packets in a configuration file, in file order.
std::vector<std::pair<uint16_t, uint16_t>> FileKeys(const char* name) {
    // Empty when the file cannot be opened; the walk stops at the first nonzero answer, the end of
    // the file or a damaged packet, and passes a null data pointer because only the heads are
    // needed.
    std::vector<std::pair<uint16_t, uint16_t>> keys;
    TConfig file(name);
    if (file.OpenConfig() != 0) return keys;
    SetupSectPacket h;
    for (int r = file.GetFirstSection(&h, nullptr); r == 0; r = file.GetNextSection(&h, nullptr))
        keys.push_back({h.SSID, h.Par});
    return keys;
}

// Writes nothing and reports half of each request, so every write comes up short.
size_t FullDiskWrite(const char*, int, const void*, size_t size) { return size / 2; }

// The manager started as at program start, in a temporary working directory, with an
// injected clock, process id and retry pause.
class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset before Start so the initial load never sees a seam left by an earlier test.
        ConfigWriter = DefaultConfigWriter;
        Start();
    }
    void TearDown() override {
        ConfigManager.Release();
        ConfigWriter = DefaultConfigWriter;
        // Device globals that some tests change go back to the values the next test starts from.
        DeviceInfo = {29, 1, 0, {}};
        DeviceInfoExt = {};
    }
    void Start(int expectedError = 0) {
        ASSERT_EQ(ConfigManager.Create(), 0);
        // The store pointer is taken after Create and used until the next Release.
        store = ConfigManager.Store();
        store->SetClock([this] { return now; });
        store->SetProcessId(OurPid);
        // The store's own pause does nothing; only the manager's pauses are counted.
        store->SetSleep([](uint32_t) {});
        // Every manager pause must be 250 ms; each one is counted in sleeps and then runs onSleep,
        // where a test can advance now or drop a lock.
        ConfigManager.SetSleep([this](uint32_t ms) {
            EXPECT_EQ(ms, 250u);
            ++sleeps;
            if (onSleep) onSleep();
        });
        // Cleared so the flag checked afterwards reflects this load only.
        SettingsError = 0;
        // KindAll with reload flag 0 reads every kind once, from whatever files exist.
        ASSERT_EQ(LoadSetting(nullptr, KindAll, 0), 0);
        ASSERT_EQ(SettingsError, expectedError);
    }
    void Restart() {
        ConfigManager.Release();
        Start();
    }
    // A write lock taken by another process at the current time.
    void LockByOther() {
        // The lock carries OtherPid and the current now, so advancing now ages it; our pid is
        // restored for the calls that follow.
        store->SetProcessId(OtherPid);
        ASSERT_EQ(store->LockWrite(1), 0);
        store->SetProcessId(OurPid);
    }
    std::vector<uint8_t> Stored(uint16_t SSID, uint16_t Par, uint32_t length) {
        std::vector<uint8_t> out(length);
        // Raw bytes of a section, read past the converters; any non-negative answer is accepted.
        EXPECT_GE(store->GetSectionData(SSID, Par, out.data(), length), 0);
        return out;
    }
    void Put(uint16_t SSID, uint16_t Par, const std::vector<uint8_t>& bytes) {
        // Writes raw record bytes into the store so GetSS is checked against exact bytes.
        ASSERT_EQ(store->SetSectionData(SSID, Par, bytes.data(), static_cast<uint32_t>(bytes.size())), 0);
    }

    ConfigTempDir dir;
    TConfigSetting* store = nullptr;
    uint32_t now = 2000000;
    int sleeps = 0;
    std::function<void()> onSleep;
};

// Packs 32-bit words little-endian from offset 0 and leaves the rest zero: Words({15, 120}, 8)
// gives 15,0,0,0,120,0,0,0. size must hold every word.
std::vector<uint8_t> Words(std::initializer_list<int32_t> words, size_t size) {
    std::vector<uint8_t> out(size);
    size_t i = 0;
    for (int32_t w : words) CfgPut32(&out[4 * i++], static_cast<uint32_t>(w));
    return out;
}

// The signed 32-bit word at a byte offset.
int32_t WordAt(const std::vector<uint8_t>& v, size_t offset) { return static_cast<int32_t>(CfgGet32(&v[offset])); }

}  // namespace

// ---- files ----

TEST_F(ManagerTest, SettingsSurviveARestartThroughTheFiles) {
    UnitsSetting.airspeed = 0;
    // Setup values reach the store only through SetSS; QNH and the statistics below are written by
    // SaveSetting with no SetSS call.
    ASSERT_EQ(SetSS(SsUnits, 0), 0);
    LimitRpm.warning = 5400;
    ASSERT_EQ(SetSS(SsLimit, echRpmEng), 0);
    EngineGaugeConfig.egt[0].typeIndex = 1;
    ASSERT_EQ(SetThermocoupleSS(), 0);
    QnhSetting.qnh = 99000;
    FlightStatistics.altitude = {1200, 300};
    EngineStatistics.egtMax[0] = 7777;
    ASSERT_EQ(SaveSetting(nullptr, KindAll), 0);
    for (const char* f : {"setup.dat", "setup.bck", "runtime.dat", "statistic.dat"})
        EXPECT_FALSE(FileBytes(f).empty()) << f;

    // Restart loads once with the values still in memory; the Release after it lets the variables
    // be cleared before the load that must bring them back from the files.
    Restart();
    ConfigManager.Release();
    UnitsSetting.airspeed = 2;
    LimitRpm.warning = 0;
    EngineGaugeConfig.egt[0].typeIndex = 0;
    QnhSetting.qnh = 0;
    FlightStatistics.altitude = {0, 0};
    EngineStatistics.egtMax[0] = 0;
    Start();

    EXPECT_EQ(UnitsSetting.airspeed, 0);
    EXPECT_EQ(LimitRpm.warning, 5400);
    EXPECT_EQ(LimitRpm.alarm, 5800);  // untouched words come back too
    EXPECT_EQ(EngineGaugeConfig.egt[0].typeIndex, 1);
    EXPECT_EQ(QnhSetting.qnh, 99000);
    EXPECT_EQ(FlightStatistics.altitude.max, 1200);
    EXPECT_EQ(FlightStatistics.altitude.min, 300);
    EXPECT_EQ(EngineStatistics.egtMax[0], 7777);
}

TEST_F(ManagerTest, FilesBeyondTheStoreStillLoadEverySettingAndStayUntouched) {
    UnitsSetting.airspeed = 0;
    ASSERT_EQ(SetSS(SsUnits, 0), 0);
    QnhSetting.qnh = 99000;
    FlightStatistics.altitude = {1200, 300};
    ASSERT_EQ(SaveSetting(nullptr, KindAll), 0);
    // More foreign sections than the index holds, in the kind that loads first.
    for (const char* name : {"statistic.dat", "statistic.bck"}) {
        // Both the statistic file and its backup get IndexCapacity + 100 extra packets with SSID
        // 0x1F00, so neither file of the pair fits the index.
        std::vector<uint8_t> bytes = FileBytes(name);
        for (uint16_t par = 0; par < IndexCapacity + 100; ++par) {
            uint8_t packet[8 + 18];
            // The first data byte is the low byte of par, so the appended packets differ.
            const uint8_t data[8] = {static_cast<uint8_t>(par), 1, 2, 3, 4, 5, 6, 7};
            SetupSectPacket h = {};
            h.SSID = 0x1F00;
            h.Par = par;
            h.length = 8;
            h.time = 5;
            // Built with the packet builder, so every appended packet passes its CRC checks.
            BuildSetupSectPacket(&h, data, packet);
            bytes.insert(bytes.end(), packet, packet + sizeof packet);
        }
        WriteByteFile(name, bytes);
    }
    const char* const files[] = {"statistic.dat", "statistic.bck", "runtime.dat", "runtime.bck",
                                 "setup.dat",     "setup.bck",     "calib.dat",   "calib.bck"};
    std::vector<std::vector<uint8_t>> before;
    // Byte copies of every file, to show the load changes none of them.
    for (const char* f : files) before.push_back(FileBytes(f));

    ConfigManager.Release();
    UnitsSetting.airspeed = 2;
    QnhSetting.qnh = 0;
    FlightStatistics.altitude = {0, 0};
    LimitRpm.alarm = 0;
    // The load still fills every setting but raises the error flag, and IncompleteKinds marks bit
    // 1, the statistic kind the store could not hold whole.
    Start(1);  // loaded, and the error box is told

    EXPECT_EQ(UnitsSetting.airspeed, 0);
    EXPECT_EQ(QnhSetting.qnh, 99000);
    EXPECT_EQ(FlightStatistics.altitude.max, 1200);
    EXPECT_EQ(LimitRpm.alarm, 5800);  // a default
    EXPECT_EQ(store->IncompleteKinds(), 1u);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(FileBytes(files[i]), before[i]) << files[i];

    // Saving keeps the files the store could not hold whole, and says so.
    FlightStatistics.altitude = {1300, 300};
    // The save answers -1; the statistic files keep their bytes while the runtime pair is still
    // written.
    EXPECT_EQ(SaveSetting(nullptr, KindStatistic | KindRuntime), -1);
    EXPECT_EQ(FileBytes("statistic.dat"), before[0]);
    EXPECT_EQ(FileBytes("statistic.bck"), before[1]);
    EXPECT_FALSE(FileBytes("runtime.bck").empty());
}

TEST_F(ManagerTest, DamagedDatIsRecoveredFromBck) {
    UnitsSetting.airspeed = 0;
    ASSERT_EQ(SetSS(SsUnits, 0), 0);
    ASSERT_EQ(SaveSetting(nullptr, KindSetup), 0);
    std::vector<uint8_t> dat = FileBytes("setup.dat");
    // The first packet of setup.dat is the SsUnits section, so the byte after the header and that
    // packet's head is its first data byte.
    ASSERT_EQ(FileKeys("setup.dat").front(), std::make_pair(uint16_t(SsUnits), uint16_t(0)));
    dat[ConfigHeaderSize + SetupSectHeadSize] ^= 0x5A;  // the airspeed unit of the first packet
    WriteByteFile("setup.dat", dat);

    ConfigManager.Release();
    UnitsSetting.airspeed = 2;
    // Only the .dat was damaged, so the load takes SsUnits from setup.bck and airspeed comes back
    // as 0.
    Start();
    EXPECT_EQ(UnitsSetting.airspeed, 0);
}

TEST_F(ManagerTest, FullDiskKeepsTheBackupAndReportsTheError) {
    AirspeedLimits.vs = 4000;
    ASSERT_EQ(SetSS(SsAirspeedLimits, 0), 0);
    // After this save both setup files hold vs = 4000.
    ASSERT_EQ(SaveSetting(nullptr, KindSetup), 0);
    const std::vector<uint8_t> bck = FileBytes("setup.bck");
    const std::vector<uint8_t> dat = FileBytes("setup.dat");

    AirspeedLimits.vs = 4200;
    ASSERT_EQ(SetSS(SsAirspeedLimits, 0), 0);
    ConfigWriter.Write = FullDiskWrite;
    // SaveSetting traces its entry and its failed return on stderr, captured here.
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveSetting(nullptr, KindSetup), -1);
    std::string err = testing::internal::GetCapturedStderr();
    // The writer is restored before the checks, so the restart below writes normally.
    ConfigWriter = DefaultConfigWriter;
    EXPECT_NE(err.find(">>SaveSetting()\n"), std::string::npos);
    EXPECT_NE(err.find("<<SaveSetting() ERR\n"), std::string::npos);
    EXPECT_EQ(FileBytes("setup.bck"), bck);
    // The failed save leaves both setup files as the first save wrote them, and a restart reads
    // 4000 back.
    EXPECT_EQ(FileBytes("setup.dat"), dat);

    ConfigManager.Release();
    Start();
    EXPECT_EQ(AirspeedLimits.vs, 4000);
}

TEST_F(ManagerTest, SavingSetupWritesOnlyWhatSetSSStored) {
    UnitsSetting.airspeed = 1;  // changed but never stored
    // LimitRpm is changed without SetSS too, so no limit section is written either.
    LimitRpm.range = 7000;
    AirspeedLimits.vne = 15000;
    ASSERT_EQ(SetSS(SsAirspeedLimits, 0), 0);
    ASSERT_EQ(SaveSetting(nullptr, KindSetup), 0);
    auto keys = FileKeys("setup.dat");
    // Only the SsAirspeedLimits section stored by SetSS appears; defaults and unstored changes are
    // left out.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], std::make_pair(uint16_t(SsAirspeedLimits), uint16_t(0)));
    // KindSetup writes no runtime file, and FileBytes gives an empty vector for a file that does
    // not exist.
    EXPECT_TRUE(FileBytes("runtime.dat").empty());
}

TEST_F(ManagerTest, MaskedLoadRestoresOnlyItsKinds) {
    FlightStatistics.altitude = {900, 100};  // gathered since the last save
    QnhSetting.qnh = 98000;
    UnitsSetting.airspeed = 0;
    ASSERT_EQ(SetSS(SsUnits, 0), 0);
    // leaving setup without saving
    ASSERT_EQ(LoadSetting(nullptr, KindSetup, 1), 0);
    // Reload flag 1 reads setup again: the airspeed unit returns to 2, the value of the initial
    // load, while statistics and QNH keep what was gathered.
    EXPECT_EQ(UnitsSetting.airspeed, 2);
    EXPECT_EQ(FlightStatistics.altitude.max, 900);
    EXPECT_EQ(FlightStatistics.altitude.min, 100);
    EXPECT_EQ(QnhSetting.qnh, 98000);
}

TEST_F(ManagerTest, ChecklistsAreReadWhenNeeded) {
    std::vector<uint8_t> line(64, 0);
    memcpy(line.data(), "Fuel valve OPEN", 15);
    // The checklist kind is loaded here, on demand, with reload flag 1.
    EXPECT_EQ(LoadSetting(nullptr, KindChecklist, 1), 0);
    Put(SsChecklistLines + 2, 5, line);
    EXPECT_EQ(GetSS(SsChecklistLines + 2, 5), 0);
    EXPECT_STREQ(ChecklistTable[2][5], "Fuel valve OPEN");
}

// ---- locks and retries ----

TEST_F(ManagerTest, SetSSWaitsForAStaleLock) {
    LockByOther();
    onSleep = [this] { now += 3; };  // fresh after 3 s, stale after 6 s
    AirspeedLimits.vfe = 8500;
    // After the first pause the lock is 3 s old and still held, after the second 6 s old and
    // stale, so SetSS stores after two pauses and leaves SettingsError at 0.
    EXPECT_EQ(SetSS(SsAirspeedLimits, 0), 0);
    EXPECT_EQ(sleeps, 2);
    EXPECT_EQ(SettingsError, 0);
    // vfe is the word at offset 4 of the 16-byte record.
    EXPECT_EQ(WordAt(Stored(SsAirspeedLimits, 0, 16), 4), 8500);
}

TEST_F(ManagerTest, SetSSWaitsForARelease) {
    LockByOther();
    // During the first pause the other process releases its lock with LockWrite(0), so SetSS gets
    // through after one pause.
    onSleep = [this] {
        store->SetProcessId(OtherPid);
        store->LockWrite(0);
        store->SetProcessId(OurPid);
    };
    LimitOilTemp.alarm = 145;
    EXPECT_EQ(SetSS(SsLimit, echTempOil), 0);
    EXPECT_EQ(sleeps, 1);
    EXPECT_EQ(SettingsError, 0);
}

TEST_F(ManagerTest, SetSSGivesUpAndRaisesTheFlag) {
    LockByOther();
    AirspeedLimits.vfe = 8500;
    // With the lock never released and now never advanced, SetSS gives up after three pauses with
    // -2, raises SettingsError and leaves the stored vfe at its earlier 8000.
    EXPECT_EQ(SetSS(SsAirspeedLimits, 0), -2);
    EXPECT_EQ(sleeps, 3);
    EXPECT_EQ(SettingsError, 1);
    EXPECT_EQ(WordAt(Stored(SsAirspeedLimits, 0, 16), 4), 8000);
    // command blocks never raise it
    SettingsError = 0;
    // SsGyroProcess is a command block: the same -2, but the flag stays 0.
    EXPECT_EQ(SetSS(SsGyroProcess, 0), -2);
    EXPECT_EQ(SettingsError, 0);
}

TEST_F(ManagerTest, LoadRetriesALockedStoreThenFails) {
    store->SetProcessId(OtherPid);
    // A read lock held by another process also keeps the load out.
    ASSERT_EQ(store->LockRead(1), 0);
    store->SetProcessId(OurPid);
    testing::internal::CaptureStderr();
    // The load pauses three times and answers -3, raising SettingsError and leaving SettingsBusy
    // at 0; the trace names the kind (typ=8), the reload flag, the try count and the result.
    EXPECT_EQ(LoadSetting(nullptr, KindSetup, 1), -3);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sleeps, 3);
    EXPECT_EQ(SettingsError, 1);
    EXPECT_EQ(SettingsBusy, 0);
    EXPECT_NE(err.find("CConfigManager::Load: LoadConfig ... before.. typ=8, re=1\n"), std::string::npos);
    EXPECT_NE(err.find("CConfigManager::Load: LoadConfig ... after i=3, r=-3\n"), std::string::npos);
}

TEST_F(ManagerTest, GetSSCountsDefaultsAndFlagsFailures) {
    uint32_t before = SettingDefaultsCount;
    // GetSS answers 1 for a section still at its default and counts it in SettingDefaultsCount.
    EXPECT_EQ(GetSS(SsUnits, 0), 1);  // still the default
    EXPECT_EQ(SettingDefaultsCount, before + 1);
    // An unknown SSID answers -2 and raises the flag.
    EXPECT_EQ(GetSS(0x4099, 0), -2);
    EXPECT_EQ(SettingsError, 1);
    SettingsError = 0;
    EXPECT_EQ(GetSS(SsApCommand2, 0), -5);  // never written by a device
    EXPECT_EQ(SettingsError, 0);
}

TEST(ManagerWithoutStore, AnswersMinusOne) {
    // No fixture here: the store is released first, so every entry point answers -1, and
    // LoadSetting raises SettingsError while leaving SettingsBusy at 0.
    ConfigManager.Release();
    SettingsError = 0;
    EXPECT_EQ(LoadSetting(nullptr, KindAll, 0), -1);
    EXPECT_EQ(SettingsError, 1);
    EXPECT_EQ(SettingsBusy, 0);
    EXPECT_EQ(ConfigManager.LoadEntry(SsUnits, 0), -1);
    EXPECT_EQ(ConfigManager.SaveEntry(SsUnits, 0), -1);
    EXPECT_EQ(SaveSetting(nullptr, KindAll), -1);
    // Cleared so the next test does not start with the flag raised.
    SettingsError = 0;
}

// ---- converters ----

TEST_F(ManagerTest, LimitRecordAByteForByte) {
    // The decode takes warningMin from word 0, warning from 1, alarmMin from 2, alarm from 3,
    // range from 5, normal from 6 and extra from byte 36.
    std::vector<uint8_t> rec = Words({10, 20, 30, 40, 50, 60, 70, 80, 0x7F}, 48);
    rec[36] = 0x99;
    for (int i = 37; i < 48; ++i) rec[i] = static_cast<uint8_t>(i);
    Put(SsLimit, echRpmEng, rec);
    ASSERT_EQ(GetSS(SsLimit, echRpmEng), 0);
    EXPECT_EQ(LimitRpm.range, 60);
    EXPECT_EQ(LimitRpm.normal, 70);
    EXPECT_EQ(LimitRpm.warning, 20);
    EXPECT_EQ(LimitRpm.alarm, 40);
    EXPECT_EQ(LimitRpm.alarmMin, 30);
    EXPECT_EQ(LimitRpm.warningMin, 10);
    EXPECT_EQ(LimitRpm.extra, 0x99);

    // another channel passes through the shared scratch record first
    ASSERT_GE(GetSS(SsLimit, echRpmAux), 0);
    LimitRpm = {6500, 0, 6000, 6300, 0, 0, 0x11, {}};
    ASSERT_EQ(SetSS(SsLimit, echRpmEng), 0);
    // Words 4 and 7 (50, 80) and bytes 37 to 47 come from the stored record, the others from
    // LimitRpm, and the flag word is rebuilt: 0x7F becomes 2 | 8.
    std::vector<uint8_t> want = Words({0, 6000, 0, 6300, 50, 6500, 0, 80, 2 | 8}, 48);
    want[36] = 0x11;
    for (int i = 37; i < 48; ++i) want[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(Stored(SsLimit, echRpmEng, 48), want);
}

TEST_F(ManagerTest, LimitRecordBByteForByte) {
    // The same offsets as record A, except that word 6 is not read.
    std::vector<uint8_t> rec = Words({1, 2, 3, 4, 5, 6, 7, 8, 0}, 48);
    rec[36] = 3;
    Put(SsLimit, echPressFuel, rec);
    ASSERT_EQ(GetSS(SsLimit, echPressFuel), 0);
    EXPECT_EQ(LimitFuelPress.range, 6);
    EXPECT_EQ(LimitFuelPress.alarmMin, 3);
    EXPECT_EQ(LimitFuelPress.warningMin, 1);
    EXPECT_EQ(LimitFuelPress.warning, 2);
    EXPECT_EQ(LimitFuelPress.alarm, 4);
    EXPECT_EQ(LimitFuelPress.extra, 3);

    ASSERT_GE(GetSS(SsLimit, echThermo1), 0);  // the scratch now holds the CHT record
    LimitFuelPress = {70, 0, 12, 45, 55, 4, {}};
    // Words 4, 6 and 7 (5, 7, 8) keep their stored values while the rest come from LimitFuelPress;
    // the flag word becomes 1 | 2 | 8 | 64.
    ASSERT_EQ(SetSS(SsLimit, echPressFuel), 0);
    std::vector<uint8_t> want = Words({12, 45, 0, 55, 5, 70, 7, 8, 1 | 2 | 8 | 64}, 48);
    want[36] = 4;
    EXPECT_EQ(Stored(SsLimit, echPressFuel, 48), want);
}

TEST_F(ManagerTest, StatisticsPairIsStoredSwapped) {
    // The record holds the minimum first: -5 at offset 0 and 250 at offset 4 give min -5 and max
    // 250.
    Put(SsStatistic, echSpeedTas, Words({-5, 250}, 8));
    ASSERT_EQ(GetSS(SsStatistic, echSpeedTas), 0);
    EXPECT_EQ(FlightStatistics.speed.max, 250);
    EXPECT_EQ(FlightStatistics.speed.min, -5);
    EngineStatistics.oilTemp = {120, 15};
    ASSERT_EQ(SetSS(SsStatistic, echTempOil), 0);
    // Writing swaps back: min 15 at offset 0, max 120 at offset 4.
    EXPECT_EQ(Stored(SsStatistic, echTempOil, 8), Words({15, 120}, 8));
}

TEST_F(ManagerTest, ThermocoupleAssignmentByteForByte) {
    std::vector<uint8_t> rec = Words({0, 0, 0, 0, 7, 6, 2, 1, 0, 4, 99, 5}, 48);
    rec[0] = 0x54;  // 4 pairs, both options
    const uint8_t slots[12] = {1, 12, 13, 0, 200, 3, 2, 4, 0, 0, 255, 11};
    // Twelve slot bytes, EGT slots 0 to 5 then CHT slots 0 to 5; a value above 12 reads as 0, so
    // 13, 200 and 255 become 0 while 12 is kept.
    memcpy(&rec[4], slots, 12);
    Put(SsThermoAssign, 0, rec);
    ASSERT_EQ(GetSS(SsThermoAssign, 0), 0);
    const TEngineGaugeConfig& c = EngineGaugeConfig;
    EXPECT_EQ(c.cylinders, 4);
    EXPECT_EQ(c.assignOption4, 1);
    EXPECT_EQ(c.assignOption6, 1);
    const uint8_t clamped[12] = {1, 12, 0, 0, 0, 3, 2, 4, 0, 0, 0, 11};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(c.egt[i].thermocouple, clamped[i]) << i;
        EXPECT_EQ(c.cht[i].thermocouple, clamped[6 + i]) << i;
    }
    // Words 4 to 11 map in order to voltsMask, currentsMask, canopyInput, gearUpInput,
    // gearDownInput, dimmerControl, mainSwitch and reserved76.
    EXPECT_EQ(c.voltsMask, 7);
    EXPECT_EQ(c.currentsMask, 6);
    EXPECT_EQ(c.canopyInput, 2);
    EXPECT_EQ(c.gearUpInput, 1);
    EXPECT_EQ(c.gearDownInput, 0);
    EXPECT_EQ(c.dimmerControl, 4);
    EXPECT_EQ(c.mainSwitch, 99);
    EXPECT_EQ(c.reserved76, 5);

    ASSERT_EQ(SetSS(SsThermoAssign, 0), 0);
    std::vector<uint8_t> want = rec;
    // Writing back puts 255 in byte 1 and the clamped slots in bytes 4 to 15; the other bytes stay
    // as they were read.
    want[1] = 255;
    memcpy(&want[4], clamped, 12);
    EXPECT_EQ(Stored(SsThermoAssign, 0, 48), want);

    rec[0] = 0x0F;  // more slot pairs than there are slots
    Put(SsThermoAssign, 0, rec);
    ASSERT_EQ(GetSS(SsThermoAssign, 0), 0);
    EXPECT_EQ(EngineGaugeConfig.cylinders, 6);
    EXPECT_EQ(EngineGaugeConfig.assignOption4, 0);
}

// Bytes 2 and 3, zero in older files: the backlight colour and the water/CHT label.
TEST_F(ManagerTest, BacklightColourAndWaterLabelInTheSpareBytes) {
    struct Row {
        uint8_t stored2, stored3;
        int colour, label;
    } rows[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 0, 2, 0}, {7, 5, 0, 1}};  // out of range: green, CHT
    for (const Row& r : rows) {
        // Word 0 of 0x0104 puts 4 in byte 0 and 1 in byte 1; bytes 2 and 3 then come from the row.
        std::vector<uint8_t> rec = Words({0x0104, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}, 48);
        rec[2] = r.stored2;
        rec[3] = r.stored3;
        Put(SsThermoAssign, 0, rec);
        ASSERT_EQ(GetSS(SsThermoAssign, 0), 0);
        EXPECT_EQ(EngineGaugeConfig.backlightColour, r.colour) << int(r.stored2);
        EXPECT_EQ(EngineGaugeConfig.waterChtLabel, r.label) << int(r.stored3);
        // The set writes the decoded values, so stored 7 and 5 come back as 0 and 1.
        ASSERT_EQ(SetSS(SsThermoAssign, 0), 0);
        const std::vector<uint8_t> back = Stored(SsThermoAssign, 0, 48);
        EXPECT_EQ(back[2], r.colour);
        EXPECT_EQ(back[3], r.label);
        EXPECT_TRUE(std::equal(back.begin() + 4, back.end(), rec.begin() + 4)) << "every other byte where it was";
    }
}

TEST_F(ManagerTest, SensorSettingOfAChannel) {
    Put(SsSensor, echPressOil, {82, 15});  // second entry of list 512
    ASSERT_EQ(GetSS(SsSensor, echPressOil), 0);
    EXPECT_EQ(EngineGaugeConfig.oilPressType, 1);
    EXPECT_EQ(EngineGaugeConfig.oilPressUsed, 1);
    EngineGaugeConfig.oilPressType = 2;
    ASSERT_EQ(SetSS(SsSensor, echPressOil), 0);
    // Type 2 writes {80, 16}; with oilPressUsed 0 the whole entry is written as zeros and reads
    // back as unused.
    EXPECT_EQ(Stored(SsSensor, echPressOil, 2), (std::vector<uint8_t>{80, 16}));
    EngineGaugeConfig.oilPressUsed = 0;
    ASSERT_EQ(SetSS(SsSensor, echPressOil), 0);
    EXPECT_EQ(Stored(SsSensor, echPressOil, 2), (std::vector<uint8_t>{0, 0}));
    ASSERT_EQ(GetSS(SsSensor, echPressOil), 0);
    EXPECT_EQ(EngineGaugeConfig.oilPressUsed, 0);

    Put(SsSensor, echRpmEng, {7, 9});  // the characteristic byte is kept itself
    ASSERT_EQ(GetSS(SsSensor, echRpmEng), 0);
    EXPECT_EQ(EngineGaugeConfig.rpmUsed, 7);
    EngineGaugeConfig.rpmUsed = 3;
    ASSERT_EQ(SetSS(SsSensor, echRpmEng), 0);
    // Only the first byte follows rpmUsed; the second byte, 9, is kept from the stored entry.
    EXPECT_EQ(Stored(SsSensor, echRpmEng, 2), (std::vector<uint8_t>{3, 9}));
}

TEST_F(ManagerTest, SensorSettingOfAThermocouple) {
    // Every slot is cleared so only the three set below point at thermocouples.
    for (TThermoSlot& s : EngineGaugeConfig.egt) s = {0, 0};
    for (TThermoSlot& s : EngineGaugeConfig.cht) s = {0, 0};
    EngineGaugeConfig.egt[0].thermocouple = 3;
    EngineGaugeConfig.cht[1].thermocouple = 3;
    EngineGaugeConfig.cht[2] = {4, 5};
    Put(SsSensor, echThermo2, {64, 31});  // "Type J": third in list 257, absent from list 256
    // The entry sets the type of each slot holding 3: egt[0] gets index 2 and cht[1] gets 0, the
    // type not being in the CHT list; cht[2], holding 4, keeps 5.
    ASSERT_EQ(GetSS(SsSensor, echThermo2), 0);
    EXPECT_EQ(EngineGaugeConfig.egt[0].typeIndex, 2);
    EXPECT_EQ(EngineGaugeConfig.cht[1].typeIndex, 0);
    EXPECT_EQ(EngineGaugeConfig.cht[2].typeIndex, 5);

    EngineGaugeConfig.egt[0].typeIndex = 1;  // the first slot decides: list 257 entry 1
    ASSERT_EQ(SetSS(SsSensor, echThermo2), 0);
    // With the EGT slot's typeIndex 1 the EGT list decides the stored bytes.
    EXPECT_EQ(Stored(SsSensor, echThermo2, 2), (std::vector<uint8_t>{65, 26}));
    EngineGaugeConfig.cht[2].typeIndex = 4;  // only a CHT slot: list 256 entry 4
    ASSERT_EQ(SetSS(SsSensor, echThermo3), 0);
    EXPECT_EQ(Stored(SsSensor, echThermo3, 2), (std::vector<uint8_t>{65, 30}));
    std::vector<uint8_t> unused = Stored(SsSensor, echThermo11, 2);
    ASSERT_EQ(SetSS(SsSensor, echThermo11), 0);  // no slot: the stored type stays
    EXPECT_EQ(Stored(SsSensor, echThermo11, 2), unused);
    // Numbers 1 to 12 map to 0x100 to 0x10B, one channel each; 0 and 13 lie outside and give 0.
    EXPECT_EQ(ThermocoupleChannel(1), 0x100);
    EXPECT_EQ(ThermocoupleChannel(12), 0x10B);
    EXPECT_EQ(ThermocoupleChannel(0), 0);
    EXPECT_EQ(ThermocoupleChannel(13), 0);
}

// ---- device, language, brightness, capabilities ----

TEST_F(ManagerTest, DeviceInformation) {
    // Word 0 is the device type, word 1 the hardware version.
    Put(SsDeviceInfo, 0, Words({31, 7, 0, 0}, 16));
    EXPECT_EQ(ConfigManager.ReadDeviceInfo(), 0);
    EXPECT_EQ(DeviceInfo.deviceType, 31);
    // A stored type 31 is reported as 30, while 27 is reported as it is.
    EXPECT_EQ(ConfigManager.GetDeviceType(), 30);
    EXPECT_EQ(ConfigManager.GetHwVersion(), 7);
    DeviceInfo.deviceType = 27;
    EXPECT_EQ(ConfigManager.GetDeviceType(), 27);
    // The features value is word 1 of the extended record.
    Put(SsDeviceInfoExt, 0, Words({0, 0x200, 0, 0}, 16));
    EXPECT_EQ(ConfigManager.ReadDeviceInfoExt(), 0);
    EXPECT_EQ(DeviceInfoExt.features, 0x200);
    EXPECT_EQ(ConfigManager.ProcessChanges(), 0);
}

TEST_F(ManagerTest, DisplayCapabilities) {
    struct {
        int type;
        uint8_t options;
        int caps, model;
    } cases[] = {{27, 0, 12, 27}, {27, 2, 31, 27}, {30, 0, 3, 30}, {34, 1, 31, 30},
                 {31, 0, 3, 30},  {29, 0, 31, 29}, {33, 0, 31, 29}};
    DisplaySetting.screenWord = 2;
    // Type 27 gives caps 12, or 31 with options 2; types 30, 31 and 34 report model 30, and 33
    // reports model 29.
    for (auto& c : cases) {
        DeviceInfo.deviceType = c.type;
        DeviceInfo.options = c.options;
        SetDisplayCapabilities();
        EXPECT_EQ(LayoutCaps, c.caps) << c.type;
        EXPECT_EQ(DisplayModel, c.model) << c.type;
    }
    DeviceInfo = {30, 1, 0, {}};
    // With RuntimeFlag0 set, a type 30 device gets the EMS-only caps plus the engine strip.
    DisplaySetting.screenWord = RuntimeFlag0 | 2;  // engine strip
    SetDisplayCapabilities();
    EXPECT_EQ(LayoutCaps, CapsEmsOnly | CapEngineStrip);
    DeviceInfo.deviceType = 27;
    // On type 27 the connected ports at GpsPortSub and Sl30PortSub and the eight-key feature each
    // add a capability.
    DevicePort[GpsPortSub - 1].flags = PortConnected;
    DevicePort[Sl30PortSub - 1].flags = PortConnected;
    DeviceInfoExt.features = FeatureEightKeys;
    SetDisplayCapabilities();
    EXPECT_EQ(LayoutCaps, CapsEfisOnly | CapEngineStrip | CapGpsStrip | CapNavStrip | CapEightKeys);
    // With the demo marker set, modelCode 30 decides instead of the device type: EMS-only caps, no
    // GPS or nav strip though those ports stay connected.
    DemoSetting.marker = DemoMarkerValue;  // the demo model rules
    DemoSetting.modelCode = 30;
    SetDisplayCapabilities();
    EXPECT_EQ(LayoutCaps, CapsEmsOnly | CapEngineStrip | CapEightKeys);
    // The demo marker and port flags are reset here, since TearDown does not touch them.
    DemoSetting.marker = 0;
    DevicePort[GpsPortSub - 1].flags = DevicePort[Sl30PortSub - 1].flags = 0;
}

TEST_F(ManagerTest, LoadSettingTakesTheLayoutMask) {
    DisplaySetting.screenWord = 0x1C5;
    ASSERT_EQ(SaveSetting(nullptr, KindRuntime), 0);
    DisplaySetting.screenWord = 0;
    // LoadSetting derives LayoutMask from the screen word it loads: 0x1C5 saved, 0 in memory, 5
    // after the reload.
    ASSERT_EQ(LoadSetting(nullptr, KindRuntime, 1), 0);
    EXPECT_EQ(LayoutMask, 5);
}

TEST(Language, SwitchesFontsAndCatalogue) {
    // The numeric locale before any switch, to show SetLanguage leaves it alone.
    const std::string numeric = setlocale(LC_NUMERIC, nullptr);
    // 1049 selects the Cyrillic fonts, text variant 2, locale ru_RU and a WINDOWS-1251 output
    // codeset for the message domain, bound to a directory whose path contains "locale".
    EXPECT_TRUE(SetLanguage(1049));
    EXPECT_EQ(LanguageFontSet, FontSetCyrillic);
    EXPECT_EQ(LanguageTextVariant, 2);
    EXPECT_EQ(LanguageId, 1049);
    EXPECT_STREQ(LanguageLocale, "ru_RU");
    EXPECT_STREQ(bind_textdomain_codeset("skyvane1", nullptr), "WINDOWS-1251//TRANSLIT");
    EXPECT_NE(std::string(bindtextdomain("skyvane1", nullptr)).find("locale"), std::string::npos);

    // 1031 uses the Latin fonts, variant 3 and WINDOWS-1252; 1029 then gives variant 1 and cs_CZ.
    EXPECT_TRUE(SetLanguage(1031));
    EXPECT_EQ(LanguageFontSet, FontSetLatin);
    EXPECT_EQ(LanguageTextVariant, 3);
    EXPECT_STREQ(bind_textdomain_codeset("skyvane1", nullptr), "WINDOWS-1252//TRANSLIT");
    EXPECT_TRUE(SetLanguage(1029));
    EXPECT_EQ(LanguageTextVariant, 1);
    EXPECT_STREQ(LanguageLocale, "cs_CZ");

    EXPECT_TRUE(SetLanguage(1049));
    EXPECT_FALSE(SetLanguage(1050));  // unknown: only the font selection is reset
    EXPECT_EQ(LanguageFontSet, FontSetLatin);
    EXPECT_EQ(LanguageId, 1049);
    EXPECT_TRUE(SetLanguage(1029));
    // 0 is unknown as well: false, with id, locale and variant left as 1029 set them.
    EXPECT_FALSE(SetLanguage(0));
    EXPECT_EQ(LanguageId, 1029);
    EXPECT_STREQ(LanguageLocale, "cs_CZ");
    EXPECT_EQ(LanguageTextVariant, 1);

    EXPECT_TRUE(SetLanguage(1033));
    // The message comes back unchanged, and printf still writes a point as the decimal separator.
    EXPECT_STREQ(gettext("Yes"), "Yes");
    EXPECT_EQ(setlocale(LC_NUMERIC, nullptr), numeric);
    char text[16];
    snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");
}

TEST(Language, TranslatesWhenTheLocaleExists) {
    ConfigTempDir dir;
    const std::string old = setlocale(LC_MESSAGES, nullptr);
    // The host needs a de_DE locale for gettext to translate; LC_MESSAGES is probed and then put
    // back.
    bool available = setlocale(LC_MESSAGES, "de_DE.UTF-8") || setlocale(LC_MESSAGES, "de_DE.utf8");
    setlocale(LC_MESSAGES, old.c_str());
    if (!available) GTEST_SKIP() << "no de_DE locale on this host";
    // Builds a catalogue with one message under locale/de_DE/LC_MESSAGES in the working directory,
    // where the 1031 switch finds it.
    ASSERT_EQ(system("mkdir -p locale/de_DE/LC_MESSAGES && printf 'msgid \"Yes\"\\nmsgstr \"Ja\"\\n' > de.po && "
                     "msgfmt -o locale/de_DE/LC_MESSAGES/skyvane1.mo de.po"),
              0);
    EXPECT_TRUE(SetLanguage(1031));
    EXPECT_STREQ(gettext("Yes"), "Ja");
    // Switching back to 1033 ends the translation.
    EXPECT_TRUE(SetLanguage(1033));
    EXPECT_STREQ(gettext("Yes"), "Yes");
}

TEST(Brightness, ClampsAndGivesTheDuty) {
    // The level is clamped to 1..1000 and a duty value returned: 1 gives 20, 500 gives 510, 1000
    // gives 1000.
    EXPECT_EQ(SetBrightness(0, 0), 20);
    EXPECT_EQ(BrightnessSetting.level, 1);
    EXPECT_EQ(SetBrightness(1000, 0), 1000);
    EXPECT_EQ(SetBrightness(1500, 0), 1000);
    EXPECT_EQ(BrightnessSetting.level, 1000);
    EXPECT_EQ(SetBrightness(500, 0), 510);
    // With the second argument 1 the call only answers 0 and keeps the level.
    EXPECT_EQ(SetBrightness(200, 1), 0);  // a query changes nothing
    EXPECT_EQ(BrightnessSetting.level, 500);
    BrightnessSetting.level = 0;
    // A level of 0 or below becomes 1000, while one in range such as 300 is kept.
    FixBrightness();
    EXPECT_EQ(BrightnessSetting.level, 1000);
    BrightnessSetting.level = -4;
    FixBrightness();
    EXPECT_EQ(BrightnessSetting.level, 1000);
    BrightnessSetting.level = 300;
    FixBrightness();
    EXPECT_EQ(BrightnessSetting.level, 300);
}
