// Anchor for the platform layer; each feature lives in its own file pair beside this one.
namespace OrvexPlatform {
int layerRevision()
{
    return 1;
}
} // namespace OrvexPlatform
