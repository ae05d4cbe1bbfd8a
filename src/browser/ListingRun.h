#pragma once

#include <cstdint>

// A listing run lets the application's events run while it waits for each file's headers, so a
// newer listing page, or the Refresh command, can take the media list over in the middle of it.
// The run that was overtaken stops there: it never adds rows of its old page to a list that now
// belongs to another run.
class ListingRun {
public:
    // The new run is the current one from now on.
    ListingRun();

    bool isOvertaken() const;

private:
    std::uint64_t m_generation = 0;
};
