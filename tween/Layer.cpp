// Placeholder so the layer's library target exists before its first component lands.
namespace sw::tween {
int LayerMarker() { return 0; }
}  // namespace sw::tween
