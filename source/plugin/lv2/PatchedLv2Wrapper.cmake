# Debian's JUCE LV2 wrapper tells the host a parameter's value only when it changes, and ignores a
# host's patch:Get, which jalv sends when it opens its window to fill its controls: they then
# read 0 until a value moves. The LV2 binary is built with a copy of the wrapper to which the
# build applies answer-patch-get.patch (a patch:Get queues a patch:Set of every parameter for
# the next run). A JUCE whose wrapper no longer takes the patch stops the configuration.

set(vozoz_lv2_original "${JUCE_MODULES_DIR}/juce_audio_plugin_client/LV2/juce_LV2_Client.cpp")
set(vozoz_lv2_patch "${CMAKE_CURRENT_LIST_DIR}/answer-patch-get.patch")
set(vozoz_lv2_copy_dir "${CMAKE_CURRENT_BINARY_DIR}/lv2-wrapper")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${vozoz_lv2_original}" "${vozoz_lv2_patch}")

find_program(VOZOZ_PATCH_PROGRAM patch REQUIRED)
# The wrapper has CRLF line ends; the patch is kept with plain ones.
file(READ "${vozoz_lv2_original}" vozoz_lv2_text)
string(REPLACE "\r\n" "\n" vozoz_lv2_text "${vozoz_lv2_text}")
file(REMOVE_RECURSE "${vozoz_lv2_copy_dir}")
file(WRITE "${vozoz_lv2_copy_dir}/juce_LV2_Client.cpp" "${vozoz_lv2_text}")
execute_process(
    COMMAND "${VOZOZ_PATCH_PROGRAM}" --batch --forward --no-backup-if-mismatch -p1
            -i "${vozoz_lv2_patch}"
    WORKING_DIRECTORY "${vozoz_lv2_copy_dir}"
    RESULT_VARIABLE vozoz_lv2_result
    OUTPUT_VARIABLE vozoz_lv2_output
    ERROR_VARIABLE vozoz_lv2_output)
if(NOT vozoz_lv2_result EQUAL 0)
    message(FATAL_ERROR "${vozoz_lv2_patch} does not apply to ${vozoz_lv2_original}:\n"
                        "${vozoz_lv2_output}")
endif()

# The format targets compile every wrapper file of the module, each guarded by its format; only
# the LV2 target has the LV2 one switched on, and it takes the patched copy instead.
set_source_files_properties(
    "${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_LV2.cpp"
    PROPERTIES HEADER_FILE_ONLY TRUE)
target_sources(Vozoz_LV2 PRIVATE "${vozoz_lv2_copy_dir}/juce_LV2_Client.cpp")
