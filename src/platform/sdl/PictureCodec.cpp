/*
 * Decodes PNG and JPEG pictures from memory into 32-bit pixels, handed to a callback in bands of
 * rows, and writes PNG files from pixels in memory. The first bytes choose the decoder, which
 * reads the header and checks the size before it allocates pixels, then refills one buffer for
 * band after band. Both libraries report errors by a long jump, so the steps that read or write
 * picture data sit in small functions with their own setjmp that return false. The reason, where
 * one is recorded, waits in a state struct owned by the caller.
 */
#include "platform/sdl/PictureCodec.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

// clang-format off
#include <cstdio>
#include <png.h>
#include <jpeglib.h>
// clang-format on

namespace platform {
namespace {

// Rows are written as bytes B, G, R, A, which is 0xAARRGGBB on the little-endian machines this
// runs on.
static_assert(std::endian::native == std::endian::little);

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The functions that call setjmp hold only plain C objects, so that the long jump of a decoding
// error skips no destructor; what needs one lives in their callers.

struct PngState {
    // The library keeps this struct's address as both its error and its read pointer, so it must
    // not move while the decoder lives. The picture bytes are borrowed, not copied.
    png_structp png = nullptr;
    png_infop info = nullptr;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    // Stays at or below size, which pngRead relies on.
    std::size_t at = 0;
    char message[128] = {};
    int width = 0;
    int height = 0;
    int passes = 1;
};

// libpng requires that this does not return. The jump goes to the setjmp run last on this png,
// whose function must still be active; that is why each step sets its own. A message longer than
// the buffer is cut.
void pngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message);
    png_longjmp(png, 1);
}
// Warnings are dropped, and the picture goes on decoding.
void pngWarning(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    // Written as a subtraction because at never passes size, while at + count could wrap. With 100
    // bytes, 90 read and 20 asked for, 20 > 10 ends the decoding; png_error does not return.
    if (count > state->size - state->at) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, state->data + state->at, count);
    state->at += count;
}

// Reads the header and asks for B, G, R, A bytes of 8 bits whatever the file holds.
bool pngStart(PngState& s, int maxSide) {
    if (setjmp(png_jmpbuf(s.png)) != 0) {
        return false;
    }
    // Set before the header is read, so that png_read_info itself refuses a larger picture.
    png_set_user_limits(s.png, static_cast<png_uint_32>(maxSide),
                        static_cast<png_uint_32>(maxSide));
    png_set_read_fn(s.png, &s, pngRead);
    png_read_info(s.png, s.info);
    const png_byte type = png_get_color_type(s.png, s.info);
    const png_byte depth = png_get_bit_depth(s.png, s.info);
    // These calls only register conversions, which together bring every colour type to four 8-bit
    // channels. A 2-bit grey value of 1 becomes 85, then 85, 85, 85, and gains alpha 255 unless
    // the file marks it transparent.
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(s.png);
    }
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) {
        png_set_expand_gray_1_2_4_to_8(s.png);
    }
    if (png_get_valid(s.png, s.info, PNG_INFO_tRNS) != 0) {
        png_set_tRNS_to_alpha(s.png);
    }
    if (depth == 16) {
        // Keeps the high byte of each sample: 0x12FF becomes 0x12.
        png_set_strip_16(s.png);
    }
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(s.png);
    }
    png_set_filler(s.png, 0xFF, PNG_FILLER_AFTER);  // no effect where there is alpha
    png_set_bgr(s.png);
    // Must come before the update below, which fixes the row layout. The result is 1 for a plain
    // picture and more for an interlaced one.
    s.passes = png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    s.width = static_cast<int>(png_get_image_width(s.png, s.info));
    s.height = static_cast<int>(png_get_image_height(s.png, s.info));
    // The callers allocate four bytes a pixel; a longer row would be written past the end of their
    // buffer.
    if (png_get_rowbytes(s.png, s.info) != static_cast<std::size_t>(s.width) * 4U) {
        std::snprintf(s.message, sizeof s.message, "an unexpected row size");
        return false;
    }
    return true;
}

// Reads rows [first, first + count) into rows (count rows of width pixels), or, for an
// interlaced picture, every row at once (rowPointers then holds them all).
bool pngRows(PngState& s, png_bytep* rowPointers, int count) {
    if (setjmp(png_jmpbuf(s.png)) != 0) {
        return false;
    }
    if (s.passes > 1) {
        // Makes all the passes itself, so it needs a pointer for every row of the picture, and
        // count is not used.
        png_read_image(s.png, rowPointers);
        return true;
    }
    // Goes on from the row where the last call stopped, so bands have to be read from the top
    // down.
    png_read_rows(s.png, rowPointers, nullptr, static_cast<png_uint_32>(count));
    return true;
}

Error otherSize() {
    return Error{"its size differs from the one expected"};
}

// No expected size means that any size will do.
bool differs(const PictureCodec::Size* expected, int width, int height) {
    return expected != nullptr && (expected->width != width || expected->height != height);
}

