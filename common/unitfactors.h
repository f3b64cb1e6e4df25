// The factors between the instrument's stored units and the foreign units that both
// programs need: each is defined here once, by its exact value; the bench scales the
// simulator's values with them and the display derives its integer ratios from them.
#pragma once

#include <cstdint>

// Nearest integer of num / den, halves away from zero; den > 0.
constexpr int64_t RoundDiv(int64_t num, int64_t den) {
    return num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
}

// 10^exponent, held at 10^10 (beyond any 32-bit value, still safe to multiply by one); 1 below 0.
constexpr int64_t Pow10(int exponent) {
    int64_t p = 1;
    for (int i = 0; i < exponent && i < 10; ++i) p *= 10;
    return p;
}

// One knot is 1852 m per hour.
constexpr int64_t MetresPerNauticalMile = 1852;
// One foot is 0.3048 m, in tenths of a millimetre.
constexpr int64_t TenthMmPerFoot = 3048;
// One inch of mercury is 33.8639 mbar and one psi 68.9476 mbar, in ten-thousandths of a millibar.
constexpr int64_t TenThousandthMbarPerInHg = 338639;
constexpr int64_t TenThousandthMbarPerPsi = 689476;

constexpr double KmhPerKnot = MetresPerNauticalMile / 1000.0;
constexpr double MetresPerFoot = TenthMmPerFoot / 10000.0;
constexpr double BarPerInHg = TenThousandthMbarPerInHg / 1e7;
constexpr double BarPerPsi = TenThousandthMbarPerPsi / 1e7;
