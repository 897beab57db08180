#pragma once

namespace vorlap {

// Has register_engine_classes define the script class LabelTTFEx (on the `engine` namespace, its
// prototype chained to the engine's Sprite) after the engine's own classes. Call once before the
// script host starts; later calls add nothing.
void addLabelTTFExScriptClass();

} // namespace vorlap
