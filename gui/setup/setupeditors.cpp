/*
 * Shared key and state helpers around every setup editor session: take the soft keys from the menu
 * before an editor opens, hand them back when it closes, and reset the open state of all editors
 * at once.
 */
#include "setupeditors.h"

#include "aboutbox.h"
#include "baroeditor.h"
#include "bugeditors.h"
#include "clockeditors.h"
#include "editors.h"
#include "infopages.h"
#include "keyboard.h"
#include "labeleditors.h"
#include "limiteditors.h"
#include "menu.h"
#include "overlays.h"
#include "refreshlinks.h"
#include "setupvalueeditors.h"
#include "shellstate.h"

void TakeKeysForEditor() {
    CloseMenuKeysAndBox();
    Keyboard.Clear();
    SoftKeyHold = 1;
}

void ReleaseEditorKeys() {
    Keyboard.Clear();
    CloseMessageBox();
}

void ResetEditorFlags() {
    ClearValueEditorMarks();
    AttitudeOffsetEditing = 0;
    AirspeedLimitsShown = 0;
    RangeLimitsShown = 0;
    ResetLimitEditor();
    ResetSetupValueEditor();
    ResetLabelEditors();
    ResetClockEditors();
}

