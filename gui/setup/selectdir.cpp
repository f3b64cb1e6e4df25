/*
 * A modal dialog for browsing the disk from DiskRootName and choosing a directory or a file. Open
 * requires a result callback and a keyboard, binds the keys and reads the root. Key events reach
 * OnKey through a single file-level owner pointer. Enter descends into a directory, pushing the
 * cursor onto a stack, or goes up on "..", popping it, then Read rebuilds the directory and file
 * lists and clamps the cursor. Draw paints the panel, the path or notice line, and a list that
 * scrolls to keep the selection visible. OK and Cancel close the dialog and report to the
 * callback, which can then read GetPath and GetSelectedName.
 */
#include "selectdir.h"

#include <libintl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "checklist.h"
#include "entdraw.h"
#include "fgdrawbuffer.h"
#include "keyboard.h"
#include "menu.h"
#include "overlays.h"

// Shared dialog instance.
TSelectDir SelectDirDialog;

namespace {

// Height of one list row, used both by Draw and by VisibleRows.
constexpr int RowHeight = 20;
constexpr int FontBody = 10, FontTitle = 11;  // font roles of the overlays
constexpr uint32_t PanelColour = Rgb(210, 210, 225);

// The dialog whose keys are bound.
TSelectDir* KeyOwner = nullptr;

// Forwards to the dialog that last called BindKeys. Does nothing if none has.
void SelectDirKey(int32_t event) {
    if (KeyOwner) KeyOwner->OnKey(event);
}

void CopyName(char* out, size_t size, const char* name) { std::snprintf(out, size, "%s", name); }

}  // namespace

void TSelectDir::Open(int newMode, const char* newTitle) {
    // Without a callback or a keyboard the dialog does not open and its state is left unchanged.
    if (!resultCallback || !keyboard) return;
    mode = newMode;
    title = newTitle;
    open = 1;
    BindKeys();
    rootPath = DiskRootName;
    notice = nullptr;
    cursors.clear();
    selected = first = 0;
    CopyName(currentPath, sizeof currentPath, rootPath);
    Read(currentPath);
}

void TSelectDir::OnKey(int event) {
    // Any key clears the previous notice.
    notice = nullptr;
    // A file whose path the system cannot open is not given to the import.
    if (event == SelectDirEventOk && mode == SelectFile && selected >= dirCount && selected < entryCount &&
        std::strlen(GetPath()) + std::strlen(GetSelectedName()) >= DiskPathSize) {
        // The dialog stays open and shows the notice instead of reporting OK.
        notice = gettext("Path too long");
        return;
    }
    switch (event) {
        case SelectDirEventOk:
        case SelectDirEventCancel:
            // The dialog is closed before the callback runs, so a callback that calls Open again
            // leaves it open.
            open = 0;
            if (resultCallback) resultCallback(event == SelectDirEventOk ? SelectDirOk : SelectDirCancel);
            break;
        case SelectDirEventEnter: Enter(); break;
        case SelectDirEventUp: MoveUp(); break;
        case SelectDirEventDown: MoveDown(); break;
        default: break;
    }
}

// Makes this dialog the key owner, unbinds the listed keys and binds OK, Cancel, select and the
// right knob.
void TSelectDir::BindKeys() {
    if (!keyboard) return;
    KeyOwner = this;
    keyboard->BindNone(KeySet<KeyLeftPush, KeySoft1, KeySoft2, KeyLeftTurnRight, KeyLeftTurnLeft>);
    keyboard->Bind(KeySoft3, LabelOk, SelectDirKey, SelectDirEventOk);
    keyboard->Bind(KeySoft4, LabelCancel, SelectDirKey, SelectDirEventCancel);
    keyboard->Bind(KeyRightPush, LabelSelect, SelectDirKey, SelectDirEventEnter);
    keyboard->Bind(KeyRightTurnLeft, 0, SelectDirKey, SelectDirEventUp);
    keyboard->Bind(KeyRightTurnRight, 0, SelectDirKey, SelectDirEventDown);
}

