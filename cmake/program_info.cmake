# kelvoran's version and report address, read from kelvoran/system/program_info.h,
# where --version and --help take them from: the manual page and the package
# say the same. Sets KELVORAN_VERSION and KELVORAN_REPORT_ADDRESS.
function(read_program_info name variable)
  file(STRINGS ${CMAKE_SOURCE_DIR}/kelvoran/system/program_info.h line REGEX "std::string_view ${name} = \"")
  string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" value "${line}")
  if(value STREQUAL "" OR value STREQUAL line)
    message(FATAL_ERROR "kelvoran/system/program_info.h gives no ${name}")
  endif()
  set(${variable} ${value} PARENT_SCOPE)
endfunction()
read_program_info(version KELVORAN_VERSION)
read_program_info(report_address KELVORAN_REPORT_ADDRESS)
