#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/web/WebKeepAnswer.h"

// What the page's JS host (web/host.js, its parts in web/host/) gives the wasm module.
#define EXAM_WEB_IMPORT(name) __attribute__((import_module("host"), import_name(#name)))

extern "C" {
// The frame's drawing commands, once per frame (see WebPainter for the format).
EXAM_WEB_IMPORT(submitFrame) void webSubmitFrame(const std::uint8_t* bytes, std::size_t size);
EXAM_WEB_IMPORT(measureText) float webMeasureText(int fontPx, const char* text, std::size_t size);
EXAM_WEB_IMPORT(lineHeight) float webLineHeight(int fontPx);
// A picture the host decoded while loading: its handle (0: none), size into sizeOut[2].
EXAM_WEB_IMPORT(pictureHandle)
int webPictureHandle(const char* path, std::size_t size, int* sizeOut);
EXAM_WEB_IMPORT(openUrl) int webOpenUrl(const char* url, std::size_t size);
// Seconds to add to UTC for the page's local time at that moment (seconds since the epoch).
EXAM_WEB_IMPORT(utcOffsetSeconds) double webUtcOffsetSeconds(double seconds);
// The moment's local date and time as the page's locale writes them, in UTF-8 into out (at most
// capacity bytes): its length, or 0 when it does not fit or the page cannot say.
EXAM_WEB_IMPORT(localTimeText)
int webLocalTimeText(double seconds, char* out, std::size_t capacity);
// The canvas as it shows the last frame, kept by the page under the name (a script's screenshot).
EXAM_WEB_IMPORT(screenshot) int webScreenshot(const char* name, std::size_t size);
}

extern "C" {
// Offers the packed files (TransferPack) to the user as one zip of that name: 1 when it went out.
EXAM_WEB_IMPORT(offerFiles)
int webOfferFiles(const char* name, std::size_t nameSize, const std::uint8_t* pack,
                  std::size_t packSize);
// Opens the page's file picker; the answer comes back through exam_files_chosen or
// exam_files_refused.
EXAM_WEB_IMPORT(askForFiles) int webAskForFiles();
}

extern "C" {
// Keeps a data file's whole new bytes before the app counts them as saved (a synchronous journal
// first, the page's store after): 0 kept, else a kWebKeep* refusal.
EXAM_WEB_IMPORT(keepFile)
int webKeepFile(const char* name, std::size_t nameSize, const std::uint8_t* bytes,
                std::size_t size);
// The data file goes: 0 when the page's store will forget it, else a kWebKeep* refusal.
EXAM_WEB_IMPORT(forgetFile) int webForgetFile(const char* name, std::size_t nameSize);
}
