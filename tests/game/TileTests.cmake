# Tile maps and their drawing, the tile-floor builder, and the `vl` script API. Fixtures are
# packed at test time by vorlap-pack, as a package is.

# The map-file parser and the map nodes, without drawing.
vorlap_add_test(tile_map_tests
  SOURCES TileMapTest.cpp TileMapFixtures.cpp ${PROJECT_SOURCE_DIR}/tests/script/PackedPackage.cpp
  LIBS vorlap_engine
  LABELS unit)
target_include_directories(tile_map_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/script)
add_dependencies(tile_map_tests vorlap-pack)

# Tile layers drawn on the GL view, read back as pixels; a floor rebuilt by the floor builder.
vorlap_add_test(tile_map_render_tests
  SOURCES TileMapRenderTest.cpp TileMapFixtures.cpp ${PROJECT_SOURCE_DIR}/tests/engine/GLEnvironment.cpp
          ${PROJECT_SOURCE_DIR}/tests/script/PackedPackage.cpp
  LIBS vorlap_game
  LABELS gl)
target_include_directories(tile_map_render_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/script
                           ${PROJECT_SOURCE_DIR}/tests/engine)
add_dependencies(tile_map_render_tests vorlap-pack)

# The tile-floor builder of the game-state manager.
vorlap_add_test(tile_floor_tests
  SOURCES TileFloorTest.cpp TileMapFixtures.cpp ${PROJECT_SOURCE_DIR}/tests/script/PackedPackage.cpp
  LIBS vorlap_game
  LABELS unit)
target_include_directories(tile_floor_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/script)
add_dependencies(tile_floor_tests vorlap-pack)

# The `vl` script API, through the script host on packed scripts.
vorlap_add_test(vl_script_tests
  SOURCES VlScriptTest.cpp VlScriptFixture.cpp TileMapFixtures.cpp
          ${PROJECT_SOURCE_DIR}/tests/script/ScriptTestMain.cpp
          ${PROJECT_SOURCE_DIR}/tests/script/ScriptFixture.cpp
          ${PROJECT_SOURCE_DIR}/tests/script/EngineScriptFixture.cpp
          ${PROJECT_SOURCE_DIR}/tests/script/PackedPackage.cpp
  LIBS vorlap_game
  LABELS unit
  OWN_MAIN)
target_include_directories(vl_script_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/script)
add_dependencies(vl_script_tests vorlap-pack)
