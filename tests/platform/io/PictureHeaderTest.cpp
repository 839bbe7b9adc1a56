// Picture sizes come from the header, before any pixel is decoded; pictures beyond the bounds are
// refused with the size they claim.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <string>

#include "platform/io/PictureHeader.h"
#include "support/HostileFiles.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using testing_support::HostileFiles;
namespace fs = std::filesystem;

// A real picture of that size, written by SDL_image.
void savePicture(const fs::path& file, int width, int height, bool jpeg) {
    // The masks put red in the lowest byte and leave out alpha. The pixels stay zero, since only
    // the size matters here.
    SDL_Surface* surface = SDL_CreateRGBSurface(0, width, height, 24, 0xFF, 0xFF00, 0xFF0000, 0);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    const int saved =
        jpeg ? IMG_SaveJPG(surface, file.c_str(), 80) : IMG_SavePNG(surface, file.c_str());
    // Freed before the check below, because a failing ASSERT returns at once and would leak the
    // surface.
    SDL_FreeSurface(surface);
    ASSERT_EQ(saved, 0) << IMG_GetError();
}

// Each case makes a file and compares either the size read from it or the start of the refusal.
// The side limit is inclusive: 4096x4096, which is 16,777,216 pixels, passes, while 4097x1 is
// refused for its width alone despite its few pixels.
TEST(PictureHeader, ReadsTheSizeFromTheHeaderAndRefusesPicturesBeyondTheBounds) {
    testing_support::TempDir dir;
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string refusal;  // empty: accepted
        // Compared only for accepted files; refused cases leave it empty.
        PictureHeader::Size size;
    } cases[] = {
        {"bomb.png",
         [](const fs::path& f) { HostileFiles::write(f, HostileFiles::pngHeader(20000, 20000)); },
         "20000x20000 pixels, more than the 4096 a side and 16 megapixels a picture may have",
         {}},
        {"square.png",
         [](const fs::path& f) { HostileFiles::write(f, HostileFiles::pngHeader(4096, 4096)); },
         "",
         {4096, 4096}},
        {"wide.png",
         [](const fs::path& f) { HostileFiles::write(f, HostileFiles::pngHeader(4097, 1)); },
         "4097x1 pixels, more than",
         {}},
        {"tall.png",
         [](const fs::path& f) { HostileFiles::write(f, HostileFiles::pngHeader(3000, 4097)); },
         "3000x4097 pixels, more than",
         {}},
        {"real.png", [](const fs::path& f) { savePicture(f, 8, 6, false); }, "", {8, 6}},
        {"real.jpg", [](const fs::path& f) { savePicture(f, 10, 12, true); }, "", {10, 12}},
        {"wide.jpg",
         [](const fs::path& f) { savePicture(f, 5000, 2, true); },
         "5000x2 pixels, more than",
         {}},
        {"gif.png",
         [](const fs::path& f) {
             // The content starts with a GIF signature under a .png name, so the verdict has to
             // come from the bytes and not from the extension.
             HostileFiles::write(f, {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0});
         },
         "it is neither a PNG nor a JPEG picture",
         {}},
        {"cut.png",
         [](const fs::path& f) {
             // The eight-byte PNG signature is whole, so the file counts as a PNG, but it ends
             // before the width and height.
             HostileFiles::write(f, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
         },
         "its PNG header does not read",
         {}},
        {"cut.jpg",
         [](const fs::path& f) {
             // The start marker makes this a JPEG, but the file breaks off inside the first
             // segment, before any frame header that would hold the size.
             HostileFiles::write(f, {0xFF, 0xD8, 0xFF, 0xE0, 0});
         },
         "its JPEG header does not read",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path() / c.name;
        c.make(file);
        const auto size = PictureHeader::checked(file);
        if (c.refusal.empty()) {
            ASSERT_TRUE(size.ok()) << size.error().message;
            EXPECT_EQ(size->width, c.size.width);
            EXPECT_EQ(size->height, c.size.height);
        } else {
            ASSERT_FALSE(size.ok());
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test and a case may give just the beginning of the message.
            EXPECT_EQ(size.error().message.rfind(c.refusal, 0), 0U) << size.error().message;
        }
    }
}

}  // namespace
}  // namespace platform
