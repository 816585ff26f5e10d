// Achievements: posts wait in a pending list that survives restarts through
// the cache file "<prefix>achievementcache.dat" in the save area (records
// {u32 kind, name with its zero byte, u32 value}, back to back). The
// platform's achievement service is never available here, so the list is
// loaded at start and saved unchanged at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PendingPost {
    int32_t kind = 0;  // 1 with its value; 2 and 3 name only
    std::string name;
    int32_t value = 0;
};

// Empties the list, loads the cache and marks the service unavailable.
void Achievements_Init();
void Achievements_AddPending(int32_t kind, const char* name, int32_t value);
void Achievements_LoadCache();
void Achievements_SaveCache();
void Achievements_SetAvailable(bool available);
bool Achievements_IsAvailable();
// The per-frame service (run by the per-frame platform hook).
void Achievements_Update();
// The cache file's name in the save area.
std::string Achievements_CacheName();
// Records of a cache image, read up to its size.
std::vector<PendingPost> Achievements_ParseCache(const uint8_t* data, size_t size);
std::vector<uint8_t> Achievements_EncodeCache(const std::vector<PendingPost>& posts);
