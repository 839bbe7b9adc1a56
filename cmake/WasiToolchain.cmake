# wasm32-wasi with Debian's clang-19, lld-19 and libc++ for that target (no exceptions, no
# threads). Used by the "web" preset.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})  # Platform/WASI.cmake
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(triple wasm32-wasi)

set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})

set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -D_WASI_EMULATED_GETPID -D_WASI_EMULATED_SIGNAL")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -lwasi-emulated-getpid -lwasi-emulated-signal")

set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
