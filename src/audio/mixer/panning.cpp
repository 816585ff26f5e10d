// Speaker slots and the panning table of an output device.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "audio/mixer/devices.h"
#include "platform/console.h"

namespace {
// Builds a table that turns a direction around the listener into speaker gains. InitPanning picks
// the default layout for the device format, lets ParseSpeakerLayout move speakers and sort them by
// angle, and then has BuildPanningTable fill one row of channel gains per table position. The
// speaker angles and channels travel as two parallel arrays that must stay paired and in ascending
// order from the parser to the table builder. Finally the device gets its slot count and the
// channel each output slot carries.
constexpr float kPanningPi = 3.14159265358979f;

// The first speakers entries of channel and degrees are pairs, listed by ascending angle with 0
// ahead and positive to the right. That order matters because the table builder interpolates
// between neighbours.
struct Layout {
    int32_t slots;
    int32_t speakers;  // panned speakers (the low-frequency channel excluded)
    int32_t channel[8];
    float degrees[8];
    // Read only when slots differs from speakers; otherwise the sorted speaker order serves as the
    // slot order.
    int32_t finalOrder[8];
};

// Panned speakers in table order with default angles, and the final slot order.
constexpr Layout kStereo{2, 2, {kFrontLeft, kFrontRight}, {-90, 90}, {kFrontLeft, kFrontRight}};
constexpr Layout kQuad{4,
                       4,
                       {kBackLeft, kFrontLeft, kFrontRight, kBackRight},
                       {-135, -45, 45, 135},
                       {kBackLeft, kFrontLeft, kFrontRight, kBackRight}};
constexpr Layout k51{6,
                     5,
                     {kBackLeft, kFrontLeft, kFrontCenter, kFrontRight, kBackRight},
                     {-110, -30, 0, 30, 110},
                     {kFrontLeft, kFrontRight, kFrontCenter, kLowFrequency, kBackLeft, kBackRight}};
constexpr Layout k61{7,
                     6,
                     {kSideLeft, kFrontLeft, kFrontCenter, kFrontRight, kSideRight, kBackCenter},
                     {-90, -30, 0, 30, 90, 180},
                     {kFrontLeft, kFrontRight, kFrontCenter, kLowFrequency, kSideLeft, kSideRight, kBackCenter}};
constexpr Layout k71{
    8,
    7,
    {kBackLeft, kSideLeft, kFrontLeft, kFrontCenter, kFrontRight, kSideRight, kBackRight},
    {-150, -90, -30, 0, 30, 90, 150},
    {kFrontLeft, kFrontRight, kFrontCenter, kLowFrequency, kSideLeft, kSideRight, kBackLeft, kBackRight}};

const Layout* LayoutOf(uint32_t format) {
    switch (format) {
        case AL_FORMAT_STEREO8:
        case AL_FORMAT_STEREO16:
        case AL_FORMAT_STEREO_FLOAT32:
            return &kStereo;
        case AL_FORMAT_QUAD8:
        case AL_FORMAT_QUAD16:
        case AL_FORMAT_QUAD32:
            return &kQuad;
        case AL_FORMAT_51CHN8:
        case AL_FORMAT_51CHN16:
        case AL_FORMAT_51CHN32:
            return &k51;
        case AL_FORMAT_61CHN8:
        case AL_FORMAT_61CHN16:
        case AL_FORMAT_61CHN32:
            return &k61;
        case AL_FORMAT_71CHN8:
        case AL_FORMAT_71CHN16:
        case AL_FORMAT_71CHN32:
            return &k71;
        default:
            return nullptr;
    }
}

bool IsMono(uint32_t format) {
    return format == AL_FORMAT_MONO8 || format == AL_FORMAT_MONO16 || format == AL_FORMAT_MONO_FLOAT32;
}

// Matches the short or long name exactly, case included, and gives -1 for anything else. The
// low-frequency channel has no name here because it has no angle to move.
int32_t ChannelOfName(const std::string& name) {
    static const struct {
        const char* shortName;
        const char* longName;
        int32_t channel;
    } kNames[] = {{"fl", "front-left", kFrontLeft},     {"fr", "front-right", kFrontRight},
                  {"fc", "front-center", kFrontCenter}, {"bl", "back-left", kBackLeft},
                  {"br", "back-right", kBackRight},     {"bc", "back-center", kBackCenter},
                  {"sl", "side-left", kSideLeft},       {"sr", "side-right", kSideRight}};
    for (const auto& n : kNames)
        if (name == n.shortName || name == n.longName) return n.channel;
    return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

// Returns the caller's own defaultValue pointer whatever the names are, so the result lives only
// as long as that argument.
const char* ConfigGetString(const char*, const char*, const char* defaultValue) { return defaultValue; }

// Maps 0..511 to radians in -pi..pi, a quarter turn per 128 positions. Position 64 gives
// atan(64/64), 45 degrees; 192 gives 45 + 90 = 135; 320 gives 45 - 180 = -135. Within each quarter
// the divisor is at least 1, but position 512 would divide by zero.
float PanPositionToAngle(int32_t p) {
    const auto f = static_cast<float>(p);
    if (p < 128) return std::atan(f / (128.0f - f));
    if (p < 256) return std::atan((f - 128.0f) / (256.0f - f)) + kPanningPi / 2;
    if (p < 384) return std::atan((f - 256.0f) / (384.0f - f)) - kPanningPi;
    return std::atan((f - 384.0f) / (512.0f - f)) - kPanningPi / 2;
}

// Reads entries such as "fl=-45, fr=45" in whole degrees and overwrites the angles of the matching
// channels, then sorts. Null or empty text returns before the sort, so the arrays passed in must
// already be ascending.
void ParseSpeakerLayoutText(const char* key, const char* text, float* angles, int32_t* channels, int32_t n) {
    if (text == nullptr) return;
    const std::string layout(text, strnlen(text, 255));
    if (layout.empty()) return;
    std::size_t at = 0;
    while (at < layout.size()) {
        std::size_t end = layout.find(',', at);
        if (end == std::string::npos) end = layout.size();
        const std::string entry = layout.substr(at, end - at);
        // Stepping over the separators here, before any continue below, guarantees progress even
        // when an entry is dropped.
        at = end;
        while (at < layout.size() && (layout[at] == ',' || IsSpace(layout[at]))) ++at;
        const std::size_t eq = entry.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        std::string name = entry.substr(0, eq);
        while (!name.empty() && IsSpace(name.back())) name.pop_back();
        std::size_t v = eq + 1;
        while (v < entry.size() && IsSpace(entry[v])) ++v;
        const int32_t channel = ChannelOfName(name);
        if (channel < 0) {
            DebugConsole().Output("Unknown speaker for %s: \"%s\"\n", key, name.c_str());
            continue;
        }
        const long value = std::strtol(entry.c_str() + v, nullptr, 10);
        // A known speaker that this layout doesn't have matches no entry and is ignored without a
        // message.
        for (int32_t i = 0; i < n; ++i) {
            if (channels[i] != channel) continue;
            // Degrees become radians here; a value out of range leaves the earlier angle in place.
            if (value >= -180 && value <= 180)
                angles[i] = static_cast<float>(value) * kPanningPi / 180.0f;
            else
                DebugConsole().Output("Invalid angle for speaker \"%s\": %ld\n", name.c_str(), value);
            break;
        }
    }
    // Selection sort by angle; equal angles keep their order.
    for (int32_t i = 0; i < n; ++i) {
        int32_t least = i;
        for (int32_t j = i + 1; j < n; ++j)
            if (angles[j] < angles[least]) least = j;
        // Both arrays swap together, or an angle would end up with another speaker's channel.
        if (least != i) {
            std::swap(angles[i], angles[least]);
            std::swap(channels[i], channels[least]);
        }
    }
}

void ParseSpeakerLayout(const char* key, float* angles, int32_t* channels, int32_t n) {
    ParseSpeakerLayoutText(key, ConfigGetString(nullptr, key, ""), angles, channels, n);
}

// Needs angles in ascending radians. Each position is shared by the two speakers around it with
// cosine and sine gains, whose squares add up to 1, so the power stays even as a sound moves. With
// stereo at -90 and 90, straight ahead gives alpha = 45 degrees and about 0.707 on both sides.
void BuildPanningTable(ALCdevice_struct* device, const float* angles, const int32_t* channels, int32_t n) {
    for (int32_t pos = 0; pos < kPanPositions; ++pos) {
        float* gains = device->panning[pos];
        std::fill(gains, gains + kMaxChannels, 0.0f);
        // A pair is needed to pan between; with fewer speakers the row stays silent.
        if (n < 2) continue;
        float theta = PanPositionToAngle(pos);
        bool placed = false;
        for (int32_t s = 0; s + 1 < n; ++s) {
            // The half-open range puts a direction exactly on a speaker into one pair only, and
            // two speakers at the same angle form an empty range, so the division below never sees
            // a zero width here.
            if (angles[s] <= theta && theta < angles[s + 1]) {
                const float alpha = (theta - angles[s]) * (kPanningPi / 2) / (angles[s + 1] - angles[s]);
                gains[channels[s]] = std::cos(alpha);
                gains[channels[s + 1]] = std::sin(alpha);
                placed = true;
                break;
            }
        }
        if (placed) continue;
        // What is left lies in the gap behind, from the last speaker round to the first. Adding a
        // full turn makes that gap continuous: in stereo, -135 becomes 225, alpha is (225 - 90) *
        // 90 / 180 = 67.5 degrees, and left gets about 0.92 against 0.38 on the right.
        if (theta < angles[0]) theta += 2 * kPanningPi;
        const float alpha = (theta - angles[n - 1]) * (kPanningPi / 2) / (angles[0] + 2 * kPanningPi - angles[n - 1]);
        gains[channels[n - 1]] = std::cos(alpha);
        gains[channels[0]] = std::sin(alpha);
    }
}

void InitPanning(ALCdevice_struct* device) {
    if (device == nullptr) return;
    // Mono has no direction to show, so every position sends full gain to the front center
    // channel.
    if (IsMono(device->format)) {
        device->slotCount = 1;
        device->speakerChannel[0] = kFrontCenter;
        for (auto& row : device->panning) {
            std::fill(row, row + kMaxChannels, 0.0f);
            row[kFrontCenter] = 1.0f;
        }
        return;
    }
    const Layout* layout = LayoutOf(device->format);
    if (layout == nullptr) {
        // Unknown layouts keep their slots and pan through the ambient part only.
        for (auto& row : device->panning) std::fill(row, row + kMaxChannels, 0.0f);
        return;
    }
    // Working copies, since the layouts are constant and the parser edits and reorders what it is
    // given.
    float angles[8];
    int32_t channels[8];
    const int32_t n = layout->speakers;
    for (int32_t i = 0; i < n; ++i) {
        angles[i] = layout->degrees[i] * kPanningPi / 180.0f;
        channels[i] = layout->channel[i];
    }
    ParseSpeakerLayout("layout", angles, channels, n);
    BuildPanningTable(device, angles, channels, n);
    device->slotCount = layout->slots;
    for (int32_t i = 0; i < kMaxChannels; ++i) device->speakerChannel[i] = 0;
    // Stereo and quad keep the panned order as their slot order; the
    // surround layouts take their fixed order with the low-frequency slot.
    if (layout->slots == layout->speakers) {
        // These are the sorted channels, so a layout text that moves one speaker past another
        // changes the slot order too.
        for (int32_t i = 0; i < n; ++i) device->speakerChannel[i] = channels[i];
    } else {
        for (int32_t i = 0; i < layout->slots; ++i) device->speakerChannel[i] = layout->finalOrder[i];
    }
}
