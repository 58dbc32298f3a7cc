# Where generated assets go and which sprite atlases exist. The build tree's
# assets/ mirrors the source tree's assets/: "Assets/Game/X" is looked up in both.
set(KORVATH_GENERATED_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
set(KORVATH_ATLASES Scene UI Role Adventure Battle)
