#pragma once

#include <string>

namespace platform {

// One advert for another of the publisher's apps, as listed in "ads/house.json".
struct HouseAdvert {
    std::string title;
    std::string text;
    std::string picture;  // resource name under images/, empty for none
    std::string link;     // a "market:" or "https:" URL
};

}  // namespace platform
