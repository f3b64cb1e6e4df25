/*
 * Checks the unit conversions and text formatting, the min/max tracking, the timer-to-main-thread
 * refresh hand-over, and the refresh pass over the averaged data block. The unit tests call the
 * conversions directly and turn results into strings through two local helpers. The hand-over
 * tests swap RefreshPostEvent for a counting poster and watch RefreshPending. The block tests
 * build on AverBlockTest: SetUp resets every global the refresh reads and installs a fake clock,
 * Put writes channel values, and Ticks advances time in 100 ms steps, each calling
 * RefreshDisplayData. Hooks and globals a test changes are put back in TearDown or at the test's
 * end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "aver_block.h"
#include "averdata.h"
#include "config_tempdir.h"
#include "configfile.h"
#include "configmanager.h"
#include "hkmeasure.h"
#include "flighthsi.h"
#include "refresh.h"
#include "refreshlinks.h"
#include "shellstate.h"
#include "units.h"

namespace {

// Formats a value held in tenths with one decimal; 32 bytes hold even INT32_MIN, shown as
// "-214748364.8".
std::string Tenths(int32_t v) {
    char b[32];
    FormatTenths(b, sizeof b, v);
    return b;
}
// Formats a pressure given in Pa in the chosen baro unit.
std::string Baro(int unit, int32_t pa) {
    char b[32];
    FormatBaro(b, sizeof b, unit, pa);
    return b;
}

// ---------------------------------------------------------------- unit tables

TEST(Units, AirspeedFromTenthsOfKmh) {
    // 185.2 km/h is 100 kt.
    EXPECT_EQ(Tenths(ConvertSpeed(UnitKnots, 1852)), "100.0");
    // 185.2 km/h is 115.08 mph, and the expected text is 115.0.
    EXPECT_EQ(Tenths(ConvertSpeed(UnitMph, 1852)), "115.0");
    EXPECT_EQ(Tenths(ConvertSpeed(UnitKmh, 1852)), "185.2");
    EXPECT_EQ(KmhFromSpeed(UnitKnots, 1000), 1851);  // the autopilot speed wizard, truncated
    // The mph direction lands on the same 1851 tenths of km/h as the knots one.
    EXPECT_EQ(KmhFromSpeed(UnitMph, 1150), 1851);
}

TEST(Units, AltitudeAndVerticalSpeed) {
    // 1000 m is 3280.84 ft, given as 3281.
    EXPECT_EQ(ConvertAltitude(UnitFeet, 1000), 3281);
    EXPECT_EQ(ConvertAltitude(UnitMetres, 1000), 1000);
    // 5 m/s x 196.85 = 984.25 ft/min, given as 984.
    EXPECT_EQ(ConvertVerticalSpeed(UnitFeetPerMin, 50), 984);  // 5 m/s
    EXPECT_EQ(Tenths(ConvertVerticalSpeed(UnitMetresPerSec, 50)), "5.0");
    // 5 m/s is 9.72 kt, shown as 9.7.
    EXPECT_EQ(Tenths(ConvertVerticalSpeed(UnitVsKnots, 50)), "9.7");
    EXPECT_EQ(ConvertVerticalSpeed(UnitFeetPerMin, -50), -984);
    // The page's own factors: the tapes x 3.28, the arc x 1.968 in tens of ft/min.
    EXPECT_EQ(FeetFromMetres(1000), 3280);
    EXPECT_EQ(FeetFromMetres(-1000), -3280);
    // 5.0 m/s x 1.968 = 9.84, so 98 tens of ft/min.
    EXPECT_EQ(TensFtMinFromTenthMs(50), 98);
    // Takes whole m/s, unlike the tenths taken above: 5 gives 984.
    EXPECT_EQ(FtMinFromMs(5), 984);
    EXPECT_EQ(Tenths(KnotsFromMs(50)), "9.7");
}

TEST(Units, Temperature) {
    char b[32];
    // 90 C x 1.8 + 32 = 194 F.
    FormatTemperature(b, sizeof b, UnitFahrenheit, ConvertTemperature(UnitFahrenheit, 90), true);
    EXPECT_STREQ(b, "194 F");
    FormatTemperature(b, sizeof b, UnitCelsius, ConvertTemperature(UnitCelsius, 90), true);
    EXPECT_STREQ(b, "90 C");
    EXPECT_EQ(ConvertTemperature(UnitFahrenheit, -40), -40);
    // NoValue with false shows spaced dashes before the unit letter.
    FormatTemperature(b, sizeof b, UnitFahrenheit, NoValue, false);
    EXPECT_STREQ(b, " - - - F");
    // Thermocouple limits in tenths of C.
    EXPECT_EQ(ConvertThermoLimit(UnitFahrenheit, 9000), 1652);
    EXPECT_EQ(ConvertThermoLimit(UnitCelsius, 9000), 900);
    EXPECT_EQ(FahrenheitFromTenthC(9000), 1652);
    EXPECT_EQ(FahrenheitFromTenthC(-1), 32);  // one division: -0.1 C shows 32 F
}

TEST(Units, FuelQuantity) {
    EXPECT_EQ(ConvertFuelQuantity(1, 1000), 264);  // 100.0 l = 26.4 US gal
    EXPECT_EQ(ConvertFuelQuantity(2, 1000), 220);  // 22.0 UK gal
    EXPECT_EQ(ConvertFuelQuantity(0, 1000), 1000);
    // A unit code outside the table leaves litres unchanged, like code 0.
    EXPECT_EQ(ConvertFuelQuantity(7, 1000), 1000);
    EXPECT_EQ(ConvertFuelQuantity(1, -100), -26);  // the shift rounds down: -25.9 -> -26
    EXPECT_EQ(Tenths(ConvertFuelQuantity(1, 1000)) + " " + FuelUnitText(1), "26.4 gal");
}

TEST(Units, BarometricSetting) {
    EXPECT_EQ(Baro(UnitMbar, 101325), "1013.2");
    // 101300 Pa is exactly 1013.0 mbar, and the text then drops the decimal.
    EXPECT_EQ(Baro(UnitMbar, 101300), "1013");
    // 99951 Pa shows as "1000", not "999.5".
    EXPECT_EQ(Baro(UnitMbar, 99951), "1000");
    EXPECT_EQ(Baro(UnitInHg, 101325), "29.92");
    EXPECT_EQ(Baro(UnitTorr, 101325), "760.0");
    // 100000 x 7600 + 5000 = 760005000, which fits int32; divided by 101325 it is 7500, shown as
    // 750.0.
    EXPECT_EQ(Baro(UnitTorr, 100000), "750.0");  // (p x 7600 + 5000) / 101325
    EXPECT_EQ(Baro(UnitInHg, 3386), "1.00");
    // A negative setting keeps its sign and two decimals.
    EXPECT_EQ(Baro(UnitInHg, -33864), "-10.00");
}

TEST(Units, EnginePressures) {
    // Oil pressure in thousandths of a bar: 5 bar.
    EXPECT_EQ(ConvertOilPressure(UnitPsi, 5000), 72);
    EXPECT_EQ(Tenths(ConvertOilPressure(UnitBar, 5000)), "5.0");
    EXPECT_EQ(Tenths(ConvertOilPressure(UnitKpCm2, 5000)), "5.0");
    EXPECT_EQ(ConvertOilPressure(UnitKPa, 5000), 500);
    // Fuel pressure in hundredths of a bar: 0.3 bar.
    EXPECT_EQ(Tenths(ConvertFuelPressure(UnitPsi, 30)), "4.3");
    EXPECT_EQ(ConvertFuelPressure(UnitKpCm2, 30), 30);
    EXPECT_EQ(ConvertFuelPressure(UnitBar, 30), 30);
    // Manifold pressure in hPa.
    EXPECT_EQ(Tenths(ConvertManifold(UnitInHg, 1013)), "29.9");
    EXPECT_EQ(ConvertManifold(UnitMbar, 1013), 1013);
    // 1013 hPa is 759.8 torr, given as 759.
    EXPECT_EQ(ConvertManifold(UnitTorr, 1013), 759);
    // Limits rounded, a negative one as its mirror: 0.5 bar = 7.25 psi -> 7; 10 bar shows 10.1 kg/cm2.
    EXPECT_EQ(PressureSettingRounded(UnitPsi, 5), 7);
    EXPECT_EQ(PressureSettingRounded(UnitPsi, -5), -7);
    EXPECT_EQ(PressureSettingRounded(UnitKpCm2, 100), 101);
    EXPECT_EQ(PressureSettingRounded(UnitBar, -50), -50);
}

TEST(Units, DistanceAndRpm) {
    // The input is in tenths of km: 185.2 km is 100.0 nm and 160.9 km is 100.0 statute miles.
    EXPECT_EQ(Tenths(ConvertDistance(UnitNm, 1852)), "100.0");
    EXPECT_EQ(Tenths(ConvertDistance(UnitSm, 1609)), "100.0");
    EXPECT_EQ(Tenths(ConvertDistance(UnitKm, 1852)), "185.2");
    // Rounds to the nearest ten.
    EXPECT_EQ(RoundRpm(2346), 2350);
    EXPECT_EQ(RoundRpm(2344), 2340);
}

// Every conversion stays inside int32 whatever the stored value or setting.
TEST(Units, ExtremeInputsSaturate) {
    // Each extreme goes through every conversion under unit codes -1 to 4, which includes codes
    // outside the tables. The check only asks that the result keeps the input's sign, so a wrapped
    // overflow would flip it and fail.
    for (int32_t v : {INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1}) {
        for (int unit = -1; unit <= 4; ++unit) {
            const bool up = v > 0;
            auto check = [up](int32_t r) { EXPECT_EQ(r > 0, up) << r; };
            check(ConvertSpeed(unit == UnitKmh ? UnitKnots : unit, v));
            check(ConvertFuelQuantity(1, v));
            check(ConvertOilPressure(UnitPsi, v));
            check(ConvertFuelPressure(unit, v));
            check(ConvertManifold(unit, v));
            check(ConvertManifoldSetting(unit, v));
            check(ConvertPressureSetting(unit, v));
            check(ConvertDistance(unit, v));
            check(ConvertVerticalSpeed(unit, v));
            check(ConvertAltitude(unit, v));
            check(ConvertTemperature(unit, v));
            check(TemperatureFromTenths(unit, v));
            check(ConvertThermoLimit(unit, v));
            check(RoundRpm(v));
            char b[32];
            // The returned length stays below the buffer size, so the text is never cut.
            EXPECT_LT(FormatBaro(b, sizeof b, unit, v), 32);
            EXPECT_LT(FormatTenths(b, sizeof b, v), 32);
        }
    }
    // Fahrenheit at the int32 limits saturates to those limits rather than wrapping.
    EXPECT_EQ(ConvertTemperature(UnitFahrenheit, INT32_MAX), INT32_MAX);
    EXPECT_EQ(ConvertTemperature(UnitFahrenheit, INT32_MIN), INT32_MIN);
    EXPECT_EQ(RoundRpm(INT32_MAX), INT32_MAX);
    EXPECT_EQ(Tenths(INT32_MIN), "-214748364.8");
}

// ---------------------------------------------------------------- extremes

TEST(Extremes, ScriptedSeries) {
    // The cleared pair puts max at INT32_MIN and min at INT32_MAX, so the first value, 50, sets
    // both.
    TStatPair s = {INT32_MIN, INT32_MAX};
    const std::vector<int> series = {50, 70, 65, -5, 120, 119, 0};
    std::vector<std::pair<int, int>> seen;
    for (int v : series) {
        // UpdateMinMax returns its input unchanged while updating the extremes.
        EXPECT_EQ(UpdateMinMax(v, &s.max, &s.min), v);
        seen.push_back({s.max, s.min});
    }
    const std::vector<std::pair<int, int>> want = {{50, 50}, {70, 50}, {70, 50}, {70, -5},
                                                   {120, -5}, {120, -5}, {120, -5}};
    EXPECT_EQ(seen, want);
    // Null extreme pointers are accepted and the value still comes back.
    EXPECT_EQ(UpdateMinMax(3, nullptr, nullptr), 3);
}

// ---------------------------------------------------------------- timer hand-over

struct Posted {
    // Counts posted events by key. These are atomics because the concurrent test posts from a
    // second thread.
    static std::atomic<int> refresh, demo;
    static void Post(int type, int key) {
        EXPECT_EQ(type, 1);
        (key == RefreshEventKey ? refresh : demo)++;
    }
};
std::atomic<int> Posted::refresh{0}, Posted::demo{0};

class TimerHandOver : public ::testing::Test {
protected:
    // Starts with nothing pending and the counting poster installed; TearDown removes it so no
    // later test posts through it.
    void SetUp() override {
        RefreshPending = 0;
        Posted::refresh = Posted::demo = 0;
        RefreshPostEvent = Posted::Post;
    }
    void TearDown() override { RefreshPostEvent = nullptr; }
};

TEST_F(TimerHandOver, StalledMainThreadGetsAtMostTwo) {
    // With nothing drained, 100 timer ticks post only two events, so at most two refreshes wait at
    // once.
    for (int i = 0; i < 100; ++i) RefreshTimerProc(0);
    EXPECT_EQ(Posted::refresh, 2);
    EXPECT_EQ(RefreshPending, 2);
    RefreshEventDone();
    // One drained event frees one slot, so this tick posts the third.
    RefreshTimerProc(0);
    EXPECT_EQ(Posted::refresh, 3);
    RefreshEventDone();
    RefreshEventDone();
    RefreshEventDone();  // never below 0
    EXPECT_EQ(RefreshPending, 0);
}

TEST_F(TimerHandOver, RestartForgetsDroppedEvents) {
    RefreshTimerProc(0);
    RefreshTimerProc(0);  // both dropped by a full toolkit queue: nothing will drain them
    // A tick that posts nothing still asks for the next period.
    EXPECT_EQ(RefreshTimerProc(0), RefreshPeriod);
    EXPECT_EQ(Posted::refresh, 2);
    // RefreshRestart drops the two counted events and posts a new one, leaving one pending.
    RefreshRestart();
    EXPECT_EQ(Posted::refresh, 3);
    EXPECT_EQ(RefreshPending, 1);
}

TEST_F(TimerHandOver, NoPosterCountsNothing) {
    // Without a poster the tick neither posts nor counts.
    RefreshPostEvent = nullptr;
    RefreshTimerProc(0);
    EXPECT_EQ(RefreshPending, 0);
}

// The timer thread posting while the main thread drains never loses the count.
TEST_F(TimerHandOver, ConcurrentDrainKeepsCountInRange) {
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::thread timer([&] {
        while (!stop) {
            RefreshTimerProc(0);
            // Read on the timer thread right after its own tick; any value outside 0..2 is a lost
            // or doubled count.
            const int p = RefreshPending;
            if (p < 0 || p > 2) ++bad;
        }
    });
    int handled = 0;
    while (handled < 20000) {
        // Drains one event per posted event, like the main loop handling a refresh.
        if (Posted::refresh > handled) {
            ++handled;
            RefreshEventDone();
        }
    }
    stop = true;
    timer.join();
    EXPECT_EQ(bad, 0);
    // Every posted event is either handled or still pending.
    EXPECT_EQ(Posted::refresh - handled, RefreshPending.load());
}

// ---------------------------------------------------------------- the refresh over the block

int64_t ClockSec = 1700000000;
int32_t ClockUsec = 0;
// Installed as RefreshClock so the refresh sees only the time Ticks sets.
void TestClock(int64_t* sec, int32_t* usec) {
    *sec = ClockSec;
    *usec = ClockUsec;
}

class RefreshBlock : public AverBlockTest {
protected:
    // The refresh reads process-wide globals, so each is reset here: Celsius, km/h, mbar and bar
    // units, OAT and IAT used, EGT slot 0 on thermocouple 1, CHT slot 0 on thermocouple 5, and the
    // standard 101325 Pa QNH.
    void SetUp() override {
        AverBlockTest::SetUp();
        SubscribeDisplayChannels();
        RefreshClock = TestClock;
        ClockSec = 1700000000;
        ClockUsec = 0;
        LastSecond = 0;
        ShellBusy = 0;
        RefreshValues = {};
        UnitsSetting = {};
        UnitsSetting.temperature = UnitCelsius;
        UnitsSetting.airspeed = UnitKmh;
        UnitsSetting.baro = UnitMbar;
        UnitsSetting.enginePress = UnitBar;
        UnitsSetting.manifoldPress = UnitMbar;
        EngineGaugeConfig = {};
        EngineGaugeConfig.oatUsed = EngineGaugeConfig.iatUsed = 1;
        EngineGaugeConfig.egt[0].thermocouple = 1;
        EngineGaugeConfig.cht[0].thermocouple = 5;
        EngineStatistics = {};
        // Cleared extremes, max at INT32_MIN and min at INT32_MAX, so the first reading sets both.
        for (TStatPair* s : {&EngineStatistics.oat, &EngineStatistics.rpm, &EngineStatistics.oilPress})
            *s = {INT32_MIN, INT32_MAX};
        EngineStatistics.egtMax[0] = INT32_MIN;
        QnhSetting.qnh = 101325;
        DisplaySetting = {};
        SavedScreenType = 0;
        KeyFlagUntil = INT32_MAX;
        ScreenType = ScreenEngine;
        RefreshPostEvent = Posted::Post;
        Posted::refresh = Posted::demo = 0;
    }
    void TearDown() override {
        RefreshClock = nullptr;
        RefreshPostEvent = nullptr;
        DemoSetting.marker = 0;
        AverBlockTest::TearDown();
    }
    // ASSERT in this helper returns only from the helper when the block write fails.
    void Put(uint32_t id, int32_t v) { ASSERT_GE(writer->SetVal(id, v), 0); }
    // n refreshes 100 ms apart.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            ClockUsec += 100000;
            if (ClockUsec >= 1000000) {
                ClockUsec -= 1000000;
                ++ClockSec;
            }
            EXPECT_EQ(RefreshDisplayData(), RefreshPeriod);
        }
    }
};

TEST_F(RefreshBlock, StoredValuesBecomeDisplayTexts) {
    Put(echTempOAT, 150);      // 15.0 C, stored in tenths
    Put(echRpmEng, 2346);
    Put(echPressOil, 450);     // 4.50 bar in hundredths
    Put(echTempOil, 874);      // 87.4 C: 189.3 F
    Put(echTempWater, 875);    // 87.5 C: 189.5 F
    Put(echSpeedTas, 1852);    // 185.2 km/h
    Put(echFuelLevel1, 400);   // 40.0 l
    Put(echFuelLevel2, 300);
    Put(echFuelUsed, 123);     // 12.3 l used
    Put(echThermo0, 7805);     // EGT 780.5 C
    Put(echEngineTime, 3 * 3600 + 25 * 60);
    // Three seconds, so the averaged readings have settled.
    Ticks(30);
    const TRefreshValues& r = RefreshValues;
    EXPECT_STREQ(r.oatText, "15 C");
    // 2346 is rounded by RoundRpm to 2350.
    EXPECT_EQ(r.rpm, 2350);
    EXPECT_EQ(r.oilPress, 45);  // tenths of a bar
    // 87.4 C gives 87 and 87.5 C gives 88.
    EXPECT_EQ(r.oilTemp, 87);
    EXPECT_EQ(r.water, 88);
    EXPECT_EQ(r.tas, 1852);
    EXPECT_STREQ(r.fuelUsedText, "12.3 l");  // not what the tanks hold
    // 780.5 C rounds to 781.
    EXPECT_EQ(r.thermo[0], 781);
    EXPECT_STREQ(r.thermoText[0], "781");
    EXPECT_STREQ(r.engineTimeText, "3: 25");

    UnitsSetting.temperature = UnitFahrenheit;
    UnitsSetting.airspeed = UnitKnots;
    UnitsSetting.enginePress = UnitPsi;
    UnitsSetting.fuel = UnitUsGallon;
    Ticks(1);
    // 15 C is 59 F.
    EXPECT_STREQ(r.oatText, "59 F");
    // 185.2 km/h is 100.0 kt, held as 1000 tenths.
    EXPECT_EQ(r.tas, 1000);
    // 4.50 bar is 65.3 psi, given as 65.
    EXPECT_EQ(r.oilPress, 65);
    EXPECT_EQ(r.oilTemp, 189);  // from the tenths, not from a whole 87 C (188)
    EXPECT_EQ(r.water, 190);
    Put(echPressOil, 331);      // 48.0 psi in the block's hundredths of a bar
    Ticks(30);
    EXPECT_EQ(r.oilPress, 48);
    // 12.3 l is 3.25 US gal, shown as 3.2.
    EXPECT_STREQ(r.fuelUsedText, "3.2 gal");
    // 780.5 C is 1436.9 F, shown as 1437.
    EXPECT_STREQ(r.thermoText[0], "1437");
}

TEST_F(RefreshBlock, ChannelWithoutValueShowsDashes) {
    // Nothing is written, so every channel has no value.
    Ticks(5);
    const TRefreshValues& r = RefreshValues;
    EXPECT_STREQ(r.oatText, " - - - C");
    EXPECT_EQ(r.oat, NoValue);
    EXPECT_EQ(r.rpm, NoValue);
    EXPECT_EQ(r.oilPress, NoValue);
    EXPECT_STREQ(r.thermoText[0], "- - - ");
    EXPECT_STREQ(r.thermoText[2], "- - - ");  // no thermocouple assigned
    EXPECT_STREQ(r.fuelUsedText, "- - -    l");
    EXPECT_STREQ(r.enduranceText, "- - -         ");
    EXPECT_STREQ(r.iatText, " - - - C");
    // With the OAT and IAT inputs unused, their texts become a single padded dash.
    EngineGaugeConfig.oatUsed = 0;
    EngineGaugeConfig.iatUsed = 0;
    Ticks(1);
    EXPECT_STREQ(r.oatText, "-    ");
    EXPECT_STREQ(r.iatText, "-   ");
}

TEST_F(RefreshBlock, ExtremesFollowTheAveragedValues) {
    Put(echRpmEng, 2000);
    Ticks(30);
    EngineStatistics.rpm = {INT32_MIN, INT32_MAX};  // cleared once the reading has settled
    for (int32_t rpm : {2000, 5200, 900, 3000}) {
        Put(echRpmEng, rpm);
        Ticks(30);  // past the one-second window
    }
    EXPECT_EQ(EngineStatistics.rpm.max, 5200);
    EXPECT_EQ(EngineStatistics.rpm.min, 900);
    // The shown rpm is the last settled reading.
    EXPECT_EQ(RefreshValues.rpm, 3000);
}

// The extremes are statistic settings: a shutdown's save and the next start's load
// bring them back.
TEST_F(RefreshBlock, ExtremesSurviveARestartThroughTheStatisticFile) {
    // Saves and loads go to a temporary folder that is removed when the test ends.
    ConfigTempDir dir;
    ASSERT_EQ(ConfigManager.Create(), 0);
    ASSERT_EQ(LoadSetting(nullptr, KindAll, 0), 0);
    Put(echRpmEng, 2400);
    Ticks(30);
    EngineStatistics.rpm = {INT32_MIN, INT32_MAX};  // cleared once the reading has settled
    for (int32_t rpm : {2400, 5100, 1200}) {
        Put(echRpmEng, rpm);
        Ticks(30);
    }
    ASSERT_EQ(EngineStatistics.rpm.max, 5100);
    ASSERT_EQ(EngineStatistics.rpm.min, 1200);
    ASSERT_EQ(SaveSetting(nullptr, KindStatistic), 0);
    ConfigManager.Release();

    // Zeroed, so only the load can bring back 5100 and 1200.
    EngineStatistics = {};
    ASSERT_EQ(ConfigManager.Create(), 0);
    ASSERT_EQ(LoadSetting(nullptr, KindAll, 0), 0);
    EXPECT_EQ(EngineStatistics.rpm.max, 5100);
    EXPECT_EQ(EngineStatistics.rpm.min, 1200);
    // and they go on from there
    Put(echRpmEng, 5600);
    Ticks(30);
    EXPECT_EQ(EngineStatistics.rpm.max, 5600);
    EXPECT_EQ(EngineStatistics.rpm.min, 1200);
    ConfigManager.Release();
}

TEST_F(RefreshBlock, FlightScreenTexts) {
    ScreenType = ScreenFlight;
    Ticks(1);
    EXPECT_STREQ(RefreshValues.baroText, "1013.2");
    // Colour 0 while the baro setting is not being edited.
    EXPECT_EQ(RefreshValues.baroColour, 0);
    QnhSetting.qnh = 101300;
    // An edit with no close time in reach turns the baro text red.
    BaroEditActive = 1;
    BaroEditCloseMs = INT64_MAX;
    Ticks(1);
    EXPECT_STREQ(RefreshValues.baroText, "1013");
    EXPECT_EQ(static_cast<uint32_t>(RefreshValues.baroColour), DisplayPalette.PalRed);
    // The text never grows from tick to tick.
    UnitsSetting.baro = UnitInHg;
    // 101300 Pa is 29.91 inHg.
    Ticks(3);
    EXPECT_STREQ(RefreshValues.baroText, "29.91");
    // A close time already past ends the edit on the next tick.
    BaroEditCloseMs = 0;
    Ticks(1);
    EXPECT_EQ(BaroEditActive, 0);
}

TEST_F(RefreshBlock, StaleBusyStateIsAbandoned) {
    Ticks(1);
    // While the shell is busy the refresh reads nothing, so rpm stays without a value.
    ShellBusy = 1;
    Put(echRpmEng, 4000);
    Ticks(20);  // two seconds: still busy, nothing read
    EXPECT_EQ(ShellBusy, 1);
    EXPECT_EQ(RefreshValues.rpm, NoValue);
    // After these five further seconds the busy flag has been dropped and readings resume.
    Ticks(50);
    EXPECT_EQ(ShellBusy, 0);
    Ticks(20);
    EXPECT_EQ(RefreshValues.rpm, 4000);
}

TEST_F(RefreshBlock, DemoIdleCountdownPostsReset) {
    DemoSetting.marker = DemoMarkerValue;
    // The countdown falls once per second; the reset event is posted once, when the countdown
    // passes zero, and never again.
    DemoIdleCountdown = 3;
    Ticks(15);  // the first tick starts a second, then one more
    EXPECT_EQ(Posted::demo, 0);
    EXPECT_EQ(DemoIdleCountdown, 1);
    Ticks(10);
    EXPECT_EQ(Posted::demo, 1);
    EXPECT_EQ(DemoIdleCountdown, -1);
    Ticks(30);
    EXPECT_EQ(Posted::demo, 1);
}

TEST_F(RefreshBlock, PowerOffAfterThreeSecondsWithoutSupply) {
    // Static, so the captureless lambda installed as the hook can reach it.
    static std::vector<int> calls;
    calls.clear();
    RefreshHooks.RequestPowerOff = [](int kind) {
        calls.push_back(kind);
        return 0;
    };
    // The watch follows the main-switch setting: not connected, nothing is watched.
    EngineGaugeConfig.mainSwitch = 0;
    // With mainSwitch 0 no supply watch starts, whatever the input status.
    Put(echInternalInputStatus, 0x100);
    Ticks(35);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(PowerOffMonitoring, 0);
    EngineGaugeConfig.mainSwitch = 1;
    Put(echInternalInputStatus, 0x008);
    Ticks(40);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(PowerOffMonitoring, 1);
    Put(echInternalInputStatus, 0x100);
    // After 3.5 s in this status exactly one power-off request of kind 2 is made.
    Ticks(35);
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_EQ(StatusInputFlags[0], 1);
    RefreshHooks.RequestPowerOff = nullptr;
    EngineGaugeConfig.mainSwitch = 0;
    // Lets the refresh run with the hook removed so no watch is left running.
    Ticks(10);
}

TEST_F(RefreshBlock, BatteryTimeIsReadWithoutExternalPower) {
    // The remaining battery time is shown only while external power is off.
    Put(echBatRemainTime, 1800);
    Put(echInternalInputStatus, 0x100);  // on the battery
    Ticks(10);
    EXPECT_EQ(ExternalPowerOn, 0);
    EXPECT_EQ(RefreshValues.batRemain, 1800);
    Put(echInternalInputStatus, 0x200);  // external power
    Ticks(10);
    EXPECT_EQ(ExternalPowerOn, 1);
    EXPECT_EQ(RefreshValues.batRemain, NoValue);
}

TEST_F(RefreshBlock, AutopilotBoxNamesTheEngagedMode) {
    struct Case {
        // Each case sets the autopilot axis, nav source, track flag and engaged state, and gives
        // the expected FlightNavLinks.autopilotMode.
        int axis, navSource, fromTrack, engaged, mode;
    } const cases[] = {
        {2, 0, 0, 1, 0},  // roll axis on the heading: HDG
        {2, 0, 1, 1, 1},  // on the GPS track: TRK
        {4, 0, 0, 2, 3},  // pitch alone: ALT
        {6, 1, 0, 1, 2},  // a navigation command: NAV
        {6, 0, 0, 3, 2},  // engaged on the GPS course: NAV
    };
    for (const Case& c : cases) {
        OperApApAxis = c.axis;
        OperApNavSrc = c.navSource;
        FlightHeading.fromTrack = c.fromTrack;
        AutopilotActive = c.engaged;
        Ticks(2);
        EXPECT_EQ(FlightNavLinks.autopilotMode, c.mode) << c.axis << " " << c.navSource << " " << c.engaged;
    }
    // Disengages and clears the track flag so later tests start from heading mode.
    AutopilotActive = 0;
    Ticks(2);
    FlightHeading.fromTrack = 0;
}

TEST_F(RefreshBlock, RepaintThroughTheMainWindow) {
    static int repaints;
    repaints = 0;
    // Inside the hook the repaint flag must already read 0.
    RefreshHooks.RepaintMainWindow = [] {
        ++repaints;
        EXPECT_EQ(RepaintEnabled, 0);
    };
    RepaintEnabled = 1;  // a screen is selected
    Ticks(2);
    EXPECT_EQ(repaints, 0);  // no main window yet
    FGDrawBuffer* const saved = MainWindow;
    MainWindow = reinterpret_cast<FGDrawBuffer*>(&repaints);  // only tested for null
    Ticks(2);
    RepaintEnabled = 0;
    Ticks(1);
    RepaintEnabled = 1;
    MainWindow = saved;
    RefreshHooks.RepaintMainWindow = nullptr;
    // Two repaints over the ticks run with a main window, none before it was set.
    EXPECT_EQ(repaints, 2);
}

TEST_F(RefreshBlock, NavAndGpsStrips) {
    ScreenType = ScreenFlightNav;
    StripIndex = 1;
    // Channels can carry strings as well as numbers; a detected localizer titles the nav strip
    // LOC.
    ASSERT_GE(writer->SetVal(echNavIdnt, "OKL"), 0);
    Put(echNavLocDetect, 1);
    Ticks(2);
    EXPECT_STREQ(RefreshValues.navTitle, "LOC");
    EXPECT_STREQ(RefreshValues.navIdent, "OKL");
    ScreenType = ScreenFlightGps;
    StripIndex = 2;
    ASSERT_GE(writer->SetVal(echGPSId, "LKPR1234"), 0);
    Ticks(1);
    EXPECT_STREQ(RefreshValues.gpsIdent, "LKPR1234");
}

}  // namespace
