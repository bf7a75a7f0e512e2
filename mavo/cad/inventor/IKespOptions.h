#pragma once
// What the options dialog asks of the Inventor adapter: restarting its
// add-in after a new toolbar style, and splitting the Inventor frame
// template. The adapter registers itself here when it is made and clears
// the pointer when it goes; until then the dialog skips both.
class IKespOptions {
public:
    virtual ~IKespOptions() = default;
    virtual void AddInsActivateDeactivate() = 0;
    virtual void SplitRAMKA() = 0;
};

extern IKespOptions* gpKespOptions;
