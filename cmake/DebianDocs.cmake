# SPDX-License-Identifier: MIT
# Runs inside CPack on the staged tree: Debian keeps the licence as the copyright file and
# wants a changelog beside it, compressed without a time stamp.
set(doc "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_BRIMLET_DOCDIR}")
if(NOT EXISTS "${doc}/LICENSE")
    message(FATAL_ERROR "the staged package has no ${CPACK_BRIMLET_DOCDIR}/LICENSE")
endif()
file(RENAME "${doc}/LICENSE" "${doc}/copyright")

execute_process(COMMAND date -u -R -d "${CPACK_BRIMLET_RELEASE_DATE} 12:00" OUTPUT_VARIABLE stamp
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(WRITE "${doc}/changelog"
     "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
     "  * Release ${CPACK_PACKAGE_VERSION}.\n\n"
     " -- ${CPACK_PACKAGE_CONTACT}  ${stamp}\n")
execute_process(COMMAND gzip -9 -n -f "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD "${doc}/copyright" "${doc}/changelog.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
