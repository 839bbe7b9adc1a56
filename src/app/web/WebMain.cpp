// The wasm module's exports; web/host.js calls them. Strings cross as (pointer, length) into
// memory that exam_alloc handed out; results are read back through exam_result_*.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "app/web/WebApp.h"

#define EXAM_WEB_EXPORT(name) __attribute__((export_name(#name)))

namespace {

exam::WebApp& app() {
    static exam::WebApp instance;
    return instance;
}

std::string& result() {
    static std::string text;
    return text;
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out.push_back(hex[(c >> 4) & 0xF]);
            out.push_back(hex[c & 0xF]);
        } else {
            out.push_back(c);
        }
    }
    return out + "\"";
}

std::string jsonList(const std::vector<std::string>& items) {
    std::string out = "[";
    for (const std::string& item : items) {
        out += (out.size() > 1 ? "," : "") + jsonString(item);
    }
    return out + "]";
}

}  // namespace

extern "C" {

EXAM_WEB_EXPORT(exam_alloc) void* examAlloc(std::size_t size) {
    return std::malloc(size);
}

EXAM_WEB_EXPORT(exam_free) void examFree(void* memory) {
    std::free(memory);
}

EXAM_WEB_EXPORT(exam_result_data) const char* examResultData() {
    return result().data();
}

EXAM_WEB_EXPORT(exam_result_size) std::size_t examResultSize() {
    return result().size();
}

// Before exam_start: new exams draw from this seed.
EXAM_WEB_EXPORT(exam_seed) void examSeed(std::uint32_t value) {
    app().seed(value);
}

// 1 when the app runs; 0 with the reason in the result.
EXAM_WEB_EXPORT(exam_start) int examStart(float width, float height, float devicePixelRatio) {
    const platform::Status started = app().start(width, height, devicePixelRatio);
    result() = started ? "" : started.message();
    return started ? 1 : 0;
}

// 0: idle until input or the clock's next second, 1: the next display frame, 2: soon.
EXAM_WEB_EXPORT(exam_frame) int examFrame(double seconds) {
    return static_cast<int>(app().frame(seconds));
}

EXAM_WEB_EXPORT(exam_pointer) void examPointer(int phase, int id, float x, float yFromTop) {
    app().pointer(phase, id, x, yFromTop);
}

EXAM_WEB_EXPORT(exam_key) void examKey(const char* text, std::size_t size, int shift) {
    app().key(std::string(text, size), shift != 0);
}

// How many of the app's Backs (the key "Escape") in a row keep the user in the app; -1 while
// no screen runs.
EXAM_WEB_EXPORT(exam_backs_in_app) int examBacksInApp() {
    return app().backsInApp();
}

EXAM_WEB_EXPORT(exam_resize) void examResize(float width, float height, float devicePixelRatio) {
    app().resize(width, height, devicePixelRatio);
}

// 1 when the page's prefers-color-scheme is dark; at start and on every change.
EXAM_WEB_EXPORT(exam_color_scheme) void examColorScheme(int dark) {
    app().setPrefersDarkColours(dark != 0);
}

EXAM_WEB_EXPORT(exam_background) void examBackground() {
    app().background();
}

// 1 when the browser keeps the data folder until the user clears it (navigator.storage).
EXAM_WEB_EXPORT(exam_storage_persisted) void examStoragePersisted(int persisted) {
    app().setStoragePersisted(persisted != 0);
}

// The outcome as JSON {"ok":..,"line":..,"message":".."} in the result.
EXAM_WEB_EXPORT(exam_run_script) int examRunScript(const char* text, std::size_t size) {
    const auto outcome = app().runScript(std::string_view(text, size));
    result() = std::string("{\"ok\":") + (outcome.ok ? "true" : "false") +
               ",\"line\":" + std::to_string(outcome.line) +
               ",\"message\":" + jsonString(outcome.message) + "}";
    return outcome.ok ? 1 : 0;
}

// The files the user picked, packed (TransferPack).
EXAM_WEB_EXPORT(exam_files_chosen)
void examFilesChosen(const std::uint8_t* pack, std::size_t size) {
    app().filesChosen(std::span<const std::uint8_t>(pack, size));
}

EXAM_WEB_EXPORT(exam_files_refused) void examFilesRefused(const char* reason, std::size_t size) {
    app().filesRefused(std::string(reason, size));
}

// Restores packed files as the settings' restore does; the result holds
// {"written":[..],"alreadyHere":[..]} or {"error":".."}.
EXAM_WEB_EXPORT(exam_restore_files)
int examRestoreFiles(const std::uint8_t* pack, std::size_t size) {
    const auto restored = app().restorePacked(std::span<const std::uint8_t>(pack, size));
    if (!restored) {
        result() = "{\"error\":" + jsonString(restored.error().message) + "}";
        return 0;
    }
    result() = "{\"written\":" + jsonList(restored->written) +
               ",\"alreadyHere\":" + jsonList(restored->alreadyHere) + "}";
    return 1;
}

// 1 with "x y" (canvas pixels from the top-left) in the result; 0 when no such element shows.
EXAM_WEB_EXPORT(exam_element_centre) int examElementCentre(const char* name, std::size_t size) {
    const auto centre = app().centreOf(std::string_view(name, size));
    result() = centre ? std::to_string(centre->first) + " " + std::to_string(centre->second) : "";
    return centre ? 1 : 0;
}

// 1 with the element's label text in the result.
EXAM_WEB_EXPORT(exam_element_text) int examElementText(const char* name, std::size_t size) {
    const auto text = app().textOf(std::string_view(name, size));
    result() = text.value_or("");
    return text ? 1 : 0;
}

// The next frame draws the screen again, though nothing in the app changed.
EXAM_WEB_EXPORT(exam_redraw) void examRedraw() {
    app().redraw();
}

// 1 while a timed exam runs.
EXAM_WEB_EXPORT(exam_exam_running) int examExamRunning() {
    return app().examRunning() ? 1 : 0;
}
}
