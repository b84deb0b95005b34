# CPack reads this file as it makes the package (packaging.cmake): every date in it is the
# build's source date.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_TRIANGLE_SOURCE_DATE})
