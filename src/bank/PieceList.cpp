/*
 * Cuts a question text or an explanation into text pieces and image markers, and later turns a
 * marker entry into the name of its image. The two splitting functions share one scan and differ
 * just in the marker length they pass; the two name functions share one cut in the same way.
 * Entries are appended to the caller's list, which is not cleared first.
 */
#include "bank/PieceList.h"

#include "bank/TextUtil.h"

namespace exam {

namespace {

std::size_t digitCount(std::int32_t n) {
    return std::to_string(n).size();
}

void appendIfNotBlank(std::string_view text, std::vector<std::string>& saveList) {
    if (!isWhiteSpaceOnly(text)) {
        saveList.emplace_back(text);
    }
}

bool appendPieces(std::string_view text, std::int32_t n, std::size_t markerLength,
                  std::vector<std::string>& saveList) {
    const std::string start = imageMarkerStart(n);
    bool found = false;
    // Each round searches the text left after the previous marker, so a marker's own characters
    // are not searched twice.
    for (std::size_t k = text.find(start); k != std::string_view::npos; k = text.find(start)) {
        found = true;
        appendIfNotBlank(text.substr(0, k), saveList);
        const std::string_view rest = text.substr(k);
        const std::size_t markerBytes = utf8PrefixBytes(rest, markerLength);
        saveList.emplace_back(rest.substr(0, markerBytes));
        text = rest.substr(markerBytes);
    }
    appendIfNotBlank(text, saveList);
    return found;
}

std::string_view imageName(std::string_view marker, std::size_t nameLength) {
    if (marker.empty()) {
        return marker;
    }
    // Skips the first character by its decoded length. For n = 12 a question marker has 7
    // characters and its name 5, so the last character is left out as well.
    const std::string_view rest = marker.substr(decodeUtf8At(marker, 0).length);
    return rest.substr(0, utf8PrefixBytes(rest, nameLength));
}

}  // namespace

bool checkImageExist(std::string_view checkString, std::int32_t n,
                     std::vector<std::string>& saveList) {
    return appendPieces(checkString, n, digitCount(n) + 5, saveList);
}

bool checkAnswerImageExist(std::string_view checkString, std::int32_t n,
                           std::vector<std::string>& saveList) {
    return appendPieces(checkString, n, digitCount(n) + 6, saveList);
}

std::string imageMarkerStart(std::int32_t n) {
    return "{Q" + std::to_string(n);
}

bool isImageMarker(std::string_view entry, std::int32_t n) {
    return entry.find(imageMarkerStart(n)) != std::string_view::npos;
}

std::string_view questionImageName(std::string_view marker, std::int32_t n) {
    return imageName(marker, digitCount(n) + 3);
}

std::string_view explanationImageName(std::string_view marker, std::int32_t n) {
    return imageName(marker, digitCount(n) + 4);
}

}  // namespace exam
