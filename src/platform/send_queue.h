// Bytes for a stream socket that the system has not taken yet, in order.
// A send never waits: what the socket does not take now waits here, whole,
// and goes out as later flushes find room. The network layer and the
// debugger's link both send this way, so neither can hold the game up.
#pragma once

#include <sys/socket.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <vector>

class SendQueue {
  public:
    enum class Result { kTaken, kRefused, kFailed };

    size_t Size() const { return bytes_.size() - head_; }
    void Clear() {
        bytes_.clear();
        head_ = 0;
    }

    // Sends what waits, as far as the socket takes it. False when the
    // connection has failed (what waited is dropped: it cannot arrive).
    bool Flush(int handle, int flags) {
        while (Size() > 0) {
            const ssize_t n = ::send(handle, bytes_.data() + head_, Size(), flags | MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EINTR) continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK) break;
                Clear();
                return false;
            }
            head_ += static_cast<size_t>(n);
        }
        Compact();
        return true;
    }

    // Puts the bytes behind what waits (flushed first), or on the wire at
    // once when nothing waits; the rest waits. Refused, and not sent at all,
    // when the bytes would take what waits past `limit`: a send into an
    // empty queue is always taken, so no message is ever cut.
    Result Send(int handle, const uint8_t* data, size_t size, int flags, size_t limit) {
        if (Size() > 0 && !Flush(handle, flags)) return Result::kFailed;
        size_t taken = 0;
        if (Size() > 0) {
            if (Size() + size > limit) return Result::kRefused;
        } else {
            const ssize_t n = ::send(handle, data, size, flags | MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return Result::kFailed;
            taken = n > 0 ? static_cast<size_t>(n) : 0;
        }
        bytes_.insert(bytes_.end(), data + taken, data + size);
        return Result::kTaken;
    }

  private:
    // The sent part is given back once it outgrows what still waits.
    void Compact() {
        if (head_ == bytes_.size()) {
            Clear();
        } else if (head_ > bytes_.size() / 2) {
            bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
    }

    std::vector<uint8_t> bytes_;
    size_t head_ = 0;
};
