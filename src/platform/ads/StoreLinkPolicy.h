#pragma once

#include <string>
#include <string_view>

namespace platform {

// Which advert links may be handed to the system's URL opener: store ("market:") and secure
// web ("https:") links only, of bounded length, with no spaces or control characters.
class StoreLinkPolicy {
public:
    static constexpr std::size_t maxLength = 2048;

    static bool isAllowed(std::string_view url);
    // Why a link is refused, or empty when it is allowed.
    static std::string refusal(std::string_view url);
};

}  // namespace platform
