// The layouts of the display (ScreenType) and the capability bits that allow them
// (LayoutCaps): the configuration manager computes the bits from the device and its
// settings; the shell, its pages and the soft keys read them.
#pragma once

#include <cstdint>

// Layouts (ScreenType).
enum TScreenType : int {
    ScreenEngine = 1,     // engine page
    ScreenFlight = 2,     // flight page
    ScreenFlightEms = 3,  // flight view + engine strip
    ScreenFlightNav = 4,  // flight view + NAV strip
    ScreenFlightGps = 5,  // flight view + GPS strip
    ScreenTransit = 6,    // never settled on
};

// LayoutCaps bits.
enum TLayoutCap : int {
    CapEnginePage = 0x01,
    CapSetupEngineKey = 0x02,  // setup on the flight screen offers the engine screen
    CapFlightPage = 0x04,
    CapSetupFlightKey = 0x08,  // setup on the engine screen offers the flight screen
    CapEngineStrip = 0x10,
    CapGpsStrip = 0x40,
    CapNavStrip = 0x80,
    CapEightKeys = 0x100,      // eight soft-key captions
};
// The capabilities of each device family before the settings widen them.
constexpr int CapsEmsOnly = CapEnginePage | CapSetupEngineKey;
constexpr int CapsEfisOnly = CapFlightPage | CapSetupFlightKey;
constexpr int CapsEfisEms = CapsEmsOnly | CapsEfisOnly | CapEngineStrip;

// Runtime flag bits in DisplaySetting.screenWord (its second byte); its low bits hold
// the screen type.
constexpr int32_t RuntimeFlag0 = 0x100, RuntimeFlag1 = 0x200;
constexpr int32_t ScreenWordTypeMask = 0x3F;
// The two-bit horizon/camera state of the screen word; both bits set: the camera shows.
// The high bit is also the camera unit's position (raised when set).
constexpr int32_t HorizonCameraLow = 0x400, HorizonCameraHigh = 0x200;
constexpr int32_t HorizonCameraBits = HorizonCameraLow | HorizonCameraHigh;
