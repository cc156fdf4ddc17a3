# The embedded resources, in index order, as source/look/ResourceTable.h lists them: the artwork
# the generator draws at build time, the initial state document kept in resources/, and the two
# Josefin Sans fonts from the pinned npm package (checked by SHA-256).

set(VOZOZ_ARTWORK_DIR "${CMAKE_BINARY_DIR}/artwork")
set(VOZOZ_FONT_DIR "${CMAKE_BINARY_DIR}/fonts")

set(vozoz_resource_table "${CMAKE_SOURCE_DIR}/source/look/ResourceTable.h")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${vozoz_resource_table}")
file(READ "${vozoz_resource_table}" vozoz_resource_text)
string(REGEX MATCHALL "ROW \\([^)]*\\)" vozoz_resource_rows "${vozoz_resource_text}")
set(VOZOZ_ARTWORK_PATHS "")
set(VOZOZ_RESOURCE_PATHS "")
foreach(vozoz_row IN LISTS vozoz_resource_rows)
    if(NOT vozoz_row MATCHES "ROW \\(([A-Za-z0-9]+), +\"([^\"]+)\", +([a-z]+), +[0-9]+, +[0-9]+\\)")
        message(FATAL_ERROR "Unreadable row in ${vozoz_resource_table}: ${vozoz_row}")
    endif()
    set(vozoz_file "${CMAKE_MATCH_2}")
    set(vozoz_origin "${CMAKE_MATCH_3}")
    if(vozoz_origin STREQUAL "drawn")
        list(APPEND VOZOZ_ARTWORK_PATHS "${VOZOZ_ARTWORK_DIR}/${vozoz_file}")
        list(APPEND VOZOZ_RESOURCE_PATHS "${VOZOZ_ARTWORK_DIR}/${vozoz_file}")
    elseif(vozoz_origin STREQUAL "kept")
        list(APPEND VOZOZ_RESOURCE_PATHS "${CMAKE_SOURCE_DIR}/resources/${vozoz_file}")
    elseif(vozoz_origin STREQUAL "font")
        list(APPEND VOZOZ_RESOURCE_PATHS "${VOZOZ_FONT_DIR}/${vozoz_file}")
    else()
        message(FATAL_ERROR "Unknown origin ${vozoz_origin} in ${vozoz_resource_table}: ${vozoz_row}")
    endif()
endforeach()
list(LENGTH VOZOZ_RESOURCE_PATHS vozoz_count)
if(vozoz_count EQUAL 0)
    message(FATAL_ERROR "No rows read from ${vozoz_resource_table}")
endif()

add_custom_command(
    OUTPUT ${VOZOZ_ARTWORK_PATHS} "${VOZOZ_ARTWORK_DIR}/contact_sheet.png"
    COMMAND vozoz-artwork "${VOZOZ_ARTWORK_DIR}"
    DEPENDS vozoz-artwork
    COMMENT "Drawing the artwork"
    VERBATIM)

set(VOZOZ_FONT_PACKAGE "${CMAKE_SOURCE_DIR}/resources/fonts/node_modules/@expo-google-fonts/josefin-sans")

# A missing package only stops what embeds the resources (the GUI, the plug-in): the engine, the
# state code and their tests build without it.
function(vozoz_take_font source target expected_sha256)
    set(path "${VOZOZ_FONT_PACKAGE}/${source}")
    if(NOT EXISTS "${path}")
        set(message "Missing ${path}: run scripts/install-deps.sh (it installs the pinned font package with npm)")
        message(WARNING "${message}; only targets without the embedded resources can be built")
        add_custom_command(OUTPUT "${VOZOZ_FONT_DIR}/${target}"
            COMMAND ${CMAKE_COMMAND} -E echo "${message}"
            COMMAND ${CMAKE_COMMAND} -E false
            VERBATIM)
        return()
    endif()
    file(SHA256 "${path}" actual)
    if(NOT actual STREQUAL expected_sha256)
        message(FATAL_ERROR "${path} has SHA-256 ${actual}, expected ${expected_sha256}")
    endif()
    configure_file("${path}" "${VOZOZ_FONT_DIR}/${target}" COPYONLY)
endfunction()

vozoz_take_font(700Bold/JosefinSans_700Bold.ttf JosefinSans-Bold.ttf
    da0bfc0a721eeed9caddc619953fa1177d216c548ab9660ebc5a7b1e7bad0c21)
vozoz_take_font(400Regular/JosefinSans_400Regular.ttf JosefinSans-Regular.ttf
    956c929122a248f2e69bd4faf73ec18714f2146dd8e08c7f972a72b9c81daa7f)

# JUCE's resource step, as juce_add_binary_data runs it, but depending on the files themselves:
# some are made by the build, and a changed file must be embedded again.
function(vozoz_add_binary_data target)
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_${target}/JuceLibraryCode")
    file(MAKE_DIRECTORY "${folder}")
    list(LENGTH ARGN count)
    set(outputs "${folder}/BinaryData.h")
    foreach(index RANGE 1 ${count})
        list(APPEND outputs "${folder}/BinaryData${index}.cpp")
    endforeach()
    string(REPLACE ";" "\n" listing "${ARGN}")
    file(WRITE "${folder}/input_file_list" "${listing}\n")

    add_custom_command(OUTPUT ${outputs}
        COMMAND juce::juceaide binarydata BinaryData BinaryData.h "${folder}" "${folder}/input_file_list"
        DEPENDS ${ARGN} "${folder}/input_file_list"
        VERBATIM)

    add_library(${target} STATIC ${outputs})
    target_include_directories(${target} INTERFACE "${folder}")
    target_compile_definitions(${target} INTERFACE JUCE_TARGET_HAS_BINARY_DATA=1)
endfunction()

vozoz_add_binary_data(vozoz_binary_data ${VOZOZ_RESOURCE_PATHS})
