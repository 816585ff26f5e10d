// TCP and UDP servers: accepting, greeting and checking clients, reading
// their messages and noticing when they go.
#include "net/wire.h"
#include "net/kx_server.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "net/net_events.h"
#include "net/socket_layer.h"
#include "net/socket_table.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace {

// The handles of `handles` that poll() reports readable (or closed, or in
// error: a read then notices it), with a zero wait. poll has no ceiling on
// handle numbers, so every accepted client is watched however many the
// process holds. -1 on failure.
int PollReadable(const std::vector<SocketHandle>& handles, std::unordered_set<SocketHandle>& ready) {
    ready.clear();
    std::vector<pollfd> fds;
    fds.reserve(handles.size());
    for (SocketHandle h : handles)
        if (h >= 0) fds.push_back(pollfd{h, POLLIN, 0});
    if (fds.empty()) return 0;
    const int n = ::poll(fds.data(), fds.size(), 0);
    if (n <= 0) return n;
    for (const pollfd& p : fds)
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) ready.insert(p.fd);
    return n;
}

bool IsReady(const kxSocket* s, const std::unordered_set<SocketHandle>& ready) {
    return s->handle >= 0 && ready.count(s->handle) != 0;
}

}  // namespace

int32_t ClientTable::Add(kxSocket* socket) {
    for (kxSocket*& entry : entries_)
        if (entry == nullptr) {
            entry = socket;
            break;
        }
    if (socket->handle != kNoHandle && handles_.size() < static_cast<size_t>(kCapacity) &&
        std::find(handles_.begin(), handles_.end(), socket->handle) == handles_.end())
        handles_.push_back(socket->handle);
    return 0;
}

bool ClientTable::Remove(const kxSocket* socket) {
    for (kxSocket*& entry : entries_)
        if (entry == socket) {
            entry = nullptr;
            std::erase(handles_, socket->handle);
            return true;
        }
    return false;
}

kxServer::kxServer(bool raw) : raw_(raw) { Network_StartSockets(); }

kxServer::~kxServer() = default;

bool kxServer::RemoveClient(const kxSocket* socket) {
    if (!clients_.Remove(socket)) return false;
    --clientCount_;
    return true;
}

int32_t kxServer::Open(int32_t type, int32_t port, int32_t maxClients, bool debugger) {
    maxClients_ = maxClients;
    type_ = type;
    if (!SocketType_IsTcp(type) && !SocketType_IsUdp(type)) return -1;
    listener_.reset();
    auto socket = std::make_unique<kxSocket>(type);
    socket->isDebugger = debugger;
    socket->OpenServerSocket();
    if (socket->handle == kNoHandle) {
        DebugConsole().Output("Error: Can't open main server socket\n");
        return -1;
    }
    const int32_t bound = socket->Bind(0, port);
    if (bound != 0) {
        DebugConsole().Output("cannot bind port ");
        return bound < 0 ? bound : -1;
    }
    if (SocketType_IsTcp(type)) {
        // The system's longest backlog: a burst of clients waits there for
        // the next service rather than being turned away by the system.
        const int32_t listened = socket->Listen(SOMAXCONN);
        if (listened != 0) {
            DebugConsole().Output("cannot listen on selected port");
            return listened < 0 ? listened : -1;
        }
    }
    socket->port = port;
    listener_ = std::move(socket);
    clients_ = ClientTable();
    clients_.Add(listener_.get());
    return 0;
}

void kxServer::SetSlot(int32_t index) {
    slotIndex_ = index;
    if (listener_) listener_->slotIndex = index;
}

void kxServer::Process() {
    if (!listener_) return;
    if (SocketType_IsTcp(type_))
        ServiceTcp();
    else
        ServiceUdp();
}

void kxServer::Refuse(kxSocket& client) {
    client.FillPeerAddress();
    DebugConsole().Output("Client Refused: %s\n", client.ipText.c_str());
    static const uint8_t kBye[] = {'P', 'W', ':', 'B', 'Y', 'E'};
    if (client.Send(kBye, 6) < 6) DebugConsole().Output("send error");
    client.Close();
}

bool kxServer::Accept() {
    const SocketHandle h = listener_->Accept();
    if (h == kNoHandle) return false;
    auto client = std::make_unique<kxSocket>(h, type_, true);
    if (clientCount_ >= maxClients_) {
        Refuse(*client);
        return true;
    }
    int32_t slotIndex = -1;
    kxSocket* raw = client.get();
    if (listener_->isDebugger) {
        // The debugger's connections take no slot; nothing here serves them.
        Refuse(*client);
        return true;
    }
    slotIndex = Network_AllocSocketSlot();
    if (slotIndex < 0) {
        Refuse(*client);
        return true;
    }
    NetworkSocketSlot& slot = Network_Slot(slotIndex);
    slot.serverOwned = true;
    slot.socket = std::move(client);
    ++clientCount_;
    clients_.Add(raw);
    raw->FillPeerAddress();
    DebugConsole().Output("Client(%d) Connected: %s\n", slotIndex, raw->ipText.c_str());
    raw->port = listener_->port;
    raw->slotIndex = slotIndex;
    raw->acceptedAt = Timing_Time();
    if (!raw_) {
        raw->state = 1;
        if (raw->Send(reinterpret_cast<const uint8_t*>(kGreeting), kGreetingSize) < kGreetingSize) {
            // The client went before it could be greeted (a reset right after
            // connecting): it gives back its count, its slot and its handle,
            // or every such client would take a place for good.
            DebugConsole().Output("send error");
            RemoveClient(raw);
            Network_FreeSocketSlotOf(raw);
        }
    } else {
        raw->state = 2;
        Network_PostClientEvent(1, slotIndex_, slotIndex, raw->port, raw->otherPort, raw->ipText);
    }
    return true;
}

