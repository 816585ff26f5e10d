// The socket layer over POSIX sockets: handles, connecting (blocking, or
// completed by the per-frame pump), the client side of the handshake,
// binding, listening, accepting, datagrams, time-outs and closing. Every
// send passes MSG_NOSIGNAL: a peer that has gone away is a failed send,
// never a signal that ends the program.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "net/wire.h"
#include "net/kx_socket.h"
#include "net/net_events.h"
#include "net/socket_layer.h"
#include "net/socket_table.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace {

// The present flags are read first and just O_NONBLOCK is changed in them, because F_SETFL
// replaces the whole set and would otherwise drop the handle's other status flags.
bool SetNonBlocking(SocketHandle h, bool on) {
    const int flags = fcntl(h, F_GETFL, 0);
    if (flags < 0) return false;
    return fcntl(h, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) == 0;
}

// Takes the handle by reference and leaves kNoHandle in it, so a second call does nothing.
// HandshakeStep and PollConnect rely on this: both close the same handle when a handshake fails.
// Without the reset, the second close could hit an unrelated descriptor that has since been given
// the same number.
void CloseHandle(SocketHandle& h) {
    if (h == kNoHandle) return;
    ::shutdown(h, SHUT_RDWR);
    ::close(h);
    h = kNoHandle;
}

// Waits up to `microseconds` for one handle to be readable or writable
// (poll: any handle number, however many the process holds). 1 ready,
// 0 not ready, -1 failure.
int WaitHandle(SocketHandle h, bool read, bool write, int64_t microseconds) {
    if (h < 0) return -1;
    pollfd p{h, static_cast<short>((read ? POLLIN : 0) | (write ? POLLOUT : 0)), 0};
    // Rounded up to whole milliseconds, so a short wait does not become no wait: 1 microsecond
    // gives 1 ms, 1,500 give 2 ms, and 0 stays 0, which makes poll return at once.
    const int64_t ms = (microseconds + 999) / 1000;
    const int n = ::poll(&p, 1, static_cast<int>(std::min<int64_t>(ms, INT32_MAX)));
    if (n <= 0) return n;
    // A failed connect reports an error or a hang-up: it is "ready" and its
    // pending error tells the outcome.
    return (p.revents & (POLLIN | POLLOUT | POLLERR | POLLHUP)) ? 1 : 0;
}

// Reading SO_ERROR also clears it, so the outcome of a connect can be fetched once per attempt; a
// second call would report 0. When the query itself fails, its errno stands in for the pending
// error, so a bad handle does not pass as connected.
int PendingError(SocketHandle h) {
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(h, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return errno;
    return err;
}

// Compares all 18 bytes, the closing zero byte included, so the caller must hold at least
// kGreetingSize bytes. Both callers check the received count before they call this.
bool IsGreeting(const uint8_t* bytes) { return std::memcmp(bytes, kGreeting, kGreetingSize) == 0; }

// The third word repeats the message's own length, 12, just as the third word of the client's
// answer holds 16. Needs kConfirmSize readable bytes.
bool IsConfirmation(const uint8_t* bytes) {
    return Wire_ReadU32(bytes) == kConfirmWord1 && Wire_ReadU32(bytes + 4) == kConfirmWord2 &&
           Wire_ReadU32(bytes + 8) == 12;
}

// Goes out through Send, not SendPacket, as four words with their own length in the third. The
// callers do not look at the result: an answer that never reaches the server shows up as a
// confirmation that does not come.
int32_t SendAnswer(kxSocket& s) {
    uint8_t answer[kAnswerSize];
    Wire_WriteU32(answer, kAnswerWord1);
    Wire_WriteU32(answer + 4, kAnswerWord2);
    Wire_WriteU32(answer + 8, 16);
    Wire_WriteU32(answer + 12, 0);
    return s.Send(answer, kAnswerSize);
}

// Takes address and port in host byte order and converts both, so callers pass constants such as
// INADDR_BROADCAST as they are. The port is cut to its low 16 bits.
sockaddr_in AnyAddress(uint32_t address, int32_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(address);
    return a;
}

}  // namespace

