# JUCE set-up shared by the plug-in, the tools and the tests.
#
# JUCE modules are compiled twice at most: once inside the plug-in's shared code target (which
# juce_add_plugin owns) and once in `vozoz_juce`, the static library that the tests, tools and
# benchmarks link. Our own engine and state code compiles once, into `vozoz_core`, against
# JUCE's headers only, and links into both.

find_package(PkgConfig REQUIRED)
# Debian's JUCE strips the bundled zlib, libpng and libjpeg; link the system ones.
pkg_check_modules(VOZOZ_SYSTEM_IMAGE_LIBS REQUIRED IMPORTED_TARGET zlib libpng libjpeg)
# Characters the embedded font lacks are drawn from the installed fonts, found through
# fontconfig and read with FreeType (Linux only; the GUI code links this list).
set(VOZOZ_FONT_LIBS "")
if(NOT APPLE AND NOT WIN32)
    pkg_check_modules(VOZOZ_SYSTEM_FONT_LIBS REQUIRED IMPORTED_TARGET fontconfig freetype2)
    set(VOZOZ_FONT_LIBS PkgConfig::VOZOZ_SYSTEM_FONT_LIBS)
endif()
# Sung words turn text into phonemes with espeak-ng when it is there; without it they follow
# spelled rules.
option(VOZOZ_WITH_ESPEAK "Use espeak-ng for the sung words' phonemes when it is installed" ON)
set(VOZOZ_WORDS_LIBS "")
if(VOZOZ_WITH_ESPEAK)
    pkg_check_modules(VOZOZ_ESPEAK IMPORTED_TARGET espeak-ng)
    if(VOZOZ_ESPEAK_FOUND)
        set(VOZOZ_WORDS_LIBS PkgConfig::VOZOZ_ESPEAK)
    endif()
endif()

# The modules the engine, state and GUI code use (dependencies included, since the header-only
# view below does not follow JUCE's module dependency graph).
set(VOZOZ_JUCE_MODULES
    juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra
    juce_audio_basics juce_audio_formats juce_audio_processors juce_audio_devices
    juce_audio_utils juce_dsp)

# Module configuration that every JUCE copy in the project is built with.
add_library(vozoz_juce_config INTERFACE)
target_compile_definitions(vozoz_juce_config INTERFACE
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCER_ENABLE_GPL_MODE=1
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

# Warnings for our own code (JUCE's sources get JUCE's own flags).
add_library(vozoz_warnings INTERFACE)
target_compile_options(vozoz_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wconversion
    -Wno-sign-conversion -Wunused -Wcast-align -Wnull-dereference -Wdouble-promotion)

# JUCE modules as one static library, for everything except the plug-in itself. Hosting of VST3
# and LV2 is on so that the host-level test can load the built plug-ins.
add_library(vozoz_juce STATIC)
target_link_libraries(vozoz_juce
    PRIVATE
        juce::juce_audio_utils
        juce::juce_dsp
        vozoz_juce_config
    PUBLIC
        juce::juce_recommended_config_flags
        PkgConfig::VOZOZ_SYSTEM_IMAGE_LIBS)
target_compile_definitions(vozoz_juce PRIVATE
    JUCE_PLUGINHOST_VST3=1
    JUCE_PLUGINHOST_LV2=1
    JUCE_STANDALONE_APPLICATION=1)
target_compile_definitions(vozoz_juce INTERFACE $<TARGET_PROPERTY:vozoz_juce,COMPILE_DEFINITIONS>)
if(VOZOZ_SANITIZE MATCHES "undefined" AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # JUCE 7.0.5's image code steps row pointers backwards with unsigned offsets, which clang's
    # pointer-overflow check reports; every other check stays on for JUCE, all of them for us.
    target_compile_options(vozoz_juce PRIVATE -fno-sanitize=pointer-overflow)
endif()
target_include_directories(vozoz_juce SYSTEM INTERFACE $<TARGET_PROPERTY:vozoz_juce,INCLUDE_DIRECTORIES>)
set_target_properties(vozoz_juce PROPERTIES
    VISIBILITY_INLINES_HIDDEN TRUE
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)

# JUCE's headers and module definitions without any module sources: what `vozoz_core` compiles
# against, so that its objects link into either JUCE copy.
add_library(vozoz_juce_headers INTERFACE)
foreach(module IN LISTS VOZOZ_JUCE_MODULES)
    target_include_directories(vozoz_juce_headers SYSTEM INTERFACE
        $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(vozoz_juce_headers INTERFACE
        $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
endforeach()
target_link_libraries(vozoz_juce_headers INTERFACE vozoz_juce_config)

# Adds the project's own warnings and visibility to one of our targets.
function(vozoz_configure_target target)
    target_link_libraries(${target} PRIVATE vozoz_warnings)
    # The vectorised voices must round exactly as the scalar voice and the tests' references:
    # no compiler may fuse a * b + c into one multiply-add where a target has the instruction
    # (AVX-512 here, every ARM64 processor).
    target_compile_options(${target} PRIVATE -ffp-contract=off)
    set_target_properties(${target} PROPERTIES
        VISIBILITY_INLINES_HIDDEN TRUE
        CXX_VISIBILITY_PRESET hidden)
endfunction()
