// Keeps the ui library non-empty until the first form lands.
namespace velmira {
int UiPlaceholder()
{
    return 0;
}
}  // namespace velmira
