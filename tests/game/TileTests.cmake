# Tile maps and their drawing, the tile-floor builder, and the `vl` script API. Fixtures are
# packed at test time by vorlap-pack, as a package is.

# The map-file parser and the map nodes, without drawing.
vorlap_add_test(tile_map_tests
  SOURCES TileMapTest.cpp TileMapFixtures.cpp LargestAllocation.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/WatchedOperatorNew.cpp
  LIBS vorlap_engine vorlap_test_support
  LABELS unit)

# Tile layers drawn on the GL view, read back as pixels; a floor rebuilt by the floor builder.
vorlap_add_test(tile_map_render_tests
  SOURCES TileMapRenderTest.cpp TileMapFixtures.cpp
  LIBS vorlap_game vorlap_test_support vorlap_gl_test_environment
  LABELS gl)

# The tile-floor builder of the game-state manager.
vorlap_add_test(tile_floor_tests
  SOURCES TileFloorTest.cpp TileMapFixtures.cpp
  LIBS vorlap_game vorlap_test_support
  LABELS unit)

# The `vl` script API, through the script host on packed scripts.
vorlap_add_test(vl_script_tests
  SOURCES VlScriptTest.cpp VlScriptFixture.cpp TileMapFixtures.cpp
  LIBS vorlap_game vorlap_script_test_support vorlap_script_test_main
  LABELS unit
  OWN_MAIN)
