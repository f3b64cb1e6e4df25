#include "firmware.h"

#include <cstdio>

#include "readfile.h"
#include "shellstate.h"

bool FirmwareFilePresent() {
    FILE* f = OpenStreamForReading(FirmwareFile);
    if (!f) return false;
    fclose(f);
    return true;
}

int StartFirmwareDownload() {
    if (!FirmwareFilePresent()) {
        ShellPrint("StartFirmwareDownload: no %s\n", FirmwareFile);
        return -1;
    }
    // No device takes a firmware image on this system: nothing is downloaded.
    ShellPrint("StartFirmwareDownload: no updater for %s\n", FirmwareFile);
    return -2;
}
