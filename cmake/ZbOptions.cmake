# Compiler flags, sanitizers and the compiler cache for every target of the tree.

find_program(ZB_CCACHE ccache)
if(ZB_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${ZB_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ZB_CCACHE})
endif()

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(ZB_SANITIZE)
  set(ZB_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${ZB_SANITIZER_FLAGS} -O1)
  add_link_options(${ZB_SANITIZER_FLAGS})
endif()
