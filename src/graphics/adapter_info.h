// What the graphics layer tells about the device it draws with: the
// adapter description and the device handles the platform-information map
// reports.
//
// Main thread.
#pragma once

#include <cstdint>
#include <string>

struct AdapterDescription {
    // The driver's vendor and renderer names ("" while no device exists).
    std::string description;
    // The driver does not give these; they read 0.
    uint32_t vendorId = 0, deviceId = 0, subsysId = 0, revision = 0;
    uint64_t dedicatedVideoMemory = 0, dedicatedSystemMemory = 0, sharedSystemMemory = 0;
    // Stand-ins for the device and immediate-context handles: 1 while a
    // device exists, else 0. They are never memory addresses.
    uint64_t device = 0, context = 0;
};

AdapterDescription GR_GetAdapterDescription();
