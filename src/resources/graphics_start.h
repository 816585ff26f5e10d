// The start-up step that makes the graphics device and the textures of the
// loaded backgrounds, sprites and fonts, and the splash hooks of the
// show_* built-ins (which do nothing on this platform).
#pragma once

bool InitGraphicsAndTextures();
bool Dravik_ShowVideo(const char* file, bool loop);
