#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/ads/HouseAdvert.h"
#include "platform/io/ResourceStore.h"
#include "platform/io/Result.h"

namespace platform {

// The house adverts of the content folder, served in turn. The file format is described in
// docs/house-ads.md.
class HouseAdCatalog {
public:
    static constexpr std::string_view filePath = "ads/house.json";
    static constexpr std::size_t maxFileBytes = 1 << 20;
    static constexpr std::size_t maxAdverts = 100;
    static constexpr std::size_t maxTitleBytes = 100;
    static constexpr std::size_t maxTextBytes = 300;

    HouseAdCatalog() = default;
    explicit HouseAdCatalog(std::vector<HouseAdvert> adverts) : adverts_(std::move(adverts)) {}

    static Result<HouseAdCatalog> parse(std::string_view json);
    // The content folder's adverts; empty when it has none, or when the file is refused (logged).
    static HouseAdCatalog load(const ResourceStore& content);

    bool empty() const { return adverts_.empty(); }
    std::size_t size() const { return adverts_.size(); }
    const HouseAdvert& advert(std::size_t index) const { return adverts_.at(index); }
    // The index of the advert whose turn it is; the catalogue must not be empty.
    std::size_t next();

private:
    std::vector<HouseAdvert> adverts_;
    std::size_t next_ = 0;
};

}  // namespace platform
