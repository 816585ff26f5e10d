// The skeleton block of a skeleton sprite record (extended layout, kind 2):
//   u32 format version S, u32 skeleton text length J, u32 atlas text length A,
//   S < 2:  u32 image length L, u32 width, u32 height, J + A text bytes, L image bytes;
//   S == 2: u32 image count T, J + A text bytes, T images of
//           {u32 width, u32 height, u32 length L, L bytes}.
// The texts are stored scrambled (skeleton_scramble.h); the reader gives them
// plain. Images are PNG files or "RAW " blocks and stay in the data file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/game_file.h"

struct SkeletonPageImage {
    int32_t width = 0, height = 0;
    const uint8_t* data = nullptr;  // inside the game file
    uint32_t size = 0;
};

struct SkeletonRecord {
    uint32_t version = 0;
    std::string json, atlas;
    std::vector<SkeletonPageImage> pages;
};

// Reads the block at [position, end) of the file. Every length and count is
// checked against the region before use; false with *error naming the
// fault. A version above 2 reads only the version and gives true: the caller
// treats it as a skeleton that did not load.
bool SkeletonRecord_Read(const FileImage& file, uint32_t position, uint32_t end, SkeletonRecord* out,
                         std::string* error);