Result<PictureCodec::Size> decodePng(std::string_view bytes, int bandRows, int maxSide,
                                     const PictureCodec::Band& band,
                                     const PictureCodec::Size* expected) {
    PngState s;
    s.data = reinterpret_cast<const unsigned char*>(bytes.data());
    s.size = bytes.size();
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, pngError, pngWarning);
    // If only the second allocation fails, the read struct still exists and has to be freed here,
    // as the guard below is not yet in place.
    if (s.png == nullptr || (s.info = png_create_info_struct(s.png)) == nullptr) {
        png_destroy_read_struct(&s.png, nullptr, nullptr);
        return Error{"no memory to decode a PNG"};
    }
    // Frees the decoder on every way out from here, including an exception from the vectors or the
    // callback.
    struct Done {
        PngState& s;
        ~Done() { png_destroy_read_struct(&s.png, &s.info, nullptr); }
    } done{s};
    if (!pngStart(s, maxSide)) {
        return Error{std::string("the PNG does not decode: ") + s.message};
    }
    if (differs(expected, s.width, s.height)) {
        return otherSize();
    }
    // An interlaced picture arrives in passes over the whole picture: it is held whole.
    const int rows = s.passes > 1 ? s.height : std::clamp(bandRows, 1, s.height);
    // A picture of 1000 by 600 in bands of 64 rows needs 256,000 bytes here instead of 2,400,000.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(s.width) *
                                      static_cast<std::size_t>(rows));
    std::vector<png_bytep> pointers(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        // The pointers stay the same for every band, so the next read overwrites the pixels; the
        // callback has to use or copy them before it returns.
        pointers[static_cast<std::size_t>(i)] =
            reinterpret_cast<png_bytep>(pixels.data() + static_cast<std::size_t>(i) * s.width);
    }
    // For an interlaced picture rows equals the height, so all of it is read here and the loop
    // below runs once.
    if (s.passes > 1 && !pngRows(s, pointers.data(), rows)) {
        return Error{std::string("the PNG does not decode: ") + s.message};
    }
    for (int y = 0; y < s.height; y += rows) {
        // The last band may be short: 100 rows in bands of 32 come as 32, 32, 32 and 4.
        const int n = std::min(rows, s.height - y);
        if (s.passes == 1 && !pngRows(s, pointers.data(), n)) {
            return Error{std::string("the PNG does not decode: ") + s.message};
        }
        if (!band(y, n, pixels.data())) {
            return Error{"decoding stopped"};
        }
    }
    return PictureCodec::Size{s.width, s.height};
}

struct JpegState {
    // Must stay the first member: jpegError turns the library's pointer to it back into a pointer
    // to the whole struct.
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    jpeg_decompress_struct info{};
    char message[JMSG_LENGTH_MAX] = {};
    bool cmyk = false;
};

// Takes the place of the library's default handler, which would end the process. It must not
// return either.
void jpegError(j_common_ptr info) {
    auto* state = reinterpret_cast<JpegState*>(info->err);
    (*info->err->format_message)(info, state->message);
    std::longjmp(state->jump, 1);
}
// Keeps messages off the error stream. The library still counts warnings, and decodeJpeg reads
// that count at the end.
void jpegMessage(j_common_ptr) {}

bool jpegStart(JpegState& s, const std::string_view bytes, int maxSide) {
    if (setjmp(s.jump) != 0) {
        return false;
    }
    // The source points into the given bytes without copying them, so they must stay valid until
    // decoding ends.
    jpeg_mem_src(&s.info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&s.info, TRUE);
    // Checked before decompression starts, as that is where the library allocates its working
    // memory for the picture.
    if (s.info.image_width > static_cast<JDIMENSION>(maxSide) ||
        s.info.image_height > static_cast<JDIMENSION>(maxSide)) {
        std::snprintf(s.message, sizeof s.message, "larger than %d pixels a side", maxSide);
        return false;
    }
    // libjpeg turns YCCK into CMYK but not CMYK into RGB, so both are taken as CMYK and converted
    // here afterwards. Other pictures come out as B, G, R, A directly.
    s.cmyk = s.info.jpeg_color_space == JCS_CMYK || s.info.jpeg_color_space == JCS_YCCK;
    s.info.out_color_space = s.cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&s.info);
    return s.info.output_components == 4;
}

bool jpegRows(JpegState& s, JSAMPARRAY rows, int count) {
    if (setjmp(s.jump) != 0) {
        return false;
    }
    int done = 0;
    // One call may give fewer rows than asked for, so it repeats until the band is full.
    while (done < count) {
        done += static_cast<int>(
            jpeg_read_scanlines(&s.info, rows + done, static_cast<JDIMENSION>(count - done)));
    }
    return true;
}

// Comes after the last row; the library treats finishing with rows still unread as an error.
bool jpegFinish(JpegState& s) {
    if (setjmp(s.jump) != 0) {
        return false;
    }
    jpeg_finish_decompress(&s.info);
    return true;
}

