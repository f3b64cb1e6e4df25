// The layouts and the fixed flight that the frame tests draw.
#pragma once

#include "layoutcaps.h"

namespace frame_layouts {

struct TLayoutCase {
    const char* name;
    int screen;
    bool terrain;
    bool reuses;  // the held frames reuse the GL picture (the engine page has none)
};

inline const TLayoutCase Cases[] = {
    {"engine page", ScreenEngine, false, false},
    {"flight page, terrain off", ScreenFlight, false, true},
    {"flight page, terrain on", ScreenFlight, true, false},
    {"flight view and engine strip, terrain off", ScreenFlightEms, false, true},
    {"flight view and engine strip, terrain on", ScreenFlightEms, true, false},
    {"flight view and NAV strip", ScreenFlightNav, false, true},
    {"flight view and GPS strip", ScreenFlightGps, false, true},
    {"engine page after the flight views", ScreenEngine, false, false},
    {"flight page after the engine page", ScreenFlight, false, true},
};

// Frames per layout: the aircraft moves for the first half and holds still
// (the same values, as while taxiing) for the second, long enough for the
// averages to settle.
inline constexpr int Moving = 6;
inline constexpr int Frames = 24;

}  // namespace frame_layouts
