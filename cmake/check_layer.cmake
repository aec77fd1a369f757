# Builds the probe target PROBE in BUILD_DIR and passes when the compiler refused every header
# of EXPECTED as not found (see layers.cmake).
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${PROBE} -- ${KEEP_GOING}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(found_upward)
foreach(header ${EXPECTED})
  # GCC: "x.h: No such file or directory"; Clang: "'x.h' file not found".
  string(FIND "${out}" "${header}: No such file or directory" gcc_at)
  string(FIND "${out}" "'${header}' file not found" clang_at)
  if(gcc_at EQUAL -1 AND clang_at EQUAL -1)
    list(APPEND found_upward ${header})
  endif()
endforeach()
if(result EQUAL 0 OR found_upward)
  message("${out}")
  message(FATAL_ERROR "${PROBE}: these headers of layers not below it were not refused as "
                      "missing: ${found_upward}")
endif()
list(LENGTH EXPECTED n)
message(STATUS "${PROBE}: all ${n} headers of layers not below it refused")
