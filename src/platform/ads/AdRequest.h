#pragma once

namespace platform {

// What an advert is loaded with. House adverts take no targeting, keywords or extras, so the
// default request is the only one there is.
struct AdRequest {};

}  // namespace platform
