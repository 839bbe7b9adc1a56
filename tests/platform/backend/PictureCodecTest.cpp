/*
 * Checks the picture codec against SDL_image and libpng as independent judges. Two helpers write
 * small patterned pictures to a temporary folder, one through libpng and one through SDL; the file
 * is then read back as bytes for the codec and decoded by SDL_image for the expected pixels. The
 * codec hands its rows to a callback in bands, which the tests join up and compare as ARGB8888.
 * The other tests cover refusals (cut data, size limits, a callback that stops, an unexpected
 * size) and a PNG written and read back.
 */
#include "platform/sdl/PictureCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace platform {
namespace {

// The decoder takes the bytes of a file, not its path, so the tests load it here. Binary mode
// keeps the bytes as they are on disk, and a file that cannot be opened gives an empty string.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A PNG of the kinds SDL_image's own writer does not make (grey, 16 bits, interlaced), through
// libpng's simplified writer; the pattern varies along both axes.
void writeGreyPng(const std::filesystem::path& file, int w, int h, bool sixteenBits,
                  bool interlaced) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h),
                 sixteenBits ? 16 : 8, PNG_COLOR_TYPE_GRAY_ALPHA,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int bytesPerSample = sixteenBits ? 2 : 1;
    // Two samples a pixel, grey then alpha. At 19x11 with 16 bits a row takes 19 * 2 * 2 = 76
    // bytes and the picture 836; with 8 bits it is 38 and 418. The vector starts zeroed, which the
    // 16-bit case relies on for its low bytes.
    std::vector<unsigned char> rows(static_cast<std::size_t>(w * h * 2 * bytesPerSample));
    std::vector<png_bytep> pointers(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        pointers[static_cast<std::size_t>(y)] = rows.data() + y * w * 2 * bytesPerSample;
        for (int x = 0; x < w; ++x) {
            unsigned char* p = pointers[static_cast<std::size_t>(y)] + x * 2 * bytesPerSample;
            // PNG stores 16-bit samples high byte first, so p[0] is the high byte of grey and
            // p[bytesPerSample] that of alpha. At 19x11 grey reaches 18 * 9 + 10 = 172 and alpha
            // falls to 255 - 50 = 205, so neither wraps.
            p[0] = static_cast<unsigned char>(x * 9 + y);
            p[bytesPerSample] = static_cast<unsigned char>(255 - y * 5);
        }
    }
    // Takes the whole picture through the row pointers, so libpng can make the Adam7 passes
    // itself; writing row by row would need a loop over the passes here.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

// Draws one RGBA picture and converts it to the wanted format, so the formats share a pattern. It
// returns void because the ASSERT macros leave the function with a plain return.
void writeWithSdl(const std::filesystem::path& file, Uint32 format, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 23, 17, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const SDL_Rect dot{x, y, 1, 1};
            // Fills one pixel without blending. On 23x17 the channels peak at 242, 208, 190 and
            // 216, so none wraps, and alpha stays between 200 and 216: a decoder that lost it
            // would show.
            SDL_FillRect(
                s, &dot,
                SDL_MapRGBA(s->format, static_cast<Uint8>(x * 11), static_cast<Uint8>(y * 13),
                            static_cast<Uint8>((x + y) * 5), static_cast<Uint8>(200 + y)));
        }
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(converted, nullptr);
    if (SDL_ISPIXELFORMAT_INDEXED(format)) {
        SDL_SetColorKey(converted, SDL_TRUE, 3);  // a transparent palette entry
    }
    ASSERT_EQ(
        jpeg ? IMG_SaveJPG(converted, file.c_str(), 90) : IMG_SavePNG(converted, file.c_str()), 0)
        << IMG_GetError();
    SDL_FreeSurface(converted);
}

// Every pixel, as SDL_image decodes the file (the reference), in ARGB8888.
std::vector<std::uint32_t> reference(const std::filesystem::path& file, int& w, int& h) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    w = argb->w;
    h = argb->h;
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < h; ++y) {
        // Steps by pitch, not by width * 4, because SDL may pad the end of a row; only the w real
        // pixels are copied.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        pixels.insert(pixels.end(), row, row + w);
    }
    SDL_FreeSurface(argb);
    return pixels;
}

