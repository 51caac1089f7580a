# A program whose entry is wmain or wWinMain: MSVC and clang-cl find it by themselves, GNU linkers
# are told. (WIN32 on the executable already gives the GUI subsystem.)
function(rss_wide_entry target)
    if(MINGW)
        target_link_options(${target} PRIVATE -municode)
    endif()
endfunction()
