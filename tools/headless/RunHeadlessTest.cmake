# Runs vemora-headless over a fresh user folder and checks its exit status,
# what it printed and a picture it wrote.
#   -DTOOL=... -DAPP=... -DSCRIPT=... -DOUTPUT=... -DEXPECT_STATUS=n -DEXPECT_OUTPUT=regex [-DEXPECT_FILE=name]
file(REMOVE_RECURSE "${OUTPUT}")
execute_process(COMMAND "${TOOL}" --user "${OUTPUT}/user" "${APP}" "${SCRIPT}" "${OUTPUT}"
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
