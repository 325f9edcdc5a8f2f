# What keeps a clean build and test run short on a small machine (CI has two cores): a faster linker
# when there is one, a lighter sanitizer build with precompiled headers, and none of it changing what
# is compiled, warned about or tested.

# Precompiled headers are on in the sanitizer build only. Read from a precompiled header, GCC 12's
# libstdc++ gives false -Warray-bounds warnings at -O2 on string concatenation, so the plain build
# parses every header as written: its warnings stay exact, and it shows any source that forgets an
# include the precompiled header would have given it.
if(ZD_SANITIZE)
  set(pch_default ON)
else()
  set(pch_default OFF)
endif()
option(ZD_PCH "Precompile the standard and GoogleTest headers most sources include" ${pch_default})

# lld links the large test binaries several times faster than the default linker; a machine without
# it links with the default one.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ZD_HAVE_LLD)
if(ZD_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# The sanitizers instrument every load and store at any optimization level, and line tables are all
# their reports need to name function, file and line. -O1 -g1 compiles in about half the time of
# -O2 with full debug info, and the tests run as fast.
if(ZD_SANITIZE)
  add_compile_options(-O1 -g1)
endif()

# The headers at least half the sources include, parsed once per target instead of once per source.
set(ZD_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <ostream>
                   <string> <string_view> <unordered_map> <utility> <vector>)

# zd_precompile(target [headers...]): precompiles the common headers (and the extra ones) for a
# target with enough sources to repay building the header; a target of one or two sources skips it.
function(zd_precompile target)
  get_target_property(type ${target} TYPE)
  if(NOT ZD_PCH OR type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS 3)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${ZD_PCH_HEADERS} ${ARGN})
endfunction()
