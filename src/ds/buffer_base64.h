#pragma once
// Base64 with the standard alphabet and "=" padding, no line breaks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::string Base64_EncodeBytes(const uint8_t* data, size_t length);
// Decodes up to the first '=' or character outside the alphabet; a last group
// of one character carries no byte and is dropped.
std::vector<uint8_t> Base64_DecodeText(const char* text);
