# The `vl` script API, the tile-floor builder and tile-layer frames.
add_executable(bench_vl_call VlCallBench.cpp)
target_link_libraries(bench_vl_call PRIVATE vorlap_game vorlap_bench_support)
add_executable(bench_tile_floor TileFloorBench.cpp)
target_link_libraries(bench_tile_floor PRIVATE vorlap_game vorlap_pack_core vorlap_bench_support)
add_executable(bench_tile_layer TileLayerBench.cpp)
target_link_libraries(bench_tile_layer PRIVATE vorlap_game vorlap_pack_core vorlap_bench_support)
