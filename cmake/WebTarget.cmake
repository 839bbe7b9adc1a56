# The browser build: the shared libraries of src/, the web backend and the wasm module that the
# JS host in web/ loads. SDL, spdlog, CLI11, the tools and the tests are native only.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "WASI")
  message(FATAL_ERROR "EXAM_WEB needs the wasm32-wasi toolchain: cmake --preset web")
endif()

# nlohmann-json is header only: its folder alone, so that no native system header is reachable.
set(EXAM_JSON_INCLUDE ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${EXAM_JSON_INCLUDE})
file(CREATE_LINK /usr/include/nlohmann ${EXAM_JSON_INCLUDE}/nlohmann SYMBOLIC)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${EXAM_JSON_INCLUDE})
target_compile_definitions(nlohmann_json INTERFACE JSON_NOEXCEPTION)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

add_subdirectory(src)
