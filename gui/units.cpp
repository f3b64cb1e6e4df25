/*
 * Turns stored channel values and settings into display units and builds their texts. Every path
 * runs in 64 bits and ends in SatInt32, mostly through MulDiv for truncated results or through
 * RoundDiv-based helpers for rounded ones. The conversion factors come from unitfactors.h at
 * compile time, and static_asserts pin the shortened values the display expects. The TUnitRatio
 * constants pair a multiplier and divisor, plus an offset for temperature, and ShownFromStored and
 * StoredFromShown apply them in both directions.
 */
#include "units.h"

#include <algorithm>
#include <cstdio>

// Clamps into the int32 range, so 3000000000 becomes 2147483647 and does not wrap.
int32_t SatInt32(int64_t v) {
    return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(v, INT32_MIN), INT32_MAX));
}

// |x| < 2^31 and the factors below are < 2^17, so the products stay inside int64.
int32_t MulDiv(int64_t x, int64_t mul, int64_t div, int64_t add) { return SatInt32((x * mul + add) / div); }

namespace {

// (x * mul + div / 2) / div for either sign: a negative setting rounds like its mirror.
int64_t RoundedRatio(int64_t x, int64_t mul, int64_t div) { return RoundDiv(x * mul, div); }

// Feet per metre, knots per km/h, hundredths of inHg and of psi per mbar, each times
// `scale`, to nearest: the Parts' shortened factors, all from unitfactors.h.
constexpr int64_t FeetPerMetreTimes(int64_t scale) { return RoundDiv(scale * 10000, TenthMmPerFoot); }
constexpr int64_t KnotsPerKmhTimes(int64_t scale) { return RoundDiv(scale * 1000, MetresPerNauticalMile); }
constexpr int64_t HundredthInHgPerMbarTimes(int64_t scale) { return RoundDiv(scale * 1000000, TenThousandthMbarPerInHg); }
constexpr int64_t HundredthPsiPerMbarTimes(int64_t scale) { return RoundDiv(scale * 1000000, TenThousandthMbarPerPsi); }
// If a constant in unitfactors.h changes, these asserts stop the build instead of silently
// shifting what the display shows.
static_assert(FeetPerMetreTimes(100) == 328 && FeetPerMetreTimes(1000) == 3281, "the Parts' feet");
static_assert(KnotsPerKmhTimes(1000) == 540 && HundredthInHgPerMbarTimes(1000) == 2953, "the Parts' knot and inHg");
static_assert(HundredthPsiPerMbarTimes(100) == 145, "the Parts' psi");

}  // namespace

// The offset is added after scaling and removed before the inverse scaling. With
// FahrenheitPerCelsius, 100 becomes 100*9/5+32 = 212, and 212 becomes (212-32)*5/9 = 100.
int64_t ShownFromStored(const TUnitRatio& r, int64_t stored) { return RoundDiv(stored * r.mul, r.div) + r.offset; }
int64_t StoredFromShown(const TUnitRatio& r, int64_t shown) { return RoundDiv((shown - r.offset) * r.div, r.mul); }

int ConvertFuelQuantity(int unit, int litres) {
    // The shift is arithmetic: a negative quantity rounds toward minus infinity.
    const int64_t x = litres;
    // This is litres times 17313/65536, where the added 32768 is half of 2^16. For example, 100
    // gives (1731300+32768)>>16 = 26.
    if (unit == UnitUsGallon) return SatInt32((x * 17313 + 32768) >> 16);
    if (unit == UnitUkGallon) return SatInt32((x * 14416 + 32768) >> 16);
    return litres;
}

int32_t GallonsToLitres(int kind, int32_t value) {
    // Arithmetic shift as the instrument does: negative values round toward minus infinity.
    const int64_t v = value;
    // This is times 31010/8192, where 4096 is half of 2^13. For example, 10 gives
    // (310100+4096)>>13 = 38.
    if (kind == UnitUsGallon) return SatInt32((v * 31010 + 4096) >> 13);
    if (kind == UnitUkGallon) return SatInt32((v * 37242 + 4096) >> 13);
    return value;
}

