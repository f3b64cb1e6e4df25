/*
 * Edits fixed-length text labels (the aircraft identification and the supply channel names) one
 * character at a time with the value-editor commands. The knob steps the character under the
 * cursor through a small cyclic set, "Position" moves the cursor, and OK or Cancel goes through
 * SetSS or GetSS for the setting before the editor closes. The aircraft editor returns to the
 * aircraft page through BackToAircraftPage, while the supply editor returns to the sensors page.
 * Module flags record which editor is open, and ResetLabelEditors clears them.
 */
#include "labeleditors.h"

#include <libintl.h>

#include <algorithm>
#include <cstdio>

#include "configmanager.h"
#include "editors.h"
#include "infopages.h"
#include "keyboard.h"
#include "limiteditors.h"
#include "menu.h"
#include "overlays.h"
#include "refreshlinks.h"
#include "settingvars.h"
#include "setupeditors.h"
#include "setupvalueeditors.h"
#include "shellstate.h"

char LabelCharNext(char c) {
    // Worked cycle: '\0' gives ' ', ' ' gives '-', '-' gives '0', '9' gives 'A', and 'Z' gives
    // '\0' again.
    if (c == '\0') return ' ';
    if (c == ' ') return '-';
    if (c == '-') return '0';
    if (c >= '0' && c < '9') return static_cast<char>(c + 1);
    if (c == '9') return 'A';
    if (c >= 'A' && c < 'Z') return static_cast<char>(c + 1);
    if (c == 'Z') return '\0';
    return ' ';
}

char LabelCharPrev(char c) {
    // Exact inverse of LabelCharNext for every character in the set.
    if (c == '\0') return 'Z';
    if (c == ' ') return '\0';
    if (c == '-') return ' ';
    if (c == '0') return '-';
    if (c > '0' && c <= '9') return static_cast<char>(c - 1);
    if (c == 'A') return '9';
    if (c > 'A' && c <= 'Z') return static_cast<char>(c - 1);
    return 'Z';
}

// Back to the aircraft item: page 49 on the flight screen, else the engine pages.
void BackToAircraftPage() {
    // The editor closes before the page opens, so the new page is not drawn under a live editor.
    CloseEditor(1);
    AircraftPageShown = 1;
    MainMenu.OpenPage(ScreenType == ScreenEngine ? SensorsPageOf() : PageOtherFlight);
}

namespace {

int AircraftIdOpen = 0;
int SupplyNameChannel = 0;
char SupplyNameTitle[EditorTitleSize] = "";

// Characters 1..length of text at the cursor; the terminator after them stays.
void TextEditorStep(char* text, int length, int32_t command) {
    if (command == EditorCmdDown || command == EditorCmdUp) {
        // A cursor outside 1..length is clamped, so the write index always stays within
        // 0..length-1.
        const int i = std::clamp<int32_t>(Editor.cursor, 1, length) - 1;
        text[i] = command == EditorCmdUp ? LabelCharNext(text[i]) : LabelCharPrev(text[i]);
    } else if (command == EditorCmdExtra) {
        // "Position" advances the cursor and wraps from the last character to the first; with
        // length 8, cursor 8 gives 1.
        Editor.cursor = Editor.cursor >= length || Editor.cursor < 1 ? 1 : Editor.cursor + 1;
    }
    // Rewritten on every command so the label always ends exactly at length, even if a stepped
    // character became the terminator.
    text[length] = '\0';
}

}  // namespace

void AircraftIdEditor(int32_t command) {
    constexpr int Length = 8;
    char* id = AircraftIdSetting.id;
    switch (command) {
        case EditorCmdOpen:
            OpenEditor(0, 0, nullptr, AircraftIdEditor, EditorCmdDown, EditorCmdExtra);
            Editor.cursor = 1;
            // Forces the terminator before editing, so a stored id longer than 8 characters is
            // cut.
            id[Length] = '\0';
            AircraftIdOpen = 1;
            MarkValueEditor(EdAircraftId, nullptr, nullptr, nullptr, id);
            return;
        case EditorCmdDown:
        case EditorCmdUp:
        case EditorCmdExtra:
            // Steps before an open are ignored.
            if (AircraftIdOpen) TextEditorStep(id, Length, command);
            return;
        case EditorCmdCancel: GetSS(SsAircraftId, 0); break;
        case EditorCmdOk: id[Length] = '\0'; SetSS(SsAircraftId, 0); break;
        default: return;
    }
    AircraftIdOpen = 0;
    ValueEditorMarks[EdAircraftId].open = 0;
    BackToAircraftPage();
}

int SupplyNameEditorOpen(int channel) {
    const int i = SupplyIndex(channel);
    if (i < 0) return -1;
    TSupplyNameSetting& s = SupplyNameSetting[i];
    if (!(s.flags & 1)) {
        // The first time a channel's name is edited, it is seeded from the channel's own name (at
        // most 10 characters), and flag bit 1 records that so later opens keep the user's text.
        snprintf(s.name, sizeof s.name, "%.10s", SupplyChannelName(channel));
        s.flags |= 1;
    }
    OpenEditor(0, 0, nullptr, SupplyNameEditor, EditorCmdDown, EditorCmdExtra);
    Editor.cursor = 1;
    SupplyNameChannel = channel;
    // i % 3 + 1 numbers the channel within its group: index 4, the second current channel, shows
    // 2.
    snprintf(SupplyNameTitle, sizeof SupplyNameTitle, "%s %d %s", s.name, i % 3 + 1, gettext("label"));
    MarkValueEditor(EdTextField, nullptr, SupplyNameTitle, nullptr, s.name, SupplyNameLength);
    SensorsPageShown = 1;
    return 0;
}

void SupplyNameEditor(int32_t command) {
    const int i = SupplyIndex(SupplyNameChannel);
    // The channel remembered at open selects the record; a channel without a supply index makes
    // every command a no-op.
    if (i < 0) return;
    TSupplyNameSetting& s = SupplyNameSetting[i];
    switch (command) {
        case EditorCmdDown:
        case EditorCmdUp:
        case EditorCmdExtra: TextEditorStep(s.name, SupplyNameLength, command); return;
        case EditorCmdCancel: GetSS(SsSupplyName, static_cast<uint16_t>(SupplyNameChannel)); break;
        case EditorCmdOk: s.name[SupplyNameLength] = '\0'; SetSS(SsSupplyName, static_cast<uint16_t>(SupplyNameChannel)); break;
        default: return;
    }
    // Clearing the channel after OK or Cancel ends the editor's binding to the record.
    SupplyNameChannel = 0;
    ValueEditorMarks[EdTextField].open = 0;
    CloseEditor(1);
    SensorsPageShown = 1;
}

void ResetLabelEditors() {
    AircraftIdOpen = 0;
    SupplyNameChannel = 0;
}
