# Tile maps and their drawing, the tile-floor builder, and the `vl` script API. Fixtures are
# packed at test time by vorlap-pack, as a package is.

# The map-file parser and the map nodes, without drawing.
vorlap_add_test(tile_map_tests
  SOURCES TileMapTest.cpp TileMapFixtures.cpp ${PROJECT_SOURCE_DIR}/tests/script/PackedPackage.cpp
  LIBS vorlap_engine
  LABELS unit)
target_include_directories(tile_map_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/script)
add_dependencies(tile_map_tests vorlap-pack)
