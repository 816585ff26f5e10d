// RGBA images for sprites and backgrounds: PNG files in, texture pages out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dasm {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // row-major, 4 bytes per pixel (r, g, b, a)

    uint8_t alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
    Image crop(int x, int y, int w, int h) const;
    void blit(const Image& src, int x, int y);
};

// Reads a PNG file as RGBA; false with a reason on failure.
bool ReadPng(const std::string& path, Image& out, std::string& error);
// Encodes an image as PNG file bytes.
std::vector<uint8_t> EncodePng(const Image& image);
// A width x height image of one colour given as 0xAARRGGBB.
Image SolidImage(int width, int height, uint32_t argb);

}  // namespace dasm
