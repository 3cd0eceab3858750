# The libraries of src/ and the boundaries between them.
#
# Below the subsystems lie the foundation folders. Each foundation sees its
# own folder and the foundations it may use (BELUNOR_FOUNDATION_USES_<folder>)
# through an include root of its own, so including any other foundation's
# header fails the build; the libraries above them see every foundation
# through one include root. A subsystem sees its own folder and, of each
# subsystem it USES, only the SERVICES headers that one offers: any other
# header of a sibling (its windows above all) is not found, so including it
# fails the build. A subsystem may use only subsystems listed before it in
# BELUNOR_SUBSYSTEMS, so dependencies go one way.

set(BELUNOR_FOUNDATIONS common db ui report shell taxrecord)
set(BELUNOR_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)

# What each foundation may include besides its own folder.
set(BELUNOR_FOUNDATION_USES_common)
set(BELUNOR_FOUNDATION_USES_db common)
set(BELUNOR_FOUNDATION_USES_ui db common)
set(BELUNOR_FOUNDATION_USES_report ui common)
set(BELUNOR_FOUNDATION_USES_shell common db ui report)
set(BELUNOR_FOUNDATION_USES_taxrecord common db ui report shell)
# Single headers a foundation reaches outside its uses, each with its reason.
# report: the report job of ui (ui/report_job.h) names the statement of its
# rows, a list query of db; report runs none: the job's caller reads the rows
# (report_jobs::readRows) and hands them over.
set(BELUNOR_FOUNDATION_ALLOWED_report db/list_query.h db/paged_select.h)

# An include root holding the given folders of src/ and single headers of
# other folders (paths relative to src/).
function(belunor_include_root root)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;HEADERS")
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${arg_FOLDERS})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  foreach(header ${arg_HEADERS})
    get_filename_component(dir ${header} DIRECTORY)
    file(MAKE_DIRECTORY ${root}/${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${header} ${root}/${header} SYMBOLIC)
  endforeach()
endfunction()

# The include root of every foundation for the libraries above them, and the
# fenced root of each foundation.
function(belunor_foundation_root)
  belunor_include_root(${BELUNOR_INCLUDE_ROOTS}/foundations FOLDERS ${BELUNOR_FOUNDATIONS})
  foreach(folder ${BELUNOR_FOUNDATIONS})
    belunor_include_root(${BELUNOR_INCLUDE_ROOTS}/fence/${folder} FOLDERS ${folder} ${BELUNOR_FOUNDATION_USES_${folder}}
                         HEADERS ${BELUNOR_FOUNDATION_ALLOWED_${folder}})
  endforeach()
endfunction()

# belunor_foundation(folder): the library of that foundation folder sees only
# its fenced root, not the root of every foundation its links bring.
function(belunor_foundation folder)
  set_property(TARGET belunor_${folder} PROPERTY BELUNOR_FENCED ON)
  target_include_directories(belunor_${folder} PRIVATE ${BELUNOR_INCLUDE_ROOTS}/fence/${folder})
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
