// What the editors behind the setup menus share: their keys, their open flags and the
// shell's hooks this library serves.
#pragma once

// Closes the menu and every overlay, removes every binding and holds the keys.
void TakeKeysForEditor();
// Removes every binding and closes every overlay (the screen's keys come back).
void ReleaseEditorKeys();
// Clears the open flag of every value editor, the airspeed-limits panel and the Range
// and Limits page flags and the editors' shared state.
void ResetEditorFlags();
