# Writes kelvoran.fdb afresh from people.tsv and fails unless it equals the
# shipped one byte for byte. Run by ctest with PYTHON, SOURCE_DIR and OUTPUT.
execute_process(
  COMMAND ${PYTHON} ${SOURCE_DIR}/make_fdb.py --output ${OUTPUT}
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_fdb.py refused people.tsv (run: python3 data/make_fdb.py --check)")
endif()
file(SHA256 ${OUTPUT} written)
file(SHA256 ${SOURCE_DIR}/kelvoran.fdb shipped)
if(NOT written STREQUAL shipped)
  message(FATAL_ERROR "data/kelvoran.fdb differs from what make_fdb.py writes from "
                      "people.tsv; regenerate it with: python3 data/make_fdb.py")
endif()

