# What the installed programs need beside their binaries, and the Debian package
# (CPack) that carries it all. scripts/package.sh configures with
# -DCMAKE_INSTALL_PREFIX=/usr and runs cpack.

# The demo-workspace maker, its samples and the menu launcher, beside the data.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/make-demo-workspace.sh
                 ${PROJECT_SOURCE_DIR}/scripts/zant-launch.sh
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zant)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/scripts/demo-samples
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zant)

# Debian's copyright file and a compressed changelog (gzip -n: no time stamp).
set(zant_changelog ${CMAKE_BINARY_DIR}/package/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
execute_process(COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/cmake/debian/changelog
                OUTPUT_FILE ${zant_changelog} COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${zant_changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zant)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zant)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ZANT developers")
set(CPACK_PACKAGE_CONTACT "ZANT developers <zant@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive digital textbook for a school class")
set(CPACK_PACKAGE_DESCRIPTION
"ZANT shows a textbook PDF two pages at a time and lets a teacher attach
resources to its pages and margins: files, web links, quizzes of eighteen
kinds and interactive mathematics and physics labs. Students open the same
textbook, its resources and the quizzes in player windows.

The package holds the teacher edition (ZantTeacher), the student edition
(ZantStudent) and the coordinate pad (Coordpad), with their menu entries.
Started from the menu, an edition works on ~/ZANT, made as a demo workspace
at the first start; /usr/share/zant/make-demo-workspace.sh makes another.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 0)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries the programs link come from dpkg-shlibdeps; these are what they
# load at run time: Qt's platform plugins, the web engine's helper process, the
# speech engine, the media plugins, the text-recognition languages, MathJax and
# the fonts the pages name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6webenginecore6-bin, qt6-speech-flite-plugin, \
gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav, \
tesseract-ocr-eng, tesseract-ocr-ron, libjs-mathjax, fonts-mathjax, \
fonts-dejavu-core, fonts-liberation2, fonts-symbola, fonts-noto-core")
# Opening documents, folders and links in the desktop's default programs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

include(CPack)
