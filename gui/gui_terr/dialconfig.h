// Configuration of the round engine dials the GL view draws, and the dial
// positions; the shell's gauge descriptors fill them from the settings.
#pragma once

#include <cstdint>

struct TGLTexture;

// Configuration of one round dial (in-process record, never stored).
struct TInstrumentConfig {
    int32_t cx, cy;              // GL view coordinates, y upwards
    int32_t radius, tickLength;
    int32_t startAngle, endAngle;
    int32_t minimum, maximum;
    uint8_t clockwise;
    int32_t minorPerMajor;       // the scale row's major-count column
    int32_t labelDivisor;
    int32_t minorStep;
    int32_t scaleFontSize;
    uint8_t topNumberPlace;      // where the number at the top (90 deg) stands: a TopNumberPlace name
    int32_t topNumberEdge;       // TopAtEdge: its end (turning clockwise) or start, from the axis
    int32_t topNumberLift;       // TopAtEdge: how far it stands above its place on the arc
    int32_t greenStart, yellowStart, redStart;  // red 0: no red arc
    const TGLTexture* needleTexture;  // none: no needle
    int32_t needleX, needleY;
    char title[16];
    int32_t titleFontSize, titleX, titleY;
    int32_t titleRoom;           // widest title before it is written smaller (0: any width)
    int32_t readoutFontSize, readoutX, readoutY, readoutBoxX, readoutBoxWidth;
    int32_t decimals;
    char unit[16];
    int32_t unitFontSize, unitX, unitY;
    uint8_t unitPlace;           // how unitX places the unit: a UnitPlace name
    uint8_t covered;
    int32_t coverX, coverY, coverWidth, coverHeight;
    int32_t lowRedEnd, lowYellowEnd;  // 0: none; lowRedEnd <= lowYellowEnd <= greenStart
};

// Where a dial's unit stands: starting at cx + unitX, ending there, centred on it (a
// row of its own under the readout), or after the title, the two centred together on
// cx + titleX.
enum UnitPlace : uint8_t { UnitFromX, UnitEndsAtX, UnitCentred, UnitAfterTitle };

// Where a half dial's top number stands: on its arc as the others; across the axis, over
// the gap of a close pair; or ending (a left half dial's turns clockwise) or starting at
// topNumberEdge from the axis, lifted, clear of a frame line beside the axis.
enum TopNumberPlace : uint8_t { TopOnArc, TopAcrossAxis, TopAtEdge };

// The twelve dial templates, by position: 0..5 engine page (RPM, oil pressure, oil
// temperature, fourth gauge, auxiliary temperature, water), 6..9 engine strip (RPM, oil
// pressure, oil temperature, fourth gauge), 10 and 11 combined view (RPM, MAP).
enum {
    DialRpm, DialOilPress, DialOilTemp, DialFourth, DialAuxTemp, DialWater,
    DialStripRpm, DialStripOilPress, DialStripOilTemp, DialStripFourth,
    DialCombinedRpm, DialCombinedMap, DialCount
};
