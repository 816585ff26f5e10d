// Colour quantisation for GIF capture: the floating-point NeuQuant network
// of 256 neurons, three of them reserved (black, white and the background,
// which is the first sampled pixel). It learns a palette from a sample of an
// image's pixels and maps colours to palette positions through an index
// sorted by green.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class NeuQuantizer {
  public:
    static constexpr int kNetSize = 256;
    static constexpr int kMinPixels = 503;

    // Fails (with the fatal message the capture reports) for a sample factor
    // outside 1..30 or fewer than kMinPixels pixels. Pixels are 32-bit, bytes
    // red, green, blue, alpha.
    static std::optional<NeuQuantizer> Make(std::vector<uint32_t> pixels, int sampleFactor, std::string& error);

    // Learns, rounds the network and builds the green index.
    void Run();
    // Palette entry i (valid after Run): red, green, blue.
    std::array<uint8_t, 3> Colour(int i) const;
    // The palette position nearest to the colour (valid after Run).
    int Search(int blue, int green, int red) const;

  private:
    NeuQuantizer(std::vector<uint32_t> pixels, int sampleFactor);
    void Learn();
    void Fix();
    void BuildIndex();
    int Contest(double b, double g, double r);
    void AlterSingle(double alpha, int i, double b, double g, double r);
    void AlterNeighbours(double alpha, int rad, int i, double b, double g, double r);

    std::vector<uint32_t> pixels_;
    int sampleFactor_;
    std::array<std::array<double, 3>, kNetSize> network_{};  // blue, green, red
    std::array<std::array<int, 4>, kNetSize> fixed_{};       // blue, green, red, neuron number
    std::array<double, kNetSize> frequency_{};
    std::array<double, kNetSize> bias_{};
    std::array<int, 256> greenIndex_{};
};
