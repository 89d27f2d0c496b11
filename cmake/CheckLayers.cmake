# cmake -DLAYERS=<file> -DROOT=<source root> -P CheckLayers.cmake
#
# Fails when a source includes a header of a module that its own module (or test program) does not reach
# through its declared DEPS. LAYERS is written by configuring (cmake/Modules.cmake, cg_write_layers): the
# modules and test programs, their folders, and the modules each one sees.
cmake_minimum_required(VERSION 3.25)
include("${LAYERS}")

# The module that owns a path under src/: the one with the longest folder that holds it.
function(owner_of path out)
    set(dir "${path}")
    while(dir MATCHES "/")
        get_filename_component(dir "${dir}" DIRECTORY)
        if(DEFINED OWNER_${dir})
            set(${out} "${OWNER_${dir}}" PARENT_SCOPE)
            return()
        endif()
    endwhile()
    set(${out} "" PARENT_SCOPE)
endfunction()

foreach(module ${CG_LAYER_MODULES})
    set(OWNER_${CG_LAYER_FOLDER_${module}} ${module})
endforeach()
foreach(program ${CG_LAYER_TESTS})
    set(OWNER_${CG_LAYER_FOLDER_${program}} ${program})
endforeach()

set(problems "")
set(checked 0)
foreach(entry ${CG_LAYER_MODULES} ${CG_LAYER_TESTS})
    set(folder "${CG_LAYER_FOLDER_${entry}}")
    file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.hpp"
         "${ROOT}/${folder}/*.cpp")
    foreach(file ${files})
        owner_of("${file}" owner)
        if(NOT owner STREQUAL entry)
            continue() # a folder of another module or program nested in this one
        endif()
        math(EXPR checked "${checked} + 1")
        file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
        foreach(line ${lines})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" header "${line}")
            if(NOT EXISTS "${ROOT}/src/${header}")
                continue() # a system header, or one of the tests' own
            endif()
            owner_of("src/${header}" target)
            if(target STREQUAL "")
                string(APPEND problems "  ${file}: includes ${header}, which is in no module\n")
            elseif(NOT target STREQUAL entry AND NOT target IN_LIST CG_LAYER_SEES_${entry})
                string(APPEND problems "  ${file}: includes ${header} (module ${target}), which ${entry} does "
                       "not reach through its DEPS\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "Includes that the declared dependencies do not allow:\n${problems}"
                        "Either the include goes (the header belongs lower down), or the module declares the "
                        "dependency in its cg_module DEPS, if the layers allow it (docs/engine.md, Layers).")
endif()
message(STATUS "Layers: ${checked} files include only what their modules declare")
