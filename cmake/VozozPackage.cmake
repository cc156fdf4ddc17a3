# The Debian package: `cmake --build <build folder> --target package` leaves
# vozoz_<version>_amd64.deb there. It installs the plug-ins where hosts look for them
# (/usr/lib/vst3, /usr/lib/lv2), the Standalone app as /usr/bin/vozoz with its desktop entry,
# icons and AppStream metainfo, vozoz-render with a manual page made from its --help text, and
# the copyright file and changelog.

set(VOZOZ_APP_ID "example.zqv.vozoz")
set(VOZOZ_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")
set(VOZOZ_PACKAGE_FILES_DIR "${CMAKE_BINARY_DIR}/package-files")
get_property(vozoz_artefacts GLOBAL PROPERTY VOZOZ_ARTEFACTS_DIR)

# Files made by the build for the package: the icons, the renderer's manual page and the
# compressed documents (gzip -n: no name or time inside, so the package is reproducible).
find_program(VOZOZ_HELP2MAN help2man)
find_program(VOZOZ_GZIP gzip REQUIRED)
set(vozoz_man_dir "${VOZOZ_PACKAGE_FILES_DIR}/man")
set(vozoz_doc_dir "${VOZOZ_PACKAGE_FILES_DIR}/doc")
set(vozoz_icon_dir "${VOZOZ_PACKAGE_FILES_DIR}/icons")
set(vozoz_package_outputs
    "${vozoz_man_dir}/vozoz.1.gz" "${vozoz_doc_dir}/changelog.gz" "${vozoz_icon_dir}/stamp")

add_custom_command(OUTPUT "${vozoz_icon_dir}/stamp"
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${vozoz_icon_dir}"
    COMMAND vozoz-icons "${vozoz_icon_dir}" vozoz
    COMMAND ${CMAKE_COMMAND} -E touch "${vozoz_icon_dir}/stamp"
    DEPENDS vozoz-icons
    COMMENT "Drawing the desktop icons"
    VERBATIM)
add_custom_command(OUTPUT "${vozoz_man_dir}/vozoz.1.gz"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${vozoz_man_dir}"
    COMMAND sh -c "${VOZOZ_GZIP} -9n < \"$0\" > \"$1\"" "${VOZOZ_PACKAGING_DIR}/vozoz.1"
            "${vozoz_man_dir}/vozoz.1.gz"
    DEPENDS "${VOZOZ_PACKAGING_DIR}/vozoz.1"
    VERBATIM)
add_custom_command(OUTPUT "${vozoz_doc_dir}/changelog.gz"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${vozoz_doc_dir}"
    COMMAND sh -c "${VOZOZ_GZIP} -9n < \"$0\" > \"$1\"" "${VOZOZ_PACKAGING_DIR}/changelog"
            "${vozoz_doc_dir}/changelog.gz"
    DEPENDS "${VOZOZ_PACKAGING_DIR}/changelog"
    VERBATIM)
if(VOZOZ_HELP2MAN)
    # The page is the renderer's own --help and --version, laid out by help2man.
    add_custom_command(OUTPUT "${vozoz_man_dir}/vozoz-render.1.gz"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${vozoz_man_dir}"
        COMMAND sh -c "\"$0\" --no-info --no-discard-stderr --section=1 --source=Vozoz \
--name='render MIDI files through the Vozoz choir synthesizer' \"$1\" | ${VOZOZ_GZIP} -9n > \"$2\""
                "${VOZOZ_HELP2MAN}" "$<TARGET_FILE:vozoz-render>" "${vozoz_man_dir}/vozoz-render.1.gz"
        DEPENDS vozoz-render
        COMMENT "Making the manual page of vozoz-render"
        VERBATIM)
    list(APPEND vozoz_package_outputs "${vozoz_man_dir}/vozoz-render.1.gz")
else()
    message(WARNING "help2man not found: the package will lack the manual page of vozoz-render "
                    "(scripts/install-deps.sh installs it)")
endif()
add_custom_target(vozoz_package_files ALL DEPENDS ${vozoz_package_outputs})

# Where everything goes (the prefix is /usr in the package).
include(GNUInstallDirs)
install(DIRECTORY "${vozoz_artefacts}/VST3/Vozoz.vst3" DESTINATION lib/vst3 USE_SOURCE_PERMISSIONS)
install(DIRECTORY "${vozoz_artefacts}/LV2/Vozoz.lv2" DESTINATION lib/lv2 USE_SOURCE_PERMISSIONS)
# The factory presets in the system-wide VST3 preset folder, where hosts' preset browsers look.
install(DIRECTORY "${vozoz_artefacts}/VST3 Presets/"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vst3/presets/${VOZOZ_COMPANY_NAME}/Vozoz)
install(PROGRAMS "$<TARGET_FILE:Vozoz_Standalone>" DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME vozoz)
install(TARGETS vozoz-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${VOZOZ_PACKAGING_DIR}/${VOZOZ_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${VOZOZ_PACKAGING_DIR}/${VOZOZ_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY "${vozoz_icon_dir}/hicolor" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${vozoz_man_dir}/vozoz.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(VOZOZ_HELP2MAN)
    install(FILES ${vozoz_man_dir}/vozoz-render.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES "${VOZOZ_PACKAGING_DIR}/copyright" "${vozoz_doc_dir}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vozoz)

# The plug-in binaries and the app are copied as files, which a stripping install does not
# touch: strip them, and the build's notes from all four (Debian ships stripped binaries).
install(CODE [[
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB_RECURSE vozoz_binaries
            "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/vst3/Vozoz.vst3/*.so"
            "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/lv2/Vozoz.lv2/*.so")
        list(APPEND vozoz_binaries "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/vozoz"
                                   "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/vozoz-render")
        foreach(binary IN LISTS vozoz_binaries)
            execute_process(COMMAND strip --strip-unneeded --remove-section=.comment
                                    --remove-section=.note "${binary}"
                            COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()
]])

# Every symbol resolved at load time, so the relocation table can be made read-only, as Debian
# builds its own packages; only the link changes.
foreach(vozoz_binary IN ITEMS Vozoz_VST3 Vozoz_LV2 Vozoz_Standalone vozoz-render)
    target_link_options(${vozoz_binary} PRIVATE LINKER:-z,relro LINKER:-z,now)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vozoz)
set(CPACK_PACKAGE_VENDOR "${VOZOZ_COMPANY_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VOZOZ_COMPANY_NAME} <${VOZOZ_COMPANY_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VOZOZ_COMPANY_WEBSITE}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "polyphonic choir synthesizer (LV2, VST3 and Standalone)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Vozoz sings: up to eight voices, each a band-limited sawtooth with breath
noise, go through a bank of five formant filters whose vowel morphs as you
play. Five voice types, an LFO with its own envelope, and the mod wheel,
aftertouch, velocity and pitch bend shape the choir.
.
This package holds the LV2 and VST3 plug-ins, the Standalone app (vozoz)
and vozoz-render, which renders a MIDI file to a WAV file.")
# The libraries the binaries link are found by dpkg-shlibdeps. JUCE opens the X11 extensions it
# draws windows with at run time, which no scan sees: they are listed here. JACK, which the
# Standalone app opens at run time too, is optional (it plays through ALSA without it), and the
# fonts fill in characters the embedded font lacks, such as preset names in Chinese.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libx11-6, libxext6, libxcursor1, libxinerama1, libxrandr2, libxrender1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libjack-jackd2-0 | libjack-0.125")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-noto-cjk, fonts-symbola")
include(CPack)
