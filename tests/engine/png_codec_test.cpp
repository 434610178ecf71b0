/*
 * Builds PNG files in memory with libpng itself and checks what the engine's decoder makes of
 * them: size, pixels, the opaque flag or the reason for a refusal. A Sample holds both the rows to
 * write and the RGBA expected back; fileOf turns it into file bytes, while encoded goes through
 * the engine's own encoder. The refusal cases start from a good file and cut it, change one byte
 * or rewrite its header. The last tests go through the disk and decode on four threads at once.
 */
#include "engine/png_codec.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_assets.h"

using engine::DecodedPng;
using engine::decodePng;
using engine::decodePngData;
using engine::encodePng;
using engine::PixelLayout;

namespace {

// A picture as it lies in a file: libpng writes the rows given in the file's own format.
struct Sample {
    // The tests fill these fields with designated initialisers, which C++ accepts only in
    // declaration order, so a field moved here has to move in those lists too.
    const char* name = "";
    int colour = PNG_COLOR_TYPE_RGB_ALPHA;
    int depth = 8;
    int width = 1;
    int height = 1;
    // Packed rows, one after another with no gaps. fileOf divides the size by the height to find
    // the row length, so the size must be a multiple of the height.
    std::vector<uint8_t> rows;
    std::vector<png_color> palette = {};
    // The palette's alphas, or for other kinds the one transparent colour.
    std::vector<uint8_t> paletteAlpha = {};
    // Borrowed, not copied: the colour has to live until fileOf has run.
    const png_color_16* transparent = nullptr;
    bool interlaced = false;
    // What the decoder gives.
    std::vector<uint8_t> rgba = {};
    // Goes by the alpha values, not by the kind of file: the 16-bit colour and alpha sample has an
    // alpha channel and still counts as opaque, as its one alpha is 0xffff.
    bool opaque = false;
};

// The write callback for libpng, which hands over the file in many pieces; the io pointer is the
// string that writeSample registered.
void appendTo(png_structp png, png_bytep bytes, size_t count) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(bytes), count);
}

// Kept apart from fileOf because libpng reports an error by longjmp. A jump past C++ objects with
// destructors is undefined behaviour, so this function has none of its own: the row pointers, the
// output and the libpng structs belong to fileOf, which releases them whether this returns true or
// false.
bool writeSample(png_structp png, png_infop info, const Sample& s, png_bytepp rows,
                 std::string* out) {
    // Returns 0 when first called, and non-zero when a later libpng call fails and jumps back
    // here, so it has to come before those calls.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, appendTo, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height),
                 s.depth, s.colour, s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette and transparency must be set before png_write_info, which writes them out ahead
    // of the pixel data.
    if (!s.palette.empty())
        png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
    if (!s.paletteAlpha.empty() || s.transparent)
        png_set_tRNS(png, info, s.paletteAlpha.data(), static_cast<int>(s.paletteAlpha.size()),
                     s.transparent);
    png_write_info(png, info);
    // Takes whole rows even for an interlaced file: libpng picks each pass's pixels out of them
    // itself.
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

std::string fileOf(const Sample& s) {
    std::vector<png_bytep> rows;
    // The 9 x 9 RGBA gradient has 324 bytes, so 36 a row; the four 2-bit palette pixels share a
    // single byte, so 1.
    const size_t stride = s.rows.size() / static_cast<size_t>(s.height);
    for (int y = 0; y < s.height; ++y)
        rows.push_back(const_cast<png_bytep>(s.rows.data()) + static_cast<size_t>(y) * stride);
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // After an error the string may hold half a file. Clearing it makes an empty result mean
    // failure, which callers can test for.
    if (!writeSample(png, info, s, rows.data(), &out))
        out.clear();
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string encoded(int width, int height, const std::vector<uint8_t>& rgba) {
    std::string png, problem;
    // EXPECT, because gtest's ASSERT macros return nothing and so do not compile in a function
    // that returns a value.
    EXPECT_TRUE(encodePng(width, height, rgba.data(), png, problem)) << problem;
    return png;
}

// Pixels that change from one to the next, so the file barely compresses.
std::vector<uint8_t> noise(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    uint32_t state = 12345;
    for (uint8_t& byte : rgba) {
        // Unsigned arithmetic wraps at 32 bits by definition. The top byte is used because the low
        // bits of such a generator repeat quickly: the lowest one merely alternates.
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return rgba;
}

// A 9 x 9 picture: every pass of an interlaced file has some of it.
std::vector<uint8_t> gradient9() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 9; ++y) {
        // The values stay within a byte: 8 * 28 is 224, 8 * 8 is 64, and alpha runs from 255 down
        // to 247, so the picture is not opaque.
        for (int x = 0; x < 9; ++x)
            rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 28), static_cast<uint8_t>(y * 28),
                                     static_cast<uint8_t>(x * y), static_cast<uint8_t>(255 - x)});
    }
    return rgba;
}

