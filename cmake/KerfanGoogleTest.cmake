# GoogleTest for the tests. A cross build compiles it from the sources Debian ships, as no build
# of it exists for the target system.
if(CMAKE_CROSSCOMPILING)
    set(KERFAN_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
    set(INSTALL_GTEST OFF)
    add_subdirectory(${KERFAN_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    set_target_properties(gtest gtest_main gmock gmock_main PROPERTIES
                          COMPILE_WARNING_AS_ERROR OFF)
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)
