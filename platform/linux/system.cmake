# Linux: the system whose builds build and run the tests. Its programs are not position-independent
# and, as they ship, static.
set(TRIANGLE_SYSTEM_RUNS_TESTS ON)
set(TRIANGLE_SYSTEM_LINK_OPTIONS -no-pie)
# No page padding in the file: the headers, the code and the constants share one segment, and
# the data follow them at once (their segment starts at the same offset within its page, and
# never on a page of its own to save one page of memory).
set(TRIANGLE_SYSTEM_SHIPPED_LINK_OPTIONS -static -Wl,-z,noseparate-code -Wl,-z,common-page-size=64)
