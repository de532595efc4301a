# The tests of the programs that take longest, each with its COST (about
# the seconds it takes in the stage where it is slowest: the first,
# AddressSanitizer's, ThreadSanitizer's or wine's), read by CTest after the test programs'
# lists (velto_discover_tests adds this file to each test folder's list
# once; the tests CMake adds itself have their COST where they are added).  CTest starts the tests
# of the highest cost first, so that on eight cores the long ones run
# beside the thousands of short ones instead of alone at the end; a tree
# CTest has run before orders by the times it measured, where it has them.
# An entry is a test's name, or a pattern of names where it holds "@": each
# "@" stands for a part's number, whatever the number (the parts of a
# test's cases, however many its table makes), so that a part added to a
# test takes the entry's cost with no line here.  The names are matched
# against the tests the folder's programs listed (the discovery's lists,
# velto_listed_*); an entry that matches none of a folder's tests is passed
# over there (each folder reads this file, and holds only its own tests).

set(velto_long_tests
  # ("@": a part's number: the parts of test_wire_trace.cpp, kParts, and a
  # line's parts of test_fault_schedule_online.cpp, kLines)
  # a port's calls one connection each, the camera models' parts
  "Ports/WireTrace.SendsAndAnswersAsRecorded/Quibra_1_part@ 30"
  "Ports/WireTrace.SendsAndAnswersAsRecorded/Quibra_2_part@ 30"
  "Ports/WireTrace.SendsAndAnswersAsRecorded/Rilko_1_part@ 30"
  "Ports/WireTrace.SendsAndAnswersAsRecorded/Rilko_2_part@ 30"
  "Ports/WireTrace.SendsAndAnswersAsRecorded/Sultor_1_part@ 30"
  "Ports/WireTrace.SendsAndAnswersAsRecorded/Sultor_2_part@ 30"
  # the link's random fault schedules in the line simulation, the parts
  # of each line (kParts of test_link_sim.cpp)
  "Lines/LinkSimSchedules.NoCallTakesAnotherCallsAnswer/TCP_part@ 4"
  "Lines/LinkSimSchedules.NoCallTakesAnotherCallsAnswer/serial_115200_part@ 4"
  "Lines/LinkSimSchedules.NoCallTakesAnotherCallsAnswer/serial_9600_part@ 4"
  "Lines/LinkSimSchedules.NoCallTakesAnotherCallsAnswer/USB_115200_part@ 4"
  # each part of the link's rule switched off, measured twice; the page's run
  "Each/LinkSimRules.SwitchedOffItIsNoticed/@ 4"
  "LinkSimPage.ThePageQuotesWhatTheTreeMeasures 12"
  "LineFaults.NoiseOnceOnAPacedLineCostsOneReadingAtMost 9"
  # velto as a process: killed series, silent instruments, printed reports, state races
  "ToolKill.EveryWholeReadingOfAKilledSeriesReadsBack 45"
  "ToolTiming.AnInstrumentSilentFromTheFirstCallEndsTheRunWithinThatCallsTimeOuts 22"
  "ToolReport.EveryEquationsTablePrintsWholeOnA4AndLetter 22"
  "ToolReportFileReadings.EachFileIsReadInItsOwnTermsAsLotAndAsStandard 28"
  "ToolReportFileRecords.EachRecordIsReportedUnderItsOwnConditions 27"
  "ToolStateRaces.AResetErasesAStateOnlyWhereItWasAskedFor 25"
  "ToolStateRaces.AnOutputThatIsTheOpenedFoldersStateIsRefused 15"
  "ToolNames.EveryReaderTakesTheNamesVeltoWrites 11"
  "ToolReportSignOff.ThreeHundredSamplesPrintWithoutABlankPage 10"
  "ToolFaults.EveryCommandStopsAtTheCallThatMetAFaultAtEveryExchange 10"
  "ToolOutputs.NoPathReachesAFileVeltoKeepsOrTheRunReads 10"
  # the library's time-outs, bounds and process ends
  "DroppedNetwork.APollCostsTheCostTablesFigure 28"
  "DisconnectDuringThePoll.AnInstrumentAnsweringThePollGetsTheClosingCommands 40"
  "ExitTimeCalls.AStaticInstrumentsDestructorAfterTheHandlersExitEnds 30"
  "AddressPerConnect.AReplacingConnectOfASilentInstrumentPaysTheClosingBoundFirst 13"
  "SharedState.AHeldLockIsAnnouncedThenWaitedForOrGivenUp 12"
  "OneLineOneConnection.ARefusedOpenOfALineTheProcessHoldsLeavesNoDescriptorOpen 12"
  "Ends/StationsAtProcessEnd.EveryRunEnds/ExitLogging 15"
  "Ends/StationsAtProcessEnd.EveryRunEnds/ReturnLogging 15"
  "Ends/StationsAtProcessEnd.EveryRunEnds/ThreadLogging 15"
  "RilkoCameraExit.AProgramEndingWithTheFinderOpenExitsAtOnce 15"
  "CameraConnectBounds.AModelSilentAfterItsOwnConnectCostsEachCheckItsTimeOuts 11"
  "LibraryEndParallel.ARandomMixOfAnsweringSlowAndSilentInstrumentsKeepsTheRule 10"
  "ExitCallsThread.UnloadingTheLibraryFreesEveryConnectionItHeld 14"
  "ExitCallsThread.AWorkerStillMeasuringWhenTheProcessEndsNeverCrashesItNorLosesItsOutput 40"
  "Ends/StationsAtProcessEnd.EveryRunEnds/ThreadQuietCalls 12"
  "Ends/StationsAtProcessEnd.EveryRunEnds/ThreadNotLogging 12"
  # every model's setters and refusals, heavy under AddressSanitizer and wine
  "RefusedCalls.ARefusedIntegerSetterLeavesTheSettingsAsTheyWere 28"
  "StandingOnOthers.AFamilyChangesOnlyADefaultItsBasesSettersWrite 25"
  "RefusalGuards.AGuardedRefusalAfterARecognisedMaskOnlyReadsOnline 44"
  "ConditionPutBack.AFaultAtEachExchangeLeavesTheConditionsAsTheyWereAndTheCallsOwnErrorStands 24"
  "Demo.RunsEverySimulatedModelThisLibraryBuilds 12"
)

# The tests the folder's programs listed.
set(velto_listed "")
get_cmake_property(velto_variables VARIABLES)
foreach(variable IN LISTS velto_variables)
  if(variable MATCHES "^velto_listed_")
    list(APPEND velto_listed ${${variable}})
  endif()
endforeach()

foreach(entry IN LISTS velto_long_tests)
  string(REGEX REPLACE " [0-9]+$" "" name "${entry}")
  string(REGEX REPLACE "^.* " "" cost "${entry}")
  if(name MATCHES "@")
    # The name as a pattern: its other characters as they stand, each "@"
    # a number.
    string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" pattern "${name}")
    string(REPLACE "@" "[0-9]+" pattern "^${pattern}$")
    foreach(test IN LISTS velto_listed)
      if(test MATCHES "${pattern}")
        set_tests_properties("${test}" PROPERTIES COST ${cost})
      endif()
    endforeach()
  else()
    # (CTest reads this file without policies: no IN_LIST.)
    list(FIND velto_listed "${name}" at)
    if(at GREATER -1)
      set_tests_properties("${name}" PROPERTIES COST ${cost})
    endif()
  endif()
endforeach()
