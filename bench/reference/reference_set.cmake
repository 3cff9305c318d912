# The writer of reference sets (the linked file and its two index files). The reference
# benchmark's generator and the main-window tests both build their sets with it; whichever of
# them is configured first defines the library.
if(NOT TARGET kn_reference_set)
  add_library(kn_reference_set STATIC ${CMAKE_CURRENT_LIST_DIR}/reference_set.cpp)
  target_link_libraries(kn_reference_set PUBLIC kn_operations)
  target_include_directories(kn_reference_set PUBLIC ${CMAKE_CURRENT_LIST_DIR})
endif()
