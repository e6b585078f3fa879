# morv_sources(<out-var> <dir>...): every .cpp under the given folders.
# CONFIGURE_DEPENDS makes Ninja re-glob when a file is added or removed.
function(morv_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# morv_layer(<name> DIRS <folder>... SEES <folder>... DEPS <target>...): one
# layer of the program, a static library of every source under its folders.
# Its sources find headers only under its own folders and the ones it SEES:
# the include path is a folder of links to exactly those, so an include of a
# higher layer does not compile. Programs and tests above all layers use the
# source root (morv_root_includes).
function(morv_layer name)
  cmake_parse_arguments(ARG "" "" "DIRS;SEES;DEPS" ${ARGN})
  set(view ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  foreach(dir IN LISTS ARG_DIRS ARG_SEES)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${view}/${dir} SYMBOLIC)
  endforeach()
  morv_sources(srcs ${ARG_DIRS})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PRIVATE ${view})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Programs, tools, tests and benchmarks see the whole tree.
function(morv_root_includes target)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()
