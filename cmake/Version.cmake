# The game's version, read from the one place it is written: the build
# information the game also shows on its settings screen.
file(READ "${CMAKE_CURRENT_LIST_DIR}/../assets/Game/Configs/BuildInfo.json" korvath_build_info)
string(JSON KORVATH_VERSION GET "${korvath_build_info}" GameVersion)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/../assets/Game/Configs/BuildInfo.json")
