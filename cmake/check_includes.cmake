# cmake -DROOT=<folder> [-DSTAMP=<file>] -P check_includes.cmake
# Fails when a source under ROOT includes a header by a path that climbs out
# of its folder ("../"): such an include is found beside the including file,
# past the include roots that fence each library, so it would slip through.
file(GLOB_RECURSE sources "${ROOT}/*.h" "${ROOT}/*.cpp")
set(found "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.[/\\\\]")
  foreach(line ${lines})
    file(RELATIVE_PATH name ${ROOT} ${source})
    string(STRIP "${line}" line)
    string(APPEND found "\n  ${name}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "An include climbs out of its folder with ../; include the header by its folder instead:${found}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
