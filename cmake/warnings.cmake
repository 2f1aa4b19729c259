# Warnings for our own targets only; Qt's and GoogleTest's headers come in as system headers.
function(gaussbell_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
