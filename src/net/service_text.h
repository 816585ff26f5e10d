// Text helpers of the platform-service family.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A UTF-8 text as UTF-16 code units, two bytes each, low byte first (one to
// three bytes a character).
std::vector<uint8_t> Service_Utf16Bytes(const char* text);
// 32 and 40 lower-case hexadecimal digits.
std::string Service_Md5Hex(const void* data, size_t size);
std::string Service_Sha1Hex(const void* data, size_t size);
// The URL with every '\' turned into '/' and one '/' removed from every "//"
// at the very start or not after a ':'.
std::string Url_Normalise(const std::string& url);
// A file URL for a full path: "file://" and the path with its '\' turned
// into '/', doubled slashes collapsed and every byte other than letters,
// digits, "-._~" and '/' percent-encoded ("file:///home/a%20b.txt"). At most
// 1,024 characters, never ending inside an escape.
std::string Url_FileUrl(const std::string& path);
// Whether the platform part may start the browser with this URL: only
// http, https and mailto URLs are handed on.
bool Url_SchemeAllowed(const std::string& url);