bool kxSocket::CreateHandle() {
    handle = ::socket(AF_INET, type == kSocketUdp ? SOCK_DGRAM : SOCK_STREAM, 0);
    return handle != kNoHandle;
}

// Opens a stream connection without any handshake. 0 means connected, or, with nonBlockingConnect
// set, merely under way: PollConnect then delivers the outcome. Once an attempt has been made, a
// failure closes the handle, so a later call starts with a new one.
int32_t kxSocket::ConnectRaw(const char* host, int32_t toPort) {
    std::optional<sockaddr_in> address = Network_ResolveAddress(host);
    if (!address) return -1;
    address->sin_port = htons(static_cast<uint16_t>(toPort));
    // Kept before the attempt starts, because PollConnect reports this address and port with the
    // result, also when the connect fails.
    ipText = Network_AddressText(*address);
    port = toPort;
    if (handle == kNoHandle) handle = ::socket(AF_INET, SOCK_STREAM, 0);
    if (handle == kNoHandle) return -1;
    const int one = 1;
    ::setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // The connect is started without waiting even in the blocking case: this way the wait is
    // limited by connectTimeoutMs instead of the system's own, much longer, limit.
    if (!SetNonBlocking(handle, true))
        DebugConsole().Output("ioctlsocket failed with error: %ld\n", static_cast<long>(errno));
    int result = ::connect(handle, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_in));
    if (result != 0) {
        // Saved at once, since the calls below may change errno. EINPROGRESS is the normal answer
        // here and means that the connect goes on in the background.
        const int err = errno;
        if (err != EINPROGRESS && err != EWOULDBLOCK) {
            Network_LastError = -1;
            DebugConsole().Output("%d\n", Network_ErrorCode(err));
            CloseHandle(handle);
            return Network_LastError;
        }
    }
    Network_LastError = 0;
    if (Network_Settings().nonBlockingConnect) {
        // From here PollConnect owns the attempt. The handle stays non-blocking, and connectStart
        // is the moment from which the time-out is counted.
        connectPending = true;
        connectStart = Timing_Time();
        return 0;
    }
    const int ready = WaitHandle(handle, true, true, static_cast<int64_t>(Network_Settings().connectTimeoutMs) * 1000);
    if (ready != 1) {
        DebugConsole().Output("Socket timeout connecting\n");
        CloseHandle(handle);
        Network_LastError = -1;
        return -1;
    }
    // A refused or failed connect shows as a pending error: it is a failure,
    // not a connection.
    const int pending = PendingError(handle);
    if (pending != 0) {
        Network_ReportSocketError();
        CloseHandle(handle);
        Network_LastError = -1;
        return -1;
    }
    // The blocking path gives the handle back in blocking mode. Receive, ReceiveFrom and
    // SendToAddress still do not wait on it, as they pass MSG_DONTWAIT with each call.
    SetNonBlocking(handle, false);
    return Network_LastError;
}

// Connects and then runs the client side of the handshake: greeting in, answer out, confirmation
// in. In blocking mode this happens here, with up to 5 seconds for each message; otherwise it is
// left to PollConnect and HandshakeStep, and 0 says no more than that the connect has started.
int32_t kxSocket::Connect(const char* host, int32_t toPort) {
    const int32_t raw = ConnectRaw(host, toPort);
    if (raw != 0) return raw;
    if (Network_Settings().nonBlockingConnect) {
        handshakeAfterConnect = true;
        return 0;
    }
    // ReceiveBlocking reads nothing while the read area is empty and would just run into its
    // time-out, so the area must exist before the first wait.
    if (readBuffer.size() < 64) AllocReadBuffer(65536);
    if (ReceiveBlocking(5000, kGreetingSize) != kGreetingSize || !IsGreeting(readBuffer.data())) {
        CloseHandle(handle);
        return -1;
    }
    SendAnswer(*this);
    // This read starts again at the front of readBuffer and overwrites the greeting, which has
    // been checked by then. Asking for exactly kConfirmSize leaves data sent right behind the
    // confirmation in the system.
    if (ReceiveBlocking(5000, kConfirmSize) != kConfirmSize || !IsConfirmation(readBuffer.data())) {
        CloseHandle(handle);
        return -1;
    }
    DebugConsole().Output("Socket Connected.\n");
    return 0;
}

