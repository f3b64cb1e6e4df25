// The entertainment screen's side of the shell's links.
#include "entlinks.h"

#include "entertainer.h"

// Returns 1 only while TheEntertainer() gives a screen.
int EntLinkOpen() { return TheEntertainer() ? 1 : 0; }

int EntLinkKey(int key) {
    NEnt::CEntertainer* screen = TheEntertainer();
    // The key is cut to its low 16 bits before the screen sees it; with no screen the answer is 0.
    return screen ? screen->Key(key & 0xFFFF) : 0;
}

void EntLinkDraw(FGDrawBuffer* /*main*/) {
    if (NEnt::CEntertainer* screen = TheEntertainer()) screen->Draw();
}

int EntLinkCreate(FGDrawBuffer* main) { return CreateEntertainer(main) ? 1 : 0; }

void EntLinkCloseVideoPlayer() { NEnt::VideoPlayer.Close(); }

void EntLinkRestartDemoVideo() {
    // An idle player is left alone; any other state restarts by Stop followed by Play.
    if (NEnt::VideoPlayer.state == NEnt::PlayerIdle) return;
    NEnt::VideoPlayer.Stop();
    NEnt::VideoPlayer.Play();
}
