# Checks that a language pack DLL exports exactly the names in EXPORTS and
# imports from no DLL but those in IMPORTS, as objdump reads its tables.
#   cmake -DOBJDUMP=... -DIMAGE=... -DEXPORTS=a;b -DIMPORTS= -P CheckLangPackImage.cmake
execute_process(COMMAND "${OBJDUMP}" -p "${IMAGE}" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump could not read ${IMAGE}")
endif()

set(exported "")
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([ \t]+\\[[ 0-9]+\\] [^\n]*\n)*" table "${dump}")
string(REGEX MATCHALL "\\[[ 0-9]+\\] [^\n]*" rows "${table}")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^\\[[ 0-9]+\\] " "" name "${row}")
  list(APPEND exported "${name}")
endforeach()

set(imported "")
string(REGEX MATCHALL "DLL Name: [^\n]*" rows "${dump}")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^DLL Name: " "" name "${row}")
  string(TOLOWER "${name}" name)
  list(APPEND imported "${name}")
endforeach()

list(SORT exported)
set(expected_exports ${EXPORTS})
list(SORT expected_exports)
set(unexpected_imports ${imported})
if(IMPORTS)
  list(REMOVE_ITEM unexpected_imports ${IMPORTS})
endif()

if(NOT exported STREQUAL expected_exports)
  message(FATAL_ERROR "${IMAGE} exports [${exported}] instead of [${expected_exports}]")
endif()
if(unexpected_imports)
  message(FATAL_ERROR "${IMAGE} imports from [${unexpected_imports}]")
endif()
message(STATUS "${IMAGE}: exports [${exported}], imports [${imported}]")