void kxServer::DropSilentClients() {
    const int64_t now = Timing_Time();
    for (kxSocket* s : clients_.Entries()) {
        if (s == nullptr || s == listener_.get() || s->state != 1 || now - s->acceptedAt <= kLoginTimeoutUs) continue;
        DebugConsole().Output("Client(%d) No login in time: %s\n", s->slotIndex, s->ipText.c_str());
        RemoveClient(s);
        Network_FreeSocketSlotOf(s);
    }
}

void kxServer::ServiceTcp() {
    DropSilentClients();
    std::unordered_set<SocketHandle> ready;
    const int n = PollReadable(clients_.Handles(), ready);
    if (n == 0) return;
    if (n < 0) {
        Network_ReportSocketError();
        return;
    }
    const std::weak_ptr<const char> self = Watch();
    // The sockets are walked from a copy taken now: events may add clients
    // and destroy others, and a destroyed one (whatever takes its place in
    // memory or its handle number later) is skipped.
    std::vector<std::pair<kxSocket*, std::weak_ptr<const char>>> watched;
    for (kxSocket* s : clients_.Entries())
        if (s != nullptr && IsReady(s, ready)) watched.emplace_back(s, s->Watch());
    for (auto& [s, alive] : watched) {
        if (alive.expired()) continue;
        if (std::find(clients_.Entries().begin(), clients_.Entries().end(), s) == clients_.Entries().end()) continue;
        if (s == listener_.get()) {
            // Every connection waiting now is taken (or refused) in this
            // pass: a burst must not wait one frame per client, since the
            // server speaks first and its clients only wait.
            while (Accept())
                if (self.expired()) return;
            continue;
        }
        const std::weak_ptr<const char> client = s->Watch();
        const bool got = s->ReadTcp(this);
        if (self.expired()) return;
        if (got || client.expired()) continue;
        DebugConsole().Output("Client(%d) Disconnected: %s\n", s->slotIndex, s->ipText.c_str());
        const int32_t port = s->port;
        const int32_t otherPort = s->otherPort;
        const std::string ip = s->ipText.substr(0, 64);
        const int32_t wasState = s->state;
        const int32_t slot = s->slotIndex;
        --clientCount_;
        clients_.Remove(s);
        s->Close();
        s->state = 3;
        Network_FreeSocketSlotOf(s);
        if (wasState == 2 || wasState == 3) {
            Network_PostClientEvent(2, slotIndex_, slot, port, otherPort, ip);
            if (self.expired()) return;
        }
    }
}

void kxServer::ServiceUdp() {
    std::unordered_set<SocketHandle> ready;
    if (PollReadable(clients_.Handles(), ready) < 1) return;
    kxSocket* s = listener_.get();
    if (!IsReady(s, ready)) return;
    const std::weak_ptr<const char> self = Watch();
    s->RefreshReadBudget();
    while (!s->ReadBudgetSpent()) {
        const int32_t waiting = s->Available();
        if (waiting > static_cast<int32_t>(receiveBuffer_.size())) receiveBuffer_.resize(receiveBuffer_.size() + 32768);
        const int32_t got = s->ReceiveFrom(receiveBuffer_.data(), static_cast<int32_t>(receiveBuffer_.size()), 0);
        if (got < 0) break;
        s->SpendReadBudget(got, 1);
        // An empty datagram is dropped rather than left to block the queue.
        if (got == 0) continue;
        s->otherPort = s->port;
        const std::vector<uint8_t> datagram(receiveBuffer_.begin(), receiveBuffer_.begin() + got);
        OnClientData(s, datagram.data(), got);
        if (self.expired()) return;
    }
}

void kxServer::OnClientData(kxSocket* client, const uint8_t* data, int32_t size) {
    if (client->state == 1 && !SocketType_IsUdp(type_)) {
        if (size >= 12 && Wire_ReadU32(data) == kAnswerWord1 && Wire_ReadU32(data + 4) == kAnswerWord2 &&
            Wire_ReadU32(data + 8) == 16) {
            uint8_t confirm[kConfirmSize];
            Wire_WriteU32(confirm, kConfirmWord1);
            Wire_WriteU32(confirm + 4, kConfirmWord2);
            Wire_WriteU32(confirm + 8, 12);
            client->Send(confirm, kConfirmSize);
            client->state = 2;
            Network_PostClientEvent(1, slotIndex_, client->slotIndex, client->port, client->otherPort, client->ipText);
        } else {
            DebugConsole().Output("ERROR: login failed\n");
            RemoveClient(client);
            Network_FreeSocketSlotOf(client);
        }
        return;
    }
    if (client->state == 2 || SocketType_IsUdp(type_)) client->Deliver(size, data);
}
