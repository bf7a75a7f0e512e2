#pragma once
// What the options dialog asks of the Inventor adapter: restarting its
// add-in after a new toolbar style, and splitting the Inventor frame
// template. The start-up sets the pointer when it makes the adapter, which
// then lives as long as the program; until then the dialog skips both.
class IKespOptions {
public:
    virtual ~IKespOptions() = default;
    virtual void AddInsActivateDeactivate() = 0;
    virtual void SplitRAMKA() = 0;
};

extern IKespOptions* gpKespOptions;
