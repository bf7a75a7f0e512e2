/*
 * Serves the start from one adapter held in the global goKesp, which each Attach makes anew.
 * Title, TTDrawing and FrameDrawing dereference it, so Attach must come first.
 */
#include "mavo/startup/ICadMode.h"

#include "mavo/cad/inventor/clsKesp.h"
#include "mavo/drawing/IFrameDrawing.h"
#include "mavo/drawing/ITTDrawing.h"
#include "mavo/titleblock/ICatiaTitle.h"

namespace {

class InventorMode final : public ICadMode {
public:
    bool Attach() override
    {
        // Dropped before the adapter it was made from is replaced; the next FrameDrawing call
        // makes one from the new adapter.
        m_frameDrawing.reset();
        goKesp = std::make_unique<clsKesp>();
        gpKespOptions = goKesp.get();
        return goKesp->IsAIOpen(nullptr);
    }
    ISpecCad* SpecCad() override { return goKesp.get(); }
    std::unique_ptr<ICatiaTitle> Title() override { return TitleOf(*goKesp); }
    std::unique_ptr<ITTDrawing> TTDrawing() override { return TTDrawingOf(*goKesp); }
    IFrameDrawing* FrameDrawing() override
    {
        if (!m_frameDrawing)
            m_frameDrawing = FrameDrawingOf(*goKesp);
        return m_frameDrawing.get();
    }

private:
    std::unique_ptr<IFrameDrawing> m_frameDrawing;
};

} // namespace

extern "C" __attribute__((visibility("default"))) ICadMode* MavoInventorMode()
{
    static InventorMode mode;
    return &mode;
}
