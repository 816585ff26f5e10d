/*
 * Builds the one host table on first use and posts texts through it.
 */
#include "world/world_host.h"

#include "resources/game_header.h"
#include "world/world_internal.h"

WorldHost& World_Host() {
    static WorldHost host;
    return host;
}

void World_PostDebugEvent(const char* text) {
    // An empty entry drops the text before the header is read.
    if (World_Host().debugEvent && Header().version2 && Header().debugByte == 0) World_Host().debugEvent(text);
}
