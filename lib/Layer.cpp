// Placeholder so the layer's library target exists before its first component lands.
namespace sw::lib {
int LayerMarker() { return 0; }
}  // namespace sw::lib
