# The libraries of the browser build, built from Debian's sources by scripts/build-web into
# TOWERHOLD_WEB_PREFIX, and what the browser build leaves out.
set(TOWERHOLD_WEB_PREFIX "" CACHE PATH "Where scripts/build-web installed the browser's libraries")
list(PREPEND CMAKE_PREFIX_PATH ${TOWERHOLD_WEB_PREFIX})
list(PREPEND CMAKE_FIND_ROOT_PATH ${TOWERHOLD_WEB_PREFIX})

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)

# A single-threaded build: threads would need pages served with cross-origin isolation.
add_library(Threads::Threads INTERFACE IMPORTED)
# nlohmann-json is header-only; its folder alone joins the include path, so that no other header of
# the desktop's /usr/include is seen.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES ${TOWERHOLD_WEB_PREFIX}/json/include)

set(towerhold_platform_libraries SDL2::SDL2-static SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static
    box2d::box2d pugixml::pugixml)
# The cloud's HTTP and signing backends are desktop libraries (libcurl, OpenSSL), and its worker is a
# thread: platform/web/ answers the cloud calls instead.
set(towerhold_excluded_sources /platform/cloud/HttpTransfer\\.cpp /platform/cloud/Digest\\.cpp
    /platform/cloud/S3Client\\.cpp /platform/cloud/IdentityPoolCredentials\\.cpp
    /platform/cloud/CloudServices\\.cpp /platform/cloud/CloudWorker\\.cpp
    # the browser drives the frames itself and keeps the data folder in IndexedDB
    /platform/window/FrameDriver\\.cpp /platform/storage/FolderSync\\.cpp /platform/window/ScreenFit\\.cpp
    # the browser's vibration API instead of SDL's haptics
    /platform/input/DeviceHaptics\\.cpp)
set(TOWERHOLD_BENCH OFF)
