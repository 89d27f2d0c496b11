# Modules and their layers (docs/engine.md, Layers).
#
# cg_module(<name> <folder> [DEPS targets...]): a static library of every .cpp under <folder>, a folder of
# src/. DEPS names the modules below it whose headers it includes, and the libraries it links. Modules are
# declared bottom-up: a module names only modules declared before it (so there is no cycle), and a module of
# src/platform/ only modules of src/platform/. Configuring stops on either. The test
# "Layers.IncludesFollowDeclaredDependencies" reads every source and fails on an include of a module that
# the including module does not reach through its DEPS (the compiler itself still sees all of src/).
function(cg_module name folder)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CG_SOURCE_ROOT}/${folder}/*.cpp")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${CG_SOURCE_ROOT}/src")
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        # A folder with headers only (or none yet) still gives its dependents the include path.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${CG_SOURCE_ROOT}/src")
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
    cg_layer(${name} ${folder} DEPS ${ARG_DEPS})
endfunction()

# cg_layer(<name> <folder> [TEST] [DEPS targets...]): enters a module in the layer picture without making
# its target (src/app, whose program leaves main.cpp out of the library); cg_module calls it. With TEST, a
# test program of tests/<folder>, which may include what its DEPS reach; cg_tests calls it.
function(cg_layer name folder)
    cmake_parse_arguments(ARG "TEST" "" "DEPS" ${ARGN})
    get_property(modules GLOBAL PROPERTY CG_LAYER_MODULES)
    get_property(programs GLOBAL PROPERTY CG_LAYER_TESTS)
    if(name IN_LIST modules OR name IN_LIST programs)
        message(FATAL_ERROR "Module ${name} is declared twice")
    endif()
    if(NOT ARG_TEST AND NOT folder MATCHES "^src/.")
        message(FATAL_ERROR "Module ${name}: its folder ${folder} is not under src/")
    endif()
    set(module_deps "")
    set(sees "")
    foreach(dep ${ARG_DEPS})
        get_property(dep_folder GLOBAL PROPERTY CG_LAYER_FOLDER_${dep})
        if(dep_folder)
            if(folder MATCHES "^src/platform/" AND NOT dep_folder MATCHES "^src/platform/")
                message(FATAL_ERROR "Module ${name} (${folder}) depends on ${dep} (${dep_folder}): "
                                    "platform/ never depends on anything above it")
            endif()
            get_property(dep_sees GLOBAL PROPERTY CG_LAYER_SEES_${dep})
            list(APPEND module_deps ${dep})
            list(APPEND sees ${dep} ${dep_sees})
        elseif(NOT TARGET ${dep} AND NOT dep MATCHES "::")
            # Most likely a module declared further down: allowing that would allow a cycle.
            message(FATAL_ERROR "Module ${name} depends on ${dep}, which is neither a module declared before "
                                "it (modules are declared bottom-up) nor a library")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES sees)
    if(ARG_TEST)
        set_property(GLOBAL APPEND PROPERTY CG_LAYER_TESTS ${name})
    else()
        set_property(GLOBAL APPEND PROPERTY CG_LAYER_MODULES ${name})
    endif()
    set_property(GLOBAL PROPERTY CG_LAYER_FOLDER_${name} ${folder})
    set_property(GLOBAL PROPERTY CG_LAYER_DEPS_${name} "${module_deps}")
    set_property(GLOBAL PROPERTY CG_LAYER_SEES_${name} "${sees}")
endfunction()

# Written once every module and test program is declared; the layers test reads it.
function(cg_write_layers)
    get_property(modules GLOBAL PROPERTY CG_LAYER_MODULES)
    get_property(programs GLOBAL PROPERTY CG_LAYER_TESTS)
    set(text "# Written by configuring (cmake/Modules.cmake), read by cmake/CheckLayers.cmake.\n")
    string(APPEND text "set(CG_LAYER_MODULES \"${modules}\")\nset(CG_LAYER_TESTS \"${programs}\")\n")
    foreach(entry ${modules} ${programs})
        get_property(folder GLOBAL PROPERTY CG_LAYER_FOLDER_${entry})
        get_property(sees GLOBAL PROPERTY CG_LAYER_SEES_${entry})
        string(APPEND text "set(CG_LAYER_FOLDER_${entry} \"${folder}\")\nset(CG_LAYER_SEES_${entry} \"${sees}\")\n")
    endforeach()
    file(WRITE "${CMAKE_BINARY_DIR}/layers.cmake" "${text}")
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL cg_write_layers)

# cg_tests(<name> <folder> [DEPS targets...]): one test program of every .cpp under tests/<folder>.
function(cg_tests name folder)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CG_SOURCE_ROOT}/tests/${folder}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE "${CG_SOURCE_ROOT}/tests")
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} cg_test_support GTest::gmock)
    cg_layer(${name} tests/${folder} TEST DEPS ${ARG_DEPS})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "CG_ASSETS_DIR=${CG_SOURCE_ROOT}/assets")
endfunction()
