#pragma once

// What the page's keepFile and forgetFile answer (WebHost.h): 0 when kept, else one of these.
// The page reads them from here (scripts/web-shared.py), so this header holds nothing that only
// the wasm build can compile.
inline constexpr int kWebKeepFull = 1;     // no room left for the bytes
inline constexpr int kWebKeepFailing = 2;  // the page's storage cannot be written
