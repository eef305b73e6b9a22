# Tests of the asset tools: the Python unit tests of tools/lib (tests/tools/*_test.py, run with
# the repository root on the import path), and the check that the committed content table is
# what tools/gen_content.py makes of the lists today.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME tools.unit
           COMMAND Python3::Interpreter -m unittest discover -s "${CMAKE_CURRENT_SOURCE_DIR}/tests/tools"
                   -p "*_test.py"
           WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
  set_tests_properties(tools.unit PROPERTIES ENVIRONMENT "PYTHONPATH=${CMAKE_CURRENT_SOURCE_DIR}")
  add_test(NAME tools.content_table_current
           COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/tools/gen_content.py" --check
           WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
  if(TARGET pikuro_decode)
    add_test(NAME tools.make_manifest
             COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/tests/tools/make_manifest_test.py"
             WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
    set_tests_properties(tools.make_manifest PROPERTIES ENVIRONMENT
                         "PYTHONPATH=${CMAKE_CURRENT_SOURCE_DIR};PIKURO_DECODE_TOOL=$<TARGET_FILE:pikuro_decode>")
  endif()
endif()
