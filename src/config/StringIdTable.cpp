#include "config/StringIdTable.h"

#include <bit>
#include <functional>

namespace exam {

StringIdTable::StringIdTable(std::size_t maxEntries)
    : slots_(std::bit_ceil(maxEntries * 2 + 2)), mask_(slots_.size() - 1) {}

std::int32_t StringIdTable::findOrAdd(std::string_view text, std::int32_t id) {
    std::size_t index = std::hash<std::string_view>{}(text)&mask_;
    while (slots_[index].id != 0) {
        if (slots_[index].text == text) {
            return slots_[index].id;
        }
        index = (index + 1) & mask_;
    }
    slots_[index] = Slot{text, id};
    return 0;
}

}  // namespace exam