// The pixels, band by band, equal what SDL_image decodes, for the kinds of file content brings.
TEST(PictureCodec, DecodesEveryKindOfFileAsSdlImageDoes) {
    testing_support::TempDir dir;
    struct Case {
        std::string name;
        std::function<void(const std::filesystem::path&)> write;
    };
    const std::vector<Case> cases{
        {"rgba.png", [](const auto& f) { writeWithSdl(f, SDL_PIXELFORMAT_RGBA32, false); }},
        {"rgb.png", [](const auto& f) { writeWithSdl(f, SDL_PIXELFORMAT_RGB24, false); }},
        {"palette.png", [](const auto& f) { writeWithSdl(f, SDL_PIXELFORMAT_INDEX8, false); }},
        {"photo.jpg", [](const auto& f) { writeWithSdl(f, SDL_PIXELFORMAT_RGB24, true); }},
        {"grey16-interlaced.png", [](const auto& f) { writeGreyPng(f, 19, 11, true, true); }},
        {"grey8.png", [](const auto& f) { writeGreyPng(f, 19, 11, false, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir.path() / c.name;
        c.write(file);
        int w = 0;
        int h = 0;
        const std::vector<std::uint32_t> expected = reference(file, w, h);
        const std::string bytes = readAll(file);
        // One row at a time, a few rows with a remainder (17 = 4 * 4 + 1, 11 = 2 * 4 + 3), and
        // more rows than any of these pictures has. The joined result must not depend on the
        // choice.
        for (const int bandRows : {1, 4, 1000}) {
            std::vector<std::uint32_t> got;
            int next = 0;
            const auto size = PictureCodec::decode(
                bytes, bandRows, 4096, [&](int first, int rows, const std::uint32_t* band) {
                    // Bands must come from the top down without gap or overlap: after first 4 and
                    // rows 4, the next band has to start at 8. Since the rows are simply appended,
                    // the comparison below needs this order.
                    EXPECT_EQ(first, next);
                    if (c.name.find("interlaced") == std::string::npos) {
                        EXPECT_LE(rows, bandRows);  // an interlaced picture comes whole
                    }
                    next = first + rows;
                    // A band is tightly packed, rows * w pixels with no padding between its rows.
                    got.insert(got.end(), band, band + static_cast<std::ptrdiff_t>(rows) * w);
                    return true;
                });
            ASSERT_TRUE(size.ok()) << size.error().message;
            EXPECT_EQ(size->width, w);
            EXPECT_EQ(size->height, h);
            EXPECT_EQ(got, expected) << "band of " << bandRows;
        }
    }
}

TEST(PictureCodec, RefusesWhatDoesNotDecodeAndWhatIsTooLarge) {
    testing_support::TempDir dir;
    writeWithSdl(dir.path() / "a.png", SDL_PIXELFORMAT_RGBA32, false);
    writeWithSdl(dir.path() / "a.jpg", SDL_PIXELFORMAT_RGB24, true);
    const std::string png = readAll(dir.path() / "a.png");
    const std::string jpg = readAll(dir.path() / "a.jpg");
    const auto none = [](int, int, const std::uint32_t*) { return true; };
    // A PNG cut halfway, a JPEG cut to 40 bytes, a bare signature of another format and no bytes
    // at all: each must come back as an error result.
    for (const std::string& bytes :
         {png.substr(0, png.size() / 2), jpg.substr(0, 40), std::string("GIF89a"), std::string()}) {
        EXPECT_FALSE(PictureCodec::decode(bytes, 4, 4096, none).ok()) << bytes.size();
    }
    EXPECT_FALSE(PictureCodec::decode(png, 4, 16, none).ok());  // 23 pixels wide
    EXPECT_FALSE(PictureCodec::decode(jpg, 4, 16, none).ok());
    // A callback that returns false stops the decode, and the caller sees that as a failure, even
    // though the file is sound.
    EXPECT_FALSE(PictureCodec::decode(png, 4, 4096, [](int, int, const std::uint32_t*) {
                     return false;
                 }).ok());

    // A file of another size than its header said when it was checked (replaced meanwhile) is
    // refused before any row reaches the caller, whose rows are of the size it expects.
    const PictureCodec::Size other{22, 17};
    // The expected size differs by one column only, 22 against 23, with the height equal, so the
    // width has to be compared too.
    for (const std::string& bytes : {png, jpg}) {
        EXPECT_FALSE(PictureCodec::decode(
                         bytes, 4, 4096,
                         [](int, int, const std::uint32_t*) {
                             ADD_FAILURE() << "a row of a picture of another size";
                             return true;
                         },
                         &other)
                         .ok());
    }
    // With the right size expected, the same PNG decodes, so the refusals above come from the
    // mismatch and not from passing a size.
    const PictureCodec::Size same{23, 17};
    EXPECT_TRUE(PictureCodec::decode(png, 4, 4096, none, &same).ok());
}

TEST(PictureCodec, WritesAPngThatReadsBackAlike) {
    testing_support::TempDir dir;
    std::vector<std::uint32_t> rgba(7 * 5);
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        // The largest step, 34 * 0x010203 = 0x224466, stays below the top byte, so alpha is 0x80
        // in every pixel. Being half transparent, the pixels would come back changed if the writer
        // dropped or premultiplied alpha.
        rgba[i] = 0x80000000U | static_cast<std::uint32_t>(i * 0x010203U);
    }
    const auto file = dir.path() / "shot.png";
    ASSERT_TRUE(PictureCodec::writePng(file, 7, 5, rgba.data(), 7 * 4).ok());
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* back = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    for (int y = 0; y < 5; ++y) {
        // Compared row by row, as the loaded surface may have a longer pitch than the 28 bytes of
        // a source row.
        EXPECT_EQ(std::memcmp(static_cast<const Uint8*>(back->pixels) + y * back->pitch,
                              rgba.data() + y * 7, 7 * 4),
                  0);
    }
    SDL_FreeSurface(back);
    // A path whose folders do not exist must give an error result.
    EXPECT_FALSE(
        PictureCodec::writePng(dir.path() / "no/such/folder.png", 7, 5, rgba.data(), 28).ok());
}

}  // namespace
}  // namespace platform
