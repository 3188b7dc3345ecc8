# The Debian package, built by CPack from the install rules (scripts/package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME planwick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Planwick developers <planwick@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "planner for a role-playing character's specialization points")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/planwick/planwick")
# The synopsis is the summary above; this is the long description, one paragraph a block.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Pick one of three realms and one of its 33 classes, step the character's
level from 5 to 50, and spend the points each level grants on the class's
skill lines: the planner keeps the tally, caps every skill at the level and
refuses a step down that would take back more points than are unspent.

Plans are kept in files or shared as short codes and as text, every step can
be undone, and the class's guide page shows below the planner, from a
built-in guide that needs no network or from a guide site.")
# The libraries come from the binaries; the fonts the window maps its faces to do not.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
