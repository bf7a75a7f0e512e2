#pragma once
// The hourglass over the whole program while long work runs: a guard that
// shows it for its lifetime, so that no error path leaves it on. Guards
// nest; the pointer comes back when the outermost one ends.
namespace desktop {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // True while any guard lives.
    static bool Active();
};

} // namespace desktop
