# carries_own_runtime(TARGET)
# A program started from a terminal carries the C++ runtime in it: loading and
# relocating the shared libstdc++ costs about 0.8 ms of each start after an
# idle pause, a tenth of opening the viewer on a large file. The sanitizers
# bring their own runtime, which wants the shared one.
function(carries_own_runtime target)
  if(NOT SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