void TSelectDir::MoveUp() {
    // Scrolls up when the selection moves above the first visible row. Scrolling down is handled
    // in Draw.
    if (selected > 0) --selected;
    if (selected < first) first = selected;
}

void TSelectDir::MoveDown() {
    // With no entries, entryCount - 1 is -1, so the selection stays at 0.
    if (selected < entryCount - 1) ++selected;
}

void TSelectDir::Enter() {
    // Selecting a file, or pressing with an empty list, acts like OK.
    if (selected < 0 || selected >= dirCount) {
        OnKey(SelectDirEventOk);
        return;
    }
    // Read clears dirs afterwards, so the entry is copied first.
    DIR_ENTRY entry = dirs[static_cast<size_t>(selected)];  // the lists are rebuilt below
    switch (AppendPath(&entry)) {
        case PathDown:
            // Saves the parent's cursor so that coming back up restores it.
            cursors.push_back({selected, first});
            selected = first = 0;
            break;
        case PathUp:
            // If no cursor was saved, for example going up from the folder the dialog opened in,
            // the cursor starts at the top.
            if (cursors.empty()) {
                selected = first = 0;
            } else {
                selected = cursors.back().selected;
                first = cursors.back().first;
                cursors.pop_back();
            }
            break;
        default:  // too deep: stay where we are
            break;
    }
    Read(currentPath);
}

int TSelectDir::AppendPath(const DIR_ENTRY* entry) {
    // A null entry is treated as a descent that changes nothing.
    if (!entry) return PathDown;
    if (std::strcmp(entry->name, "..") == 0) {
        // ".." cuts the path at its last '/'. A path without '/' is left as it is.
        if (char* cut = std::strrchr(currentPath, '/')) *cut = '\0';
        return PathUp;
    }
    // The descent must leave room for the result's trailing '/' in both paths.
    char next[DiskPathSize - 1], host[DiskPathSize - 1];
    // Both buffers are one byte shorter than DiskPathSize, so a path that fits here still has room
    // for the trailing '/' added later.
    if (!JoinDiskPath(next, sizeof next, currentPath, entry->name) || !DiskHostPath(next, host, sizeof host)) {
        notice = gettext("Path too long");
        return PathRefused;
    }
    CopyName(currentPath, sizeof currentPath, next);
    return PathDown;
}

int TSelectDir::Read(const char* path) {
    // Clears both lists before listing, so a failed listing leaves an empty dialog.
    entryCount = dirCount = 0;
    dirs.clear();
    files.clear();
    // At the root when there is no root, or when the current path is no longer than the root. That
    // flag is passed to ListDiskDir.
    const bool atRoot = !rootPath || std::strlen(currentPath) <= std::strlen(rootPath);
    ListDiskDir(path, atRoot, [this](const char* name, bool directory) {
        DIR_ENTRY e{};
        CopyName(e.name, sizeof e.name, name);
        (directory ? dirs : files).push_back(e);
    });
    dirCount = static_cast<int32_t>(dirs.size());
    entryCount = dirCount + static_cast<int32_t>(files.size());
    // The folder may have changed since its position was kept.
    selected = std::clamp(selected, 0, std::max(entryCount - 1, 0));
    // For example, with 3 entries and a kept selection of 7, selected becomes 2 and first is
    // capped at 2.
    first = std::clamp(first, 0, selected);
    return dirCount;
}

const char* TSelectDir::GetPath() {
    char host[DiskPathSize];
    // Returns the host form of the current path with a trailing separator from the empty join, or
    // an empty string if either step fails.
    if (!DiskHostPath(currentPath, host, sizeof host) || !JoinDiskPath(resultPath, sizeof resultPath, host, ""))
        resultPath[0] = '\0';
    return resultPath;
}

