/*
 * Turns text into a JSON document, or into nullopt with the reason in Failure. A good document
 * takes one pass and leaves Failure as the caller passed it; a bad one gets a second pass through
 * ErrorCatcher, which fills it.
 */
#include "platform/io/JsonText.h"

namespace platform {
namespace {

// Keeps the first error of a SAX pass and builds nothing.
struct ErrorCatcher : nlohmann::json_sax<nlohmann::json> {
    JsonText::Failure& failure;
    explicit ErrorCatcher(JsonText::Failure& f) : failure(f) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::json::exception& ex) override {
        // The library also reports a number too large for a double here, as another exception
        // type: 1e999 gives syntax false, a missing bracket gives true.
        failure.syntax = dynamic_cast<const nlohmann::json::parse_error*>(&ex) != nullptr;
        failure.byte = position;
        failure.what = ex.what();
        return false;
    }
};

}  // namespace

std::optional<nlohmann::json> JsonText::parse(std::string_view text, Failure& failure,
                                              const nlohmann::json::parser_callback_t& callback) {
    // The false turns exceptions off: a bad document comes back as a discarded value, which is
    // distinct from a valid null.
    nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), callback, false);
    if (!document.is_discarded()) {
        return document;
    }
    // Only a bad document is read twice, to learn why.
    ErrorCatcher catcher(failure);
    nlohmann::json::sax_parse(text.begin(), text.end(), &catcher);
    // Makes sure that nullopt comes with some text.
    if (failure.what.empty()) {
        failure.what = "not valid JSON";
    }
    return std::nullopt;
}

}  // namespace platform
