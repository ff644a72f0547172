# How the targets of this tree are compiled and linked: the linker, the order
# of the build, unity batches and precompiled headers. The lists of sources,
# libraries and tests never name any of it: the settings that CMake takes at a
# target's creation are set here before the subdirectories are read, and
# esocial_apply_build_settings(), called once at the end of the root
# CMakeLists.txt, walks every target the tree declared, groups its sources in
# unity batches and gives it the precompiled headers of its kind. What a setting gains is measured in the
# README ("Build time").

include_guard(GLOBAL)
include(CheckLinkerFlag)

option(ESOCIAL_UNITY "Compile each target's sources in batches (unity builds)" ON)
set(ESOCIAL_UNITY_BATCH_SIZE 8 CACHE STRING "Most sources of one target compiled together in one unity batch")
option(ESOCIAL_PCH "Precompile the common headers (Qt, the standard library, GoogleTest)" ON)
set(ESOCIAL_LINKER auto CACHE STRING "Linker: auto (mold, else lld, else the compiler's), mold, lld, bfd or default")
set_property(CACHE ESOCIAL_LINKER PROPERTY STRINGS auto mold lld bfd default)

# --- Linker -----------------------------------------------------------------
# mold (Debian package mold) links the test programs in a fraction of the time
# of GNU ld; lld comes with clang.
set(_esocial_linkers)
if(ESOCIAL_LINKER STREQUAL "auto")
    set(_esocial_linkers mold lld)
elseif(NOT ESOCIAL_LINKER STREQUAL "default")
    set(_esocial_linkers ${ESOCIAL_LINKER})
endif()
foreach(_ld IN LISTS _esocial_linkers)
    check_linker_flag(CXX "-fuse-ld=${_ld}" ESOCIAL_LINKER_${_ld}_WORKS)
    if(ESOCIAL_LINKER_${_ld}_WORKS)
        add_link_options(-fuse-ld=${_ld})
        message(STATUS "Linker: ${_ld}")
        break()
    elseif(NOT ESOCIAL_LINKER STREQUAL "auto")
        message(FATAL_ERROR "ESOCIAL_LINKER=${ESOCIAL_LINKER}: the compiler cannot link with it.")
    endif()
endforeach()

# --- Order of the build ------------------------------------------------------
# moc reads only our own headers: it need not wait until the libraries a
# target links are built, so every target's sources can compile from the start.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# --- Precompiled headers ----------------------------------------------------
# The headers nearly every source of ours reads, by way of our own headers:
# what is here costs a source nothing to include. Product code gets the first
# list, test programs both.
set(ESOCIAL_PCH_HEADERS
    <algorithm> <functional> <memory> <optional> <stdexcept> <string> <utility> <vector>
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
    <QObject> <QRegularExpression> <QSet> <QString> <QStringList> <QVariant> <QTimer>
    <QApplication> <QWidget> <QDialog> <QAbstractTableModel> <QComboBox> <QLabel>
    <QLineEdit> <QPushButton> <QPlainTextEdit> <QTableView> <QHeaderView>
    <QVBoxLayout> <QHBoxLayout> <QKeyEvent> <QCheckBox>)
set(ESOCIAL_PCH_TEST_HEADERS <gtest/gtest.h>)

