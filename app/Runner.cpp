// Placeholder; the headless runner lands here.
namespace sw::app {
int RunnerMarker() { return 0; }
}  // namespace sw::app
