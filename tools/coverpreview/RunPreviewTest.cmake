# Runs coverpreview and checks its exit status and what it printed.
#   -DTOOL=... -DCOVER=... -DEXPECT_STATUS=N -DEXPECT_OUTPUT=regex, then either
#   -DOUTPUT=folder [-DEXPECT_FILE=name]   draws the pictures into the folder, or
#   -DCHECK=ON [-DDROP=regex -DWORK=folder] checks the cover; with DROP, a copy in
#       WORK whose definition lacks the lines matching DROP, its images linked
#       from the cover's own folder.
if(CHECK)
  if(DROP)
    get_filename_component(from "${COVER}" DIRECTORY)
    file(REMOVE_RECURSE "${WORK}")
    file(MAKE_DIRECTORY "${WORK}")
    file(GLOB images "${from}/*.bmp")
    foreach(image IN LISTS images)
      get_filename_component(name "${image}" NAME)
      file(CREATE_LINK "${image}" "${WORK}/${name}" SYMBOLIC COPY_ON_ERROR)
    endforeach()
    file(READ "${COVER}" text)
    string(REGEX REPLACE "[^\n]*${DROP}[^\n]*\n" "" text "${text}")
    file(WRITE "${WORK}/CoverDef.xml" "${text}")
    set(COVER "${WORK}/CoverDef.xml")
  endif()
  set(arguments --check "${COVER}")
else()
  set(arguments "${COVER}" "${OUTPUT}")
endif()
execute_process(COMMAND "${TOOL}" ${arguments}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT status EQUAL EXPECT_STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_STATUS}:\n${all}")
endif()
if(NOT all MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "output does not match \"${EXPECT_OUTPUT}\":\n${all}")
endif()
if(EXPECT_FILE AND NOT EXISTS "${OUTPUT}/${EXPECT_FILE}")
  message(FATAL_ERROR "${OUTPUT}/${EXPECT_FILE} was not written")
endif()