const TUnitRatio FeetPerMetre = {FeetPerMetreTimes(100), 100};
const TUnitRatio FeetPerMetreFine = {FeetPerMetreTimes(1000), 1000};
const TUnitRatio HundredthInHgPerMbar = {HundredthInHgPerMbarTimes(1000), 1000};
// It uses the same multiplier as the hundredths ratio with a divisor ten times larger, so it
// yields tenths.
const TUnitRatio TenthInHgPerMbar = {HundredthInHgPerMbarTimes(1000), 10000};
const TUnitRatio TorrPerMbar = {75006, 100000};
const TUnitRatio PsiPerTenthBar = {HundredthPsiPerMbarTimes(100), 100};
const TUnitRatio KpCm2PerBar = {10197, 10000};
constexpr int32_t FahrenheitAtZeroCelsius = 32;
const TUnitRatio FahrenheitPerCelsius = {9, 5, FahrenheitAtZeroCelsius};
const TUnitRatio FahrenheitPerTenthCelsius = {9, 50, FahrenheitAtZeroCelsius};

namespace {

// Airspeed unit per km/h x 1000; km/h itself and unknown units 1000.
int64_t SpeedPerMille(int unit) { return unit == UnitKnots ? KnotsPerKmhTimes(1000) : unit == UnitMph ? 621 : 1000; }

// Vertical speed in ft/min per m/s: the number shows 196.85, the arc, climb editor and
// extremes keep the 196.8 of their scales (cut, not rounded); knots per m/s 1.9438.
constexpr int64_t FtMinPerMsTimes100 = 6000 * 10000 / TenthMmPerFoot;
// The static_assert below pins this truncated 1968 against the 19685 of the rounded-number factor.
constexpr int64_t FtMinPerMsTimes10 = 600 * 10000 / TenthMmPerFoot;
constexpr int64_t KnotsPerMsTimes10000 = 3600 * 10000 / MetresPerNauticalMile;
static_assert(FtMinPerMsTimes100 == 19685 && FtMinPerMsTimes10 == 1968 && KnotsPerMsTimes10000 == 19438,
              "the Parts' vertical-speed factors");

}  // namespace

int32_t ConvertSpeed(int unit, int64_t kmh) {
    // For example, 1000 tenths of km/h gives 1000*540/1000 = 540 tenths of a knot. Km/h and
    // unknown units pass through saturated.
    if (unit == UnitKnots || unit == UnitMph) return MulDiv(kmh, SpeedPerMille(unit), 1000);
    return SatInt32(kmh);
}

// The result truncates, so 541 tenths of a knot gives 541000/540 = 1001, not 1002.
int32_t KmhFromSpeed(int unit, int64_t shown) { return MulDiv(shown, 1000, SpeedPerMille(unit)); }

int64_t CmPerHourOfSpeedUnit(int unit) {
    return unit == UnitKnots ? MetresPerNauticalMile * 100 : unit == UnitMph ? 160934 : 100000;
}

int32_t ConvertSpeedLimit(int unit, int64_t centiKnots) {
    switch (unit) {
        case UnitKnots: return SatInt32(centiKnots / 10);
        // For example, 10000 hundredths of a knot gives 10000*1150/10000 = 1150 tenths of mph. The
        // default case gives 10000*1852/10000 = 1852 tenths of km/h.
        case UnitMph: return MulDiv(centiKnots, 1150, 10000);
        default: return MulDiv(centiKnots, MetresPerNauticalMile, 10000);
    }
}

int32_t FeetFromMetres(int64_t metres) { return MulDiv(metres, FeetPerMetre.mul, FeetPerMetre.div); }

int32_t ConvertAltitude(int unit, int32_t metres) {
    // Only UnitFeet converts, using the 3.281 editor step. Any other unit keeps the metres.
    return unit == UnitFeet ? MulDiv(metres, FeetPerMetreFine.mul, FeetPerMetreFine.div) : metres;
}

int64_t TenthFeetFromDecimetresExact(int64_t decimetres) { return RoundedRatio(decimetres, 10000, TenthMmPerFoot); }
int64_t DecimetresFromFeetExact(int64_t feet) { return RoundedRatio(feet, TenthMmPerFoot, 1000); }

int32_t ConvertVerticalSpeed(int unit, int32_t tenthsMs) {
    // For example, 10 tenths of m/s gives 10*19685/1000 = 196 ft/min as a knots value of
    // 10*19438/10000 = 19 tenths. Other units keep tenths of m/s.
    if (unit == UnitFeetPerMin) return MulDiv(tenthsMs, FtMinPerMsTimes100, 1000);
    if (unit == UnitVsKnots) return MulDiv(tenthsMs, KnotsPerMsTimes10000, 10000);
    return tenthsMs;
}

