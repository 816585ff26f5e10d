// The process-wide state of the socket layer and its error reports.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <optional>
#include <string>

struct NetworkSettings {
    bool started = false;
    bool nonBlockingConnect = false;
    int32_t connectTimeoutMs = 50000;
};
NetworkSettings& Network_Settings();
// Result of the last connect or name resolution (0 success).
extern int32_t Network_LastError;

void Network_StartSockets();
// "localhost" is 127.0.0.1, dotted text is taken as it is, other names are
// resolved (first IPv4 address).
std::optional<sockaddr_in> Network_ResolveAddress(const char* host);
std::optional<std::string> Network_ResolveToText(const char* host);
std::string Network_AddressText(const sockaddr_in& address);
// Writes the text of the current error (errno mapped onto the error table);
// an error outside the table writes nothing.
void Network_ReportSocketError();
// The table's text for a code, or null.
const char* Network_SocketErrorText(int32_t code);
// The table code of an errno value (0 when it has none).
int32_t Network_ErrorCode(int err);
