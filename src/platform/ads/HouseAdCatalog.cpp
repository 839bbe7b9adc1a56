/*
 * Reads the publisher's adverts from one JSON file in the content folder and gives out their
 * indices in turn. The file's text goes through parse, which checks it from the outer object down
 * to each field. The first error found travels back up as a value, so one bad field refuses the
 * whole file, and load logs it and returns an empty catalogue. Callers of load therefore see
 * either all the adverts or none.
 */
#include "platform/ads/HouseAdCatalog.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ads/StoreLinkPolicy.h"
#include "platform/io/JsonText.h"
#include "platform/io/Log.h"
#include "platform/io/PosixFiles.h"

namespace platform {
namespace {

using nlohmann::json;

// Names the place by its zero-based index, so a third advert without a link gives
// "adverts[2].link: is missing".
Error fieldError(std::size_t index, std::string_view field, std::string_view what) {
    return Error{"adverts[" + std::to_string(index) + "]." + std::string(field) + ": " +
                 std::string(what)};
}

// Reads a required one-line string. The value is stored before it is checked, so after an error
// `out` may hold refused text and must not be used; readAdvert drops the whole advert then.
std::optional<Error> readLine(const json& entry, std::size_t index, const char* field,
                              std::size_t maxBytes, std::string& out) {
    auto it = entry.find(field);
    if (it == entry.end()) {
        return fieldError(index, field, "is missing");
    }
    if (!it->is_string()) {
        return fieldError(index, field, "must be a string");
    }
    out = it->get<std::string>();
    if (out.empty()) {
        return fieldError(index, field, "is empty");
    }
    // The limit counts bytes, not characters: an accented letter in UTF-8 takes two or more.
    if (out.size() > maxBytes) {
        return fieldError(index, field, "is longer than " + std::to_string(maxBytes) + " bytes");
    }
    if (out.find_first_of("\r\n") != std::string::npos) {
        return fieldError(index, field, "must be one line");
    }
    return std::nullopt;
}

// The picture is optional: a missing key is no error and leaves `out` as it was, empty for a new
// advert, which is then drawn without a picture.
std::optional<Error> readPicture(const json& entry, std::size_t index, std::string& out) {
    auto it = entry.find("picture");
    if (it == entry.end()) {
        return std::nullopt;
    }
    if (!it->is_string()) {
        return fieldError(index, "picture", "must be a string");
    }
    out = it->get<std::string>();
    if (!ResourceStore::isSafeName(out)) {
        return fieldError(index, "picture", "is not a resource name under images/");
    }
    return std::nullopt;
}

// Refuses unknown keys, so a misspelt optional field such as "pictur" is reported instead of being
// silently ignored.
std::optional<Error> checkKeys(const json& entry, std::size_t index) {
    for (const auto& item : entry.items()) {
        const std::string& key = item.key();
        if (key != "title" && key != "text" && key != "picture" && key != "link") {
            return fieldError(index, key, "is not a field of an advert");
        }
    }
    return std::nullopt;
}

Result<HouseAdvert> readAdvert(const json& entry, std::size_t index) {
    if (!entry.is_object()) {
        return Error{"adverts[" + std::to_string(index) + "]: must be an object"};
    }
    HouseAdvert advert;
    // Keys are checked first, so "titel" is reported as an unknown field and not as a missing
    // title. Each later step runs only while there is no error, which keeps the first one.
    std::optional<Error> error = checkKeys(entry, index);
    if (!error) {
        error = readLine(entry, index, "title", HouseAdCatalog::maxTitleBytes, advert.title);
    }
    if (!error) {
        error = readLine(entry, index, "text", HouseAdCatalog::maxTextBytes, advert.text);
    }
    if (!error) {
        error = readPicture(entry, index, advert.picture);
    }
    if (!error) {
        error = readLine(entry, index, "link", StoreLinkPolicy::maxLength, advert.link);
    }
    // The policy sees only a link that has passed the checks for being present, non-empty, short
    // enough and on one line.
    if (!error && !StoreLinkPolicy::isAllowed(advert.link)) {
        error = fieldError(index, "link", StoreLinkPolicy::refusal(advert.link));
    }
    if (error) {
        return *error;
    }
    return advert;
}

// Stops at the first bad advert and returns its error without the ones already read. An empty list
// is valid and gives an empty catalogue.
Result<std::vector<HouseAdvert>> readAdverts(const json& root) {
    if (!root.is_object()) {
        return Error{"the file must hold one object"};
    }
    for (const auto& item : root.items()) {
        if (item.key() != "adverts") {
            return Error{item.key() + ": is not a field of the file"};
        }
    }
    auto list = root.find("adverts");
    if (list == root.end() || !list->is_array()) {
        return Error{"adverts: must be a list"};
    }
    // Checked before any entry is read, so an overlong list costs no further work.
    if (list->size() > HouseAdCatalog::maxAdverts) {
        return Error{"adverts: more than " + std::to_string(HouseAdCatalog::maxAdverts)};
    }
    std::vector<HouseAdvert> adverts;
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto advert = readAdvert((*list)[i], i);
        if (!advert) {
            return advert.error();
        }
        adverts.push_back(std::move(advert).value());
    }
    return adverts;
}

}  // namespace

Result<HouseAdCatalog> HouseAdCatalog::parse(std::string_view text) {
    // Repeats load's size check on the text itself, for callers that pass text directly and for a
    // file that grew after it was measured.
    if (text.size() > maxFileBytes) {
        return Error{"the file is larger than " + std::to_string(maxFileBytes) + " bytes"};
    }
    JsonText::Failure bad;
    std::optional<json> parsed = JsonText::parse(text, bad);
    if (!parsed) {
        return Error{"not valid JSON: " + bad.what};
    }
    const json& root = *parsed;
    auto adverts = readAdverts(root);
    if (!adverts) {
        return adverts.error();
    }
    return HouseAdCatalog(std::move(adverts).value());
}

HouseAdCatalog HouseAdCatalog::load(const ResourceStore& content) {
    const std::filesystem::path path = content.contentDir() / filePath;
    // Having no file is a normal setup, so this is the one case that returns an empty catalogue
    // without a warning.
    if (!PosixFiles::exists(path)) {
        return {};
    }
    const std::string where = "House adverts refused: " + std::string(filePath) + ": ";
    // Comes before the file is measured or read, so a path that leads out of the content folder is
    // not opened here.
    if (!PosixFiles::resolvesInside(content.contentDir(), path)) {
        Log::warn(where + "the file leads outside the content folder");
        return {};
    }
    const auto bytes = PosixFiles::fileSize(path);
    // A size that cannot be found is not refused at this point; the read below then fails or parse
    // applies the limit.
    if (bytes && *bytes > maxFileBytes) {
        Log::warn(where + "the file is larger than " + std::to_string(maxFileBytes) + " bytes");
        return {};
    }
    auto text = readWholeFile(path);
    if (!text) {
        Log::warn(where + "the file cannot be read");
        return {};
    }
    auto catalog = parse(*text);
    if (!catalog) {
        Log::warn(where + catalog.error().message);
        return {};
    }
    return std::move(catalog).value();
}

// Goes round the list: with three adverts the calls give 0, 1, 2, 0. The catalogue must not be
// empty, because the remainder by zero is undefined.
std::size_t HouseAdCatalog::next() {
    const std::size_t index = next_ % adverts_.size();
    next_ = (index + 1) % adverts_.size();
    return index;
}

}  // namespace platform
