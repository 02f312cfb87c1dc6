// Placeholder; the headless test world lands here.
namespace sw::test {
int SupportMarker() { return 0; }
}  // namespace sw::test