// Polls until something has arrived or the time is up, and returns the number of bytes placed at
// the front of readBuffer. It stops after the first pass that brought data, so the result can be
// below count and callers must compare the two. A closed peer with nothing left to read looks like
// a silent one, since Available gives 0 for both, and ends in the time-out.
int32_t kxSocket::ReceiveBlocking(int32_t timeoutMs, int32_t count) {
    const int64_t start = Timing_Time();
    int32_t received = 0;
    for (;;) {
        bool gotAny = false;
        if (!readBuffer.empty()) {
            for (;;) {
                const int32_t waiting = Available();
                if (waiting <= 0 || received >= count) break;
                const int32_t space = static_cast<int32_t>(readBuffer.size()) - received;
                // The area grows to fit all that waits, although no more than count is read. With
                // 4,096 bytes of area, nothing received and 10,000 waiting, it grows by 5,904 +
                // 16,384 to 26,384 bytes.
                if (waiting > space)
                    readBuffer.resize(readBuffer.size() + static_cast<size_t>(waiting - space) + 16384);
                const int32_t want = std::min(count - received, static_cast<int32_t>(readBuffer.size()) - received);
                const int32_t got = Receive(readBuffer.data() + received, want, 0);
                if (got <= 0) break;
                received += got;
                gotAny = true;
                if (received >= count) break;
            }
        }
        // The wait holds the main thread, so the servers are serviced from inside it on each pass
        // that brought nothing.
        if (!gotAny) Network_ServiceServers();
        // The limit is in milliseconds and Timing_Time counts microseconds: a timeoutMs of 5000 is
        // compared as 5,000,000.
        if (received > 0 || Timing_Time() - start > static_cast<int64_t>(timeoutMs) * 1000) break;
        if (!gotAny) Timing_Sleep(1000);
    }
    return received;
}

// Moves a non-blocking connect on by one step and never waits. Two phases follow each other:
// connectPending until the system reports the outcome, then, if Connect asked for it,
// handshakeRunning. The flags are cleared before a result is posted, so one attempt posts one
// result.
void kxSocket::PollConnect() {
    if (connectPending) {
        // A zero wait for writability, which is how a finished connect shows, successful or not.
        // Not ready and a failed poll are treated alike: the attempt stays pending until
        // connectTimeoutMs has passed.
        const int ready = WaitHandle(handle, false, true, 0);
        if (ready != 1) {
            if (Timing_Time() - connectStart > static_cast<int64_t>(Network_Settings().connectTimeoutMs) * 1000) {
                connectStart = 0;
                connectPending = false;
                CloseHandle(handle);
                Network_PostConnectResult(slotIndex, false, ipText, port);
            }
            return;
        }
        const int pending = PendingError(handle);
        if (pending != 0) {
            // A refused connect never completes: it fails at once rather than
            // waiting out the whole time-out.
            connectStart = 0;
            connectPending = false;
            CloseHandle(handle);
            Network_PostConnectResult(slotIndex, false, ipText, port);
            return;
        }
        connectStart = 0;
        connectPending = false;
        // With a handshake to do there is no return: control falls into the block below, and the
        // first step runs in this same call. No result is posted yet, because the connection
        // counts as made after the confirmation.
        if (handshakeAfterConnect) {
            handshakeStep = 0;
            handshakeRunning = true;
        } else {
            Network_PostConnectResult(slotIndex, true, ipText, port);
            return;
        }
    }
    if (handshakeRunning) {
        const int32_t step = HandshakeStep();
        if (step == 0) {
            connectStart = 0;
            connectPending = false;
            CloseHandle(handle);
            handshakeRunning = false;
            Network_PostConnectResult(slotIndex, false, ipText, port);
        } else if (step == 2) {
            handshakeRunning = false;
            Network_PostConnectResult(slotIndex, true, ipText, port);
        }
    }
}

