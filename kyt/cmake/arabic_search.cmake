# The orthography-tolerant Arabic search has one source, kept with the
# matcher library, which compiles it too; the translator library builds the
# same file and exports Arabic_search (qd_arabic_search.h).
target_sources(qdkyt_obj PRIVATE ${PROJECT_SOURCE_DIR}/wsm/src/names/variants/arabic/arabic_search.cpp)
