// Colour arithmetic of the drawing built-ins.
//
// Colour value: red in bits 0-7, green 8-15, blue 16-23.
// Three-byte record: byte 0 blue, byte 1 green, byte 2 red.
// HSV triple: h, s, v each on 0..255 (hue 0..255 stands for 0..360 degrees).
#pragma once

#include <cstdint>

struct ColourRgbBytes {
    std::uint8_t bytes[3];  // blue, green, red
};

struct ColourHsv {
    float h;
    float s;
    float v;
};

ColourRgbBytes* Colour_MakeRgbBytes(ColourRgbBytes* record, int red, int green, int blue);
std::uint32_t Colour_FromRgbBytes(const ColourRgbBytes* record);
ColourHsv* Colour_MakeHsv(ColourHsv* triple, float h, float s, float v);
ColourRgbBytes* Colour_HsvToRgbBytes(ColourRgbBytes* record, const ColourHsv* triple);
std::uint32_t Colour_HsvToColour(const ColourHsv* triple);
// rgb holds red in bits 16-23, green 8-15, blue 0-7.
ColourHsv* Colour_RgbToHsv(ColourHsv* triple, std::uint32_t rgb);
ColourHsv* Colour_GetHsv(ColourHsv* triple, std::uint32_t colour);
std::uint32_t Colour_Merge(std::uint32_t a, std::uint32_t b, float t);
