/*
 * Reduces an image's pixels to a palette by training a network of colours on a sample of them,
 * then finds the nearest palette entry for a colour. Make checks the input; Run then trains the
 * network, rounds it and sorts it by green. Colour and Search read that sorted table, so they need
 * Run first, and their indices agree. Components are stored blue, green, red.
 */
#include "graphics/image/neuquant.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Entries below this hold black, white and the first sampled pixel; they neither compete in
// Contest nor move in training.
constexpr int kReserved = 3;
constexpr int kCycles = 100;
constexpr int kRadiusBiasShift = 6;
constexpr int kInitialRadius = 32 << kRadiusBiasShift;
constexpr int kRadiusDecrement = 30;
constexpr int kInitialAlpha = 1 << 10;
constexpr double kGamma = 1024.0;
constexpr double kBeta = 1.0 / 1024.0;
constexpr double kBetaGamma = kBeta * kGamma;
constexpr double kFarthest = 3.4028234663852886e38;  // the largest float

// A radius of 1 would reach no neighbour in AlterNeighbours, so it counts as 0: 2048 gives 32, 127
// gives 0.
int RadiusOf(int radius) {
    const int rad = radius >> kRadiusBiasShift;
    return rad <= 1 ? 0 : rad;
}

// Bytes of a pixel as the surface read-back stores them: red, green, blue.
void Components(uint32_t pixel, double& b, double& g, double& r) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&pixel);
    r = bytes[0];
    g = bytes[1];
    b = bytes[2];
}

}  // namespace

std::optional<NeuQuantizer> NeuQuantizer::Make(std::vector<uint32_t> pixels, int sampleFactor, std::string& error) {
    // The factor divides the pixel count in Learn, so zero must not get through.
    if (sampleFactor < 1 || sampleFactor > 30) {
        error = "Sample must be 1..30";
        return std::nullopt;
    }
    if (pixels.size() < static_cast<size_t>(kMinPixels)) {
        error = "Gif too small";
        return std::nullopt;
    }
    return NeuQuantizer(std::move(pixels), sampleFactor);
}

NeuQuantizer::NeuQuantizer(std::vector<uint32_t> pixels, int sampleFactor)
    : pixels_(std::move(pixels)), sampleFactor_(sampleFactor) {
    network_[0] = {0, 0, 0};
    network_[1] = {255, 255, 255};
    network_[2] = {0, 0, 0};
    for (int i = kReserved; i < kNetSize; ++i) {
        const double v = (i - kReserved) * 255.0 / (kNetSize - kReserved);
        network_[i] = {v, v, v};
    }
    frequency_.fill(1.0 / kNetSize);
    bias_.fill(0.0);
}

void NeuQuantizer::Run() {
    Learn();
    Fix();
    BuildIndex();
}

std::array<uint8_t, 3> NeuQuantizer::Colour(int i) const {
    const auto& n = fixed_[static_cast<size_t>(i)];
    return {static_cast<uint8_t>(n[2]), static_cast<uint8_t>(n[1]), static_cast<uint8_t>(n[0])};
}

// Returns the entry to train, which need not be the nearest. Each competing entry gains bias in
// step with its frequency, and the nearest one pays 1 of bias, so entries that seldom win look
// closer and get their turn. Ties go to the lower index.
int NeuQuantizer::Contest(double b, double g, double r) {
    double bestDistance = kFarthest;
    double bestBiasDistance = kFarthest;
    int best = kReserved;
    int bestBiased = kReserved;
    for (int i = kReserved; i < kNetSize; ++i) {
        const auto& n = network_[static_cast<size_t>(i)];
        const double distance = std::fabs(n[0] - b) + std::fabs(n[1] - g) + std::fabs(n[2] - r);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
        const double biased = distance - bias_[static_cast<size_t>(i)];
        if (biased < bestBiasDistance) {
            bestBiasDistance = biased;
            bestBiased = i;
        }
        frequency_[static_cast<size_t>(i)] -= kBeta * frequency_[static_cast<size_t>(i)];
        bias_[static_cast<size_t>(i)] += kBetaGamma * frequency_[static_cast<size_t>(i)];
    }
    frequency_[static_cast<size_t>(best)] += kBeta;
    bias_[static_cast<size_t>(best)] -= kBetaGamma;
    return bestBiased;
}

void NeuQuantizer::AlterSingle(double alpha, int i, double b, double g, double r) {
    auto& n = network_[static_cast<size_t>(i)];
    n[0] -= (n[0] - b) * alpha;
    n[1] -= (n[1] - g) * alpha;
    n[2] -= (n[2] - r) * alpha;
}

// Both bounds are exclusive: low never falls under 2, which keeps the reserved entries still. The
// pull fades with the square of m: with rad 32 the first pair moves by the full alpha, the pair at
// m = 16 by 768 / 1024 = 0.75 of it.
void NeuQuantizer::AlterNeighbours(double alpha, int rad, int i, double b, double g, double r) {
    const int low = std::max(i - rad, kReserved - 1);
    const int high = std::min(i + rad, kNetSize);
    const double radSquared = static_cast<double>(rad) * rad;
    int up = i + 1;
    int down = i - 1;
    for (int m = 0; up < high || down > low; ++m) {
        const double a = alpha * (radSquared - static_cast<double>(m) * m) / radSquared;
        if (up < high) AlterSingle(a, up++, b, g, r);
        if (down > low) AlterSingle(a, down--, b, g, r);
    }
}