// One step of the client's handshake: 0 failed and closed, 1 call again, 2 confirmed. The steps
// run 0, 1, 3: start the clock, wait for the greeting and answer it, wait for the confirmation.
// Each of the two waits has its own connectTimeoutMs, so together they may last twice that.
int32_t kxSocket::HandshakeStep() {
    const int64_t now = Timing_Time();
    const bool expired = now - handshakeStepStart > static_cast<int64_t>(Network_Settings().connectTimeoutMs) * 1000;
    // Counting the waiting bytes does not take them, so a message that arrives in parts stays in
    // the system until it is complete, and nothing has to be kept between calls.
    const int32_t waiting = Available();
    uint8_t bytes[kGreetingSize];
    switch (handshakeStep) {
        case 0:
            handshakeStepStart = now;
            DebugConsole().Output("handshake start %lld\n", static_cast<long long>(now));
            handshakeStep = 1;
            return 1;
        case 1: {
            DebugConsole().Output("handshake wait1 peek %d\n", waiting);
            if (expired && waiting == 0) {
                DebugConsole().Output("handshake wait1 time_expired %lld %lld\n",
                                      static_cast<long long>(handshakeStepStart), static_cast<long long>(now));
                CloseHandle(handle);
                return 0;
            }
            if (!expired && waiting < kGreetingSize) {
                DebugConsole().Output("handshake wait1 %d < %d\n", waiting, kGreetingSize);
                return 1;
            }
            // Here either 18 or more bytes wait, or the time is up with 1 to 17 of them. Anything
            // but exactly 18 fails: 19 bytes at once, 10 bytes once the step has expired. Exactly
            // 18 are still accepted after the time-out.
            if (waiting != kGreetingSize) {
                CloseHandle(handle);
                return 0;
            }
            const int32_t got = Receive(bytes, kGreetingSize, 0);
            DebugConsole().Output("handshake wait1 read %d\n", got);
            if (got < kGreetingSize || !IsGreeting(bytes)) {
                CloseHandle(handle);
                return 0;
            }
            SendAnswer(*this);
            // Starts the clock anew, so time spent waiting for the greeting is not taken from the
            // wait for the confirmation.
            handshakeStepStart = Timing_Time();
            handshakeStep = 3;
            return 1;
        }
        case 3: {
            DebugConsole().Output("handshake wait2 peek %d\n", waiting);
            // A confirmation still short when the step expires has failed
            // too: it would otherwise keep the connect waiting for ever.
            if (expired && waiting < kConfirmSize) {
                CloseHandle(handle);
                return 0;
            }
            // The server may send right behind its confirmation (a game that
            // greets its clients in the connect event): exactly the
            // confirmation is read, and what follows it stays waiting as the
            // connection's first data.
            if (waiting < kConfirmSize) return 1;
            const int32_t got = Receive(bytes, kConfirmSize, 0);
            if (got >= kConfirmSize && IsConfirmation(bytes)) {
                DebugConsole().Output("Socket Connected.\n");
                return 2;
            }
            CloseHandle(handle);
            return 0;
        }
        default:
            return 1;
    }
}

