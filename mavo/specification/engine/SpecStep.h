#pragma once
// The specification's reading and writing through Excel carry on past every
// failing step of the application or the library: a failed step leaves its
// result empty and the next one runs.
template <class Step>
void SpecStep(Step&& step)
{
    try {
        step();
    } catch (...) {
    }
}
