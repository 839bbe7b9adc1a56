/*
 * Tells PNG from JPEG by the first bytes, not by the file name, and lets libpng or libjpeg parse
 * just enough to learn width and height. Both libraries report a fatal error through a callback
 * that must not return; here it jumps back into the size function, which frees the library's
 * structs and returns false. Reading turns that into an Error, and the checked variant then
 * applies the size bounds.
 */
#include "platform/io/PictureHeader.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

// clang-format off
#include <png.h>
#include <jpeglib.h>
// clang-format on

namespace platform {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void pngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}

// Only plain C objects live in this frame, so that the long jump of an error skips nothing.
bool pngSize(std::FILE* file, PictureHeader::Size& size) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // The jump target must be set before the first libpng call that can fail after this point. A
    // failed info struct takes the same way out, with a null pointer in its place.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        return false;
    }
    // The header may state sizes libpng's own limit refuses; our bound decides.
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_init_io(png, file);
    png_read_info(png, info);
    size.width = png_get_image_width(png, info);
    size.height = png_get_image_height(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// manager must stay the first member: libjpeg hands back only a pointer to it, and jpegError casts
// that to the whole JpegError to reach jump.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}
void jpegMessage(j_common_ptr) {}

bool jpegSize(std::FILE* file, PictureHeader::Size& size) {
    jpeg_decompress_struct info{};
    JpegError error{};
    // This fills in all the handlers, so the two replacements must come after it. The standard
    // error_exit would end the process.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegError;
    error.manager.output_message = jpegMessage;
    // Set before jpeg_create_decompress, which can fail itself. info starts zeroed, so the destroy
    // call then finds no memory manager to release.
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    // TRUE makes a file that holds only tables and no image an error.
    jpeg_read_header(&info, TRUE);
    size.width = info.image_width;
    size.height = info.image_height;
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

Result<PictureHeader::Size> PictureHeader::read(const std::filesystem::path& file) {
    File in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        return Error{"cannot be opened"};
    }
    unsigned char start[8] = {};
    const std::size_t got = std::fread(start, 1, sizeof start, in.get());
    // The libraries check the signature themselves, so they must start at byte 0 again.
    std::rewind(in.get());
    Size size;
    if (got == sizeof start && std::equal(start, start + 8, kPngSignature)) {
        if (!pngSize(in.get(), size)) {
            return Error{"its PNG header does not read"};
        }
        return size;
    }
    if (got >= 3 && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF) {
        if (!jpegSize(in.get(), size)) {
            return Error{"its JPEG header does not read"};
        }
        return size;
    }
    return Error{"it is neither a PNG nor a JPEG picture"};
}

Result<PictureHeader::Size> PictureHeader::checked(const std::filesystem::path& file) {
    auto size = read(file);
    if (!size) {
        return size;
    }
    // The sides are tested first, so the product is taken only of sides up to 4096 and cannot
    // overflow. 4096x4096 gives exactly the 16,777,216 pixels allowed and passes; 5000x100 fails
    // on its width.
    if (size->width > kMaxSide || size->height > kMaxSide ||
        size->width * size->height > kMaxPixels) {
        return Error{std::to_string(size->width) + "x" + std::to_string(size->height) +
                     " pixels, more than the " + std::to_string(kMaxSide) + " a side and " +
                     std::to_string(kMaxPixels / (1024 * 1024)) + " megapixels a picture may have"};
    }
    return size;
}

}  // namespace platform
