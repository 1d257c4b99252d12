# Each layer of the program publishes only its own headers. A target sees the headers of
# the layers it links and no others, so an include against the direction of the layers
# does not compile.
#
# The folders sit side by side in the source tree (and the Win32 parts inside the folder
# of their layer), so no source folder can be an include path: the root would publish
# every layer, and a layer's folder its Win32 part too. Instead each target gets a root
# of its own in the build tree holding links to the headers of its folder alone:
# <build>/layers/<target>/<folder>/<header> -> the header.
function(kelvora_publish_folder target scope folder)
  set(root "${CMAKE_BINARY_DIR}/layers/${target}")
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}/${folder}" "${CMAKE_SOURCE_DIR}/${folder}/*.h")
  if(IS_SYMLINK "${root}/${folder}")
    file(REMOVE "${root}/${folder}")  # a whole-folder link of an older build tree
  endif()
  file(MAKE_DIRECTORY "${root}/${folder}")
  foreach(header IN LISTS headers)
    if(NOT EXISTS "${root}/${folder}/${header}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}/${header}" "${root}/${folder}/${header}" SYMBOLIC COPY_ON_ERROR)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} "${root}")
endfunction()

# The layers that stay platform-free: <windows.h> fails to compile there.
function(kelvora_forbid_windows_h target)
  target_include_directories(${target} BEFORE PRIVATE "${CMAKE_SOURCE_DIR}/cmake/no-windows")
endfunction()
