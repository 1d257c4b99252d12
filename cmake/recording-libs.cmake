# The recorder's libraries: giflib (the GIF's LZW coding), libwebp (the animated WebP's
# encoder, muxer and demuxer), openh264 (H.264) and libavformat's MP4 muxer with the
# parts of libavcodec and libavutil it calls. The native build takes Debian's packages; the Windows build
# the static ones scripts/mingw-deps.sh makes.
find_path(GIF_INCLUDE_DIR gif_lib.h REQUIRED)
find_library(GIF_LIBRARY NAMES gif REQUIRED)
find_path(WEBP_INCLUDE_DIR webp/encode.h REQUIRED)
find_library(WEBP_LIBRARY NAMES webp REQUIRED)
find_library(WEBPMUX_LIBRARY NAMES webpmux REQUIRED)
find_library(WEBPDEMUX_LIBRARY NAMES webpdemux REQUIRED)
find_path(OPENH264_INCLUDE_DIR wels/codec_api.h REQUIRED)
find_library(OPENH264_LIBRARY NAMES openh264 REQUIRED)
find_path(AVFORMAT_INCLUDE_DIR libavformat/avformat.h REQUIRED)
find_library(AVFORMAT_LIBRARY NAMES avformat REQUIRED)
find_library(AVCODEC_LIBRARY NAMES avcodec REQUIRED)
find_library(AVUTIL_LIBRARY NAMES avutil REQUIRED)

add_library(kelvora_recording_libs INTERFACE)
target_include_directories(kelvora_recording_libs SYSTEM INTERFACE ${GIF_INCLUDE_DIR} ${WEBP_INCLUDE_DIR}
  ${OPENH264_INCLUDE_DIR} ${AVFORMAT_INCLUDE_DIR})
# The muxer and demuxer sit over the codec: they come first on the link line.
target_link_libraries(kelvora_recording_libs INTERFACE ${GIF_LIBRARY} ${WEBPMUX_LIBRARY} ${WEBPDEMUX_LIBRARY}
  ${WEBP_LIBRARY} ${OPENH264_LIBRARY} ${AVFORMAT_LIBRARY} ${AVCODEC_LIBRARY} ${AVUTIL_LIBRARY})
if(WIN32)
  # What the static libavutil takes from the system: its random seed and its atomics.
  target_link_libraries(kelvora_recording_libs INTERFACE bcrypt atomic)
endif()
if(NOT WIN32)
  find_package(Threads REQUIRED)
  target_link_libraries(kelvora_recording_libs INTERFACE Threads::Threads)
endif()
