# The Debian packages, built by CPack from the install rules (scripts/package.sh): the planner
# in planwick, and the browser of web guide sites, with the browser engine it pulls in (about
# 190 MB installed), in planwick-webguide, which planwick recommends. The built-in guide needs
# nothing of it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME planwick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Planwick developers <planwick@example.org>")
# Each package has a synopsis of its own, the first line of its description below; CPack would
# put a common summary before both.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL planwick webguide)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/planwick/planwick")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from each package's binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The plugin is built for this very planner: it goes with the planwick of its own version.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

# One paragraph a block after the synopsis.
set(CPACK_DEBIAN_PLANWICK_PACKAGE_NAME planwick)
set(CPACK_DEBIAN_PLANWICK_DESCRIPTION
    "planner for a role-playing character's specialization points
Pick one of three realms and one of its 33 classes, step the character's
level from 5 to 50, and spend the points each level grants on the class's
skill lines: the planner keeps the tally, caps every skill at the level and
refuses a step down that would take back more points than are unspent.

Plans are kept in files or shared as short codes and as text, every step can
be undone, and the class's guide page shows below the planner, from a
built-in guide that needs no network or, with planwick-webguide, from a
guide site.")
# The fonts the window maps its faces to come from no binary.
set(CPACK_DEBIAN_PLANWICK_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PLANWICK_PACKAGE_RECOMMENDS "planwick-webguide (= ${PROJECT_VERSION})")

set(CPACK_DEBIAN_WEBGUIDE_PACKAGE_NAME planwick-webguide)
set(CPACK_DEBIAN_WEBGUIDE_DESCRIPTION
    "guide site browser for the Planwick planner
Planwick shows the class's guide page below the planner. Its built-in guide
needs nothing more; a guide site on the web or in a folder (GuideBase in the
settings) shows in the embedded browser this package holds, with the Qt
WebEngine browser engine it needs.")
include(CPack)
cpack_add_component(planwick)
cpack_add_component(webguide DEPENDS planwick)
