// Name resolution, the layer's settings and the socket error texts.
#include "net/socket_layer.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/console.h"

// Keeps the socket layer's shared settings and last lookup result, turns host names into IPv4
// addresses, and maps errno values to printable messages. A lookup tries the text as a dotted
// address and asks the system resolver only when that fails. Error reporting runs in two steps,
// from errno to a table code and from that code to a message, so a new error needs a case in both
// switches.
int32_t Network_LastError = 0;

// Built on the first call, so code running during static initialisation can use it too; every
// caller shares and may change the one object.
NetworkSettings& Network_Settings() {
    static NetworkSettings settings;
    return settings;
}

void Network_StartSockets() { Network_Settings().started = true; }

std::string Network_AddressText(const sockaddr_in& address) {
    const uint32_t a = ntohl(address.sin_addr.s_addr);
    char text[20];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", (a >> 24) & 255u, (a >> 16) & 255u, (a >> 8) & 255u, a & 255u);
    return text;
}

std::optional<sockaddr_in> Network_ResolveAddress(const char* host) {
    if (host == nullptr) return std::nullopt;
    if (std::strcmp(host, "localhost") == 0) host = "127.0.0.1";
    // Zeroed, so the port stays 0 for a dotted address; a caller that connects must fill it in.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // A dotted address returns here without touching Network_LastError, which then still holds the
    // result of an earlier operation.
    if (inet_pton(AF_INET, host, &a.sin_addr) == 1) return a;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    // This stores a getaddrinfo code, not an errno value, so Network_ErrorCode does not apply to
    // it.
    Network_LastError = getaddrinfo(host, nullptr, &hints, &found);
    if (Network_LastError != 0 || found == nullptr) return std::nullopt;
    std::optional<sockaddr_in> result;
    for (addrinfo* p = found; p; p = p->ai_next)
        if (p->ai_family == AF_INET && p->ai_addrlen >= sizeof(sockaddr_in)) {
            // Copied out because the list, including the address p points to, is released below.
            std::memcpy(&a, p->ai_addr, sizeof a);
            result = a;
            break;
        }
    freeaddrinfo(found);
    return result;
}

std::optional<std::string> Network_ResolveToText(const char* host) {
    const std::optional<sockaddr_in> a = Network_ResolveAddress(host);
    if (!a) return std::nullopt;
    return Network_AddressText(*a);
}

// Errno numbers differ between platforms, so the result uses the fixed Winsock numbering:
// ECONNREFUSED gives 10061. The 0 for an unlisted value has no message in Network_SocketErrorText.
int32_t Network_ErrorCode(int err) {
    switch (err) {
        case EINTR:
            return 10004;
        case EBADF:
            return 10009;
        case EACCES:
            return 10013;
        case EFAULT:
            return 10014;
        case EINVAL:
            return 10022;
        case EMFILE:
            return 10024;
        case EWOULDBLOCK:
            return 10035;
        case EINPROGRESS:
            return 10036;
        case EALREADY:
            return 10037;
        case ENOTSOCK:
            return 10038;
        case EDESTADDRREQ:
            return 10039;
        case EMSGSIZE:
            return 10040;
        case EPROTOTYPE:
            return 10041;
        case ENOPROTOOPT:
            return 10042;
        case EPROTONOSUPPORT:
            return 10043;
        case EOPNOTSUPP:
            return 10045;
        case ETIMEDOUT:
            return 10060;
        case ECONNREFUSED:
            return 10061;
        default:
            return 0;
    }
}

const char* Network_SocketErrorText(int32_t code) {
    switch (code) {
        case 10004:
            return "Error (WSAEINTR): interrupted system call\n";
        case 10009:
            return "Error (WSAEBADF): bad file number\n";
        case 10013:
            return "Error (WSAEACCES): permission denied\n";
        case 10014:
            return "Error (WSAEFAULT): bad address\n";
        case 10022:
            return "Error (WSAEINVAL): invalid argument\n";
        case 10024:
            return "Error (WSAEMFILE): too many open files\n";
        case 10035:
            return "Error (WSAEWOULDBLOCK): operation would block\n";
        case 10036:
            return "Error (WSAEINPROGRESS): operation now in progress\n";
        case 10037:
            return "Error (WSAEALREADY): operation already in progress\n";
        case 10038:
            return "Error (WSAENOTSOCK): socket operation on non-socket\n";
        case 10039:
            return "Error (WSAEDESTADDRREQ): destination address required\n";
        case 10040:
            return "Error (WSAEMSGSIZE): message too long\n";
        case 10041:
            return "Error (WSAEPROTOTYPE): protocol wrong type for socket\n";
        case 10042:
            return "Error (WSAENOPROTOOPT): bad protocol option\n";
        case 10043:
            return "Error (WSAEPROTONOSUPPORT): protocol not suppported\n";
        case 10045:
            return "Error (WSAEOPNOTSUPP): operation not supported on socket\n";
        case 10060:
            return "Error (WSAETIMEDOUT): Connection timed out.\n";
        case 10061:
            return "Error (WSAECONNREFUSED): Connection refused.\n";
        case 10108:
            return "Error (WSASERVICE_NOT_FOUND): (Winsock2)\n";
        default:
            return nullptr;
    }
}

void Network_ReportSocketError() {
    // Call this straight after the failing socket call, since other library calls may overwrite
    // errno. An unlisted errno becomes 0, then null, and prints nothing.
    if (const char* text = Network_SocketErrorText(Network_ErrorCode(errno))) DebugConsole().Output("%s", text);
}
