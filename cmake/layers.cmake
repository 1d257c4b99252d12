# Each layer of the program publishes only its own folder. A target sees the headers of
# the layers it links and no others, so an include against the direction of the layers
# does not compile.
#
# The folders sit side by side in the source tree, so the source root itself cannot be an
# include path (it would publish every folder at once). Instead each layer gets a root of
# its own in the build tree holding one link: <build>/layers/<folder>/<folder> -> the folder.
function(kelvora_publish_folder target scope folder)
  set(root "${CMAKE_BINARY_DIR}/layers/${folder}")
  if(NOT EXISTS "${root}/${folder}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC COPY_ON_ERROR)
  endif()
  target_include_directories(${target} ${scope} "${root}")
endfunction()

# The layers that stay platform-free: <windows.h> fails to compile there.
function(kelvora_forbid_windows_h target)
  target_include_directories(${target} BEFORE PRIVATE "${CMAKE_SOURCE_DIR}/cmake/no-windows")
endfunction()
