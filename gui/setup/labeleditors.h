// Label editors: the aircraft identification and the supply channel names.
#pragma once

#include <cstdint>

// Character set of label editors, in order, wrapping at both ends: terminator, blank,
// '-', '0'..'9', 'A'..'Z'. A character outside the set steps to the terminator's
// neighbours (blank for next, 'Z' for previous).
char LabelCharNext(char c);
char LabelCharPrev(char c);

// Aircraft identification (0x400F): 0 open / "Position" 5, 3/4 the character at the cursor.
void AircraftIdEditor(int32_t command);
// Supply channel names (0x400E): open with the channel, then the callback.
int SupplyNameEditorOpen(int channel);
void SupplyNameEditor(int32_t command);

// Closes the editor and goes back to the aircraft item: page 49 on the flight screen,
// else the engine pages (the aircraft identification, time and date editors).
void BackToAircraftPage();
void ResetLabelEditors();
