// Streams the game has closed while bytes it was told were sent still wait
// in their queue. A send reports its whole byte count once the bytes are
// taken (a slow peer's share waits in the socket's queue), so a clean close
// must not drop them: the closed stream keeps sending from this list, as the
// pump finds room, and is closed once its queue has gone out. A peer that
// takes nothing for kLetGoStallUs loses what is left; at the end of the game
// the list is given at most kLetGoShutdownUs to empty.
#pragma once

#include <cstdint>

#include "net/kx_socket.h"

inline constexpr int64_t kLetGoStallUs = 10'000'000;
inline constexpr int64_t kLetGoShutdownUs = 5'000'000;

// Closes the socket's stream gracefully: its waiting bytes go out first
// (from the list when the system cannot take them now) and the peer sees
// the end of the stream after them. A hard-close socket, a datagram socket
// or one without a handle is closed at once. The socket has no handle after.
void Network_LetGo(kxSocket& socket);
// One pass over the list (the network pump, every frame).
void Network_ServiceLetGo();
// Waits, at most kLetGoShutdownUs, for the list to empty; closes what is
// left (the end of the game).
void Network_FinishLetGo();
// Streams still sending from the list.
size_t Network_LetGoCount();
