// The shared library is linked from the static layers; this unit only gives
// the target a source of its own.
namespace velto { [[maybe_unused]] static const int libraryAnchor = 0; }
