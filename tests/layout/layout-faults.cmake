# The layout check run on small trees of its own: each case writes a few one-line files
# over a base tree that keeps the rules, and the check must pass or fail naming the fault.
# cmake -DCHECK=<check-layout.cmake> -DWORK_DIR=<scratch folder> -P layout-faults.cmake

cmake_minimum_required(VERSION 3.25)

set(tree ${WORK_DIR}/tree)
set(widgets ${WORK_DIR}/widgets)
set(failures)

# name, what the check must say ("pass": nothing), then pairs of file and its one line.
function(layout_case name expect)
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/docs/ARCHITECTURE.md
       "# Layers\n\n```layers\ncore   # lowest\npanels\ntools tools/*\nfileops\n```\n")
  set(base
      filemanager/core/A.h "#pragma once"
      filemanager/panels/P.h "#include \"core/A.h\""
      filemanager/panels/ui/PW.h "#include \"panels/P.h\""
      filemanager/tools/T.h "#include \"panels/P.h\""
      filemanager/fileops/F.h "#include \"tools/T.h\""
      filemanager/main.cpp "#include \"fileops/F.h\"")
  set(pairs ${base} ${ARGN})
  list(LENGTH pairs n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET pairs ${i} path)
    list(GET pairs ${j} line)
    file(WRITE ${tree}/${path} "${line}\n")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DWIDGETS_DIR=${widgets} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  # The check's message is wrapped at spaces: compare with the white space folded.
  string(REGEX REPLACE "[ \t\r\n]+" " " out "${out}")
  if(expect STREQUAL "pass")
    if(NOT rc EQUAL 0)
      set(failures "${failures}\n${name}: refused a tree that keeps the rules:${out}" PARENT_SCOPE)
    endif()
  else()
    string(FIND "${out}" "${expect}" at)
    if(rc EQUAL 0 OR at EQUAL -1)
      set(failures "${failures}\n${name}: expected a fault \"${expect}\", got (${rc}):${out}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

file(REMOVE_RECURSE ${widgets})
file(WRITE ${widgets}/QWidget "")

layout_case("the base tree" pass)
layout_case("a ui/ includes a lower layer's ui/" pass
            filemanager/tools/ui/W.cpp "#include \"panels/ui/PW.h\"")
layout_case("a feature subfolder placed by its pattern" pass
            filemanager/tools/viewer/R.h "#include \"tools/T.h\""
            filemanager/tools/viewer/ui/V.cpp "#include \"panels/ui/PW.h\"")
layout_case("logic includes a higher layer" "filemanager/panels/Up.cpp: panels/ includes fileops/ (fileops/F.h)"
            filemanager/panels/Up.cpp "#include \"fileops/F.h\"")
layout_case("logic includes a higher layer in angle brackets" "filemanager/panels/Up.cpp: panels/ includes fileops/ (fileops/F.h)"
            filemanager/panels/Up.cpp "#include <fileops/F.h>")
layout_case("a ui/ includes a higher layer" "filemanager/tools/ui/V.cpp: tools/ui/ includes fileops/ (fileops/F.h)"
            filemanager/tools/ui/V.cpp "#include \"fileops/F.h\"")
layout_case("a feature's ui/ includes a higher layer"
            "filemanager/tools/viewer/ui/V.cpp: tools/viewer/ui/ includes fileops/"
            filemanager/tools/viewer/ui/V.cpp "#include \"fileops/F.h\"")
layout_case("a folder the list does not place" "filemanager/extra/: a folder of vn in no layer"
            filemanager/extra/E.h "#include \"core/A.h\"")
layout_case("two folders of one layer include each other, one through its ui/"
            "filemanager/tools/a/ and filemanager/tools/b/ include each other"
            filemanager/tools/a/A.h "#include \"tools/b/B.h\""
            filemanager/tools/b/B.h "#pragma once"
            filemanager/tools/b/ui/B.cpp "#include \"tools/a/A.h\"")
layout_case("logic includes a window header" "filemanager/tools/T2.h: logic includes the window header"
            filemanager/tools/T2.h "#include \"panels/ui/PW.h\"")
layout_case("logic includes a widget header" "filemanager/panels/Bad.cpp: window code (<QWidget>) outside a ui/ folder"
            filemanager/panels/Bad.cpp "#include <QWidget>")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
