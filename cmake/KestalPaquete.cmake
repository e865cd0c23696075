# The Debian package: the program folder under /usr/lib/kestal, the commands in /usr/bin, the
# menu entry with its icons, the manual pages and the completion of kestal-lote. Built by
# `./kestal paquete` (target `paquete`): build/kestal_<version>_amd64.deb.
set(KESTAL_PAQUETE ${CMAKE_BINARY_DIR}/paquete)
set(KESTAL_LIB lib/kestal)

# Installed, the programs find their libraries in their own folder, as in the build.
foreach(programa Kestal kestal-lote kestal-informe)
    set_target_properties(${programa} PROPERTIES INSTALL_RPATH "\$ORIGIN")
endforeach()
install(TARGETS Kestal kestal-lote kestal-informe RUNTIME DESTINATION ${KESTAL_LIB})
install(TARGETS codigo_control empaquetador LIBRARY DESTINATION ${KESTAL_LIB})
if(TARGET cifrador)
    install(TARGETS cifrador RUNTIME DESTINATION ${KESTAL_LIB})
    install(FILES ${CMAKE_SOURCE_DIR}/tools/cifrador/clave_publica_agencia.hex
        DESTINATION ${KESTAL_LIB})
endif()
install(FILES ${KESTAL_CATALOGO} DESTINATION ${KESTAL_LIB})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/help/ DESTINATION ${KESTAL_LIB}/help)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/reports/ DESTINATION ${KESTAL_LIB})

# Files written for the package only (target paquete_archivos): the commands' links, icons,
# manual pages, completion, changelog. OPTIONAL so that a plain install works without them.
add_executable(kestal-icono EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/icono/main.cpp)
target_link_libraries(kestal-icono PRIVATE Qt6::Gui)
set_target_properties(kestal-icono PROPERTIES AUTOMOC OFF)
set(KESTAL_MANUAL_LOTE ${KESTAL_PAQUETE}/kestal-lote.1)
set(KESTAL_COMPLETADO ${KESTAL_PAQUETE}/completions/kestal-lote)
add_custom_command(OUTPUT ${KESTAL_MANUAL_LOTE}.gz ${KESTAL_COMPLETADO}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTAL_PAQUETE}/completions
    COMMAND ${CMAKE_SOURCE_DIR}/packaging/documentos.sh $<TARGET_FILE:kestal-lote>
        ${PROJECT_VERSION} ${KESTAL_MANUAL_LOTE} ${KESTAL_COMPLETADO}
    COMMAND gzip -9nf ${KESTAL_MANUAL_LOTE}
    DEPENDS kestal-lote ${CMAKE_SOURCE_DIR}/packaging/documentos.sh
    COMMENT "Writing the manual page and completion of kestal-lote from its usage text")
add_custom_command(OUTPUT ${KESTAL_PAQUETE}/iconos/256x256/apps/kestal.png
    COMMAND kestal-icono ${CMAKE_SOURCE_DIR}/assets/fondo.png ${KESTAL_PAQUETE}/iconos
    DEPENDS kestal-icono ${CMAKE_SOURCE_DIR}/assets/fondo.png
    COMMENT "Drawing the menu icon")
add_custom_command(OUTPUT ${KESTAL_PAQUETE}/kestal.1.gz ${KESTAL_PAQUETE}/changelog.gz
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/kestal.1 > ${KESTAL_PAQUETE}/kestal.1.gz
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${KESTAL_PAQUETE}/changelog.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/kestal.1 ${CMAKE_SOURCE_DIR}/packaging/changelog)
file(MAKE_DIRECTORY ${KESTAL_PAQUETE}/bin)
file(CREATE_LINK ../lib/kestal/Kestal ${KESTAL_PAQUETE}/bin/kestal SYMBOLIC)
file(CREATE_LINK ../lib/kestal/kestal-lote ${KESTAL_PAQUETE}/bin/kestal-lote SYMBOLIC)
add_custom_target(paquete_archivos DEPENDS ${KESTAL_MANUAL_LOTE}.gz ${KESTAL_COMPLETADO}
    ${KESTAL_PAQUETE}/iconos/256x256/apps/kestal.png ${KESTAL_PAQUETE}/kestal.1.gz
    ${KESTAL_PAQUETE}/changelog.gz)

install(FILES ${KESTAL_PAQUETE}/bin/kestal ${KESTAL_PAQUETE}/bin/kestal-lote DESTINATION bin
    OPTIONAL)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/kestal.desktop DESTINATION share/applications
    OPTIONAL)
install(DIRECTORY ${KESTAL_PAQUETE}/iconos/ DESTINATION share/icons/hicolor OPTIONAL)
install(FILES ${KESTAL_MANUAL_LOTE}.gz ${KESTAL_PAQUETE}/kestal.1.gz DESTINATION share/man/man1
    OPTIONAL)
install(FILES ${KESTAL_COMPLETADO} DESTINATION share/bash-completion/completions OPTIONAL)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${KESTAL_PAQUETE}/changelog.gz
    DESTINATION share/doc/kestal OPTIONAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kestal")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Agentes de Retención de Ingresos Brutos de Valdora")
# The synopsis is the summary above; this is the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kestal lleva el padrón del agente de retención o percepción,
sus retenciones y percepciones mensuales, liquida la declaración jurada con
intereses, imprime los volantes de pago con código de barras y escribe el
archivo de presentación. Incluye kestal-lote, que hace los mismos pasos sin
ventanas.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Equipo de Kestal <kestal@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies from the shared libraries linked; what Qt loads at run time is named by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${KESTAL_DIST})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

add_custom_target(paquete
    COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
    DEPENDS paquete_archivos
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Building the Debian package")