void NeuQuantizer::Learn() {
    const int count = static_cast<int>(pixels_.size());
    const int samplePixels = count / sampleFactor_;
    // At least 1, as it is a divisor below.
    const int delta = std::max(samplePixels / kCycles, 1);
    const int alphaDecrement = 30 + (sampleFactor_ - 1) / 3;
    int alpha = kInitialAlpha;
    int radius = kInitialRadius;
    int rad = RadiusOf(radius);
    // A prime step that does not divide the pixel count visits every pixel before repeating. For
    // 998 pixels 499 divides the count, so 491 is taken.
    int step = 499;
    if (count % 499 == 0) {
        step = 491;
        if (count % 491 == 0) {
            step = 487;
            if (count % 487 == 0) step = 503;
        }
    }
    int position = 0;
    for (int i = 0; i < samplePixels;) {
        double b = 0, g = 0, r = 0;
        Components(pixels_[static_cast<size_t>(position)], b, g, r);
        // Reserved before the match below, so the first pixel trains nothing.
        if (i == 0) network_[2] = {b, g, r};
        int j = -1;
        for (int k = 0; k < kReserved; ++k) {
            const auto& n = network_[static_cast<size_t>(k)];
            if (n[0] == b && n[1] == g && n[2] == r) {
                j = k;
                break;
            }
        }
        if (j < 0) j = Contest(b, g, r);
        if (j >= kReserved) {
            const double a = alpha / static_cast<double>(kInitialAlpha);
            AlterSingle(a, j, b, g, r);
            if (rad > 0) AlterNeighbours(a, rad, j, b, g, r);
        }
        position = (position + step) % count;
        ++i;
        // With factor 1 the first decay takes alpha from 1024 to 990 and radius from 2048 to 1980,
        // so rad drops from 32 to 30.
        if (i % delta == 0) {
            alpha -= alpha / alphaDecrement;
            radius -= radius / kRadiusDecrement;
            rad = RadiusOf(radius);
        }
    }
}

void NeuQuantizer::Fix() {
    for (int i = 0; i < kNetSize; ++i) {
        for (int c = 0; c < 3; ++c) {
            const int v = static_cast<int>(network_[static_cast<size_t>(i)][static_cast<size_t>(c)] + 0.5);
            // BuildIndex uses green as an array index, so it must lie in 0..255.
            fixed_[static_cast<size_t>(i)][static_cast<size_t>(c)] = std::clamp(v, 0, 255);
        }
        fixed_[static_cast<size_t>(i)][3] = i;
    }
}

// Selection sort by green that fills greenIndex_ on the way: a green that occurs maps to the
// middle of its run, a missing one to the first entry with a higher green. If green 0 fills
// entries 0 to 9 and entry 10 has green 5, green 0 maps to 5 and greens 1 to 4 map to 10.
void NeuQuantizer::BuildIndex() {
    int previous = 0;
    int start = 0;
    for (int i = 0; i < kNetSize; ++i) {
        int smallest = i;
        int smallestGreen = fixed_[static_cast<size_t>(i)][1];
        for (int j = i + 1; j < kNetSize; ++j) {
            if (fixed_[static_cast<size_t>(j)][1] < smallestGreen) {
                smallest = j;
                smallestGreen = fixed_[static_cast<size_t>(j)][1];
            }
        }
        if (smallest != i) std::swap(fixed_[static_cast<size_t>(i)], fixed_[static_cast<size_t>(smallest)]);
        if (smallestGreen != previous) {
            greenIndex_[static_cast<size_t>(previous)] = (start + i) >> 1;
            for (int g = previous + 1; g < smallestGreen; ++g) greenIndex_[static_cast<size_t>(g)] = i;
            previous = smallestGreen;
            start = i;
        }
    }
    greenIndex_[static_cast<size_t>(previous)] = (start + kNetSize - 1) >> 1;
    for (int g = previous + 1; g < 256; ++g) greenIndex_[static_cast<size_t>(g)] = kNetSize - 1;
}

// Walks outwards from the indexed position, measuring the sum of absolute component differences.
// As entries are sorted by green, a side ends once its green difference alone reaches the best
// distance. The starting 1000 exceeds 765, the largest distance between colours with components in
// 0..255.
int NeuQuantizer::Search(int blue, int green, int red) const {
    int bestDistance = 1000;
    int best = -1;
    int up = greenIndex_[static_cast<size_t>(std::clamp(green, 0, 255))];
    int down = up - 1;
    while (up < kNetSize || down >= 0) {
        if (up < kNetSize) {
            const auto& n = fixed_[static_cast<size_t>(up)];
            int distance = n[1] - green;
            if (distance >= bestDistance) {
                up = kNetSize;
            } else {
                ++up;
                distance = std::abs(distance) + std::abs(n[0] - blue);
                if (distance < bestDistance) {
                    distance += std::abs(n[2] - red);
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = up - 1;
                    }
                }
            }
        }
        if (down >= 0) {
            const auto& n = fixed_[static_cast<size_t>(down)];
            int distance = green - n[1];
            if (distance >= bestDistance) {
                down = -1;
            } else {
                --down;
                distance = std::abs(distance) + std::abs(n[0] - blue);
                if (distance < bestDistance) {
                    distance += std::abs(n[2] - red);
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = down + 1;
                    }
                }
            }
        }
    }
    // No entry within 1000, possible only for components outside 0..255, gives entry 0.
    return std::max(best, 0);
}