// Prepares a listener or datagram socket up to, but not including, Bind. 0 means ready; a failed
// option returns early with the handle still open, for the caller to close. A handle that already
// exists is reused.
int32_t kxSocket::OpenServerSocket() {
    if (type != kSocketTcp && type != kSocketUdp) return -1;
    if (handle == kNoHandle) {
        handle = ::socket(AF_INET, type == kSocketUdp ? SOCK_DGRAM : SOCK_STREAM, 0);
        if (handle == kNoHandle) {
            DebugConsole().Output("Error: Can't create socket\n");
            return -1;
        }
    }
    if (type == kSocketTcp) {
        const int one = 1;
        int r = ::setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (r != 0) {
            DebugConsole().Output("Error (0x%8x): Could not set socket option\n", static_cast<unsigned>(errno));
            return r;
        }
        // Lingering switched on with zero seconds makes close drop unsent data and reset the
        // connection; switched off, the system still delivers what it holds after close.
        linger l{isDebugger ? 1 : 0, 0};
        r = ::setsockopt(handle, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        if (r != 0) {
            DebugConsole().Output("Error (0x%08x): Could not set socket option\n", static_cast<unsigned>(errno));
            return r;
        }
        // Set before the first bind, and so inherited by every accepted
        // client: connections a previous run left in TIME-WAIT then never
        // keep a restarted server from its port (the system honours the
        // option only when the old connections carried it too). A port
        // another socket listens on stays refused. Datagram sockets do not
        // get it: on this system it would let two servers share a port.
        ::setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    }
    if (!SetNonBlocking(handle, true)) DebugConsole().Output("Error: Can't put socket into ASYNC mode\n");
    return SetTimeouts(receiveTimeoutMs, sendTimeoutMs);
}

// The address is in host byte order, as AnyAddress converts it. When the second attempt fails too,
// its result is returned and the handle stays open.
int32_t kxSocket::Bind(uint32_t address, int32_t bindPort) {
    const sockaddr_in a = AnyAddress(address, bindPort);
    int r = ::bind(handle, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    if (r == 0) return 0;
    DebugConsole().Output("Error (0x%8x): Can't bind port\n", static_cast<unsigned>(Network_ErrorCode(errno)));
    DebugConsole().Output("Setting SO_REUSEADDR and retrying...");
    const int one = 1;
    ::setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    r = ::bind(handle, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    if (r != 0)
        DebugConsole().Output("Error (0x%8x): Can't bind port even with SO_REUSEADDR\n",
                              static_cast<unsigned>(Network_ErrorCode(errno)));
    return r;
}

int32_t kxSocket::Listen(int32_t backlog) {
    const int r = ::listen(handle, backlog);
    if (r != 0) DebugConsole().Output("Error: Can't listen to socket\n");
    return r;
}

// Writes the client's address into the listener's own peerAddress, where the next accept
// overwrites it: whoever needs it must copy it first. The returned handle belongs to the caller.
// kNoHandle means nobody is waiting or a failure, and just the latter is reported.
SocketHandle kxSocket::Accept() {
    socklen_t len = sizeof peerAddress;
    const SocketHandle h = ::accept(handle, reinterpret_cast<sockaddr*>(&peerAddress), &len);
    // The listener does not wait: nothing left to accept is no failure.
    if (h == kNoHandle && errno != EAGAIN && errno != EWOULDBLOCK) Network_ReportSocketError();
    return h;
}

// Asks the system for the far end of this socket's own handle. The remote port goes into
// otherPort, leaving port alone. If the query fails, for example because the peer has already
// gone, both fields keep their old values.
void kxSocket::FillPeerAddress() {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (::getpeername(handle, reinterpret_cast<sockaddr*>(&a), &len) != 0) return;
    ipText = Network_AddressText(a);
    otherPort = ntohs(a.sin_port);
}

// Uses a datagram socket of its own, made at the first call and kept until CloseAll, so a stream
// socket can broadcast too. 0 sent, -1 no socket, -2 the send failed, which includes a full system
// buffer as it does not wait, -3 cut short.
int32_t kxSocket::Broadcast(int32_t toPort, const uint8_t* data, int32_t size) {
    if (broadcastHandle == kNoHandle) {
        broadcastHandle = ::socket(AF_INET, SOCK_DGRAM, 0);
        if (broadcastHandle == kNoHandle) return -1;
        const int one = 1;
        ::setsockopt(broadcastHandle, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    }
    const sockaddr_in a = AnyAddress(INADDR_BROADCAST, toPort);
    const ssize_t sent =
        ::sendto(broadcastHandle, data, static_cast<size_t>(size), ioFlags | MSG_NOSIGNAL | MSG_DONTWAIT,
                 reinterpret_cast<const sockaddr*>(&a), sizeof a);
    if (sent < 0) return -2;
    if (sent < size) return -3;
    return 0;
}

// Same result codes as Broadcast, except that an unknown host and a missing handle both give -2.
// The datagram leaves from this socket's own handle, so replies come back to it.
int32_t kxSocket::SendToAddress(const char* host, int32_t toPort, const uint8_t* data, int32_t size) {
    std::optional<sockaddr_in> a = Network_ResolveAddress(host);
    if (!a) return -2;
    a->sin_port = htons(static_cast<uint16_t>(toPort));
    if (handle == kNoHandle) return -2;
    const ssize_t sent = ::sendto(handle, data, static_cast<size_t>(size), ioFlags | MSG_NOSIGNAL | MSG_DONTWAIT,
                                  reinterpret_cast<const sockaddr*>(&*a), sizeof(sockaddr_in));
    if (sent < 0) return -2;
    if (sent < size) return -3;
    return 0;
}

int32_t kxSocket::SetTimeouts(int32_t receiveMs, int32_t sendMs) {
    // Stored before the handle is checked: values set on a socket without a handle return -1 but
    // are applied later, when OpenServerSocket passes them in again.
    receiveTimeoutMs = receiveMs;
    sendTimeoutMs = sendMs;
    if (handle == kNoHandle) return -1;
    // Split because the microsecond part must stay below one million: 1,500 ms become 1 s and
    // 500,000 microseconds, the default 120 ms become 0 s and 120,000. A value of 0 switches the
    // time-out off, which means waiting without limit.
    timeval r{receiveMs / 1000, static_cast<suseconds_t>((receiveMs % 1000) * 1000)};
    int result = ::setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &r, sizeof r);
    if (result == 0) {
        timeval s{sendMs / 1000, static_cast<suseconds_t>((sendMs % 1000) * 1000)};
        result = ::setsockopt(handle, SOL_SOCKET, SO_SNDTIMEO, &s, sizeof s);
    }
    return result;
}

// The flag follows the system: hardClose becomes true after the option has been accepted, so it
// does not promise a hard close that the handle would not perform.
int32_t kxSocket::SetHardClose() {
    linger l{1, 0};
    const int r = ::setsockopt(handle, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    if (r != 0)
        DebugConsole().Output("Error (0x%08x): Could not set socket option\n", static_cast<unsigned>(errno));
    else
        hardClose = true;
    return r;
}

// Returns 0 for no handle, a failed query and nothing waiting alike. A 0 therefore does not tell
// whether the peer has closed; that shows in the result of Receive.
int32_t kxSocket::Available() const {
    if (handle == kNoHandle) return 0;
    int n = 0;
    if (::ioctl(handle, FIONREAD, &n) != 0) return 0;
    return n;
}

// A missing handle or an empty area gives -1, which keeps 0 free for its stream meaning: the peer
// has closed its side. Nothing waiting is also -1, with errno EAGAIN or EWOULDBLOCK, even on a
// blocking handle.
int32_t kxSocket::Receive(uint8_t* area, int32_t length, int flags) {
    if (handle == kNoHandle || length <= 0) return -1;
    return static_cast<int32_t>(::recv(handle, area, static_cast<size_t>(length), flags | ioFlags | MSG_DONTWAIT));
}

int32_t kxSocket::ReceiveFrom(uint8_t* area, int32_t length, int flags) {
    if (handle == kNoHandle || length <= 0) return -1;
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t got = ::recvfrom(handle, area, static_cast<size_t>(length), flags | ioFlags | MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&from), &len);
    // An empty datagram is a valid message, so 0 counts as received. The sender then replaces
    // ipText and port; a failed read leaves those of the previous sender in place.
    if (got >= 0) {
        ipText = Network_AddressText(from);
        port = ntohs(from.sin_port);
    }
    return static_cast<int32_t>(got);
}

// Closes the main handle alone; the broadcast socket and the buffers stay, so the object can be
// connected or opened again.
void kxSocket::Close() { CloseHandle(handle); }

// Also empties the read area, after which HasReadBuffer is false and AllocReadBuffer is needed
// before ReceiveBlocking can read again. Bytes in sendQueue_ are not touched, so TakeSendQueue can
// still fetch them afterwards.
void kxSocket::CloseAll() {
    readBuffer.clear();
    sendBuffer.clear();
    deliverBuffer.clear();
    CloseHandle(handle);
    CloseHandle(broadcastHandle);
}
