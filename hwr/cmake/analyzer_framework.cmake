# The class interface derives from the analyzer framework's bases
# (QD_MA_Coordinator, QD_MorphologicalAnalyzer) and hands out its token
# records, but the library links only qdutils: the framework's two source
# files are compiled into it as well, the same files that the matcher
# library builds (wsm names them). Their classes are exported by their own
# headers' macro, so a program may link both libraries; the copies are the
# same code.
get_property(qd_framework_sources GLOBAL PROPERTY QD_ANALYZER_FRAMEWORK_SOURCES)
get_property(qd_framework_include GLOBAL PROPERTY QD_ANALYZER_FRAMEWORK_INCLUDE)
if(NOT qd_framework_sources OR NOT qd_framework_include)
  message(FATAL_ERROR "the analyzer framework's sources are not known: wsm must come before hwr")
endif()
target_sources(qdhwrG718_obj PRIVATE ${qd_framework_sources})
target_include_directories(qdhwrG718_headers INTERFACE $<BUILD_INTERFACE:${qd_framework_include}>)
target_include_directories(qdhwrG718 PUBLIC $<BUILD_INTERFACE:${qd_framework_include}>)
set_target_properties(qdhwrG718 PROPERTIES QD_EXTRA_PUBLIC_INCLUDES ${qd_framework_include})
