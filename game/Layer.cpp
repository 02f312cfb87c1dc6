// Placeholder so the layer's library target exists before its first component lands.
namespace sw::game {
int LayerMarker() { return 0; }
}  // namespace sw::game
