find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Window, input and drawing: SDL2 over OpenGL ES 3.0; stb for image files.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
# Sound: OpenAL Soft.
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# HTTP and TCP clients: libcurl (OpenSSL flavour).
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)

# Navigation: Recast bakes walkable meshes, Detour plans on them. The package ships no CMake or
# pkg-config file.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(recast_navigation INTERFACE)
target_include_directories(recast_navigation SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast_navigation INTERFACE ${RECAST_LIBRARY} ${DETOUR_LIBRARY} ${DETOUR_CROWD_LIBRARY})
# The immediate-mode interface of the debug console; its backends are ours.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
