# The engine's sources for one build: the port-neutral folders (engine/NAME/*.cpp, one folder
# deep, so engine/ports/ is never among them) and all of engine/ports/PORT/ for each port named.
# A build chooses its ports by name; adding a file to a folder never needs a CMake edit.
set(SKORRATH_ENGINE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(skorrath_engine_sources out)
  file(GLOB sources CONFIGURE_DEPENDS ${SKORRATH_ENGINE_DIR}/*/*.cpp)
  foreach(port ${ARGN})
    if(NOT IS_DIRECTORY ${SKORRATH_ENGINE_DIR}/ports/${port})
      message(FATAL_ERROR "No engine port named ${port} (engine/ports/${port})")
    endif()
    file(GLOB_RECURSE port_sources CONFIGURE_DEPENDS ${SKORRATH_ENGINE_DIR}/ports/${port}/*.cpp)
    list(APPEND sources ${port_sources})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
