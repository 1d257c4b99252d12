# PNG's libraries: libspng (reading) over zlib, and libdeflate (writing). The native build
# takes Debian's packages; the Windows build the static ones scripts/mingw-deps.sh makes.
find_path(SPNG_INCLUDE_DIR spng.h REQUIRED)
find_path(DEFLATE_INCLUDE_DIR libdeflate.h REQUIRED)
if(WIN32)
  find_library(SPNG_LIBRARY NAMES spng_static spng REQUIRED)
  set(ZLIB_USE_STATIC_LIBS ON)
else()
  find_library(SPNG_LIBRARY NAMES spng REQUIRED)
endif()
find_library(DEFLATE_LIBRARY NAMES libdeflate.a deflate REQUIRED)
find_package(ZLIB REQUIRED)

add_library(kelvora_png_libs INTERFACE)
target_include_directories(kelvora_png_libs SYSTEM INTERFACE ${SPNG_INCLUDE_DIR} ${DEFLATE_INCLUDE_DIR})
target_link_libraries(kelvora_png_libs INTERFACE ${SPNG_LIBRARY} ${DEFLATE_LIBRARY} ZLIB::ZLIB)
if(WIN32)
  target_compile_definitions(kelvora_png_libs INTERFACE SPNG_STATIC)
endif()
