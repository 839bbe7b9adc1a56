# Installing and packaging: exam-app, exam-tools, the content folder, a desktop entry and its
# icon; `cpack` in a release build folder makes a .deb of the same tree.
include(GNUInstallDirs)

install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/exam-practice.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/exam-practice.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME exam-practice)
set(CPACK_PACKAGE_VENDOR "Vorel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Practice attempts and timed mock exams for one certification exam")
set(CPACK_PACKAGE_CONTACT "maintainers@users.noreply.example")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
