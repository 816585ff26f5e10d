#pragma once
// An HTTP server on the loopback for tests of the engine's requests, a
// reader of members of the maps their events carry, and a bounded pump of
// the asynchronous-event pass.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "ds/ds_structures.h"
#include "ds/ds_tables.h"
#include "platform/request_context.h"
#include "values/value.h"

namespace loopback_http {

// Answers `count` connections, one request each (its body read by its
// Content-Length), with what the responder gives for (path, body): the
// whole response, as Response() builds it. Then stops.
class Server {
  public:
    using Responder = std::function<std::string(const std::string& path, const std::string& body)>;

    Server(int count, Responder responder) : responder_(std::move(responder)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 16);
        thread_ = std::thread([this, count] {
            for (int i = 0; i < count; ++i) {
                const int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0) return;
                Serve(c);
                ::close(c);
            }
        });
    }
    ~Server() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // A response of the status line's text (e.g. "200 OK"), extra header
    // lines (each ending in CR LF) and the body.
    static std::string Response(const char* status, const std::string& headers, const std::string& body) {
        return std::string("HTTP/1.1 ") + status + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

  private:
    static void Send(int c, const std::string& text) {
        size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t n = ::send(c, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }
    void Serve(int c) {
        std::string request;
        char chunk[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(c, chunk, sizeof chunk, 0);
            if (n <= 0) return;
            request.append(chunk, static_cast<size_t>(n));
        }
        const size_t headEnd = request.find("\r\n\r\n") + 4;
        size_t length = 0;
        const size_t cl = request.find("Content-Length: ");
        if (cl != std::string::npos && cl < headEnd) length = std::stoul(request.substr(cl + 16));
        while (request.size() < headEnd + length) {
            const ssize_t n = ::recv(c, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            request.append(chunk, static_cast<size_t>(n));
        }
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        Send(c, responder_(path, request.substr(headEnd)));
    }

    Responder responder_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// The member of a ds_map under a text key, or null.
inline const KXValue* MapMember(int map, const char* key) {
    CDS_Map* m = DSMap_Get(map);
    if (m == nullptr) return nullptr;
    KXValue k{};
    KXValue_SetString(&k, key);
    CDS_MapEntry* e = m->Find(k);
    KXValue_Release(&k);
    return e ? &e->value : nullptr;
}

// Runs the asynchronous-event pass, raising events through `raise`, until
// `done` answers true (at most about 30 seconds).
inline void Pump(void (*raise)(int subtype, int mapId), const std::function<bool()>& done) {
    AsyncEventPass pass;
    pass.raiseEvent = raise;
    for (int i = 0; i < 3000 && !done(); ++i) {
        HttpContext_ServiceList(pass);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace loopback_http
