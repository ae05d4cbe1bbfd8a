#include "browser/ListingRun.h"

#include "platform/core/Quitting.h"
#include "platform/ui/Window.h"

namespace {
// The one piece of state outside the window's controls: which run owns the media list. A
// counter, since runs nest inside each other's waits and end innermost first.
std::uint64_t currentGeneration = 0;
} // namespace

ListingRun::ListingRun(const Window& window)
    : m_generation(++currentGeneration)
    , m_window(&window) {}

bool ListingRun::isOvertaken() const {
    return m_generation != currentGeneration;
}

bool ListingRun::mustStop() const {
    return isOvertaken() || m_window->isClosed() || isQuitting();
}
