#include "model.h"

namespace dasm {

std::optional<int> Game::findRoom(const std::string& n) const {
    for (size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i].name == n) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace dasm
