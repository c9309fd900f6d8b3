# The escaped copy of a source, built with clang, holds the bytes that g++ -fexec-charset=CP1252
# builds from the source itself: both builds of escapes/muestra.cpp print their literals' bytes,
# and the two listings must be the same.
#   cmake -DESCAPER=... -DCLANG=... -DFUENTE=... -DPROGRAMA_GXX=... -DTRABAJO=... -P compara.cmake
file(MAKE_DIRECTORY ${TRABAJO})
execute_process(COMMAND ${ESCAPER} ${FUENTE} ${TRABAJO}/muestra.cpp RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ascii_escapes failed on ${FUENTE}: ${err}")
endif()
execute_process(COMMAND ${CLANG} -std=c++20 ${TRABAJO}/muestra.cpp -o ${TRABAJO}/muestra_clang
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "clang does not build the escaped copy:\n${err}")
endif()
execute_process(COMMAND ${TRABAJO}/muestra_clang OUTPUT_VARIABLE de_clang RESULT_VARIABLE rc)
execute_process(COMMAND ${PROGRAMA_GXX} OUTPUT_VARIABLE de_gxx RESULT_VARIABLE rc2)
if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "a build of the sample did not run")
endif()
if(NOT de_clang STREQUAL de_gxx)
  message(FATAL_ERROR "the escaped copy holds other bytes than g++ builds:\n--- g++ -fexec-charset=CP1252\n${de_gxx}--- clang, escaped copy\n${de_clang}")
endif()
message(STATUS "same bytes in both builds:\n${de_gxx}")
