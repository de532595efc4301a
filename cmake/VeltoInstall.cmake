# Install rules: the shared library (versioned soname), the public headers
# (the C header, the logging header and the header-only C++ interface
# velto/velto.hpp), a CMake package with the imported target
# VeltoSDK::VeltoSDK, and the pkg-config file veltosdk.pc; both give the
# include directory that holds VeltoSDK.h and velto/.  The velto tool
# installs itself into bin/ (apps/velto); nothing of the tests or
# benchmarks is installed.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VELTO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VeltoSDK)
set(VELTO_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

set_target_properties(VeltoSDK PROPERTIES
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR})
target_include_directories(VeltoSDK PUBLIC $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(TARGETS VeltoSDK EXPORT VeltoSDKTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/VeltoSDK.h ${PROJECT_SOURCE_DIR}/include/VeltoSDKLog.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/velto DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.hpp")

# CMake package: find_package(VeltoSDK) + target_link_libraries(app PRIVATE
# VeltoSDK::VeltoSDK).  Relocatable; a request for another major version is
# not served.
install(EXPORT VeltoSDKTargets NAMESPACE VeltoSDK:: DESTINATION ${VELTO_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VeltoSDKConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VeltoSDKConfig.cmake INSTALL_DESTINATION ${VELTO_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VeltoSDKConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VeltoSDKConfig.cmake ${PROJECT_BINARY_DIR}/VeltoSDKConfigVersion.cmake
  DESTINATION ${VELTO_CMAKE_DIR})

# pkg-config file.  Its prefix is the one the install runs with (also a
# prefix given to `cmake --install --prefix`), so it is written in two steps:
# the version, directories and libraries now, the prefix at install time.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(VELTO_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
else()
  set(VELTO_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(VELTO_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
else()
  set(VELTO_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
# The thread library, for a static link (glibc keeps the threads in libc:
# then -pthread still names them).
if(CMAKE_THREAD_LIBS_INIT)
  set(VELTO_PC_THREADS "${CMAKE_THREAD_LIBS_INIT}")
else()
  set(VELTO_PC_THREADS "-pthread")
endif()
set(VELTO_PC_PREFIX "@CMAKE_INSTALL_PREFIX@")  # left for the install step
configure_file(${PROJECT_SOURCE_DIR}/cmake/veltosdk.pc.in ${PROJECT_BINARY_DIR}/veltosdk.pc.in @ONLY)
install(CODE "configure_file(\"${PROJECT_BINARY_DIR}/veltosdk.pc.in\" \"${PROJECT_BINARY_DIR}/veltosdk.pc\" @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/veltosdk.pc DESTINATION ${VELTO_PKGCONFIG_DIR})
