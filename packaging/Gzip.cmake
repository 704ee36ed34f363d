# install_gzipped(<file> <destination>): installs <file> as <file>.gz, compressed
# at build time the way Debian wants it: best compression, no name or time stamp.
# <file> lies in the build tree, where its .gz is written beside it.
function(install_gzipped file destination)
  get_filename_component(name "${file}" NAME)
  add_custom_command(OUTPUT "${file}.gz"
    COMMAND gzip -9nkf "${file}"
    DEPENDS "${file}"
    VERBATIM)
  add_custom_target("${name}.gz" ALL DEPENDS "${file}.gz")
  install(FILES "${file}.gz" DESTINATION "${destination}")
endfunction()
