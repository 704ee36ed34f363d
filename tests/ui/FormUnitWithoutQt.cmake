# Fails when a source of the form unit (FOLDER) names Qt: a Qt header or
# type, Qt's namespace or a Qt-style setter. The form unit uses the
# stand-in's controls only, so that another window system needs no change
# there.
file(GLOB sources "${FOLDER}/*.h" "${FOLDER}/*.cpp")
set(qt_use "#include[ \t]*[<\"]Q|(^|[^A-Za-z0-9_])Q[A-Z][A-Za-z]+|Qt::|QString|(\\.|->)set[A-Z]")
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "${qt_use}")
  foreach(line IN LISTS lines)
    string(APPEND found "\n${source}: ${line}")
  endforeach()
endforeach()
if(NOT sources)
  message(FATAL_ERROR "no sources in ${FOLDER}")
endif()
if(found)
  message(FATAL_ERROR "Qt named in the form unit:${found}")
endif()
