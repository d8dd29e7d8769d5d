# The first officer's command panel with the flight's unplanned events, the engineer's dialog and
# the first officer's EICAS question.
talvorn_add_gauge(mivra24 SDK SOURCES
  mivra24/module.cpp
  mivra24/buttons.cpp
  mivra24/sequences.cpp
  mivra24/events.cpp
  mivra24/st_elmos_fire.cpp)
talvorn_add_gauge(mivra14 SDK SOURCES mivra14.cpp)
talvorn_add_gauge(mivra31 SDK SOURCES mivra31.cpp)
foreach(gauge mivra24 mivra14 mivra31)
  talvorn_gauge_pictures(${gauge} ${gauge})
endforeach()
