# The pilot's manual as PDF: cmake -DSOURCE=<manual.md> -DSNAPSHOTS=<folder> -DPANDOC=<pandoc>
#   -DWKHTMLTOPDF=<wkhtmltopdf> -DOUT=<file.pdf> -P manual.cmake
# The manual shows each crew window as pictures/<gauge>.png: the first snapshot of that window in
# the rehearsal's flight (named mm-ss.t-<gauge>.png, so the first by name is the first in time).
cmake_minimum_required(VERSION 3.25)

get_filename_component(work ${OUT} DIRECTORY)
set(pictures ${work}/pictures)
file(REMOVE_RECURSE ${pictures})
file(MAKE_DIRECTORY ${pictures})
file(READ ${SOURCE} text)
string(REGEX MATCHALL "pictures/[a-z0-9]+\\.png" wanted "${text}")
list(REMOVE_DUPLICATES wanted)
foreach(picture IN LISTS wanted)
  string(REGEX REPLACE "pictures/([a-z0-9]+)\\.png" "\\1" gauge ${picture})
  file(GLOB shots ${SNAPSHOTS}/*-${gauge}.png)
  if(shots STREQUAL "")
    message(FATAL_ERROR "manual: ${SOURCE} shows ${picture}, but the flight in ${SNAPSHOTS} never opened ${gauge}'s window")
  endif()
  list(SORT shots)
  list(GET shots 0 first)
  file(COPY_FILE ${first} ${work}/${picture})
endforeach()

get_filename_component(source_dir ${SOURCE} DIRECTORY)
# One page with the pictures inside it, then printed: wkhtmltopdf draws without a display.
execute_process(
  COMMAND ${PANDOC} ${SOURCE} --standalone --self-contained --resource-path=${work}
          --css=${source_dir}/manual.css --toc --toc-depth=2 -o ${work}/talvorn767fsx.html
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "manual: pandoc could not read ${SOURCE}: ${errors}")
endif()
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(
  COMMAND ${WKHTMLTOPDF} --quiet --title "Talvorn Level-D 767 Edition" ${work}/talvorn767fsx.html
          ${work}/partial.pdf
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  file(REMOVE ${work}/partial.pdf)
  message(FATAL_ERROR "manual: wkhtmltopdf could not print ${work}/talvorn767fsx.html: ${errors}")
endif()
file(RENAME ${work}/partial.pdf ${OUT})
