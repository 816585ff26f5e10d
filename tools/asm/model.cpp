#include "model.h"

namespace dasm {

namespace {

template <typename T>
std::optional<int> FindByName(const std::vector<T>& items, const std::string& name)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace

std::optional<int> Game::findScript(const std::string& n) const { return FindByName(scripts, n); }
std::optional<int> Game::findObject(const std::string& n) const { return FindByName(objects, n); }
std::optional<int> Game::findRoom(const std::string& n) const { return FindByName(rooms, n); }
std::optional<int> Game::findTimeline(const std::string& n) const { return FindByName(timelines, n); }

}  // namespace dasm
