# Renders the manual page PAGE as plain text into TEXT with GROFF: ASCII only,
# with neither overstrikes nor escape sequences for bold and underline, and
# Windows line ends, so any editor shows it as it is.
# Usage: cmake -DGROFF=... -DPAGE=... -DTEXT=... -P RenderManual.cmake
execute_process(COMMAND ${GROFF} -man -rHY=0 -Tascii -P-cbou ${PAGE}
                OUTPUT_VARIABLE text
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "groff could not render ${PAGE}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")
