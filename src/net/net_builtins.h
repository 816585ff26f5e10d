// The network built-in family and the calls the frame step and the
// shut-down make.
#pragma once

// Clears the socket table and registers the network built-ins.
void InitNetworkingFunctions();
// The per-frame pump: connects in progress, servers, reads, reliable UDP.
void Network_Update();
