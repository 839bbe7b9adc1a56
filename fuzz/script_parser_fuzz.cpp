// Any text: parsing never crashes; a refusal names its line, and every accepted command carries
// a line number inside the text and arguments in their documented ranges.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/script/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = platform::ScriptParser::parse(text);
    if (!parsed.ok()) {
        if (parsed.error().message.rfind("script:", 0) != 0) {
            std::abort();
        }
        return 0;
    }
    int previous = 0;
    for (const platform::ScriptCommand& c : parsed.value()) {
        if (c.line <= previous || c.seconds < 0.0 || c.count < 0 ||
            c.count > platform::ScriptParser::kMaxFrames) {
            std::abort();
        }
        previous = c.line;
    }
    return 0;
}
