// A server listening on a port: TCP servers accept clients into their own
// socket slots, greet them and check their answer (unless raw); UDP servers
// receive every datagram sent to their port.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "net/kx_socket.h"

// The sockets a server watches: the listener and its accepted clients.
class ClientTable {
  public:
    static constexpr int32_t kCapacity = 1024;
    int32_t Add(kxSocket* socket);
    bool Remove(const kxSocket* socket);
    const std::array<kxSocket*, kCapacity>& Entries() const { return entries_; }
    const std::vector<SocketHandle>& Handles() const { return handles_; }

  private:
    std::array<kxSocket*, kCapacity> entries_{};
    std::vector<SocketHandle> handles_;
};

// How long a greeted client has to answer before it loses its place.
inline constexpr int64_t kLoginTimeoutUs = 5'000'000;

class kxServer {
  public:
    explicit kxServer(bool raw);
    ~kxServer();
    kxServer(const kxServer&) = delete;
    kxServer& operator=(const kxServer&) = delete;
    std::weak_ptr<const char> Watch() const { return life_; }

    int32_t Open(int32_t type, int32_t port, int32_t maxClients, bool debugger);
    void SetSlot(int32_t index);
    void Process();
    void OnClientData(kxSocket* client, const uint8_t* data, int32_t size);
    // Takes a client out of the watched sockets; false when it was not there.
    bool RemoveClient(const kxSocket* socket);

    kxSocket* Listener() const { return listener_.get(); }
    int32_t SlotIndex() const { return slotIndex_; }
    int32_t ClientCount() const { return clientCount_; }

  private:
    void ServiceTcp();
    void ServiceUdp();
    // Takes one waiting connection (serving or refusing it); false when
    // none was waiting.
    bool Accept();
    // Frees the clients greeted longer than kLoginTimeoutUs ago that have
    // not answered: their places go back to clients that will.
    void DropSilentClients();
    void Refuse(kxSocket& client);

    std::unique_ptr<kxSocket> listener_;
    ClientTable clients_;
    std::vector<uint8_t> receiveBuffer_ = std::vector<uint8_t>(65536);
    int32_t slotIndex_ = -1;
    bool raw_ = false;
    int32_t type_ = 0;
    int32_t maxClients_ = 1014;
    int32_t clientCount_ = 0;
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};
