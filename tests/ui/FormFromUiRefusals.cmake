# FormFromUi.cmake on fMain.ui and on copies of it that hold what the Win32
# form does not take: each copy must fail, naming what it refused, rather
# than be written without it.
# Usage: cmake -DSCRIPT=FormFromUi.cmake -DUI=fMain.ui -DWORK=folder -P FormFromUiRefusals.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${UI}" form)
file(MAKE_DIRECTORY "${WORK}")

function(generate Name Text Result Output)
  file(WRITE "${WORK}/${Name}.ui" "${Text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DUI=${WORK}/${Name}.ui -DOUTPUT=${WORK}/${Name}.h -P ${SCRIPT}
                  RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
  # CMake wraps the message's lines.
  string(REGEX REPLACE "[ \n]+" " " error "${error}")
  set(${Result} "${result}" PARENT_SCOPE)
  set(${Output} "${error}" PARENT_SCOPE)
endfunction()

generate(as-it-stands "${form}" result error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "fMain.ui was refused: ${error}")
endif()
file(READ "${WORK}/as-it-stands.h" header)
foreach(expected "TButton* Button1;" "TListBox* ListBox1;" "void setupUi(TForm* Form1)")
  string(FIND "${header}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the form's description lacks '${expected}':\n${header}")
  endif()
endforeach()

# Name, the text replaced in fMain.ui and its replacement, and what the
# refusal must name.
set(cases
  "property|<string>Button1</string>\n   </property>|<string>Button1</string>\n   </property>\n   <property name=\"toolTip\">\n    <string>a hint</string>\n   </property>|property 'toolTip' of 'Button1'"
  "widget|<widget class=\"TButton\" name=\"Button1\">|<widget class=\"QLineEdit\" name=\"Button1\">|'QLineEdit'"
  "element|<tabstops>|<layout class=\"QVBoxLayout\"/>\n <tabstops>|<layout>"
  "missing-part|<height>25</height>||has no height"
  "not-a-number|<width>75</width>|<width>wide</width>|not a whole number: wide"
  "tab-stop|<tabstop>ListBox1</tabstop>|<tabstop>ListBox2</tabstop>|tab stop 'ListBox2'")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 original)
  list(GET parts 2 replacement)
  list(GET parts 3 named)
  string(FIND "${form}" "${original}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: fMain.ui holds no '${original}'")
  endif()
  string(REPLACE "${original}" "${replacement}" changed "${form}")
  generate(${name} "${changed}" result error)
  if(result EQUAL 0)
    message(FATAL_ERROR "${name}: a form description with '${replacement}' was written")
  endif()
  string(FIND "${error}" "${named}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the refusal does not name ${named}: ${error}")
  endif()
endforeach()
