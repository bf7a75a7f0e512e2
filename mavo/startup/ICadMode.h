#pragma once
// A CAD mode as the start reaches it: the code that only the Inventor or the
// Pro/ENGINEER mode runs lives in a module of its own beside the program
// (libmavo_inventor.so, libmavo_proe.so), with its CAD stand-in's
// libraries, so that a start in another mode maps none of them. The start
// loads the module of its mode (CadModeLoad) and reaches it through this
// interface, which the module's one entry point gives.
#include <memory>

class ICatiaTitle;
class IFrameDrawing;
class ISpecCad;
class ITTDrawing;

class ICadMode {
public:
    virtual ~ICadMode() = default;
    // Makes the adapter, which the options dialog reaches at once, and
    // attaches to the running CAD system; false when it does not answer
    // (its message has been shown).
    virtual bool Attach() = 0;
    // The specification side's view of the attached adapter.
    virtual ISpecCad* SpecCad() = 0;
    // What the title block editor and the technical-requirements editor ask.
    virtual std::unique_ptr<ICatiaTitle> Title() = 0;
    virtual std::unique_ptr<ITTDrawing> TTDrawing() = 0;
    // What the frame tool asks; none where the frame tool has no adapter.
    virtual IFrameDrawing* FrameDrawing() { return nullptr; }
};

// The entry point of a module: its mode, kept until the program ends.
using CadModeEntry = ICadMode* (*)();
extern "C" {
ICadMode* MavoInventorMode();
ICadMode* MavoProEMode();
}
