# The recorder's libraries: giflib (the GIF's LZW coding) and libwebp (the animated WebP's
# encoder, muxer and demuxer). The native build takes Debian's packages; the Windows build
# the static ones scripts/mingw-deps.sh makes.
find_path(GIF_INCLUDE_DIR gif_lib.h REQUIRED)
find_library(GIF_LIBRARY NAMES gif REQUIRED)
find_path(WEBP_INCLUDE_DIR webp/encode.h REQUIRED)
find_library(WEBP_LIBRARY NAMES webp REQUIRED)
find_library(WEBPMUX_LIBRARY NAMES webpmux REQUIRED)
find_library(WEBPDEMUX_LIBRARY NAMES webpdemux REQUIRED)

add_library(kelvora_recording_libs INTERFACE)
target_include_directories(kelvora_recording_libs SYSTEM INTERFACE ${GIF_INCLUDE_DIR} ${WEBP_INCLUDE_DIR})
# The muxer and demuxer sit over the codec: they come first on the link line.
target_link_libraries(kelvora_recording_libs INTERFACE ${GIF_LIBRARY} ${WEBPMUX_LIBRARY} ${WEBPDEMUX_LIBRARY}
  ${WEBP_LIBRARY})
if(NOT WIN32)
  find_package(Threads REQUIRED)
  target_link_libraries(kelvora_recording_libs INTERFACE Threads::Threads)
endif()