# True when target ${tgt} links ${lib}, directly or through the libraries it links.
function(_esocial_links tgt lib out)
    set(seen)
    set(todo ${tgt})
    set(found FALSE)
    while(todo)
        list(POP_FRONT todo t)
        if(t IN_LIST seen OR NOT TARGET ${t})
            continue()
        endif()
        list(APPEND seen ${t})
        get_target_property(aliased ${t} ALIASED_TARGET)
        if(aliased)
            list(APPEND todo ${aliased})
            continue()
        endif()
        if(t STREQUAL lib)
            set(found TRUE)
            break()
        endif()
        get_target_property(imported ${t} IMPORTED)
        get_target_property(type ${t} TYPE)
        set(deps)
        if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(deps ${t} LINK_LIBRARIES)
        endif()
        get_target_property(ideps ${t} INTERFACE_LINK_LIBRARIES)
        foreach(d IN LISTS deps ideps)
            if(d AND NOT d MATCHES "NOTFOUND$" AND NOT d MATCHES "^\\$<")
                list(APPEND todo ${d})
            endif()
        endforeach()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(_esocial_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        _esocial_targets(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The precompiled headers are built twice per build tree: once for product
# code (by esocial_platform, the library every other one links) and once for
# test programs (by esocial_test_support); every other target reuses one.
# Both are compiled with the options common to the tree, so a target with
# options of its own (the signing library with hidden symbols) keeps to its
# plain sources.
function(esocial_apply_build_settings)
    _esocial_apply_unity()
    if(NOT ESOCIAL_PCH)
        return()
    endif()
    set(product_pch esocial_platform)
    set(test_pch esocial_test_support)
    target_precompile_headers(${product_pch} PRIVATE ${ESOCIAL_PCH_HEADERS})
    if(TARGET ${test_pch})
        target_precompile_headers(${test_pch} PRIVATE ${ESOCIAL_PCH_HEADERS} ${ESOCIAL_PCH_TEST_HEADERS})
    endif()
    get_property(common_options DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY COMPILE_OPTIONS)
    _esocial_targets(${CMAKE_SOURCE_DIR} targets)
    foreach(t IN LISTS targets)
        # moc's collection of a target is compiled on its own, outside the
        # batches; our sources include their own moc output, so it is nearly
        # always empty, and loading the precompiled header cost it 4 to 7 s.
        get_target_property(automoc ${t} AUTOMOC)
        if(automoc)
            get_target_property(bin ${t} BINARY_DIR)
            set_source_files_properties("${bin}/${t}_autogen/mocs_compilation.cpp" TARGET_DIRECTORY ${t}
                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
        get_target_property(type ${t} TYPE)
        if(t STREQUAL product_pch OR t STREQUAL test_pch
           OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        get_target_property(visibility ${t} CXX_VISIBILITY_PRESET)
        get_target_property(options ${t} COMPILE_OPTIONS)
        if(options)
            list(REMOVE_ITEM options ${common_options})
        endif()
        if(visibility OR options)
            continue()
        endif()
        _esocial_links(${t} ${test_pch} uses_test_support)
        _esocial_links(${t} ${product_pch} uses_platform)
        if(uses_test_support)
            target_precompile_headers(${t} REUSE_FROM ${test_pch})
        elseif(uses_platform)
            target_precompile_headers(${t} REUSE_FROM ${product_pch})
        endif()
    endforeach()
endfunction()

# --- Unity batches -----------------------------------------------------------
# Each target compiles its sources in batches of at most
# ESOCIAL_UNITY_BATCH_SIZE, one translation unit per batch, so the headers they
# share (our fixtures, the event classes, the code tables) are read, instantiated
# and optimised once per batch instead of once per source. Sources of one
# target that keep file-local helpers of the same name (in anonymous
# namespaces) or a using-directive of one event's namespace cannot share a
# batch: each row of ESOCIAL_UNITY_APART names such a set,
# "<folder> | <the names> | <sources under the folder>", and the batches are
# drawn so that no two sources of one row meet. A new source whose helpers
# clash with another's fails to compile with "redefinition of": add a row.
include(EsocialUnityApart)
# gcc takes a source included by its batch for a header and warns of every
# class of it that uses a type of the source's anonymous namespace.
if(ESOCIAL_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()

# The sources of target ${t} into UNITY_GROUP batches, in the order of its list
# (a folder's sources, which read the same headers, stay together), each into
# the first batch that has room and holds none it must not meet. A first pass
# counts the batches; the second fills as many to an even size, so sources set
# apart do not end in a tail of batches of one.
function(_esocial_unity_batches t)
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(sources ${t} SOURCES)
    set(files)
    foreach(src IN LISTS sources)
        if(src MATCHES "^\\$<" OR NOT src MATCHES "\\.(cpp|cc|cxx)$")
            continue()
        endif()
        get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${dir}")
        get_source_file_property(group "${abs}" DIRECTORY "${dir}" UNITY_GROUP)
        if(NOT group)  # else a source of another target of this folder: keeps that batch
            list(APPEND files "${abs}")
        endif()
    endforeach()
    list(LENGTH files total)
    set(capacity ${ESOCIAL_UNITY_BATCH_SIZE})
    foreach(pass 1 2)
        set(count 0)
        foreach(abs IN LISTS files)
            set(chosen "")
            set(i 0)
            while(i LESS count)
                list(LENGTH batch_${i} size)
                if(size LESS capacity)
                    set(clash FALSE)
                    foreach(other IN LISTS _esocial_apart_${abs})
                        if(other IN_LIST batch_${i})
                            set(clash TRUE)
                            break()
                        endif()
                    endforeach()
                    if(NOT clash)
                        set(chosen ${i})
                        break()
                    endif()
                endif()
                math(EXPR i "${i} + 1")
            endwhile()
            if(chosen STREQUAL "")
                set(chosen ${count})
                set(batch_${count})
                math(EXPR count "${count} + 1")
            endif()
            list(APPEND batch_${chosen} "${abs}")
            if(pass EQUAL 2)
                set_source_files_properties("${abs}" DIRECTORY "${dir}" PROPERTIES UNITY_GROUP "${t}_${chosen}")
            endif()
        endforeach()
        if(count GREATER 0)
            math(EXPR capacity "(${total} + ${count} - 1) / ${count}")
        endif()
    endforeach()
    set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

function(_esocial_apply_unity)
    if(NOT ESOCIAL_UNITY)
        return()
    endif()
    # For every source named in a row, the sources it must not meet.
    foreach(row IN LISTS ESOCIAL_UNITY_APART)
        string(REPLACE "|" ";" row "${row}")
        list(GET row 0 folder)
        list(GET row 2 files)
        string(STRIP "${folder}" folder)
        separate_arguments(files UNIX_COMMAND "${files}")
        list(TRANSFORM files PREPEND "${CMAKE_SOURCE_DIR}/${folder}/")
        foreach(f IN LISTS files)
            if(NOT EXISTS "${f}")
                message(FATAL_ERROR "ESOCIAL_UNITY_APART names ${f}, which does not exist.")
            endif()
            set(others ${files})
            list(REMOVE_ITEM others "${f}")
            list(APPEND _esocial_apart_${f} ${others})
        endforeach()
    endforeach()
    _esocial_targets(${CMAKE_SOURCE_DIR} targets)
    foreach(t IN LISTS targets)
        get_target_property(type ${t} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            _esocial_unity_batches(${t})
        endif()
    endforeach()
endfunction()
