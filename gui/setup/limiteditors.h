// The engine and supply limit editors of the Range and Limits page (setting 0x4065).
#pragma once

#include <cstdint>

// Fields, in the order of the limit pages' items.
enum TLimitField {
    LimitRange = 0, LimitAlarm = 1, LimitWarning = 2, LimitNormal = 3, LimitAlarmMin = 4, LimitWarningMin = 5,
    LimitDemoRpm = 5,  // RPM has no minimums: its field 5 is the demo RPM limit (0x4003 byte 24)
};
// Opens the editor of one limit of a channel: RPM 0xB00, rotor RPM 0xB01, MAP 0x201, oil
// temperature 0x603, oil pressure 0x200, water 0x602 and 0x604, tanks 0x401 and 0x402,
// fuel pressure 0x202, fuel flow 0x400, EGT 0x100, CHT 0x101, volts 0x900..0x902 and
// currents 0xA03..0xA05. 0 opened; -1 a channel or field without such a limit; 1 the
// calibrated tank's range waits for the recalibration prompt ('4' Yes, '5' No).
int LimitEditorOpen(int channel, int field);
// The callback of every limit editor (the quantity comes from the open field).
void LimitEditor(int32_t command);
// Demo RPM limit (setting 0x4003 byte 24): LimitEditorOpen(0xB00, 5).
void DemoRpmLimitEditor(int32_t command);
// The open limit field (for tests and the painter): channel, field, bounds.
struct TLimitEdit {
    int channel;   // 0: none
    int field;
    int32_t* value;
    int32_t minimum, maximum;
    int reversed;  // current minimums: 's' raises, 'w' lowers
};
extern TLimitEdit LimitEdit;
// Bounds of a limit field from its neighbours (max never below min); -1 when unknown.
int LimitFieldBounds(int channel, int field, int32_t* minimum, int32_t* maximum, int32_t** value);

// Volts 1..3 give 0..2, currents 1..3 give 3..5, other channels -1.
int SupplyIndex(int channel);
// One digit step of a fuel quantity (tenths of a litre) in the selected fuel unit, back
// in tenths of a litre; the unusable-fuel editors step through it too.
int32_t FuelQuantityStep(int32_t tenthsLitres, int cursor, int up);
// Forgets the open limit field and the tank prompt.
void ResetLimitEditor();
