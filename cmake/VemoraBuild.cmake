# Helpers shared by every subsystem, so each folder's CMakeLists stays a list of files.

# Warnings fail the build of our own code; third-party code keeps its own flags.
set(VEMORA_WARNINGS -Wall -Wextra -Werror)

function(vemora_apply_flags target)
  target_compile_options(${target} PRIVATE ${VEMORA_WARNINGS})
  if(VEMORA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(WIN32)
    # Windows headers are used without their min/max macros and rarely used parts.
    target_compile_definitions(${target} PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0500)
  endif()
endfunction()

# vemora_library(name SOURCES ... [POSIX ...] [WIN32 ...] [DEPENDS ...])
# POSIX and WIN32 list the two sides of a platform seam; only one is compiled.
function(vemora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;POSIX;WIN32;DEPENDS" ${ARGN})
  set(srcs ${ARG_SOURCES})
  if(WIN32)
    list(APPEND srcs ${ARG_WIN32})
  else()
    list(APPEND srcs ${ARG_POSIX})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  vemora_apply_flags(${name})
endfunction()

# vemora_test(name SOURCES ... DEPENDS ...)
# One test program per subsystem; in the Windows build CTest runs it under Wine
# through the cross-compiling emulator, so every test exists for both platforms.
function(vemora_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  # Every test program shares one main, which reports skipped tests.
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} vemora_gtest)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  vemora_apply_flags(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "VEMORA_SOURCE_DIR=${PROJECT_SOURCE_DIR};VEMORA_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp-${name}")
endfunction()

# The system's side of tests/support/NarrowText.h, for the test programs that use it.
if(WIN32)
  set(VEMORA_NARROW_TEXT_SUPPORT ${PROJECT_SOURCE_DIR}/tests/support/NarrowText_win32.cpp)
else()
  set(VEMORA_NARROW_TEXT_SUPPORT ${PROJECT_SOURCE_DIR}/tests/support/NarrowText_posix.cpp)
endif()

# vemora_utf8_test(name SOURCES ... DEPENDS ...)
# Windows only: the twin of a test program built from the same sources with a
# manifest asking for the UTF-8 process code page (which only a manifest gives),
# registered as the test "name"; it expects GetACP() to answer 65001.
function(vemora_utf8_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  if(NOT TARGET vemora_utf8_manifest)
    # Apart from the test programs, whose warning flags the resource compiler does not take.
    add_library(vemora_utf8_manifest OBJECT ${PROJECT_SOURCE_DIR}/tests/support/UTF8CodePage.rc)
    target_include_directories(vemora_utf8_manifest PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    set_property(SOURCE ${PROJECT_SOURCE_DIR}/tests/support/UTF8CodePage.rc APPEND PROPERTY OBJECT_DEPENDS
      ${PROJECT_SOURCE_DIR}/tests/support/UTF8CodePage.manifest)
  endif()
  vemora_test(${name} SOURCES ${ARG_SOURCES} $<TARGET_OBJECTS:vemora_utf8_manifest> DEPENDS ${ARG_DEPENDS})
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "VEMORA_EXPECT_CODE_PAGE=65001")
endfunction()
