// The room table, the room names, the room order and the id counters.
#include "resources/room.h"

#include <cstdio>
#include <cstring>

#include "resources/game_header.h"
#include "resources/loader_services.h"

namespace {

std::vector<std::unique_ptr<CRoom>> g_Rooms;
std::vector<std::string> g_Names;
std::vector<bool> g_HasName;
int32_t g_LastInstanceId = 100000;
int32_t g_LastTileId = 10000000;

std::string NewRoomName(size_t index) {
    char text[128];
    std::snprintf(text, sizeof text, "__newroom%zu", index);
    return text;
}

void AppendRoom(std::unique_ptr<CRoom> room, std::string name) {
    room->SetName(name.c_str());
    g_Rooms.push_back(std::move(room));
    g_Names.push_back(std::move(name));
    g_HasName.push_back(true);
}

}  // namespace

void Room_Init() {
    Room_Order().clear();
    g_Names.clear();
    g_HasName.clear();
    g_Rooms.clear();
}

bool Room_Load(const ChunkView& chunk) {
    std::vector<uint32_t> records;
    if (!ReadRecordTable(chunk, 92, records)) return false;
    g_Rooms.clear();
    g_Names.assign(records.size(), std::string());
    g_HasName.assign(records.size(), false);
    g_Rooms.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i] == 0) continue;
        auto room = std::make_unique<CRoom>();
        if (!room->LoadFromChunk(records[i])) return false;
        g_Names[i] = room->name;
        g_HasName[i] = true;
        g_Rooms[i] = std::move(room);
    }
    return true;
}

bool Room_Prepare() {
    for (auto& room : g_Rooms)
        if (room) room->ResolveCode();
    return true;
}

void Room_FreeAll() { Room_Init(); }

int32_t Room_CountActive() {
    int32_t n = 0;
    for (const auto& r : g_Rooms) n += r != nullptr;
    return n;
}

CRoom* Room_Data(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(g_Rooms.size())) return nullptr;
    return g_Rooms[static_cast<size_t>(index)].get();
}

bool Room_Exists(int32_t index) { return Room_Data(index) != nullptr; }

const char* Room_GetName(int32_t index) {
    if (!Room_Exists(index) || !g_HasName[static_cast<size_t>(index)]) return "<undefined>";
    return g_Names[static_cast<size_t>(index)].c_str();
}

int32_t Room_FindByName(const char* name) {
    if (!name) return -1;
    for (size_t i = 0; i < g_Rooms.size(); ++i)
        if (g_Rooms[i] && g_HasName[i] && g_Names[i] == name) return static_cast<int32_t>(i);
    return -1;
}

int32_t Room_Count() { return static_cast<int32_t>(g_Rooms.size()); }

int32_t Room_First() {
    const std::vector<int>& order = Room_Order();
    return order.empty() ? -1 : order.front();
}

int32_t Room_Last() {
    const std::vector<int>& order = Room_Order();
    return order.empty() ? -1 : order.back();
}

int32_t Room_Next(int32_t room) {
    const std::vector<int>& order = Room_Order();
    const int count = static_cast<int>(order.size());
    if (count < 2) return -1;
    for (int i = count - 2; i >= 0; --i)
        if (order[static_cast<size_t>(i)] == room) return order[static_cast<size_t>(i) + 1];
    return -1;
}

int32_t Room_Previous(int32_t room) {
    const std::vector<int>& order = Room_Order();
    const int count = static_cast<int>(order.size());
    if (count < 2) return -1;
    for (int i = 1; i < count; ++i)
        if (order[static_cast<size_t>(i)] == room) return order[static_cast<size_t>(i) - 1];
    return -1;
}

int32_t Room_Add() {
    const size_t index = g_Names.size();
    auto room = std::make_unique<CRoom>();
    room->CreateEmptyRecord();
    AppendRoom(std::move(room), NewRoomName(index));
    return static_cast<int32_t>(index);
}

int32_t Room_Duplicate(int32_t source) {
    CRoom* from = Room_Data(source);
    if (!from) return -1;
    const size_t index = g_Rooms.size();
    auto room = std::make_unique<CRoom>();
    room->ownsRecord = true;
    room->CopyFrom(from, false, false);
    AppendRoom(std::move(room), NewRoomName(index));
    return static_cast<int32_t>(index);
}

bool Room_Assign(int32_t destination, int32_t source) {
    CRoom* from = Room_Data(source);
    if (!from || !Room_Exists(destination)) return false;
    // The destination takes the source's definition only: live instances
    // made here would be registered under the ids that the next start of
    // the room creates again. Running copies share the definition through
    // its own count, so the room that was in the slot can go.
    auto room = std::make_unique<CRoom>();
    room->CopyFrom(from, false, false);
    room->SetName(g_Names[static_cast<size_t>(destination)].c_str());
    g_Rooms[static_cast<size_t>(destination)] = std::move(room);
    return true;
}

void Room_SetLastInstanceId(int32_t value) { g_LastInstanceId = value; }

void Room_SetLastTileId(int32_t value) { g_LastTileId = value; }

int32_t Room_LastInstanceId() { return g_LastInstanceId; }

int32_t Room_LastTileId() { return g_LastTileId; }

int32_t Room_NextInstanceId() { return ++g_LastInstanceId; }

int32_t Room_NextTileId() { return ++g_LastTileId; }
