# Copies the package's script to TARGET without its closing CommonJS export.
file(READ "${SOURCE}" text)
string(REGEX REPLACE "[ \t\r\n]*module\\.exports[ \t]*=[ \t]*swfobject[ \t]*;?[ \t\r\n]*$" "\n" text "${text}")
if(text MATCHES "module\\.exports")
  message(FATAL_ERROR "${SOURCE}: the CommonJS export was not where it was expected")
endif()
get_filename_component(folder "${TARGET}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${TARGET}" "${text}")