// A file that stops right after its header and the start of its pixel data.
std::string headerOnly(int width, int height) {
    // One RGBA pixel; just the header of this file is kept, with its size overwritten below.
    const Sample sample{.name = "header", .rows = {1, 2, 3, 4}};
    std::string file = fileOf(sample);
    const auto be32 = [](uint32_t n) {
        return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                           static_cast<char>(n >> 8), static_cast<char>(n)};
    };
    // Signature, then the header chunk's length and type: its width and height come next, and
    // its checksum (of type and data) after its 13 bytes.
    file.replace(16, 8, be32(static_cast<uint32_t>(width)) + be32(static_cast<uint32_t>(height)));
    // Offset 12 skips the 8-byte signature and the 4-byte length; 17 is 4 bytes of type plus 13 of
    // data. With a matching checksum the file is refused for its size and not for a damaged
    // header.
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(file.data() + 12), 17);
    file.replace(29, 4, be32(static_cast<uint32_t>(crc)));
    // 33 is the signature's 8 bytes plus the header chunk's 4 + 4 + 13 + 4. No pixel bytes follow,
    // so the reasons expected of these files must come from the header alone.
    return file.substr(0, 33) + be32(0) + "IDAT";
}

}  // namespace

TEST(PngCodec, EveryKindOfFileDecodesToEightBitRgba) {
    // libpng's order is palette index, red, green, blue, grey, so this is magenta.
    const png_color_16 magentaKey{0, 255, 0, 255, 0};
    const std::vector<uint8_t> gradient = gradient9();
    // The same without alpha: its file's rows, and what they decode to.
    std::vector<uint8_t> gradientRgb, gradientOpaque = gradient;
    for (size_t i = 0; i < gradient.size(); i += 4) {
        gradientRgb.insert(gradientRgb.end(), {gradient[i], gradient[i + 1], gradient[i + 2]});
        gradientOpaque[i + 3] = 255;
    }
    // Packed pixels start at the high bits: 0b00011000 holds the 2-bit indices 0, 1, 2, 0, and
    // 0b10100000 the 1-bit greys 1, 0, 1 and then padding. The 16-bit greys show that the low byte
    // is dropped, not rounded in: scaling 0x12ff to 8 bits would give 0x13, and 0xfe01 would give
    // 0xfd.
    const std::vector<Sample> samples = {
        {.name = "palette, 2 bits, with alphas",
         .colour = PNG_COLOR_TYPE_PALETTE,
         .depth = 2,
         .width = 4,
         .rows = {0b00011000},
         .palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
         .paletteAlpha = {255, 128, 0},
         .rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 0, 0, 255}},
        {.name = "palette, 8 bits, opaque",
         .colour = PNG_COLOR_TYPE_PALETTE,
         .width = 2,
         .rows = {1, 0},
         .palette = {{10, 20, 30}, {40, 50, 60}},
         .rgba = {40, 50, 60, 255, 10, 20, 30, 255},
         .opaque = true},
        {.name = "grey, 1 bit",
         .colour = PNG_COLOR_TYPE_GRAY,
         .depth = 1,
         .width = 3,
         .rows = {0b10100000},
         .rgba = {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255},
         .opaque = true},
        {.name = "grey, 16 bits: the high byte",
         .colour = PNG_COLOR_TYPE_GRAY,
         .depth = 16,
         .width = 2,
         .rows = {0x12, 0xff, 0xfe, 0x01},
         .rgba = {0x12, 0x12, 0x12, 255, 0xfe, 0xfe, 0xfe, 255},
         .opaque = true},
        {.name = "grey and alpha",
         .colour = PNG_COLOR_TYPE_GRAY_ALPHA,
         .width = 2,
         .rows = {7, 255, 9, 0},
         .rgba = {7, 7, 7, 255, 9, 9, 9, 0}},
        {.name = "colour with one transparent colour",
         .colour = PNG_COLOR_TYPE_RGB,
         .width = 2,
         .rows = {255, 0, 255, 1, 2, 3},
         .transparent = &magentaKey,
         .rgba = {255, 0, 255, 0, 1, 2, 3, 255}},
        {.name = "colour and alpha, 16 bits",
         .depth = 16,
         .rows = {0xab, 1, 0xcd, 2, 0xef, 3, 0xff, 0xff},
         .rgba = {0xab, 0xcd, 0xef, 255},
         .opaque = true},
        {.name = "interlaced",
         .width = 9,
         .height = 9,
         .rows = gradient,
         .interlaced = true,
         .rgba = gradient},
        {.name = "interlaced, without alpha",
         .colour = PNG_COLOR_TYPE_RGB,
         .width = 9,
         .height = 9,
         .rows = gradientRgb,
         .interlaced = true,
         .rgba = gradientOpaque,
         .opaque = true},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.name);
        const std::string file = fileOf(sample);
        // An empty file means that libpng refused the sample, so the fault is in the table and not
        // in the decoder.
        ASSERT_FALSE(file.empty());
        const DecodedPng picture = decodePngData(file);
        ASSERT_TRUE(picture) << picture.problem;
        EXPECT_EQ(picture.width, sample.width);
        EXPECT_EQ(picture.height, sample.height);
        EXPECT_EQ(picture.pixels, sample.rgba);
        EXPECT_EQ(picture.opaque, sample.opaque);
    }
}

