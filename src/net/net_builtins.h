// The network built-in family and the calls the frame step and the
// shut-down make.
#pragma once

#include <cstdint>

// Clears the socket table and registers the network built-ins.
void InitNetworkingFunctions();
// network_create_socket(type): the lowest free slot gets a new socket of
// the type; its id, or -1 (reported as the built-in reports it).
int32_t Network_CreateSocket(int32_t type);
// The per-frame pump: connects in progress, servers, reads, reliable UDP.
void Network_Update();
// Raises the process's open-file limit to its hard limit (start-up), so a
// server can hold its largest client count.
void Network_RaiseOpenFileLimit();
