# Warnings for the project's own targets; third-party code is left alone.
function(rss_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${RSS_WERROR}>:/WX>)
        return()
    endif()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough)
    # GCC 12 takes std::string concatenation, inlined at -O2 and above, for overlapping copies
    # (GCC bug 105329): a false alarm inside the standard library.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
       AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(RSS_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
