# Installing the game (`cmake --install`) and packaging it (`cpack` makes a .deb): the program in
# bin/, its scene and prefab files in share/rockhaul, and for the desktop build the menu entry,
# the icon in every size the desktop asks for and the AppStream metadata.
set(ROCKHAUL_APP_ID "org.example.Rockhaul")
set(ROCKHAUL_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")

install(TARGETS rockhaul RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${ROCKHAUL_ASSET_DIR}/ DESTINATION ${ROCKHAUL_INSTALL_ASSET_DIR})

if(ROCKHAUL_DESKTOP)
  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${ROCKHAUL_PACKAGING_DIR}/${ROCKHAUL_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${ROCKHAUL_PACKAGING_DIR}/${ROCKHAUL_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${ROCKHAUL_PACKAGING_DIR}/rockhaul.svg DESTINATION ${icons}/scalable/apps
    RENAME ${ROCKHAUL_APP_ID}.svg)
  # The bitmap sizes are drawn from the SVG at build time; without rsvg-convert only the
  # scalable icon is installed.
  find_program(RSVG_CONVERT rsvg-convert)
  if(RSVG_CONVERT)
    set(pngs "")
    foreach(size 48 64 128 256)
      set(png ${PROJECT_BINARY_DIR}/icons/${size}/${ROCKHAUL_APP_ID}.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${ROCKHAUL_PACKAGING_DIR}/rockhaul.svg
        DEPENDS ${ROCKHAUL_PACKAGING_DIR}/rockhaul.svg VERBATIM)
      list(APPEND pngs ${png})
      install(FILES ${png} DESTINATION ${icons}/${size}x${size}/apps)
    endforeach()
    add_custom_target(rockhaul_icons ALL DEPENDS ${pngs})
  else()
    message(WARNING "rsvg-convert not found (librsvg2-bin): only the scalable icon is installed")
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rockhaul)
set(CPACK_PACKAGE_VENDOR "The Rockhaul developers")
set(CPACK_PACKAGE_CONTACT "The Rockhaul developers <games@rockhaul.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Drive and work construction and mining machines")
set(CPACK_PACKAGE_DESCRIPTION
  "A single-player 3D game of twenty short mission levels: park, blast, drill, carry stones\n and work machine arms under a countdown.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ROCKHAUL_DEVELOPER_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from the binary (dpkg-shlibdeps); SDL opens libGL itself, the font is read
# by path and links open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(ROCKHAUL_DESKTOP)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, xdg-utils")
endif()
include(CPack)
