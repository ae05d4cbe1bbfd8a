#pragma once

#include <cstdint>

class Window;

// A listing run lets the application's events run while it waits for each file's headers, so a
// newer listing page, or the Refresh command, can take the media list over in the middle of it;
// the user may also close the window or quit meanwhile. The run must then stop: it never adds
// rows of its old page to a list that now belongs to another run, and sends no more requests
// for a window that has closed or an application that is quitting.
class ListingRun {
public:
    // The new run, listing into a list of `window`, is the current one from now on.
    explicit ListingRun(const Window& window);

    bool isOvertaken() const;
    // Overtaken, or its window has closed, or the application quits.
    bool mustStop() const;

private:
    std::uint64_t m_generation = 0;
    const Window* m_window = nullptr; // the window's binding keeps it alive while its handler runs
};
