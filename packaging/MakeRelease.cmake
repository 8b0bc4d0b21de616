# Makes the release files from the output folder DIST into OUT: NAME-win32.zip,
# whose one folder NAME holds the program folder, the read-me and the licences,
# and NAME-setup.exe, the NSIS installer of the same files.
# Run by the target release with -DNAME -DPRODUCT -DVERSION -DVENDOR -DCOPYRIGHT
# -DDIST -DOUT -DREADME -DEXPAT_LICENSE -DZLIB_LICENSE -DMINIZIP_LICENSE
# -DRUNTIME_LICENSE -DNSIS_SCRIPT -DICON -DPICTURES (the installer's pictures)
# -DCOMPRESSOR -DZIP -DMAKENSIS -DSTRIP.
cmake_minimum_required(VERSION 3.20)

foreach(tool ZIP MAKENSIS)
  if(NOT ${tool} OR ${tool} MATCHES "NOTFOUND$")
    message(FATAL_ERROR "${tool} is missing: bash scripts/setup.sh installs zip and nsis")
  endif()
endforeach()
set(header ${PICTURES}/InstallerHeader.bmp)
set(welcome ${PICTURES}/InstallerWelcome.bmp)
foreach(file ${DIST}/Vemora.exe ${README} ${EXPAT_LICENSE} ${ZLIB_LICENSE} ${MINIZIP_LICENSE} ${RUNTIME_LICENSE}
        ${ICON} ${header} ${welcome})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing")
  endif()
endforeach()

# copy_text FROM TO: Windows line ends, so the texts read well in any editor there.
function(copy_text from to)
  file(READ ${from} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${to} "${text}")
endfunction()

set(stage ${OUT}/stage/${NAME})
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${stage}/Licenses)
file(COPY ${DIST}/ DESTINATION ${stage})
# The build keeps its debugging information; users get the program without it.
execute_process(COMMAND ${STRIP} --strip-debug ${stage}/Vemora.exe COMMAND_ERROR_IS_FATAL ANY)
copy_text(${README} ${stage}/ReadMe.txt)
copy_text(${EXPAT_LICENSE} ${stage}/Licenses/expat.txt)
copy_text(${ZLIB_LICENSE} ${stage}/Licenses/zlib.txt)
copy_text(${MINIZIP_LICENSE} ${stage}/Licenses/minizip.txt)
copy_text(${RUNTIME_LICENSE} ${stage}/Licenses/mingw-w64-runtime.txt)

set(zip ${OUT}/${NAME}-win32.zip)
execute_process(COMMAND ${ZIP} -q -X -r ${zip} ${NAME}
  WORKING_DIRECTORY ${OUT}/stage COMMAND_ERROR_IS_FATAL ANY)

# The installer copies exactly these files and its uninstaller removes exactly
# these, so an installation folder the user shares with other files keeps them.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
list(SORT files)
set(install "")
set(uninstall "")
set(folders "")
set(folder "-")
foreach(file ${files})
  get_filename_component(dir ${file} DIRECTORY)
  string(REPLACE "/" "\\" windowsFile "${file}")
  string(REPLACE "/" "\\" windowsDir "${dir}")
  if(NOT dir STREQUAL folder)
    set(folder ${dir})
    if(dir)
      string(APPEND install "  SetOutPath \"$INSTDIR\\${windowsDir}\"\n")
    else()
      string(APPEND install "  SetOutPath \"$INSTDIR\"\n")
    endif()
    # Every enclosing folder, so that each is removed once it is empty.
    while(dir)
      list(APPEND folders ${dir})
      get_filename_component(dir ${dir} DIRECTORY)
    endwhile()
  endif()
  string(APPEND install "  File \"${stage}/${file}\"\n")
  string(APPEND uninstall "  Delete \"$INSTDIR\\${windowsFile}\"\n")
endforeach()
list(REMOVE_DUPLICATES folders)
# The deepest folders first.
list(SORT folders ORDER DESCENDING)
foreach(dir ${folders})
  string(REPLACE "/" "\\" windowsDir "${dir}")
  string(APPEND uninstall "  RMDir \"$INSTDIR\\${windowsDir}\"\n")
endforeach()
file(WRITE ${OUT}/install-files.nsh "${install}")
file(WRITE ${OUT}/uninstall-files.nsh "${uninstall}")

set(setup ${OUT}/${NAME}-setup.exe)
execute_process(COMMAND ${MAKENSIS} -V2 -NOCD
    "-DPRODUCT=${PRODUCT}" "-DVERSION=${VERSION}" "-DVENDOR=${VENDOR}" "-DCOPYRIGHT=${COPYRIGHT}"
    -DICON=${ICON} -DHEADER=${header} -DWELCOME=${welcome}
    -DOUTFILE=${setup} -DCOMPRESSOR=${COMPRESSOR}
    -DINSTALL_FILES=${OUT}/install-files.nsh -DUNINSTALL_FILES=${OUT}/uninstall-files.nsh
    ${NSIS_SCRIPT}
  COMMAND_ERROR_IS_FATAL ANY)

foreach(made ${zip} ${setup})
  file(SIZE ${made} bytes)
  math(EXPR kib "(${bytes} + 1023) / 1024")
  get_filename_component(shown ${made} NAME)
  message(STATUS "${shown}: ${kib} KiB")
endforeach()
