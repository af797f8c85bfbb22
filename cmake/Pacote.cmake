# Install layout and the Debian package (cpack -G DEB, see scripts/package).
#
#   bin/orvela, bin/orvela-cli
#   share/orvela/{reference,help}          read-only data the program folder is made from
#   lib/orvela/TukaNet2009/TukaNet2009     the transmitter, where the program looks for it
#   desktop entry, MIME type, icons, manual page and bash completion

set(ORVELA_PACOTE_DIR "${CMAKE_SOURCE_DIR}/packaging")

# The generator of the reference tables and its notes stay in the tree.
install(DIRECTORY data/reference data/help DESTINATION share/orvela
  PATTERN build EXCLUDE PATTERN README.md EXCLUDE)

# The transmitter installs itself (tools/tukanet) where the program looks for it.

if(ORVELA_BUILD_GUI)
  install(FILES ${ORVELA_PACOTE_DIR}/orvela.desktop DESTINATION share/applications)
  install(FILES ${ORVELA_PACOTE_DIR}/orvela-mime.xml DESTINATION share/mime/packages RENAME orvela.xml)
  install(FILES ${ORVELA_PACOTE_DIR}/icones/orvela.svg DESTINATION share/icons/hicolor/scalable/apps)
  foreach(tam 16 32 48 64 128 256)
    install(FILES ${ORVELA_PACOTE_DIR}/icones/orvela-${tam}.png
      DESTINATION share/icons/hicolor/${tam}x${tam}/apps RENAME orvela.png)
  endforeach()
endif()

# The manual page is made from the tool's own --help, so it says what the
# tool says.
set(ORVELA_MANUAL "${CMAKE_BINARY_DIR}/orvela-cli.1")
add_custom_command(OUTPUT ${ORVELA_MANUAL} ${ORVELA_MANUAL}.gz
  COMMAND ${CMAKE_COMMAND}
    -DCLI=$<TARGET_FILE:orvela-cli>
    -DSAIDA=${ORVELA_MANUAL}
    -DVERSAO=${ORVELA_VERSAO_PACOTE}
    -DMODELO=${ORVELA_PACOTE_DIR}/orvela-cli.1.in
    -P ${CMAKE_SOURCE_DIR}/cmake/GeraManual.cmake
  COMMAND gzip -9 -n -f -k ${ORVELA_MANUAL}
  DEPENDS orvela-cli ${CMAKE_SOURCE_DIR}/cmake/GeraManual.cmake ${ORVELA_PACOTE_DIR}/orvela-cli.1.in
  COMMENT "Manual page of orvela-cli"
  VERBATIM)
add_custom_target(manual ALL DEPENDS ${ORVELA_MANUAL})
install(FILES ${ORVELA_MANUAL}.gz DESTINATION share/man/man1)
install(FILES ${ORVELA_PACOTE_DIR}/orvela-cli.bash-completion
  DESTINATION share/bash-completion/completions RENAME orvela-cli)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvela)
set(CPACK_PACKAGE_VERSION ${ORVELA_VERSAO_PACOTE})
set(CPACK_PACKAGE_VENDOR "ORVELA")
set(CPACK_PACKAGE_CONTACT "Equipe ORVELA <orvela@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ORVELA ${ORVELA_ANO_BASE} - declaração anual TUKA dos vínculos de emprego")
set(CPACK_PACKAGE_DESCRIPTION
  "Programa para preparar a declaração anual TUKA (ano-base ${ORVELA_ANO_BASE}):\n\
digitação ou importação da declaração, crítica de cada campo e da\n\
declaração inteira, gravação dos volumes e entrega ao transmissor.\n\
Inclui a ferramenta de linha de comando orvela-cli.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# shlibdeps names every library the programs link (Qt, SQLite, OpenSSL, zlib,
# libzip once the backup links it); it cannot see Qt's pt_BR translations,
# loaded as data at start-up, nor libzip while nothing links it yet.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, libzip4")
set(CPACK_STRIP_FILES ON)
include(CPack)
