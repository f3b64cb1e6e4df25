// Single setup values: sensor constants, averaging times, RPM threshold, unusable fuel.
#pragma once

#include <cstdint>

enum TSetupValueItem {
    SetupUnusableFuelLeft = 1, SetupUnusableFuelRight, SetupKFactor, SetupFlowAverage,
    SetupQuantityAverage, SetupRpmPulses, SetupRpmRatio, SetupRotorPulses, SetupRotorRatio,
    SetupActivationRpm,
};
// Opens the editor of one setup value; 0 done, -1 unknown item. returnPage: the page
// that the fuel-quantity averaging time goes back to (0: the fuel-flow page's parent).
int SetupValueEditor(int item, int returnPage = 0);
void SetupValueCallback(int32_t command);

// The engine-screen page of the fuel and sensor items: 110 with tanks, else 111.
int SensorsPageOf();
void ResetSetupValueEditor();
