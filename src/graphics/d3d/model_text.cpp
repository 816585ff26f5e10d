/*
 * Converts model commands to and from lines of text. Writing has one routine for both forms, which
 * differ in padding and line ending. Reading splits the data into lines, checks the version, then
 * scans a kind and up to ten values from each line, storing each as a float or an integer by the
 * same field table the writer uses. Only a wrong version makes reading fail; other damage gives
 * fewer commands or zero values.
 */
#include "graphics/d3d/model_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Pads on the left to width and never cuts: 1.5 with width 10 becomes four spaces and "1.5000".
// The largest float takes 39 digits before the point, so 64 characters are enough.
void AppendNumber(std::string& out, double value, int width) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
    const size_t length = ec == std::errc() ? static_cast<size_t>(end - text) : 0;
    if (static_cast<int>(length) < width) out.append(static_cast<size_t>(width) - length, ' ');
    out.append(text, length);
}

// Integer fields are written as decimals too, so a colour of 255 appears as "255.0000".
double ValueAsNumber(const ModelCommand& c, int i) {
    return ModelCommand_IsIntegerField(c.kind, i) ? static_cast<double>(c.Int(i)) : static_cast<double>(c.Float(i));
}

std::string Write(const std::vector<ModelCommand>& commands, bool bufferForm) {
    std::string out;
    const char* lineEnd = bufferForm ? "\n\0" : "\n";
    // The length is passed explicitly because an append that measured the string would stop at the
    // NUL and lose it.
    const size_t lineEndLength = bufferForm ? 2 : 1;
    out.append("100").append(lineEnd, lineEndLength);
    out.append(std::to_string(commands.size())).append(lineEnd, lineEndLength);
    for (const ModelCommand& c : commands) {
        out.append(std::to_string(c.kind));
        for (int i = 0; i < 10; ++i) {
            out.push_back(' ');
            AppendNumber(out, ValueAsNumber(c, i), bufferForm ? 0 : 10);
        }
        out.append(lineEnd, lineEndLength);
    }
    return out;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Scanner of one line with the conversions "%d" and "%f" read them.
class LineScanner {
  public:
    explicit LineScanner(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {}

    bool Int(int64_t* out) {
        SkipSpace();
        const char* start = p_;
        // from_chars does not accept a leading plus, which "%d" does, so it is stepped over. After
        // a failure the position stays at the start of the number.
        if (start < end_ && *start == '+') ++start;
        const auto [next, ec] = std::from_chars(start, end_, *out);
        if (ec != std::errc()) return false;
        p_ = next;
        return true;
    }

    bool Float(float* out) {
        SkipSpace();
        const char* start = p_;
        if (start < end_ && *start == '+') ++start;
        const auto [next, ec] = std::from_chars(start, end_, *out, std::chars_format::general);
        if (ec == std::errc::result_out_of_range) {
            // The conversion saturates as the C library's does.
            *out = (start < end_ && *start == '-') ? -HUGE_VALF : HUGE_VALF;
        } else if (ec != std::errc()) {
            return false;
        }
        p_ = next;
        return true;
    }

  private:
    void SkipSpace() {
        while (p_ < end_ && IsSpace(*p_)) ++p_;
    }
    const char* p_;
    const char* end_;
};

int32_t TruncateToInt(float f) {
    // Only NaN differs from itself. The next bound rounds to 2147483648 as a float, so the final
    // cast sees only values that fit; it drops the fraction, taking -2.7 to -2.
    if (!(f == f)) return 0;
    if (f >= 2147483647.0f) return INT32_MAX;
    if (f <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(f);
}

}  // namespace

float ModelCommand::Float(int i) const {
    float f;
    // Copies the bits, with no numeric conversion: reading an integer field this way gives an
    // unrelated float.
    std::memcpy(&f, &values[i], sizeof f);
    return f;
}
int32_t ModelCommand::Int(int i) const { return static_cast<int32_t>(values[i]); }
void ModelCommand::SetFloat(int i, float f) { std::memcpy(&values[i], &f, sizeof f); }
void ModelCommand::SetInt(int i, int32_t n) { values[i] = static_cast<uint32_t>(n); }

bool ModelCommand_IsIntegerField(int32_t kind, int i) {
    switch (kind) {
        case 3:
            return i == 3;
        case 5:
            return i == 5;
        case 7:
            return i == 6;
        case 9:
            return i == 8;
        case 11:
        case 12:
            return i == 8 || i == 9;
        case 13:
            return i == 8;
        default:
            return false;
    }
}

std::string ModelText_WriteFile(const std::vector<ModelCommand>& commands) { return Write(commands, false); }
std::string ModelText_WriteBuffer(const std::vector<ModelCommand>& commands) { return Write(commands, true); }

// The terminator stays unread until the next call, which skips it. In "100\r\n2\n" the first call
// gives "100" and leaves position 3, the second skips both bytes, gives "2" and leaves 6. The view
// points into data and lives no longer than it.
std::optional<std::string_view> Model3D_ReadLine(std::string_view data, size_t* position) {
    size_t p = *position;
    while (p < data.size() && (data[p] == 13 || data[p] == 10 || data[p] == 0)) ++p;
    if (p >= data.size()) {
        *position = p;
        return std::nullopt;
    }
    const size_t start = p;
    while (p < data.size() && data[p] != 13 && data[p] != 10 && data[p] != 0) ++p;
    *position = p;
    return data.substr(start, p - start);
}

std::optional<std::vector<ModelCommand>> ModelText_Read(std::string_view data) {
    size_t position = 0;
    const std::optional<std::string_view> version = Model3D_ReadLine(data, &position);
    // The comparison is exact, so "100 " with a trailing space is refused.
    if (!version || *version != "100") return std::nullopt;
    int64_t count = 0;
    if (const std::optional<std::string_view> line = Model3D_ReadLine(data, &position)) {
        LineScanner scan(*line);
        // A missing or unreadable count means an empty model, not a failure.
        if (!scan.Int(&count)) count = 0;
    }
    if (count < 0) count = 0;
    // Every command line takes at least two bytes (a digit and its end), so
    // the count the data claims never sizes more than the data can hold.
    const int64_t room = static_cast<int64_t>(data.size() - position) / 2 + 1;
    std::vector<ModelCommand> commands;
    // With 40 bytes left, room is 21, so a claimed count of a billion reserves 21 entries. The
    // loop still runs to count but stops when the lines do.
    commands.reserve(static_cast<size_t>(count < room ? count : room));
    for (int64_t n = 0; n < count; ++n) {
        const std::optional<std::string_view> line = Model3D_ReadLine(data, &position);
        if (!line) break;
        LineScanner scan(*line);
        ModelCommand c;
        int64_t kind = 0;
        if (!scan.Int(&kind) || kind < INT32_MIN || kind > INT32_MAX) {
            // The bad line keeps its place as a command, so it uses up one of the count and later
            // lines are still read.
            c.kind = -1;
            commands.push_back(c);
            continue;
        }
        c.kind = static_cast<int32_t>(kind);
        for (int i = 0; i < 10; ++i) {
            float f = 0.0f;
            // The first unreadable number ends the line, and the values after it keep their
            // initial 0.
            if (!scan.Float(&f)) break;
            // Integers arrive through a float, which is exact up to 16777216 and so holds any
            // 24-bit colour.
            if (ModelCommand_IsIntegerField(c.kind, i))
                c.SetInt(i, TruncateToInt(f));
            else
                c.SetFloat(i, f);
        }
        commands.push_back(c);
    }
    return commands;
}