// CMYK as written by Adobe's programs (inverted: 255 is no ink) or plainly, to B, G, R, A.
void cmykToBgra(std::uint32_t* row, int width, bool inverted) {
    auto* bytes = reinterpret_cast<unsigned char*>(row);
    for (int x = 0; x < width; ++x) {
        unsigned char* p = bytes + static_cast<std::ptrdiff_t>(x) * 4;
        unsigned c = p[0];
        unsigned m = p[1];
        unsigned y = p[2];
        unsigned k = p[3];
        // From here on each value is 255 minus the ink, so plain values are flipped. Plain C 0, M
        // 127, Y 255, K 0 becomes 255, 128, 0, 255, and is stored as B 0, G 128, R 255.
        if (!inverted) {
            c = 255U - c;
            m = 255U - m;
            y = 255U - y;
            k = 255U - k;
        }
        p[0] = static_cast<unsigned char>(y * k / 255U);
        p[1] = static_cast<unsigned char>(m * k / 255U);
        p[2] = static_cast<unsigned char>(c * k / 255U);
        p[3] = 255;
    }
}

Result<PictureCodec::Size> decodeJpeg(std::string_view bytes, int bandRows, int maxSide,
                                      const PictureCodec::Band& band,
                                      const PictureCodec::Size* expected) {
    JpegState s;
    // jpeg_std_error fills in the whole manager, so the two handlers have to be set after it.
    s.info.err = jpeg_std_error(&s.manager);
    s.manager.error_exit = jpegError;
    s.manager.output_message = jpegMessage;
    jpeg_create_decompress(&s.info);
    struct Done {
        JpegState& s;
        ~Done() { jpeg_destroy_decompress(&s.info); }
    } done{s};
    if (!jpegStart(s, bytes, maxSide)) {
        return Error{std::string("the JPEG does not decode: ") + s.message};
    }
    const int width = static_cast<int>(s.info.output_width);
    const int height = static_cast<int>(s.info.output_height);
    if (differs(expected, width, height)) {
        return otherSize();
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    const int rows = std::clamp(bandRows, 1, std::max(height, 1));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(rows));
    std::vector<JSAMPROW> pointers(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        pointers[static_cast<std::size_t>(i)] =
            reinterpret_cast<JSAMPROW>(pixels.data() + static_cast<std::size_t>(i) * width);
    }
    for (int y = 0; y < height; y += rows) {
        const int n = std::min(rows, height - y);
        if (!jpegRows(s, pointers.data(), n)) {
            return Error{std::string("the JPEG does not decode: ") + s.message};
        }
        // Converted in place, as CMYK also takes four bytes a pixel, and before the callback sees
        // the band. The Adobe marker tells which way round the inks are stored.
        if (s.cmyk) {
            for (int i = 0; i < n; ++i) {
                cmykToBgra(pixels.data() + static_cast<std::size_t>(i) * width, width,
                           s.info.saw_Adobe_marker != 0);
            }
        }
        if (!band(y, n, pixels.data())) {
            return Error{"decoding stopped"};
        }
    }
    // This can fail after every band has been handed out, so a receiver cannot count the picture
    // as complete until decode returns.
    if (!jpegFinish(s)) {
        return Error{std::string("the JPEG does not decode: ") + s.message};
    }
    // Damage that the library can patch over counts as a warning and not an error, so the picture
    // is returned with this flag set.
    return PictureCodec::Size{width, height, s.manager.num_warnings > 0};
}

bool pngWrite(png_structp png, png_infop info, std::FILE* file, int width, int height,
              png_bytep* rows) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_init_io(png, file);
    // The rows are taken as R, G, B, A, not in the B, G, R, A order that decoding gives.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

Result<PictureCodec::Size> PictureCodec::decode(std::string_view bytes, int bandRows, int maxSide,
                                                const Band& band, const Size* expected) {
    const auto* start = reinterpret_cast<const unsigned char*>(bytes.data());
    // The length is tested first, so that a short or empty input is never read past its end.
    if (bytes.size() >= sizeof kPngSignature &&
        std::equal(kPngSignature, kPngSignature + sizeof kPngSignature, start)) {
        return decodePng(bytes, bandRows, maxSide, band, expected);
    }
    if (bytes.size() >= 3 && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF) {
        return decodeJpeg(bytes, bandRows, maxSide, band, expected);
    }
    return Error{"it is neither a PNG nor a JPEG picture"};
}

Status PictureCodec::writePng(const std::filesystem::path& file, int width, int height,
                              const void* rgbaPixels, int pitch) {
    // The pitch may be larger than a row, for rows with padding, but not smaller, or rows would
    // overlap.
    if (width <= 0 || height <= 0 || rgbaPixels == nullptr || pitch < width * 4) {
        return Error{"no picture to write"};
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        return Error{"cannot be created"};
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // The library's row type is not const, though writing only reads the pixels.
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
            static_cast<const unsigned char*>(rgbaPixels) + static_cast<std::ptrdiff_t>(y) * pitch);
    }
    // An info struct exists only if the write struct does, so this one test covers both.
    const bool written = info != nullptr && pngWrite(png, info, out, width, height, rows.data());
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    // Closing writes out what is still buffered, so a full disk may show only here; its result
    // counts as much as the writing itself.
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        std::remove(file.c_str());  // no half-written picture left behind
        return Error{"cannot be written"};
    }
    return Status::success();
}

}  // namespace platform
