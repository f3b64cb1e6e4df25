// The entertainment screen as the shell's links see it (the link table fills them in).
#pragma once

class FGDrawBuffer;

int EntLinkOpen();  // non-zero while the screen exists
int EntLinkKey(int key);  // non-zero: the screen asks to be closed
void EntLinkDraw(FGDrawBuffer* main);
int EntLinkCreate(FGDrawBuffer* main);  // non-zero when the screen exists afterwards
void EntLinkCloseVideoPlayer();
void EntLinkRestartDemoVideo();
