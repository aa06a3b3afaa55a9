# Compiler flags, sanitizers and the compiler cache for every target of the tree.

find_program(ZB_CCACHE ccache)
if(ZB_CCACHE)
  # The precompiled headers: ccache serves their users only when it may ignore the time macros and
  # the definitions a header sees, and the header's own file times (a fresh clone's are new). Set
  # on the launcher, so that a build started by hand gets it too.
  set(ZB_CCACHE_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${ZB_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${ZB_CCACHE_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ZB_CCACHE_LAUNCHER})
endif()

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# Qt's lower-case keywords (signals, slots, emit, forever, foreach) are macros, which the
# precompiled headers would bring to every file; the tree writes Q_SIGNALS, Q_SLOTS and Q_EMIT.
add_compile_definitions(QT_NO_KEYWORDS)

if(ZB_SANITIZE)
  set(ZB_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${ZB_SANITIZER_FLAGS})
  # The sanitizer build is compiled for the tests, without optimisation: at -O0 the product code
  # compiles in about a third of the time at -Og (half the cold build went there) and the suite
  # runs no slower, its time going to the sanitizers' run time and to waiting on peers. -g1 keeps
  # the file and line of every frame a sanitizer reports (not the debugger's locals) at a third
  # of the object size.
  set(CMAKE_C_FLAGS_DEBUG "-O0 -g1")
  set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g1")
  add_link_options(${ZB_SANITIZER_FLAGS})
  # A position-independent sanitizer build spends most of a test process's start applying
  # hundreds of thousands of relocations (0.8 s of a test that runs for 0.05 s); fixed addresses
  # need none. Release programs stay position-independent.
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -no-pie")
endif()
# A batch parses the headers its files share and emits the inline functions and template instances
# they share once: one batch of 32 test files (16 product files) compiles in about four fifths of
# the time of two of half the size. A build folder keeps the sizes it was configured with.
set(ZB_TEST_BATCH 16 CACHE STRING "Test files compiled together in one batch")
set(ZB_PRODUCT_BATCH 16 CACHE STRING "Product files compiled together in one batch")
# lld links faster than gold, which links in half the time of the default linker; gold (in
# binutils) when lld is not installed.
find_program(ZB_LLD_PROGRAM ld.lld)
if(ZB_LLD_PROGRAM)
  set(zb_default_linker lld)
else()
  set(zb_default_linker gold)
endif()
set(ZB_LINKER ${zb_default_linker} CACHE STRING "Linker for -fuse-ld (empty: the compiler's default)")
if(ZB_LINKER)
  add_link_options(-fuse-ld=${ZB_LINKER})
endif()

# moc reads only sources, so a target's moc step need not wait until the targets it links are
# built; by default it does, and every compile of a Qt module waits for all the modules below it.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

option(ZB_PCH "Precompile the headers nearly every file of a target parses" ON)

# The code keeps the Qt 4-era calls Qt 5 still has; their deprecation notes are noise.
add_compile_definitions(QT_NO_DEPRECATED_WARNINGS)

# Release programs link what their code reaches, not all that a batch of files shares with it:
# each function and datum in its own section, sections nothing reaches left out, and a shared
# library recorded only when a kept section uses it. Most programs then load fewer libraries at
# start (the service 7 fewer) and every program is smaller, with fewer relocations to apply.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(LINKER:--gc-sections LINKER:--as-needed)
endif()
