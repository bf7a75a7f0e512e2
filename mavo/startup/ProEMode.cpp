/*
 * Keeps the adapter in the global goUlda; Title and TTDrawing dereference it, so Attach must come
 * first.
 */
#include "mavo/startup/ICadMode.h"

#include "mavo/cad/proe/clsUlda.h"
#include "mavo/drawing/ITTDrawing.h"
#include "mavo/titleblock/ICatiaTitle.h"

namespace {

class ProEMode final : public ICadMode {
public:
    bool Attach() override
    {
        goUlda = std::make_unique<clsUlda>();
        // A plain pointer that owns nothing: the assignment above destroys any former adapter, so
        // it is set again here.
        gpUldaOptions = goUlda.get();
        return goUlda->IsPEOpen(nullptr);
    }
    ISpecCad* SpecCad() override { return goUlda.get(); }
    std::unique_ptr<ICatiaTitle> Title() override { return TitleOf(*goUlda); }
    std::unique_ptr<ITTDrawing> TTDrawing() override { return TTDrawingOf(*goUlda); }
};

} // namespace

extern "C" __attribute__((visibility("default"))) ICadMode* MavoProEMode()
{
    static ProEMode mode;
    return &mode;
}
