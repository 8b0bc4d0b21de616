# The face tool reads back what the display shows: the headless window draws a
# few states of the default cover over black, each picture is turned into PPM
# and read. Also checks that every button of the cover has a point to click.
#   -DFACE=... -DHEADLESS=... -DAPP=... -DOUTPUT=...
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
# picture name, then the buttons clicked before it, then the display read back.
set(cases
  "sum|1 20 2 19|3."
  "negative|17 1 2 3 16 4 5 24|-123.45"
  "hex|17 25 15 10|FA"
  "long|17 26 9 8 7 6 5 4 3 2 1 0 16 5|9876543210.5"
)
set(script "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 clicks)
  string(REPLACE " " ";" clicks "${clicks}")
  foreach(button IN LISTS clicks)
    string(APPEND script "click ${button}\n")
  endforeach()
  string(APPEND script "picture ${name}\n")
endforeach()
file(WRITE "${OUTPUT}/script.txt" "${script}")
execute_process(COMMAND "${HEADLESS}" --user "${OUTPUT}/user" --background "#000000" "${APP}"
                        "${OUTPUT}/script.txt" "${OUTPUT}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vemora-headless failed:\n${out}")
endif()

set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 2 expected)
  execute_process(COMMAND convert "${OUTPUT}/${name}.png" "ppm:${OUTPUT}/${name}.ppm" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ImageMagick's convert could not turn ${name}.png into PPM")
  endif()
  execute_process(COMMAND "${FACE}" display "${APP}/Covers/default/CoverDef.xml" "${OUTPUT}/${name}.ppm" 0 0
                  OUTPUT_VARIABLE seen OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT seen STREQUAL expected)
    string(APPEND failures "${name}: read \"${seen}\", expected \"${expected}\"\n")
  endif()
endforeach()

execute_process(COMMAND "${FACE}" buttons "${APP}/Covers/default/CoverDef.xml" OUTPUT_VARIABLE buttons)
string(REGEX MATCHALL "[^\n]+" lines "${buttons}")
list(LENGTH lines count)
if(NOT count EQUAL 31)
  string(APPEND failures "buttons: ${count} points instead of one for each of the 31 buttons:\n${buttons}")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
