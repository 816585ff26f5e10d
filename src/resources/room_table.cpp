// The room table, the room names, the room order and the id counters.
#include "resources/room.h"

#include <cstdio>
#include <cstring>

#include "resources/game_header.h"
#include "resources/loader_services.h"

namespace {

// The rooms by index with their names, and the last ids given to instances
// and tiles. Reset() at shut-down (Room_FreeAll) leaves the state of
// process start; a load empties the table only, as the game file's header
// may have set the counters already.
struct RoomTable {
    std::vector<std::unique_ptr<CRoom>> rooms;
    std::vector<std::string> names;
    std::vector<bool> hasName;
    int32_t lastInstanceId = 100000;
    int32_t lastTileId = 10000000;

    void Reset() { *this = RoomTable{}; }
};
RoomTable g_RoomTable;

std::string NewRoomName(size_t index) {
    char text[128];
    std::snprintf(text, sizeof text, "__newroom%zu", index);
    return text;
}

void AppendRoom(std::unique_ptr<CRoom> room, std::string name) {
    room->SetName(name.c_str());
    g_RoomTable.rooms.push_back(std::move(room));
    g_RoomTable.names.push_back(std::move(name));
    g_RoomTable.hasName.push_back(true);
}

}  // namespace

void Room_Init() {
    Room_Order().clear();
    g_RoomTable.names.clear();
    g_RoomTable.hasName.clear();
    g_RoomTable.rooms.clear();
}

bool Room_Load(const ChunkView& chunk) {
    std::vector<uint32_t> records;
    if (!ReadRecordTable(chunk, 92, records)) return false;
    g_RoomTable.rooms.clear();
    g_RoomTable.names.assign(records.size(), std::string());
    g_RoomTable.hasName.assign(records.size(), false);
    g_RoomTable.rooms.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i] == 0) continue;
        auto room = std::make_unique<CRoom>();
        if (!room->LoadFromChunk(records[i])) return false;
        g_RoomTable.names[i] = room->name;
        g_RoomTable.hasName[i] = true;
        g_RoomTable.rooms[i] = std::move(room);
    }
    return true;
}

bool Room_Prepare() {
    for (auto& room : g_RoomTable.rooms)
        if (room) room->ResolveCode();
    return true;
}

void Room_FreeAll() {
    Room_Order().clear();
    g_RoomTable.Reset();
    // Instances destroyed in the last frame of a run went with their rooms,
    // uncounted by any removal pass.
    Room_DestroyedInstanceCount() = 0;
}

int32_t Room_CountActive() {
    int32_t n = 0;
    for (const auto& r : g_RoomTable.rooms) n += r != nullptr;
    return n;
}

CRoom* Room_Data(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(g_RoomTable.rooms.size())) return nullptr;
    return g_RoomTable.rooms[static_cast<size_t>(index)].get();
}

bool Room_Exists(int32_t index) { return Room_Data(index) != nullptr; }

const char* Room_GetName(int32_t index) {
    if (!Room_Exists(index) || !g_RoomTable.hasName[static_cast<size_t>(index)]) return "<undefined>";
    return g_RoomTable.names[static_cast<size_t>(index)].c_str();
}

int32_t Room_FindByName(const char* name) {
    if (!name) return -1;
    for (size_t i = 0; i < g_RoomTable.rooms.size(); ++i)
        if (g_RoomTable.rooms[i] && g_RoomTable.hasName[i] && g_RoomTable.names[i] == name)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t Room_Count() { return static_cast<int32_t>(g_RoomTable.rooms.size()); }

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
    const size_t index = g_RoomTable.names.size();
    auto room = std::make_unique<CRoom>();
    room->CreateEmptyRecord();
    AppendRoom(std::move(room), NewRoomName(index));
    return static_cast<int32_t>(index);
}

int32_t Room_Duplicate(int32_t source) {
    CRoom* from = Room_Data(source);
    if (!from) return -1;
    const size_t index = g_RoomTable.rooms.size();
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
    room->SetName(g_RoomTable.names[static_cast<size_t>(destination)].c_str());
    g_RoomTable.rooms[static_cast<size_t>(destination)] = std::move(room);
    return true;
}

void Room_SetLastInstanceId(int32_t value) { g_RoomTable.lastInstanceId = value; }

void Room_SetLastTileId(int32_t value) { g_RoomTable.lastTileId = value; }

int32_t Room_LastInstanceId() { return g_RoomTable.lastInstanceId; }

int32_t Room_LastTileId() { return g_RoomTable.lastTileId; }

int32_t Room_NextInstanceId() { return ++g_RoomTable.lastInstanceId; }

int32_t Room_NextTileId() { return ++g_RoomTable.lastTileId; }
