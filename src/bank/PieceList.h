#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace exam {

// Piece lists: a question text or an explanation split, in reading order, into text pieces and
// image markers. A marker starts with "{Q" + n (n the bank question number, D its digits) and is
// D + 5 characters long in a question text, D + 6 in an explanation; a marker cut short by the
// end of the text is taken as far as it goes. Text pieces keep their own white space; blank
// stretches give no piece. Lengths count UTF-8 characters (an invalid byte counts as one).

// Appends the pieces of a question text; true when it holds a marker.
bool checkImageExist(std::string_view checkString, std::int32_t n,
                     std::vector<std::string>& saveList);

// Appends the pieces of an explanation; true when it holds a marker.
bool checkAnswerImageExist(std::string_view checkString, std::int32_t n,
                           std::vector<std::string>& saveList);

// "{Q" + n: the start of every marker of bank question n.
std::string imageMarkerStart(std::int32_t n);

// An entry of a piece list is a marker when it contains "{Q" + n.
bool isImageMarker(std::string_view entry, std::int32_t n);

// Image resource names of a marker entry: its characters from the second on, D + 3 of them for
// a question marker and D + 4 for an explanation marker (fewer when the entry is shorter).
std::string_view questionImageName(std::string_view marker, std::int32_t n);
std::string_view explanationImageName(std::string_view marker, std::int32_t n);

}  // namespace exam
