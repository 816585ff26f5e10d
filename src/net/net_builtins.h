// The network built-in family and the calls the frame step and the
// shut-down make.
#pragma once

// Clears the socket table and registers the network built-ins.
void InitNetworkingFunctions();
// The per-frame pump: connects in progress, servers, reads, reliable UDP.
void Network_Update();
// Raises the process's open-file limit to its hard limit (start-up), so a
// server can hold its largest client count.
void Network_RaiseOpenFileLimit();
