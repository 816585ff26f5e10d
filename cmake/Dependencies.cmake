# Every library the engine calls, gathered in one interface target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(DRAVIK_PKG REQUIRED IMPORTED_TARGET
  zlib libpng libjpeg libzip json-c ogg vorbisidec libpcre2-8 freetype2 sdl2
  libcurl libffi libmpg123 libutf8proc gl egl)
find_library(GIF_LIBRARY gif REQUIRED)
find_library(BOX2D_LIBRARY box2d REQUIRED)

add_library(dravik_deps INTERFACE)
target_link_libraries(dravik_deps INTERFACE PkgConfig::DRAVIK_PKG ${GIF_LIBRARY}
  ${BOX2D_LIBRARY} Threads::Threads ${CMAKE_DL_LIBS})
