// The model text format: a version line "100", the command count, then one
// line per command: the kind and its ten values. Numbers are written and
// read in the C locale whatever the process locale is. Lines may end in
// "\n", "\r\n" or NUL (the buffer form writes each line with its NUL), and
// empty lines are skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One model command: a kind and ten 32-bit values, floats except the integer
// fields of its kind, which hold the integer itself.
struct ModelCommand {
    int32_t kind = 0;
    uint32_t values[10] = {};

    float Float(int i) const;
    int32_t Int(int i) const;
    void SetFloat(int i, float f);
    void SetInt(int i, int32_t n);
};

// Whether value i of a command of that kind is an integer field (the colours
// of kinds 3, 5, 7, 9; closed and steps of 11 and 12; steps of 13).
bool ModelCommand_IsIntegerField(int32_t kind, int i);

// The file form: kind, then each value as " %10.4f", lines ended by "\n".
std::string ModelText_WriteFile(const std::vector<ModelCommand>& commands);
// The buffer form: "%d %.4f ... %.4f\n" lines, each followed by a NUL byte.
std::string ModelText_WriteBuffer(const std::vector<ModelCommand>& commands);

// The next line from *position: bytes 13, 10 and 0 before it are skipped,
// and it ends before the next of them or at the end of the data. Nullopt
// when the data ends first.
std::optional<std::string_view> Model3D_ReadLine(std::string_view data, size_t* position);

// The commands of the data; nullopt when the first line is not exactly
// "100". A line with fewer numbers leaves the missing values 0 (a line
// without a kind gives a command that draws nothing), and data that ends
// early gives the commands read so far.
std::optional<std::vector<ModelCommand>> ModelText_Read(std::string_view data);