// For example, 10 tenths of m/s gives 10*1968/1000 = 19 tens of ft/min.
int32_t TensFtMinFromTenthMs(int64_t tenthsMs) { return MulDiv(tenthsMs, FtMinPerMsTimes10, 1000); }
int32_t FtMinFromMs(int64_t ms) { return MulDiv(ms, FtMinPerMsTimes10, 10); }
int32_t KnotsFromMs(int64_t ms) { return MulDiv(ms, 3600, MetresPerNauticalMile); }

int32_t ConvertTemperature(int unit, int32_t celsius) {
    // The division truncates toward zero, so 37 gives 333/5+32 = 98.
    return unit == UnitFahrenheit ? SatInt32(static_cast<int64_t>(celsius) * 9 / 5 + 32) : celsius;
}

int32_t TemperatureFromTenths(int unit, int64_t tenthsC) {
    // Here the result rounds instead of truncating. For example, 215 gives 38.7, which becomes 39,
    // plus 32 for 71. In Celsius, 214 gives 21.
    if (unit == UnitFahrenheit) return SatInt32(ShownFromStored(FahrenheitPerTenthCelsius, tenthsC));
    return SatInt32(RoundDiv(tenthsC, 10));
}

int64_t TenthFahrenheitFromCelsius(int64_t celsius) { return celsius * 18 + 320; }
// For example, 680 gives (680-320)/18 = 20, the inverse of 20*18+320.
int64_t CelsiusFromTenthFahrenheit(int64_t tenthsF) { return RoundedRatio(tenthsF - 320, 1, 18); }

int32_t ConvertThermoLimit(int unit, int32_t tenthsC) {
    // Tenths of Fahrenheit are built first and then cut to whole degrees, so 1000 gives
    // (1800+320)/10 = 212.
    if (unit == UnitFahrenheit) return SatInt32((static_cast<int64_t>(tenthsC) * 9 / 5 + 320) / 10);
    return tenthsC / 10;
}

int32_t FahrenheitFromTenthC(int64_t tenthsC) {
    const TUnitRatio& r = FahrenheitPerTenthCelsius;
    // This is one truncating division, so 215 gives 38+32 = 70, where TemperatureFromTenths gives
    // 71.
    return SatInt32(tenthsC * r.mul / r.div + r.offset);
}

int32_t ConvertOilPressure(int unit, int32_t milliBar) {
    switch (unit) {
        case UnitPsi: return MulDiv(milliBar, 10000, TenThousandthMbarPerPsi);
        // The added 5 hardly moves the cut, so 1000 mbar gives 10197005/1000000 = 10 tenths of
        // kp/cm2.
        case UnitKpCm2: return MulDiv(milliBar, 10197, 1000000, 5);
        // For example, 1000 mbar gives 100 kPa. The default gives 10 tenths of a bar.
        case UnitKPa: return milliBar / 10;
        default: return milliBar / 100;
    }
}

int32_t ConvertFuelPressure(int unit, int32_t centiBar) {
    if (unit == UnitPsi) return MulDiv(centiBar, PsiPerTenthBar.mul, PsiPerTenthBar.div);
    // For example, 100 centibar gives (1019700+5)/10000 = 101 hundredths of kp/cm2.
    if (unit == UnitKpCm2) return MulDiv(centiBar, KpCm2PerBar.mul, KpCm2PerBar.div, 5);
    return centiBar;
}

int32_t ConvertManifold(int unit, int32_t hPa) {
    // Hundredths of inHg are truncated and then rounded to tenths, so 1013 hPa gives 2991, then
    // (2991+5)/10 = 299.
    if (unit == UnitInHg) return SatInt32((static_cast<int64_t>(hPa) * HundredthInHgPerMbar.mul / 1000 + 5) / 10);
    // For example, 1013 gives 1013*75006/100000 = 759.
    if (unit == UnitTorr) return MulDiv(hPa, TorrPerMbar.mul, TorrPerMbar.div);
    return hPa;
}

int32_t ConvertManifoldSetting(int unit, int32_t mbar) {
    if (unit == UnitInHg) return MulDiv(mbar, HundredthInHgPerMbar.mul, HundredthInHgPerMbar.div);
    if (unit == UnitTorr) return MulDiv(mbar, TorrPerMbar.mul, TorrPerMbar.div);
    return mbar;
}

int32_t ConvertPressureSetting(int unit, int32_t value) {
    if (unit == UnitPsi) return MulDiv(value, PsiPerTenthBar.mul, PsiPerTenthBar.div);
    if (unit == UnitKpCm2) return MulDiv(value, KpCm2PerBar.mul, KpCm2PerBar.div);
    return value;
}

