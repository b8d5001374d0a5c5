# Every committed fuzz input, each input that ever broke a target among them, run once through its
# target's entry point in the ordinary build (any compiler, no libFuzzer): a property that breaks
# aborts the test.
set(CORPUS_TARGETS picture script cp932 save progress)
foreach(name ${CORPUS_TARGETS})
  set(target fuzz_corpus_${name})
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${name}_fuzz.cpp ${CMAKE_CURRENT_LIST_DIR}/fuzz_support.cpp
                           ${CMAKE_CURRENT_LIST_DIR}/corpus_main.cpp)
  if(name STREQUAL "cp932")
    target_link_libraries(${target} PRIVATE pamuri_text Qt6::Gui)
  elseif(name STREQUAL "progress")
    target_link_libraries(${target} PRIVATE pamuri_shell)
  else()
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../support/fake_services.cpp)
    target_link_libraries(${target} PRIVATE pamuri_game)
  endif()
  target_compile_definitions(${target} PRIVATE PAMURI_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME FuzzCorpus.${name} COMMAND ${target} ${CMAKE_CURRENT_LIST_DIR}/corpus/${name})
  set_tests_properties(FuzzCorpus.${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()
