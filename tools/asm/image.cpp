#include "image.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace dasm {

Image Image::crop(int x, int y, int w, int h) const {
    Image out;
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    for (int row = 0; row < h; ++row)
        std::memcpy(&out.rgba[static_cast<size_t>(row) * w * 4], &rgba[(static_cast<size_t>(y + row) * width + x) * 4],
                    static_cast<size_t>(w) * 4);
    return out;
}

void Image::blit(const Image& src, int x, int y) {
    for (int row = 0; row < src.height; ++row)
        std::memcpy(&rgba[(static_cast<size_t>(y + row) * width + x) * 4],
                    &src.rgba[static_cast<size_t>(row) * src.width * 4], static_cast<size_t>(src.width) * 4);
}

Image SolidImage(int width, int height, uint32_t argb) {
    Image img;
    img.width = width;
    img.height = height;
    img.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = static_cast<uint8_t>(argb >> 16);
        img.rgba[i + 1] = static_cast<uint8_t>(argb >> 8);
        img.rgba[i + 2] = static_cast<uint8_t>(argb);
        img.rgba[i + 3] = static_cast<uint8_t>(argb >> 24);
    }
    return img;
}

bool ReadPng(const std::string& path, Image& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        png_image_free(&image);
        error = "image size outside 1..16384";
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

std::vector<uint8_t> EncodePng(const Image& img) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(img.width);
    image.height = static_cast<png_uint_32>(img.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, img.rgba.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, img.rgba.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

}  // namespace dasm
