#include "engine/png_codec.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/log.h"
#include "engine/regular_file.h"

namespace engine {
namespace {

// Stored without compression, a picture of the largest size takes a little over 4 bytes a pixel.
constexpr size_t kMaxFileBytes = kMaxPngPixels * 5;
constexpr size_t kProblemSize = 160;

// What libpng said: the error that stopped it, and the last warning before, which often says
// what the error does not ("Invalid IHDR data" after "Image width exceeds user limit").
struct Messages {
    char error[kProblemSize] = {};
    char warning[kProblemSize] = {};

    std::string problem() const {
        if (!error[0])
            return "not a readable PNG";
        return warning[0] ? format("%s (%s)", error, warning) : std::string(error);
    }
};

// libpng leaves a failing call by longjmp, which runs no destructors: what its calls and
// callbacks share is plain data, and the functions that call setjmp hold nothing else.
struct Decoding {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t at = 0;
    int width = 0;
    int height = 0;
    int passes = 1;
    int channels = 4;
    bool opaque = true;
    Messages messages;
};

struct Encoding {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string* out = nullptr;
    bool outOfMemory = false;
    Messages messages;
};

void keepError(png_structp png, png_const_charp message) {
    std::snprintf(static_cast<Messages*>(png_get_error_ptr(png))->error, kProblemSize, "%s",
                  message);
    png_longjmp(png, 1);
}

// Nothing here logs: a warning is kept in case an error follows, and forgotten otherwise.
void keepWarning(png_structp png, png_const_charp message) {
    std::snprintf(static_cast<Messages*>(png_get_error_ptr(png))->warning, kProblemSize, "%s",
                  message);
}

void readFromMemory(png_structp png, png_bytep out, size_t count) {
    auto& decoding = *static_cast<Decoding*>(png_get_io_ptr(png));
    if (decoding.size - decoding.at < count)
        png_error(png, "the file ends too soon");
    std::memcpy(out, decoding.data + decoding.at, count);
    decoding.at += count;
}

void writeToString(png_structp png, png_bytep bytes, size_t count) {
    auto& encoding = *static_cast<Encoding*>(png_get_io_ptr(png));
    try {
        encoding.out->append(reinterpret_cast<const char*>(bytes), count);
    } catch (const std::bad_alloc&) {
        encoding.outOfMemory = true;
    }
    // Outside the handler: longjmp out of one would skip the exception's clean-up.
    if (encoding.outOfMemory)
        png_error(png, "out of memory");
}

void flushNothing(png_structp) {}

// Reads the header and asks libpng for 8-bit RGB or RGBA rows, whatever the file holds.
bool readHeader(Decoding& decoding) {
    png_structp png = decoding.png;
    png_infop info = decoding.info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &decoding, readFromMemory);
    png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
    // Each chunk's checksum already guards every byte; zlib's second one over the pixel data
    // costs a tenth of a decode.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    const int colour = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    const bool keyed = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (keyed)
        png_set_tRNS_to_alpha(png);
    // The high byte, as the pictures were always read.
    if (depth == 16)
        png_set_strip_16(png);
    if ((colour & PNG_COLOR_MASK_COLOR) == 0)
        png_set_gray_to_rgb(png);
    decoding.passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    decoding.width = static_cast<int>(png_get_image_width(png, info));
    decoding.height = static_cast<int>(png_get_image_height(png, info));
    decoding.channels = png_get_channels(png, info);
    if ((decoding.channels != 3 && decoding.channels != 4) ||
        png_get_rowbytes(png, info) != static_cast<size_t>(decoding.width) * decoding.channels)
        png_error(png, "unexpected pixel size after conversion");
    return true;
}

// Where a pixel's red, green, blue and alpha go among its four bytes.
struct ByteOrder {
    size_t r, g, b, a;
};
constexpr ByteOrder kRgbaBytes{0, 1, 2, 3};
// ARGB words lie in memory as B, G, R, A on a little-endian machine, A, R, G, B on a big one.
constexpr ByteOrder kArgbBytes =
    std::endian::native == std::endian::little ? ByteOrder{2, 1, 0, 3} : ByteOrder{1, 2, 3, 0};

// Plain loops over bytes, which the compiler turns into vector code: several times faster than
// libpng's own filler and swaps.
template <ByteOrder order>
void packRgb(const uint8_t* from, uint8_t* to, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        to[i * 4 + order.r] = from[i * 3];
        to[i * 4 + order.g] = from[i * 3 + 1];
        to[i * 4 + order.b] = from[i * 3 + 2];
        to[i * 4 + order.a] = 255;
    }
}

// In place; false when some alpha is below 255.
template <ByteOrder order>
bool packRgba(uint8_t* row, size_t count) {
    uint8_t alphas = 255;
    for (size_t i = 0; i < count; ++i) {
        uint8_t* p = row + i * 4;
        const uint8_t r = p[0], g = p[1], b = p[2], a = p[3];
        alphas &= a;
        p[order.r] = r;
        p[order.g] = g;
        p[order.b] = b;
        p[order.a] = a;
    }
    return alphas == 255;
}

