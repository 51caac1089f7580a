# Warnings for the project's own targets; third-party code is left alone.
function(rss_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough)
    if(RSS_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
