# The first officer's command panel and its events, the engineer's dialog and the EICAS question,
# with the owners of the crew variables (the hub and the broadcast gauge, ground operations).
talvorn_add_test(commands_tests SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/command_panel_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/inflight_events_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dialogs_test.cpp
  LIBS talvorn_host talvorn_area_labels)
add_dependencies(commands_tests mivra1 mivra52 mivra13 mivra24 mivra14 mivra31 GaugeSound LVLDSDK)
