# The libraries of src/ and the boundaries between them.
#
# Below the subsystems lie the foundation folders; every library sees all of
# them through one include root. A subsystem sees its own folder and, of each
# subsystem it USES, only the SERVICES headers that one offers: any other
# header of a sibling (its windows above all) is not found, so including it
# fails the build. A subsystem may use only subsystems listed before it in
# BELUNOR_SUBSYSTEMS, so dependencies go one way.

set(BELUNOR_FOUNDATIONS common db ui report shell taxrecord)
set(BELUNOR_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)

# The include root of the foundations: one link per folder.
function(belunor_foundation_root)
  set(root ${BELUNOR_INCLUDE_ROOTS}/foundations)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${BELUNOR_FOUNDATIONS})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
endfunction()

# belunor_subsystem(folder [USES subsystem...] [SERVICES header...])
# The library belunor_<folder> of every .cpp and .h in the calling folder.
# USES names the subsystems whose services it calls; SERVICES the headers of
# this folder that later subsystems may include (no windows).
function(belunor_subsystem folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;SERVICES")
  set(target belunor_${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC belunor_taxrecord belunor_shell belunor_report belunor_ui belunor_db
                                         belunor_common)

  set(root ${BELUNOR_INCLUDE_ROOTS}/${folder})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  foreach(used ${arg_USES})
    if(NOT TARGET belunor_${used})
      message(FATAL_ERROR "${folder} uses ${used}, which must come before it in BELUNOR_SUBSYSTEMS")
    endif()
    get_property(services GLOBAL PROPERTY BELUNOR_SERVICES_${used})
    get_target_property(used_dir belunor_${used} SOURCE_DIR)
    file(MAKE_DIRECTORY ${root}/${used})
    foreach(header ${services})
      file(CREATE_LINK ${used_dir}/${header} ${root}/${used}/${header} SYMBOLIC)
    endforeach()
    target_link_libraries(${target} PUBLIC belunor_${used})
  endforeach()
  target_include_directories(${target} PRIVATE ${root})

  foreach(header ${arg_SERVICES})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
      message(FATAL_ERROR "${folder} offers ${header}, which is not in its folder")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY BELUNOR_SERVICES_${folder} ${arg_SERVICES})
endfunction()
