/*
 * Decides whether an advert's link may be opened, by length, characters and scheme. refusal()
 * holds all the rules and isAllowed() only asks whether it found a reason, so the two cannot
 * disagree.
 */
#include "platform/ads/StoreLinkPolicy.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {
namespace {

constexpr std::array<std::string_view, 2> allowedSchemes{"market", "https"};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because tolower is undefined for negative char values.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool hasSpaceOrControl(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        // Compared as unsigned, so bytes from 0x80 up are not mistaken for control characters
        // where char is signed.
        return u <= 0x20 || u == 0x7F;
    });
}

}  // namespace

bool StoreLinkPolicy::isAllowed(std::string_view url) {
    return refusal(url).empty();
}

std::string StoreLinkPolicy::refusal(std::string_view url) {
    if (url.empty()) {
        return "link is empty";
    }
    if (url.size() > maxLength) {
        return "link is longer than " + std::to_string(maxLength) + " characters";
    }
    if (hasSpaceOrControl(url)) {
        return "link holds spaces or control characters";
    }
    const std::size_t colon = url.find(':');
    const std::string_view scheme = url.substr(0, colon == std::string_view::npos ? 0 : colon);
    const bool known =
        std::any_of(allowedSchemes.begin(), allowedSchemes.end(),
                    [&](std::string_view s) { return equalsIgnoringCase(s, scheme); });
    if (colon == std::string_view::npos || !known) {
        return "link scheme is not market: or https:";
    }
    if (colon + 1 == url.size()) {
        return "link has nothing after its scheme";
    }
    return {};
}

}  // namespace platform