TEST(PngCodec, WhatItEncodesDecodesToTheSamePixelsInEitherLayout) {
    const std::vector<uint8_t> noisy = noise(37, 5);
    std::vector<uint8_t> opaque = noisy, rgb;
    for (size_t i = 0; i < noisy.size(); i += 4) {
        opaque[i + 3] = 255;
        rgb.insert(rgb.end(), {noisy[i], noisy[i + 1], noisy[i + 2]});
    }
    const struct {
        const char* name;
        std::string file;
        // A reference to noisy or opaque above, which outlive the table.
        const std::vector<uint8_t>& rgba;
        bool opaque;
    } cases[] = {
        {"see-through", encoded(37, 5, noisy), noisy, false},
        {"opaque", encoded(37, 5, opaque), opaque, true},
        {"without alpha",
         fileOf({.colour = PNG_COLOR_TYPE_RGB, .width = 37, .height = 5, .rows = rgb}), opaque,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPng asRgba = decodePngData(c.file, PixelLayout::Rgba);
        ASSERT_TRUE(asRgba) << asRgba.problem;
        EXPECT_EQ(asRgba.pixels, c.rgba);
        EXPECT_EQ(asRgba.opaque, c.opaque);

        const DecodedPng asArgb = decodePngData(c.file, PixelLayout::Argb);
        ASSERT_TRUE(asArgb) << asArgb.problem;
        EXPECT_EQ(asArgb.opaque, c.opaque);
        ASSERT_EQ(asArgb.pixels.size(), c.rgba.size());
        for (size_t i = 0; i < c.rgba.size(); i += 4) {
            // Argb is one 32-bit number per pixel with alpha in the top byte, so it is compared as
            // a number and not byte by byte. Red 1, green 2, blue 3, alpha 4 makes 0x04010203,
            // which a little-endian machine stores as 3, 2, 1, 4. The memcpy avoids reading bytes
            // through a pointer of another type.
            uint32_t word = 0;
            std::memcpy(&word, asArgb.pixels.data() + i, 4);
            // Widened to uint32_t first: a plain byte becomes a signed int, and shifting an alpha
            // of 128 or more by 24 would reach its sign bit.
            const uint32_t expected = (uint32_t{c.rgba[i + 3]} << 24) |
                                      (uint32_t{c.rgba[i]} << 16) | (uint32_t{c.rgba[i + 1]} << 8) |
                                      c.rgba[i + 2];
            ASSERT_EQ(word, expected) << "pixel " << i / 4;
        }
    }
}

TEST(PngCodec, BadFilesAreRefusedWithAReason) {
    // Noise keeps the file large, so its middle lies in the pixel data, where the cut and the
    // changed byte are meant to fall.
    const std::string good = encoded(64, 64, noise(64, 64));
    std::string corrupted = good;
    corrupted[good.size() / 2] = static_cast<char>(corrupted[good.size() / 2] ^ 0x40);
    // The cut at 20 bytes comes after the header's width and before its height. Each reason is
    // just a piece of the message to look for.
    const struct {
        const char* name;
        std::string data;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a PNG"},
        {"text", "these are not the pixels you are looking for", "not a PNG"},
        {"cut in the header", good.substr(0, 20), "ends too soon"},
        {"cut in the pixels", good.substr(0, good.size() / 2), "ends too soon"},
        {"a changed byte", corrupted, "CRC"},
        {"too many pixels", headerOnly(5000, 4000), "5000x4000 pixels"},
        {"too wide", headerOnly(20000, 1), "width"},
        {"no width", headerOnly(0, 1), "width"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPng picture = decodePngData(c.data);
        EXPECT_FALSE(picture);
        EXPECT_NE(picture.problem.find(c.reason), std::string::npos) << picture.problem;
        // Rows decoded before the error was met must not be handed out as a picture.
        EXPECT_TRUE(picture.pixels.empty());
        EXPECT_EQ(picture.width, 0);
    }
}

TEST(PngCodec, FilesAreSavedAndReadBack) {
    testing_support::TempAssets folder;
    const std::string& root = folder.root();
    const std::vector<uint8_t> rgba = noise(3, 2);
    std::string problem;
    ASSERT_TRUE(engine::savePng(root + "/shot.png", 3, 2, rgba.data(), problem)) << problem;
    EXPECT_EQ(decodePng(root + "/shot.png").pixels, rgba);

    EXPECT_FALSE(decodePng(root + "/missing.png"));
    // The path of a folder: it exists, yet holds no picture to read.
    EXPECT_FALSE(decodePng(root));
    EXPECT_FALSE(engine::savePng(root + "/no/such/folder.png", 3, 2, rgba.data(), problem));
    EXPECT_FALSE(problem.empty());
    std::string png;
    EXPECT_FALSE(encodePng(0, 2, rgba.data(), png, problem));
}

// Pictures are decoded away from the main thread too, several at a time.
TEST(PngCodec, DecodesOnManyThreadsAtOnce) {
    const std::vector<uint8_t> first = noise(40, 30), second = gradient9();
    const std::string files[] = {encoded(40, 30, first), encoded(9, 9, second)};
    const std::vector<uint8_t>* expected[] = {&first, &second};
    std::vector<std::thread> threads;
    // One counter per thread, sized before they start, so no two threads write the same element
    // and no lock is needed.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it; the rest is by reference and
        // outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                // Threads 0 and 2 start with the first file while 1 and 3 start with the second,
                // then each alternates, so different sizes are decoded side by side.
                const int which = (t + round) % 2;
                wrong[static_cast<size_t>(t)] +=
                    decodePngData(files[which]).pixels == *expected[which] ? 0 : 1;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}
