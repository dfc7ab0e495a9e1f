# lumenfold_folder_library(NAME [SOURCES files...] [GLOB patterns...])
# Adds the static library of one folder from its sources. With no source files it
# becomes an interface library, so an empty subsystem folder still links.
function(lumenfold_folder_library name)
  cmake_parse_arguments(ARG "" "" "GLOB;SOURCES" ${ARGN})
  # An explicit SOURCES list, even an empty one, turns the default glob off.
  if(NOT ARG_GLOB AND NOT "SOURCES" IN_LIST ARGN)
    set(ARG_GLOB *.cpp)
  endif()
  set(srcs ${ARG_SOURCES})
  foreach(pattern IN LISTS ARG_GLOB)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    list(APPEND srcs ${found})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
  endif()
endfunction()

# Links a folder library against others, whether it is static or interface.
function(lumenfold_link name)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# In the sanitizer build, the libraries a program loads stay loaded until it ends, so the
# leak check at its end names them and the suppressions match (cmake/keep_libraries.cpp).
# Other builds are left as they are.
function(lumenfold_keep_libraries name)
  if(LUMENFOLD_SANITIZE)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/keep_libraries.cpp)
    target_link_options(${name} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
  endif()
endfunction()

# lumenfold_test_binary(NAME folder LIBS libs...)
# One GoogleTest binary per top-level folder. Suites named Render* are labelled
# render, E2e* e2e, every other suite unit.
function(lumenfold_test_binary name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} lumenfold_testsupport GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    LUMENFOLD_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    LUMENFOLD_BIN_DIR="${LUMENFOLD_BIN_DIR}"
    LUMENFOLD_BUILD_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(${name} lumenfold_data)
  lumenfold_keep_libraries(${name})
  set(props ENVIRONMENT "LUMENFOLD_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "Render*"
    PROPERTIES LABELS render ${props})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "E2e*"
    PROPERTIES LABELS e2e RUN_SERIAL TRUE ${props})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "-Render*:E2e*"
    PROPERTIES LABELS unit ${props})
endfunction()

# Links the display libraries into a target whole: a display registers its entries and
# list builders from static objects in its own files, which nothing else references.
function(lumenfold_link_displays name)
  foreach(lib IN LISTS ARGN)
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    else()
      target_link_libraries(${name} PUBLIC ${lib})
    endif()
  endforeach()
endfunction()
