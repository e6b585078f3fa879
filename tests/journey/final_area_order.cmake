# The final area's run is played in two cases of test_journey, the second
# going on from what the first leaves in the build tree
# (final_area_journey_test.cpp): ctest runs the first before the second,
# also when only the second is asked for.
set_tests_properties(FinalAreaRun.FromItsSaveThroughRooms701To705IntoRoom707 PROPERTIES FIXTURES_SETUP final_area_into_707)
set_tests_properties(FinalAreaRun.FromRoom705sWarpThroughRooms707To711ToTheFinalBattleAndEnding6
  PROPERTIES FIXTURES_REQUIRED final_area_into_707)
