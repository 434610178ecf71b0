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
    bool mayBeSeeThrough = false;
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

// ARGB words lie in memory as B, G, R, A on a little-endian machine and A, R, G, B on a big one.
bool alphaFirst(PixelLayout layout) {
    return layout == PixelLayout::Argb && std::endian::native == std::endian::big;
}

// Reads the header and asks for 8-bit pixels of four bytes in the layout given.
bool readHeader(Decoding& decoding, PixelLayout layout) {
    png_structp png = decoding.png;
    png_infop info = decoding.info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &decoding, readFromMemory);
    png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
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
    decoding.mayBeSeeThrough = keyed || (colour & PNG_COLOR_MASK_ALPHA) != 0;
    if (!decoding.mayBeSeeThrough)
        png_set_filler(png, 0xff, alphaFirst(layout) ? PNG_FILLER_BEFORE : PNG_FILLER_AFTER);
    else if (alphaFirst(layout))
        png_set_swap_alpha(png);
    if (layout == PixelLayout::Argb && !alphaFirst(layout))
        png_set_bgr(png);
    decoding.passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    decoding.width = static_cast<int>(png_get_image_width(png, info));
    decoding.height = static_cast<int>(png_get_image_height(png, info));
    if (png_get_rowbytes(png, info) != static_cast<size_t>(decoding.width) * 4)
        png_error(png, "unexpected pixel size after conversion");
    return true;
}

// Reads every pass of the picture into pixels and, on the last pass, checks the alpha of each
// row while it is still at hand.
bool readRows(Decoding& decoding, uint8_t* pixels, size_t alphaAt) {
    png_structp png = decoding.png;
    if (setjmp(png_jmpbuf(png)))
        return false;
    const size_t stride = static_cast<size_t>(decoding.width) * 4;
    for (int pass = 0; pass < decoding.passes; ++pass) {
        const bool last = pass == decoding.passes - 1;
        for (int y = 0; y < decoding.height; ++y) {
            uint8_t* row = pixels + static_cast<size_t>(y) * stride;
            png_read_row(png, row, nullptr);
            if (!last || !decoding.mayBeSeeThrough || !decoding.opaque)
                continue;
            for (size_t alpha = alphaAt; alpha < stride; alpha += 4) {
                if (row[alpha] != 255) {
                    decoding.opaque = false;
                    break;
                }
            }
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
    bool read = readHeader(decoding, layout);
    const size_t pixels =
        static_cast<size_t>(decoding.width) * static_cast<size_t>(decoding.height);
    if (read && pixels > kMaxPngPixels) {
        std::snprintf(decoding.messages.error, kProblemSize, "%dx%d pixels, more than %zu",
                      decoding.width, decoding.height, kMaxPngPixels);
        decoding.messages.warning[0] = '\0';
        read = false;
    }
    if (read) {
        // Outside the setjmp frames: the vector's destructor must run whatever happens.
        picture.pixels.resize(pixels * 4);
        read = readRows(decoding, picture.pixels.data(), alphaFirst(layout) ? 0 : 3);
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