// Puts a row of RGB or RGBA pixels read into `from` at `to` (the same place for RGBA) in the
// layout asked for. False when some alpha is below 255.
bool packRow(const uint8_t* from, int channels, uint8_t* to, int width, PixelLayout layout) {
    const size_t count = static_cast<size_t>(width);
    const bool rgba = layout == PixelLayout::Rgba;
    if (channels == 3) {
        rgba ? packRgb<kRgbaBytes>(from, to, count) : packRgb<kArgbBytes>(from, to, count);
        return true;
    }
    return rgba ? packRgba<kRgbaBytes>(to, count) : packRgba<kArgbBytes>(to, count);
}

// Reads every pass of the picture and packs each row once its last pass is in. Rows with alpha
// go straight to their place in pixels; rows without go first to spare (a row, or the whole
// picture when it is interlaced, as each pass adds pixels to rows already read).
bool readRows(Decoding& decoding, uint8_t* pixels, uint8_t* spare, PixelLayout layout) {
    png_structp png = decoding.png;
    if (setjmp(png_jmpbuf(png)))
        return false;
    const size_t stride = static_cast<size_t>(decoding.width) * 4;
    const size_t spareStride =
        decoding.passes > 1 ? static_cast<size_t>(decoding.width) * decoding.channels : 0;
    for (int pass = 0; pass < decoding.passes; ++pass) {
        const bool last = pass == decoding.passes - 1;
        for (int y = 0; y < decoding.height; ++y) {
            uint8_t* row = pixels + static_cast<size_t>(y) * stride;
            uint8_t* read =
                decoding.channels == 4 ? row : spare + static_cast<size_t>(y) * spareStride;
            png_read_row(png, read, nullptr);
            if (last && !packRow(read, decoding.channels, row, decoding.width, layout))
                decoding.opaque = false;
        }
    }
    return true;
}

bool writeRows(Encoding& encoding, int width, int height, const uint8_t* rgba) {
    png_structp png = encoding.png;
    png_infop info = encoding.info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &encoding, writeToString, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgba + static_cast<size_t>(y) * stride);
    png_write_end(png, info);
    return true;
}

}  // namespace

DecodedPng decodePng(const std::string& path, PixelLayout layout) {
    std::string data;
    std::string problem;
    if (readRegularFile(path, kMaxFileBytes, data, problem) != FileReadStatus::Read) {
        DecodedPng failed;
        failed.problem = std::move(problem);
        return failed;
    }
    return decodePngData(data, layout);
}

DecodedPng decodePngData(std::string_view data, PixelLayout layout) {
    DecodedPng picture;
    if (data.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(data.data()), 0, 8) != 0) {
        picture.problem = "not a PNG file";
        return picture;
    }
    Decoding decoding;
    decoding.data = reinterpret_cast<const uint8_t*>(data.data());
    decoding.size = data.size();
    decoding.png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding.messages, keepError, keepWarning);
    if (decoding.png)
        decoding.info = png_create_info_struct(decoding.png);
    if (!decoding.png || !decoding.info) {
        png_destroy_read_struct(&decoding.png, &decoding.info, nullptr);
        picture.problem = "out of memory";
        return picture;
    }
    bool read = readHeader(decoding);
    const size_t pixels =
        static_cast<size_t>(decoding.width) * static_cast<size_t>(decoding.height);
    if (read && pixels > kMaxPngPixels) {
        std::snprintf(decoding.messages.error, kProblemSize, "%dx%d pixels, more than %zu",
                      decoding.width, decoding.height, kMaxPngPixels);
        decoding.messages.warning[0] = '\0';
        read = false;
    }
    if (read) {
        // Outside the setjmp frames: the vectors' destructors must run whatever happens.
        picture.pixels.resize(pixels * 4);
        std::vector<uint8_t> spare;
        if (decoding.channels == 3)
            spare.resize(static_cast<size_t>(decoding.width) * 3 *
                         (decoding.passes > 1 ? static_cast<size_t>(decoding.height) : 1));
        read = readRows(decoding, picture.pixels.data(), spare.data(), layout);
    }
    png_destroy_read_struct(&decoding.png, &decoding.info, nullptr);
    if (!read) {
        picture = {};
        picture.problem = decoding.messages.problem();
        return picture;
    }
    picture.width = decoding.width;
    picture.height = decoding.height;
    picture.opaque = decoding.opaque;
    return picture;
}

bool encodePng(int width, int height, const uint8_t* rgba, std::string& png, std::string& problem) {
    if (width <= 0 || height <= 0 || width > kMaxPngSide || height > kMaxPngSide || !rgba) {
        problem = format("no picture to write (%dx%d)", width, height);
        return false;
    }
    Encoding encoding;
    std::string bytes;
    encoding.out = &bytes;
    encoding.png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &encoding.messages, keepError, keepWarning);
    if (encoding.png)
        encoding.info = png_create_info_struct(encoding.png);
    if (!encoding.png || !encoding.info) {
        png_destroy_write_struct(&encoding.png, &encoding.info);
        problem = "out of memory";
        return false;
    }
    const bool written = writeRows(encoding, width, height, rgba);
    png_destroy_write_struct(&encoding.png, &encoding.info);
    if (!written) {
        problem = encoding.messages.problem();
        return false;
    }
    png = std::move(bytes);
    return true;
}

bool savePng(const std::string& path, int width, int height, const uint8_t* rgba,
             std::string& problem) {
    std::string png;
    return encodePng(width, height, rgba, png, problem) && writeWholeFile(path, png, problem);
}

}  // namespace engine