int32_t PressureSettingRounded(int unit, int64_t value) {
    // psi to nearest; kg/cm2 adds 5 / 10000 only, as the fuel-pressure channel does.
    const int64_t m = value < 0 ? -value : value;
    int64_t q;
    // For example, 25 gives (3625+50)/100 = 36, and -25 gives -36.
    if (unit == UnitPsi) q = MulDiv(m, PsiPerTenthBar.mul, PsiPerTenthBar.div, PsiPerTenthBar.div / 2);
    else if (unit == UnitKpCm2) q = MulDiv(m, KpCm2PerBar.mul, KpCm2PerBar.div, 5);
    else return SatInt32(value);
    // A negative limit converts like its mirror.
    return SatInt32(value < 0 ? -q : q);
}

int32_t ConvertDistance(int unit, int32_t tenthsKm) {
    // For example, 1852 tenths of a km gives 1000 tenths of a nautical mile.
    if (unit == UnitNm) return MulDiv(tenthsKm, 1000, MetresPerNauticalMile);
    if (unit == UnitSm) return MulDiv(tenthsKm, 1000, 1609);
    return tenthsKm;
}

// For example, 5204 gives 5200 and 5205 gives 5210. Because the division truncates, -7 gives 0.
int32_t RoundRpm(int32_t rpm) { return SatInt32((static_cast<int64_t>(rpm) + 5) / 10 * 10); }

namespace {

// "%d.%0*d" of value / 10^digits, with the sign written once for the whole number.
int FormatFixed(char* buffer, size_t size, int64_t value, int digits) {
    int64_t scale = 1;
    for (int i = 0; i < digits; ++i) scale *= 10;
    // The sign is split off because -5 tenths would otherwise lose it: -5/10 is 0, and the text
    // becomes "-0.5" only through this prefix.
    const char* sign = value < 0 ? "-" : "";
    const int64_t magnitude = value < 0 ? -value : value;
    return snprintf(buffer, size, "%s%lld.%0*lld", sign, static_cast<long long>(magnitude / scale), digits,
                    static_cast<long long>(magnitude % scale));
}

}  // namespace

int FormatTenths(char* buffer, size_t size, int32_t tenths) { return FormatFixed(buffer, size, tenths, 1); }

int FormatBaro(char* buffer, size_t size, int unit, int32_t pa) {
    const int64_t p = pa;
    switch (unit) {
        // For example, 101325 Pa gives 101325*2953/100000, which rounds to 2992 and shows as
        // "29.92".
        case UnitInHg: return FormatFixed(buffer, size, RoundedRatio(p, HundredthInHgPerMbar.mul, 100000), 2);
        case UnitTorr: {
            // mmHg rounds with 5000 over 101325, not half the divisor.
            const int64_t q = ((p < 0 ? -p : p) * 7600 + 5000) / StandardQnh;
            return FormatFixed(buffer, size, p < 0 ? -q : q, 1);
        }
        default:
            // Only the exact standard setting shows tenths, 101325/10 = 10132 as "1013.2". Any
            // other value rounds to whole hPa, so 100000 shows as "1000".
            if (pa == StandardQnh) return FormatFixed(buffer, size, p / 10, 1);
            return snprintf(buffer, size, "%lld", static_cast<long long>(RoundedRatio(p, 1, 100)));
    }
}

int FormatTemperature(char* buffer, size_t size, int unit, int32_t value, bool valid) {
    // Without a value, the number is ignored and only the unit letter is kept.
    if (!valid) return snprintf(buffer, size, " - - - %s", TemperatureLetter(unit));
    return snprintf(buffer, size, "%d %s", static_cast<int>(value), TemperatureLetter(unit));
}

// Any unit other than UnitFahrenheit shows "C".
const char* TemperatureLetter(int unit) { return unit == UnitFahrenheit ? "F" : "C"; }
const char* FuelUnitText(int unit) { return unit == UnitLitre ? "l" : "gal"; }
const char* DistanceUnitText(int unit) { return unit == UnitNm ? "NM" : unit == UnitSm ? "SM" : "km"; }

int32_t WholeDegrees(int64_t tenths) {
    // The value is first brought into 0..3599 for either sign and then rounded. The final %360
    // folds 3595 to 360, then to 0, and -5 also gives 3595 and then 0.
    int64_t a = tenths % 3600;
    if (a < 0) a += 3600;
    return static_cast<int32_t>((a + 5) / 10 % 360);
}