const char* TSelectDir::GetSelectedName() const {
    // Directories come first in the combined index, then files.
    if (selected < 0 || selected >= entryCount) return nullptr;
    if (selected < dirCount) return dirs[static_cast<size_t>(selected)].name;
    return files[static_cast<size_t>(selected - dirCount)].name;
}

int TSelectDir::VisibleRows() const {
    // Returns 0 when every entry fits. For example, with a height of 300 the list is 230 px and
    // 210 px usable: 10 entries (200 px) return 0, and 11 entries return 10 rows.
    const int listHeight = height - 70;
    if (static_cast<int64_t>(entryCount) * RowHeight <= listHeight - 20) return 0;
    return std::max((listHeight - 20) / RowHeight, 1);
}

void TSelectDir::Draw(FGDrawBuffer* buffer) {
    if (!open || !buffer) return;
    const unsigned savedMode = buffer->get_mode();
    buffer->fillbox(x, y, width, height, PanelColour);
    buffer->box(x, y, width, height, 0);

    buffer->set_mode(0);
    // When no title was given, the default one for the mode is stored in title.
    if (!title) title = mode == SelectFile ? gettext("Select file:") : gettext("Select directory:");
    UseFont(buffer, OverlayRoleFont(FontTitle));
    buffer->text(x + (width - TextWidth(buffer->get_font(), title)) / 2, y + 10, title, 0, PanelColour);
    UseFont(buffer, OverlayRoleFont(FontBody));
    char text[DiskShownLength + 64];
    if (notice)
        std::snprintf(text, sizeof text, "%s", notice);
    else
        std::snprintf(text, sizeof text, "%s: %.*s", gettext("Path"), DiskShownLength, currentPath);
    // Long paths and names end at the list's right edge.
    KeyedTextIn(buffer, x + 20, y + 30, text, 0, x, y, width - 20, height);

    const int lx = x + 20, ly = y + 50, lw = width - 40, lh = height - 70;
    buffer->fillbox(lx, ly, lw, lh, 0xFFFFFF);
    buffer->box(lx, ly, lw, lh, 0);
    if (entryCount <= 0) {
        buffer->set_mode(savedMode);
        return;
    }
    const int rows = VisibleRows();
    int last = entryCount;
    if (rows > 0) {
        // Scrolls down so the selection is the last visible row. For example, with 10 rows,
        // selected 12 and first 0, first becomes 3.
        if (rows < selected + 1 - first) first = selected + 1 - rows;
        first = std::clamp(first, 0, entryCount - 1);
        last = std::min(first + rows, entryCount);
    } else {
        first = 0;
    }
    buffer->fillbox(lx + 5, ly + 10 + RowHeight * (selected - first), width - 50, RowHeight, PanelColour);
    buffer->box(lx + 5, ly + 10 + RowHeight * (selected - first), width - 50, RowHeight, 0);
    const int c = lx + (width - 40) / 2;
    // Down arrow when entries remain below, up arrow when entries are hidden above.
    if (last < entryCount) {
        buffer->line(c - 10, ly + lh - 7, c, ly + lh - 3, 0);
        buffer->line(c, ly + lh - 3, c + 10, ly + lh - 7, 0);
    }
    if (first > 0) {
        buffer->line(c - 10, ly + 7, c, ly + 3, 0);
        buffer->line(c, ly + 3, c + 10, ly + 7, 0);
    }
    for (int i = first; i < last; ++i) {
        if (i < dirCount)
            std::snprintf(text, sizeof text, "[%.*s]", DiskShownLength - 1, dirs[static_cast<size_t>(i)].name);
        else
            std::snprintf(text, sizeof text, "%.*s", DiskShownLength, files[static_cast<size_t>(i - dirCount)].name);
        KeyedTextIn(buffer, lx + 10, ly + 10 + RowHeight * (i - first), text, 0, lx + 6, ly, width - 52, lh);
    }
    // Restores the drawing mode saved on entry.
    buffer->set_mode(savedMode);
}
