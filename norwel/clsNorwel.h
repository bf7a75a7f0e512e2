#pragma once
#include "norwel/IclsNorwel.h"

class clsNorwel final : public IclsNorwel {
public:
    void Func(const std::shared_ptr<IclsFunc>& newFunc) override { moFunc = newFunc; }

    const std::shared_ptr<IclsFunc>& FuncObject() const { return moFunc; }

private:
    std::shared_ptr<IclsFunc> moFunc;
};
