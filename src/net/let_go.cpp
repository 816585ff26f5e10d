// The streams the game has let go of with bytes still to send.
#include "net/let_go.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "platform/clock.h"
#include "platform/send_queue.h"

namespace {

struct LetGoStream {
    SocketHandle handle;
    int flags;
    SendQueue queue;
    int64_t lastProgress;
};

std::vector<LetGoStream>& LetGoList() {
    static std::vector<LetGoStream> list;
    return list;
}

// Ends a stream whose bytes are all with the system: the end of the stream
// goes out behind them. Bytes the peer sent that were never read are taken
// off first: closing over unread bytes resets the connection, and a reset
// loses what is still on its way to the peer.
void FinishStream(SocketHandle handle) {
    ::shutdown(handle, SHUT_WR);
    uint8_t sink[4096];
    for (size_t drained = 0; drained < (1u << 20);) {
        const ssize_t n = ::recv(handle, sink, sizeof sink, MSG_DONTWAIT);
        if (n <= 0) break;
        drained += static_cast<size_t>(n);
    }
    ::close(handle);
}

}  // namespace

void Network_LetGo(kxSocket& socket) {
    if (socket.handle == kNoHandle) return;
    if (!SocketType_IsTcp(socket.type) || socket.hardClose) {
        socket.Close();
        return;
    }
    LetGoStream stream{socket.handle, socket.ioFlags, socket.TakeSendQueue(), Timing_Time()};
    socket.handle = kNoHandle;
    if (!stream.queue.Flush(stream.handle, stream.flags)) {
        ::close(stream.handle);
        return;
    }
    if (stream.queue.Size() == 0) {
        FinishStream(stream.handle);
        return;
    }
    LetGoList().push_back(std::move(stream));
}

void Network_ServiceLetGo() {
    std::vector<LetGoStream>& list = LetGoList();
    const int64_t now = Timing_Time();
    for (size_t i = 0; i < list.size();) {
        LetGoStream& s = list[i];
        const size_t before = s.queue.Size();
        const bool alive = s.queue.Flush(s.handle, s.flags);
        if (s.queue.Size() < before) s.lastProgress = now;
        if (alive && s.queue.Size() == 0) {
            FinishStream(s.handle);
        } else if (!alive || now - s.lastProgress > kLetGoStallUs) {
            // The peer has gone, or stopped taking anything: what is left
            // cannot arrive.
            ::close(s.handle);
        } else {
            ++i;
            continue;
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Network_FinishLetGo() {
    std::vector<LetGoStream>& list = LetGoList();
    const int64_t start = Timing_Time();
    for (;;) {
        Network_ServiceLetGo();
        if (list.empty()) return;
        if (Timing_Time() - start > kLetGoShutdownUs) break;
        std::vector<pollfd> fds;
        for (const LetGoStream& s : list) fds.push_back(pollfd{s.handle, POLLOUT, 0});
        ::poll(fds.data(), fds.size(), 10);
    }
    for (const LetGoStream& s : list) ::close(s.handle);
    list.clear();
}

size_t Network_LetGoCount() { return LetGoList().size(); }
