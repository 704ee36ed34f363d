# The Debian package, made by CPack's DEB generator from what the install rules
# put in place; the libraries it needs are worked out from the binaries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rawdatafile)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RAWDATAFILE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds no font of its own to draw the window with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_PACKAGE_DESCRIPTION [[
A window with one button and one list box: a click reads the comma-separated
table TEST.TXT in the folder the program is opened on (or started in), writes
every value of its body as a little-endian 32-bit integer into TEMP.DAT beside
it, and lists the row count, the field count and the first column of every row
as read back from TEMP.DAT. A value that is not an integer is reported with the
line it is on.

The console tool rawdatafile-report prints the same report on standard output.]])
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
