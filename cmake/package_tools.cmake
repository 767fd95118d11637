# SPDX-License-Identifier: GPL-3.0-or-later
# Read by CPack before it packs: the Debian package's Depends field comes from
# dpkg-shlibdeps, which reads the program with file; without either, no package.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(missing)
    foreach(tool_and_package IN ITEMS "dpkg-shlibdeps:dpkg-dev" "file:file")
        string(REPLACE ":" ";" tool_and_package ${tool_and_package})
        list(GET tool_and_package 0 tool)
        list(GET tool_and_package 1 package)
        find_program(found_${tool} ${tool} NO_CMAKE_SYSTEM_PATH)
        if(NOT found_${tool})
            list(APPEND missing "${tool} (package ${package})")
        endif()
    endforeach()
    if(missing)
        list(JOIN missing " and " missing)
        message(FATAL_ERROR "The Debian package needs ${missing}, to list the libraries it depends on: "
            "install it with scripts/setup.sh package, then build the package again.")
    endif()
endif()
